#include "ui/pitchtext.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "platform/fonts.h"

namespace tessora::ui {
namespace {

// Half-width ASCII of the same height, as the notes' face has it.
QFont LatinFont(const QFont& font) {
  QFont latin = font;
  latin.setFamilies({QStringLiteral("Noto Sans Mono CJK SC")});
  return latin;
}

int Pitch(const QFont& font) { return QFontInfo(font).pixelSize(); }

int Baseline(const QFont& font) { return qRound(Pitch(font) * platform::kEmAscent); }

// Runs of one kind: ASCII or not.
template <class F>
void ForEachRun(const QString& line, F&& f) {
  qsizetype start = 0;
  while (start < line.size()) {
    const bool latin = line[start].unicode() < 0x80;
    qsizetype end = start + 1;
    while (end < line.size() && (line[end].unicode() < 0x80) == latin) ++end;
    f(line.mid(start, end - start), latin);
    start = end;
  }
}

int LineWidth(const QString& line, const QFont& font) {
  const QFontMetrics wide(font), narrow(LatinFont(font));
  int width = 0;
  ForEachRun(line, [&](const QString& run, bool latin) {
    width += (latin ? narrow : wide).horizontalAdvance(run);
  });
  return width;
}

void DrawLine(QPainter& painter, QPoint baseline, const QString& line, const QFont& font) {
  const QFont latinFont = LatinFont(font);
  const QFontMetrics wide(font), narrow(latinFont);
  int x = baseline.x();
  ForEachRun(line, [&](const QString& run, bool latin) {
    painter.setFont(latin ? latinFont : font);
    painter.drawText(x, baseline.y(), run);
    x += (latin ? narrow : wide).horizontalAdvance(run);
  });
}

}  // namespace

PitchLabel::PitchLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
    : platform::Label(QString(), Sizing::AutoSize, parent) {
  setFont(font);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, color);
  setPalette(palette);
  setTextInteractionFlags(Qt::NoTextInteraction);
  setFocusPolicy(Qt::NoFocus);
  SetCaption(text);
}

PitchLabel* MakePitchLabel(const char* name, const QString& text, QWidget* parent, QPoint position,
                           const QFont& font, const QColor& color) {
  auto* label = new PitchLabel(text, font, color, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(position);
  return label;
}

QStringList PitchLabel::Lines() const { return text().split(QStringLiteral("\r\n")); }

QSize PitchLabel::sizeHint() const {
  int width = 0;
  const QStringList lines = Lines();
  for (const QString& line : lines) width = std::max(width, LineWidth(line, font()));
  return {width, Pitch(font()) * static_cast<int>(lines.size())};
}

void PitchLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  int top = 0;
  for (const QString& line : Lines()) {
    DrawLine(painter, {0, top + Baseline(font())}, line, font());
    top += Pitch(font());
  }
}

}  // namespace tessora::ui
