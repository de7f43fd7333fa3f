#include "ui/Unit3.h"

#include "ui/pictures.h"

TForm3::TForm3(Windows& windows)
    : Form({QStringLiteral("请选择应用当前操作的单元格"), QSize(356, 108),
            QString::fromLatin1(tessora::ui::kWindowIcon),
            tessora::platform::BorderIcons::SystemMenuOnly}),
      windows_(windows) {}
