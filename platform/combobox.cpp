#include "platform/combobox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace tessora::platform {
namespace {

// Qt names a combo box on Linux by its current text and leaves what it chooses to a label
// relation, so a reader says "全部" or "+" and never what the box is for. Here the box is named
// by its accessible name (or its buddy label), and its current text is its value. Below it
// are the entry list and, for an editable box, the edit field, as Qt has them.
class ComboBoxAccessible : public QAccessibleWidget {
 public:
  explicit ComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  int childCount() const override { return Box()->isEditable() ? 2 : 1; }

  QAccessibleInterface* child(int index) const override {
    QWidget* part = index == 0                          ? static_cast<QWidget*>(Box()->view())
                    : index == 1 && Box()->isEditable() ? Box()->lineEdit()
                                                        : nullptr;
    return part ? QAccessible::queryAccessibleInterface(part) : nullptr;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    if (child->object() == Box()->view()) return 0;
    if (Box()->isEditable() && child->object() == Box()->lineEdit()) return 1;
    return -1;
  }

  // The box is the focus proxy of its edit field, which is where the caret is.
  QAccessibleInterface* focusChild() const override {
    return Box()->isEditable() ? child(1) : nullptr;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Box()->currentText();
    QString text = QAccessibleWidget::text(t);
    // A box nobody named still says something.
    if (t == QAccessible::Name && text.isEmpty()) text = Box()->currentText();
    return text;
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = Box()->view()->isVisible();
    state.editable = Box()->isEditable();
    return state;
  }

  QStringList actionNames() const override {
    return QAccessibleWidget::actionNames() << showMenuAction();
  }

  void doAction(const QString& action) override {
    if (action != showMenuAction()) {
      QAccessibleWidget::doAction(action);
    } else if (Box()->view()->isVisible()) {
      Box()->hidePopup();
    } else {
      Box()->showPopup();
    }
  }

 private:
  QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

// Every combo box of the program, whatever made it: Qt may make and keep the interface while
// the box is still being built, when QComboBox is the most derived class it has.
QAccessibleInterface* ComboBoxAccessibleFactory(const QString& className, QObject* object) {
  if (className != QLatin1String(QComboBox::staticMetaObject.className())) return nullptr;
  auto* box = qobject_cast<QComboBox*>(object);
  return box ? new ComboBoxAccessible(box) : nullptr;
}

}  // namespace

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
  static const bool factoryInstalled =
      (QAccessible::installFactory(ComboBoxAccessibleFactory), true);
  Q_UNUSED(factoryInstalled);
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  // An edit field that completes would change the text without a typed character reaching it.
  setCompleter(nullptr);
  connect(this, &QComboBox::activated, this, &ComboBox::changed);
  connect(lineEdit(), &QLineEdit::textEdited, this, &ComboBox::changed);
}

void ComboBox::SetKeyHook(KeyHook hook) {
  hook_ = std::move(hook);
  setAttribute(Qt::WA_InputMethodEnabled, !hook_);
  lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, !hook_);
}

void ComboBox::SetText(const QString& text) {
  const int index = findText(text, Qt::MatchExactly);
  if (index >= 0) setCurrentIndex(index);
  setEditText(text);
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
  if (hook_) {
    if (const auto ch = TypedCharacter(event); ch && !hook_(*ch, currentText())) {
      event->accept();
      return;
    }
  }
  QComboBox::keyPressEvent(event);
}

void ComboBox::inputMethodEvent(QInputMethodEvent* event) {
  if (hook_) {
    CommitOnly filtered(*event, PassedByHook(event->commitString(), currentText(), hook_, nullptr));
    QComboBox::inputMethodEvent(&filtered);
    return;
  }
  QComboBox::inputMethodEvent(event);
}

QVariant ComboBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  const QVariant answer = QComboBox::inputMethodQuery(query);
  return hook_ ? KeysOnlyQuery(query, answer) : answer;
}

}  // namespace tessora::platform
