#pragma once
// Main menus whose shortcuts work while their window is active, ahead of the focused control.
//
// A focused QLineEdit claims keys such as Ctrl+Insert, Delete or Home through
// QEvent::ShortcutOverride, so a menu shortcut on them would never fire. The priority filter
// refuses that claim for every key that an enabled menu item of the focus window owns; keys no
// item owns stay with the control. An access letter of a menu title that is also an item's
// shortcut (Alt+R) makes Qt report an ambiguous shortcut; the filter gives it to the item.

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

class QApplication;

namespace tessora::platform {

// A top-level menu; "&" in the title marks its access letter.
QMenu* AddMenu(QMenuBar* bar, const QString& title);

// An item with its caption ("&" marks the access letter), shortcut (may be empty) and picture.
// The item takes part in the priority rule for the window that owns the menu bar.
QAction* AddMenuItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut = {},
                     const QIcon& picture = {});

// Installed once by InitApplication().
void InstallShortcutPriority(QApplication& app);

}  // namespace tessora::platform
