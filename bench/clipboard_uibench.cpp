// Spreadsheet copy and paste at scale, as the grids' menu items run them: a 10,000-line block
// pasted into a shown 10,000-row batch table (cells written, each row evaluated, the grid
// repainted), and a million-row triple result copied whole onto the clipboard.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>
#include <vector>

#include "core/batchtables.h"
#include "core/tabletext.h"
#include "platform/gridmenu.h"
#include "platform/stringgrid.h"

namespace {

using tessora::BatchTable;
using tessora::TableId;

// Two different blocks, so every pass rewrites every cell and every result.
std::string Block(std::int32_t lines, std::int32_t shift) {
  std::string block;
  for (std::int32_t i = 1; i <= lines; ++i) {
    block += std::to_string(i + shift) + "\t" + std::to_string(2 * i + shift) + ".5\r\n";
  }
  return block;
}

void BM_PasteIntoShownTable(benchmark::State& state) {
  const auto rows = static_cast<std::int32_t>(state.range(0));
  tessora::BatchTables tables = tessora::MakeBatchTables();
  BatchTable& table = tables[static_cast<int>(TableId::Agougucalxian)];
  table.SetRowCount(rows + 1);
  tessora::NumberRows(table);
  tessora::platform::StringGrid grid;
  grid.SetTable(&table);
  grid.resize(285, 195);
  grid.show();
  QApplication::processEvents();
  const std::string blocks[] = {Block(rows, 0), Block(rows, 7)};
  int pass = 0;
  for (auto _ : state) {
    const tessora::PasteOutcome outcome = tessora::PasteBlock(table, 1, 1, blocks[pass++ % 2]);
    if (!outcome.warning.empty()) state.SkipWithError("paste refused");
    grid.viewport()->repaint();
  }
  state.SetItemsProcessed(state.iterations() * rows);
  grid.SetTable(nullptr);
}
BENCHMARK(BM_PasteIntoShownTable)->Arg(10'000)->Unit(benchmark::kMillisecond);

std::vector<tessora::Triple> MakeRows(std::int64_t n) {
  std::vector<tessora::Triple> rows(static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) {
    // Realistic widths: legs of 6 to 9 digits.
    const auto k = static_cast<std::uint32_t>(i + 100'000);
    rows[static_cast<std::size_t>(i)] = {3 * k * 100, 4 * k * 100, 5 * k * 100};
  }
  return rows;
}

// Text of the whole result onto the clipboard, as "全部复制" does.
void BM_CopyWholeTriples(benchmark::State& state) {
  const std::vector<tessora::Triple> rows = MakeRows(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = tessora::WholeTripleText(rows);
    bytes = text.size();
    tessora::platform::SetClipboardText(text);
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CopyWholeTriples)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
