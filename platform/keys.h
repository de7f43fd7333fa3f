#pragma once
// What a key press types, as the controls' key hooks see it.

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVariant>
#include <functional>
#include <optional>

namespace tessora::platform {

// Sees each typed character and the control's current text; false drops the character.
using KeyHook = std::function<bool(char32_t ch, const QString& currentText)>;

// Turns a character that enters a control into the one the control takes (the full-width
// digits of an input method into plain ones, say). It must map a character of the Basic
// Multilingual Plane to one of that plane, so that a text keeps its length and its caret.
using CharMap = char32_t (*)(char32_t);

// Applies a CharMap to whatever text reaches a line edit: typed, composed, pasted, dropped,
// undone. Installed as the edit's validator, which Qt runs on every change of its text.
void UseCharMap(QLineEdit* edit, CharMap map);

// ch as `map` turns it (no map: ch itself).
inline char32_t MapChar(CharMap map, char32_t ch) { return map ? map(ch) : ch; }

// Of a committed text, what a control with `hook` takes: each character mapped, then asked of
// the hook as if typed after `current` and the characters passed before it.
QString PassedByHook(const QString& commit, const QString& current, const KeyHook& hook,
                     CharMap map);

// A control with a key rule takes keys, not compositions: this is its answer to the queries of
// the input method (and of Qt, which attaches an input method context only to a control that
// says it is enabled). An input method then sends the raw keys, which meet the rule as a plain
// keyboard's do. `otherwise` is the control's usual answer.
QVariant KeysOnlyQuery(Qt::InputMethodQuery query, const QVariant& otherwise);

// A composition as a control with a key rule takes it: no preedit is ever drawn there (nothing
// composed may stand in such a box, and a preedit left when the focus moves would stay drawn),
// and of the committed text only `passed`, what the rule let through.
class CommitOnly : public QInputMethodEvent {
 public:
  CommitOnly(const QInputMethodEvent& event, const QString& passed);
};

// The character a key press types, or nothing for keys that type nothing (arrows, Delete,
// Home, function keys, Tab). Backspace is 8, Enter 13, Escape 27, and Ctrl with a letter types
// the control character of that letter (Ctrl+C is 3, Ctrl+V 22).
std::optional<char32_t> TypedCharacter(const QKeyEvent* event);

}  // namespace tessora::platform
