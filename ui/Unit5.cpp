#include "ui/Unit5.h"

#include "core/valuefill.h"
#include "platform/fonts.h"
#include "platform/messages.h"
#include "ui/Unit2.h"
#include "ui/dialogparts.h"
#include "ui/entryrules.h"
#include "ui/pictures.h"

using tessora::platform::Face;
using tessora::platform::UiFont;

TForm5::TForm5(Windows& windows)
    : Form({QStringLiteral("请输入要添加的值与添加值的区域"), QSize(377, 217),
            QString::fromLatin1(tessora::ui::kWindowIcon),
            tessora::platform::BorderIcons::SystemMenuOnly}),
      windows_(windows) {
  using namespace tessora::ui;
  setFont(UiFont(Face::MsSansSerif, 11));
  const QFont song = UiFont(Face::SongTi, 12);
  const QFont sans = UiFont(Face::MsSansSerif, 11);
  QStringList tables;
  for (const tessora::BatchTable& table : windows_.Form2->Tables()) {
    tables << QString::fromStdString(table.FillName());
  }

  Groupbox2 = MakeGroup("Groupbox2", QStringLiteral("在这里输入要添加的值与添加值的区域"), this,
                        {16, 16, 346, 184}, UiFont(Face::MsSansSerif, 11, true));
  addvaluex =
      MakeLabel("addvaluex", QStringLiteral("添加的值："), Groupbox2, {9, 24, 60, 12}, song);
  addvalue = MakeEdit("addvalue", Groupbox2, {8, 40, 327, 21}, sans);
  AttachPrompt(addvalue, QStringLiteral("请输入要添加的值"));
  UseNumberKeys(addvalue);
  addbeginx =
      MakeLabel("addbeginx", QStringLiteral("添加值的起始行："), Groupbox2, {8, 66, 96, 12}, song);
  addbegin = MakeEdit("addbegin", Groupbox2, {8, 82, 160, 21}, sans);
  addbegin->SetFontColor(kTextBlack);
  UseDigitKeys(addbegin);
  addendx =
      MakeLabel("addendx", QStringLiteral("添加值的结束行："), Groupbox2, {175, 66, 96, 12}, song);
  addend = MakeEdit("addend", Groupbox2, {175, 82, 160, 21}, sans);
  addend->SetFontColor(kTextBlack);
  UseDigitKeys(addend);
  addxto = MakeLabel("addxto", QStringLiteral("添加至表格"), Groupbox2, {8, 113, 60, 12}, song);
  addtable = MakeCombo("addtable", Groupbox2, {69, 110, 146, 20}, song, tables);
  UseBlockKeys(addtable);
  addto2 = MakeLabel("addto2", QStringLiteral("的"), Groupbox2, {218, 113, 12, 12}, song);
  addcol = MakeCombo("addcol", Groupbox2, {233, 110, 86, 20}, song);
  UseBlockKeys(addcol);
  addto3 = MakeLabel("addto3", QStringLiteral("列"), Groupbox2, {323, 113, 12, 12}, song);
  add = MakeButton("add", QStringLiteral("添加"), kAddPicture, Groupbox2, {275, 132, 60, 26}, song);
  attention = MakeLabel("attention", QStringLiteral("注意："), Groupbox2, {8, 149, 39, 12},
                        UiFont(Face::SongTi, 12, true));
  Label1 =
      MakeLabel("Label1", QStringLiteral("添加值的起始行和结束行均不能为“0”或大于表格总行数。"),
                Groupbox2, {8, 162, 318, 12}, song);

  QWidget::setTabOrder(addvalue, addbegin);
  QWidget::setTabOrder(addbegin, addend);
  QWidget::setTabOrder(addend, addtable);
  QWidget::setTabOrder(addtable, addcol);
  QWidget::setTabOrder(addcol, add);

  using tessora::platform::ConnectGuarded;
  ConnectGuarded(addtable, &tessora::platform::ComboBox::changed, this, &TForm5::addtableChange);
  ConnectGuarded(add, &QPushButton::clicked, this, &TForm5::addClick);
}

void TForm5::FormShow() {
  // The first activation puts the focus into the value box, which counts as entering it: the
  // user meets an empty box rather than the prompt. Later showings keep the focus they had.
  if (activated_) return;
  activated_ = true;
  addvalue->setFocus(Qt::OtherFocusReason);
  emit addvalue->entered();
}

void TForm5::addtableChange() { tessora::ui::ApplyColumnChoices(addtable, addcol); }

void TForm5::addClick() {
  const tessora::FillResult result = tessora::ConstantFill(
      windows_.Form2->Tables(), addvalue->text().toStdString(), addbegin->text().toStdString(),
      addend->text().toStdString(), addtable->Text().toStdString(), addcol->Text().toStdString());
  if (!result.filled) {
    tessora::platform::ShowWarning(QString::fromStdString(result.warning));
    return;
  }
  hide();
  addvalue->clear();
}
