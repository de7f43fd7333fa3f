// ReadTableFile on any bytes, into any of the six tables: it never throws; a refusal gives no
// table and a short message (a quoted text is cut to 40 characters); an accepted file gives a
// table with only number texts in its input columns, which comes back the same from its own
// CSV. The first byte picks the table, the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/batchtables.h"
#include "core/rowops.h"
#include "core/tablefiles.h"
#include "core/tabletext.h"
#include "fuzz/fuzz_checks.h"

namespace {

using tessora::BatchTable;

std::vector<std::string> Texts(const BatchTable& table) {
  std::vector<std::string> texts{std::to_string(table.RowCount())};
  for (std::int32_t row = 0; row < table.RowCount(); ++row) {
    for (std::int32_t col = 0; col < table.ColCount(); ++col) texts.push_back(table.Cell(col, row));
  }
  return texts;
}

tessora::ImportResult Read(const BatchTable& table, std::string bytes) {
  try {
    return tessora::ReadTableFile(table, std::move(bytes));
  } catch (...) {
    tessora::fuzz::Fail("ReadTableFile threw", "");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tessora::fuzz::Require;
  if (size == 0) return 0;
  static tessora::BatchTables tables = tessora::MakeBatchTables();
  const BatchTable& table = tables[data[0] % 6];
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const tessora::ImportResult result = Read(table, bytes);
  Require(!result.cancelled, "a cancel without a progress", bytes);
  if (!result.refusal.empty()) {
    Require(!result.table, "a table with a refusal", result.refusal);
    // The longest message with a quoted cell of 40 characters of four bytes each.
    Require(result.refusal.size() < 600, "a long refusal", result.refusal);
    return 0;
  }
  Require(static_cast<bool>(result.table), "no table and no refusal", bytes);
  const BatchTable& got = *result.table;
  Require(got.RowCount() >= 2 && got.RowCount() <= tessora::kMaxDataRows + 1, "row count",
          std::to_string(got.RowCount()));
  for (std::int32_t row = 1; row < got.RowCount(); ++row) {
    for (std::int32_t col = 1; col < got.ResultCol(); ++col) {
      std::string taken;
      Require(tessora::AppendImportedCell(got.Cell(col, row), taken) == tessora::CellJudgement::Taken,
              "an input cell that is no number", got.Cell(col, row));
    }
  }
  // What came in goes out and comes back as it is.
  std::string csv;
  tessora::WriteTableCsv(got, [&](std::string_view piece) {
    csv += piece;
    return true;
  });
  const tessora::ImportResult again = Read(table, csv);
  Require(again.refusal.empty() && again.table, "its own CSV refused", again.refusal);
  Require(Texts(*again.table) == Texts(got), "its own CSV came back otherwise", csv);
  return 0;
}
