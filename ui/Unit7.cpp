#include "ui/Unit7.h"

#include "ui/pictures.h"

TForm7::TForm7(Windows& windows)
    : Form({QStringLiteral("勾股数组 - Tessora V1.2"), QSize(443, 470),
            QString::fromLatin1(tessora::ui::kMainIcon),
            tessora::platform::BorderIcons::MinimizeBox}),
      windows_(windows) {}
