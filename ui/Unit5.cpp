#include "ui/Unit5.h"

#include "ui/pictures.h"

TForm5::TForm5(Windows& windows)
    : Form({QStringLiteral("请输入要添加的值与添加值的区域"), QSize(377, 217),
            QString::fromLatin1(tessora::ui::kWindowIcon),
            tessora::platform::BorderIcons::SystemMenuOnly}),
      windows_(windows) {}
