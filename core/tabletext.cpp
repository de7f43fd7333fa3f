#include "core/tabletext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <exception>
#include <stdexcept>
#include <string>

#include "core/gb18030.h"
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

namespace {

// Blocks come as UTF-8 (files, tests) or as the UTF-16 a clipboard holds; judging the clipboard's
// own text spares a conversion of all of it, which costs more than the judging. Everything a
// block's structure and numbers use is ASCII, the same code in both.
template <class Char>
using View = std::basic_string_view<Char>;

template <class Char>
char32_t CodeOf(Char ch) {
  if constexpr (sizeof(Char) == 1) {
    return static_cast<unsigned char>(ch);
  } else {
    return static_cast<char32_t>(ch);
  }
}

// The lines of a block, each found once. Breaks are looked up one kind at a time, each search
// kept until the scan passes it, so a long text costs one pass whatever its line ends.
template <class Char>
class BlockLines {
 public:
  // Empty lines at the end are dropped here, so they are never counted or written.
  explicit BlockLines(View<Char> text) : text_(WithoutEmptyEnd(text)) {
    cr_ = Find(Char('\r'), 0);
    lf_ = Find(Char('\n'), 0);
  }

  View<Char> Text() const { return text_; }
  // True once every line was taken; at once for a block of nothing but line breaks.
  bool AtEnd() const { return done_; }

  // Takes every line left and returns how many there were: one pass that only counts.
  std::int64_t CountRest() {
    if (done_) return 0;
    // The text ends in no break, so every break has a next unit.
    std::int64_t breaks = 0;
    for (std::size_t i = pos_; i < text_.size(); ++i) {
      const Char ch = text_[i];
      breaks += (ch == Char('\n')) + (ch == Char('\r') && text_[i + 1] != Char('\n'));
    }
    done_ = true;
    pos_ = text_.size();
    return breaks + 1;
  }

  // The next line, without its break; call only while !AtEnd().
  View<Char> Next() {
    if (cr_ < pos_) cr_ = Find(Char('\r'), pos_);
    if (lf_ < pos_) lf_ = Find(Char('\n'), pos_);
    const std::size_t end = std::min(cr_, lf_);
    const View<Char> line = text_.substr(pos_, end - pos_);
    if (end == text_.size()) {
      done_ = true;
      pos_ = end;
    } else {
      const bool crLf =
          text_[end] == Char('\r') && end + 1 < text_.size() && text_[end + 1] == Char('\n');
      pos_ = end + (crLf ? 2 : 1);
    }
    return line;
  }

 private:
  static View<Char> WithoutEmptyEnd(View<Char> text) {
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == Char('\r') || text[end - 1] == Char('\n'))) --end;
    return text.substr(0, end);
  }
  std::size_t Find(Char ch, std::size_t from) const {
    const Char* hit = std::char_traits<Char>::find(text_.data() + from, text_.size() - from, ch);
    return hit != nullptr ? static_cast<std::size_t>(hit - text_.data()) : text_.size();
  }

  View<Char> text_;
  std::size_t pos_ = 0;
  bool done_ = text_.empty();
  std::size_t cr_ = 0, lf_ = 0;
};

// Takes the cell at the front of `rest` off it; false when there is none left.
template <class Char>
bool NextCell(View<Char>& rest, View<Char>& cell, bool& more) {
  if (!more) return false;
  const std::size_t tab = rest.find(Char('\t'));
  if (tab == View<Char>::npos) {
    cell = rest;
    more = false;
  } else {
    cell = rest.substr(0, tab);
    rest.remove_prefix(tab + 1);
  }
  return true;
}

template <class Char>
bool IsTypable(View<Char> text) {
  // The cell key rule, fed one character at a time; Enter and Backspace pass it but type
  // nothing into a cell. The rule only asks whether the text typed so far holds a '.'.
  static const std::string kNoDot, kDot = ".";
  bool dot = false;
  for (const Char ch : text) {
    const char32_t code = CodeOf(ch);
    if (code == U'\r' || code == U'\b' || !NumberKeyFilter(code, dot ? kDot : kNoDot)) return false;
    dot = dot || code == U'.';
  }
  return true;
}

// Whether TextToReal takes a text the cell rule has let through. It fails only on a value past
// the extended range, which takes thousands of digits before the point; shorter texts are let
// through without converting them.
template <class Char>
bool Convertible(View<Char> text) {
  constexpr std::size_t kSurelyInRange = 4000;
  if (text.size() <= kSurelyInRange) return true;
  std::string ascii;
  ascii.reserve(text.size());
  for (const Char ch : text) ascii += static_cast<char>(ch);
  try {
    TextToReal(ascii);
    return true;
  } catch (const ConversionError&) {
    return false;
  }
}

// A cell as the paste takes it: a typable number that converts.
struct PastedCell {
  template <class Char>
  CellJudgement operator()(View<Char> cell, std::string& out, bool result) const {
    // What a Chinese input method typed: its full-width digits and points are the plain ones.
    if (HasNumberInputForms(cell)) {
      const std::basic_string<Char> plain = NumberInputText(cell);
      return (*this)(View<Char>(plain), out, result);
    }
    if (!IsTypable(cell)) return CellJudgement::NotNumber;
    if (!Convertible(cell)) return CellJudgement::OutOfRange;
    // Typable cells are ASCII.
    for (const Char ch : cell) out += static_cast<char>(ch);
    return CellJudgement::Taken;
  }
};

// UTF-8 of a UTF-16 text; a surrogate without its partner becomes U+FFFD.
std::string Utf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    if (code >= 0xD800 && code <= 0xDFFF) {
      if (code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
      } else {
        code = 0xFFFD;
      }
    }
    AppendUtf8(out, code);
  }
  return out;
}

bool IsText(std::string_view cell, const std::string& text) { return cell == text; }
bool IsText(std::u16string_view cell, const std::string& text) {
  // A UTF-8 text has at least as many bytes as its UTF-16 has code units.
  return cell.size() <= text.size() && Utf8(cell) == text;
}

// A cell as a warning shows it: a long one by its beginning, cut between characters, so a
// clipboard of one huge cell still gives a readable message. `cut`: the cell goes on after
// `text`.
constexpr std::size_t kShownChars = 40;
std::string Quoted(std::string_view text, bool cut = false) {
  std::size_t end = 0, chars = 0;
  while (end < text.size() && chars < kShownChars) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    ++chars;
  }
  std::string out = "“";
  out += text.substr(0, end);
  if (cut || end < text.size()) out += "…";
  out += "”";
  return out;
}
std::string Quoted(std::u16string_view text) {
  // Two code units or fewer per character: one more than shown tells whether it goes on.
  const std::size_t units = 2 * (kShownChars + 1);
  return Quoted(Utf8(text.substr(0, units)), text.size() > units);
}

// The beginning of a refused cell, long enough for Quoted to show it and to tell that it goes
// on, however long the cell is.
std::string CellStart(std::string_view text) { return std::string(text.substr(0, 4 * (kShownChars + 1))); }
std::string CellStart(std::u16string_view text) { return Utf8(text.substr(0, 2 * (kShownChars + 1))); }

// How the block's first line is taken.
enum class FirstLine {
  Data,            // an ordinary line
  Header,          // names the columns from the start column on: skipped
  HeaderNumbered,  // names them from the number column on: skipped, and so is the block's
                   // first column
  WrongHeader,     // repeats other headers of the table: data, every cell judged
};

template <class Char>
FirstLine JudgeFirstLine(const BatchTable& table, std::int32_t col, View<Char> line) {
  // The headers are distinct and only the number column's is empty, so the first non-empty
  // cell fixes where a run of headers would start.
  View<Char> rest = line, cell;
  bool more = true;
  std::int32_t cells = 0, start = -1;
  while (NextCell(rest, cell, more)) {
    if (++cells > table.ColCount()) return FirstLine::Data;
    if (start >= 0 || cell.empty()) continue;
    for (std::int32_t c = 1; c < table.ColCount() && start < 0; ++c) {
      if (IsText(cell, table.Header(c))) start = c;
    }
    if (start < 0) return FirstLine::Data;
    start -= cells - 1;
    if (start < 0) return FirstLine::Data;
  }
  // The whole line must be that run, inside the table.
  if (start < 0 || start + cells > table.ColCount()) return FirstLine::Data;
  rest = line;
  more = true;
  for (std::int32_t c = start; NextCell(rest, cell, more); ++c) {
    if (!IsText(cell, table.Header(c))) return FirstLine::Data;
  }
  if (start == col) return FirstLine::Header;
  if (start == 0 && col == 1) return FirstLine::HeaderNumbered;
  return FirstLine::WrongHeader;
}

template <class Char, class CellRule>
PastePlan Plan(const BatchTable& table, std::int32_t col, std::int32_t row, View<Char> text,
               const CellRule& rule, bool withResult = false) {
  if (col < 1 || col >= table.ColCount() || row < 1 || row >= table.RowCount()) {
    throw std::out_of_range("PlanPaste: not a data cell");
  }
  PastePlan plan;
  plan.col = col;
  plan.row = row;
  BlockLines<Char> block(text);
  const auto noContent = [&] {
    plan.refusal = PastePlan::Refusal::Empty;
    plan.warning = "剪贴板中没有可粘贴的内容。";
    return plan;
  };
  if (block.AtEnd()) return noContent();

  View<Char> line = block.Next();
  const FirstLine first = JudgeFirstLine(table, col, line);
  std::size_t skipCells = 0;
  if (first == FirstLine::Header || first == FirstLine::HeaderNumbered) {
    // Row numbers in the block's first column belong to the rows the block came from, not to
    // the rows it lands on.
    if (first == FirstLine::HeaderNumbered) skipCells = 1;
    plan.headerSkipped = true;
    plan.numbered = first == FirstLine::HeaderNumbered;
    if (block.AtEnd()) return noContent();
    line = block.Next();
  }
  if (col >= table.ResultCol()) {
    plan.refusal = PastePlan::Refusal::OnResult;
    plan.warning = "当前单元格在结果列，结果由计算得出，不能粘贴。请先选择输入列中的单元格。";
    return plan;
  }

  // Lines are counted to the end, for the warning; a line is judged and planned only while the
  // block still fits and no cell has been refused, so a refused block keeps nothing.
  const std::int64_t rowsBelow = std::int64_t{table.RowCount()} - row;
  const auto inputCols = static_cast<std::size_t>(table.ResultCol() - col);
  // The result column's text, where the caller wants it and a header names the columns, is
  // kept as it is: the row rule decides what becomes of it.
  const std::size_t keptCols = inputCols + (withResult && plan.headerSkipped ? 1 : 0);
  std::int64_t count = 0;
  bool bad = false;
  CellJudgement badKind = CellJudgement::NotNumber;
  View<Char> badCell;
  std::int64_t badLine = 0;
  std::int32_t badCol = 0;
  // Reserved, not filled: untouched room costs no memory, and growing by copying would cost
  // more than the judging.
  plan.lines.reserve(static_cast<std::size_t>(
      std::min<std::int64_t>(rowsBelow, static_cast<std::int64_t>(block.Text().size()) + 1)));
  plan.cells.reserve(block.Text().size());
  for (bool firstLine = true;; firstLine = false) {
    if (++count <= rowsBelow) {
      const bool judgeAll = firstLine && first == FirstLine::WrongHeader;
      View<Char> rest = line, cell;
      bool more = true;
      PastePlan::Line planned{PastePlan::kNoCells, PastePlan::kNoCells};
      for (std::size_t j = 0; NextCell(rest, cell, more); ++j) {
        const bool lands = j >= skipCells && j < skipCells + keptCols;
        if (!lands && !judgeAll) {
          if (j >= skipCells + keptCols) break;
          continue;
        }
        const bool result = lands && j >= skipCells + inputCols;
        if (lands) {
          if (planned.begin == PastePlan::kNoCells) {
            planned.begin = plan.cells.size();
          } else {
            plan.cells += '\t';
          }
        }
        const std::size_t before = plan.cells.size();
        const CellJudgement judged = rule(cell, plan.cells, result);
        if (judged != CellJudgement::Taken) {
          bad = true;
          badKind = judged;
          badCell = cell;
          badLine = count - 1;
          badCol = col + static_cast<std::int32_t>(j - skipCells);
          break;
        }
        if (!lands) {
          plan.cells.resize(before);
          continue;
        }
        planned.end = plan.cells.size();
      }
      if (!bad) plan.lines.push_back(planned);
    }
    if (count > rowsBelow || bad) {
      // Refused either way: the plan goes, and the lines left are only counted.
      std::vector<PastePlan::Line>().swap(plan.lines);
      std::string().swap(plan.cells);
      count += block.CountRest();
      break;
    }
    if (block.AtEnd()) break;
    line = block.Next();
  }

  if (count > rowsBelow) {
    plan.refusal = PastePlan::Refusal::TooLong;
    plan.warning = "要粘贴的内容有" + std::to_string(count) + "行，从当前单元格起表格只有" +
                   std::to_string(rowsBelow) +
                   "行，不能粘贴。请先添加行，或从靠上的单元格开始粘贴。";
  } else if (bad) {
    const bool outOfRange = badKind == CellJudgement::OutOfRange;
    plan.refusal = outOfRange ? PastePlan::Refusal::OutOfRange : PastePlan::Refusal::NotNumber;
    plan.badCell = CellStart(badCell);
    plan.badLine = badLine;
    plan.badCol = badCol;
    const std::string where =
        "（第" + std::to_string(row + badLine) + "行" + Quoted(table.Header(badCol)) + "列）";
    plan.warning = outOfRange ? Quoted(badCell) + "超出了数的范围" + where + "，不能粘贴。"
                              : Quoted(badCell) + "不是数字" + where +
                                    "，不能粘贴。粘贴的内容只能由数字和最多一个小数点组成。";
  }
  return plan;
}

}  // namespace

std::string QuotedCellText(std::string_view text) { return Quoted(text); }

std::vector<std::vector<std::string>> SplitBlock(std::string_view text) {
  std::vector<std::vector<std::string>> lines;
  BlockLines<char> block(text);
  while (!block.AtEnd()) {
    std::string_view rest = block.Next(), cell;
    bool more = true;
    std::vector<std::string>& cells = lines.emplace_back();
    while (NextCell(rest, cell, more)) cells.emplace_back(cell);
  }
  return lines;
}

bool IsTypableNumber(std::string_view text) { return IsTypable(text); }

PastePlan PlanPaste(const BatchTable& table, std::int32_t col, std::int32_t row,
                    std::string_view text) {
  return Plan(table, col, row, text, PastedCell{});
}

PastePlan PlanPaste(const BatchTable& table, std::int32_t col, std::int32_t row,
                    std::u16string_view text) {
  return Plan(table, col, row, text, PastedCell{});
}

CellJudgement AppendImportedCell(std::string_view cell, std::string& out) {
  // A file typed with a Chinese input method: its full-width digits and points are the plain
  // ones, as where they are typed or pasted.
  if (HasNumberInputForms(cell)) return AppendImportedCell(NumberInputText(cell), out);
  // An optional minus, digits with at most one point, an optional exponent: what typing, the
  // fills (RealToText of what they compute, negative values included) and the row rules write.
  std::size_t i = 0;
  const std::size_t n = cell.size();
  if (i < n && cell[i] == '-') ++i;
  const std::size_t body = i;
  bool point = false, digit = false;
  for (; i < n; ++i) {
    const char ch = cell[i];
    if (ch >= '0' && ch <= '9') {
      digit = true;
    } else if (ch == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // A lone "." is typable and reads as 0; with a sign or an exponent a digit must come.
  if (i == body && body < n) return CellJudgement::NotNumber;
  bool exponent = false;
  if (i < n) {
    if (!digit || cell[i] != 'E') return CellJudgement::NotNumber;
    exponent = true;
    ++i;
    if (i < n && cell[i] == '-') ++i;
    const std::size_t first = i;
    while (i < n && cell[i] >= '0' && cell[i] <= '9') ++i;
    if (i == first || i != n) return CellJudgement::NotNumber;
  } else if (body > 0 && !digit) {
    return CellJudgement::NotNumber;
  }
  // An exponent can carry a text past the range however short it is ("1E5000"); TextToReal
  // also stops reading an exponent once it reaches 500, so "1E71733" is no number to it.
  if (exponent) {
    try {
      TextToReal(std::string(cell));
    } catch (const ConversionError&) {
      return CellJudgement::OutOfRange;
    }
  } else if (!Convertible(cell)) {
    return CellJudgement::OutOfRange;
  }
  out += cell;
  return CellJudgement::Taken;
}

CellJudgement AppendImportedResult(std::string_view cell, std::string& out) {
  if (cell == "勾大于股" || cell == "是" || cell == "不是") {
    out += cell;
    return CellJudgement::Taken;
  }
  return AppendImportedCell(cell, out);
}

PastePlan PlanFileBlock(const BatchTable& table, std::string_view text, bool withResult) {
  return Plan(
      table, 1, 1, text,
      [](std::string_view cell, std::string& out, bool result) {
        return result ? AppendImportedResult(cell, out) : AppendImportedCell(cell, out);
      },
      withResult);
}

PasteOutcome ApplyPaste(BatchTable& table, const PastePlan& plan) {
  PasteOutcome outcome;
  if (!plan.warning.empty()) {
    outcome.warning = plan.warning;
    return outcome;
  }
  const std::int32_t col = plan.col, row = plan.row;
  if (col < 1 || col >= table.ResultCol() || row < 1 ||
      static_cast<std::int64_t>(plan.lines.size()) > std::int64_t{table.RowCount()} - row) {
    throw std::out_of_range("ApplyPaste: the plan does not fit the table");
  }
  if (plan.lines.empty()) return outcome;
  const auto endRow = static_cast<std::size_t>(row) + plan.lines.size();
  for (std::int32_t c = col; c < table.ResultCol(); ++c) table.ReserveCells(c, endRow);

  const std::string_view cells = plan.cells;
  std::exception_ptr firstFailure;
  {
    BatchTable::UpdateScope scope(table);
    std::string cellText;
    for (std::size_t i = 0; i < plan.lines.size(); ++i) {
      const PastePlan::Line& line = plan.lines[i];
      if (line.begin == PastePlan::kNoCells) continue;
      const auto target = static_cast<std::int32_t>(row + static_cast<std::int64_t>(i));
      std::string_view rest = cells.substr(line.begin, line.end - line.begin), cell;
      bool more = true;
      // Typing the cells one by one ends with the row rule seeing the last text typed, or an
      // emptied input if any was emptied: an emptied cell stays empty, and whichever edit
      // emptied it left the result empty for every later edit of the row.
      std::int32_t ruleCol = -1;
      for (std::int32_t targetCol = col; NextCell(rest, cell, more); ++targetCol) {
        if (table.Cell(targetCol, target) != cell) {
          cellText.assign(cell);
          table.SetCell(targetCol, target, cellText);
        }
        if (targetCol >= table.ResultCol()) break;
        if (ruleCol < 0 || !table.Cell(ruleCol, target).empty()) ruleCol = targetCol;
      }
      try {
        EvaluateRow(table, target, table.Cell(ruleCol, target));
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

PasteOutcome PasteBlock(BatchTable& table, std::int32_t col, std::int32_t row,
                        std::string_view text) {
  return ApplyPaste(table, PlanPaste(table, col, row, text));
}

PasteOutcome PasteBlock(BatchTable& table, std::int32_t col, std::int32_t row,
                        std::u16string_view text) {
  return ApplyPaste(table, PlanPaste(table, col, row, text));
}

}  // namespace tessora
