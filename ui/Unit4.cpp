/*
 * Asks for a number of rows and hands over to the table-choice dialog. On OK the checked count and
 * the waiting command go into the state of the batch window, and then the second dialog opens and
 * carries the command out.
 */
#include "ui/Unit4.h"

#include "core/rowops.h"
#include "platform/fonts.h"
#include "platform/makers.h"
#include "platform/messages.h"
#include "platform/picture.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/entryrules.h"
#include "ui/pictures.h"

using tessora::platform::Face;
using tessora::platform::UiFont;

TForm4::TForm4(Windows& windows)
    : Form({QStringLiteral("请输入要"), QSize(344, 92),
            QString::fromLatin1(tessora::ui::kWindowIcon),
            tessora::platform::BorderIcons::SystemMenuOnly}),
      windows_(windows) {
  using namespace tessora::platform;
  setFont(UiFont(Face::MsSansSerif, 11));
  // Made here and not at the first showing, because the batch window sets this box's title before
  // it shows the dialog.
  Groupbox1 = MakeGroup("Groupbox1", QStringLiteral("在这里输入"), this, {16, 16, 313, 59},
                        UiFont(Face::MsSansSerif, 11, true));
  information = MakeEdit("information", Groupbox1, {8, 24, 228, 21}, UiFont(Face::MsSansSerif, 11),
                         {QStringLiteral("行数")});
  information->SetFontColor(tessora::ui::kTextBlack);
  tessora::ui::UseDigitKeys(information);
  ok = MakeButton("ok", QStringLiteral("确定"), tessora::platform::Picture(tessora::ui::kOkPicture),
                  Groupbox1, {241, 21, 62, 25}, UiFont(Face::SongTi, 12), {QStringLiteral("确定")});

  SetTabOrder({information, ok});
  ConnectGuarded(ok, &QPushButton::clicked, this, &TForm4::okClick);
}

void TForm4::okClick() {
  const tessora::RowCountCheck check = tessora::CheckRowCount(information->text().toStdString());
  if (!check.warning.empty()) {
    tessora::platform::ShowWarning(QString::fromStdString(check.warning));
    return;
  }
  tessora::RowCommandState& state = windows_.Form2->RowState();
  state.PendingCount = check.count;
  hide();
  // The command becomes pending now, after the count has passed the check; a refused count returns
  // earlier and keeps the typed text for correction.
  state.PendingCommand = state.PendingCountCommand;
  state.PendingFile = tessora::FileCommand::None;
  information->clear();
  // The table-choice dialog belongs to the batch window, as this one does.
  windows_.Form3->ShowFor(windows_.Form2);
}
