#pragma once
// Labels that either keep a fixed size and cut off longer text, or grow with their text.
//
// The layouts give a label the height of its character height (12 px for a 12 px face) and
// stack lines at that pitch. CJK faces here have a line height near 1.45 em, so a label
// drawn the usual way would push its glyphs ~3 px down into whatever sits below. These labels
// put the text's em box at the top of the label instead, as the layouts' face would.

#include <QLabel>

namespace tessora::platform {

class Label : public QLabel {
  Q_OBJECT
 public:
  enum class Sizing { Fixed, AutoSize };

  Label(const QString& caption, Sizing sizing, QWidget* parent = nullptr);

  void SetCaption(const QString& caption);
  QString Caption() const { return text(); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int EmHeight() const;

  Sizing sizing_;
};

}  // namespace tessora::platform
