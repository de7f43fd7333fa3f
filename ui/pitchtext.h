#pragma once
// Several lines of text at the layouts' character pitch, where Qt's own line metrics would
// not fit.

#include <QColor>
#include <QFont>
#include <QStringList>

#include "platform/label.h"

namespace tessora::ui {

// A label drawn the way the layouts were made: lines exactly one character height apart,
// Chinese characters one square each and every ASCII character half a square. The CJK faces
// here ask for 17 pixels a line at 12 pixels and give Latin text proportional widths, which
// would push labels into each other and past the right edge of their boxes.
class PitchLabel : public platform::Label {
  Q_OBJECT
 public:
  PitchLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent,
             Sizing sizing = Sizing::AutoSize);

  QSize sizeHint() const override { return TextExtent(); }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  int LineWidth(const QString& line) const override;
  void DrawLine(QPainter& painter, QPoint baseline, const QString& line) const override;
};

// A pitch label with its object name that grows with its text from its top-left corner: one
// whose text the program sets.
PitchLabel* MakePitchLabel(const char* name, const QString& text, QWidget* parent, QPoint position,
                           const QFont& font, const QColor& color = QColor(0, 0, 0));
// A pitch label of the size its layout gives, whatever the installed face draws; the text must
// fit.
PitchLabel* MakePitchLabel(const char* name, const QString& text, QWidget* parent, QRect geometry,
                           const QFont& font, const QColor& color = QColor(0, 0, 0));

}  // namespace tessora::ui
