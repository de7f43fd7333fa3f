#pragma once
// The key rules and the grey prompt of entry controls, bound to the window layer's controls.

#include <QColor>
#include <QString>

#include "platform/combobox.h"
#include "platform/editbox.h"
#include "platform/stringgrid.h"

namespace tessora::ui {

inline const QColor kPromptGrey{128, 128, 128};
inline const QColor kTextBlack{0, 0, 0};

// Where a number is expected, an input method's full-width digits and points ("３。５") are
// taken as the plain ones, however they arrive. The key rules below include this.
void UseNumberForms(platform::EditBox* box);
void UseNumberForms(platform::StringGrid* grid);

// Digits, one ".", Backspace and Enter.
void UseNumberKeys(platform::EditBox* box);
// Digits and Backspace.
void UseDigitKeys(platform::EditBox* box);
// Every typed character is dropped; Delete and the context menu still edit.
void UseBlockKeys(platform::EditBox* box);
void UseBlockKeys(platform::ComboBox* box);

// Gives the box its prompt in grey as first text, and empties it on entry / restores the
// prompt on exit.
void AttachPrompt(platform::EditBox* box, const QString& prompt);

}  // namespace tessora::ui
