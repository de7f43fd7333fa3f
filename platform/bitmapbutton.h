#pragma once
// Push buttons with a 16 x 16 picture left of the caption. Never a default or cancel button:
// Enter and Escape elsewhere in the window run nothing.

#include <QIcon>
#include <QPushButton>

namespace tessora::platform {

class BitmapButton : public QPushButton {
  Q_OBJECT
 public:
  BitmapButton(const QString& caption, const QIcon& picture, QWidget* parent = nullptr);
};

}  // namespace tessora::platform
