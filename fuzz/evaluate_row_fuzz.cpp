// EvaluateRow on each of the six tables after an edit of any cell of a row: it writes at most
// that row's result cell, a failed evaluation changes no cell, only ConversionError or
// FloatingPointError escape, and a result it writes is a number text or one of the verdicts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/batchtables.h"
#include "core/numbertext.h"
#include "fuzz/fuzz_checks.h"

namespace {

using tessora::BatchTable;

std::vector<std::string> Snapshot(const BatchTable& table) {
  std::vector<std::string> cells;
  for (std::int32_t row = 0; row < table.RowCount(); ++row) {
    for (std::int32_t col = 0; col < table.ColCount(); ++col) cells.push_back(table.Cell(col, row));
  }
  return cells;
}

bool IsNumberText(const std::string& text) {
  try {
    return tessora::RealToText(tessora::TextToReal(text)) == text;
  } catch (const tessora::ConversionError&) {
    return false;
  }
}

}  // namespace

// Bytes: the table, the row, the edited column, then the row's cell texts from column 1 on,
// separated by newlines (the last one may stand in the result column).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessora;
  if (size < 3) return -1;
  BatchTables tables = MakeBatchTables();
  BatchTable& table = tables[data[0] % tables.size()];
  const std::int32_t row = 1 + data[1] % 3;
  const std::int32_t edited = 1 + data[2] % (table.ColCount() - 1);

  std::int32_t col = 1;
  std::string text;
  for (std::size_t i = 3; i <= size; ++i) {
    if (i == size || data[i] == '\n') {
      if (col < table.ColCount()) table.SetCell(col++, row, text);
      text.clear();
    } else {
      text.push_back(static_cast<char>(data[i]));
    }
  }
  // Neighbours that must stay as they are.
  for (std::int32_t c = 1; c < table.ColCount(); ++c) {
    table.SetCell(c, row - 1 == 0 ? 4 : row - 1, "7");
    table.SetCell(c, row + 1, "9");
  }

  const std::string newText = table.Cell(edited, row);
  const std::vector<std::string> before = Snapshot(table);
  const std::string oldResult = table.Cell(table.ResultCol(), row);
  const std::string detail = table.GridName() + " row " + std::to_string(row) + " col " +
                             std::to_string(edited) + " [" + newText + "]";
  try {
    EvaluateRow(table, row, newText);
  } catch (const ConversionError&) {
    fuzz::Require(Snapshot(table) == before, "a failed evaluation changed a cell", detail);
    return 0;
  } catch (const FloatingPointError&) {
    fuzz::Require(Snapshot(table) == before, "a failed evaluation changed a cell", detail);
    return 0;
  }

  std::vector<std::string> after = Snapshot(table);
  const std::size_t resultIndex =
      static_cast<std::size_t>(row) * table.ColCount() + table.ResultCol();
  const std::string result = after[resultIndex];
  after[resultIndex] = oldResult;
  fuzz::Require(after == before, "a cell beside the row's result changed", detail);
  if (result != oldResult) {
    fuzz::Require(result.empty() || result == "勾大于股" || result == "是" || result == "不是" ||
                      IsNumberText(result),
                  "a written result is no number text or verdict", result + " from " + detail);
  }
  return 0;
}
