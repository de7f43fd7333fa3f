#pragma once

#include "platform/form.h"
#include "ui/app.h"

class TForm3 : public tessora::platform::Form {
  Q_OBJECT
 public:
  explicit TForm3(Windows& windows);

 private:
  Windows& windows_;
};
