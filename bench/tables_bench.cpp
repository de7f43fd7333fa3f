#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/batchtables.h"
#include "core/numbertext.h"
#include "core/rowops.h"
#include "core/valuefill.h"

namespace tessora {
namespace {

constexpr std::int32_t kRows = kMaxDataRows;

// Grows a fresh table to a million data rows (not timed by the callers).
void GrowToMillion(BatchTable& table) { AddRows(table, kRows - (table.RowCount() - 1)); }

// FNV-1a over every cell text of the data rows, each ended by a zero byte. Reported as a
// counter, so a change to the conversions or the storage can be checked against the figures of
// an earlier build: equal hashes, equal texts.
double TextsHash(const BatchTable& table) {
  std::uint64_t hash = 14695981039346656037u;
  const auto add = [&hash](unsigned char byte) {
    hash ^= byte;
    hash *= 1099511628211u;
  };
  for (std::int32_t row = 1; row < table.RowCount(); ++row) {
    for (std::int32_t col = 1; col < table.ColCount(); ++col) {
      for (const char ch : table.Cell(col, row)) add(static_cast<unsigned char>(ch));
      add(0);
    }
  }
  // A counter is a double: keep the 52 low bits, which it holds exactly.
  return static_cast<double>(hash & ((std::uint64_t{1} << 52) - 1));
}

void ReportHash(benchmark::State& state, const BatchTable& table) {
  state.counters["texts_hash"] = benchmark::Counter(TextsHash(table));
}

// A million-row pass is long, so a few passes are enough; each is timed by the wall clock, with
// the whole process's CPU time beside it.
void MillionRowRuns(benchmark::internal::Benchmark* bench) {
  bench->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();
}

// Times fill(tables, last) on tables[index] grown to a million rows, emptied before each pass;
// `last` is the text of the last row's number.
template <typename Fill>
void TimeFillMillionRows(benchmark::State& state, int index, const Fill& fill) {
  BatchTables tables = MakeBatchTables();
  BatchTable& table = tables[index];
  GrowToMillion(table);
  const std::string last = IntToText(kRows);
  for (auto _ : state) {
    state.PauseTiming();
    ClearTableData(table);
    state.ResumeTiming();
    const FillResult result = fill(tables, last);
    if (!result.filled) state.SkipWithError(result.warning.c_str());
  }
  benchmark::DoNotOptimize(table.Cell(2, kRows));
  state.SetItemsProcessed(state.iterations() * kRows);
  ReportHash(state, table);
}

void BM_RecomputeHypotenuseMillionRows(benchmark::State& state) {
  BatchTables tables = MakeBatchTables();
  BatchTable& table = tables[0];
  GrowToMillion(table);
  for (std::int32_t row = 1; row <= kRows; ++row) {
    table.SetCell(1, row, IntToText(row % 1000 + 1));
    table.SetCell(2, row, IntToText(row % 1000 + 1000) + ".25");
  }
  for (auto _ : state) {
    state.PauseTiming();
    for (std::int32_t row = 1; row <= kRows; ++row) table.SetCell(3, row, std::string());
    state.ResumeTiming();
    RecomputeTable(table);
  }
  benchmark::DoNotOptimize(table.Cell(3, kRows));
  state.SetItemsProcessed(state.iterations() * kRows);
  ReportHash(state, table);
}
BENCHMARK(BM_RecomputeHypotenuseMillionRows)->Apply(MillionRowRuns);

void BM_ProgressionFillMillionRows(benchmark::State& state) {
  TimeFillMillionRows(state, 4, [](BatchTables& tables, const std::string& last) {
    return ProgressionFill(tables, "1.5", "+", "0.25", "1", last, "平方计算", "底数");
  });
}
BENCHMARK(BM_ProgressionFillMillionRows)->Apply(MillionRowRuns);

void BM_ConstantFillMillionRows(benchmark::State& state) {
  TimeFillMillionRows(state, 5, [](BatchTables& tables, const std::string& last) {
    return ConstantFill(tables, "2.25", "1", last, "平方根计算", "被开方数");
  });
}
BENCHMARK(BM_ConstantFillMillionRows)->Apply(MillionRowRuns);

// The leg rule reads its result back and the check rule decides on exact decimals, so these
// two follow other paths than the hypotenuse. Inputs are varied so that all verdicts occur.
void BM_RecomputeLegAndCheckMillionRows(benchmark::State& state) {
  BatchTables tables = MakeBatchTables();
  BatchTable& leg = tables[1];
  BatchTable& check = tables[3];
  GrowToMillion(leg);
  GrowToMillion(check);
  for (std::int32_t row = 1; row <= kRows; ++row) {
    const std::int32_t k = row % 997 + 1;
    leg.SetCell(1, row, IntToText(3 * k) + (row % 3 == 0 ? ".5" : ""));
    leg.SetCell(2, row, IntToText(5 * k + row % 7 - 3));
    check.SetCell(1, row, IntToText(3 * k));
    check.SetCell(2, row, IntToText(4 * k) + (row % 5 == 0 ? ".001" : ""));
    check.SetCell(3, row, IntToText(5 * k));
  }
  for (auto _ : state) {
    state.PauseTiming();
    for (std::int32_t row = 1; row <= kRows; ++row) {
      leg.SetCell(3, row, std::string());
      check.SetCell(4, row, std::string());
    }
    state.ResumeTiming();
    RecomputeTable(leg);
    RecomputeTable(check);
  }
  state.SetItemsProcessed(state.iterations() * 2 * kRows);
  state.counters["texts_hash"] = benchmark::Counter(TextsHash(leg) + TextsHash(check));
}
BENCHMARK(BM_RecomputeLegAndCheckMillionRows)->Apply(MillionRowRuns);

void BM_AddRowsToAMillionOnAllTables(benchmark::State& state) {
  BatchTables tables = MakeBatchTables();
  RowCommandState commands;
  for (auto _ : state) {
    state.PauseTiming();
    for (BatchTable& table : tables) DeleteAllRows(table);
    state.ResumeTiming();
    commands.PendingCommand = "增加多行";
    commands.PendingCount = kRows - 1;
    const std::string warning = ApplyRowCommand(commands, tables, "全部");
    if (!warning.empty()) state.SkipWithError(warning.c_str());
  }
  benchmark::DoNotOptimize(tables[5].Cell(0, kRows));
}
BENCHMARK(BM_AddRowsToAMillionOnAllTables)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessora
