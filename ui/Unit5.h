#pragma once

#include <QGroupBox>

#include "platform/bitmapbutton.h"
#include "platform/combobox.h"
#include "platform/editbox.h"
#include "platform/form.h"
#include "platform/label.h"
#include "ui/app.h"

// The constant-fill dialog: one value into a column of a table over a range of rows.
class TForm5 : public tessora::platform::Form {
  Q_OBJECT
 public:
  explicit TForm5(Windows& windows);

  using Label = tessora::platform::Label;
  using EditBox = tessora::platform::EditBox;
  using ComboBox = tessora::platform::ComboBox;
  using BitmapButton = tessora::platform::BitmapButton;

  QGroupBox* Groupbox2;
  Label* addvaluex;
  EditBox* addvalue;
  Label* addbeginx;
  EditBox* addbegin;
  Label* addendx;
  EditBox* addend;
  Label* addxto;
  ComboBox* addtable;
  Label* addto2;
  ComboBox* addcol;
  Label* addto3;
  BitmapButton* add;
  Label* attention;
  Label* Label1;

 protected:
  void FormShow() override;

 private:
  void addtableChange();
  void addClick();

  Windows& windows_;
  bool activated_ = false;
};
