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

// Splits a block into lines and cells: lines end at CR LF, LF or CR, cells at tabs. A line
// break at the very end closes the last line instead of opening an empty one.
std::vector<std::vector<std::string>> SplitBlock(std::string_view text);

// A cell text that could have been typed into a table cell: digits and at most one '.', or
// nothing.
bool IsTypableNumber(std::string_view text);

struct PasteOutcome {
  // Not empty: the block was refused, nothing changed, and this says why.
  std::string warning;
  // The data rows whose cells were written and evaluated (firstRow > lastRow: none).
  std::int32_t firstRow = 0, lastRow = -1;
};

// Writes the block into the input columns from (col, row) on, as if each cell had been typed,
// then runs the row rule once for each row it wrote. Block columns that land on the result
// column or past it are left out. A first line equal to a run of the table's own headers is
// skipped; when that run starts at the empty header of the number column, the block's first
// column holds row numbers and is left out too, so a whole-table text pastes back from (1, 1).
// An empty block cell empties its cell; a cell missing from a short line leaves its cell alone.
// Refused, with a warning and nothing written: an empty block, a current cell on the result
// column, more lines than rows from `row` down, a cell that is not a typable number.
// A row whose rule fails (ConversionError, FloatingPointError) keeps its result; the other rows
// are still evaluated, and the first failure is thrown once all of them have run.
// Throws std::out_of_range when (col, row) is not a data cell.
PasteOutcome PasteBlock(BatchTable& table, std::int32_t col, std::int32_t row,
                        std::string_view text);

}  // namespace tessora
