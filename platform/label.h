#pragma once
// Labels that either keep a fixed size and cut off longer text, or grow with their text.
//
// The layouts give a label the height of its character height (12 px for a 12 px face) and
// stack lines at that pitch. CJK faces here have a line height near 1.45 em, so a label
// drawn the usual way would push its glyphs ~3 px down into whatever sits below, and a second
// line would land outside a label the layouts made two character heights tall. These labels
// put each line's em box one character height below the last, starting at the top.

#include <QLabel>
#include <QStringList>

class QPainter;

namespace tessora::platform {

class Label : public QLabel {
  Q_OBJECT
 public:
  enum class Sizing {
    Fixed,     // keeps the size it is given; longer text is cut off at its edges
    AutoSize,  // takes the size of its text, all lines, whenever the caption changes
  };

  Label(const QString& caption, Sizing sizing, QWidget* parent = nullptr);

  // A line break is CR LF, LF or a lone CR.
  void SetCaption(const QString& caption);
  QString Caption() const { return text(); }
  Sizing GetSizing() const { return sizing_; }

  QStringList Lines() const;
  // Distance between the tops of two lines: the character height.
  int Pitch() const;
  // The room the laid-out text takes: its widest line by all its lines at the pitch.
  QSize TextExtent() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  virtual int LineWidth(const QString& line) const;
  virtual void DrawLine(QPainter& painter, QPoint baseline, const QString& line) const;

 private:
  Sizing sizing_;
};

}  // namespace tessora::platform
