#include "ui/Unit4.h"

#include "core/numbertext.h"
#include "core/rowops.h"
#include "platform/fonts.h"
#include "platform/messages.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/dialogparts.h"
#include "ui/entryrules.h"
#include "ui/pictures.h"

using tessora::platform::Face;
using tessora::platform::UiFont;

TForm4::TForm4(Windows& windows)
    : Form({QStringLiteral("请输入要"), QSize(344, 92),
            QString::fromLatin1(tessora::ui::kWindowIcon),
            tessora::platform::BorderIcons::SystemMenuOnly}),
      windows_(windows) {
  using namespace tessora::ui;
  setFont(UiFont(Face::MsSansSerif, 11));
  Groupbox1 = MakeGroup("Groupbox1", QStringLiteral("在这里输入"), this, {16, 16, 313, 59},
                        UiFont(Face::MsSansSerif, 11, true));
  information = MakeEdit("information", Groupbox1, {8, 24, 228, 21}, UiFont(Face::MsSansSerif, 11));
  information->SetFontColor(kTextBlack);
  UseDigitKeys(information);
  ok = MakeButton("ok", QStringLiteral("确定"), kOkPicture, Groupbox1, {241, 21, 62, 25},
                  UiFont(Face::SongTi, 12));

  QWidget::setTabOrder(information, ok);
  tessora::platform::ConnectGuarded(ok, &QPushButton::clicked, this, &TForm4::okClick);
}

void TForm4::okClick() {
  const QString text = information->text();
  if (text.isEmpty()) {
    tessora::platform::ShowWarning(QStringLiteral("行数不能为空！"));
    return;
  }
  if (tessora::ui::OnlyZeros(text)) {
    tessora::platform::ShowWarning(QStringLiteral("行数不能为0！"));
    return;
  }
  const std::int32_t count = tessora::TextToInt(text.toStdString());
  // Only typing is filtered: a pasted "-3" or "+0" converts to a count no row command takes.
  if (count < 1) {
    tessora::platform::ShowWarning(QString::fromUtf8(tessora::kRowCountWarning));
    return;
  }
  tessora::RowCommandState& state = windows_.Form2->RowState();
  state.PendingCount = count;
  hide();
  state.PendingCommand = state.PendingCountCommand;
  information->clear();
  windows_.Form3->Show();
}
