#include "ui/Unit4.h"

#include "ui/pictures.h"

TForm4::TForm4(Windows& windows)
    : Form({QStringLiteral("请输入要"), QSize(344, 92),
            QString::fromLatin1(tessora::ui::kWindowIcon),
            tessora::platform::BorderIcons::SystemMenuOnly}),
      windows_(windows) {}
