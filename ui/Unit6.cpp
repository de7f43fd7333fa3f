#include "ui/Unit6.h"

#include "ui/pictures.h"

TForm6::TForm6(Windows& windows)
    : Form({QStringLiteral("请输入要添加的值的基数、递增值与添加值的区域"), QSize(456, 209),
            QString::fromLatin1(tessora::ui::kWindowIcon),
            tessora::platform::BorderIcons::SystemMenuOnly}),
      windows_(windows) {}
