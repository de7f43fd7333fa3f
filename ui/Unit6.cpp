/*
 * Fills rows of one column with a progression. The shared FillDialog supplies the common controls,
 * this class adds an operator and a step, and Fill passes the texts on to ProgressionFill with the
 * batch window's tables.
 */
#include "ui/Unit6.h"

#include "platform/fonts.h"
#include "platform/makers.h"
#include "ui/Unit2.h"
#include "ui/entryrules.h"
#include "ui/pictures.h"
#include "ui/pitchtext.h"

using tessora::platform::Face;
using tessora::platform::UiFont;

// The value box is narrower here, 199 against 327 in TForm5, which leaves room for the operator
// and step boxes from 219 on.
TForm6::TForm6(Windows& windows)
    : FillDialog(
          {QStringLiteral("请输入要添加的值的基数、递增值与添加值的区域"), QSize(456, 209),
           QString::fromLatin1(tessora::ui::kWindowIcon),
           tessora::platform::BorderIcons::SystemMenuOnly},
          windows,
          {.groupCaption = QStringLiteral("在这里输入要添加的值的基数、递增值与添加值的区域"),
           .group = {16, 16, 425, 176},
           .valueCaption = QStringLiteral("添加的值的基数："),
           .valueCaptionWidth = 96,
           .valuePrompt = tessora::kProgressionFillPrompt,
           .valueWidth = 199,
           .rowBoxWidth = 203,
           .endX = 215,
           .tableWidth = 166,
           .ofX = 237,
           .column = {251, 110, 83, 20},
           .columnCaptionX = 335,
           .addButton = {359, 107, 60, 26},
           .noteY = 144,
           .noteSize = {330, 24},
           .note = QStringLiteral("1.递增值支持加减乘除四种运算符，可以为任意整数或小数。\r\n"
                                  "2.添加指数的起始行和结束行均不能为0或大于表格的总行数。")}) {}

void TForm6::BuildOnFirstShow() {
  FillDialog::BuildOnFirstShow();
  using namespace tessora::ui;
  addbatchx = MakePitchLabel("addbatchx", QStringLiteral("添加的值的递增值："), Groupbox2,
                             {220, 24, 108, 12}, UiFont(Face::SongTi, 12));
  // The chosen sign itself is what ProgressionFill receives, × and ÷ included, so these items are
  // data as well as labels.
  addbatchy = tessora::platform::MakeCombo(
      "addbatchy", Groupbox2, {219, 40, 37, 21}, UiFont(Face::SongTi, 13),
      {QStringLiteral("递增运算符"), QStringLiteral("加、减、乘或除")},
      {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("×"), QStringLiteral("÷")});
  addbatchy->SetText(QStringLiteral("+"));
  UseBlockKeys(addbatchy);
  addbatchz =
      tessora::platform::MakeEdit("addbatchz", Groupbox2, {258, 40, 159, 21},
                                  UiFont(Face::MsSansSerif, 11), {QStringLiteral("递增值")});
  // With + and 1 as the starting choice, a base of 5 gives 5, 6, 7 down the rows.
  addbatchz->setText(QStringLiteral("1"));
  addbatchz->SetFontColor(kTextBlack);
  UseDigitKeys(addbatchz);

  // Without this order the operator and step boxes, created last, would be reached after the add
  // button.
  tessora::platform::SetTabOrder(
      {addvalue, addbegin, addend, addbatchy, addbatchz, addtable, addcol, add});
}

// Operator and step follow the base value, ahead of the row range; the seven texts share one type,
// so a wrong order would still compile.
tessora::FillResult TForm6::Fill() {
  return tessora::ProgressionFill(windows_.Form2->Tables(), addvalue->text().toStdString(),
                                  addbatchy->Text().toStdString(), addbatchz->text().toStdString(),
                                  addbegin->text().toStdString(), addend->text().toStdString(),
                                  addtable->Text().toStdString(), addcol->Text().toStdString());
}
