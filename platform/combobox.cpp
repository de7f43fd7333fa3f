#include "platform/combobox.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace tessora::platform {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  // An edit field that completes would change the text without a typed character reaching it.
  setCompleter(nullptr);
  connect(this, &QComboBox::activated, this, &ComboBox::changed);
  connect(lineEdit(), &QLineEdit::textEdited, this, &ComboBox::changed);
}

void ComboBox::SetKeyHook(KeyHook hook) {
  hook_ = std::move(hook);
  setAttribute(Qt::WA_InputMethodEnabled, !hook_);
  lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, !hook_);
}

void ComboBox::SetText(const QString& text) {
  const int index = findText(text, Qt::MatchExactly);
  if (index >= 0) setCurrentIndex(index);
  setEditText(text);
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
  if (hook_) {
    if (const auto ch = TypedCharacter(event); ch && !hook_(*ch, currentText())) {
      event->accept();
      return;
    }
  }
  QComboBox::keyPressEvent(event);
}

void ComboBox::inputMethodEvent(QInputMethodEvent* event) {
  if (hook_ && !event->commitString().isEmpty()) {
    event->accept();
    return;
  }
  QComboBox::inputMethodEvent(event);
}

}  // namespace tessora::platform
