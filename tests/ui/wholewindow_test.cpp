// Every window as a user meets it, first and after worked examples filled it: each text is
// drawn whole inside its control, each control inside its parent, and each control the layout
// sizes has that size. Measured on the real widgets with their own fonts.

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>

#include "platform/label.h"
#include "platform/stringgrid.h"
#include "uitestfixture.h"

using tessora::platform::Label;
using tessora::uitest::AllWindows;
using tessora::uitest::UiFixture;

namespace {

// A row of the size table. window must equal the object name that init() gives a window, Form1 to
// Form8, and name the object name of a control below it; CheckWindow() looks rows up by these two,
// so a row with another window name is not compared at all.
struct Stated {
  const char* window;
  const char* name;
  QSize size;
};

// Sizes the layouts give.
const Stated kStated[] = {
    {"Form1", "title", {818, 20}},
    {"Form1", "maincal", {785, 257}},
    {"Form1", "ratcheckcal", {433, 161}},
    {"Form1", "sqrcal", {161, 161}},
    {"Form1", "sqrtcal", {177, 161}},
    {"Form1", "Axiancal", {249, 225}},
    {"Form1", "Agou", {113, 24}},
    {"Form1", "Agu", {113, 24}},
    {"Form1", "Acal", {62, 25}},
    {"Form1", "Label3", {24, 12}},
    {"Form1", "Axian", {232, 24}},
    {"Form1", "process1", {231, 89}},
    {"Form1", "Bgucal", {249, 225}},
    {"Form1", "Bgou", {113, 24}},
    {"Form1", "Bxian", {113, 24}},
    {"Form1", "Bcal", {62, 25}},
    {"Form1", "Label8", {24, 12}},
    {"Form1", "Bgu", {232, 24}},
    {"Form1", "process2", {231, 89}},
    {"Form1", "Cgoucal", {257, 225}},
    {"Form1", "Cgu", {113, 24}},
    {"Form1", "Cxian", {121, 24}},
    {"Form1", "Ccal", {62, 25}},
    {"Form1", "Label13", {24, 12}},
    {"Form1", "Cgou", {240, 24}},
    {"Form1", "process3", {239, 89}},
    {"Form1", "Dggxcheck", {417, 129}},
    {"Form1", "Dgou", {105, 24}},
    {"Form1", "Dgu", {105, 24}},
    {"Form1", "Dxian", {105, 24}},
    {"Form1", "Dcal", {62, 25}},
    {"Form1", "Dyesornot", {396, 13}},
    {"Form1", "Dreason", {399, 49}},
    {"Form1", "reason1", {382, 13}},
    {"Form1", "reason2", {381, 13}},
    {"Form1", "Epf", {145, 129}},
    {"Form1", "Eds", {129, 24}},
    {"Form1", "Ecal", {62, 25}},
    {"Form1", "Label1", {24, 12}},
    {"Form1", "Emi", {128, 24}},
    {"Form1", "Fpdg", {161, 129}},
    {"Form1", "Fsqr", {145, 24}},
    {"Form1", "Fcal", {62, 25}},
    {"Form1", "Label4", {48, 12}},
    {"Form1", "Fsqrt", {144, 24}},
    {"Form2", "title", {955, 20}},
    {"Form2", "maincal", {929, 257}},
    {"Form2", "Axiancal", {300, 225}},
    {"Form2", "Agougucalxian", {285, 195}},
    {"Form2", "Bgucal", {300, 225}},
    {"Form2", "Bgouxiancalgu", {285, 195}},
    {"Form2", "Cgoucal", {300, 225}},
    {"Form2", "Cguxiancalgou", {285, 195}},
    {"Form2", "Dratcheckcal", {400, 254}},
    {"Form2", "Dggxcheck", {385, 222}},
    {"Form2", "Dsjxcheck", {370, 193}},
    {"Form2", "Esqrcal", {255, 254}},
    {"Form2", "Epf", {238, 222}},
    {"Form2", "Ecalsqr", {220, 193}},
    {"Form2", "Fsqrtcal", {255, 254}},
    {"Form2", "Fpfg", {238, 222}},
    {"Form2", "Fcalsqrt", {220, 193}},
    {"Form3", "B1", {326, 77}},
    {"Form3", "useto", {96, 12}},
    {"Form3", "addto", {139, 20}},
    {"Form3", "ok", {62, 25}},
    {"Form3", "notice", {312, 24}},
    {"Form4", "Groupbox1", {313, 59}},
    {"Form4", "information", {228, 21}},
    {"Form4", "ok", {62, 25}},
    {"Form5", "addvaluex", {60, 12}},
    {"Form5", "addvalue", {327, 21}},
    {"Form5", "addbeginx", {96, 12}},
    {"Form5", "addbegin", {160, 21}},
    {"Form5", "addendx", {96, 12}},
    {"Form5", "addend", {160, 21}},
    {"Form5", "addxto", {60, 12}},
    {"Form5", "addtable", {146, 20}},
    {"Form5", "addto2", {12, 12}},
    {"Form5", "addcol", {86, 20}},
    {"Form5", "addto3", {12, 12}},
    {"Form5", "add", {60, 26}},
    {"Form5", "attention", {39, 12}},
    {"Form5", "Label1", {318, 12}},
    {"Form6", "addvaluex", {96, 12}},
    {"Form6", "addvalue", {199, 21}},
    {"Form6", "addbatchx", {108, 12}},
    {"Form6", "addbatchy", {37, 21}},
    {"Form6", "addbatchz", {159, 21}},
    {"Form6", "addbeginx", {96, 12}},
    {"Form6", "addbegin", {203, 21}},
    {"Form6", "addendx", {96, 12}},
    {"Form6", "addend", {203, 21}},
    {"Form6", "addxto", {60, 12}},
    {"Form6", "addtable", {166, 20}},
    {"Form6", "addto2", {12, 12}},
    {"Form6", "addcol", {83, 20}},
    {"Form6", "addto3", {12, 12}},
    {"Form6", "add", {60, 26}},
    {"Form6", "attention", {39, 12}},
    {"Form6", "Label1", {330, 24}},
    {"Form7", "title", {80, 20}},
    {"Form7", "setvalue", {413, 104}},
    {"Form7", "xgoumin", {72, 12}},
    {"Form7", "xgumin", {72, 12}},
    {"Form7", "xgoumax", {72, 12}},
    {"Form7", "xgumax", {72, 12}},
    {"Form7", "goumin", {121, 20}},
    {"Form7", "goumax", {121, 20}},
    {"Form7", "gumin", {121, 20}},
    {"Form7", "gumax", {121, 20}},
    {"Form7", "gocal", {82, 25}},
    {"Form7", "calx", {413, 287}},
    {"Form7", "ArrTable", {398, 257}},
    {"Form7", "madeby", {70, 13}},
    {"Form8", "Label1", {100, 16}},
    {"Form8", "Groupbox5", {834, 86}},
    {"Form8", "Label2", {816, 60}},
    {"Form8", "Groupbox2", {834, 49}},
    {"Form8", "Label15", {120, 24}},
    {"Form8", "Label3", {528, 24}},
    {"Form8", "Groupbox3", {834, 289}},
    {"Form8", "Label9", {261, 12}},
    {"Form8", "Label4", {612, 12}},
    {"Form8", "Label5", {144, 12}},
    {"Form8", "Label6", {792, 12}},
    {"Form8", "Label7", {792, 84}},
    {"Form8", "Label8", {183, 12}},
    {"Form8", "Label10", {684, 12}},
    {"Form8", "Label11", {222, 12}},
    {"Form8", "Label12", {792, 24}},
    {"Form8", "Label13", {222, 12}},
    {"Form8", "Label14", {804, 24}},
    {"Form8", "GroupBox1", {834, 74}},
    {"Form8", "Label17", {611, 12}},
    {"Form8", "Label18", {816, 36}},
    {"Form8", "Label32", {834, 12}},
    {"Form5", "Groupbox2", {346, 184}},
    {"Form6", "Groupbox2", {425, 176}},
};

// Labels whose layout keeps a fixed size and cuts longer text off.
bool CutsLongText(const QString& window, const QString& name) {
  // The form is part of the condition, so a control of the same name in another window still has
  // to hold its whole text. Being listed here lifts only the extent check; the sizes in kStated
  // still apply to these three.
  return window == "Form1" && (name == "Dyesornot" || name == "reason1" || name == "reason2");
}

// Measures one line in the font handed in. Callers must pass the font of the widget that draws the
// text, as a header's font can differ from its grid's.
int Advance(const QFont& font, const QString& text) {
  return QFontMetrics(font).horizontalAdvance(text);
}

// Names the control in failure messages. The second part is readable only because init() has named
// the windows.
QString Where(const QWidget* w) {
  return QStringLiteral("%1 in %2").arg(w->objectName(), w->window()->objectName());
}

}  // namespace

// init() builds and names a fresh window set for each test slot and cleanup() destroys it, so
// nothing typed in one test reaches another. No test here announces a box, so any box that reaches
// the fixture's recorder is a failure; aboutBox() sets the recorder aside for its real one.
class WholeWindowTest : public QObject {
  Q_OBJECT
  UiFixture fx;

  void ShowAll() {
    for (QWidget* window : AllWindows(fx.windows)) {
      window->show();
      // Waits for exposure, not for activation: only one of the eight windows can be active at a
      // time, and measuring needs no focus.
      QVERIFY(QTest::qWaitForWindowExposed(window));
    }
  }

  // Our controls carry their layout names; Qt's own parts of a control carry none.
  static QList<QWidget*> Controls(QWidget* window) {
    QList<QWidget*> controls;
    // The search is recursive, so controls nested in group boxes are measured too, each against
    // its own direct parent.
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (w->objectName().isEmpty() || w->objectName().startsWith(QStringLiteral("qt_"))) continue;
      // Asks whether the control would show if the window did. Hidden controls are thus left out
      // of the text checks, while the kStated loop finds them by name all the same.
      if (!w->isVisibleTo(window)) continue;
      controls << w;
    }
    return controls;
  }

  // Everything the window draws of its texts, and where each control stands.
  void CheckWindow(QWidget* window) {
    const QString form = window->objectName();
    // Guards against an empty pass: if the controls lost their object names, the loop below would
    // have nothing to check and would succeed.
    QVERIFY2(Controls(window).size() >= 3, qPrintable(form));
    for (QWidget* w : Controls(window)) {
      QWidget* parent = w->parentWidget();
      // geometry() is in the parent's coordinates and the parent's rect() starts at 0, 0, so the
      // two compare directly.
      QVERIFY2(parent->rect().contains(w->geometry()),
               qPrintable(Where(w) + " leaves its parent " + parent->objectName()));

      if (auto* label = qobject_cast<Label*>(w)) {
        const QSize extent = label->TextExtent();
        // Ties the label's own figures together before they are relied on: two lines at a pitch of
        // 12 must report a height of 24.
        QVERIFY2(label->Lines().size() * label->Pitch() == extent.height(), qPrintable(Where(w)));
        if (CutsLongText(form, w->objectName())) {
          // Such a label must cut its text rather than wrap it, so exactly one line is expected;
          // the extent may then exceed the label.
          QCOMPARE(label->Lines().size(), 1);
          continue;
        }
        QVERIFY2(extent.width() <= label->width() && extent.height() <= label->height(),
                 qPrintable(QStringLiteral("%1: text %2x%3 in %4x%5")
                                .arg(Where(w))
                                .arg(extent.width())
                                .arg(extent.height())
                                .arg(label->width())
                                .arg(label->height())));
      } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
        // The caption starts 8 pixels in and must end before the frame's right edge.
        const int caption = 8 + Advance(box->font(), box->title());
        // For a box 413 wide, such as setvalue in Form7, the caption itself may take 401 pixels: 8
        // + 401 = 409 = 413 - 4.
        QVERIFY2(caption <= box->width() - 4, qPrintable(QStringLiteral("%1: caption %2 in %3")
                                                             .arg(Where(w))
                                                             .arg(caption)
                                                             .arg(box->width())));
      } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        // Picture, a gap of 4, the caption, and the frame with its margin on both sides.
        const int needed =
            button->iconSize().width() + 4 + Advance(button->font(), button->text()) + 2 * 4;
        // iconSize() is the space set for a picture, counted whether or not the button has one. In
        // a button 62 wide, picture and caption share 62 - 4 - 8 = 50 pixels.
        QVERIFY2(needed <= button->width(), qPrintable(QStringLiteral("%1: needs %2 of %3")
                                                           .arg(Where(w))
                                                           .arg(needed)
                                                           .arg(button->width())));
      } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const int arrow = combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, combo);
        // The current text goes in first because an editable box can show a text that is not among
        // its items. The items follow, so that choosing another one later cannot overflow either.
        QStringList texts = {combo->currentText()};
        for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
        for (const QString& text : texts) {
          QVERIFY2(Advance(combo->font(), text) + arrow + 2 * 3 <= combo->width(),
                   qPrintable(Where(w) + ": " + text));
        }
      } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // The frame and the text margins take 4 pixels on each side.
        QVERIFY2(Advance(edit->font(), edit->text()) + 2 * 4 <= edit->width(),
                 qPrintable(Where(w) + ": " + edit->text()));
      } else if (auto* grid = qobject_cast<QTableView*>(w)) {
        // A QVERIFY2 that fails in CheckGrid() returns from there only; the failure is recorded
        // and this loop goes on with the next control.
        CheckGrid(grid);
      }
    }
    // The second pass compares exact sizes, independent of the text: a control can hold its text
    // and still fail here by one pixel.
    for (const Stated& s : kStated) {
      if (form != QLatin1String(s.window)) continue;
      QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(s.name));
      // findChild() gives null for a name the window does not have, so this must come before
      // size() is read.
      QVERIFY2(w, s.name);
      QVERIFY2(w->size() == s.size, qPrintable(QStringLiteral("%1: %2x%3, stated %4x%5")
                                                   .arg(Where(w))
                                                   .arg(w->width())
                                                   .arg(w->height())
                                                   .arg(s.size.width())
                                                   .arg(s.size.height())));
    }
  }

  // Headers, row numbers and cells: each text within its column, with the cell's padding.
  static void CheckGrid(QTableView* grid) {
    const QAbstractItemModel* model = grid->model();
    const QHeaderView* cols = grid->horizontalHeader();
    const QHeaderView* rows = grid->verticalHeader();
    // Three pixels on each side: a column 80 wide leaves 74 for the text.
    constexpr int kPadding = 2 * 3;
    for (int c = 0; c < model->columnCount(); ++c) {
      const QString header = model->headerData(c, Qt::Horizontal).toString();
      QVERIFY2(Advance(cols->font(), header) + kPadding <= cols->sectionSize(c),
               qPrintable(Where(grid) + ": header " + header));
    }
    for (int r = 0; r < model->rowCount(); ++r) {
      const QString number = model->headerData(r, Qt::Vertical).toString();
      // Row numbers are held against the width of the whole vertical header, because sectionSize()
      // of a vertical header is a row's height.
      QVERIFY2(Advance(rows->font(), number) + kPadding <= rows->width(),
               qPrintable(Where(grid) + ": row " + number));
      for (int c = 0; c < model->columnCount(); ++c) {
        const QString text = model->index(r, c).data().toString();
        QVERIFY2(Advance(grid->font(), text) + kPadding <= cols->sectionSize(c),
                 qPrintable(Where(grid) + ": cell " + text));
      }
    }
  }

  // Unlike UiFixture::Type(), this clicks the box first, which gives it the focus. The text is
  // added to what the box already holds, so each box is typed into once.
  static void Type(QWidget* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, text);
  }

  // The worked examples, typed and clicked as a user would.
  void FillWithWorkedExamples() {
    // Uses macros that leave only this function on a skip or failure, so call it through
    // TESSORA_STEP. Form1 comes first, as F3 there opens Form2, and Form2 in turn opens the
    // dialogs at the end.
    Windows& w = fx.windows;
    TForm1* f1 = w.Form1;
    TESSORA_ACTIVATE(f1);
    Type(f1->Agou, "3");
    Type(f1->Agu, "4");
    QTest::mouseClick(f1->Acal, Qt::LeftButton);
    Type(f1->Bgou, "3");
    Type(f1->Bxian, "5");
    QTest::mouseClick(f1->Bcal, Qt::LeftButton);
    Type(f1->Cgu, "4");
    Type(f1->Cxian, "5");
    QTest::mouseClick(f1->Ccal, Qt::LeftButton);
    // 2, 3, 4 is no right triangle, as 4 + 9 = 13 and not 16. That fills the reason text, and the
    // check below makes sure there is one to measure.
    Type(f1->Dgou, "2");
    Type(f1->Dgu, "3");
    Type(f1->Dxian, "4");
    QTest::mouseClick(f1->Dcal, Qt::LeftButton);
    QVERIFY(!f1->reason1->text().isEmpty());
    Type(f1->Eds, "1.5");
    QTest::mouseClick(f1->Ecal, Qt::LeftButton);
    Type(f1->Fsqr, "2");
    QTest::mouseClick(f1->Fcal, Qt::LeftButton);
    // 1.5 squared. It also shows that the typing and clicks reached the window; otherwise the
    // measuring would run on empty boxes.
    QCOMPARE(f1->Emi->text(), QStringLiteral("2.25"));

    // Batch rows: a right triangle, one that is not, and long results.
    QTest::keyClick(f1, Qt::Key_F3);
    TESSORA_WAIT_ACTIVE(w.Form2);
    TForm2* f2 = w.Form2;
    // Types one row and leaves the grid ready for the next call. For 3 and 4 the keys are 3,
    // Right, 4, Right, Down, Left, Left: as many Left as Right, so the next row starts in the
    // column where this one did. The grid's current cell carries over between calls.
    const auto row = [](tessora::platform::StringGrid* grid, const QStringList& inputs) {
      grid->Editor()->setFocus();
      for (const QString& text : inputs) {
        QTest::keyClicks(grid->Editor(), text);
        QTest::keyClick(grid->Editor(), Qt::Key_Right);
      }
      QTest::keyClick(grid->Editor(), Qt::Key_Down);
      for (int i = 0; i < inputs.size(); ++i) QTest::keyClick(grid->Editor(), Qt::Key_Left);
    };
    row(f2->Agougucalxian, {"3", "4"});
    row(f2->Agougucalxian, {"1", "1"});
    row(f2->Bgouxiancalgu, {"3", "5"});
    row(f2->Bgouxiancalgu, {"1", "2"});
    row(f2->Cguxiancalgou, {"4", "5"});
    // Here the larger number comes first: 4, 5 gives 25 - 16 = 9, but 5, 3 gives 9 - 25 = -16,
    // which has no real root.
    row(f2->Cguxiancalgou, {"5", "3"});
    row(f2->Dsjxcheck, {"3", "4", "5"});
    row(f2->Dsjxcheck, {"2", "3", "4"});
    row(f2->Ecalsqr, {"1.5"});
    // The square, 9999999800000001, has 16 digits and so tests the column width.
    row(f2->Ecalsqr, {"99999999"});
    row(f2->Fcalsqrt, {"2"});
    row(f2->Fcalsqrt, {"3"});
    // The root of the first input, 2, to 13 decimals, read from the table behind the grid; it
    // proves that the keys landed in the intended cells.
    QCOMPARE(QString::fromStdString(f2->Table(tessora::TableId::Fcalsqrt).Cell(2, 1)),
             QStringLiteral("1.4142135623731"));

    // Triples with legs up to 20.
    TForm7* f7 = w.Form7;
    // Whether even this small search outlasts the progress dialog's delay is the machine's
    // speed (under emulation it does); the windows' texts are what is tested here.
    f7->Runner().SetDialogDelay(std::nullopt);
    f7->Show();
    TESSORA_WAIT_ACTIVE(f7);
    Type(f7->goumin, "1");
    Type(f7->goumax, "20");
    Type(f7->gumin, "1");
    Type(f7->gumax, "20");
    QTest::mouseClick(f7->gocal, Qt::LeftButton);
    // The result may come after the click has returned, so this polls while events are processed
    // instead of checking once.
    QTRY_VERIFY(!f7->xresult->text().isEmpty());

    // The dialogs as their commands show them.
    TESSORA_ACTIVATE(f2);
    // The shortcut goes to whichever widget has the focus, so Form2 must be active first. Each
    // dialog takes the activation as it opens, which is why Form2 is activated again before every
    // shortcut below.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
    TESSORA_WAIT_ACTIVE(w.Form4);
    QTest::keyClick(w.Form4->information, Qt::Key_2);
    QTest::mouseClick(w.Form4->ok, Qt::LeftButton);
    TESSORA_WAIT_ACTIVE(w.Form3);
    TESSORA_ACTIVATE(f2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5, Qt::ShiftModifier);
    TESSORA_WAIT_ACTIVE(w.Form5);
    TESSORA_ACTIVATE(f2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    TESSORA_WAIT_ACTIVE(w.Form6);
  }

 private slots:
  void init() {
    fx.Create();
    int i = 1;
    // The numbering relies on AllWindows() listing the windows in order. kStated and
    // CutsLongText() match on these names, so it must happen before any CheckWindow().
    for (QWidget* window : AllWindows(fx.windows))
      window->setObjectName(QStringLiteral("Form%1").arg(i++));
  }
  void cleanup() { fx.Destroy(); }

  void firstSeen() {
    ShowAll();
    for (QWidget* window : AllWindows(fx.windows)) CheckWindow(window);
  }

  void afterWorkedExamples() {
    // Ends the test if the filling was skipped or failed, so half-filled windows are not measured.
    TESSORA_STEP(FillWithWorkedExamples());
    // Form8 has not been opened by the examples and still needs showing; for windows already
    // visible, show() changes nothing.
    ShowAll();
    for (QWidget* window : AllWindows(fx.windows)) CheckWindow(window);
  }

  // The About box: every line of its text inside the box's label, none wrapped or elided.
  void aboutBox() {
    // Serves only as a sign that the box came. It is not dereferenced after the box has closed,
    // when the object may be gone.
    QMessageBox* seen = nullptr;
    // Findings are collected and not checked on the spot: a QVERIFY inside the callback would
    // return before accept(), and the modal box would stay open and hold up the test.
    QStringList problems;
    const auto check = [&](QMessageBox* box) {
      seen = box;
      auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      const QStringList lines = box->text().split(QLatin1Char('\n'));
      if (lines.size() != 5) problems << QStringLiteral("%1 lines").arg(lines.size());
      for (const QString& line : lines) {
        // A line wider than the label's contents would have to wrap or be cut, so each line is
        // measured alone.
        if (Advance(label->font(), line) > label->contentsRect().width()) problems << line;
      }
      // Five lines at a spacing of 16, for instance, need 80 pixels of height.
      if (lines.size() * QFontMetrics(label->font()).lineSpacing() >
          label->contentsRect().height()) {
        problems << QStringLiteral("lines cut at the bottom");
      }
      if (!box->rect().contains(label->geometry())) problems << QStringLiteral("label outside");
      // Closes the box, which lets the key press that opened it return.
      box->accept();
    };
    // F4 goes to Form1, and the timer in WithRealBox() finds the box while the box's own event
    // loop runs. If no box appears, check is not called and problems stays empty, so seen has to
    // be verified first.
    tessora::uitest::WithRealBox([&] { QTest::keyClick(fx.windows.Form1, Qt::Key_F4); }, check);
    QVERIFY(seen);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
  }
};

TESSORA_UI_TEST_MAIN(WholeWindowTest)
#include "wholewindow_test.moc"
