#pragma once

#include "platform/form.h"
#include "ui/app.h"

class TForm8 : public tessora::platform::Form {
  Q_OBJECT
 public:
  explicit TForm8(Windows& windows);

 private:
  Windows& windows_;
};
