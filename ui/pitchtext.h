#pragma once
// Text at the layouts' character pitch, where Qt's own line metrics would not fit.

#include <QColor>
#include <QFont>
#include <QGroupBox>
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
  PitchLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QStringList Lines() const;
};

// A group box whose frame line runs through the middle of its caption, so that controls
// placed just under the caption stay clear of the frame.
class FramedGroupBox : public QGroupBox {
  Q_OBJECT
 public:
  FramedGroupBox(const QString& caption, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tessora::ui
