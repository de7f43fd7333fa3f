#pragma once

#include "ui/filldialog.h"

// The progression-fill dialog: a base value, then each row the previous one combined with a
// step by one of four operators.
class TForm6 : public tessora::ui::FillDialog {
  Q_OBJECT
 public:
  explicit TForm6(Windows& windows);

  Label* addbatchx = nullptr;
  ComboBox* addbatchy = nullptr;
  EditBox* addbatchz = nullptr;

 protected:
  void BuildOnFirstShow() override;
  tessora::FillResult Fill() override;
};
