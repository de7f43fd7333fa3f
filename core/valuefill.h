#pragma once
// Value fills of batch mode: a constant or a progression into one input column.

#include <optional>
#include <string>
#include <vector>

#include "core/batchtables.h"

namespace tessora {

// The grey prompts of the value boxes of the two fill dialogs; a value equal to its prompt
// counts as empty.
inline constexpr const char kConstantFillPrompt[] = "请输入要添加的值";
inline constexpr const char kProgressionFillPrompt[] = "请输入要添加的值的基数";

// The column box of the fill dialogs after a table was chosen.
struct ColumnChoice {
  std::vector<std::string> columns;  // the list entries, in order
  std::string text;                  // the column box's text afterwards
};
// nullopt for a text that names none of the six tables: list and text stay unchanged.
std::optional<ColumnChoice> ColumnChoices(const std::string& tableName);

struct FillResult {
  bool filled = false;
  std::string warning;  // the refusal's text when !filled
};

// Both throw ConversionError / FloatingPointError as the conversions and the recompute do.
FillResult ConstantFill(BatchTables& tables, const std::string& valueText,
                        const std::string& startText, const std::string& endText,
                        const std::string& tableName, const std::string& columnName);
FillResult ProgressionFill(BatchTables& tables, const std::string& baseText,
                           const std::string& operatorText, const std::string& stepText,
                           const std::string& startText, const std::string& endText,
                           const std::string& tableName, const std::string& columnName);

// Re-evaluates the result cell of every data row.
void RecomputeTable(BatchTable& table);

}  // namespace tessora
