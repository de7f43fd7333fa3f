/*
 * Paints the group box itself as two offset rectangles, light then mid, and clears a gap in the
 * top line for the caption.
 */
#include "platform/groupbox.h"

#include <QPainter>

#include "platform/fonts.h"

namespace tessora::platform {

GroupBox::GroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void GroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  const int em = CharacterHeight(font());
  // With em 12 in a 200 by 100 box the frame starts at y 6 and is 198 by 92; drawRect paints one
  // pixel past that size, so the copy shifted by 1 still fits.
  const QRect frame = rect().adjusted(0, em / 2, -2, -2);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(frame.translated(1, 1));
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(frame);
  if (title().isEmpty()) return;
  const QRect caption(6, 0, metrics.horizontalAdvance(title()) + 4, em + 1);
  painter.fillRect(caption, palette().color(QPalette::Window));
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  // The caption's em box sits on the top edge, as labels do (platform/label.h).
  painter.drawText(QPoint(caption.left() + 2, qRound(em * kEmAscent)), title());
}

}  // namespace tessora::platform
