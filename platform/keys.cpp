#include "platform/keys.h"

#include <QValidator>

namespace tessora::platform {

std::optional<char32_t> TypedCharacter(const QKeyEvent* event) {
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  // Runs before the modifier checks, so Ctrl+Backspace still gives 8 and Alt+Enter 13.
  switch (key) {
    case Qt::Key_Backspace:
      return U'\b';
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return U'\r';
    case Qt::Key_Escape:
      return U'\x1b';
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
      return std::nullopt;
    default:
      break;
  }
  if (mods & Qt::AltModifier) return std::nullopt;
  // Worked out from the key code, not the text: Key_A gives 1, Key_Z 26.
  if ((mods & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) {
    return static_cast<char32_t>(key - Qt::Key_A + 1);
  }
  if (mods & Qt::ControlModifier) return std::nullopt;
  const QString text = event->text();
  if (text.isEmpty()) return std::nullopt;
  // toUcs4 joins a surrogate pair into one value; characters after the first are dropped.
  const char32_t ch = text.toUcs4().value(0);
  // Some platforms give Delete and other editing keys a control-character text.
  if (ch == 0x7f || (ch < 0x20 && ch != U'\b' && ch != U'\r' && ch != 0x1b)) return std::nullopt;
  return ch;
}

class CharMapValidator : public QValidator {
 public:
  CharMapValidator(CharMap map, QObject* parent) : QValidator(parent), map_(map) {}

  State validate(QString& input, int&) const override {
    for (QChar& unit : input) {
      if (unit.isSurrogate()) continue;
      const char32_t mapped = map_(unit.unicode());
      if (mapped != unit.unicode() && mapped <= 0xFFFF) unit = QChar(static_cast<char16_t>(mapped));
    }
    // Every text is acceptable: the key rules decide what can be typed, a paste keeps what it
    // brings.
    return Acceptable;
  }

 private:
  CharMap map_;
};

void UseCharMap(QLineEdit* edit, CharMap map) {
  edit->setValidator(map ? new CharMapValidator(map, edit) : nullptr);
}

QString PassedByHook(const QString& commit, const QString& current, const KeyHook& hook,
                     CharMap map) {
  QString passed;
  for (const char32_t ch : commit.toUcs4()) {
    const char32_t mapped = MapChar(map, ch);
    if (hook(mapped, current + passed)) passed += QString::fromUcs4(&mapped, 1);
  }
  return passed;
}

QVariant KeysOnlyQuery(Qt::InputMethodQuery query, const QVariant& otherwise) {
  return query == Qt::ImEnabled ? QVariant(false) : otherwise;
}

// The attributes of the event place and style its preedit, which goes; its cursor attribute
// would put the caret inside it.
CommitOnly::CommitOnly(const QInputMethodEvent& event, const QString& passed)
    : QInputMethodEvent(QString(), {}) {
  setCommitString(passed, event.replacementStart(), event.replacementLength());
}

}  // namespace tessora::platform
