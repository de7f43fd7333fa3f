// Spreadsheet copy and paste at scale, as the grids' menu items run them: blocks of 10,000 and
// 1,000,000 lines pasted into a shown batch table of as many rows (cells written, each row
// evaluated, the grid repainted), a 100 MB clipboard pasted into an 8-row table and the grid
// menu opened over it, and a million-row triple result copied whole onto the clipboard.
//
// The 100 MB cases report peak_growth_MB: how far the process's peak resident size rose above
// its resident size before the first paste. Run each in a process of its own
// (--benchmark_filter) so that no earlier peak hides it.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <cstdio>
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
BENCHMARK(BM_PasteIntoShownTable)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Resident sizes in MB (10^6 bytes): now, and the peak so far.
double ResidentMb() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}
double PeakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024.0 / 1e6;
}

// A clipboard of about 100 MB: 0, one line "1\t1\t..."; 1, 14 million lines "12\t34\r\n". Built
// in place as the clipboard holds it (UTF-16), so building it leaves no higher peak behind.
constexpr qsizetype kHugeBytes = 100'000'000;
void PutHugeClipboard(std::int64_t kind) {
  static const char kLine[] = "12\t34\r\n";
  const qsizetype size = kind == 0 ? kHugeBytes : qsizetype{14'000'000} * 7;
  QString text(size, Qt::Uninitialized);
  QChar* out = text.data();
  for (qsizetype i = 0; i < size; ++i) {
    out[i] = QLatin1Char(kind == 0 ? (i % 2 == 0 ? '1' : '\t') : kLine[i % 7]);
  }
  QGuiApplication::clipboard()->setText(text);
}

struct EightRowTable {
  tessora::BatchTables tables = tessora::MakeBatchTables();
  BatchTable& table = tables[static_cast<int>(TableId::Agougucalxian)];
  tessora::platform::StringGrid grid;
  EightRowTable() {
    grid.SetTable(&table);
    grid.resize(285, 195);
    grid.show();
    QApplication::processEvents();
  }
  ~EightRowTable() { grid.SetTable(nullptr); }
};

// The clipboard's text pasted at the first cell, as the menu's 粘贴 does: the one-line block
// is taken (its first two cells), the long one refused.
void BM_PasteHugeClipboard(benchmark::State& state) {
  PutHugeClipboard(state.range(0));
  EightRowTable fixture;
  const double before = ResidentMb();
  const double earlierPeak = PeakResidentMb();
  std::string warning;
  for (auto _ : state) {
    const QString text = tessora::platform::ClipboardText();
    const tessora::PasteOutcome outcome = tessora::PasteBlock(
        fixture.table, 1, 1,
        std::u16string_view(QStringView(text).utf16(), static_cast<std::size_t>(text.size())));
    warning = outcome.warning;
    fixture.grid.viewport()->repaint();
  }
  if (state.range(0) == 0 && (!warning.empty() || fixture.table.Cell(3, 1) != "1.4142135623731")) {
    state.SkipWithError("the one-line block was not pasted");
  }
  if (state.range(0) == 1 && warning.find("14000000行") == std::string::npos) {
    state.SkipWithError("the long block was not refused");
  }
  state.counters["clipboard_MB"] =
      static_cast<double>(QGuiApplication::clipboard()->text().size()) / 1e6;
  // The growth is at most peak_growth_MB; when earlier_peak_MB is as high, the paste raised no
  // peak at all.
  state.counters["peak_growth_MB"] = PeakResidentMb() - before;
  state.counters["earlier_peak_MB"] = earlierPeak - before;
  QGuiApplication::clipboard()->clear();
}
BENCHMARK(BM_PasteHugeClipboard)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(5);

// The grid's menu opened and closed over a 100 MB clipboard: whether 粘贴 is offered is read
// from the clipboard's formats.
void BM_GridMenuOverHugeClipboard(benchmark::State& state) {
  PutHugeClipboard(0);
  EightRowTable fixture;
  QMenu* menu = tessora::platform::AttachGridMenu(&fixture.grid, {[] {}, [] {}, [] {}});
  const QPoint at = fixture.grid.mapToGlobal(QPoint(60, 40));
  for (auto _ : state) {
    menu->popup(at);
    QApplication::processEvents();
    menu->hide();
  }
  if (!menu->actions().last()->isEnabled()) state.SkipWithError("粘贴 not offered");
  QGuiApplication::clipboard()->clear();
}
BENCHMARK(BM_GridMenuOverHugeClipboard)->Unit(benchmark::kMillisecond);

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
