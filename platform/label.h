#pragma once
// Labels that either keep a fixed size and cut off longer text, or grow with their text.

#include <QLabel>

namespace tessora::platform {

class Label : public QLabel {
  Q_OBJECT
 public:
  enum class Sizing { Fixed, AutoSize };

  Label(const QString& caption, Sizing sizing, QWidget* parent = nullptr);

  void SetCaption(const QString& caption);
  QString Caption() const { return text(); }

 private:
  Sizing sizing_;
};

}  // namespace tessora::platform
