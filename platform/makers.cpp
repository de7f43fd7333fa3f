/*
 * Builds controls and applies their name, font, geometry and spoken text in one step. Plain cases
 * go through Placed; self-sizing labels, combo boxes and grids set their properties by hand.
 * Controls that take the focus then go through Speak. A parent passed in owns the new control, as
 * Qt parents do, so callers use the returned pointer without deleting it.
 */
#include "platform/makers.h"

#include <QLineEdit>

namespace tessora::platform {

void Speak(QWidget* widget, const Spoken& spoken) {
  widget->setAccessibleName(spoken.name);
  // An empty description leaves the one the widget already has.
  if (!spoken.description.isEmpty()) widget->setAccessibleDescription(spoken.description);
}

GroupBox* MakeGroup(const char* name, const QString& caption, QWidget* parent, QRect geometry,
                    const QFont& font) {
  return Placed(new GroupBox(caption, parent), name, geometry, font);
}

Label* MakeLabel(const char* name, const QString& caption, QWidget* parent, QPoint position,
                 const QFont& font) {
  auto* label = new Label(caption, Label::Sizing::AutoSize, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(font);
  label->move(position);
  // The constructor sized the label with the font it had then, so it is measured again now that
  // its own font is set.
  label->adjustSize();
  return label;
}

Label* MakeFixedLabel(const char* name, const QString& caption, QWidget* parent, QRect geometry,
                      const QFont& font) {
  return Placed(new Label(caption, Label::Sizing::Fixed, parent), name, geometry, font);
}

EditBox* MakeEdit(const char* name, QWidget* parent, QRect geometry, const QFont& font,
                  const Spoken& spoken) {
  auto* box = Placed(new EditBox(parent), name, geometry, font);
  Speak(box, spoken);
  return box;
}

ComboBox* MakeCombo(const char* name, QWidget* parent, QRect geometry, const QFont& font,
                    const Spoken& spoken, const QStringList& entries) {
  auto* box = new ComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setFont(font);
  box->addItems(entries);
  // Adding entries to an empty combo box makes the first one current; this undoes that.
  box->setCurrentIndex(-1);
  box->setGeometry(geometry);
  Speak(box, spoken);
  // The edit field is what takes the keys; a reader meets it by the box's name.
  if (QLineEdit* field = box->lineEdit()) Speak(field, spoken);
  return box;
}

BitmapButton* MakeButton(const char* name, const QString& caption, const QIcon& picture,
                         QWidget* parent, QRect geometry, const QFont& font, const Spoken& spoken) {
  auto* button = Placed(new BitmapButton(caption, picture, parent), name, geometry, font);
  Speak(button, spoken);
  return button;
}

StringGrid* MakeGrid(const char* name, QWidget* parent, QRect geometry, const Spoken& spoken) {
  auto* grid = new StringGrid(parent);
  grid->setObjectName(QString::fromLatin1(name));
  grid->setGeometry(geometry);
  Speak(grid, spoken);
  return grid;
}

void SetTabOrder(std::initializer_list<QWidget*> order) {
  QWidget* previous = nullptr;
  for (QWidget* widget : order) {
    // Links neighbours pair by pair: A, B, C, A gives A to B, B to C, C to A. A list of one links
    // nothing.
    if (previous) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

}  // namespace tessora::platform
