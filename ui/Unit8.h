#pragma once

#include "platform/form.h"
#include "platform/groupbox.h"
#include "ui/app.h"
#include "ui/pitchtext.h"

// The help window: fixed usage notes in labels and group boxes, nothing that takes the focus.
class TForm8 : public tessora::platform::Form {
  Q_OBJECT
 public:
  explicit TForm8(Windows& windows);

  using Label = tessora::ui::PitchLabel;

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
