#include "platform/label.h"

#include <QPainter>

#include "platform/fonts.h"

namespace tessora::platform {

Label::Label(const QString& caption, Sizing sizing, QWidget* parent)
    : QLabel(caption, parent), sizing_(sizing) {
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  if (sizing_ == Sizing::AutoSize) adjustSize();
}

void Label::SetCaption(const QString& caption) {
  // QLabel reports the new text to screen readers as the label's new name, so a reader speaks
  // a new result; the name is never fixed, or that would stop.
  setText(caption);
  if (sizing_ == Sizing::AutoSize) adjustSize();
}

int Label::EmHeight() const {
  const int pixels = font().pixelSize();
  return pixels > 0 ? pixels : fontMetrics().height();
}

QSize Label::sizeHint() const {
  // One pixel below the em box keeps the lowest strokes of digits and commas.
  return {fontMetrics().horizontalAdvance(text()), EmHeight() + 1};
}

void Label::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
  const int em = EmHeight();
  int top = 0;
  if (alignment() & Qt::AlignVCenter) top = (height() - em) / 2;
  if (alignment() & Qt::AlignBottom) top = height() - em;
  const int baseline = top + qRound(em * kEmAscent);
  int x = 0;
  const int advance = fontMetrics().horizontalAdvance(text());
  if (alignment() & Qt::AlignHCenter) x = (width() - advance) / 2;
  if (alignment() & Qt::AlignRight) x = width() - advance;
  painter.drawText(QPoint(x, baseline), text());
}

}  // namespace tessora::platform
