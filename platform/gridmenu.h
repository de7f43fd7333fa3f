#pragma once
// The context menu of a grid's cells, and the clipboard as plain text.
//
// The menu opens on a right-click into the cells (or the menu key while the grid itself has
// the focus). A cell editor over the cells keeps its own editing menu, so the grid's menu
// never takes the place of cut, copy and paste inside a cell.

#include <QAbstractItemView>
#include <QMenu>
#include <functional>
#include <string>

namespace tessora::platform {

struct GridMenuActions {
  std::function<void()> copy;     // "复制"
  std::function<void()> copyAll;  // "全部复制"
  std::function<void()> paste;    // "粘贴"; the menu has no such item when this is empty
};

// Gives the view its menu and returns it (owned by the view). Every item runs inside the error
// boundary (RunGuarded). "粘贴" is greyed while the clipboard offers no text; that is read from
// the formats it offers, so opening the menu never fetches a clipboard of any size.
QMenu* AttachGridMenu(QAbstractItemView* view, GridMenuActions actions);

// The context menu of an area that shows lines of text (a box and the labels in it), opened by
// a right-click anywhere in it: one item, `caption`, that puts text() on the clipboard, greyed
// while text() is empty. Readers hear the menu as `spokenName`, which says what it copies.
QMenu* AttachCopyTextMenu(QWidget* area, const QString& caption, const QString& spokenName,
                          const std::function<std::string()>& text);

// The bounding rectangle of the selected items, in model rows and columns, or the current item
// when nothing is selected. valid is false when there is neither.
struct ModelBlock {
  int firstRow = 0, firstCol = 0, lastRow = -1, lastCol = -1;
  bool valid = false;
};
ModelBlock SelectedBlock(const QAbstractItemView* view);

// Text to the system clipboard (UTF-8) and from it: the clipboard's own text, shared rather
// than copied or converted, since it may hold a hundred megabytes.
void SetClipboardText(const std::string& text);
QString ClipboardText();

}  // namespace tessora::platform
