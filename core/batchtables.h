#pragma once
// The six batch tables as plain data, and their row rules.
//
// Cells are stored by blocks of rows made on the first write into them: a table with a million
// rows and nothing typed costs almost nothing, and a filled column is read like an array. Rows
// at or above the row count are kept empty by every operation that lowers the count, so a row
// added later starts empty.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tessora {

namespace detail {

// The texts of one column by row; an empty text is never stored. A block goes again when its
// last text does, and the block table when the column empties.
class CellColumn {
 public:
  // nullptr for an empty cell.
  const std::string* Find(std::int32_t row) const;
  // Stores a non-empty text; false when the cell held it already.
  bool Put(std::int32_t row, const std::string& text);
  bool Put(std::int32_t row, std::string&& text);
  // Empties a cell; false when it was empty.
  bool Erase(std::int32_t row);
  // Empties rows first ... last, widening [minRow, maxRow] to the rows that held text.
  void EraseRows(std::int32_t first, std::int32_t last, std::int32_t& minRow, std::int32_t& maxRow);
  std::size_t Size() const { return filled_; }
  // Sizes the block table for rows below `rows`.
  void Reserve(std::size_t rows);

 private:
  static constexpr int kBlockBits = 8;
  static constexpr std::int32_t kBlockRows = std::int32_t{1} << kBlockBits;
  struct Block {
    std::array<std::string, kBlockRows> texts;
    std::int32_t filled = 0;
  };
  template <class Text>
  bool PutText(std::int32_t row, Text&& text);
  void Release();

  std::vector<std::unique_ptr<Block>> blocks_;
  std::size_t filled_ = 0;
};

}  // namespace detail

// Told about writes made from code, so a view can repaint. Calls arrive after the write.
class BatchTableListener {
 public:
  virtual ~BatchTableListener() = default;
  // Cells of rows firstRow ... lastRow (inclusive) may have new texts.
  virtual void RowsWritten(std::int32_t firstRow, std::int32_t lastRow) = 0;
  // The row count changed from oldCount to newCount (both count the header row).
  virtual void RowCountChanged(std::int32_t oldCount, std::int32_t newCount) = 0;
  // A data cell was written with the text it already held. Nothing needs repainting, but a
  // view that edits the cell may treat it as written.
  virtual void CellRewritten(std::int32_t /*col*/, std::int32_t /*row*/) {}
};

// Tables are always taken in this order by operations on all six. The id also picks a table's
// row rule.
enum class TableId { Agougucalxian, Bgouxiancalgu, Cguxiancalgou, Dsjxcheck, Ecalsqr, Fcalsqrt };

class BatchTable {
 public:
  // widths are those of columns 0 ... n; headers those of columns 1 ... n, or of 0 ... n
  // when there are as many as widths.
  BatchTable(TableId id, std::string gridName, std::string choiceName, std::string fillName,
             std::vector<std::string> headers, std::vector<int> widths);

  TableId Id() const { return id_; }
  const std::string& GridName() const { return gridName_; }
  // Name in the table-choice dialog.
  const std::string& ChoiceName() const { return choiceName_; }
  // Name in the two fill dialogs.
  const std::string& FillName() const { return fillName_; }

  // Columns: 0 the row numbers, 1 ... ColCount() - 2 the inputs, ColCount() - 1 the result.
  std::int32_t ColCount() const { return static_cast<std::int32_t>(headers_.size()); }
  std::int32_t ResultCol() const { return ColCount() - 1; }
  std::int32_t DataColCount() const { return ColCount() - 1; }
  const std::string& Header(std::int32_t col) const;
  int Width(std::int32_t col) const;

  // Counts the header row: data rows are 1 ... RowCount() - 1.
  std::int32_t RowCount() const { return rowCount_; }
  // Lowering the count drops the cells of the rows cut off. Throws std::out_of_range below 1.
  void SetRowCount(std::int32_t count);

  // Row 0 gives the headers. A cell never written is empty. Column 0 of a data row gives its
  // number. A row at or above the row count is empty. Throws std::out_of_range for a column
  // outside 0 ... ColCount() - 1 or a negative row.
  const std::string& Cell(std::int32_t col, std::int32_t row) const;
  // Writing row 0 changes a header. Throws std::out_of_range for a row at or above the row
  // count, so nothing can hide above it and come back when the count rises.
  void SetCell(std::int32_t col, std::int32_t row, const std::string& text);
  void SetCell(std::int32_t col, std::int32_t row, std::string&& text);
  // How many cells of the column hold text (column 0: only texts that replace a number).
  std::size_t FilledCells(std::int32_t col) const;
  // A hint before bulk writes into rows below `cells`: the column's block table is sized once
  // instead of step by step.
  void ReserveCells(std::int32_t col, std::size_t cells);
  // Empties columns 1 ... ColCount() - 1 of rows first ... last (clipped to the data rows).
  void EmptyRows(std::int32_t first, std::int32_t last);

  // A table of the same kind, names, headers and widths, with `rowCount` rows and no text.
  BatchTable EmptyCopy(std::int32_t rowCount) const;
  // Takes over the row count and every cell of `source`, a table of the same kind, in one step
  // (source gets the old ones). The listener hears of every row that may have new texts, then
  // of the new count, as when rows are emptied before they go.
  void TakeContents(BatchTable& source);

  BatchTable(const BatchTable&) = delete;
  BatchTable& operator=(const BatchTable&) = delete;
  BatchTable(BatchTable&&) = default;
  BatchTable& operator=(BatchTable&&) = default;

  // One listener at most (the grid that shows the table); nullptr detaches it.
  void SetListener(BatchTableListener* listener) { listener_ = listener; }

  // Within its lifetime, writes are reported to the listener once, as one row range,
  // when the outermost scope ends. Use it around bulk writes. A row-count change inside a
  // scope first reports the writes gathered so far, so they never name rows already gone.
  // Writes that leave a cell's text as it was are not reported.
  class UpdateScope {
   public:
    explicit UpdateScope(BatchTable& table);
    ~UpdateScope();
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

   private:
    BatchTable& table_;
  };

 private:
  friend void NumberRows(BatchTable& table);

  void Written(std::int32_t firstRow, std::int32_t lastRow);
  void FlushWritten();
  void CheckCol(std::int32_t col) const;
  template <class Text>
  void SetCellText(std::int32_t col, std::int32_t row, Text&& text);

  TableId id_;
  std::string gridName_, choiceName_, fillName_;
  std::vector<std::string> headers_;  // headers_[0] is empty
  std::vector<int> widths_;
  std::int32_t rowCount_ = 9;
  // One per column; cells_[0] stays unused. Column 0's numbers follow from the row and are
  // made on read, so adding a million rows writes nothing; numberOverrides_ keeps only the
  // texts written there that differ from the number, the empty text included.
  std::vector<detail::CellColumn> cells_;
  std::unordered_map<std::int32_t, std::string> numberOverrides_;
  // Number texts handed out by Cell(); a node map, so the references stay valid.
  mutable std::unordered_map<std::int32_t, std::string> numberTexts_;
  BatchTableListener* listener_ = nullptr;
  int scopeDepth_ = 0;
  std::int32_t pendingFirst_ = 0, pendingLast_ = -1;
};

using BatchTables = std::array<BatchTable, 6>;

// The six tables with their names, headers and widths, row count 9, rows numbered 1 ... 8.
BatchTables MakeBatchTables();

// The row rule of the table, after the cell edited in `row` was set to newText.
// Writes at most the row's result cell; a failure (ConversionError, FloatingPointError)
// changes no cell.
void EvaluateRow(BatchTable& table, std::int32_t row, const std::string& newText);

// Brings the result cells of data rows first ... last up to date: a row with an empty input
// gets an empty result; every other row is evaluated as after a filled edit. Stops at the first
// failing row, whose result and those after it stay as they were. Long ranges are worked out
// on all processors; the results are written afterwards in row order, so the outcome is the
// same as one row after the other.
void RecomputeRows(BatchTable& table, std::int32_t first, std::int32_t last);

// Writes IntToText(r) into column 0 of every data row r.
void NumberRows(BatchTable& table);

}  // namespace tessora
