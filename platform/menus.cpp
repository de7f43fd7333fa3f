/*
 * Makes a window's menu shortcuts win over the focused control and over other shortcuts on the
 * same key. AddMenuItem records each action with its window in a shared list, and the
 * application-wide filter looks keys up there through ItemFor. Until InstallShortcutPriority has
 * run, the list is filled but has no effect on keys.
 */
#include "platform/menus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <vector>

namespace tessora::platform {
namespace {

struct OwnedItem {
  QPointer<QAction> action;
  QPointer<QWidget> window;
};

std::vector<OwnedItem>& Items() {
  static std::vector<OwnedItem> items;
  return items;
}

QAction* ItemFor(const QWidget* window, const QKeySequence& key) {
  // A destroyed window's QPointer reads as null, so a null window would match leftover entries.
  if (!window) return nullptr;
  for (const OwnedItem& item : Items()) {
    if (item.action && item.window == window && item.action->isEnabled() &&
        !item.action->shortcut().isEmpty() &&
        item.action->shortcut().matches(key) == QKeySequence::ExactMatch) {
      return item.action;
    }
  }
  return nullptr;
}

QKeySequence SequenceOf(const QKeyEvent* event) {
  // The keypad flag would keep a keypad key from matching a shortcut set without it.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  return QKeySequence(QKeyCombination(mods, Qt::Key(event->key())));
}

class ShortcutPriority : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride) {
      auto* widget = qobject_cast<QWidget*>(watched);
      auto* key = static_cast<QKeyEvent*>(event);
      // Taking the event here keeps the focused control from claiming the key for itself, as a
      // text field does with Ctrl+C.
      if (widget && ItemFor(widget->window(), SequenceOf(key))) {
        // Not accepted: the shortcut map goes on to the menu item.
        key->ignore();
        return true;
      }
    } else if (event->type() == QEvent::Shortcut) {
      auto* shortcut = static_cast<QShortcutEvent*>(event);
      // For an ambiguous key Qt triggers no action, so the active window's item is triggered by
      // hand.
      if (shortcut->isAmbiguous()) {
        if (QAction* action = ItemFor(QApplication::activeWindow(), shortcut->key())) {
          action->trigger();
          return true;
        }
      }
    }
    return false;
  }
};

}  // namespace

QMenu* AddMenu(QMenuBar* bar, const QString& title) {
  QMenu* menu = bar->addMenu(title);
  menu->setFont(bar->font());  // a popup is a window of its own and inherits no font
  return menu;
}

QAction* AddMenuItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut,
                     const QIcon& picture) {
  QAction* action = menu->addAction(picture, caption);
  action->setShortcut(shortcut);
  // A menu is a window of its own, so window() on it would return the menu; the climb leaves the
  // menus first.
  QWidget* owner = menu;
  while (qobject_cast<QMenu*>(owner) && owner->parentWidget()) owner = owner->parentWidget();
  owner = owner->window();
  auto& items = Items();
  std::erase_if(items, [](const OwnedItem& item) { return !item.action; });
  items.push_back({action, owner});
  return action;
}

void InstallShortcutPriority(QApplication& app) {
  static ShortcutPriority* filter = nullptr;
  if (!filter) {
    filter = new ShortcutPriority;
    app.installEventFilter(filter);
  }
}

}  // namespace tessora::platform
