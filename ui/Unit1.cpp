#include "ui/Unit1.h"

#include <QIcon>
#include <QMenuBar>

#include "platform/fonts.h"
#include "platform/groupbox.h"
#include "platform/menus.h"
#include "platform/messages.h"
#include "ui/dialogparts.h"
#include "ui/entryrules.h"
#include "ui/pictures.h"

using tessora::platform::Face;
using tessora::platform::UiFont;

namespace {

QGroupBox* MakeGroup(const char* name, const QString& caption, QWidget* parent, QRect geometry,
                     const QFont& font) {
  auto* box = new tessora::platform::GroupBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(geometry);
  box->setFont(font);
  return box;
}

tessora::platform::EditBox* MakeEdit(const char* name, QWidget* parent, QRect geometry) {
  return tessora::ui::MakeEdit(name, parent, geometry, UiFont(Face::MsSansSerif, 13));
}

// An entry box: grey prompt while empty, numbers only.
tessora::platform::EditBox* MakeEntry(const char* name, QWidget* parent, QRect geometry,
                                      const QString& prompt) {
  auto* box = MakeEdit(name, parent, geometry);
  tessora::ui::AttachPrompt(box, prompt);
  tessora::ui::UseNumberKeys(box);
  return box;
}

// A result box: selectable and focusable, but nothing can be typed into it.
tessora::platform::EditBox* MakeResult(const char* name, QWidget* parent, QRect geometry) {
  auto* box = MakeEdit(name, parent, geometry);
  box->SetFontColor(tessora::ui::kTextBlack);
  tessora::ui::UseBlockKeys(box);
  return box;
}

tessora::platform::BitmapButton* MakeButton(const char* name, const QString& caption,
                                            QWidget* parent, QPoint position) {
  auto* button =
      new tessora::platform::BitmapButton(caption, QIcon(tessora::ui::kCalcPicture), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(QRect(position, QSize(62, 25)));
  button->setFont(UiFont(Face::SongTi, 12));
  return button;
}

// A derivation line: it grows with the text a calculation writes.
tessora::platform::Label* MakeLine(const char* name, QWidget* parent, QPoint position) {
  return tessora::ui::MakeLabel(name, QString(), parent, position, UiFont(Face::SongTi, 13));
}

// A label naming a result box, of its layout's size.
tessora::platform::Label* MakeCaption(const char* name, const QString& caption, QWidget* parent,
                                      QRect geometry) {
  return tessora::ui::MakeLabel(name, caption, parent, geometry, UiFont(Face::SongTi, 12));
}

// A label of fixed size that cuts off longer text.
tessora::platform::Label* MakeFixedLabel(const char* name, QWidget* parent, QRect geometry) {
  auto* label =
      new tessora::platform::Label(QString(), tessora::platform::Label::Sizing::Fixed, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(UiFont(Face::SongTi, 12));
  label->setGeometry(geometry);
  return label;
}

}  // namespace

TForm1::TForm1(Windows& windows)
    : MainForm({QStringLiteral("Tessora V1.2 [基本模式]"), QSize(818, 476),
                QString::fromLatin1(tessora::ui::kWindowIcon),
                tessora::platform::BorderIcons::MinimizeBox,
                tessora::platform::CloseRule::Terminate}),
      windows_(windows) {
  setFont(UiFont(Face::MsSansSerif, 11));
  BuildMenu();
  BuildControls();
  WireEvents();
}

void TForm1::BuildMenu() {
  using tessora::platform::AddMenu;
  using tessora::platform::AddMenuItem;
  QMenuBar* bar = menuBar();
  QMenu* moding = AddMenu(bar, QStringLiteral("计算器模式(&M)"));
  defaultmode = AddMenuItem(moding, QStringLiteral("基本模式(&A)"), Qt::Key_F2,
                            QIcon(tessora::ui::kBasicModePicture));
  batchmode = AddMenuItem(moding, QStringLiteral("批量计算模式(&B)"), Qt::Key_F3,
                          QIcon(tessora::ui::kBatchModePicture));
  QMenu* tools = AddMenu(bar, QStringLiteral("工具(&T)"));
  gouguarr = AddMenuItem(tools, QStringLiteral("勾股数组(&R)"), Qt::ALT | Qt::Key_R);
  QMenu* helping = AddMenu(bar, QStringLiteral("帮助(&H)"));
  about = AddMenuItem(helping, QStringLiteral("关于(&A)"), Qt::Key_F4);
  help = AddMenuItem(helping, QStringLiteral("使用帮助(&H)"), Qt::Key_F8);
}

void TForm1::BuildControls() {
  QWidget* client = Client();
  const QFont outer = UiFont(Face::MsSansSerif, 13, true);
  const QFont inner = UiFont(Face::MsSansSerif, 11);

  title = tessora::ui::MakeTitle(client, 818);

  maincal = MakeGroup("maincal", QStringLiteral("勾股弦计算"), client, {16, 32, 785, 257}, outer);
  ratcheckcal = MakeGroup("ratcheckcal", QStringLiteral("直角三角形判定"), client,
                          {16, 296, 433, 161}, outer);
  sqrcal = MakeGroup("sqrcal", QStringLiteral("平方计算"), client, {456, 296, 161, 161}, outer);
  sqrtcal = MakeGroup("sqrtcal", QStringLiteral("平方根计算"), client, {624, 296, 177, 161}, outer);

  Axiancal = MakeGroup("Axiancal", QStringLiteral("已知勾(a)和股(b)，计算弦(c)"), maincal,
                       {8, 24, 249, 225}, inner);
  Agou = MakeEntry("Agou", Axiancal, {8, 24, 113, 24}, QStringLiteral("请输入勾"));
  Agu = MakeEntry("Agu", Axiancal, {128, 24, 113, 24}, QStringLiteral("请输入股"));
  Acal = MakeButton("Acal", QStringLiteral("计算"), Axiancal, {178, 56});
  Label3 = MakeCaption("Label3", QStringLiteral("弦："), Axiancal, {10, 75, 24, 12});
  Axian = MakeResult("Axian", Axiancal, {9, 88, 232, 24});
  process1 = MakeGroup("process1", QStringLiteral("计算过程"), Axiancal, {10, 128, 231, 89}, inner);
  Aprocess1 = MakeLine("Aprocess1", process1, {8, 16});
  Aprocess2 = MakeLine("Aprocess2", process1, {8, 32});
  Aprocess3 = MakeLine("Aprocess3", process1, {8, 48});
  Aprocess4 = MakeLine("Aprocess4", process1, {8, 64});

  Bgucal = MakeGroup("Bgucal", QStringLiteral("已知勾(a)和弦(c)，计算股(b)"), maincal,
                     {264, 24, 249, 225}, inner);
  Bgou = MakeEntry("Bgou", Bgucal, {8, 24, 113, 24}, QStringLiteral("请输入勾"));
  Bxian = MakeEntry("Bxian", Bgucal, {128, 24, 113, 24}, QStringLiteral("请输入弦"));
  Bcal = MakeButton("Bcal", QStringLiteral("计算"), Bgucal, {178, 56});
  Label8 = MakeCaption("Label8", QStringLiteral("股："), Bgucal, {10, 75, 24, 12});
  Bgu = MakeResult("Bgu", Bgucal, {9, 88, 232, 24});
  process2 = MakeGroup("process2", QStringLiteral("计算过程"), Bgucal, {10, 128, 231, 89}, inner);
  Bprocess1 = MakeLine("Bprocess1", process2, {8, 16});
  Bprocess2 = MakeLine("Bprocess2", process2, {8, 32});
  Bprocess3 = MakeLine("Bprocess3", process2, {8, 48});
  Bprocess4 = MakeLine("Bprocess4", process2, {8, 64});

  Cgoucal = MakeGroup("Cgoucal", QStringLiteral("已知股(b)和弦(c)，计算勾(a)"), maincal,
                      {520, 24, 257, 225}, inner);
  Cgu = MakeEntry("Cgu", Cgoucal, {8, 24, 113, 24}, QStringLiteral("请输入股"));
  Cxian = MakeEntry("Cxian", Cgoucal, {128, 24, 121, 24}, QStringLiteral("请输入弦"));
  Ccal = MakeButton("Ccal", QStringLiteral("计算"), Cgoucal, {187, 56});
  Label13 = MakeCaption("Label13", QStringLiteral("勾："), Cgoucal, {10, 75, 24, 12});
  Cgou = MakeResult("Cgou", Cgoucal, {9, 88, 240, 24});
  process3 = MakeGroup("process3", QStringLiteral("计算过程"), Cgoucal, {10, 128, 239, 89}, inner);
  Cprocess1 = MakeLine("Cprocess1", process3, {8, 16});
  Cprocess2 = MakeLine("Cprocess2", process3, {8, 32});
  Cprocess3 = MakeLine("Cprocess3", process3, {8, 48});
  Cprocess4 = MakeLine("Cprocess4", process3, {8, 64});

  Dggxcheck = MakeGroup("Dggxcheck", QStringLiteral("已知三角形勾股弦三边长，判定是否为直角三角形"),
                        ratcheckcal, {8, 24, 417, 129}, inner);
  Dgou = MakeEntry("Dgou", Dggxcheck, {8, 24, 105, 24}, QStringLiteral("请输入勾"));
  Dgu = MakeEntry("Dgu", Dggxcheck, {119, 24, 105, 24}, QStringLiteral("请输入股"));
  Dxian = MakeEntry("Dxian", Dggxcheck, {230, 24, 105, 24}, QStringLiteral("请输入弦"));
  Dcal = MakeButton("Dcal", QStringLiteral("判定"), Dggxcheck, {345, 24});
  Dyesornot = MakeFixedLabel("Dyesornot", Dggxcheck, {13, 56, 396, 13});
  Dreason = MakeGroup("Dreason", QStringLiteral("理由"), Dggxcheck, {10, 72, 399, 49}, inner);
  reason1 = MakeFixedLabel("reason1", Dreason, {11, 16, 382, 13});
  reason2 = MakeFixedLabel("reason2", Dreason, {11, 32, 381, 13});

  Epf = MakeGroup("Epf", QStringLiteral("已知底数，计算平方"), sqrcal, {8, 24, 145, 129}, inner);
  Eds = MakeEntry("Eds", Epf, {8, 24, 129, 24}, QStringLiteral("请输入底数"));
  Ecal = MakeButton("Ecal", QStringLiteral("计算"), Epf, {75, 56});
  Label1 = MakeCaption("Label1", QStringLiteral("幂："), Epf, {10, 83, 24, 12});
  Emi = MakeResult("Emi", Epf, {9, 96, 128, 24});

  Fpdg = MakeGroup("Fpdg", QStringLiteral("已知被开方数，计算平方根"), sqrtcal, {8, 24, 161, 129},
                   inner);
  Fsqr = MakeEntry("Fsqr", Fpdg, {8, 24, 145, 24}, QStringLiteral("请输入被开方数"));
  Fcal = MakeButton("Fcal", QStringLiteral("计算"), Fpdg, {91, 56});
  Label4 = MakeCaption("Label4", QStringLiteral("平方根："), Fpdg, {10, 83, 48, 12});
  Fsqrt = MakeResult("Fsqrt", Fpdg, {9, 96, 144, 24});

  // The panels stand left to right as hypotenuse, leg b, leg a; Tab runs the other way.
  QWidget* cycle[] = {Cgou, Cgu,  Cxian, Ccal, Bgu,  Bgou, Bxian, Bcal, Axian, Agou,  Agu,
                      Acal, Dgou, Dxian, Dgu,  Dcal, Eds,  Emi,   Ecal, Fsqr,  Fsqrt, Fcal};
  for (std::size_t i = 0; i + 1 < std::size(cycle); ++i) {
    QWidget::setTabOrder(cycle[i], cycle[i + 1]);
  }
  QWidget::setTabOrder(Fcal, Cgou);
  Cgou->setFocus();
}

void TForm1::WireEvents() {
  using tessora::platform::ConnectGuarded;
  ConnectGuarded(Acal, &QPushButton::clicked, this, &TForm1::AcalClick);
  ConnectGuarded(Bcal, &QPushButton::clicked, this, &TForm1::BcalClick);
  ConnectGuarded(Ccal, &QPushButton::clicked, this, &TForm1::CcalClick);
  ConnectGuarded(Dcal, &QPushButton::clicked, this, &TForm1::DcalClick);
  ConnectGuarded(Ecal, &QPushButton::clicked, this, &TForm1::EcalClick);
  ConnectGuarded(Fcal, &QPushButton::clicked, this, &TForm1::FcalClick);
  ConnectGuarded(batchmode, &QAction::triggered, this, &TForm1::batchmodeClick);
  ConnectGuarded(gouguarr, &QAction::triggered, this, &TForm1::gouguarrClick);
  ConnectGuarded(about, &QAction::triggered, this, &TForm1::aboutClick);
  ConnectGuarded(help, &QAction::triggered, this, &TForm1::helpClick);
}

void TForm1::WriteOutcome(const tessora::CalcOutcome& outcome) {
  if (!outcome.warning.empty()) {
    tessora::platform::ShowWarning(QString::fromStdString(outcome.warning));
    return;
  }
  for (const auto& [name, text] : outcome.outputs) {
    QWidget* control = findChild<QWidget*>(QString::fromStdString(name));
    if (auto* box = qobject_cast<EditBox*>(control)) {
      box->setText(QString::fromStdString(text));
    } else if (auto* label = qobject_cast<Label*>(control)) {
      label->SetCaption(QString::fromStdString(text));
    }
  }
}

namespace {
std::string Text(const QLineEdit* box) { return box->text().toStdString(); }
}  // namespace

void TForm1::AcalClick() { WriteOutcome(tessora::CalcXian(Text(Agou), Text(Agu))); }
void TForm1::BcalClick() { WriteOutcome(tessora::CalcGu(Text(Bgou), Text(Bxian))); }
void TForm1::CcalClick() { WriteOutcome(tessora::CalcGou(Text(Cgu), Text(Cxian))); }
void TForm1::DcalClick() { WriteOutcome(tessora::CheckRight(Text(Dgou), Text(Dgu), Text(Dxian))); }
void TForm1::EcalClick() { WriteOutcome(tessora::CalcSquare(Text(Eds))); }
void TForm1::FcalClick() { WriteOutcome(tessora::CalcRoot(Text(Fsqr))); }

void TForm1::batchmodeClick() { tessora::ui::SwitchToBatchMode(windows_); }
void TForm1::gouguarrClick() { tessora::ui::ShowTripleWindow(windows_); }
void TForm1::aboutClick() { tessora::ui::ShowAboutBox(); }
void TForm1::helpClick() { tessora::ui::ShowHelpWindow(windows_); }
