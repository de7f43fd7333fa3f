#pragma once
// Row commands of batch mode: the pending command texts and the six table operations.

#include <cstdint>
#include <string>

#include "core/batchtables.h"

namespace tessora {

// The most data rows a table may have. Adds beyond it are refused with kRowLimitWarning.
inline constexpr std::int32_t kMaxDataRows = 1'000'000;
extern const char* const kRowLimitWarning;
// The warning for a several-rows command whose count is below 1.
extern const char* const kRowCountWarning;

// The row-count dialog's check of its text: the warning of the first refusal, or the count.
// A pasted "-3" or "+0" converts to a count below 1 and is refused with kRowCountWarning.
// Throws ConversionError for a text TextToInt cannot convert.
struct RowCountCheck {
  std::string warning;  // empty when the count is accepted
  std::int32_t count = 0;
};
RowCountCheck CheckRowCount(const std::string& text);

// The file commands of the batch window, which also ask for their table first.
enum class FileCommand { None, Export, Import };

// The pending state of the row commands. One instance lives as long as the program; it is
// passed explicitly rather than kept in globals.
struct RowCommandState {
  std::string PendingCommand;  // "添加一行", "删除一行", "删除所有行", "清除", "增加多行",
                               // "删除多行" or empty
  std::string PendingCountCommand;  // "增加多行" or "删除多行"; never emptied once set
  std::int32_t PendingCount = 0;    // last count accepted by the row-count dialog (>= 1)
  // Set instead of PendingCommand while the table choice is for a file command; every row
  // command resets it.
  FileCommand PendingFile = FileCommand::None;
};

// Each leaves the table unchanged where it would break the limits: an add beyond kMaxDataRows,
// a count below 1. ApplyRowCommand is where such a refusal gets its warning.
void AddOneRow(BatchTable& table);
void DeleteOneRow(BatchTable& table);
void DeleteAllRows(BatchTable& table);
void ClearTableData(BatchTable& table);
void AddRows(BatchTable& table, std::int32_t count);
void DeleteRows(BatchTable& table, std::int32_t count);

// Carries out state.PendingCommand on the table whose choice name is `choice`, or on all six
// for "全部", then empties PendingCommand. Returns a warning text when the command was refused
// as a whole (an add beyond kMaxDataRows, or a several-rows count below 1), else empty.
std::string ApplyRowCommand(RowCommandState& state, BatchTables& tables, const std::string& choice);

}  // namespace tessora
