/*
 * Asks which table a pending command applies to and then sets it going. The command itself is not
 * passed in: okClick reads it from the state of the batch window, sends a file command back to
 * that window's RunFileCommand and applies a row command to the tables directly. Whoever opens
 * this dialog must therefore have set that state first.
 */
#include "ui/Unit3.h"

#include "core/rowops.h"
#include "platform/fonts.h"
#include "platform/makers.h"
#include "platform/messages.h"
#include "platform/picture.h"
#include "ui/Unit2.h"
#include "ui/entryrules.h"
#include "ui/pictures.h"
#include "ui/pitchtext.h"

using tessora::platform::Face;
using tessora::platform::UiFont;

namespace {
// Has to stay equal to the 全部 that RunFileCommand compares with.
const QString kAllTables = QStringLiteral("全部");
}

TForm3::TForm3(Windows& windows)
    : Form({QStringLiteral("请选择应用当前操作的单元格"), QSize(356, 108),
            QString::fromLatin1(tessora::ui::kWindowIcon),
            tessora::platform::BorderIcons::SystemMenuOnly}),
      windows_(windows) {
  setFont(UiFont(Face::MsSansSerif, 11));
  DeferControls();
}

void TForm3::BuildOnFirstShow() {
  using namespace tessora::platform;
  using tessora::ui::UseBlockKeys;
  const QFont song = UiFont(Face::SongTi, 12);

  B1 = MakeGroup("B1", QStringLiteral("在这里选择应用当前操作的表格"), this, {16, 16, 326, 77},
                 UiFont(Face::MsSansSerif, 11, true));
  useto = tessora::ui::MakePitchLabel("useto", QStringLiteral("将当前操作应用至"), B1,
                                      {8, 25, 96, 12}, song);
  // The texts after 全部 are matched against the tables' choice names, so a changed wording here
  // alone would leave a file command with no table to act on.
  addto = MakeCombo(
      "addto", B1, {107, 20, 139, 20}, song,
      {QStringLiteral("应用当前操作的表格"), QStringLiteral("选择一个表格，或“全部”")},
      {kAllTables, QStringLiteral("已知勾和股，计算弦"), QStringLiteral("已知勾和弦，计算股"),
       QStringLiteral("已知股和弦，计算勾"), QStringLiteral("直角三角形判定"),
       QStringLiteral("平方运算"), QStringLiteral("平方根运算")});
  addto->SetText(kAllTables);
  UseBlockKeys(addto);
  ok = MakeButton("ok", QStringLiteral("确定"), Picture(tessora::ui::kOkPicture), B1,
                  {253, 17, 62, 25}, song, {QStringLiteral("确定")});
  notice = tessora::ui::MakePitchLabel(
      "notice",
      QStringLiteral("当前操作将会应用到您指定的表格，如需应用到所有表格，\r\n"
                     "请选择“全部”。"),
      B1, {8, 44, 312, 24}, song);

  SetTabOrder({addto, ok});
  ConnectGuarded(ok, &QPushButton::clicked, this, &TForm3::okClick);
}

void TForm3::okClick() {
  const QString choice = addto->Text();
  // An empty choice keeps the dialog open and the command pending, so the user can choose again.
  if (choice.isEmpty()) {
    tessora::platform::ShowWarning(QStringLiteral("请选择要应用当前操作的表格！"));
    return;
  }
  TForm2* batch = windows_.Form2;
  if (batch->RowState().PendingFile != tessora::FileCommand::None) {
    const tessora::FileCommand command = batch->RowState().PendingFile;
    // One file holds one table's columns, so a file is read into one table only.
    if (command == tessora::FileCommand::Import && choice == kAllTables) {
      tessora::platform::ShowWarning(
          QStringLiteral("导入表格时请选择一个表格，文件中的数据将导入该表格。"));
      return;
    }
    // The command and the choice are copies by now, so the state and the box can be reset before
    // the call. Resetting first means that a file command that fails is not left pending.
    batch->RowState().PendingFile = tessora::FileCommand::None;
    hide();
    addto->SetText(kAllTables);
    batch->RunFileCommand(command, choice.toStdString());
    return;
  }
  const std::string refusal =
      tessora::ApplyRowCommand(batch->RowState(), batch->Tables(), choice.toStdString());
  // A refused command is used up like any other, so the dialog closes after the warning too.
  if (!refusal.empty()) tessora::platform::ShowWarning(QString::fromStdString(refusal));
  hide();
  // The controls are built once, so the box would otherwise open with the last choice.
  addto->SetText(kAllTables);
}
