#pragma once

#include "platform/form.h"
#include "ui/app.h"

class TForm5 : public tessora::platform::Form {
  Q_OBJECT
 public:
  explicit TForm5(Windows& windows);

 private:
  Windows& windows_;
};
