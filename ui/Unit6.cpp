#include "ui/Unit6.h"

#include "core/valuefill.h"
#include "platform/fonts.h"
#include "platform/messages.h"
#include "ui/Unit2.h"
#include "ui/dialogparts.h"
#include "ui/entryrules.h"
#include "ui/pictures.h"

using tessora::platform::Face;
using tessora::platform::UiFont;

TForm6::TForm6(Windows& windows)
    : Form({QStringLiteral("请输入要添加的值的基数、递增值与添加值的区域"), QSize(456, 209),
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

  Groupbox2 =
      MakeGroup("Groupbox2", QStringLiteral("在这里输入要添加的值的基数、递增值与添加值的区域"),
                this, {16, 16, 425, 176}, UiFont(Face::MsSansSerif, 11, true));
  addvaluex =
      MakeLabel("addvaluex", QStringLiteral("添加的值的基数："), Groupbox2, {9, 24, 96, 12}, song);
  addvalue = MakeEdit("addvalue", Groupbox2, {8, 40, 199, 21}, sans);
  AttachPrompt(addvalue, QStringLiteral("请输入要添加的值的基数"));
  UseNumberKeys(addvalue);
  addbatchx = MakeLabel("addbatchx", QStringLiteral("添加的值的递增值："), Groupbox2,
                        {220, 24, 108, 12}, song);
  addbatchy = MakeCombo(
      "addbatchy", Groupbox2, {219, 40, 37, 21}, UiFont(Face::SongTi, 13),
      {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("×"), QStringLiteral("÷")});
  addbatchy->SetText(QStringLiteral("+"));
  UseBlockKeys(addbatchy);
  addbatchz = MakeEdit("addbatchz", Groupbox2, {258, 40, 159, 21}, sans);
  addbatchz->setText(QStringLiteral("1"));
  addbatchz->SetFontColor(kTextBlack);
  UseDigitKeys(addbatchz);
  addbeginx =
      MakeLabel("addbeginx", QStringLiteral("添加值的起始行："), Groupbox2, {8, 66, 96, 12}, song);
  addbegin = MakeEdit("addbegin", Groupbox2, {8, 82, 203, 21}, sans);
  addbegin->SetFontColor(kTextBlack);
  UseDigitKeys(addbegin);
  addendx =
      MakeLabel("addendx", QStringLiteral("添加值的结束行："), Groupbox2, {215, 66, 96, 12}, song);
  addend = MakeEdit("addend", Groupbox2, {215, 82, 203, 21}, sans);
  addend->SetFontColor(kTextBlack);
  UseDigitKeys(addend);
  addxto = MakeLabel("addxto", QStringLiteral("添加至表格"), Groupbox2, {8, 113, 60, 12}, song);
  addtable = MakeCombo("addtable", Groupbox2, {69, 110, 166, 20}, song, tables);
  UseBlockKeys(addtable);
  addto2 = MakeLabel("addto2", QStringLiteral("的"), Groupbox2, {237, 113, 12, 12}, song);
  addcol = MakeCombo("addcol", Groupbox2, {251, 110, 83, 20}, song);
  UseBlockKeys(addcol);
  addto3 = MakeLabel("addto3", QStringLiteral("列"), Groupbox2, {335, 113, 12, 12}, song);
  add = MakeButton("add", QStringLiteral("添加"), kAddPicture, Groupbox2, {359, 107, 60, 26}, song);
  attention = MakeLabel("attention", QStringLiteral("注意："), Groupbox2, {8, 131, 39, 12},
                        UiFont(Face::SongTi, 12, true));
  Label1 = MakeLabel("Label1",
                     QStringLiteral("1.递增值支持加减乘除四种运算符，可以为任意整数或小数。\r\n"
                                    "2.添加指数的起始行和结束行均不能为0或大于表格的总行数。"),
                     Groupbox2, {8, 144, 330, 24}, song);

  QWidget* order[] = {addvalue, addbegin, addend, addbatchy, addbatchz, addtable, addcol, add};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
    QWidget::setTabOrder(order[i], order[i + 1]);
  }

  using tessora::platform::ConnectGuarded;
  ConnectGuarded(addtable, &tessora::platform::ComboBox::changed, this, &TForm6::addtableChange);
  ConnectGuarded(add, &QPushButton::clicked, this, &TForm6::addClick);
}

void TForm6::FormShow() {
  // As in the constant-fill dialog: the first activation enters the value box.
  if (activated_) return;
  activated_ = true;
  addvalue->setFocus(Qt::OtherFocusReason);
  emit addvalue->entered();
}

void TForm6::addtableChange() { tessora::ui::ApplyColumnChoices(addtable, addcol); }

void TForm6::addClick() {
  const tessora::FillResult result = tessora::ProgressionFill(
      windows_.Form2->Tables(), addvalue->text().toStdString(), addbatchy->Text().toStdString(),
      addbatchz->text().toStdString(), addbegin->text().toStdString(), addend->text().toStdString(),
      addtable->Text().toStdString(), addcol->Text().toStdString());
  if (!result.filled) {
    tessora::platform::ShowWarning(QString::fromStdString(result.warning));
    return;
  }
  hide();
  addvalue->clear();
}
