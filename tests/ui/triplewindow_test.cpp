// The triple window driven as a user drives it: typed ranges, a clicked button, the grid and
// the count line; the progress dialog, cancelling, closing the window during a search. Where a
// search must still be running at some step, a stand-in search held at a gate replaces the
// real one, and the test sets the dialog's delay.

#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QProgressDialog>
#include <chrono>

#include "platform/picture.h"
#include "searchgate.h"
#include "ui/pictures.h"
#include "uitestfixture.h"

using tessora::Triple;
using tessora::uitest::LetZeroTimersFire;
using tessora::uitest::ProgressShowCounter;
using tessora::uitest::SearchGate;
using tessora::uitest::UiFixture;
using tessora::uitest::VisibleProgressDialog;

namespace {

const QString kQuestionCaption = QStringLiteral("勾股范围过大");
const QString kQuestion =
    QStringLiteral("您输入的勾和股范围过大，可能会使程序失去响应，确认继续？");

// A range that keeps the search busy for minutes while finding almost nothing.
const QStringList kLongRange{"1", "2000000000", "2000000000", "2147483647"};

// What the grid shows in a row: its number in the fixed column, then 勾, 股 and 弦.
QStringList GridRow(TForm7* form, int row) {
  QAbstractItemModel* model = form->ArrTable->model();
  QStringList cells{model->headerData(row, Qt::Vertical).toString()};
  for (int c = 0; c < 3; ++c) cells << model->index(row, c).data().toString();
  return cells;
}

QList<QStringList> GridRows(TForm7* form) {
  QList<QStringList> rows;
  for (int r = 0; r < form->Results()->rowCount(); ++r) rows << GridRow(form, r);
  return rows;
}

// What the stand-in search gives for 勾 3 to 5, 股 4 to 12.
const std::vector<Triple> kThreeToFiveRows = {{3, 4, 5}, {5, 12, 13}};
const QList<QStringList> kThreeToFiveGrid = {{"1", "3", "4", "5"}, {"2", "5", "12", "13"}};

}  // namespace

class TripleWindowTest : public QObject {
  Q_OBJECT
  UiFixture fx;
  TForm7* form = nullptr;

  // Opens the window from the basic-mode window's shortcut, as a user would.
  void Open() {
    TESSORA_ACTIVATE(fx.windows.Form1);
    QTest::keyClick(fx.windows.Form1, Qt::Key_R, Qt::AltModifier);
    TESSORA_WAIT_ACTIVE(form);
  }

  // Replaces the text of each range box by typing, then clicks the button.
  void Search(const QStringList& bounds) {
    tessora::platform::EditBox* boxes[] = {form->goumin, form->goumax, form->gumin, form->gumax};
    for (int i = 0; i < 4; ++i) {
      QTest::mouseClick(boxes[i], Qt::LeftButton);
      QTest::keyClick(boxes[i], Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(boxes[i], Qt::Key_Delete);
      QTest::keyClicks(boxes[i], bounds[i]);
      QCOMPARE(boxes[i]->text(), bounds[i]);
    }
    QTest::mouseClick(form->gocal, Qt::LeftButton);
  }

  // Waits for a real search. The limit only keeps a broken search from hanging the run; the
  // largest search here takes well under a second.
  void SearchAndWait(const QStringList& bounds) {
    Search(bounds);
    QTRY_VERIFY_WITH_TIMEOUT(!form->Searching(), 120'000);
  }

  // The next searches of the window wait at gate's gate and give rows; the dialog comes up as
  // soon as the event loop runs.
  void HoldSearches(const SearchGate& gate, std::vector<Triple> rows = {}) {
    form->Runner().SetSearch(gate.Search(std::move(rows)));
    form->Runner().SetDialogDelay(std::chrono::milliseconds(0));
  }

  // The first worked example, as the state that later refusals must leave alone.
  void SearchOneToTwenty() {
    SearchAndWait({"1", "20", "1", "20"});
    QCOMPARE(form->xresult->text(), QStringLiteral("共计算得到7组勾股数"));
  }

 private slots:
  void init() {
    fx.Create();
    form = fx.windows.Form7;
    Open();
  }
  void cleanup() { fx.Destroy(); }

  void layoutAtStart() {
    QCOMPARE(form->windowTitle(), QStringLiteral("勾股数组 - Tessora V1.2"));
    QCOMPARE(form->size(), QSize(443, 470));
    // The program's main icon, drawn for 64 x 64 (the other windows wear the same picture
    // drawn for 32 x 32).
    const QImage icon = form->windowIcon().pixmap(QSize(64, 64)).toImage();
    QCOMPARE(icon, tessora::platform::Picture(QString::fromLatin1(tessora::ui::kMainIcon))
                       .pixmap(QSize(64, 64))
                       .toImage());
    const struct {
      QWidget* control;
      QRect geometry;
    } controls[] = {
        {form->setvalue, {15, 30, 413, 104}}, {form->goumin, {82, 20, 121, 20}},
        {form->goumax, {280, 20, 121, 20}},   {form->gumin, {82, 45, 121, 20}},
        {form->gumax, {280, 44, 121, 20}},    {form->gocal, {319, 68, 82, 25}},
        {form->calx, {14, 149, 413, 287}},    {form->ArrTable, {7, 21, 398, 257}},
        {form->title, {182, 8, 80, 20}},      {form->xgoumin, {12, 25, 72, 12}},
        {form->xgumax, {210, 49, 72, 12}},
    };
    for (const auto& c : controls) QCOMPARE(c.control->geometry(), c.geometry);
    QCOMPARE(form->xresult->text(), QString());
    QCOMPARE(form->gocal->text(), QStringLiteral("开始计算"));

    QTableView* grid = form->ArrTable;
    QCOMPARE(grid->verticalHeader()->width(), 42);  // the fixed column of row numbers
    const QStringList headers{"勾", "股", "弦"};
    for (int c = 0; c < 3; ++c) {
      QCOMPARE(grid->columnWidth(c), 110);
      QCOMPARE(grid->model()->headerData(c, Qt::Horizontal).toString(), headers[c]);
    }
    QCOMPARE(grid->model()->rowCount(), 11);
    QCOMPARE(grid->rowHeight(0), 20);
    QCOMPARE(grid->horizontalHeader()->height(), 20);
  }

  void tabOrderAcrossThenDown() {
    QTest::mouseClick(form->goumin, Qt::LeftButton);
    const QList<QWidget*> order = {form->goumax, form->gumin, form->gumax, form->gocal,
                                   form->ArrTable};
    for (QWidget* next : order) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
  }

  // The grid has the focus each time the window is shown; typing there changes nothing and
  // does not jump to a matching row, while arrows move the cell (never into the number column).
  void focusOnGridAndOnlyArrowsMove() {
    QCOMPARE(QApplication::focusWidget(), form->ArrTable);
    SearchOneToTwenty();
    QTest::mouseClick(form->goumin, Qt::LeftButton);
    form->close();
    QVERIFY(!form->isVisible());
    TESSORA_STEP(Open());
    QCOMPARE(QApplication::focusWidget(), form->ArrTable);

    QTableView* grid = form->ArrTable;
    const auto rowsBefore = GridRows(form);
    QCOMPARE(grid->currentIndex(), grid->model()->index(0, 0));
    QTest::keyClicks(grid, "8");  // 8 is the 勾 of row 4: type-ahead would jump there
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Escape, Qt::Key_F2}) {
      QTest::keyClick(grid, key);
    }
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                       grid->visualRect(grid->model()->index(0, 0)).center());
    QCOMPARE(grid->currentIndex(), grid->model()->index(0, 0));
    QCOMPARE(GridRows(form), rowsBefore);
    QCOMPARE(QApplication::focusWidget(), grid);  // a cell editor would have taken the focus

    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(grid->currentIndex(), grid->model()->index(1, 1));
    QTest::keyClick(grid, Qt::Key_Left);
    QTest::keyClick(grid, Qt::Key_Left);
    QCOMPARE(grid->currentIndex(), grid->model()->index(1, 0));
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 2);
    // The number column is fixed: clicking a number selects nothing new.
    QHeaderView* numbers = grid->verticalHeader();
    QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {},
                      QPoint(10, numbers->sectionViewportPosition(4) + 5));
    QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 2);
  }

  void refusedInStepOrder_data() {
    QTest::addColumn<QStringList>("bounds");
    QTest::addColumn<QString>("warning");
    QTest::newRow("all empty") << QStringList{"", "", "", ""}
                               << QStringLiteral("勾的最小值和最大值不能为空！");
    QTest::newRow("a zero before b empty")
        << QStringList{"00", "5", "", ""} << QStringLiteral("勾的最小值和最大值不能为0！");
    QTest::newRow("b empty") << QStringList{"1", "5", "", "9"}
                             << QStringLiteral("股的最小值和最大值不能为空！");
    QTest::newRow("b zero") << QStringList{"1", "5", "+0", "9"}
                            << QStringLiteral("股的最小值和最大值不能为0！");
    QTest::newRow("a min above b min")
        << QStringList{"3", "20", "1", "20"} << QStringLiteral("勾的最小值不能大于股的最小值！");
    QTest::newRow("a max above b max")
        << QStringList{"1", "30", "1", "20"} << QStringLiteral("勾的最大值不能大于股的最大值！");
    QTest::newRow("a reversed") << QStringList{"5", "3", "6", "20"}
                                << QStringLiteral("勾的最小值不能大于最大值！");
    QTest::newRow("b reversed") << QStringList{"1", "3", "9", "6"}
                                << QStringLiteral("股的最小值不能大于最大值！");
  }
  void refusedInStepOrder() {
    QFETCH(QStringList, bounds);
    QFETCH(QString, warning);
    SearchOneToTwenty();
    const auto rows = GridRows(form);
    fx.ExpectWarning(warning);
    Search(bounds);
    QVERIFY(!form->Searching());
    fx.VerifyBoxes();
    QCOMPARE(GridRows(form), rows);
    QCOMPARE(form->xresult->text(), QStringLiteral("共计算得到7组勾股数"));
  }

  // Any text can be typed into a range box; the first bound that is not an integer (in the
  // order 勾 min, 股 min, 勾 max, 股 max) stops the search in the error box.
  void notAnIntegerShowsErrorAndKeepsRows_data() {
    QTest::addColumn<QStringList>("bounds");
    QTest::addColumn<QString>("error");
    QTest::newRow("letters") << QStringList{"1a", "20", "1", "20"}
                             << QStringLiteral("'1a' is not a valid integer value.");
    QTest::newRow("decimal") << QStringList{"1.5", "20", "1", "20"}
                             << QStringLiteral("'1.5' is not a valid integer value.");
    QTest::newRow("b min before a max") << QStringList{"1", "x", "abc", "20"}
                                        << QStringLiteral("'abc' is not a valid integer value.");
  }
  void notAnIntegerShowsErrorAndKeepsRows() {
    QFETCH(QStringList, bounds);
    QFETCH(QString, error);
    SearchOneToTwenty();
    const auto rows = GridRows(form);
    fx.ExpectError(error);
    Search(bounds);
    fx.VerifyBoxes();
    QCOMPARE(GridRows(form), rows);
    QCOMPARE(form->xresult->text(), QStringLiteral("共计算得到7组勾股数"));
  }

  void workedExamples_data() {
    QTest::addColumn<QStringList>("bounds");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QString>("count");
    QTest::newRow("1..20 with 1..20")
        << QStringList{"1", "20", "1", "20"}
        << QList<QStringList>{{"1", "3", "4", "5"},   {"2", "5", "12", "13"},
                              {"3", "6", "8", "10"},  {"4", "8", "15", "17"},
                              {"5", "9", "12", "15"}, {"6", "12", "16", "20"},
                              {"7", "15", "20", "25"}}
        << QStringLiteral("共计算得到7组勾股数");
    QTest::newRow("3..5 with 4..12")
        << QStringList{"3", "5", "4", "12"}
        << QList<QStringList>{{"1", "3", "4", "5"}, {"2", "5", "12", "13"}}
        << QStringLiteral("共计算得到2组勾股数");
    // Every triple with both legs in range, also those with 股 below 股 min + k.
    QTest::newRow("1..10 with 10..30") << QStringList{"1", "10", "10", "30"}
                                       << QList<QStringList>{{"1", "5", "12", "13"},
                                                             {"2", "7", "24", "25"},
                                                             {"3", "8", "15", "17"},
                                                             {"4", "9", "12", "15"},
                                                             {"5", "10", "24", "26"}}
                                       << QStringLiteral("共计算得到5组勾股数");
    QTest::newRow("none") << QStringList{"1", "2", "1", "2"} << QList<QStringList>{{"", "", "", ""}}
                          << QStringLiteral("共计算得到0组勾股数");
    // A sum one above a perfect square is no triple.
    QTest::newRow("1 with 100000000")
        << QStringList{"1", "1", "100000000", "100000000"} << QList<QStringList>{{"", "", "", ""}}
        << QStringLiteral("共计算得到0组勾股数");
  }
  void workedExamples() {
    QFETCH(QStringList, bounds);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, count);
    SearchAndWait(bounds);
    QCOMPARE(GridRows(form), rows);
    QCOMPARE(form->xresult->text(), count);
  }

  void secondSearchReplacesFirst() {
    SearchOneToTwenty();
    SearchAndWait({"3", "5", "4", "12"});
    QCOMPARE(GridRows(form).size(), 2);
    SearchAndWait({"1", "2", "1", "2"});
    QCOMPARE(GridRows(form), QList<QStringList>({{"", "", "", ""}}));
    QCOMPARE(form->xresult->text(), QStringLiteral("共计算得到0组勾股数"));
  }

  // The span, not the maximum, decides: 1..3999 asks nothing, 1..4000 asks, and No leaves
  // everything while Yes searches.
  void sizeQuestion() {
    fx.AllowProgress();
    SearchOneToTwenty();
    const auto rows = GridRows(form);
    SearchAndWait({"1", "3999", "1", "3999"});
    fx.VerifyBoxes();
    QVERIFY(GridRows(form).size() > 7);

    SearchOneToTwenty();
    fx.ExpectQuestion(kQuestionCaption, kQuestion, false);
    Search({"1", "4000", "1", "4000"});
    fx.VerifyBoxes();
    QVERIFY(!form->Searching());
    QCOMPARE(GridRows(form), rows);
    QCOMPARE(form->xresult->text(), QStringLiteral("共计算得到7组勾股数"));

    fx.ExpectQuestion(kQuestionCaption, kQuestion, true);
    SearchAndWait({"1", "4000", "1", "4000"});
    fx.VerifyBoxes();
    QCOMPARE(GridRow(form, 0), QStringList({"1", "3", "4", "5"}));
    const int n = form->Results()->rowCount();
    QVERIFY(n > 7);
    QCOMPARE(form->xresult->text(), QStringLiteral("共计算得到%1组勾股数").arg(n));
  }

  // A long search puts up the modal progress dialog; cancelling it leaves the grid and the
  // count line exactly as they were, and the window goes on working.
  void cancelledLongSearchLeavesEverything() {
    fx.AllowProgress();
    SearchOneToTwenty();
    const auto rows = GridRows(form);
    SearchGate gate;
    HoldSearches(gate, kThreeToFiveRows);
    fx.ExpectQuestion(kQuestionCaption, kQuestion, true);
    Search(kLongRange);
    QVERIFY(form->Searching());
    QVERIFY(!VisibleProgressDialog(form));  // not before the delay
    QTRY_VERIFY(VisibleProgressDialog(form));
    QProgressDialog* dialog = VisibleProgressDialog(form);
    QCOMPARE(fx.boxes.progressShown, 1);  // it came through the message sink
    QCOMPARE(QApplication::activeModalWidget(), dialog);
    QCOMPARE(dialog->labelText(), QStringLiteral("正在计算勾股数组…"));
    // A second click while the dialog is up reaches nothing.
    QTest::mouseClick(form->gocal, Qt::LeftButton);
    fx.VerifyBoxes();

    auto* cancel = dialog->findChild<QPushButton*>();
    QCOMPARE(cancel->text(), QStringLiteral("取消"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!form->Searching());
    QVERIFY(!VisibleProgressDialog(form));
    form->Runner().WaitForWorkers();
    QCOMPARE(gate.Cancelled(), 1);
    QCoreApplication::sendPostedEvents();  // whatever the stopped search still reported
    QCOMPARE(GridRows(form), rows);
    QCOMPARE(form->xresult->text(), QStringLiteral("共计算得到7组勾股数"));
    QVERIFY(form->gocal->isEnabled());

    form->Runner().SetSearch({});
    SearchAndWait({"3", "5", "4", "12"});
    QCOMPARE(GridRows(form), kThreeToFiveGrid);
  }

  // Closing only hides: the search goes on out of sight, without its dialog, and its rows and
  // count line are there when the window is shown again.
  void closingDuringSearchKeepsItsResult() {
    SearchOneToTwenty();
    SearchGate gate;
    HoldSearches(gate, kThreeToFiveRows);
    Search({"3", "5", "4", "12"});
    QVERIFY(form->Searching());
    form->close();
    QVERIFY(!form->isVisible());
    QVERIFY(form->Searching());
    {
      ProgressShowCounter counter;
      LetZeroTimersFire();  // the dialog's delay runs out while the window is closed
      gate.Open();
      QTRY_VERIFY(!form->Searching());
      QCOMPARE(counter.shown, 0);
    }
    QCOMPARE(gate.Cancelled(), 0);

    TESSORA_STEP(Open());
    QVERIFY(!VisibleProgressDialog(form));
    QCOMPARE(form->goumin->text(), QStringLiteral("3"));
    QCOMPARE(form->gumax->text(), QStringLiteral("12"));
    QCOMPARE(GridRows(form), kThreeToFiveGrid);
    QCOMPARE(form->xresult->text(), QStringLiteral("共计算得到2组勾股数"));
    QVERIFY(form->gocal->isEnabled());
  }

  // Shown again while its search still runs, the window brings its progress dialog back; the
  // search can be cancelled there, and the earlier rows stay.
  void reopenedDuringSearchShowsTheProgress() {
    fx.AllowProgress();
    SearchOneToTwenty();
    const auto rows = GridRows(form);
    SearchGate gate;
    HoldSearches(gate, kThreeToFiveRows);
    Search({"3", "5", "4", "12"});
    form->close();
    QVERIFY(!VisibleProgressDialog(form));

    TESSORA_ACTIVATE(fx.windows.Form1);
    QTest::keyClick(fx.windows.Form1, Qt::Key_R, Qt::AltModifier);
    QVERIFY(form->isVisible());
    QTRY_VERIFY(VisibleProgressDialog(form));
    QCOMPARE(QApplication::activeModalWidget(), VisibleProgressDialog(form));
    QTest::mouseClick(VisibleProgressDialog(form)->findChild<QPushButton*>(), Qt::LeftButton);
    QVERIFY(!form->Searching());
    form->Runner().WaitForWorkers();
    QCOMPARE(gate.Cancelled(), 1);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(GridRows(form), rows);
    QCOMPARE(form->xresult->text(), QStringLiteral("共计算得到7组勾股数"));
  }

  // One search at a time: while one runs the button is greyed, so a second click visibly does
  // nothing; afterwards the button and the focus are back.
  void secondClickDuringSearchIsRefused() {
    SearchGate gate;
    HoldSearches(gate, kThreeToFiveRows);
    form->Runner().SetDialogDelay(std::nullopt);
    Search({"3", "5", "4", "12"});
    QVERIFY(form->Searching());
    QVERIFY(!form->gocal->isEnabled());
    QVERIFY(QApplication::focusWidget() != form->gocal);
    QTest::mouseClick(form->gocal, Qt::LeftButton);
    gate.Open();
    QTRY_VERIFY(!form->Searching());
    form->Runner().WaitForWorkers();
    QCOMPARE(gate.Entered(), 1);
    QVERIFY(form->gocal->isEnabled());
    QCOMPARE(QApplication::focusWidget(), form->gocal);
    QCOMPARE(GridRows(form), kThreeToFiveGrid);
  }

  void opensFromBatchWindowToo() {
    form->close();
    TESSORA_ACTIVATE(fx.windows.Form1);
    QTest::keyClick(fx.windows.Form1, Qt::Key_F3);
    TESSORA_WAIT_ACTIVE(fx.windows.Form2);
    QTest::keyClick(fx.windows.Form2, Qt::Key_R, Qt::AltModifier);
    TESSORA_WAIT_ACTIVE(form);
    QCOMPARE(QApplication::focusWidget(), form->ArrTable);
  }

  // Hundreds of thousands of rows arrive at once and the end of the grid is one key away.
  void manyRowsShowAndScroll() {
    fx.AllowProgress();
    fx.ExpectQuestion(kQuestionCaption, kQuestion, true);
    SearchAndWait({"1", "40000", "1", "2147483647"});
    const int n = form->Results()->rowCount();
    QVERIFY(n > 500000);
    QCOMPARE(form->xresult->text(), QStringLiteral("共计算得到%1组勾股数").arg(n));
    QTableView* grid = form->ArrTable;
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(grid->currentIndex().row(), n - 1);
    QCOMPARE(GridRow(form, n - 1).at(0), QString::number(n));
    QCOMPARE(GridRow(form, n - 1).at(1), QStringLiteral("40000"));
  }
};

TESSORA_UI_TEST_MAIN(TripleWindowTest)
#include "triplewindow_test.moc"
