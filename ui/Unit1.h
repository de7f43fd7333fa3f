#pragma once

#include <QAction>
#include <QHash>
#include <array>
#include <variant>

#include "core/singlecalc.h"
#include "platform/bitmapbutton.h"
#include "platform/editbox.h"
#include "platform/form.h"
#include "platform/groupbox.h"
#include "platform/label.h"
#include "ui/app.h"

// The basic-mode window: six panels, each with its entry boxes, a button and its outputs.
class TForm1 : public tessora::platform::MainForm {
  Q_OBJECT
 public:
  explicit TForm1(Windows& windows);

  Label* title;
  GroupBox* maincal;
  GroupBox* ratcheckcal;
  GroupBox* sqrcal;
  GroupBox* sqrtcal;

  GroupBox* Axiancal;
  EditBox* Agou;
  EditBox* Agu;
  BitmapButton* Acal;
  Label* Label3;
  EditBox* Axian;
  GroupBox* process1;
  Label* Aprocess1;
  Label* Aprocess2;
  Label* Aprocess3;
  Label* Aprocess4;

  GroupBox* Bgucal;
  EditBox* Bgou;
  EditBox* Bxian;
  BitmapButton* Bcal;
  Label* Label8;
  EditBox* Bgu;
  GroupBox* process2;
  Label* Bprocess1;
  Label* Bprocess2;
  Label* Bprocess3;
  Label* Bprocess4;

  GroupBox* Cgoucal;
  EditBox* Cgu;
  EditBox* Cxian;
  BitmapButton* Ccal;
  Label* Label13;
  EditBox* Cgou;
  GroupBox* process3;
  Label* Cprocess1;
  Label* Cprocess2;
  Label* Cprocess3;
  Label* Cprocess4;

  GroupBox* Dggxcheck;
  EditBox* Dgou;
  EditBox* Dgu;
  EditBox* Dxian;
  BitmapButton* Dcal;
  Label* Dyesornot;
  GroupBox* Dreason;
  Label* reason1;
  Label* reason2;

  GroupBox* Epf;
  EditBox* Eds;
  BitmapButton* Ecal;
  Label* Label1;
  EditBox* Emi;

  GroupBox* Fpdg;
  EditBox* Fsqr;
  BitmapButton* Fcal;
  Label* Label4;
  EditBox* Fsqrt;

  QAction* defaultmode;
  QAction* batchmode;
  QAction* gouguarr;
  QAction* about;
  QAction* help;

 private:
  void BuildControls();
  // Names, texts and places of one of the three panels that compute a side from the other two.
  struct SidePanel {
    const char* group;
    QString caption;
    QRect geometry;
    const char* first;
    const char* firstPrompt;
    const char* second;
    const char* secondPrompt;
    const char* button;
    int buttonX;
    const char* resultCaption;
    QString resultCaptionText;
    const char* result;
    const char* process;
    std::array<const char*, 4> lines;
  };
  // Where the panel's controls go.
  struct SideControls {
    GroupBox*& group;
    EditBox*& first;
    EditBox*& second;
    BitmapButton*& button;
    Label*& resultCaption;
    EditBox*& result;
    GroupBox*& process;
    std::array<Label**, 4> lines;
  };
  void BuildSidePanel(const SidePanel& panel, const SideControls& controls);
  void BuildMenu();
  void WireEvents();

  void AcalClick();
  void BcalClick();
  void CcalClick();
  void DcalClick();
  void EcalClick();
  void FcalClick();
  void batchmodeClick();
  void gouguarrClick();
  void aboutClick();
  void helpClick();

  // Shows the warning, or writes each output into the control of that name, in order.
  void WriteOutcome(const tessora::CalcOutcome& outcome);

  // The controls a calculation writes, by the names the calculations give them.
  QHash<QString, std::variant<EditBox*, Label*>> outputs_;

  Windows& windows_;
};
