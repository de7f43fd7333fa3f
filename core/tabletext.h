#pragma once
// Tables as spreadsheet text, and spreadsheet text back into a batch table.
//
// The text is what spreadsheets put on the clipboard: cells joined by tabs, every line ended
// by CR LF. Coordinates are those of the tables: row 0 the headers, column 0 the row numbers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/batchtables.h"
#include "core/triples.h"

namespace tessora {

// A rectangle of cells, both corners included.
struct CellRange {
  std::int32_t firstCol = 0, firstRow = 0, lastCol = 0, lastRow = 0;
};

// Most data rows one copy takes. Beyond it the text would run to tens of megabytes per million
// rows, more than a clipboard or a spreadsheet handles well; the copy is refused whole.
inline constexpr std::int64_t kMaxCopyRows = 1'000'000;
extern const char* const kTooManyCopyRowsWarning;

// The cells of the range, row by row. Rows at or above the row count give empty cells.
std::string TableRangeText(const BatchTable& table, const CellRange& range);
// The header row and every data row, columns 0 ... n.
std::string WholeTableText(const BatchTable& table);

// The triple grid as a table: columns 0 the row number, 1 勾, 2 股, 3 弦; row r > 0 is
// rows[r - 1], and a row past the result gives empty cells.
inline constexpr std::int32_t kTripleColCount = 4;
const std::string& TripleHeader(std::int32_t col);
std::string TripleRangeText(const std::vector<Triple>& rows, const CellRange& range);
// The header row and every result row.
std::string WholeTripleText(const std::vector<Triple>& rows);

// Spreadsheet text back into a table. A block is lines of cells: lines end at CR LF, LF or CR,
// cells at tabs. Empty lines at the very end of a block (a spreadsheet ends its last line with
// a break, an editor often adds one more) are not part of it; an empty line inside a block is a
// line of one empty cell.
std::vector<std::vector<std::string>> SplitBlock(std::string_view text);

// A cell as a warning shows it, in Chinese quotes; a long one by its beginning and "…".
std::string QuotedCellText(std::string_view text);

// A cell text that could have been typed into a table cell: digits and at most one '.', or
// nothing.
bool IsTypableNumber(std::string_view text);

// What a cell rule makes of one cell of a block.
enum class CellJudgement { Taken, NotNumber, OutOfRange };

// The file import's rule for one cell: a number as typing, the fills and the row rules write
// it (digits with at most one point, and also a leading minus and an exponent such as
// "1.5E-7"), which TextToReal converts. Appends the text the cell takes to `out`.
CellJudgement AppendImportedCell(std::string_view cell, std::string& out);
// The same for a result cell: such a number, or one of the row rules' words "勾大于股", "是",
// "不是".
CellJudgement AppendImportedResult(std::string_view cell, std::string& out);

// A block judged against a table and the cell it is pasted at, before anything is written.
//
// The block's cells land on the input columns from (col, row) on; block columns that land on the
// result column or past it are left out, and so are never judged. Its first line is skipped
// when its cells name the columns the block lands on: the table's headers from `col` on, or,
// at the first input column, the headers from the number column on (a whole-table copy, whose
// first column then holds row numbers and is left out too). Any other first line that repeats a
// run of the table's headers is data, and every cell of it is judged, so a header in the wrong
// place is refused instead of shifting the data under the wrong columns.
//
// Refused, in this order: an empty block, a start on the result column, more lines than rows
// from `row` down, a cell that is not a typable number or one past the range TextToReal
// converts (the first one, in reading order; the warning shows a long one by its beginning).
// The text is read once and only the cells that land are kept, so a block refused for its
// length keeps nothing however long it is.
struct PastePlan {
  // Not empty: the block is refused, nothing may be written, and this says why.
  std::string warning;
  std::int32_t col = 0, row = 0;
  // The cells that land on input columns: a line's cells separated by tabs.
  std::string cells;
  // Line i lands on row + i, its cells are cells[begin, end); begin == kNoCells when no cell of
  // the line lands (a short line of a block with row numbers), and then the row is not touched.
  static constexpr std::size_t kNoCells = SIZE_MAX;
  struct Line {
    std::size_t begin = 0, end = 0;
  };
  std::vector<Line> lines;
  // What a refused block was refused for, for callers that word the warning their own way.
  enum class Refusal { None, Empty, OnResult, TooLong, NotNumber, OutOfRange };
  Refusal refusal = Refusal::None;
  // headerSkipped: the first line was skipped as a header; numbered: its cells named the columns
  // from the number column on, so the block's first column was left out.
  bool headerSkipped = false, numbered = false;
  // NotNumber, OutOfRange: the cell's beginning (UTF-8, enough for QuotedCellText), its line (counted from
  // 0 after a skipped header) and the column it would land on.
  std::string badCell;
  std::int64_t badLine = 0;
  std::int32_t badCol = 0;
};

// The text as UTF-8, or as the UTF-16 a clipboard holds (judged as it is, without converting
// all of it). Throws std::out_of_range when (col, row) is not a data cell.
PastePlan PlanPaste(const BatchTable& table, std::int32_t col, std::int32_t row,
                    std::string_view text);
PastePlan PlanPaste(const BatchTable& table, std::int32_t col, std::int32_t row,
                    std::u16string_view text);

// A whole file's block at the first input cell, its cells judged by AppendImportedCell.
// `withResult`: under the table's headers the text of the result column, where a line has
// one, is kept too (judged by AppendImportedResult); ApplyPaste writes it before the row rule
// runs, so a rule that leaves a result standing leaves that one.
PastePlan PlanFileBlock(const BatchTable& table, std::string_view text, bool withResult);

struct PasteOutcome {
  // Not empty: the block was refused, nothing changed, and this says why.
  std::string warning;
  // The data rows whose cells were written and evaluated (firstRow > lastRow: none).
  std::int32_t firstRow = 0, lastRow = -1;
};

// Writes a planned block as if each cell had been typed, then runs the row rule once for each
// row it wrote. An empty block cell empties its cell; a cell missing from a short line leaves
// its cell alone. A refused plan writes nothing and returns its warning.
// A row whose rule fails (ConversionError, FloatingPointError) keeps its result; the other rows
// are still evaluated, and the first failure is thrown once all of them have run.
// Throws std::out_of_range, before writing, when the plan no longer fits the table.
PasteOutcome ApplyPaste(BatchTable& table, const PastePlan& plan);

// PlanPaste, then ApplyPaste.
PasteOutcome PasteBlock(BatchTable& table, std::int32_t col, std::int32_t row,
                        std::string_view text);
PasteOutcome PasteBlock(BatchTable& table, std::int32_t col, std::int32_t row,
                        std::u16string_view text);

}  // namespace tessora
