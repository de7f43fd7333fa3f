// A million-row table out to CSV and xlsx and back in from the CSV, each through a real file
// in the temporary folder. The import benchmark also checks that every text came back.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/batchtables.h"
#include "core/numbertext.h"
#include "core/rowops.h"
#include "core/tablefiles.h"

namespace tessora {
namespace {

// Agougucalxian with a million rows of distinct legs and their hypotenuses.
BatchTable& MillionRows(BatchTables& tables) {
  // The returned reference points into the caller's tables, which must outlive it.
  BatchTable& table = tables[0];
  // Row 0 is the header, hence the extra row. The count is set first because SetCell throws for a
  // row outside the table.
  table.SetRowCount(kMaxDataRows + 1);
  for (std::int32_t row = 1; row <= kMaxDataRows; ++row) {
    table.SetCell(1, row, IntToText(row));
    // The second leg is larger by a half, so the rule's check that the first leg is not above the
    // second passes in every row: row 3 holds 3 and 3.5 and gets the root of 21.25, about 4.61.
    table.SetCell(2, row, IntToText(row) + ".5");
  }
  RecomputeRows(table, 1, kMaxDataRows);
  return table;
}

std::filesystem::path Scratch(const char* name) {
  return std::filesystem::temp_directory_path() / name;
}

// Returns false when the file cannot be opened, a piece is written short or closing fails.
bool WriteCsvFile(const BatchTable& table, const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = WriteTableCsv(table, [&](std::string_view piece) {
    return std::fwrite(piece.data(), 1, piece.size(), file) == piece.size();
  });
  // The file is closed before the write result is looked at, so it is closed after a failed write
  // too, and an error in flushing the last buffered bytes also counts.
  return std::fclose(file) == 0 && written;
}

void BM_ExportCsvMillionRows(benchmark::State& state) {
  BatchTables tables = MakeBatchTables();
  const BatchTable& table = MillionRows(tables);
  const auto path = Scratch("tessora_bench.csv");
  for (auto _ : state) {
    if (!WriteCsvFile(table, path)) state.SkipWithError("CSV not written");
  }
  // The size is read once, after the last pass and before the file is removed; opening with "wb"
  // truncates, so it is the size of one export.
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  std::filesystem::remove(path);
}
BENCHMARK(BM_ExportCsvMillionRows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportXlsxMillionRows(benchmark::State& state) {
  BatchTables tables = MakeBatchTables();
  const BatchTable& table = MillionRows(tables);
  const auto path = Scratch("tessora_bench.xlsx");
  for (auto _ : state) {
    const XlsxOutcome outcome = WriteTablesXlsx(path.string(), {{&table, "已知勾和股，计算弦"}});
    if (!outcome.error.empty()) state.SkipWithError(outcome.error.c_str());
  }
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  std::filesystem::remove(path);
}
BENCHMARK(BM_ExportXlsxMillionRows)->Unit(benchmark::kMillisecond)->Iterations(2);

// Reading the file, judging it, writing the cells and computing every result.
void BM_ImportCsvMillionRows(benchmark::State& state) {
  BatchTables tables = MakeBatchTables();
  const BatchTable& table = MillionRows(tables);
  const auto path = Scratch("tessora_bench_in.csv");
  // The input file is written once, outside the timed loop.
  if (!WriteCsvFile(table, path)) state.SkipWithError("CSV not written");
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The import yields a table of its own in the result, so the original stays unchanged as the
    // reference for the comparison.
    ImportResult result = ReadTableFile(table, std::move(bytes));
    // The comparison visits every cell and would swamp the figure, so the clock stands still for
    // it.
    state.PauseTiming();
    if (!result.refusal.empty() || !result.table) {
      state.SkipWithError("import refused");
      break;
    }
    const BatchTable& back = *result.table;
    // Row counts are compared first; the loops then stop at the first differing cell. Column 3 is
    // included, so the computed results must match as well as the inputs.
    bool same = back.RowCount() == table.RowCount();
    for (std::int32_t row = 1; same && row < table.RowCount(); ++row) {
      for (std::int32_t col = 1; same && col < table.ColCount(); ++col) {
        same = back.Cell(col, row) == table.Cell(col, row);
      }
    }
    if (!same) state.SkipWithError("the texts did not come back the same");
    // Frees the imported table while the clock is stopped, so its destruction is not timed.
    result = {};
    state.ResumeTiming();
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_ImportCsvMillionRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tessora
