/*
 * Builds the group box of controls that the fill dialogs have in common and runs a fill when its
 * button is pressed. The constructor only keeps the texts and places; BuildOnFirstShow later turns
 * them into controls and connects the signals. A press of the button goes through addClick to the
 * derived dialog's Fill, whose result decides whether the dialog warns and stays or hides.
 */
#include "ui/filldialog.h"

#include "platform/fonts.h"
#include "platform/makers.h"
#include "platform/messages.h"
#include "platform/picture.h"
#include "ui/Unit2.h"
#include "ui/dialogparts.h"
#include "ui/entryrules.h"
#include "ui/pictures.h"
#include "ui/pitchtext.h"

namespace tessora::ui {

using platform::Face;
using platform::UiFont;

// The windows are held by reference and must outlive the dialog; the layout is moved in, because
// it is needed again when the controls are built.
FillDialog::FillDialog(platform::FormStyle style, Windows& windows, Layout layout)
    : Form(std::move(style)), windows_(windows), layout_(std::move(layout)) {
  setFont(UiFont(Face::MsSansSerif, 11));
  // The control pointers stay null until BuildOnFirstShow has run, so nothing may use them before
  // that.
  DeferControls();
}

void FillDialog::BuildOnFirstShow() {
  const Layout& layout = layout_;
  using platform::MakeEdit;
  const QFont song = UiFont(Face::SongTi, 12);
  const QFont sans = UiFont(Face::MsSansSerif, 11);
  // The names are read once, here, so the box offers the tables as Form2 held them at this moment;
  // Form2 must already exist.
  QStringList tables;
  for (const BatchTable& table : windows_.Form2->Tables()) {
    tables << QString::fromStdString(table.FillName());
  }

  Groupbox2 = platform::MakeGroup("Groupbox2", layout.groupCaption, this, layout.group,
                                  UiFont(Face::MsSansSerif, 11, true));
  // Every caption has the size its layout gives, whatever the installed face draws.
  addvaluex = MakePitchLabel("addvaluex", layout.valueCaption, Groupbox2,
                             {9, 24, layout.valueCaptionWidth, 12}, song);
  // chopped(1) drops the caption's last character, so the caption must end in one that can go, as
  // the colon does in the row captions below.
  addvalue = MakeEdit("addvalue", Groupbox2, {8, 40, layout.valueWidth, 21}, sans,
                      {layout.valueCaption.chopped(1)});
  AttachPrompt(addvalue, QString::fromUtf8(layout.valuePrompt));
  UseNumberKeys(addvalue);
  addbeginx = MakePitchLabel("addbeginx", QStringLiteral("添加值的起始行："), Groupbox2,
                             {8, 66, 96, 12}, song);
  addbegin = MakeEdit("addbegin", Groupbox2, {8, 82, layout.rowBoxWidth, 21}, sans,
                      {QStringLiteral("起始行")});
  addbegin->SetFontColor(kTextBlack);
  UseDigitKeys(addbegin);
  addendx = MakePitchLabel("addendx", QStringLiteral("添加值的结束行："), Groupbox2,
                           {layout.endX, 66, 96, 12}, song);
  addend = MakeEdit("addend", Groupbox2, {layout.endX, 82, layout.rowBoxWidth, 21}, sans,
                    {QStringLiteral("结束行")});
  addend->SetFontColor(kTextBlack);
  UseDigitKeys(addend);
  // From here to addto3 the captions and boxes read as one sentence across the row: 添加至表格, the
  // table, 的, the column, 列.
  addxto =
      MakePitchLabel("addxto", QStringLiteral("添加至表格"), Groupbox2, {8, 113, 60, 12}, song);
  addtable = platform::MakeCombo("addtable", Groupbox2, {69, 110, layout.tableWidth, 20}, song,
                                 {QStringLiteral("添加至表格")}, tables);
  UseBlockKeys(addtable);
  addto2 =
      MakePitchLabel("addto2", QStringLiteral("的"), Groupbox2, {layout.ofX, 113, 12, 12}, song);
  addcol = platform::MakeCombo("addcol", Groupbox2, layout.column, song,
                               {QStringLiteral("添加至列")});
  UseBlockKeys(addcol);
  addto3 = MakePitchLabel("addto3", QStringLiteral("列"), Groupbox2,
                          {layout.columnCaptionX, 113, 12, 12}, song);
  add = platform::MakeButton("add", QStringLiteral("添加"), platform::Picture(kAddPicture),
                             Groupbox2, layout.addButton, song, {QStringLiteral("添加")});
  // The heading is 12 pixels high and starts 13 above the note, which leaves one pixel between
  // them: with noteY at 150 it covers 137 to 148.
  attention = MakePitchLabel("attention", QStringLiteral("注意："), Groupbox2,
                             {8, layout.noteY - 13, 39, 12}, UiFont(Face::SongTi, 12, true));
  Label1 = MakePitchLabel("Label1", layout.note, Groupbox2,
                          {QPoint(8, layout.noteY), layout.noteSize}, song);

  using platform::ConnectGuarded;
  // addcol was made without any choices; a change of table is what hands it to ApplyColumnChoices.
  ConnectGuarded(addtable, &platform::ComboBox::changed, this, &FillDialog::addtableChange);
  ConnectGuarded(add, &QPushButton::clicked, this, &FillDialog::addClick);
}

void FillDialog::FormShow() {
  // The first activation puts the focus into the value box, which counts as entering it: the
  // user meets an empty box rather than the prompt. Later showings keep the focus they had.
  if (activated_) return;
  activated_ = true;
  addvalue->FocusAsEntry();
}

void FillDialog::addtableChange() { ApplyColumnChoices(addtable, addcol); }

void FillDialog::addClick() {
  const FillResult result = Fill();
  // A refusal returns before the dialog is hidden, so the entries stay for the user to correct.
  if (!result.filled) {
    platform::ShowWarning(QString::fromStdString(result.warning));
    return;
  }
  hide();
  // Only the value is emptied; the row, table and column boxes are left alone for the next fill.
  addvalue->clear();
}

}  // namespace tessora::ui
