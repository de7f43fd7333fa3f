#pragma once

#include "platform/form.h"
#include "ui/app.h"

class TForm6 : public tessora::platform::Form {
  Q_OBJECT
 public:
  explicit TForm6(Windows& windows);

 private:
  Windows& windows_;
};
