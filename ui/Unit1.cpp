/*
 * Builds the basic-mode window and connects its buttons to the single calculations. The
 * constructor makes the menu, then the controls, and wires the events last. A click sends the raw
 * text of a panel's entry boxes to one calculation, and WriteOutcome either shows the returned
 * warning or writes the returned texts into the window. It finds its targets through outputs_, a
 * table from object names to controls filled at the end of BuildControls, so the names given to
 * the makers tie this window to the calculations. The three panels that compute a side share
 * BuildSidePanel; the others are laid out one by one.
 */
#include "ui/Unit1.h"

#include <QIcon>
#include <QMenuBar>
#include <stdexcept>

#include "platform/fonts.h"
#include "platform/gridmenu.h"
#include "platform/makers.h"
#include "platform/menus.h"
#include "platform/messages.h"
#include "platform/picture.h"
#include "ui/dialogparts.h"
#include "ui/entryrules.h"
#include "ui/pictures.h"
#include "ui/pitchtext.h"

using tessora::platform::Face;
using tessora::platform::UiFont;

namespace {

using tessora::platform::MakeGroup;
using tessora::platform::Spoken;

// Built on the first call and shared by the entry and result boxes. As a local static it is not
// constructed until a box is made, when the QApplication that QFont needs already exists; a font
// at namespace level would be made before main.
const QFont& EditFont() {
  static const QFont font = UiFont(Face::MsSansSerif, 13);
  return font;
}

// An entry box: grey prompt while empty, numbers only.
tessora::platform::EditBox* MakeEntry(const char* name, QWidget* parent, QRect geometry,
                                      const char* prompt, const Spoken& spoken) {
  auto* box = tessora::platform::MakeEdit(name, parent, geometry, EditFont(), spoken);
  tessora::ui::AttachPrompt(box, QString::fromUtf8(prompt));
  tessora::ui::UseNumberKeys(box);
  return box;
}

// A result box: selectable and focusable, but nothing can be typed into it.
tessora::platform::EditBox* MakeResult(const char* name, QWidget* parent, QRect geometry,
                                       const Spoken& spoken) {
  auto* box = tessora::platform::MakeEdit(name, parent, geometry, EditFont(), spoken);
  box->SetFontColor(tessora::ui::kTextBlack);
  tessora::ui::UseBlockKeys(box);
  return box;
}

// Place, caption and names vary, but the size is fixed: each button here takes 62 by 25 px, so a
// panel has to leave that much room at the position it passes.
tessora::platform::BitmapButton* MakeButton(const char* name, const QString& caption,
                                            QWidget* parent, QPoint position,
                                            const Spoken& spoken) {
  return tessora::platform::MakeButton(
      name, caption, tessora::platform::Picture(tessora::ui::kCalcPicture), parent,
      QRect(position, QSize(62, 25)), UiFont(Face::SongTi, 12), spoken);
}

tessora::platform::Label* MakeLabel(const char* name, const QString& caption, QWidget* parent,
                                    QPoint position, int pixelSize) {
  return tessora::platform::MakeLabel(name, caption, parent, position,
                                      UiFont(Face::SongTi, pixelSize));
}

// A label naming a result box, of its layout's size.
tessora::platform::Label* MakeCaption(const char* name, const QString& caption, QWidget* parent,
                                      QRect geometry) {
  return tessora::ui::MakePitchLabel(name, caption, parent, geometry, UiFont(Face::SongTi, 12));
}

tessora::platform::Label* MakeFixedLabel(const char* name, QWidget* parent, QRect geometry) {
  return tessora::platform::MakeFixedLabel(name, QString(), parent, geometry,
                                           UiFont(Face::SongTi, 12));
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
  // The member pointers have no initial values until the two builders fill them. WireEvents reads
  // them at once, so it has to follow both.
  WireEvents();
}

void TForm1::BuildMenu() {
  using tessora::platform::AddMenu;
  using tessora::platform::AddMenuItem;
  QMenuBar* bar = menuBar();
  // AddModeMenu stores the two new actions in the members passed here, as AddHelpMenu does below
  // with about and help; WireEvents relies on that.
  tessora::ui::AddModeMenu(bar, defaultmode, batchmode);
  QMenu* tools = AddMenu(bar, QStringLiteral("工具(&T)"));
  gouguarr = AddMenuItem(tools, QStringLiteral("勾股数组(&R)"), Qt::ALT | Qt::Key_R);
  tessora::ui::AddHelpMenu(bar, about, help);
}

void TForm1::BuildControls() {
  QWidget* client = Client();
  const QFont outer = tessora::ui::OuterGroupFont();
  const QFont inner = tessora::ui::InnerGroupFont();

  // 818 is the window width from the constructor, written out again; change both together.
  title = tessora::ui::MakeTitle(client, 818);

  maincal = MakeGroup("maincal", QStringLiteral("勾股弦计算"), client, {16, 32, 785, 257}, outer);
  ratcheckcal = MakeGroup("ratcheckcal", QStringLiteral("直角三角形判定"), client,
                          {16, 296, 433, 161}, outer);
  sqrcal = MakeGroup("sqrcal", QStringLiteral("平方计算"), client, {456, 296, 161, 161}, outer);
  sqrtcal = MakeGroup("sqrtcal", QStringLiteral("平方根计算"), client, {624, 296, 177, 161}, outer);

  // clang-format off
  BuildSidePanel({"Axiancal", QStringLiteral("已知勾(a)和股(b)，计算弦(c)"), {8, 24, 249, 225},
                  "Agou", tessora::kPromptA, "Agu", tessora::kPromptB, "Acal", 178,
                  "Label3", QStringLiteral("弦："), "Axian",
                  "process1", {"Aprocess1", "Aprocess2", "Aprocess3", "Aprocess4"}},
                 {Axiancal, Agou, Agu, Acal, Label3, Axian,
                  process1, {&Aprocess1, &Aprocess2, &Aprocess3, &Aprocess4}});
  // The second list holds the members to fill, in the field order of SideControls, and each has to
  // pair with the name of the same control in the first list. Swapping two boxes there would still
  // compile, but the click handlers would then read the wrong side.
  BuildSidePanel({"Bgucal", QStringLiteral("已知勾(a)和弦(c)，计算股(b)"), {264, 24, 249, 225},
                  "Bgou", tessora::kPromptA, "Bxian", tessora::kPromptC, "Bcal", 178,
                  "Label8", QStringLiteral("股："), "Bgu",
                  "process2", {"Bprocess1", "Bprocess2", "Bprocess3", "Bprocess4"}},
                 {Bgucal, Bgou, Bxian, Bcal, Label8, Bgu,
                  process2, {&Bprocess1, &Bprocess2, &Bprocess3, &Bprocess4}});
  // The button stands at 187 here instead of 178: buttonX is given outright for each panel and
  // does not follow from the panel's width.
  BuildSidePanel({"Cgoucal", QStringLiteral("已知股(b)和弦(c)，计算勾(a)"), {520, 24, 257, 225},
                  "Cgu", tessora::kPromptB, "Cxian", tessora::kPromptC, "Ccal", 187,
                  "Label13", QStringLiteral("勾："), "Cgou",
                  "process3", {"Cprocess1", "Cprocess2", "Cprocess3", "Cprocess4"}},
                 {Cgoucal, Cgu, Cxian, Ccal, Label13, Cgou,
                  process3, {&Cprocess1, &Cprocess2, &Cprocess3, &Cprocess4}});
  // clang-format on

  const QString checkCaption = QStringLiteral("已知三角形勾股弦三边长，判定是否为直角三角形");
  Dggxcheck = MakeGroup("Dggxcheck", checkCaption, ratcheckcal, {8, 24, 417, 129}, inner);
  Dgou = MakeEntry("Dgou", Dggxcheck, {8, 24, 105, 24}, tessora::kPromptA,
                   {QStringLiteral("勾（判定）"), checkCaption});
  Dgu = MakeEntry("Dgu", Dggxcheck, {119, 24, 105, 24}, tessora::kPromptB,
                  {QStringLiteral("股（判定）"), checkCaption});
  Dxian = MakeEntry("Dxian", Dggxcheck, {230, 24, 105, 24}, tessora::kPromptC,
                    {QStringLiteral("弦（判定）"), checkCaption});
  Dcal = MakeButton("Dcal", QStringLiteral("判定"), Dggxcheck, {345, 24},
                    {QStringLiteral("判定直角三角形"), checkCaption});
  // The verdict and the two reasons start with empty captions; their text arrives later through
  // outputs_, by name.
  Dyesornot = MakeFixedLabel("Dyesornot", Dggxcheck, {13, 56, 396, 13});
  Dreason = MakeGroup("Dreason", QStringLiteral("理由"), Dggxcheck, {10, 72, 399, 49}, inner);
  reason1 = MakeFixedLabel("reason1", Dreason, {11, 16, 382, 13});
  reason2 = MakeFixedLabel("reason2", Dreason, {11, 32, 381, 13});

  Epf = MakeGroup("Epf", QStringLiteral("已知底数，计算平方"), sqrcal, {8, 24, 145, 129}, inner);
  Eds = MakeEntry("Eds", Epf, {8, 24, 129, 24}, tessora::kPromptBase, {QStringLiteral("底数")});
  Ecal = MakeButton("Ecal", QStringLiteral("计算"), Epf, {75, 56}, {QStringLiteral("计算平方")});
  Label1 = MakeCaption("Label1", QStringLiteral("幂："), Epf, {10, 83, 24, 12});
  Emi = MakeResult("Emi", Epf, {9, 96, 128, 24}, {QStringLiteral("幂（结果）")});

  Fpdg = MakeGroup("Fpdg", QStringLiteral("已知被开方数，计算平方根"), sqrtcal, {8, 24, 161, 129},
                   inner);
  Fsqr = MakeEntry("Fsqr", Fpdg, {8, 24, 145, 24}, tessora::kPromptRadicand,
                   {QStringLiteral("被开方数")});
  Fcal = MakeButton("Fcal", QStringLiteral("计算"), Fpdg, {91, 56}, {QStringLiteral("计算平方根")});
  Label4 = MakeCaption("Label4", QStringLiteral("平方根："), Fpdg, {10, 83, 48, 12});
  Fsqrt = MakeResult("Fsqrt", Fpdg, {9, 96, 144, 24}, {QStringLiteral("平方根（结果）")});

  // The panels stand left to right as hypotenuse, leg b, leg a; Tab runs the other way.
  tessora::platform::SetTabOrder({Cgou,  Cgu,  Cxian, Ccal, Bgu,   Bgou,  Bxian, Bcal,
                                  Axian, Agou, Agu,   Acal, Dgou,  Dxian, Dgu,   Dcal,
                                  Eds,   Emi,  Ecal,  Fsqr, Fsqrt, Fcal,  Cgou});
  // The list above starts and ends with Cgou, so Tab comes back to it after Fcal, and the focus
  // begins there too.
  Cgou->setFocus();

  // A derivation, or the reasons of a verdict, go into a document through the clipboard.
  const auto copyMenu = [](GroupBox* box, const QString& spoken, const std::vector<Label*>& lines) {
    // The inner lambda outlives this call, so it copies the list of pointers; a reference would
    // dangle, since the list is a temporary made at each copyMenu call. The captions are read when
    // the lambda runs, not now, so the copied text is that of the latest calculation.
    tessora::platform::AttachCopyTextMenu(box, QStringLiteral("复制计算过程"), spoken, [lines] {
      std::vector<std::string> texts;
      texts.reserve(lines.size());
      for (const Label* line : lines) texts.push_back(line->Caption().toStdString());
      return tessora::DerivationText(texts);
    });
  };
  copyMenu(process1, QStringLiteral("复制计算弦的计算过程"),
           {Aprocess1, Aprocess2, Aprocess3, Aprocess4});
  copyMenu(process2, QStringLiteral("复制计算股的计算过程"),
           {Bprocess1, Bprocess2, Bprocess3, Bprocess4});
  copyMenu(process3, QStringLiteral("复制计算勾的计算过程"),
           {Cprocess1, Cprocess2, Cprocess3, Cprocess4});
  copyMenu(Dreason, QStringLiteral("复制直角三角形判定的理由"), {reason1, reason2});

  // The key is the object name given to the maker, not the C++ member. Changing that string alone
  // cuts the link to the calculations, which shows up only at run time, as the throw in
  // WriteOutcome. Names have to be unique, because QHash::emplace replaces the value of a key
  // already present.
  for (EditBox* box : {Axian, Bgu, Cgou, Emi, Fsqrt}) outputs_.emplace(box->objectName(), box);
  // Fixed captions such as Label3 stay out. A new output control has to join this list or the one
  // above before a calculation may name it.
  for (Label* label :
       {Aprocess1, Aprocess2, Aprocess3, Aprocess4, Bprocess1, Bprocess2, Bprocess3, Bprocess4,
        Cprocess1, Cprocess2, Cprocess3, Cprocess4, Dyesornot, reason1, reason2}) {
    outputs_.emplace(label->objectName(), label);
  }
}

// Makes one panel from its description and stores each control in the form through the references
// in controls. The const there covers the struct, not the pointers its references name, so the
// assignments below do set the form's members.
void TForm1::BuildSidePanel(const SidePanel& panel, const SideControls& controls) {
  // The third panel is 8 px wider; its second entry box, result and derivation grow with it.
  const int wider = panel.geometry.width() - 249;
  controls.group =
      MakeGroup(panel.group, panel.caption, maincal, panel.geometry, tessora::ui::InnerGroupFont());
  // A reader calls the boxes by their sides. The hypotenuse panel, the window's main
  // calculation, has plain 勾 and 股; the other two say which side they compute, so every name
  // is one of a kind in the window.
  const QString where = panel.caption;
  // The prompt is decoded before it is cut, so mid(3) counts characters. In UTF-8 each of the
  // three leading characters takes three bytes, and cutting three bytes would remove just the
  // first. A prompt with another lead would give a wrong spoken name.
  const auto side = [](const char* prompt) { return QString::fromUtf8(prompt).mid(3); };  // 请输入X
  // Removes the closing full-width colon, one UTF-16 unit: 股： becomes 股. A caption without it
  // would lose part of its word.
  const QString resultSide = panel.resultCaptionText.chopped(1);                          // X：
  // With 股 the qualifier is （计算股）, added to both entry names of that panel; with 弦 it is empty.
  const QString qualifier =
      resultSide == QStringLiteral("弦") ? QString() : QStringLiteral("（计算%1）").arg(resultSide);
  controls.first = MakeEntry(panel.first, controls.group, {8, 24, 113, 24}, panel.firstPrompt,
                             {side(panel.firstPrompt) + qualifier, where});
  controls.second = MakeEntry(panel.second, controls.group, {128, 24, 113 + wider, 24},
                              panel.secondPrompt, {side(panel.secondPrompt) + qualifier, where});
  controls.button = MakeButton(panel.button, QStringLiteral("计算"), controls.group,
                               {panel.buttonX, 56}, {QStringLiteral("计算") + resultSide, where});
  controls.resultCaption =
      MakeCaption(panel.resultCaption, panel.resultCaptionText, controls.group, {10, 75, 24, 12});
  controls.result = MakeResult(
      panel.result, controls.group, {9, 88, 232 + wider, 24},
      {resultSide + QStringLiteral("（结果）"), where + QStringLiteral("；计算过程在下方")});
  controls.process = MakeGroup(panel.process, QStringLiteral("计算过程"), controls.group,
                               {10, 128, 231 + wider, 89}, tessora::ui::InnerGroupFont());
  // The lines stand at y = 16, 32, 48 and 64, inside the box's 89 px. The array holds Label**
  // because an array cannot hold references, so each new label is stored through one more
  // dereference.
  for (int i = 0; i < 4; ++i) {
    *controls.lines[i] =
        MakeLabel(panel.lines[i], QString(), controls.process, {8, 16 + 16 * i}, 13);
  }
}

// Of the two mode actions only batchmode gets a handler here, since this window already is the
// basic mode.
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
  // A warning ends the call before any control is touched, so the former results stay on show
  // beside the rejected entry.
  if (!outcome.warning.empty()) {
    tessora::platform::ShowWarning(QString::fromStdString(outcome.warning));
    return;
  }
  // Controls that the outcome does not name keep their old text, so a calculation has to send an
  // empty text for a line it wants cleared. A throw halfway leaves the earlier outputs already
  // written.
  for (const auto& [name, text] : outcome.outputs) {
    const auto output = outputs_.find(QString::fromStdString(name));
    // The calculations name only this window's output controls; anything else is a bug.
    if (output == outputs_.end()) throw std::logic_error("no output control " + name);
    const QString shown = QString::fromStdString(text);
    // get_if yields null when the entry holds a Label*. As the variant has just two alternatives,
    // the std::get in the else branch cannot fail.
    if (auto* const* box = std::get_if<EditBox*>(&output.value())) {
      (*box)->ShowText(shown);
    } else {
      std::get<Label*>(output.value())->SetCaption(shown);
    }
  }
}

namespace {
// Passes the text on unparsed, as UTF-8; an empty box gives an empty string. Judging the entry is
// left to the calculation.
std::string Text(const QLineEdit* box) { return box->text().toStdString(); }
}  // namespace

void TForm1::AcalClick() { WriteOutcome(tessora::CalcXian(Text(Agou), Text(Agu))); }
// The order of arguments carries the meaning: leg a and then the hypotenuse here, leg b and then
// the hypotenuse in CcalClick. Both are plain strings, so the compiler would not notice a swap.
void TForm1::BcalClick() { WriteOutcome(tessora::CalcGu(Text(Bgou), Text(Bxian))); }
void TForm1::CcalClick() { WriteOutcome(tessora::CalcGou(Text(Cgu), Text(Cxian))); }
void TForm1::DcalClick() { WriteOutcome(tessora::CheckRight(Text(Dgou), Text(Dgu), Text(Dxian))); }
void TForm1::EcalClick() { WriteOutcome(tessora::CalcSquare(Text(Eds))); }
void TForm1::FcalClick() { WriteOutcome(tessora::CalcRoot(Text(Fsqr))); }

void TForm1::batchmodeClick() { tessora::ui::SwitchToBatchMode(windows_); }
void TForm1::gouguarrClick() { tessora::ui::ShowTripleWindow(windows_); }
void TForm1::aboutClick() { tessora::ui::ShowAboutBox(); }
void TForm1::helpClick() { tessora::ui::ShowHelpWindow(windows_); }
