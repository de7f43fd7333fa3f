// ConstantFill and ProgressionFill on any texts for the value or base, operator, step, rows,
// table and column, against a small model: the refusal the checks call for, in their order; a
// refusal or an error before writing changes nothing; a fill writes only rows 1 ... R of the
// named input column (the value, or the progression the model computes) and the result column
// of that table, and leaves every other table alone.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/batchtables.h"
#include "core/decimaltext.h"
#include "core/numbertext.h"
#include "core/valuefill.h"
#include "fuzz/fuzz_checks.h"

namespace {

using tessora::BatchTable;
using tessora::BatchTables;

using Snapshot = std::vector<std::vector<std::string>>;  // per table: row count, then cells

Snapshot Take(const BatchTables& tables) {
  Snapshot snap;
  for (const BatchTable& table : tables) {
    std::vector<std::string>& cells = snap.emplace_back();
    cells.push_back(std::to_string(table.RowCount()));
    for (std::int32_t row = 0; row < table.RowCount(); ++row) {
      for (std::int32_t col = 0; col < table.ColCount(); ++col)
        cells.push_back(table.Cell(col, row));
    }
  }
  return snap;
}

bool AllZeros(const std::string& text) {
  return !text.empty() && text.find_first_not_of('0') == std::string::npos;
}

bool RefusedRow(const std::string& text) {
  if (text.empty() || AllZeros(text)) return true;
  const auto number = tessora::detail::ParseDecimalText(text);
  if (!number) return false;  // not a number at all
  if (text.find_first_of(" +-") != std::string::npos) return true;
  // The exact value written, not its rounding: 0.999... (forty nines) is below 1 although it
  // converts to 1. With no leading zero in the digits, the value is 0.d1d2... × 10^(n + e).
  return number->digits.empty() ||
         static_cast<std::int64_t>(number->digits.size()) + number->exponent < 1;
}

struct Texts {
  bool progression = false;
  std::string value, op, step, start, end, table, column;
};

// What the model expects: a refusal with its text, an error before anything is written, or a
// fill of rows first ... last of column col of table `index`.
struct Expected {
  std::string refusal;
  bool errorBeforeWriting = false;
  std::size_t index = 0;
  std::int32_t col = 0, first = 0, last = 0;
};

Expected Model(const BatchTables& tables, const Texts& t) {
  using namespace tessora;
  Expected e;
  if (!t.progression) {
    if (t.value.empty() || t.value == "请输入要添加的值") return {"添加的值不能为空！"};
  } else {
    if (t.value.empty() || t.value == "请输入要添加的值的基数") return {"添加的值的基数不能为空！"};
    if (t.op.empty()) return {"请选择递增符号！"};
    if (t.step.empty()) return {"请输入递增值！"};
    if (AllZeros(t.step)) return {"递增值不能为0！"};
  }
  // The rows' message takes empty and all-zero texts, and numbers that could name a row outside
  // 1 ... R: written with a sign or a space, or below 1. Any other text goes on to the
  // conversions, which report it.
  if (RefusedRow(t.start) || RefusedRow(t.end)) return {"添加值的起始行和结束行均不能为空或0！"};
  try {
    if (TextToReal(t.start) > TextToReal(t.end)) return {"添加值的起始行不能大于结束行！"};
  } catch (const ConversionError&) {
    e.errorBeforeWriting = true;
    return e;
  }
  if (t.table.empty()) return {"要添加值的表格不能为空！"};
  if (t.column.empty()) return {"要添加值的列不能为空！"};
  try {
    e.first = TextToInt(t.start);
    e.last = TextToInt(t.end);
  } catch (const ConversionError&) {
    e.errorBeforeWriting = true;
    return e;
  }
  bool found = false;
  for (std::size_t i = 0; i < tables.size() && !found; ++i) {
    if (tables[i].FillName() != t.table) continue;
    for (std::int32_t col = 1; col < tables[i].ResultCol(); ++col) {
      if (tables[i].Header(col) == t.column) {
        e.index = i;
        e.col = col;
        found = true;
      }
    }
    break;
  }
  if (!found) return {"要添加值的表格或列不存在！"};
  const std::int32_t rows = tables[e.index].RowCount() - 1;
  if (e.first > rows || e.last > rows) return {"添加值的起始行和结束行均不能大于表格总行数！"};
  return e;
}

// The texts a progression writes into rows first ..., as far as it gets before an error.
std::vector<std::string> ProgressionTexts(const Texts& t, const Expected& e, bool& fails) {
  using namespace tessora;
  std::vector<std::string> texts;
  fails = true;
  double x = 0, step = 0;
  try {
    x = NarrowToDouble(TextToReal(t.value));
    step = NarrowToDouble(TextToReal(t.step));
  } catch (const ConversionError&) {
    return texts;
  } catch (const FloatingPointError&) {
    return texts;
  }
  texts.push_back(RealToText(x));
  const bool known = t.op == "+" || t.op == "-" || t.op == "×" || t.op == "÷";
  for (std::int32_t row = e.first; known && row < e.last; ++row) {
    // The model steps on the x87 unit's own extended type, the core on its Extended: the two
    // must agree.
    const long double lx = x, ls = step;
    long double next = 0;
    if (t.op == "+") next = lx + ls;
    if (t.op == "-") next = lx - ls;
    if (t.op == "×") next = lx * ls;
    if (t.op == "÷") {
      if (ls == 0) return texts;
      next = lx / ls;
    }
    if (!std::isfinite(next) || !std::isfinite(static_cast<double>(next))) return texts;
    x = static_cast<double>(next);
    texts.push_back(RealToText(x));
  }
  fails = false;
  return texts;
}

}  // namespace

// Bytes: the kind of fill and the tables' sizes, a seed for the cells already there, then the
// texts separated by newlines: value, start, end, table, column for a constant fill; base,
// operator, step, start, end, table, column for a progression. A table, column or operator text
// of one control byte stands for one of the known texts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessora;
  if (size < 2) return -1;
  const std::vector<std::string> lines = fuzz::SplitLines(data + 2, size - 2, 7);

  BatchTables tables = MakeBatchTables();
  std::vector<std::string> names;
  std::uint32_t seed = data[1] * 2654435761U + 1;
  const std::array<const char*, 8> samples = {"", "3", "4", "5", "12", "0.5", "", "x"};
  for (std::size_t i = 0; i < tables.size(); ++i) {
    BatchTable& table = tables[i];
    names.push_back(table.FillName());
    table.SetRowCount(2 + ((data[0] >> 1) + static_cast<int>(i)) % 7);
    for (std::int32_t row = 1; row < table.RowCount(); ++row) {
      for (std::int32_t col = 1; col < table.ColCount(); ++col) {
        seed = seed * 1103515245U + 12345U;
        // Mostly numbers; now and then a text no row rule can read.
        table.SetCell(col, row, col == table.ResultCol() ? "old" : samples[(seed >> 16) % 8]);
      }
    }
  }

  Texts t;
  t.progression = data[0] & 1;
  std::size_t k = 0;
  t.value = lines[k++];
  if (t.progression) {
    t.op = fuzz::Pick(lines[k++], {"+", "-", "×", "÷", "x"});
    t.step = lines[k++];
  }
  t.start = lines[k++];
  t.end = lines[k++];
  t.table = fuzz::Pick(lines[k++], names);
  std::vector<std::string> headers;
  for (const BatchTable& table : tables) {
    if (table.FillName() != t.table) continue;
    for (std::int32_t col = 0; col < table.ColCount(); ++col) headers.push_back(table.Header(col));
  }
  t.column = fuzz::Pick(lines[k++], headers);
  const std::string detail = std::string(t.progression ? "progression" : "constant") + " [" +
                             t.value + "|" + t.op + "|" + t.step + "|" + t.start + "|" + t.end +
                             "|" + t.table + "|" + t.column + "]";

  const Expected e = Model(tables, t);
  const Snapshot before = Take(tables);
  FillResult result;
  bool threw = false;
  try {
    result = t.progression
                 ? ProgressionFill(tables, t.value, t.op, t.step, t.start, t.end, t.table, t.column)
                 : ConstantFill(tables, t.value, t.start, t.end, t.table, t.column);
  } catch (const ConversionError&) {
    threw = true;
  } catch (const FloatingPointError&) {
    threw = true;
  }
  const Snapshot after = Take(tables);

  if (!e.refusal.empty() || e.errorBeforeWriting) {
    if (!e.refusal.empty()) {
      fuzz::Require(!threw && !result.filled && result.warning == e.refusal,
                    "not the refusal the checks call for",
                    detail + " got [" + result.warning + "] expected [" + e.refusal + "]");
    } else {
      fuzz::Require(threw, "a row text beyond the integer range did not fail", detail);
    }
    fuzz::Require(after == before, "a refused fill changed a table", detail);
    return 0;
  }
  fuzz::Require(threw || result.filled, "a fill the checks allow was refused",
                detail + " [" + result.warning + "]");

  // Every other table, and the row counts, stay as they were.
  for (std::size_t i = 0; i < tables.size(); ++i) {
    if (i != e.index) fuzz::Require(after[i] == before[i], "another table changed", detail);
  }
  const BatchTable& table = tables[e.index];
  fuzz::Require(after[e.index][0] == before[e.index][0], "the row count changed", detail);

  std::vector<std::string> written;
  bool progressionFails = false;
  if (t.progression) {
    written = ProgressionTexts(t, e, progressionFails);
    // An operator that is none of the four writes the base only.
  } else {
    written.assign(static_cast<std::size_t>(e.last - e.first + 1), t.value);
  }
  if (progressionFails) fuzz::Require(threw, "a progression that overflows did not fail", detail);
  for (std::int32_t row = 1; row < table.RowCount(); ++row) {
    for (std::int32_t col = 1; col < table.ResultCol(); ++col) {
      const std::size_t index = 1 + static_cast<std::size_t>(row * table.ColCount() + col);
      const std::string& old = before[e.index][index];
      const std::string& now = after[e.index][index];
      // Messages are made only on a failure: making them for every cell costs more than the
      // checks.
      const auto fail = [&](const char* what) {
        fuzz::Fail(what, detail + " row " + std::to_string(row) + " col " + std::to_string(col) +
                             " [" + now + "]");
      };
      if (col != e.col || row < e.first || row > e.last) {
        if (now != old) fail("a cell outside the filled range changed");
        continue;
      }
      const auto offset = static_cast<std::size_t>(row - e.first);
      if (offset < written.size()) {
        if (now != written[offset]) fail("a filled cell differs from the model");
      } else if (now != old) {
        fail("a cell after the progression stopped changed");
      }
    }
  }
  if (!threw) {
    // After a completed fill, a row with an empty input has an empty result.
    for (std::int32_t row = 1; row < table.RowCount(); ++row) {
      bool empty = false;
      for (std::int32_t col = 1; col < table.ResultCol(); ++col)
        empty |= table.Cell(col, row).empty();
      if (empty && !table.Cell(table.ResultCol(), row).empty()) {
        fuzz::Fail("a row with an empty input kept a result", detail);
      }
    }
  }
  return 0;
}
