#pragma once

#include "platform/bitmapbutton.h"
#include "platform/editbox.h"
#include "platform/form.h"
#include "platform/groupbox.h"
#include "ui/app.h"

// The row-count dialog of the two several-rows commands. The batch-mode window sets both
// captions before it shows the dialog.
class TForm4 : public tessora::platform::Form {
  Q_OBJECT
 public:
  explicit TForm4(Windows& windows);

  GroupBox* Groupbox1;
  EditBox* information;
  BitmapButton* ok;

 private:
  void okClick();

  Windows& windows_;
};
