#pragma once
// Single-line edit boxes: a key hook that sees typed characters only, entry and exit events
// and a font colour.

#include <QColor>
#include <QLineEdit>

#include "platform/keys.h"

namespace tessora::platform {

class EditBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit EditBox(QWidget* parent = nullptr);

  // Keys that type nothing (arrows, Delete, Home, Shift+Insert) keep their usual effect, and
  // text that arrives without a key press (paste from the context menu) is not filtered.
  void SetKeyHook(KeyHook hook);

  // Takes the focus as if the user had moved here from another control: entered() runs even
  // while the window is not yet active, when Qt itself would report a window activation.
  void FocusAsEntry();

  void SetFontColor(const QColor& color);
  QColor FontColor() const;

 signals:
  // The focus moved into / out of the box from another control. Switching windows, opening a
  // menu or a message box does not count.
  void entered();
  void exited();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  KeyHook hook_;
};

// True for a focus change between controls; false for window activation, popups and the menu
// bar.
bool IsControlFocusChange(const QFocusEvent* event);

}  // namespace tessora::platform
