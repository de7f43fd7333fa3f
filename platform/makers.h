#pragma once
// The one place controls are made: each maker gives the control its object name, parent, place
// and font in one call, so every window builds a kind of control the same way and every group
// box has the same look.

#include <QFont>
#include <QIcon>
#include <QRect>
#include <QStringList>
#include <initializer_list>

#include "platform/bitmapbutton.h"
#include "platform/combobox.h"
#include "platform/editbox.h"
#include "platform/groupbox.h"
#include "platform/label.h"
#include "platform/stringgrid.h"

namespace tessora::platform {

// What a screen reader says for a focusable control: a name that tells what the control is,
// unique in its window, and a description where the name alone is not enough. The shown
// caption stays as it is.
struct Spoken {
  QString name;
  QString description = {};
};
void Speak(QWidget* widget, const Spoken& spoken);

// Names, parents (the parent comes with the widget), places and fonts any widget.
template <class W>
W* Placed(W* widget, const char* name, QRect geometry, const QFont& font) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setFont(font);
  widget->setGeometry(geometry);
  return widget;
}

GroupBox* MakeGroup(const char* name, const QString& caption, QWidget* parent, QRect geometry,
                    const QFont& font);
// A label that grows with its text from its top-left corner.
Label* MakeLabel(const char* name, const QString& caption, QWidget* parent, QPoint position,
                 const QFont& font);
// A label of fixed size that cuts off longer text.
Label* MakeFixedLabel(const char* name, const QString& caption, QWidget* parent, QRect geometry,
                      const QFont& font);
EditBox* MakeEdit(const char* name, QWidget* parent, QRect geometry, const QFont& font,
                  const Spoken& spoken);
// No entry is current at first; the caller sets the text it wants.
ComboBox* MakeCombo(const char* name, QWidget* parent, QRect geometry, const QFont& font,
                    const Spoken& spoken, const QStringList& entries = {});
BitmapButton* MakeButton(const char* name, const QString& caption, const QIcon& picture,
                         QWidget* parent, QRect geometry, const QFont& font, const Spoken& spoken);
// The grid keeps the window's font. Its cell editor is named after the grid and the cell.
StringGrid* MakeGrid(const char* name, QWidget* parent, QRect geometry, const Spoken& spoken);

// Tab runs through the widgets in the order given; name the first again at the end to close
// the cycle.
void SetTabOrder(std::initializer_list<QWidget*> order);

}  // namespace tessora::platform
