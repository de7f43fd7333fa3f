// The result grid's model: compact rows in, cell texts out, and the grid's empty-row rules.

#include "ui/triplemodel.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

using tessora::Triple;
using tessora::ui::TripleTableModel;

namespace {

// The row's number (the fixed column), then its three cells.
QStringList Row(const TripleTableModel& model, int row) {
  QStringList cells{model.headerData(row, Qt::Vertical).toString()};
  for (int c = 0; c < model.columnCount(); ++c) cells << model.index(row, c).data().toString();
  return cells;
}

}  // namespace

class TripleModelTest : public QObject {
  Q_OBJECT

 private slots:
  void startsWithHeaderAndElevenEmptyRows() {
    TripleTableModel model;
    QCOMPARE(model.rowCount(), 11);
    QCOMPARE(model.columnCount(), 3);
    const QStringList headers{"勾", "股", "弦"};
    for (int c = 0; c < 3; ++c) {
      QCOMPARE(model.headerData(c, Qt::Horizontal).toString(), headers[c]);
    }
    for (int r = 0; r < 11; ++r) QCOMPARE(Row(model, r), QStringList({"", "", "", ""}));
  }

  void rowsAreNumberedAndWritten() {
    TripleTableModel model;
    // The last hypotenuse is past the 32-bit integer range and must still print whole.
    model.SetRows({{3, 4, 5}, {5, 12, 13}, {1'500'000'000, 2'000'000'000, 2'500'000'000}});
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(Row(model, 0), QStringList({"1", "3", "4", "5"}));
    QCOMPARE(Row(model, 1), QStringList({"2", "5", "12", "13"}));
    QCOMPARE(Row(model, 2), QStringList({"3", "1500000000", "2000000000", "2500000000"}));
  }

  void emptyResultLeavesOneEmptyRow() {
    TripleTableModel model;
    model.SetRows({{3, 4, 5}, {6, 8, 10}});
    model.SetRows({});
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(Row(model, 0), QStringList({"", "", "", ""}));
  }

  // Millions of rows show at once: the view asks only for what is on screen, and jumping to
  // the end reaches the last row with its own number.
  void millionsOfRowsShowAndScroll() {
    constexpr int kRows = 5'000'000;
    std::vector<Triple> rows(kRows);
    for (int i = 0; i < kRows; ++i) {
      const auto k = static_cast<std::uint32_t>(i + 1);
      rows[i] = {3 * k, 4 * k, 5 * k};
    }
    TripleTableModel model;
    model.SetRows(std::move(rows));
    QTableView view;
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.setModel(&model);
    view.resize(400, 260);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setCurrentIndex(model.index(0, 0));
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(view.currentIndex().row(), kRows - 1);
    QCOMPARE(Row(model, kRows - 1), QStringList({"5000000", "15000000", "20000000", "25000000"}));
    QVERIFY(view.indexAt(view.viewport()->rect().bottomLeft() + QPoint(5, -5)).row() > kRows - 20);
  }
};

QTEST_MAIN(TripleModelTest)
#include "triplemodel_test.moc"
