#include "platform/editbox.h"

#include <QFocusEvent>
#include <QInputMethodEvent>

namespace tessora::platform {

bool IsControlFocusChange(const QFocusEvent* event) {
  return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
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
  QLineEdit::focusOutEvent(event);
  if (IsControlFocusChange(event)) emit exited();
}

}  // namespace tessora::platform
