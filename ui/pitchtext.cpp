/*
 * Measures and draws label text run by run, ASCII in a monospaced face and everything else in the
 * label's own font. LineWidth and DrawLine both split a line through ForEachRun and add up the
 * same advances, so the measured width agrees with what is drawn; a change to one must be made in
 * the other.
 */
#include "ui/pitchtext.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace tessora::ui {
namespace {

// Half-width ASCII of the same height, as the notes' face has it.
QFont LatinFont(const QFont& font) {
  // The copy keeps the size and weight; only the family differs.
  QFont latin = font;
  latin.setFamilies({QStringLiteral("Noto Sans Mono CJK SC")});
  return latin;
}

// Runs of one kind: ASCII or not.
template <class F>
void ForEachRun(const QString& line, F&& f) {
  // "A列12" gives "A", "列" and "12", with latin true, false and true; an empty line gives no call.
  qsizetype start = 0;
  while (start < line.size()) {
    // Both halves of a surrogate pair are above 0x80, so a pair is never split between runs.
    const bool latin = line[start].unicode() < 0x80;
    qsizetype end = start + 1;
    while (end < line.size() && (line[end].unicode() < 0x80) == latin) ++end;
    f(line.mid(start, end - start), latin);
    start = end;
  }
}

}  // namespace

PitchLabel::PitchLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent,
                       Sizing sizing)
    : platform::Label(QString(), sizing, parent) {
  setFont(font);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, color);
  setPalette(palette);
  setTextInteractionFlags(Qt::NoTextInteraction);
  setFocusPolicy(Qt::NoFocus);
  // Set last, when the font is in place: while the base constructor ran, virtual calls could not
  // yet reach this class's LineWidth.
  SetCaption(text);
}

PitchLabel* MakePitchLabel(const char* name, const QString& text, QWidget* parent, QPoint position,
                           const QFont& font, const QColor& color) {
  auto* label = new PitchLabel(text, font, color, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(position);
  return label;
}

PitchLabel* MakePitchLabel(const char* name, const QString& text, QWidget* parent, QRect geometry,
                           const QFont& font, const QColor& color) {
  auto* label = new PitchLabel(text, font, color, parent, platform::Label::Sizing::Fixed);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(geometry);
  return label;
}

int PitchLabel::LineWidth(const QString& line) const {
  const QFontMetrics wide(font()), narrow(LatinFont(font()));
  int width = 0;
  ForEachRun(line, [&](const QString& run, bool latin) {
    width += (latin ? narrow : wide).horizontalAdvance(run);
  });
  return width;
}

void PitchLabel::DrawLine(QPainter& painter, QPoint baseline, const QString& line) const {
  const QFont latinFont = LatinFont(font());
  const QFontMetrics wide(font()), narrow(latinFont);
  int x = baseline.x();
  ForEachRun(line, [&](const QString& run, bool latin) {
    // The painter is left with the last run's font.
    painter.setFont(latin ? latinFont : font());
    painter.drawText(x, baseline.y(), run);
    x += (latin ? narrow : wide).horizontalAdvance(run);
  });
}

}  // namespace tessora::ui
