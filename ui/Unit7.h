#pragma once

#include "platform/form.h"
#include "ui/app.h"

class TForm7 : public tessora::platform::Form {
  Q_OBJECT
 public:
  explicit TForm7(Windows& windows);

 private:
  Windows& windows_;
};
