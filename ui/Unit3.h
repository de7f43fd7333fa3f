#pragma once

#include "platform/bitmapbutton.h"
#include "platform/combobox.h"
#include "platform/form.h"
#include "platform/groupbox.h"
#include "platform/label.h"
#include "ui/app.h"

// The table-choice dialog: on which table, or on all six, the pending row command acts.
class TForm3 : public tessora::platform::Form {
  Q_OBJECT
 public:
  explicit TForm3(Windows& windows);

  GroupBox* B1 = nullptr;
  Label* useto = nullptr;
  ComboBox* addto = nullptr;
  BitmapButton* ok = nullptr;
  Label* notice = nullptr;

 protected:
  void BuildOnFirstShow() override;

 private:
  void okClick();

  Windows& windows_;
};
