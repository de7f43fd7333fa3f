#pragma once
// Control makers shared by the windows: each control gets its object name, parent, place and
// font in one call.

#include <QFont>
#include <QGroupBox>
#include <QStringList>

#include "platform/bitmapbutton.h"
#include "platform/combobox.h"
#include "platform/editbox.h"
#include "platform/label.h"

namespace tessora::ui {

// Pictures of the batch dialogs (resources/batch.qrc).
inline constexpr const char* kOkPicture = ":/batch/ok.svg";    // 16 x 16, the OK buttons
inline constexpr const char* kAddPicture = ":/batch/add.svg";  // 14 x 16, the fill buttons

// The "Tessora" title across the top edge of a main window's client area.
platform::Label* MakeTitle(QWidget* client, int width);

QGroupBox* MakeGroup(const char* name, const QString& caption, QWidget* parent, QRect geometry,
                     const QFont& font);
// A label that grows with its text from its top-left corner: one whose text the program sets.
platform::Label* MakeLabel(const char* name, const QString& caption, QWidget* parent,
                           QPoint position, const QFont& font);
// A label of the size its layout gives, whatever the installed face draws; the text must fit.
platform::Label* MakeLabel(const char* name, const QString& caption, QWidget* parent,
                           QRect geometry, const QFont& font);
platform::EditBox* MakeEdit(const char* name, QWidget* parent, QRect geometry, const QFont& font);
platform::ComboBox* MakeCombo(const char* name, QWidget* parent, QRect geometry, const QFont& font,
                              const QStringList& entries = {});
platform::BitmapButton* MakeButton(const char* name, const QString& caption, const char* picture,
                                   QWidget* parent, QRect geometry, const QFont& font);

// The fill dialogs' column box after the table box changed: the chosen table's input columns,
// or nothing changed for a text that names no table.
void ApplyColumnChoices(const platform::ComboBox* table, platform::ComboBox* column);

// True for a text of one or more "0" and nothing else.
bool OnlyZeros(const QString& text);

}  // namespace tessora::ui
