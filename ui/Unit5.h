#pragma once

#include "ui/filldialog.h"

// The constant-fill dialog: one value into a column of a table over a range of rows.
class TForm5 : public tessora::ui::FillDialog {
  Q_OBJECT
 public:
  explicit TForm5(Windows& windows);

 protected:
  void BuildOnFirstShow() override;
  tessora::FillResult Fill() override;
};
