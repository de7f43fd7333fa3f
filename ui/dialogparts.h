#pragma once
// Parts the windows share on top of the control makers (platform/makers.h).

#include <QAction>
#include <QFont>
#include <QMenuBar>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/combobox.h"
#include "platform/label.h"

namespace tessora::ui {

// The 计算器模式 menu that opens both main windows' menu bars, and the 帮助 menu that closes them.
void AddModeMenu(QMenuBar* bar, QAction*& basicMode, QAction*& batchMode);
void AddHelpMenu(QMenuBar* bar, QAction*& about, QAction*& help);

// The main windows' group captions: bold 13 px for the outer boxes, 11 px for the inner ones.
QFont OuterGroupFont();
QFont InnerGroupFont();

// The "Tessora" title across the top edge of a main window's client area.
platform::Label* MakeTitle(QWidget* client, int width);

// Puts the text of a copy of `rows` data rows on the clipboard, making it only then; above the
// copy limit it warns instead, and the clipboard keeps what it had.
void CopyRows(std::int64_t rows, const std::function<std::string()>& text);

// The fill dialogs' column box after the table box changed: the chosen table's input columns,
// or nothing changed for a text that names no table.
void ApplyColumnChoices(const platform::ComboBox* table, platform::ComboBox* column);

}  // namespace tessora::ui
