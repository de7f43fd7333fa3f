#pragma once

#include "platform/form.h"
#include "ui/app.h"

class TForm4 : public tessora::platform::Form {
  Q_OBJECT
 public:
  explicit TForm4(Windows& windows);

 private:
  Windows& windows_;
};
