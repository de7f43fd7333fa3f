#include "core/tabletext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <exception>
#include <stdexcept>

#include "core/numbertext.h"

namespace tessora {

// The warning names the limit in figures.
static_assert(kMaxCopyRows == 1'000'000);
const char* const kTooManyCopyRowsWarning =
    "要复制的内容超过1000000行，无法复制。请选择较少的行后使用“复制”。";

namespace {

constexpr std::string_view kLineEnd = "\r\n";

void AppendNumber(std::string& out, std::uint64_t value) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out.append(buffer, end);
}

// The lines of the range; appendCell(out, col, row) writes each cell's text.
template <class AppendCell>
std::string RangeText(const CellRange& range, std::size_t bytesPerRow, AppendCell appendCell) {
  std::string out;
  if (range.firstRow > range.lastRow || range.firstCol > range.lastCol) return out;
  const auto rows = static_cast<std::size_t>(std::int64_t{range.lastRow} - range.firstRow + 1);
  out.reserve(rows * bytesPerRow);
  for (std::int32_t row = range.firstRow;; ++row) {
    for (std::int32_t col = range.firstCol; col <= range.lastCol; ++col) {
      if (col != range.firstCol) out += '\t';
      appendCell(out, col, row);
    }
    out += kLineEnd;
    if (row == range.lastRow) break;
  }
  return out;
}

std::string Quoted(std::string_view text) {
  std::string out = "“";
  out += text;
  out += "”";
  return out;
}

// The block's first line, when it repeats headers first ... of the table: that first column,
// or -1 when the line is data.
std::int32_t HeaderLineStart(const BatchTable& table, const std::vector<std::string>& line) {
  const auto cells = static_cast<std::int32_t>(line.size());
  for (std::int32_t start = 0; start + cells <= table.ColCount(); ++start) {
    bool same = true, anyText = false;
    for (std::int32_t i = 0; i < cells && same; ++i) {
      same = line[static_cast<std::size_t>(i)] == table.Header(start + i);
      anyText = anyText || !line[static_cast<std::size_t>(i)].empty();
    }
    if (same && anyText) return start;
  }
  return -1;
}

}  // namespace

std::string TableRangeText(const BatchTable& table, const CellRange& range) {
  // Row numbers are written here rather than read through Cell(), which would keep a text for
  // every row it is asked about; only a column 0 without replaced numbers allows it.
  const bool plainNumbers = table.FilledCells(0) == 0;
  const std::int32_t rowCount = table.RowCount();
  return RangeText(range, 12 * static_cast<std::size_t>(range.lastCol - range.firstCol + 1),
                   [&](std::string& out, std::int32_t col, std::int32_t row) {
                     if (col == 0 && plainNumbers && row >= 1 && row < rowCount) {
                       AppendNumber(out, static_cast<std::uint64_t>(row));
                     } else {
                       out += table.Cell(col, row);
                     }
                   });
}

std::string WholeTableText(const BatchTable& table) {
  return TableRangeText(table, {0, 0, table.ColCount() - 1, table.RowCount() - 1});
}

const std::string& TripleHeader(std::int32_t col) {
  static const std::array<std::string, kTripleColCount> kHeaders = {"", "勾", "股", "弦"};
  if (col < 0 || col >= kTripleColCount) throw std::out_of_range("triple column");
  return kHeaders[static_cast<std::size_t>(col)];
}

std::string TripleRangeText(const std::vector<Triple>& rows, const CellRange& range) {
  // Legs and hypotenuses are whole numbers below 2^32, which IntToText and RealToText write
  // as their plain decimal digits; to_chars writes the same digits without a string per cell.
  return RangeText(range, 10 * static_cast<std::size_t>(range.lastCol - range.firstCol + 1),
                   [&](std::string& out, std::int32_t col, std::int32_t row) {
                     if (row == 0) {
                       out += TripleHeader(col);
                       return;
                     }
                     const auto index = static_cast<std::size_t>(row - 1);
                     if (row < 0 || index >= rows.size()) return;
                     const Triple& t = rows[index];
                     switch (col) {
                       case 0:
                         AppendNumber(out, static_cast<std::uint64_t>(row));
                         break;
                       case 1:
                         AppendNumber(out, t.a);
                         break;
                       case 2:
                         AppendNumber(out, t.b);
                         break;
                       default:
                         AppendNumber(out, t.c);
                         break;
                     }
                   });
}

std::string WholeTripleText(const std::vector<Triple>& rows) {
  return TripleRangeText(
      rows,
      {0, 0, kTripleColCount - 1,
       static_cast<std::int32_t>(std::min<std::size_t>(rows.size(), std::size_t{INT32_MAX}))});
}

std::vector<std::vector<std::string>> SplitBlock(std::string_view text) {
  std::vector<std::vector<std::string>> lines;
  if (text.empty()) return lines;
  lines.emplace_back(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '\t') {
      lines.back().emplace_back();
    } else if (ch == '\r' || ch == '\n') {
      if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (i + 1 < text.size()) lines.emplace_back(1);
    } else {
      lines.back().back() += ch;
    }
  }
  return lines;
}

bool IsTypableNumber(std::string_view text) {
  // The cell key rule, fed one character at a time; Enter and Backspace pass it but type
  // nothing into a cell.
  std::string typed;
  for (const char ch : text) {
    const auto code = static_cast<char32_t>(static_cast<unsigned char>(ch));
    if (code == U'\r' || code == U'\b' || !NumberKeyFilter(code, typed)) return false;
    typed += ch;
  }
  return true;
}

PasteOutcome PasteBlock(BatchTable& table, std::int32_t col, std::int32_t row,
                        std::string_view text) {
  if (col < 1 || col >= table.ColCount() || row < 1 || row >= table.RowCount()) {
    throw std::out_of_range("PasteBlock: not a data cell");
  }
  PasteOutcome outcome;
  std::vector<std::vector<std::string>> lines = SplitBlock(text);
  std::size_t firstLine = 0, firstCell = 0;
  if (!lines.empty()) {
    const std::int32_t start = HeaderLineStart(table, lines.front());
    if (start >= 0) {
      firstLine = 1;
      // A header line that begins with the number column's empty header: the block carries
      // the row numbers of a whole-table copy in its first column. They belong to the rows the
      // block came from, not to the rows it lands on.
      if (start == 0) firstCell = 1;
    }
  }
  const std::size_t blockRows = lines.size() - firstLine;
  if (blockRows == 0) {
    outcome.warning = "剪贴板中没有可粘贴的内容。";
    return outcome;
  }
  if (col >= table.ResultCol()) {
    outcome.warning = "当前单元格在结果列，结果由计算得出，不能粘贴。请先选择输入列中的单元格。";
    return outcome;
  }
  const std::int64_t rowsBelow = std::int64_t{table.RowCount()} - row;
  if (static_cast<std::int64_t>(blockRows) > rowsBelow) {
    outcome.warning = "要粘贴的内容有" + std::to_string(blockRows) + "行，从当前单元格起表格只有" +
                      std::to_string(rowsBelow) +
                      "行，不能粘贴。请先添加行，或从靠上的单元格开始粘贴。";
    return outcome;
  }
  // Only the cells that land on input columns are written, so only they are checked.
  const auto inputCols = static_cast<std::size_t>(table.ResultCol() - col);
  for (std::size_t i = 0; i < blockRows; ++i) {
    const std::vector<std::string>& line = lines[firstLine + i];
    const std::size_t last = std::min(line.size(), firstCell + inputCols);
    for (std::size_t j = firstCell; j < last; ++j) {
      if (!IsTypableNumber(line[j])) {
        const auto target = col + static_cast<std::int32_t>(j - firstCell);
        outcome.warning = Quoted(line[j]) + "不是数字（第" +
                          std::to_string(row + static_cast<std::int64_t>(i)) + "行" +
                          Quoted(table.Header(target)) +
                          "列），不能粘贴。粘贴的内容只能由数字和最多一个小数点组成。";
        return outcome;
      }
    }
  }

  std::exception_ptr firstFailure;
  {
    BatchTable::UpdateScope scope(table);
    for (std::size_t i = 0; i < blockRows; ++i) {
      const std::vector<std::string>& line = lines[firstLine + i];
      const std::size_t last = std::min(line.size(), firstCell + inputCols);
      if (last <= firstCell) continue;
      const auto target = static_cast<std::int32_t>(row + static_cast<std::int64_t>(i));
      // Typing the cells one by one ends with the row rule seeing the last text typed, or an
      // emptied input if any was emptied: an emptied cell stays empty, and whichever edit
      // emptied it left the result empty for every later edit of the row.
      const std::string* ruleText = nullptr;
      for (std::size_t j = firstCell; j < last; ++j) {
        const auto targetCol = col + static_cast<std::int32_t>(j - firstCell);
        if (table.Cell(targetCol, target) != line[j]) table.SetCell(targetCol, target, line[j]);
        if (ruleText == nullptr || !ruleText->empty()) ruleText = &line[j];
      }
      try {
        EvaluateRow(table, target, *ruleText);
      } catch (const ConversionError&) {
        if (!firstFailure) firstFailure = std::current_exception();
      } catch (const FloatingPointError&) {
        if (!firstFailure) firstFailure = std::current_exception();
      }
      if (outcome.firstRow > outcome.lastRow) outcome.firstRow = target;
      outcome.lastRow = target;
    }
  }
  if (firstFailure) std::rethrow_exception(firstFailure);
  return outcome;
}

}  // namespace tessora
