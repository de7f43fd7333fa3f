// The constant-fill and progression-fill dialogs, opened from the batch-mode window's menu.

#include <QLineEdit>

#include "uitestfixture.h"

using tessora::TableId;
using tessora::platform::ComboBox;
using tessora::platform::EditBox;
using tessora::uitest::UiFixture;

// Openers of the dialogs and the way back to the batch window. Macros, so that a skip where
// the platform cannot activate a window ends the test function itself.
#define OPEN_CONSTANT_FILL()                                                     \
  do {                                                                           \
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5, Qt::ShiftModifier); \
    TESSORA_WAIT_ACTIVE(f5());                                                   \
  } while (false)
// The key goes to whichever widget has the focus, so the batch window must be the active one when
// this runs. The wait then keeps the keys that follow from being sent before Form6 can take them.
#define OPEN_PROGRESSION_FILL()                                                  \
  do {                                                                           \
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier); \
    TESSORA_WAIT_ACTIVE(f6());                                                   \
  } while (false)
// Needed between two openings, because the opening shortcut is sent to the focused widget and that
// would otherwise still sit in a dialog.
#define BACK_TO_BATCH() TESSORA_ACTIVATE(f2())

// Each test opens a dialog by shortcut, fills it by keys and clicks, presses its add button and
// reads the result from the batch table, so the dialog's checks and the row's calculation are
// covered together.
class FillDialogsTest : public QObject {
  Q_OBJECT
  UiFixture fx;

  // The forms are looked up at each call because init() and cleanup() create and destroy them
  // around each test; a stored pointer would belong to the previous set.
  TForm2* f2() { return fx.windows.Form2; }
  TForm5* f5() { return fx.windows.Form5; }
  TForm6* f6() { return fx.windows.Form6; }
  // Column and row count from 1 for data: cell (2, 9) here is index (8, 1) in the grid's model.
  QString cell(TableId id, int col, int row) {
    return QString::fromStdString(f2()->Table(id).Cell(col, row));
  }
  // Moves through the list by arrow keys instead of setting the index, so the box handles the
  // change as it would for a user.
  static void choose(ComboBox* box, const QString& entry) {
    box->setFocus();
    // findText() gives -1 for an entry that is not in the list. Without the check below, the loop
    // pressing Up would wait for an index that no entry has.
    const int target = box->findText(entry);
    QVERIFY(target >= 0);
    if (box->currentIndex() < 0) QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() < target) QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > target) QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->Text(), entry);
  }
  // Replaces a box's text by typing, as a user who selects it all first.
  static void retype(EditBox* box, const QString& text) {
    box->setFocus();
    // Home and then Shift+End select the whole text wherever the cursor stood.
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
  }

 private slots:
  void init() {
    fx.Create();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    TESSORA_WAIT_ACTIVE(f2());
  }
  void cleanup() { fx.Destroy(); }

  // Fills column 1 of rows 1 to 3 with 3. Row 1 then holds 3 and 4 and gives 5; row 2 holds 3 and
  // 12 and gives the root of 153; row 3 has no second leg, so its result stays empty.
  void constantFillOfTheWorkedExample() {
    f2()->Table(TableId::Agougucalxian).SetCell(2, 1, "4");
    f2()->Table(TableId::Agougucalxian).SetCell(2, 2, "12");
    OPEN_CONSTANT_FILL();
    // The first activation enters the value box: empty and black, not the grey prompt.
    QCOMPARE(QApplication::focusWidget(), f5()->addvalue);
    QCOMPARE(f5()->addvalue->text(), QString());
    QCOMPARE(f5()->addvalue->FontColor(), QColor(0, 0, 0));

    // The letter and the sign must not arrive: the results checked below only come out with a
    // plain 3.
    QTest::keyClicks(f5()->addvalue, "3a-");
    QTest::keyClick(f5()->addvalue, Qt::Key_Tab);
    // The row boxes take whole numbers, so the point is dropped here, while the value box accepts
    // one, as fillAfterRowsWereAdded() shows.
    QTest::keyClicks(QApplication::focusWidget(), "1.");
    QCOMPARE(f5()->addbegin->text(), QString("1"));
    QTest::keyClick(f5()->addbegin, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "3");
    QTest::keyClick(f5()->addend, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f5()->addtable);
    // Typing does not change the table list; an entry has to be picked from it.
    QTest::keyClicks(f5()->addtable, "x");
    QCOMPARE(f5()->addtable->Text(), QString());
    choose(f5()->addtable, QStringLiteral("已知勾和股，计算弦"));
    // Only the two input columns are offered, not the computed third one. With more than one to
    // choose from, none is preselected.
    QCOMPARE(f5()->addcol->count(), 2);
    QCOMPARE(f5()->addcol->Text(), QString());
    choose(f5()->addcol, QStringLiteral("勾"));
    QTest::mouseClick(f5()->add, Qt::LeftButton);

    QVERIFY(!f5()->isVisible());
    QCOMPARE(f5()->addvalue->text(), QString());
    const QStringList results = {cell(TableId::Agougucalxian, 3, 1),
                                 cell(TableId::Agougucalxian, 3, 2),
                                 cell(TableId::Agougucalxian, 3, 3)};
    // The root of 153 is shown with 15 significant digits, 12.3693168768530, less its trailing
    // zero.
    QCOMPARE(results, QStringList({"5", "12.369316876853", ""}));
    // Row 4 lies just past the end row and must stay untouched.
    QCOMPARE(cell(TableId::Agougucalxian, 1, 4), QString());

    // Shown again: the fields are kept, the value box stays empty, and adding says so.
    BACK_TO_BATCH();
    OPEN_CONSTANT_FILL();
    QCOMPARE(f5()->addvalue->text(), QString());
    QCOMPARE(f5()->addbegin->text(), QString("1"));
    QCOMPARE(f5()->addcol->Text(), QString("勾"));
    fx.ExpectWarning(QStringLiteral("添加的值不能为空！"));
    QTest::mouseClick(f5()->add, Qt::LeftButton);
    fx.VerifyBoxes();
    QVERIFY(f5()->isVisible());
  }

  // Starting from 1.5 and multiplying by 2, rows 2 to 5 receive 1.5, 3, 6 and 12, and the square
  // column follows with 2.25, 9, 36 and 144.
  void progressionFillOfTheWorkedExample() {
    OPEN_PROGRESSION_FILL();
    QCOMPARE(f6()->addbatchy->Text(), QString("+"));
    QCOMPARE(f6()->addbatchz->text(), QString("1"));
    QTest::keyClicks(f6()->addvalue, "1.5");
    QTest::keyClick(f6()->addvalue, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "5");
    QCOMPARE(f6()->addend->text(), QString("5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f6()->addbatchy);
    // Operator characters typed into the list are ignored, so the + set at the start remains until
    // another entry is picked.
    QTest::keyClicks(f6()->addbatchy, "*/");
    QCOMPARE(f6()->addbatchy->Text(), QString("+"));
    choose(f6()->addbatchy, QStringLiteral("×"));
    // The box already holds 1, so it is emptied first; otherwise the new digit could join the old
    // one.
    retype(f6()->addbatchz, "2.");
    QCOMPARE(f6()->addbatchz->text(), QString("2"));
    choose(f6()->addtable, QStringLiteral("平方计算"));
    // This table has a single input column, which is selected without the user's help.
    QCOMPARE(f6()->addcol->Text(), QString("底数"));
    QTest::mouseClick(f6()->add, Qt::LeftButton);

    QVERIFY(!f6()->isVisible());
    QStringList rows;
    // Reads one row before and one row after the filled range, so a fill that starts too early or
    // ends too late shows up.
    for (int r = 1; r <= 6; ++r) {
      rows << cell(TableId::Ecalsqr, 1, r) + "/" + cell(TableId::Ecalsqr, 2, r);
    }
    QCOMPARE(rows, QStringList({"/", "1.5/2.25", "3/9", "6/36", "12/144", "/"}));
    QCOMPARE(f6()->addbatchy->Text(), QString("×"));
  }

  // The progression dialog's two numbered notes stand on two lines inside its group box.
  void progressionNotesShowBothLines() {
    OPEN_PROGRESSION_FILL();
    tessora::platform::Label* notes = f6()->Label1;
    QCOMPARE(notes->text(),
             QStringLiteral("1.递增值支持加减乘除四种运算符，可以为任意整数或小数。\r\n"
                            "2.添加指数的起始行和结束行均不能为0或大于表格的总行数。"));
    QCOMPARE(notes->geometry(), QRect(8, 144, 330, 24));
    // The label is 24 pixels high. Its upper and lower 12 pixels are examined separately, since a
    // correct text() alone does not prove that the second line is drawn.
    QVERIFY(tessora::uitest::InkIn(notes, {0, 0, 330, 12}));
    QVERIFY(tessora::uitest::InkIn(notes, {0, 12, 330, 12}));
    QVERIFY(f6()->Groupbox2->rect().contains(notes->geometry()));
  }

  void refusalsKeepTheDialogAsItWas() {
    OPEN_CONSTANT_FILL();
    // Leaving the value box empty brings the prompt back; adding treats it as empty.
    QTest::keyClick(f5()->addvalue, Qt::Key_Tab);
    // The prompt is real text in the box, so the add button has to tell it from an entered value.
    QCOMPARE(f5()->addvalue->text(), QString("请输入要添加的值"));
    fx.ExpectWarning(QStringLiteral("添加的值不能为空！"));
    QTest::mouseClick(f5()->add, Qt::LeftButton);
    fx.VerifyBoxes();

    QTest::mouseClick(f5()->addvalue, Qt::LeftButton);
    QTest::keyClicks(f5()->addvalue, "2");
    QTest::keyClicks(f5()->addbegin, "1");
    QTest::keyClicks(f5()->addend, "2");
    // The first choice preselects its only column. Switching to a table with three input columns
    // must drop that selection and replace the list, not extend it.
    choose(f5()->addtable, QStringLiteral("平方计算"));
    choose(f5()->addtable, QStringLiteral("直角三角形判定"));
    QCOMPARE(f5()->addcol->Text(), QString());
    QCOMPARE(f5()->addcol->count(), 3);
    fx.ExpectWarning(QStringLiteral("要添加值的列不能为空！"));
    QTest::mouseClick(f5()->add, Qt::LeftButton);
    fx.VerifyBoxes();
    // After a refusal the dialog stays open with its fields kept, so the user corrects only what
    // was named.
    QVERIFY(f5()->isVisible());
    QCOMPARE(f5()->addvalue->text(), QString("2"));
    QCOMPARE(f5()->addtable->Text(), QString("直角三角形判定"));

    // The progression dialog refuses its prompt the same way.
    BACK_TO_BATCH();
    OPEN_PROGRESSION_FILL();
    QTest::keyClick(f6()->addvalue, Qt::Key_Tab);
    fx.ExpectWarning(QStringLiteral("添加的值的基数不能为空！"));
    QTest::mouseClick(f6()->add, Qt::LeftButton);
    fx.VerifyBoxes();
  }

  // Rows added in the batch window while the dialog is open count for the bound check.
  void fillAfterRowsWereAdded() {
    // Row 9 is refused while the table has 8 rows. Once a row is added, the same entries pass
    // without being typed again, so the bound must be read at the click and not when the dialog
    // opens.
    OPEN_CONSTANT_FILL();
    QTest::keyClicks(f5()->addvalue, "5.");
    QTest::keyClicks(f5()->addbegin, "9");
    QTest::keyClicks(f5()->addend, "9");
    choose(f5()->addtable, QStringLiteral("平方根计算"));
    QCOMPARE(f5()->addcol->Text(), QString("被开方数"));
    fx.ExpectWarning(QStringLiteral("添加值的起始行和结束行均不能大于表格总行数！"));
    QTest::mouseClick(f5()->add, Qt::LeftButton);
    fx.VerifyBoxes();

    BACK_TO_BATCH();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ControlModifier);
    QTest::mouseClick(fx.windows.Form3->ok, Qt::LeftButton);
    // RowCount() includes the heading row, so 10 means 9 data rows.
    QCOMPARE(f2()->Table(TableId::Fcalsqrt).RowCount(), 10);

    // The dialog stayed open above the batch window; the user clicks it.
    QVERIFY(f5()->isVisible());
    TESSORA_ACTIVATE(f5());
    QTest::mouseClick(f5()->add, Qt::LeftButton);
    QVERIFY(!f5()->isVisible());
    // The value is stored as typed, point included, and still converts to 5 for the root.
    QCOMPARE(cell(TableId::Fcalsqrt, 1, 9), QString("5."));
    QCOMPARE(cell(TableId::Fcalsqrt, 2, 9), QString("2.23606797749979"));
    QCOMPARE(f2()->Fcalsqrt->model()->index(8, 1).data().toString(), QString("2.23606797749979"));
  }
};

// The Q_OBJECT class is defined in this source file, so the moc output has to be included here,
// after the class.
TESSORA_UI_TEST_MAIN(FillDialogsTest)
#include "filldialogs_test.moc"
