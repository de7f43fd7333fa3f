#pragma once

#include <QGroupBox>

#include "platform/form.h"
#include "platform/label.h"
#include "ui/app.h"

namespace tessora::ui {
class HelpLabel;
class HelpGroupBox;
}  // namespace tessora::ui

// The help window: fixed usage notes in labels and group boxes, nothing that takes the focus.
class TForm8 : public tessora::platform::Form {
  Q_OBJECT
 public:
  explicit TForm8(Windows& windows);

  using Label = tessora::ui::HelpLabel;
  using GroupBox = tessora::ui::HelpGroupBox;

  Label* Label1;
  GroupBox* Groupbox5;
  Label* Label2;
  GroupBox* Groupbox2;
  Label* Label15;
  Label* Label3;
  GroupBox* Groupbox3;
  Label* Label9;
  Label* Label4;
  Label* Label5;
  Label* Label6;
  Label* Label7;
  Label* Label8;
  Label* Label10;
  Label* Label11;
  Label* Label12;
  Label* Label13;
  Label* Label14;
  GroupBox* GroupBox1;
  Label* Label17;
  Label* Label18;
  Label* Label32;

 private:
  Windows& windows_;
};

namespace tessora::ui {

// A label drawn the way the notes were laid out: lines exactly one character height apart,
// Chinese characters one square each and every ASCII character half a square. The CJK faces
// here ask for 17 pixels a line and give Latin text proportional widths, which would push the
// notes into each other and past the right edge of their boxes.
class HelpLabel : public platform::Label {
  Q_OBJECT
 public:
  HelpLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QStringList Lines() const;
};

// A group box whose frame line runs through the middle of its caption, so that the notes'
// first lines, placed just under the caption, stay clear of the frame.
class HelpGroupBox : public QGroupBox {
  Q_OBJECT
 public:
  HelpGroupBox(const QString& caption, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tessora::ui
