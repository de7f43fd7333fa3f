#include "platform/editbox.h"

#include <QFocusEvent>
#include <QInputMethodEvent>

namespace tessora::platform {

bool IsControlFocusChange(const QFocusEvent* event) {
  // The menu bar takes the keyboard focus on Alt and gives it back on Escape or when a menu
  // item runs; that is entering a menu, not moving between controls.
  switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
      return false;
    default:
      return true;
  }
}

EditBox::EditBox(QWidget* parent) : QLineEdit(parent) {}

void EditBox::SetKeyHook(KeyHook hook) {
  hook_ = std::move(hook);
  // Composed text would bypass the hook. QLineEdit answers the input method's queries without
  // reading this attribute, so inputMethodQuery() says it too.
  setAttribute(Qt::WA_InputMethodEnabled, !hook_);
}

void EditBox::SetCharMap(CharMap map) {
  map_ = map;
  UseCharMap(this, map);
}

void EditBox::ShowText(const QString& text) {
  setText(text);
  setCursorPosition(0);
}

void EditBox::FocusAsEntry() {
  setFocus(Qt::OtherFocusReason);
  emit entered();
}

void EditBox::SetFontColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Text, color);
  setPalette(p);
}

QColor EditBox::FontColor() const { return palette().color(QPalette::Text); }

void EditBox::keyPressEvent(QKeyEvent* event) {
  // Ctrl+V types a control character, which no key rule lets through; it pastes as
  // Shift+Insert does.
  if (hook_ && !event->matches(QKeySequence::Paste)) {
    if (const auto ch = TypedCharacter(event); ch && !hook_(MapChar(map_, *ch), text())) {
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void EditBox::inputMethodEvent(QInputMethodEvent* event) {
  if (hook_) {
    CommitOnly filtered(*event, PassedByHook(event->commitString(), text(), hook_, map_));
    QLineEdit::inputMethodEvent(&filtered);
    return;
  }
  QLineEdit::inputMethodEvent(event);
}

QVariant EditBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  const QVariant answer = QLineEdit::inputMethodQuery(query);
  return hook_ ? KeysOnlyQuery(query, answer) : answer;
}

void EditBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (IsControlFocusChange(event)) emit entered();
}

void EditBox::focusOutEvent(QFocusEvent* event) {
  if (event->reason() == Qt::MenuBarFocusReason) {
    // QLineEdit drops its selection on any focus loss but a popup's or another window's; a
    // visit to the menu bar leaves the box exactly as it was, as a popup menu does.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QLineEdit::focusOutEvent(&popup);
    return;
  }
  QLineEdit::focusOutEvent(event);
  if (IsControlFocusChange(event)) emit exited();
}

}  // namespace tessora::platform
