#include "ui/Unit8.h"

#include "ui/pictures.h"

TForm8::TForm8(Windows& windows)
    : Form({QStringLiteral("软件使用帮助 - Tessora V1.2"), QSize(866, 608),
            QString::fromLatin1(tessora::ui::kWindowIcon),
            tessora::platform::BorderIcons::MinimizeBox}),
      windows_(windows) {
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  setAutoFillBackground(true);
}
