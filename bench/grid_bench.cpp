// The batch grid at scale, shown on the offscreen platform: growing a shown grid to a million
// rows, and one keystroke in a filled row of a million-row table, each up to the repaint.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include "core/batchtables.h"
#include "core/numbertext.h"
#include "core/rowops.h"
#include "platform/stringgrid.h"

namespace {

using tessora::BatchTable;
using tessora::platform::StringGrid;

class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// A grid as the batch window has it: the cell key rule and the row rule on every edit.
struct ShownGrid {
  tessora::BatchTables tables = tessora::MakeBatchTables();
  BatchTable& table;
  StringGrid grid;
  PaintCounter counter;

  explicit ShownGrid(int tableIndex = 0) : table(tables[static_cast<std::size_t>(tableIndex)]) {
    grid.resize(285, 195);
    grid.SetTable(&table);
    grid.SetKeyHook([](char32_t ch, const QString& text) {
      return tessora::NumberKeyFilter(ch, text.toStdString());
    });
    grid.SetEditTextHandler([this](std::int32_t, std::int32_t row, const std::string& text) {
      tessora::EvaluateRow(table, row, text);
    });
    grid.viewport()->installEventFilter(&counter);
    grid.show();
    if (!QTest::qWaitForWindowExposed(&grid)) qFatal("grid not shown");
    grid.setFocus();
    QApplication::processEvents();
  }
  // Delivers the pending repaint.
  void Paint() { QApplication::processEvents(); }
};

void BM_AddMillionRowsAndScrollToEnd(benchmark::State& state) {
  ShownGrid g;
  for (auto _ : state) {
    state.PauseTiming();
    tessora::DeleteAllRows(g.table);
    g.Paint();
    const int before = g.counter.paints;
    state.ResumeTiming();

    {
      BatchTable::UpdateScope scope(g.table);
      tessora::AddRows(g.table, tessora::kMaxDataRows - 1);
    }
    g.grid.scrollToBottom();
    g.Paint();

    state.PauseTiming();
    if (g.table.RowCount() != tessora::kMaxDataRows + 1) state.SkipWithError("rows not added");
    if (g.counter.paints == before) state.SkipWithError("no repaint");
    if (g.grid.verticalScrollBar()->value() != g.grid.verticalScrollBar()->maximum()) {
      state.SkipWithError("not at the end");
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddMillionRowsAndScrollToEnd)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KeystrokeInFilledRowOfMillionRows(benchmark::State& state) {
  ShownGrid g;
  const std::int32_t last = tessora::kMaxDataRows;
  tessora::AddRows(g.table, last - (g.table.RowCount() - 1));
  g.table.SetCell(1, last, "3");
  g.grid.SetCurrentCell(2, last);
  g.Paint();
  QLineEdit* editor = g.grid.Editor();
  bool typed = false;
  for (auto _ : state) {
    // Alternately type the 4 of a 3-4-5 row and take it back: each is one keystroke that
    // recomputes the row and repaints its result.
    QTest::keyClick(editor, typed ? Qt::Key_Backspace : Qt::Key_4);
    typed = !typed;
    g.Paint();
  }
  if (g.table.Cell(3, last) != (typed ? "5" : "")) state.SkipWithError("row not recomputed");
  state.counters["paints/key"] =
      benchmark::Counter(g.counter.paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeystrokeInFilledRowOfMillionRows)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A row holding 10,000-digit texts (pasted, or typed at length): each keystroke in the row
// converts them again, and the check table also squares them exactly. Arguments: the table,
// the column typed into, and whether that cell holds a short text instead of a long one.
void BM_KeystrokeInRowWithTenThousandDigits(benchmark::State& state) {
  ShownGrid g(static_cast<int>(state.range(0)));
  const auto col = static_cast<std::int32_t>(state.range(1));
  std::string digits(10000, '0');
  std::uint32_t seed = 12345;
  for (char& ch : digits) {
    seed = seed * 1103515245u + 12345u;
    ch = static_cast<char>('0' + (seed >> 16) % 10);
  }
  digits[0] = '1';
  digits[100] = '.';  // a 100-digit whole part keeps it within the extended range
  // Ascending inputs, so the order checks pass and the rule does its full work.
  g.table.SetCell(1, 1, digits);
  for (std::int32_t c = 2; c < g.table.ResultCol(); ++c) {
    g.table.SetCell(c, 1, std::string(1, static_cast<char>('0' + c)) + digits);
  }
  if (state.range(2) != 0) g.table.SetCell(col, 1, "1");
  g.grid.SetCurrentCell(col, 1);
  g.Paint();
  QLineEdit* editor = g.grid.Editor();
  editor->end(false);
  bool typed = false;
  for (auto _ : state) {
    QTest::keyClick(editor, typed ? Qt::Key_Backspace : Qt::Key_7);
    typed = !typed;
    g.Paint();
  }
  if (g.table.Cell(g.table.ResultCol(), 1).empty()) {
    state.SkipWithError("row not evaluated");
  }
}
BENCHMARK(BM_KeystrokeInRowWithTenThousandDigits)
    ->ArgNames({"table", "col", "short"})
    ->Args({0, 1, 0})
    ->Args({0, 2, 1})
    ->Args({3, 3, 0})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
