#pragma once
// Drop-down combo boxes with an edit field: list entries, text, a change event and a key hook
// that sees typed characters only (the list still opens and changes with the mouse and the
// arrow keys; Delete and the edit field's own commands still edit the text).

#include <QComboBox>

#include "platform/keys.h"

namespace tessora::platform {

class ComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit ComboBox(QWidget* parent = nullptr);

  // A box with a key hook takes no compositions from an input method, only keys.
  void SetKeyHook(KeyHook hook);

  QString Text() const { return currentText(); }
  void SetText(const QString& text);

  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 signals:
  // The user changed the text: picked an entry or edited the field.
  void changed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  KeyHook hook_;
};

}  // namespace tessora::platform
