#pragma once
// Group boxes drawn as the layouts expect: an etched frame whose top line runs through the
// middle of the caption, so the area below the caption starts where the layouts place their
// controls. (The Fusion style sets the caption above the frame and takes that room away.)

#include <QGroupBox>

namespace tessora::platform {

class GroupBox : public QGroupBox {
  Q_OBJECT
 public:
  explicit GroupBox(const QString& caption, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tessora::platform
