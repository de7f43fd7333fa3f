// ApplyRowCommand on any command, table-choice and count texts, run as a sequence against a
// small model of the six tables: row counts stay within 1 ... kMaxDataRows data rows, a refusal
// changes nothing, removed rows come back empty, and no cell changes but the ones a command
// empties.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/batchtables.h"
#include "core/numbertext.h"
#include "core/rowops.h"
#include "fuzz/fuzz_checks.h"

namespace {

using tessora::BatchTable;
using tessora::kMaxDataRows;

const std::array<const char*, 6> kCommands = {"添加一行", "删除一行", "删除所有行",
                                              "清除",     "增加多行", "删除多行"};

std::int32_t CountOf(const std::string& text) {
  try {
    return tessora::TextToInt(text);
  } catch (const tessora::ConversionError&) {
  }
  std::int32_t raw = 0;
  if (text.size() == sizeof raw) std::memcpy(&raw, text.data(), sizeof raw);
  return raw;
}

// The rows whose cells are compared: the first few and those around the row limit.
std::vector<std::int32_t> CheckedRows() {
  std::vector<std::int32_t> rows;
  for (std::int32_t r = 1; r <= 14; ++r) rows.push_back(r);
  for (std::int32_t r = kMaxDataRows - 8; r <= kMaxDataRows + 3; ++r) rows.push_back(r);
  return rows;
}

struct ModelTable {
  std::int32_t rowCount = 0;                                           // counts the header row
  std::map<std::pair<std::int32_t, std::int32_t>, std::string> cells;  // (col, row), data cols
  void Empty(std::int32_t first, std::int32_t last) {
    for (auto it = cells.begin(); it != cells.end();) {
      const std::int32_t row = it->first.second;
      it = row >= first && row <= last ? cells.erase(it) : std::next(it);
    }
  }
};

bool AddFits(const ModelTable& t, std::int64_t count) {
  return count >= 1 && std::int64_t{t.rowCount} - 1 + count <= kMaxDataRows;
}

// The row counts and how many cells each column holds; with everyCell, also each checked cell.
void Compare(const tessora::BatchTables& tables, const std::vector<ModelTable>& model,
             const std::string& detail, bool everyCell) {
  static const std::vector<std::int32_t> rows = CheckedRows();
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const BatchTable& table = tables[i];
    const ModelTable& m = model[i];
    // Messages are made only on a failure: making them for every check would cost more than
    // the checks.
    const auto fail = [&](const char* what, std::int32_t row, std::int32_t col) {
      tessora::fuzz::Fail(what, table.GridName() + " after " + detail + " count " +
                                    std::to_string(table.RowCount()) + " model " +
                                    std::to_string(m.rowCount) + " row " + std::to_string(row) +
                                    " col " + std::to_string(col));
    };
    if (table.RowCount() != m.rowCount) fail("row count differs from the model", 0, 0);
    if (table.RowCount() < 2 || table.RowCount() - 1 > kMaxDataRows) {
      fail("row count outside 1 ... limit data rows", 0, 0);
    }
    std::vector<std::size_t> filled(table.ColCount());
    for (const auto& [key, text] : m.cells) {
      if (key.second < m.rowCount) ++filled[key.first];
    }
    for (std::int32_t col = 1; col < table.ColCount(); ++col) {
      if (table.FilledCells(col) != filled[col])
        fail("a cell changed that no command empties", 0, col);
    }
    if (table.FilledCells(0) != 0) fail("a row number was overwritten", 0, 0);
    if (!everyCell) continue;
    for (const std::int32_t row : rows) {
      const std::string& number = table.Cell(0, row);
      if (row < m.rowCount ? number != tessora::IntToText(row) : !number.empty()) {
        fail("a row number is wrong", row, 0);
      }
      for (std::int32_t col = 1; col < table.ColCount(); ++col) {
        auto it = row < m.rowCount ? m.cells.find({col, row}) : m.cells.end();
        const std::string& cell = table.Cell(col, row);
        if (it != m.cells.end() ? cell != it->second : !cell.empty()) {
          fail("a cell differs from the model", row, col);
        }
      }
    }
  }
}

}  // namespace

// Bytes: the starting sizes, then lines taken three at a time as a command, a table choice and
// a count text. A line of one control byte stands for a known command or table name.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessora;
  if (size < 1) return -1;
  const std::vector<std::string> lines = fuzz::SplitLines(data + 1, size - 1);
  if (lines.size() > 3 * 16) return -1;

  BatchTables tables = MakeBatchTables();
  std::vector<ModelTable> model(tables.size());
  std::vector<std::string> choices;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    BatchTable& table = tables[i];
    choices.push_back(table.ChoiceName());
    // Small tables, or tables a few rows short of the limit.
    const std::int32_t dataRows = data[0] & 1
                                      ? kMaxDataRows - (data[0] >> 1) % 4 - static_cast<int>(i % 2)
                                      : 1 + ((data[0] >> 1) + 3 * static_cast<int>(i)) % 10;
    table.SetRowCount(dataRows + 1);
    model[i].rowCount = dataRows + 1;
    for (const std::int32_t row : CheckedRows()) {
      if (row > dataRows) continue;
      for (std::int32_t col = 1; col < table.ColCount(); ++col) {
        const std::string text = IntToText(row) + "." + IntToText(col);
        table.SetCell(col, row, text);
        model[i].cells[{col, row}] = text;
      }
    }
  }
  std::vector<std::string> commands(kCommands.begin(), kCommands.end());
  choices.push_back("全部");

  RowCommandState state;
  std::string detail;
  for (std::size_t k = 0; k < lines.size(); k += 3) {
    const std::string command = fuzz::Pick(lines[k], commands);
    const std::string choice = fuzz::Pick(k + 1 < lines.size() ? lines[k + 1] : "", choices);
    const std::int32_t count = CountOf(k + 2 < lines.size() ? lines[k + 2] : "");
    state.PendingCommand = command;
    state.PendingCount = count;
    detail += "[" + command + "|" + choice + "|" + std::to_string(count) + "]";

    // The model: which tables, then all or nothing.
    std::vector<std::size_t> chosen;
    for (std::size_t i = 0; i < tables.size(); ++i) {
      if (choice == "全部" || tables[i].ChoiceName() == choice) chosen.push_back(i);
    }
    std::size_t op = 0;
    while (op < kCommands.size() && command != kCommands[op]) ++op;
    std::string expectedWarning;
    if (op < kCommands.size() && !chosen.empty()) {
      const bool several = op == 4 || op == 5;
      if (several && count < 1) {
        expectedWarning = kRowCountWarning;
      } else if (op == 0 || op == 4) {
        for (const std::size_t i : chosen) {
          if (!AddFits(model[i], op == 0 ? 1 : count)) expectedWarning = kRowLimitWarning;
        }
      }
      if (expectedWarning.empty()) {
        for (const std::size_t i : chosen) {
          ModelTable& m = model[i];
          const std::int32_t r = m.rowCount;
          switch (op) {
            case 0:
              ++m.rowCount;
              break;
            case 1:
              if (r <= 2) {
                m.Empty(1, r - 1);
              } else {
                m.Empty(r - 1, r - 1);
                --m.rowCount;
              }
              break;
            case 2:
              m.Empty(1, r - 1);
              m.rowCount = 2;
              break;
            case 3:
              m.Empty(1, r - 1);
              break;
            case 4:
              m.rowCount += count;
              break;
            default: {
              const std::int64_t removed = std::int64_t{r} - count <= 2 ? r - 2 : count;
              if (removed > 0) {
                m.Empty(static_cast<std::int32_t>(r - removed), r - 1);
                m.rowCount = static_cast<std::int32_t>(r - removed);
              }
              break;
            }
          }
        }
      }
    }

    const std::string warning = ApplyRowCommand(state, tables, choice);
    fuzz::Require(state.PendingCommand.empty(), "the pending command was not emptied", detail);
    fuzz::Require(warning == expectedWarning, "the warning differs from the model",
                  detail + " got [" + warning + "] model [" + expectedWarning + "]");
    // After each command the counts; every cell once at the end. That finds a cell emptied or
    // kept wrongly at the step that did it, at a fraction of the cost of comparing every cell
    // after every step.
    Compare(tables, model, detail, false);
  }
  Compare(tables, model, detail, true);
  return 0;
}
