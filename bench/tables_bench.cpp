#include <benchmark/benchmark.h>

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
}
BENCHMARK(BM_RecomputeHypotenuseMillionRows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ProgressionFillMillionRows(benchmark::State& state) {
  BatchTables tables = MakeBatchTables();
  BatchTable& table = tables[4];
  GrowToMillion(table);
  const std::string last = IntToText(kRows);
  for (auto _ : state) {
    state.PauseTiming();
    ClearTableData(table);
    state.ResumeTiming();
    const FillResult result =
        ProgressionFill(tables, "1.5", "+", "0.25", "1", last, "平方计算", "底数");
    if (!result.filled) state.SkipWithError(result.warning.c_str());
  }
  benchmark::DoNotOptimize(table.Cell(2, kRows));
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ProgressionFillMillionRows)->Unit(benchmark::kMillisecond)->Iterations(3);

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
