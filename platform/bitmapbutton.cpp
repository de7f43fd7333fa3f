/*
 * Sets up a captioned picture button that opts out of a dialog's default-button handling.
 */
#include "platform/bitmapbutton.h"

namespace tessora::platform {

BitmapButton::BitmapButton(const QString& caption, const QIcon& picture, QWidget* parent)
    : QPushButton(picture, caption, parent) {
  setIconSize(QSize(16, 16));
  setAutoDefault(false);
  setDefault(false);
}

}  // namespace tessora::platform
