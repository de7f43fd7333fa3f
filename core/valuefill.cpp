#include "core/valuefill.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <variant>

#include "core/decimaltext.h"
#include "core/numbertext.h"
#include "core/parallel.h"

namespace tessora {
namespace {

const char kRowsEmptyOrZero[] = "添加值的起始行和结束行均不能为空或0！";

// Typed row texts are digits only. A pasted number with a sign or a space can read below 1,
// and a fill must never write outside the data rows, so such a number is refused with the
// empty-or-zero warning, as is any number below 1 ("0.5", "."). Every other text goes on to
// the conversions, which name it: "abc" is no number, "1.5" is no row number.
bool IsRefusedRowText(const std::string& text) {
  if (text.empty() || AllZeros(text)) return true;
  const auto number = detail::ParseDecimalText(text);
  if (!number) return false;
  if (text.find_first_of(" +-") != std::string::npos) return true;
  // The value is digits × 10^exponent with no leading zero in digits, so it reaches 1 exactly
  // when the digits and the exponent together place a digit before the decimal point.
  return number->digits.empty() ||
         static_cast<std::int64_t>(number->digits.size()) + number->exponent < 1;
}

struct FillTarget {
  BatchTable* table = nullptr;
  std::int32_t col = 0;
  std::int32_t first = 0, last = 0;
};

// The checks the two fills share after their value checks, in their order. Gives the warning
// of the first that fails, or where to write.
std::variant<std::string, FillTarget> CheckRowsAndTarget(BatchTables& tables,
                                                         const std::string& startText,
                                                         const std::string& endText,
                                                         const std::string& tableName,
                                                         const std::string& columnName) {
  if (IsRefusedRowText(startText) || IsRefusedRowText(endText)) {
    return std::string(kRowsEmptyOrZero);
  }
  if (RealTextAbove(startText, endText)) {
    return std::string("添加值的起始行不能大于结束行！");
  }
  if (tableName.empty()) return std::string("要添加值的表格不能为空！");
  if (columnName.empty()) return std::string("要添加值的列不能为空！");
  FillTarget target;
  target.first = TextToInt(startText);
  target.last = TextToInt(endText);
  for (BatchTable& table : tables) {
    if (table.FillName() != tableName) continue;
    for (std::int32_t col = 1; col < table.ResultCol(); ++col) {
      if (table.Header(col) == columnName) {
        target.table = &table;
        target.col = col;
      }
    }
    break;
  }
  if (target.table == nullptr) return std::string("要添加值的表格或列不存在！");
  const std::int32_t dataRows = target.table->RowCount() - 1;
  if (target.first > dataRows || target.last > dataRows) {
    return std::string("添加值的起始行和结束行均不能大于表格总行数！");
  }
  return target;
}

FillResult Refused(std::string warning) { return FillResult{false, std::move(warning)}; }

// One step of a progression: extended arithmetic on the two 64-bit values, then stored as a
// 64-bit value again. Returns nullopt for an operator that is none of the four.
std::optional<double> NextValue(double x, const std::string& op, double step) {
  const Extended lx = x, ls = step;
  Extended next;
  if (op == "+") {
    next = lx + ls;
  } else if (op == "-") {
    next = lx - ls;
  } else if (op == "×") {
    next = lx * ls;
  } else if (op == "÷") {
    if (ls == 0) {
      throw FloatingPointError(lx == 0 ? FloatingPointErrorKind::InvalidOperation
                                       : FloatingPointErrorKind::DivisionByZero);
    }
    next = lx / ls;
  } else {
    return std::nullopt;
  }
  return NarrowToDouble(CheckExtended(next));
}

}  // namespace

std::optional<ColumnChoice> ColumnChoices(const std::string& tableName) {
  // Names and headers never change, so one set of empty tables answers every call.
  static const BatchTables kLayouts = MakeBatchTables();
  for (const BatchTable& table : kLayouts) {
    if (table.FillName() != tableName) continue;
    ColumnChoice choice;
    for (std::int32_t col = 1; col < table.ResultCol(); ++col) {
      choice.columns.push_back(table.Header(col));
    }
    // With a single input column there is nothing to choose, so it is chosen already.
    if (choice.columns.size() == 1) choice.text = choice.columns.front();
    return choice;
  }
  return std::nullopt;
}

FillResult ConstantFill(BatchTables& tables, const std::string& valueText,
                        const std::string& startText, const std::string& endText,
                        const std::string& tableName, const std::string& columnName) {
  if (valueText.empty() || valueText == kConstantFillPrompt) return Refused("添加的值不能为空！");
  auto checked = CheckRowsAndTarget(tables, startText, endText, tableName, columnName);
  if (auto* warning = std::get_if<std::string>(&checked)) return Refused(std::move(*warning));
  const FillTarget& target = std::get<FillTarget>(checked);

  BatchTable& table = *target.table;
  BatchTable::UpdateScope scope(table);
  table.ReserveCells(target.col, static_cast<std::size_t>(target.last) + 1);
  for (std::int32_t row = target.first;; ++row) {
    table.SetCell(target.col, row, valueText);
    if (row == target.last) break;
  }
  RecomputeTable(table);
  return FillResult{true, {}};
}

FillResult ProgressionFill(BatchTables& tables, const std::string& baseText,
                           const std::string& operatorText, const std::string& stepText,
                           const std::string& startText, const std::string& endText,
                           const std::string& tableName, const std::string& columnName) {
  if (baseText.empty() || baseText == kProgressionFillPrompt) {
    return Refused("添加的值的基数不能为空！");
  }
  if (operatorText.empty()) return Refused("请选择递增符号！");
  if (stepText.empty()) return Refused("请输入递增值！");
  if (AllZeros(stepText)) return Refused("递增值不能为0！");
  auto checked = CheckRowsAndTarget(tables, startText, endText, tableName, columnName);
  if (auto* warning = std::get_if<std::string>(&checked)) return Refused(std::move(*warning));
  const FillTarget& target = std::get<FillTarget>(checked);

  const double base = NarrowToDouble(TextToReal(baseText));
  const double step = NarrowToDouble(TextToReal(stepText));
  BatchTable& table = *target.table;
  BatchTable::UpdateScope scope(table);
  table.ReserveCells(target.col, static_cast<std::size_t>(target.last) + 1);
  // The running value is a chain, so it is worked out row after row; its texts, the costly
  // part, are then made on all processors and written in row order, a batch at a time. A
  // failing step keeps the rows before it written, as a plain loop would.
  std::vector<double> values;
  std::vector<std::string> texts;
  std::exception_ptr error;
  double x = base;
  bool started = false;
  std::int32_t row = target.first - 1;  // the last row given a value
  for (bool done = false; !done;) {
    values.clear();
    try {
      while (values.size() < detail::kBatchItems) {
        if (started) {
          if (row == target.last) break;
          const std::optional<double> next = NextValue(x, operatorText, step);
          if (!next) {
            done = true;
            break;
          }
          x = *next;
        }
        started = true;
        ++row;
        values.push_back(x);
      }
    } catch (...) {
      error = std::current_exception();
    }
    if (error || row == target.last) done = true;
    texts.resize(values.size());
    detail::ForEachPart(values.size(), detail::PartsFor(values.size()),
                        [&](unsigned, std::size_t begin, std::size_t end) {
                          for (std::size_t i = begin; i < end; ++i)
                            texts[i] = RealToText(values[i]);
                        });
    const std::int32_t batchFirst = row - static_cast<std::int32_t>(values.size()) + 1;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      table.SetCell(target.col, batchFirst + static_cast<std::int32_t>(i), std::move(texts[i]));
    }
    if (error) std::rethrow_exception(error);
  }
  RecomputeTable(table);
  return FillResult{true, {}};
}

void RecomputeTable(BatchTable& table) {
  BatchTable::UpdateScope scope(table);
  RecomputeRows(table, 1, table.RowCount() - 1);
}

}  // namespace tessora
