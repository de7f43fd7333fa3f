#pragma once
// What a key press types, as the controls' key hooks see it.

#include <QKeyEvent>
#include <functional>
#include <optional>

namespace tessora::platform {

// Sees each typed character and the control's current text; false drops the character.
using KeyHook = std::function<bool(char32_t ch, const QString& currentText)>;

// The character a key press types, or nothing for keys that type nothing (arrows, Delete,
// Home, function keys, Tab). Backspace is 8, Enter 13, Escape 27, and Ctrl with a letter types
// the control character of that letter (Ctrl+C is 3, Ctrl+V 22).
std::optional<char32_t> TypedCharacter(const QKeyEvent* event);

}  // namespace tessora::platform
