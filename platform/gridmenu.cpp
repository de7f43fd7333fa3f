/*
 * Opens copy and paste menus over grids and text areas, and moves plain text to and from the
 * clipboard. For a grid, AttachGridMenu pairs the menu with an event filter that decides where it
 * pops up; a text area uses Qt's custom context menu signal instead. Both put their items in
 * through AddItem, so a chosen item runs inside RunGuarded. The menus and the filter are children
 * of the widget they serve and go away with it. SelectedBlock works apart from the menus and turns
 * a view's selection into one rectangle.
 */
#include "platform/gridmenu.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMimeData>
#include <algorithm>

#include "platform/fonts.h"
#include "platform/messages.h"

namespace tessora::platform {
namespace {

// Watches the view's cell area for mouse menus and the view itself for the menu key; a cell
// editor's own menu event is taken by the editor and never gets here.
class GridMenuFilter : public QObject {
 public:
  GridMenuFilter(QAbstractItemView* view, QMenu* menu) : QObject(view), view_(view), menu_(menu) {
    view->viewport()->installEventFilter(this);
    view->installEventFilter(this);
  }

 protected:
  // Returning true ends delivery, so the view's own context menu handling does not run as well. A
  // mouse request that reaches the view itself rather than its viewport is left alone.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ContextMenu) return false;
    const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
    if (watched == view_->viewport()) {
      menu_->popup(menuEvent->globalPos());
      return true;
    }
    if (watched == view_ && menuEvent->reason() == QContextMenuEvent::Keyboard) {
      // visualRect answers in viewport coordinates, hence the mapping through the viewport below.
      // With no current cell the menu opens at the viewport's top-left corner.
      const QRect cell = view_->visualRect(view_->currentIndex());
      const QPoint at = cell.isValid() ? cell.bottomLeft() : QPoint(0, 0);
      menu_->popup(view_->viewport()->mapToGlobal(at));
      return true;
    }
    return false;
  }

 private:
  QAbstractItemView* view_;
  QMenu* menu_;
};

QAction* AddItem(QMenu* menu, const QString& caption, std::function<void()> run) {
  QAction* action = menu->addAction(caption);
  QObject::connect(action, &QAction::triggered, menu, [run = std::move(run)] { RunGuarded(run); });
  return action;
}

}  // namespace

QMenu* AttachGridMenu(QAbstractItemView* view, GridMenuActions actions) {
  auto* menu = new QMenu(view);
  menu->setObjectName(view->objectName() + QStringLiteral("Menu"));
  menu->setFont(UiFont(Face::SongTi, 12));
  AddItem(menu, QStringLiteral("复制"), std::move(actions.copy));
  AddItem(menu, QStringLiteral("全部复制"), std::move(actions.copyAll));
  if (actions.paste) {
    menu->addSeparator();
    QAction* paste = AddItem(menu, QStringLiteral("粘贴"), std::move(actions.paste));
    QObject::connect(menu, &QMenu::aboutToShow, paste, [paste] {
      const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
      paste->setEnabled(offered != nullptr && offered->hasText());
    });
  }
  new GridMenuFilter(view, menu);
  return menu;
}

QMenu* AttachCopyTextMenu(QWidget* area, const QString& caption, const QString& spokenName,
                          const std::function<std::string()>& text) {
  auto* menu = new QMenu(area);
  menu->setObjectName(area->objectName() + QStringLiteral("Menu"));
  menu->setFont(UiFont(Face::SongTi, 12));
  menu->setAccessibleName(spokenName);
  // text() runs at each opening and again at the click, so the copy takes what is there when the
  // item is chosen. The lambdas hold their own copies because the reference may not outlive this
  // call.
  QAction* copy = AddItem(menu, caption, [text] { SetClipboardText(text()); });
  copy->setStatusTip(spokenName);
  copy->setWhatsThis(spokenName);
  // The labels in the area pass a menu request they do not handle on to it.
  area->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(area, &QWidget::customContextMenuRequested, menu,
                   [area, menu, copy, text](const QPoint& at) {
                     copy->setEnabled(!text().empty());
                     menu->popup(area->mapToGlobal(at));
                   });
  return menu;
}

ModelBlock SelectedBlock(const QAbstractItemView* view) {
  ModelBlock block;
  const QItemSelectionModel* selection = view->selectionModel();
  if (selection != nullptr) {
    for (const QItemSelectionRange& range : selection->selection()) {
      if (!range.isValid()) continue;
      // The first valid range replaces the defaults, whose zeros would otherwise win the min.
      // Later ranges widen the block: rows 1-2 in column 0 plus row 4 in column 3 give rows 1-4,
      // columns 0-3, unselected cells included.
      if (!block.valid) {
        block = {range.top(), range.left(), range.bottom(), range.right(), true};
        continue;
      }
      block.firstRow = std::min(block.firstRow, range.top());
      block.firstCol = std::min(block.firstCol, range.left());
      block.lastRow = std::max(block.lastRow, range.bottom());
      block.lastCol = std::max(block.lastCol, range.right());
    }
  }
  if (!block.valid) {
    const QModelIndex current = view->currentIndex();
    if (current.isValid()) {
      block = {current.row(), current.column(), current.row(), current.column(), true};
    }
  }
  return block;
}

void SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

QString ClipboardText() { return QGuiApplication::clipboard()->text(); }

}  // namespace tessora::platform
