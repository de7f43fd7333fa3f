#pragma once

#include <QGroupBox>

#include "platform/form.h"
#include "platform/label.h"
#include "ui/app.h"

namespace tessora::ui {
class HelpLabel;
}

// The help window: fixed usage notes in labels and group boxes, nothing that takes the focus.
class TForm8 : public tessora::platform::Form {
  Q_OBJECT
 public:
  explicit TForm8(Windows& windows);

  using Label = tessora::ui::HelpLabel;

  Label* Label1;
  QGroupBox* Groupbox5;
  Label* Label2;
  QGroupBox* Groupbox2;
  Label* Label15;
  Label* Label3;
  QGroupBox* Groupbox3;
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
  QGroupBox* GroupBox1;
  Label* Label17;
  Label* Label18;
  Label* Label32;

 private:
  Windows& windows_;
};

namespace tessora::ui {

// A label whose lines stand exactly one character height apart, as the layout's 12-pixel
// lines do. The CJK faces here ask for about 17 pixels a line, which would push each label
// into the next one and cut the last lines off at the bottom of their group boxes.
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
  int Pitch() const;
};

}  // namespace tessora::ui
