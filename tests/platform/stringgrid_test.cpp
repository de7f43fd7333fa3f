// The string grid driven with real key and mouse events.

#include "platform/stringgrid.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/batchtables.h"
#include "platform/tablemodel.h"

using tessora::BatchTable;
using tessora::platform::BatchTableModel;
using tessora::platform::StringGrid;

namespace {

struct Edit {
  std::int32_t col, row;
  std::string text;
  std::string cellAtCall;  // what the cell held when the handler ran
  bool operator==(const Edit& o) const {
    return col == o.col && row == o.row && text == o.text && cellAtCall == o.cellAtCall;
  }
};

QString Describe(const std::vector<Edit>& edits) {
  QStringList out;
  for (const Edit& e : edits) {
    out << QString("(%1,%2,'%3','%4')")
               .arg(e.col)
               .arg(e.row)
               .arg(QString::fromStdString(e.text), QString::fromStdString(e.cellAtCall));
  }
  return out.join(' ');
}

BatchTable MakeTable() { return std::move(tessora::MakeBatchTables()[0]); }

// A window with the grid and an edit box after it in the Tab order.
struct Harness {
  BatchTable table = MakeTable();
  QWidget window;
  StringGrid* grid = nullptr;
  QLineEdit* after = nullptr;
  std::vector<Edit> edits;
  std::vector<char32_t> keys;
  // Stands in for a row rule: when set, called after every reported edit.
  std::function<void(std::int32_t row)> rule;

  Harness() {
    auto* layout = new QVBoxLayout(&window);
    grid = new StringGrid(&window);
    grid->setFixedSize(285, 195);
    after = new QLineEdit(&window);
    layout->addWidget(grid);
    layout->addWidget(after);
    grid->SetTable(&table);
    grid->SetKeyHook([this](char32_t ch, const QString& text) {
      keys.push_back(ch);
      return (ch >= U'0' && ch <= U'9') || ch == 8 || ch == 13 ||
             (ch == U'.' && !text.contains('.'));
    });
    grid->SetEditTextHandler([this](std::int32_t col, std::int32_t row, const std::string& text) {
      edits.push_back({col, row, text, table.Cell(col, row)});
      if (rule) rule(row);
    });
    window.show();
    if (!QTest::qWaitForWindowActive(&window)) qFatal("window did not become active");
    grid->setFocus();
  }
  QLineEdit* editor() const { return grid->Editor(); }
  void click(std::int32_t col, std::int32_t row) {
    const QRect rect = grid->visualRect(grid->model()->index(row - 1, col - 1));
    // The editor covers the current cell; click next to its top-left corner of another cell.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.topLeft() + QPoint(3, 3));
  }
};

Edit E(std::int32_t col, std::int32_t row, const std::string& text) {
  return {col, row, text, text};
}

}  // namespace

class StringGridTest : public QObject {
  Q_OBJECT

 private slots:
  void showsTableWithFixedHeaders() {
    Harness h;
    QHeaderView* cols = h.grid->horizontalHeader();
    QHeaderView* rows = h.grid->verticalHeader();
    QCOMPARE(h.grid->model()->columnCount(), 3);
    QCOMPARE(h.grid->model()->rowCount(), 8);
    QCOMPARE(h.grid->model()->headerData(2, Qt::Horizontal).toString(), QString("弦"));
    QCOMPARE(h.grid->model()->headerData(7, Qt::Vertical).toString(), QString("8"));
    QCOMPARE(rows->width(), 30);
    QCOMPARE(cols->sectionSize(0), 60);
    QCOMPARE(cols->sectionSize(2), 108);
    QCOMPARE(cols->height(), 20);
    QCOMPARE(h.grid->rowHeight(0), 20);
    QCOMPARE(rows->sectionResizeMode(0), QHeaderView::Fixed);
    QCOMPARE(cols->sectionResizeMode(0), QHeaderView::Interactive);
    QVERIFY(h.grid->showGrid());
    QVERIFY(!h.grid->verticalScrollBar()->isVisible());

    // The editor is open on row 1, column 1 and takes the keyboard.
    QVERIFY(h.editor()->isVisible());
    QCOMPARE(QApplication::focusWidget(), h.editor());
    QCOMPARE(h.grid->Col(), 1);
    QCOMPARE(h.grid->Row(), 1);
    QCOMPARE(h.editor()->geometry(), h.grid->visualRect(h.grid->currentIndex()));

    h.table.SetRowCount(30);
    QTRY_VERIFY(h.grid->verticalScrollBar()->isVisible());
    h.grid->verticalScrollBar()->setValue(h.grid->verticalScrollBar()->maximum());
    QTest::keyClicks(h.editor(), "1");
    QCOMPARE(h.grid->verticalScrollBar()->value(), 0);
    h.table.SetRowCount(9);
    QTRY_VERIFY(!h.grid->verticalScrollBar()->isVisible());
  }

  void mouseResizesColumnsAndSelectsRanges() {
    Harness h;
    QWidget* header = h.grid->horizontalHeader()->viewport();
    QTest::mousePress(header, Qt::LeftButton, {}, QPoint(59, 10));
    QTest::mouseMove(header, QPoint(79, 10));
    QTest::mouseRelease(header, Qt::LeftButton, {}, QPoint(79, 10));
    QCOMPARE(h.grid->horizontalHeader()->sectionSize(0), 80);
    QCOMPARE(h.editor()->geometry(), h.grid->visualRect(h.grid->currentIndex()));

    // Rows keep their height: the row header offers no border to drag.
    QWidget* rows = h.grid->verticalHeader()->viewport();
    QTest::mousePress(rows, Qt::LeftButton, {}, QPoint(10, 19));
    QTest::mouseMove(rows, QPoint(10, 40));
    QTest::mouseRelease(rows, Qt::LeftButton, {}, QPoint(10, 40));
    QCOMPARE(h.grid->rowHeight(0), 20);

    const auto centre = [&h](int col, int row) {
      return h.grid->visualRect(h.grid->model()->index(row - 1, col - 1)).center();
    };
    QTest::mousePress(h.grid->viewport(), Qt::LeftButton, {}, centre(1, 3));
    QTest::mouseMove(h.grid->viewport(), centre(2, 4));
    QTest::mouseMove(h.grid->viewport(), centre(3, 5));
    QTest::mouseRelease(h.grid->viewport(), Qt::LeftButton, {}, centre(3, 5));
    QCOMPARE(h.grid->selectionModel()->selectedIndexes().size(), 9);
    QCOMPARE(QApplication::focusWidget(), h.editor());
  }

  // Each accepted change is stored first and then reported with the editor's whole text.
  void eachUserChangeIsStoredThenReported() {
    Harness h;
    QTest::keyClicks(h.editor(), "1a.-5.");
    QTest::keyClick(h.editor(), Qt::Key_Backspace);
    QTest::keyClick(h.editor(), Qt::Key_Home);
    QTest::keyClick(h.editor(), Qt::Key_Delete);
    QTest::keyClick(h.editor(), Qt::Key_Z, Qt::ControlModifier);
    const std::vector<Edit> expected = {E(1, 1, "1"), E(1, 1, "1."), E(1, 1, "1.5"), E(1, 1, "1."),
                                        E(1, 1, ".")};
    QVERIFY2(h.edits == expected, qPrintable(Describe(h.edits)));
    QCOMPARE(h.table.Cell(1, 1), std::string("."));
    QCOMPARE(h.editor()->text(), QString("."));
    // Ctrl+letter reaches the key rule as its control character.
    QCOMPARE(h.keys.back(), char32_t{26});
  }

  void clipboardKeys() {
    Harness h;
    QApplication::clipboard()->setText("1.2.3");
    // Composed text meets the key rule character by character: no Chinese in a cell.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("勾5.."));
    QApplication::sendEvent(h.editor(), &composed);
    QCOMPARE(h.editor()->text(), QString("5."));
    // Pasting is not filtered, and is an edit like any other; Ctrl+V pastes as Shift+Insert
    // does, and the key rule never sees its control character.
    QTest::keyClick(h.editor(), Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(h.editor(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY2((h.edits == std::vector<Edit>{E(1, 1, "5."), E(1, 1, "5.1.2.3"),
                                           E(1, 1, "5.1.2.31.2.3")}),
             qPrintable(Describe(h.edits)));
    QVERIFY(std::find(h.keys.begin(), h.keys.end(), char32_t{22}) == h.keys.end());
  }

  void enterEscapeAndTabKeepTheCell() {
    Harness h;
    QTest::keyClicks(h.editor(), "7");
    h.edits.clear();
    QTest::keyClick(h.editor(), Qt::Key_Return);
    QTest::keyClick(h.editor(), Qt::Key_Escape);
    QCOMPARE(h.grid->Row(), 1);
    QCOMPARE(h.editor()->text(), QString("7"));
    QTest::keyClick(h.editor(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), h.after);
    QCOMPARE(h.grid->Col(), 1);
    QCOMPARE(h.grid->Row(), 1);
    QVERIFY(h.edits.empty());
    // The editor stays shown without the focus, and gets it back by Shift+Tab.
    QVERIFY(h.editor()->isVisible());
    QTest::keyClick(h.after, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), h.editor());
  }

  void leavingACellReportsItsText() {
    Harness h;
    h.table.SetCell(2, 1, "4");
    QTest::keyClicks(h.editor(), "3");
    h.edits.clear();

    QTest::keyClick(h.editor(), Qt::Key_Right);  // caret at the end: leaves the cell
    QTest::keyClick(h.editor(), Qt::Key_Down);
    QCOMPARE(h.grid->Col(), 2);
    QCOMPARE(h.grid->Row(), 2);
    h.click(3, 5);
    QCOMPARE(h.grid->Col(), 3);
    QCOMPARE(h.grid->Row(), 5);
    // A click on a fixed cell leaves the current cell where it is and still reports it.
    QTest::mouseClick(h.grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    QCOMPARE(h.grid->Row(), 5);
    const std::vector<Edit> expected = {E(1, 1, "3"), E(2, 1, "4"), E(2, 2, ""), E(3, 5, "")};
    QVERIFY2(h.edits == expected, qPrintable(Describe(h.edits)));

    // Moving the caret inside the text is not leaving the cell.
    h.edits.clear();
    QTest::keyClicks(h.editor(), "12");
    QTest::keyClick(h.editor(), Qt::Key_Left);
    QTest::keyClick(h.editor(), Qt::Key_Right);
    QCOMPARE(h.grid->Col(), 3);
    QCOMPARE(h.edits.size(), size_t{2});
    // A moved-to cell shows its text, all of it selected.
    QTest::keyClick(h.editor(), Qt::Key_Up);
    h.table.SetCell(3, 3, "99");
    QTest::keyClick(h.editor(), Qt::Key_Up);
    QCOMPARE(h.editor()->text(), QString("99"));
    QCOMPARE(h.editor()->selectedText(), QString("99"));
  }

  void writesFromCodeAreShownNotReported() {
    Harness h;
    QTest::keyClicks(h.editor(), "12");
    h.edits.clear();
    // Another cell: the editor keeps its text and caret.
    h.table.SetCell(2, 1, "8");
    QCOMPARE(h.editor()->text(), QString("12"));
    QVERIFY(!h.editor()->hasSelectedText());
    QCOMPARE(h.grid->model()->index(0, 1).data().toString(), QString("8"));
    // The current cell: the editor takes the text over, all of it selected.
    h.table.SetCell(1, 1, "5");
    QCOMPARE(h.editor()->text(), QString("5"));
    QCOMPARE(h.editor()->selectedText(), QString("5"));
    QVERIFY(h.edits.empty());
    QTest::keyClicks(h.editor(), "6");
    QCOMPARE(h.editor()->text(), QString("6"));
  }

  // A rule that writes the result into the cell being typed in replaces the typed text at once.
  void resultWrittenIntoTheEditedCell() {
    Harness h;
    h.rule = [&h](std::int32_t row) { h.table.SetCell(3, row, "5"); };
    h.grid->SetCurrentCell(3, 2);
    h.edits.clear();
    QTest::keyClicks(h.editor(), "9");
    QCOMPARE(h.editor()->text(), QString("5"));
    QCOMPARE(h.editor()->selectedText(), QString("5"));
    QCOMPARE(h.table.Cell(3, 2), std::string("5"));
    QTest::keyClicks(h.editor(), "7");
    QCOMPARE(h.editor()->text(), QString("5"));
    QVERIFY2((h.edits == std::vector<Edit>{{3, 2, "9", "9"}, {3, 2, "7", "7"}}),
             qPrintable(Describe(h.edits)));
  }

  void currentCellFollowsARemovedRow() {
    Harness h;
    h.grid->SetCurrentCell(2, 8);
    QTest::keyClicks(h.editor(), "4");
    h.table.SetCell(2, 5, "11");
    h.edits.clear();
    {
      BatchTable::UpdateScope scope(h.table);
      h.table.EmptyRows(6, 8);
      h.table.SetRowCount(6);
    }
    QCOMPARE(h.grid->Col(), 2);
    QCOMPARE(h.grid->Row(), 5);
    QCOMPARE(h.editor()->text(), QString("11"));
    QCOMPARE(QApplication::focusWidget(), h.editor());
    QVERIFY2(h.edits.empty(), qPrintable(Describe(h.edits)));
    QTest::keyClick(h.editor(), Qt::Key_End);
    QTest::keyClicks(h.editor(), "7");
    QTest::keyClick(h.editor(), Qt::Key_Down);  // no row below: stays
    QVERIFY2((h.edits == std::vector<Edit>{E(2, 5, "117")}), qPrintable(Describe(h.edits)));
    QCOMPARE(h.table.Cell(2, 8), std::string());

    // Growing again shows the emptied rows, and the editor stays where it is.
    h.table.SetRowCount(9);
    QCOMPARE(h.grid->Row(), 5);
    QCOMPARE(h.grid->model()->index(7, 1).data().toString(), QString());
  }

  // Cells hand the style only the head of a long text; what shows must be what eliding the
  // whole text shows.
  void longTextsLookAsWhenElidedWhole() {
    Harness h;
    const std::string digits = "3." + std::string(9998, '7');
    std::string wide;
    for (int k = 0; k < 300; ++k) wide += "勾股";
    h.table.SetCell(1, 3, digits);
    h.table.SetCell(2, 3, wide);
    h.table.SetCell(3, 3, "1234567890123456789012345678901234567890");
    h.table.SetCell(1, 5, digits.substr(0, 257));
    QApplication::processEvents();
    const QImage quick = h.grid->viewport()->grab().toImage();
    h.grid->setItemDelegate(new QStyledItemDelegate(h.grid));
    const QImage whole = h.grid->viewport()->grab().toImage();
    QVERIFY(quick == whole);
    h.table.SetCell(1, 3, "");
    QVERIFY(h.grid->viewport()->grab().toImage() != whole);  // the long text did show
  }

  void modelKeepsItsContract() {
    BatchTable table = MakeTable();
    BatchTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetTable(&table);
    table.SetCell(3, 2, "5");
    QCOMPARE(model.index(1, 2).data().toString(), QString("5"));
    QVERIFY(model.setData(model.index(0, 0), "3"));
    QCOMPARE(table.Cell(1, 1), std::string("3"));
    table.SetRowCount(10'001);
    QCOMPARE(model.rowCount(), 10'000);
    QCOMPARE(model.headerData(9'999, Qt::Vertical).toString(), QString("10000"));
    table.EmptyRows(2, 10'000);
    table.SetRowCount(2);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, 0).data().toString(), QString("3"));
    model.SetTable(nullptr);
    QCOMPARE(model.rowCount(), 0);
  }
};

QTEST_MAIN(StringGridTest)
#include "stringgrid_test.moc"
