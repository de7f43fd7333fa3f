/*
 * Fills rows of one column with a constant: the layout goes to the shared FillDialog, and Fill
 * passes the entered texts to ConstantFill together with the batch window's tables.
 */
#include "ui/Unit5.h"

#include "platform/makers.h"
#include "ui/Unit2.h"
#include "ui/pictures.h"

// The sizes have to fit together by hand: the group starts at 16 and is 346 wide, so it ends at
// 362 and leaves 15 of the 377.
TForm5::TForm5(Windows& windows)
    : FillDialog({QStringLiteral("请输入要添加的值与添加值的区域"), QSize(377, 217),
                  QString::fromLatin1(tessora::ui::kWindowIcon),
                  tessora::platform::BorderIcons::SystemMenuOnly},
                 windows,
                 {.groupCaption = QStringLiteral("在这里输入要添加的值与添加值的区域"),
                  .group = {16, 16, 346, 184},
                  .valueCaption = QStringLiteral("添加的值："),
                  .valueCaptionWidth = 60,
                  .valuePrompt = tessora::kConstantFillPrompt,
                  .valueWidth = 327,
                  .rowBoxWidth = 160,
                  .endX = 175,
                  .tableWidth = 146,
                  .ofX = 218,
                  .column = {233, 110, 86, 20},
                  .columnCaptionX = 323,
                  .addButton = {275, 132, 60, 26},
                  .noteY = 162,
                  .noteSize = {318, 12},
                  .note = QStringLiteral("添加值的起始行和结束行均不能为“0”或大于表格总行数。")}) {}

void TForm5::BuildOnFirstShow() {
  // Comes first, since the tab order below names controls that this class does not create itself.
  FillDialog::BuildOnFirstShow();
  tessora::platform::SetTabOrder({addvalue, addbegin, addend, addtable, addcol, add});
}

// The five texts share one type, so a swapped pair would still compile.
tessora::FillResult TForm5::Fill() {
  return tessora::ConstantFill(windows_.Form2->Tables(), addvalue->text().toStdString(),
                               addbegin->text().toStdString(), addend->text().toStdString(),
                               addtable->Text().toStdString(), addcol->Text().toStdString());
}
