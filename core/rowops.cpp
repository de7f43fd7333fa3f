#include "core/rowops.h"

#include <vector>

#include "core/numbertext.h"

namespace tessora {

const char* const kRowLimitWarning = "表格的行数不能超过1000000行！";
const char* const kRowCountWarning = "行数必须大于0！";

RowCountCheck CheckRowCount(const std::string& text) {
  if (text.empty()) return {"行数不能为空！"};
  if (AllZeros(text)) return {"行数不能为0！"};
  const std::int32_t count = TextToInt(text);
  if (count < 1) return {kRowCountWarning};
  return {{}, count};
}

namespace {

// In 64 bits, so a count near the 32-bit limit cannot wrap before it is compared.
bool AddFits(const BatchTable& table, std::int64_t count) {
  return count >= 1 && std::int64_t{table.RowCount()} - 1 + count <= kMaxDataRows;
}

enum class RowOp { None, AddOne, DeleteOne, DeleteAll, Clear, AddMany, DeleteMany };

RowOp PickOp(const std::string& command) {
  if (command == "添加一行") return RowOp::AddOne;
  if (command == "删除一行") return RowOp::DeleteOne;
  if (command == "删除所有行") return RowOp::DeleteAll;
  if (command == "清除") return RowOp::Clear;
  if (command == "增加多行") return RowOp::AddMany;
  if (command == "删除多行") return RowOp::DeleteMany;
  return RowOp::None;
}

}  // namespace

void AddOneRow(BatchTable& table) {
  if (!AddFits(table, 1)) return;
  // The new row's number comes with the row (numbers are made on read).
  table.SetRowCount(table.RowCount() + 1);
}

// Every removal empties the rows before it lowers the count: a grid that shows the table must
// see the emptied texts (its cell editor takes them over) before the rows go.
void DeleteOneRow(BatchTable& table) {
  const std::int32_t count = table.RowCount();
  if (count <= 2) {
    table.EmptyRows(1, count - 1);
    return;
  }
  table.EmptyRows(count - 1, count - 1);
  table.SetRowCount(count - 1);
}

void DeleteAllRows(BatchTable& table) {
  table.EmptyRows(1, table.RowCount() - 1);
  table.SetRowCount(2);
}

void ClearTableData(BatchTable& table) { table.EmptyRows(1, table.RowCount() - 1); }

void AddRows(BatchTable& table, std::int32_t count) {
  if (!AddFits(table, count)) return;
  table.SetRowCount(table.RowCount() + count);
  NumberRows(table);
}

void DeleteRows(BatchTable& table, std::int32_t count) {
  if (count < 1) return;
  const std::int64_t rows = table.RowCount();
  const std::int64_t removed = rows - count <= 2 ? rows - 2 : count;
  if (removed <= 0) return;
  table.EmptyRows(static_cast<std::int32_t>(rows - removed), static_cast<std::int32_t>(rows - 1));
  table.SetRowCount(static_cast<std::int32_t>(rows - removed));
}

std::string ApplyRowCommand(RowCommandState& state, BatchTables& tables,
                            const std::string& choice) {
  const RowOp op = PickOp(state.PendingCommand);
  state.PendingCommand.clear();
  if (op == RowOp::None) return {};

  std::vector<BatchTable*> chosen;
  for (BatchTable& table : tables) {
    if (choice == "全部" || table.ChoiceName() == choice) chosen.push_back(&table);
  }
  if (chosen.empty()) return {};

  const std::int32_t count = state.PendingCount;
  if ((op == RowOp::AddMany || op == RowOp::DeleteMany) && count < 1) return kRowCountWarning;
  if (op == RowOp::AddOne || op == RowOp::AddMany) {
    // All or nothing: "全部" must not leave some tables grown and others not.
    const std::int32_t added = op == RowOp::AddOne ? 1 : count;
    for (const BatchTable* table : chosen) {
      if (!AddFits(*table, added)) return kRowLimitWarning;
    }
  }

  for (BatchTable* table : chosen) {
    BatchTable::UpdateScope scope(*table);
    switch (op) {
      case RowOp::AddOne:
        AddOneRow(*table);
        break;
      case RowOp::DeleteOne:
        DeleteOneRow(*table);
        break;
      case RowOp::DeleteAll:
        DeleteAllRows(*table);
        break;
      case RowOp::Clear:
        ClearTableData(*table);
        break;
      case RowOp::AddMany:
        AddRows(*table, count);
        break;
      case RowOp::DeleteMany:
        DeleteRows(*table, count);
        break;
      case RowOp::None:
        break;
    }
  }
  return {};
}

}  // namespace tessora
