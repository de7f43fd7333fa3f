#pragma once

#include "core/valuefill.h"
#include "platform/bitmapbutton.h"
#include "platform/combobox.h"
#include "platform/editbox.h"
#include "platform/form.h"
#include "platform/groupbox.h"
#include "platform/label.h"
#include "ui/app.h"

namespace tessora::ui {

// What the constant-fill and the progression-fill dialog share: the value box with its prompt,
// the two row boxes, the table and column boxes, the add button and the note below them. The
// two differ only in texts and places, and the progression dialog adds its step between.
class FillDialog : public platform::Form {
  Q_OBJECT
 public:
  GroupBox* Groupbox2 = nullptr;
  Label* addvaluex = nullptr;
  EditBox* addvalue = nullptr;
  Label* addbeginx = nullptr;
  EditBox* addbegin = nullptr;
  Label* addendx = nullptr;
  EditBox* addend = nullptr;
  Label* addxto = nullptr;
  ComboBox* addtable = nullptr;
  Label* addto2 = nullptr;
  ComboBox* addcol = nullptr;
  Label* addto3 = nullptr;
  BitmapButton* add = nullptr;
  Label* attention = nullptr;
  Label* Label1 = nullptr;

 protected:
  // Texts and places of one dialog, relative to the group box where not said otherwise.
  struct Layout {
    QString groupCaption;
    QRect group;  // in the dialog
    QString valueCaption;
    int valueCaptionWidth;
    const char* valuePrompt;
    int valueWidth;
    int rowBoxWidth;
    int endX;  // the end-row caption and box
    int tableWidth;
    int ofX;  // "的"
    QRect column;
    int columnCaptionX;  // "列"
    QRect addButton;
    int noteY;  // the note's text; "注意：" stands one line above
    QSize noteSize;
    QString note;
  };

  FillDialog(platform::FormStyle style, Windows& windows, Layout layout);

  // Builds the shared controls; a dialog with more calls this first, then adds its own.
  void BuildOnFirstShow() override;
  void FormShow() override;
  // Runs the fill with the dialog's texts; hides the dialog and empties the value box when it
  // filled, warns and changes nothing when it refused.
  virtual FillResult Fill() = 0;

  Windows& windows_;

 private:
  void addtableChange();
  void addClick();

  Layout layout_;
  bool activated_ = false;
};

}  // namespace tessora::ui
