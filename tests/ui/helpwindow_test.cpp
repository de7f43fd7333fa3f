// The help window: every text as the notes give it, each label where the layout puts it and
// fully visible, nothing that takes the focus, opened from both main windows.

#include <QGroupBox>
#include <QLabel>

#include "uitestfixture.h"

using tessora::uitest::UiFixture;

namespace {

// A control of the form as the user meets it: in the opened window, which builds its controls
// when it is first shown.
QWidget* Child(QWidget* form, const QString& name) {
  // Showing comes before the lookup, since findChild has nothing to find until the controls are
  // built. The search is recursive, so a label inside a group box is found from the form by its
  // name alone, and the match is case-sensitive.
  form->show();
  auto* w = form->findChild<QWidget*>(name);
  // The warning puts the wanted name in the test log; the null returned with it then fails the
  // caller's own check.
  if (!w) qWarning("no control %s", qPrintable(name));
  return w;
}

}  // namespace

// Checks the help window mostly from tables: each _data slot lists rows keyed by a control's
// object name, and the slot of the same name fetches one row, finds the control through Child and
// compares it. The remaining slots look at the window as a whole or at the one label whose text is
// not fixed. No state passes from one row to the next, because the fixture is rebuilt around each
// of them.
class HelpWindowTest : public QObject {
  Q_OBJECT
  UiFixture fx;

 private slots:
  // Qt Test runs init and cleanup around every data row, not just every slot, so each row starts
  // with newly created windows and has to open the help window itself.
  void init() { fx.Create(); }
  void cleanup() { fx.Destroy(); }

  // Covers every label but Label32, whose wording is checked piece by piece in feedbackLine. The
  // column names here must equal the variable names given to QFETCH, and the types must agree.
  void labelTexts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("Label1") << QStringLiteral("Label1") << QString::fromUtf16(u"软件使用帮助");
    // The paragraphs are indented by two ideographic spaces, and the line breaks are fixed \r\n
    // pairs inside the text. Those pairs also set the expected height: four breaks make five
    // lines, which at 12 pixels give the 60 listed for this label in windowAndPositions_data.
    // Adding or removing a break means changing that size too.
    QTest::newRow("Label2")
        << QStringLiteral("Label2")
        << QString::fromUtf16(
               u"\u3000\u3000Tessora是一款使用便捷的计算勾、股、弦，进行直角三角形判定，计算平方和"
               u"平方根的计算器。本软件支持两种计算器模式——“基本模式”和\r\n"
               u"“批量计算模式”。在“基本模式”下，软件在提供计算结果或判定结果的同时，还提供了计算步"
               u"骤或判定理由；在“批量计算模式”下，您只需在表格内\r\n"
               u"输入基本信息，表格的最后一列将会自动生成计算结果或判定结果。\r\n"
               u"\u3000\u3000除此之外，本软件还提供了计算勾股数组的功能，该功能可通过“工具”菜单栏下"
               u"的“勾股数组”打开。通过该应用，您只需输入勾和股的值的范围，\r\n"
               u"点击“开始计算”。软件将求出您指定的范围内的所有勾股数组，并给出总组数。");
    QTest::newRow("Label15") << QStringLiteral("Label15")
                             << QString::fromUtf16(
                                    u"1.什么是“sqrt”？\r\n"
                                    u"2.什么是“^”？");
    // Adjacent literals are joined into one string, so the end of a source line is not a break in
    // the text: the pieces ending in “2^3= and starting with 8” read as one formula. Only \r\n
    // starts a new line.
    QTest::newRow("Label3")
        << QStringLiteral("Label3")
        << QString::fromUtf16(
               u"“sqrt”是平方根运算。例如：在“sqrt(4)=2”中，4是被开方数，2是平方根。\r\n"
               u"“^”是幂运算符号，即“a^b”表示a的b次方。例如：在“2^3="
               u"8”中，2是底数，3是指数，8是幂。");
    QTest::newRow("Label9") << QStringLiteral("Label9")
                            << QString::fromUtf16(u"1.表格最后一列的计算结果为“勾大于股”？");
    QTest::newRow("Label4") << QStringLiteral("Label4")
                            << QString::fromUtf16(
                                   u"由于在直角三角形中，勾小于股，所以，如果计算结果的勾大于股，或"
                                   u"股小于勾，系统将提示出错信息：勾大于股。");
    QTest::newRow("Label5") << QStringLiteral("Label5")
                            << QString::fromUtf16(u"2.如何更改表格的行数？");
    QTest::newRow("Label6")
        << QStringLiteral("Label6")
        << QString::fromUtf16(
               u"软件默认的表格行数为每个表格8行，如果已有的行数不能满足您的需求，或者已有的行数超"
               u"出了您的需求，您可以通过以下5种方式更改表格的行数：");
    QTest::newRow("Label7")
        << QStringLiteral("Label7")
        << QString::fromUtf16(
               u"⑴选择“行”菜单栏下的“添加一行”，在弹出的对话框中选择要应用当前操作的表格，点击确定"
               u"，即可在全部或指定的表格内增加新的一行。\r\n"
               u"⑵选择“行”菜单栏下的“删除一行”，在弹出的对话框中选择要应用当前操作的表格，点击确定"
               u"，即可在全部或指定的表格内删除一行。\r\n"
               u"⑶选择“行”菜单栏下的“添加多行”，在弹出的对话框中输入要添加的行数，点击确定，然后选"
               u"择要应用当前操作的表格，点击确定，即可在全部或\r\n"
               u"  指定的表格内增加指定行。\r\n"
               u"⑷选择“行”菜单栏下的“删除多行”，在弹出的对话框中输入要删除的行数，点击确定，然后选"
               u"择要应用当前操作的表格，点击确定，即可在全部或\r\n"
               u"  指定的表格内删除指定行。\r\n"
               u"⑸选择“行”菜单栏下的“删除所有行”，在弹出的对话框中选择要应用当前操作的表格，点击确"
               u"定，即可删除全部或指定的表格内的所有行。");
    QTest::newRow("Label8") << QStringLiteral("Label8")
                            << QString::fromUtf16(u"3.如何清除表格内的所有数据？");
    QTest::newRow("Label10") << QStringLiteral("Label10")
                             << QString::fromUtf16(
                                    u"选择“数据”菜单栏下的“清除”，在弹出的对话框中选择要清除数据的"
                                    u"表格，点击确定，即可删除全部或指定表格的所有数据。");
    QTest::newRow("Label11") << QStringLiteral("Label11")
                             << QString::fromUtf16(u"4.如何在表格中批量输入相同的数据？");
    QTest::newRow("Label12")
        << QStringLiteral("Label12")
        << QString::fromUtf16(
               u"如果您需要在表格的部分单元格中批量输入相同的数据，您可以选择“数据”菜单栏下的“批量"
               u"添加值”，在对话框内输入要添加的值、起始行和结束\r\n"
               u"行，选择要添加指定值的表格和列，点击“添加”即可。");
    QTest::newRow("Label13") << QStringLiteral("Label13")
                             << QString::fromUtf16(u"5.如何在表格中批量输入递增的数据？");
    QTest::newRow("Label14")
        << QStringLiteral("Label14")
        << QString::fromUtf16(
               u"如果您需要在表格的部分单元格中批量输入递增的数据，您可以选择“数据”菜单栏下的“递增"
               u"添加值”，在对话框内输入要添加的值的基数、递增值、\r\n"
               u"起始行和结束行，选择递增符号与要添加指定值的表格和列，点击“添加”即可。");
    QTest::newRow("Label17") << QStringLiteral("Label17")
                             << QString::fromUtf16(
                                    u"点击“开始计算”时，软件为什么提示“您输入的勾和股范围过大，可能"
                                    u"会使程序失去响应，确认继续”？");
    QTest::newRow("Label18")
        << QStringLiteral("Label18")
        << QString::fromUtf16(
               u"如果您输入的勾的范围超过3999或股的范围超过9999，计算所需时间可能会超过5秒，导致程"
               u"序长时间未响应，而且会占用大量的CPU资源。所以，如果勾和\r\n"
               u"股的范围过大，系统将会提示是否继续。在计算的过程中，如果您发现程序连续几分钟未响应"
               u"，或者电脑出现了异常状况，请立刻通过任务管理器强行结束\r\n"
               u"程序。");
  }
  void labelTexts() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    // The cast gives null both when the control is missing and when it exists but is not a QLabel,
    // so the check below catches either case.
    auto* label = qobject_cast<QLabel*>(Child(fx.windows.Form8, name));
    QVERIFY(label);
    QCOMPARE(label->text(), text);
  }

  void groupCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // The spelling of these names is not uniform: three are Groupbox and the last is GroupBox.
    // They must stay as they are, because the lookup distinguishes case.
    QTest::newRow("Groupbox5") << QStringLiteral("Groupbox5") << QString::fromUtf16(u"软件简介");
    QTest::newRow("Groupbox2") << QStringLiteral("Groupbox2")
                               << QString::fromUtf16(u"基本模式下特殊符号的含义");
    QTest::newRow("Groupbox3") << QStringLiteral("Groupbox3")
                               << QString::fromUtf16(u"批量计算模式下的使用帮助");
    QTest::newRow("GroupBox1") << QStringLiteral("GroupBox1")
                               << QString::fromUtf16(u"勾股数组应用常见疑问");
  }
  void groupCaptions() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    auto* box = qobject_cast<QGroupBox*>(Child(fx.windows.Form8, name));
    QVERIFY(box);
    QCOMPARE(box->title(), caption);
  }

  // Built from its parts, since the contact and the signature are ours to choose.
  void feedbackLine() {
    const QString text = qobject_cast<QLabel*>(Child(fx.windows.Form8, "Label32"))->text();
    const QString opening =
        QStringLiteral("如果您在使用本软件的过程中遇到了什么问题，或者有什么建议，请发送至邮箱");
    const QString thanks = QStringLiteral("，谢谢您的使用与支持！");
    QVERIFY(text.startsWith(opening));
    // A missing closing phrase gives -1 here and an empty contact gives exactly opening.size(), so
    // the single comparison below refuses both.
    const qsizetype thanksAt = text.indexOf(thanks);
    QVERIFY(thanksAt > opening.size());  // a contact stands between
    const QString contact = text.mid(opening.size(), thanksAt - opening.size());
    // The domain must be preceded by a dot or by the @ itself, so a longer name that merely ends
    // in the same letters is refused. The dot form needs the separate test for an @, which the
    // second form already includes.
    QVERIFY2((contact.contains('@') && contact.endsWith(".example.org")) ||
                 contact.endsWith("@example.org"),
             qPrintable(contact));
    const QString rest = text.mid(thanksAt + thanks.size());
    QVERIFY(rest.startsWith(QString(16, ' ') + QStringLiteral("——")));
    // 18 is the 16 spaces plus the two dash characters checked above, so at least one more
    // character must follow.
    QVERIFY(rest.size() > 18);  // a signature follows the dashes
    QVERIFY(!text.contains('\n') && !text.contains('\r'));
  }

  void windowAndPositions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QSize>("size");
    const QColor text(0, 0, 0), maroon(128, 0, 0), navy(0, 0, 128), teal(0, 128, 128),
        green(0, 128, 0), purple(128, 0, 128);
    struct Row {
      const char* name;
      const char* parent;
      QPoint position;
      QColor color;
      bool bold;
      QSize size;
    };
    // Positions are relative to the parent named in the row, not to the window: Label15 at (7, 17)
    // in Groupbox2, itself at (16, 139), stands at (23, 156) in the window. Moving a group box
    // therefore changes only its own row.
    const Row rows[] = {
        {"Label1", "Form8", {380, 16}, text, false, {100, 16}},
        {"Groupbox5", "Form8", {16, 45}, maroon, true, {834, 86}},
        {"Label2", "Groupbox5", {7, 16}, text, false, {816, 60}},
        {"Groupbox2", "Form8", {16, 139}, maroon, true, {834, 49}},
        {"Label15", "Groupbox2", {7, 17}, navy, true, {120, 24}},
        {"Label3", "Groupbox2", {124, 17}, text, false, {528, 24}},
        {"Groupbox3", "Form8", {16, 196}, maroon, true, {834, 289}},
        {"Label9", "Groupbox3", {7, 17}, teal, true, {261, 12}},
        {"Label4", "Groupbox3", {21, 30}, text, false, {612, 12}},
        {"Label5", "Groupbox3", {7, 50}, teal, true, {144, 12}},
        {"Label6", "Groupbox3", {23, 63}, green, false, {792, 12}},
        {"Label7", "Groupbox3", {23, 76}, text, false, {792, 84}},
        {"Label8", "Groupbox3", {7, 168}, teal, true, {183, 12}},
        {"Label10", "Groupbox3", {21, 181}, text, false, {684, 12}},
        {"Label11", "Groupbox3", {6, 200}, teal, true, {222, 12}},
        {"Label12", "Groupbox3", {21, 213}, text, false, {792, 24}},
        {"Label13", "Groupbox3", {7, 244}, teal, true, {222, 12}},
        {"Label14", "Groupbox3", {21, 257}, text, false, {804, 24}},
        {"GroupBox1", "Form8", {16, 494}, maroon, true, {834, 74}},
        {"Label17", "GroupBox1", {7, 17}, teal, true, {611, 12}},
        {"Label18", "GroupBox1", {7, 32}, text, false, {816, 36}},
        {"Label32", "Form8", {16, 581}, purple, false, {834, 12}},
    };
    for (const Row& r : rows) {
      QTest::newRow(r.name) << QString::fromLatin1(r.name) << QString::fromLatin1(r.parent)
                            << r.position << r.color << r.bold << r.size;
    }
  }
  void windowAndPositions() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QPoint, position);
    QFETCH(QColor, color);
    QFETCH(bool, bold);
    QFETCH(QSize, size);
    TForm8* form = fx.windows.Form8;
    // The window's own properties are compared before Child calls show, so they must not depend on
    // that call.
    QCOMPARE(form->windowTitle(), QStringLiteral("软件使用帮助 - Tessora V1.2"));
    QCOMPARE(form->size(), QSize(866, 608));
    QCOMPARE(form->palette().color(QPalette::Window), QColor(Qt::white));
    QWidget* w = Child(form, name);
    QVERIFY(w);
    // A parent without an object name counts as the form, so a control that belongs directly to
    // the window matches Form8 whether or not its parent widget carries that name.
    QCOMPARE(w->parentWidget()->objectName().isEmpty() ? QStringLiteral("Form8")
                                                       : w->parentWidget()->objectName(),
             parent);
    QCOMPARE(w->pos(), position);
    // Qt widgets inherit palette and font from their parent unless they set their own. A plain
    // black label such as Label2, inside a bold maroon box, shows that the box's style has not
    // spread to its contents.
    QCOMPARE(w->palette().color(QPalette::WindowText), color);
    QCOMPARE(w->font().bold(), bold);
    // Every control has the size its table gives, whatever our faces draw: the layout's face
    // widened bold text by a pixel a character, so bold labels are wider than their text.
    QCOMPARE(w->size(), size);
  }

  // Every label fits inside its group box or the window, one character height per line,
  // and no two labels of one box overlap: no line is cut off or drawn over another.
  void noLineClipped() {
    fx.windows.Form8->show();
    QVERIFY(QTest::qWaitForWindowExposed(fx.windows.Form8));
    const auto labels = fx.windows.Form8->findChildren<QLabel*>();
    // The search includes the labels inside group boxes: the seventeen of labelTexts_data and
    // Label32. A label added to the window changes this count and needs its rows in the tables
    // above.
    QCOMPARE(labels.size(), 18);
    for (QLabel* label : labels) {
      const QWidget* parent = label->parentWidget();
      // A group box's etched frame takes two pixels on each side.
      const QRect inside = qobject_cast<const QGroupBox*>(parent)
                               ? parent->rect().adjusted(2, 2, -2, -2)
                               : parent->rect();
      // Label18 is an example: at (7, 32) with size 816x36 it ends at x 823 and y 68, within the
      // 832 and 72 left inside the 834x74 frame of GroupBox1.
      QVERIFY2(inside.contains(label->geometry()),
               qPrintable(QStringLiteral("%1 at %2,%3 size %4x%5 leaves %6")
                              .arg(label->objectName())
                              .arg(label->x())
                              .arg(label->y())
                              .arg(label->width())
                              .arg(label->height())
                              .arg(parent->objectName())));
      // Label7 has six breaks, hence seven lines, and 7 x 12 pixels is its listed height of 84.
      // QFontInfo reports the size of the font really in use, which may differ from the one
      // requested.
      const int lines = label->text().count(QStringLiteral("\r\n")) + 1;
      QCOMPARE(label->height(), lines * QFontInfo(label->font()).pixelSize());
      // The layout's rectangles may overlap (Label15 runs 3 pixels under Label3); the texts
      // drawn in them must not.
      const auto inked = [](const QLabel* l) {
        // The rectangle starts at the label's position but has the extent of its text. The cast is
        // unchecked, so every label in the window has to be a tessora::platform::Label.
        return QRect(l->pos(), static_cast<const tessora::platform::Label*>(l)->TextExtent());
      };
      for (QLabel* other : labels) {
        // Only labels with the same parent are compared, because positions in different parents
        // have different origins.
        if (other == label || other->parentWidget() != parent) continue;
        QVERIFY2(!inked(label).intersects(inked(other)),
                 qPrintable(label->objectName() + " overlaps " + other->objectName()));
      }
    }
  }

  // F8 from either main window; showing it again only brings it to the front; Tab finds
  // nothing to focus and no text can be selected.
  void opensFromBothMainWindowsAndTakesNoFocus() {
    Windows& w = fx.windows;
    for (int round = 0; round < 2; ++round) {
      // The cast gives both branches a common type, as the two forms are of different classes.
      QWidget* main = round == 0 ? static_cast<QWidget*>(w.Form1) : w.Form2;
      if (round == 1) {
        // The first round leaves the help window in front, so Form1 is activated again before F3
        // takes it to Form2. Hiding the help window afterwards makes the second round prove that
        // F8 from Form2 opens it, rather than finding it still open.
        TESSORA_ACTIVATE(w.Form1);
        QTest::keyClick(w.Form1, Qt::Key_F3);
        TESSORA_WAIT_ACTIVE(w.Form2);
        w.Form8->hide();
      }
      QTest::keyClick(main, Qt::Key_F8);
      TESSORA_WAIT_ACTIVE(w.Form8);
      // The key is sent to the main window again although the help window is now the active one;
      // it must stay visible, so F8 does not act as a toggle.
      QTest::keyClick(main, Qt::Key_F8);
      QVERIFY(w.Form8->isVisible());
      QCOMPARE(QApplication::topLevelWidgets().count(w.Form8), 1);
    }
    TESSORA_ACTIVATE(w.Form8);
    QTest::keyClick(w.Form8, Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(!focus || !w.Form8->isAncestorOf(focus));
    // The Tab key above tries one step only; this loop extends the rule to every child widget,
    // group boxes included. It relies on the window having been shown already, as its controls
    // would not exist otherwise.
    for (QWidget* child : w.Form8->findChildren<QWidget*>()) {
      QCOMPARE(child->focusPolicy(), Qt::NoFocus);
      if (auto* label = qobject_cast<QLabel*>(child)) {
        QCOMPARE(label->textInteractionFlags(), Qt::NoTextInteraction);
      }
    }
  }
};

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included after
// it, as the last line does.
TESSORA_UI_TEST_MAIN(HelpWindowTest)
#include "helpwindow_test.moc"
