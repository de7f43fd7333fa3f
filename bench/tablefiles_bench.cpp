// A million-row table out to CSV and xlsx and back in from the CSV, each through a real file
// in the temporary folder. The import benchmark also checks that every text came back.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

// The resident memory now and its peak since the last reset, in bytes, from the kernel's
// account of this process (Linux).
struct Resident {
  std::int64_t now = -1, peak = -1;
};
Resident ReadResident() {
  Resident resident;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    const auto kilobytes = [&] { return std::atoll(line.c_str() + line.find(':') + 1) * 1024; };
    if (line.rfind("VmRSS:", 0) == 0) resident.now = kilobytes();
    if (line.rfind("VmHWM:", 0) == 0) resident.peak = kilobytes();
  }
  return resident;
}
bool ResetPeak() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5"); }

// A file of about 200 MB in GB18030, as a spreadsheet set to Chinese saves it: the headers in
// Chinese, a million lines of three long numbers under them.
std::string BigGb18030File() {
  std::string bytes = "\xB9\xB4,\xB9\xC9,\xCF\xD2\r\n";  // 勾,股,弦
  bytes.reserve(std::size_t{205} << 20);
  std::string cell;
  for (std::int32_t row = 1; row <= kMaxDataRows; ++row) {
    cell = IntToText(row);
    cell.insert(0, 62 - cell.size(), '1');
    cell += ".5";
    bytes += cell;
    bytes += ',';
    bytes += cell;
    bytes += '1';
    bytes += ',';
    bytes += cell;
    bytes += "\r\n";
  }
  return bytes;
}

// The import's peak memory above what the process held before the file was read, as a
// multiple of the file's size: the file's bytes, their UTF-8, the judged cells and the new
// table at their worst moment together.
void BM_ImportGb18030PeakMemory(benchmark::State& state) {
  BatchTables tables = MakeBatchTables();
  const BatchTable& table = tables[static_cast<int>(TableId::Dsjxcheck)];
  const auto path = Scratch("tessora_bench_gb18030.csv");
  {
    const std::string bytes = BigGb18030File();
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  const auto size = static_cast<std::int64_t>(std::filesystem::file_size(path));
  double worst = 0;
  for (auto _ : state) {
    if (!ResetPeak()) {
      state.SkipWithError("the peak of resident memory cannot be reset here");
      break;
    }
    const Resident before = ReadResident();
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), size);
    ImportResult result = ReadTableFile(table, std::move(bytes));
    const Resident after = ReadResident();
    if (!result.refusal.empty() || !result.table || result.table->RowCount() != kMaxDataRows + 1) {
      state.SkipWithError("import refused");
      break;
    }
    worst = std::max(worst, static_cast<double>(after.peak - before.now) / static_cast<double>(size));
  }
  state.counters["file_MB"] = static_cast<double>(size) / 1e6;
  state.counters["peak_growth_x_file"] = worst;
  std::filesystem::remove(path);
}
BENCHMARK(BM_ImportGb18030PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace tessora
