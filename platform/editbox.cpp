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
  // Composed text would bypass the hook.
  setAttribute(Qt::WA_InputMethodEnabled, !hook_);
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
  if (hook_) {
    if (const auto ch = TypedCharacter(event); ch && !hook_(*ch, text())) {
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void EditBox::inputMethodEvent(QInputMethodEvent* event) {
  if (hook_) {
    QString passed;
    for (const char32_t ch : event->commitString().toUcs4()) {
      if (hook_(ch, text() + passed)) passed += QString::fromUcs4(&ch, 1);
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(passed, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    return;
  }
  QLineEdit::inputMethodEvent(event);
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
