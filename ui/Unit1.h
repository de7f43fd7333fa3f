#pragma once

#include <QAction>
#include <QGroupBox>

#include "core/singlecalc.h"
#include "platform/bitmapbutton.h"
#include "platform/editbox.h"
#include "platform/form.h"
#include "platform/label.h"
#include "ui/app.h"

// The basic-mode window: six panels, each with its entry boxes, a button and its outputs.
class TForm1 : public tessora::platform::MainForm {
  Q_OBJECT
 public:
  explicit TForm1(Windows& windows);

  using EditBox = tessora::platform::EditBox;
  using Label = tessora::platform::Label;
  using BitmapButton = tessora::platform::BitmapButton;

  Label* title;
  QGroupBox* maincal;
  QGroupBox* ratcheckcal;
  QGroupBox* sqrcal;
  QGroupBox* sqrtcal;

  QGroupBox* Axiancal;
  EditBox* Agou;
  EditBox* Agu;
  BitmapButton* Acal;
  Label* Label3;
  EditBox* Axian;
  QGroupBox* process1;
  Label* Aprocess1;
  Label* Aprocess2;
  Label* Aprocess3;
  Label* Aprocess4;

  QGroupBox* Bgucal;
  EditBox* Bgou;
  EditBox* Bxian;
  BitmapButton* Bcal;
  Label* Label8;
  EditBox* Bgu;
  QGroupBox* process2;
  Label* Bprocess1;
  Label* Bprocess2;
  Label* Bprocess3;
  Label* Bprocess4;

  QGroupBox* Cgoucal;
  EditBox* Cgu;
  EditBox* Cxian;
  BitmapButton* Ccal;
  Label* Label13;
  EditBox* Cgou;
  QGroupBox* process3;
  Label* Cprocess1;
  Label* Cprocess2;
  Label* Cprocess3;
  Label* Cprocess4;

  QGroupBox* Dggxcheck;
  EditBox* Dgou;
  EditBox* Dgu;
  EditBox* Dxian;
  BitmapButton* Dcal;
  Label* Dyesornot;
  QGroupBox* Dreason;
  Label* reason1;
  Label* reason2;

  QGroupBox* Epf;
  EditBox* Eds;
  BitmapButton* Ecal;
  Label* Label1;
  EditBox* Emi;

  QGroupBox* Fpdg;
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

  Windows& windows_;
};
