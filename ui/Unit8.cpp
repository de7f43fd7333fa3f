/*
 * Builds a page of fixed text at hand-set pixel positions. The constructor prepares the frame,
 * base font, white background and focus policy, then defers the controls, so the label and group
 * pointers stay null until BuildOnFirstShow runs. That method works from top to bottom and assigns
 * each group box before the labels that take it as parent, because a label's rectangle is measured
 * from its parent's corner. The helpers above it turn a name, a text, a rectangle and a style into
 * a control; no signal is connected and no text changes afterwards.
 */
#include "ui/Unit8.h"

#include <QStringList>

#include "platform/fonts.h"
#include "platform/makers.h"
#include "ui/pictures.h"

using tessora::platform::Face;
using tessora::platform::UiFont;
using tessora::ui::PitchLabel;

namespace {

// Objects at namespace scope in one file are initialised in the order they are defined. kQuestion
// below copies kTeal, so the colours must stay above it.
const QColor kMaroon(128, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kTeal(0, 128, 128);
const QColor kGreen(0, 128, 0);
const QColor kPurple(128, 0, 128);
const QColor kWindowText(0, 0, 0);

// The notes break lines with CR LF, and only between lines.
QString Lines(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")); }

tessora::platform::GroupBox* MakeGroup(const char* name, const QString& caption, QWidget* parent,
                                       QRect geometry) {
  // The qualified name reaches the platform's maker, which takes the font as a fifth argument;
  // unqualified, the call would find this four-argument function.
  auto* box =
      tessora::platform::MakeGroup(name, caption, parent, geometry, UiFont(Face::SongTi, 12, true));
  // The palette is copied, changed in one role and set back, so the other roles keep their values.
  // Qt passes a role set on a parent down to its children, so a label in the box needs the colour
  // MakeLabel hands it to avoid the maroon.
  QPalette palette = box->palette();
  palette.setColor(QPalette::WindowText, kMaroon);
  box->setPalette(palette);
  return box;
}

// Trailing members may be left out and then keep these defaults: {Face::HeiTi, 16} gives 16 px,
// not bold, black. The order of the members matters, since the callers fill them by position.
struct Style {
  Face face = Face::SongTi;
  int pixelSize = 12;
  bool bold = false;
  QColor color = kWindowText;
};

// Every note has the size its layout gives; the layout's face drew bold text a pixel wider a
// character than ours, so a bold note is wider than its text.
PitchLabel* MakeLabel(const char* name, const QString& text, QWidget* parent, QRect geometry,
                      const Style& style = {}) {
  return tessora::ui::MakePitchLabel(name, text, parent, geometry,
                                     UiFont(style.face, style.pixelSize, style.bold), style.color);
}

// Shared by the six question headings; the answers below them use the plain default style or one
// of their own.
const Style kQuestion{Face::SongTi, 12, true, kTeal};

}  // namespace

// The groups run from x 16 to 16 + 834 = 850, which leaves the same 16 px on the right of the
// given width of 866. A change of width has to be carried into each rectangle by hand, as no
// layout object moves the controls.
TForm8::TForm8(Windows& windows)
    : Form({QStringLiteral("软件使用帮助 - Tessora V1.2"), QSize(866, 608),
            QString::fromLatin1(tessora::ui::kWindowIcon),
            tessora::platform::BorderIcons::MinimizeBox}),
      windows_(windows) {
  setFont(UiFont(Face::MsSansSerif, 11));
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  // The palette only names the white; with this flag Qt fills the widget's background from the
  // Window role before it paints.
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
  DeferControls();
}

// Has to run once per window: it does not look for controls that already exist, so a second run
// would lay a second set over the first and leave the fields pointing at the new one.
void TForm8::BuildOnFirstShow() {
  Label1 = MakeLabel("Label1", QStringLiteral("软件使用帮助"), this, {380, 16, 100, 16},
                     {Face::HeiTi, 16});
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  // The groups are stacked by hand: this one ends at 45 + 86 = 131 and the next starts at 139.
  // Making one taller means moving everything below it.
  Groupbox5 = MakeGroup("Groupbox5", QStringLiteral("软件简介"), this, {16, 45, 834, 86});
  // Line breaks are chosen by hand, often in mid-sentence, at 12 px a line: five lines make the
  // height of 60. A sixth would end at 16 + 72 = 88, past the group's height of 86. The two
  // ideographic spaces indent the start of a paragraph.
  Label2 = MakeLabel(
      "Label2",
      Lines({QStringLiteral("\u3000\u3000") +
                 QStringLiteral("Tessora是一款使用便捷的计算勾、股、弦，进行直角三角形判定，计算平"
                                "方和平方根的计算器。本软件支持两种计算器模式——“基本模式”和"),
             QStringLiteral("“批量计算模式”。在“基本模式”下，软件在提供计算结果或判定结果的同时，还"
                            "提供了计算步骤或判定理由；在“批量计算模式”下，您只需在表格内"),
             QStringLiteral("输入基本信息，表格的最后一列将会自动生成计算结果或判定结果。"),
             QStringLiteral("\u3000\u3000") +
                 QStringLiteral("除此之外，本软件还提供了计算勾股数组的功能，该功能可通过“工具”菜单"
                                "栏下的“勾股数组”打开。通过该应用，您只需输入勾和股的值的范围，"),
             QStringLiteral(
                 "点击“开始计算”。软件将求出您指定的范围内的所有勾股数组，并给出总组数。")}),
      Groupbox5, {7, 16, 816, 60});

  Groupbox2 =
      MakeGroup("Groupbox2", QStringLiteral("基本模式下特殊符号的含义"), this, {16, 139, 834, 49});
  // Label15 and Label3 form two columns with the same top and two 12 px lines each, so every
  // question stands level with its answer. A line added to one needs a partner in the other.
  Label15 = MakeLabel("Label15",
                      Lines({QStringLiteral("1.什么是“sqrt”？"), QStringLiteral("2.什么是“^”？")}),
                      Groupbox2, {7, 17, 120, 24}, {Face::SongTi, 12, true, kNavy});
  Label3 = MakeLabel(
      "Label3",
      Lines({QStringLiteral("“sqrt”是平方根运算。例如：在“sqrt(4)=2”中，4是被开方数，2是平方根。"),
             QStringLiteral("“^”是幂运算符号，即“a^b”表示a的b次方。例如：在“2^3="
                            "8”中，2是底数，3是指数，8是幂。")}),
      Groupbox2, {124, 17, 528, 24});

  Groupbox3 =
      MakeGroup("Groupbox3", QStringLiteral("批量计算模式下的使用帮助"), this, {16, 196, 834, 289});
  Label9 = MakeLabel("Label9", QStringLiteral("1.表格最后一列的计算结果为“勾大于股”？"), Groupbox3,
                     {7, 17, 261, 12}, kQuestion);
  Label4 = MakeLabel("Label4",
                     QStringLiteral("由于在直角三角形中，勾小于股，所以，如果计算结果的勾大于股，或"
                                    "股小于勾，系统将提示出错信息：勾大于股。"),
                     Groupbox3, {21, 30, 612, 12});
  Label5 = MakeLabel("Label5", QStringLiteral("2.如何更改表格的行数？"), Groupbox3,
                     {7, 50, 144, 12}, kQuestion);
  // The row count and the number of ways are literal text; a change to the tables' default or to
  // the row menu must be repeated here by hand.
  Label6 =
      MakeLabel("Label6",
                QStringLiteral("软件默认的表格行数为每个表格8行，如果已有的行数不能满足您的需求，或"
                               "者已有的行数超出了您的需求，您可以通过以下5种方式更改表格的行数："),
                Groupbox3, {23, 63, 792, 12}, {Face::SongTi, 12, false, kGreen});
  // Five ways but seven lines, 7 x 12 = 84 px: the third and fourth ways run on to a second line,
  // whose leading spaces set it under the text instead of the number.
  Label7 = MakeLabel(
      "Label7",
      Lines({QStringLiteral("⑴选择“行”菜单栏下的“添加一行”，在弹出的对话框中选择要应用当前操作的表"
                            "格，点击确定，即可在全部或指定的表格内增加新的一行。"),
             QStringLiteral("⑵选择“行”菜单栏下的“删除一行”，在弹出的对话框中选择要应用当前操作的表"
                            "格，点击确定，即可在全部或指定的表格内删除一行。"),
             QStringLiteral("⑶选择“行”菜单栏下的“添加多行”，在弹出的对话框中输入要添加的行数，点击"
                            "确定，然后选择要应用当前操作的表格，点击确定，即可在全部或"),
             QStringLiteral("  指定的表格内增加指定行。"),
             QStringLiteral("⑷选择“行”菜单栏下的“删除多行”，在弹出的对话框中输入要删除的行数，点击"
                            "确定，然后选择要应用当前操作的表格，点击确定，即可在全部或"),
             QStringLiteral("  指定的表格内删除指定行。"),
             QStringLiteral("⑸选择“行”菜单栏下的“删除所有行”，在弹出的对话框中选择要应用当前操作的"
                            "表格，点击确定，即可删除全部或指定的表格内的所有行。")}),
      Groupbox3, {23, 76, 792, 84});
  Label8 = MakeLabel("Label8", QStringLiteral("3.如何清除表格内的所有数据？"), Groupbox3,
                     {7, 168, 183, 12}, kQuestion);
  Label10 = MakeLabel("Label10",
                      QStringLiteral("选择“数据”菜单栏下的“清除”，在弹出的对话框中选择要清除数据的"
                                     "表格，点击确定，即可删除全部或指定表格的所有数据。"),
                      Groupbox3, {21, 181, 684, 12});
  Label11 = MakeLabel("Label11", QStringLiteral("4.如何在表格中批量输入相同的数据？"), Groupbox3,
                      {6, 200, 222, 12}, kQuestion);
  Label12 = MakeLabel(
      "Label12",
      Lines({QStringLiteral("如果您需要在表格的部分单元格中批量输入相同的数据，您可以选择“数据”菜单"
                            "栏下的“批量添加值”，在对话框内输入要添加的值、起始行和结束"),
             QStringLiteral("行，选择要添加指定值的表格和列，点击“添加”即可。")}),
      Groupbox3, {21, 213, 792, 24});
  Label13 = MakeLabel("Label13", QStringLiteral("5.如何在表格中批量输入递增的数据？"), Groupbox3,
                      {7, 244, 222, 12}, kQuestion);
  Label14 = MakeLabel(
      "Label14",
      Lines({QStringLiteral("如果您需要在表格的部分单元格中批量输入递增的数据，您可以选择“数据”菜单"
                            "栏下的“递增添加值”，在对话框内输入要添加的值的基数、递增值、"),
             QStringLiteral(
                 "起始行和结束行，选择递增符号与要添加指定值的表格和列，点击“添加”即可。")}),
      Groupbox3, {21, 257, 804, 24});

  GroupBox1 =
      MakeGroup("GroupBox1", QStringLiteral("勾股数组应用常见疑问"), this, {16, 494, 834, 74});
  Label17 = MakeLabel("Label17",
                      QStringLiteral("点击“开始计算”时，软件为什么提示“您输入的勾和股范围过大，可能"
                                     "会使程序失去响应，确认继续”？"),
                      GroupBox1, {7, 17, 611, 12}, kQuestion);
  // The limits quoted here are literal text too, so they do not follow a change made in code.
  Label18 = MakeLabel(
      "Label18",
      Lines({QStringLiteral("如果您输入的勾的范围超过3999或股的范围超过9999，计算所需时间可能会超过"
                            "5秒，导致程序长时间未响应，而且会占用大量的CPU资源。所以，如果勾和"),
             QStringLiteral("股的范围过大，系统将会提示是否继续。在计算的过程中，如果您发现程序连续"
                            "几分钟未响应，或者电脑出现了异常状况，请立刻通过任务管理器强行结束"),
             QStringLiteral("程序。")}),
      GroupBox1, {7, 32, 816, 36});

  // The contact is the project's own; example.org is reserved and reaches nobody.
  Label32 = MakeLabel(
      "Label32",
      QStringLiteral("如果您在使用本软件的过程中遇到了什么问题，或者有什么建议，请发送至邮箱") +
          QStringLiteral("tessora@example.org") + QStringLiteral("，谢谢您的使用与支持！") +
          QString(16, QLatin1Char(' ')) + QStringLiteral("——Tessora"),
      this, {16, 581, 834, 12}, {Face::SongTi, 12, false, kPurple});
}
