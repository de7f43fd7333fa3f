#pragma once

#include "ui/filldialog.h"

// The progression-fill dialog: a base value, then each row the previous one combined with a
// step by one of four operators.
class TForm6 : public tessora::ui::FillDialog {
  Q_OBJECT
 public:
  explicit TForm6(Windows& windows);

  Label* addbatchx;
  ComboBox* addbatchy;
  EditBox* addbatchz;

 protected:
  tessora::FillResult Fill() override;
};
