#include "platform/label.h"

#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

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

QStringList Label::Lines() const {
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
  return text().split(lineBreak);
}

int Label::Pitch() const { return CharacterHeight(font()); }

int Label::LineWidth(const QString& line) const { return fontMetrics().horizontalAdvance(line); }

void Label::DrawLine(QPainter& painter, QPoint baseline, const QString& line) const {
  painter.drawText(baseline, line);
}

QSize Label::TextExtent() const {
  const QStringList lines = Lines();
  int width = 0;
  for (const QString& line : lines) width = std::max(width, LineWidth(line));
  return {width, Pitch() * static_cast<int>(lines.size())};
}

QSize Label::sizeHint() const {
  // One pixel below the last em box keeps the lowest strokes of digits and commas.
  return TextExtent() + QSize(0, 1);
}

void Label::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
  const QStringList lines = Lines();
  const int pitch = Pitch();
  const int block = pitch * static_cast<int>(lines.size());
  int top = 0;
  if (alignment() & Qt::AlignVCenter) top = (height() - block) / 2;
  if (alignment() & Qt::AlignBottom) top = height() - block;
  for (const QString& line : lines) {
    int x = 0;
    if (alignment() & (Qt::AlignHCenter | Qt::AlignRight)) {
      const int advance = LineWidth(line);
      x = alignment() & Qt::AlignHCenter ? (width() - advance) / 2 : width() - advance;
    }
    DrawLine(painter, QPoint(x, top + qRound(pitch * kEmAscent)), line);
    top += pitch;
  }
}

}  // namespace tessora::platform
