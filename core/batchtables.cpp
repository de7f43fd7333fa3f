#include "core/batchtables.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/exactdecimal.h"
#include "core/numbertext.h"
#include "core/parallel.h"

namespace tessora {
namespace {

const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

const std::string kGouAboveGu = "勾大于股";

using Overrides = std::unordered_map<std::int32_t, std::string>;

// Erases rows first ... last from the number column's texts, walking whichever is shorter: the
// range or the map. Widens [minRow, maxRow] to the rows that held text.
void EraseOverrides(Overrides& texts, std::int32_t first, std::int32_t last, std::int32_t& minRow,
                    std::int32_t& maxRow) {
  if (texts.empty() || first > last) return;
  const auto note = [&](std::int32_t row) {
    minRow = std::min(minRow, row);
    maxRow = std::max(maxRow, row);
  };
  const std::int64_t span = std::int64_t{last} - first + 1;
  if (span <= static_cast<std::int64_t>(texts.size())) {
    for (std::int32_t row = first;; ++row) {
      if (texts.erase(row) > 0) note(row);
      if (row == last) break;
    }
  } else {
    for (auto it = texts.begin(); it != texts.end();) {
      if (it->first >= first && it->first <= last) {
        note(it->first);
        it = texts.erase(it);
      } else {
        ++it;
      }
    }
  }
  if (texts.empty()) Overrides().swap(texts);
}

enum class Rule { Hypotenuse, LegFromGou, LegFromGu, Check, Square, Root };

Rule RuleOf(const BatchTable& table) {
  switch (table.Id()) {
    case TableId::Agougucalxian:
      return Rule::Hypotenuse;
    case TableId::Bgouxiancalgu:
      return Rule::LegFromGou;
    case TableId::Cguxiancalgou:
      return Rule::LegFromGu;
    case TableId::Dsjxcheck:
      return Rule::Check;
    case TableId::Ecalsqr:
      return Rule::Square;
    case TableId::Fcalsqrt:
      return Rule::Root;
  }
  throw std::invalid_argument("no row rule for table " + table.GridName());
}

Extended Square(Extended x) { return RealPower(x, 2); }

// How a row is evaluated: after an edit that left text in the edited cell, after one that
// emptied it, or by a recompute, which empties the result of a row with an empty input and
// evaluates every other row as after a filled edit.
enum class Mode { FilledEdit, EmptyEdit, Recompute };

template <class Table>
void EvaluateHypotenuse(Table& table, std::int32_t row, Mode mode) {
  const std::string& aText = table.Cell(1, row);
  const std::string& bText = table.Cell(2, row);
  if (aText.empty() || bText.empty()) {
    if (mode != Mode::FilledEdit) table.SetCell(3, row, EmptyText());
    return;
  }
  if (mode == Mode::EmptyEdit) return;
  const Extended a = TextToReal(aText);
  const Extended b = TextToReal(bText);
  if (a > b) {
    table.SetCell(3, row, kGouAboveGu);
    return;
  }
  table.SetCell(3, row, RealToText(RealSqrt(CheckExtended(Square(a) + Square(b)))));
}

// The two leg tables: column 1 the given leg, column 2 the hypotenuse, column 3 the other leg.
// givenIsGou: the given leg is 勾, so the computed 股 must not be below it; otherwise the given
// leg is 股 and the computed 勾 must not be above it.
template <class Table>
void EvaluateLeg(Table& table, std::int32_t row, Mode mode, bool givenIsGou) {
  const std::string& legText = table.Cell(1, row);
  const std::string& hypText = table.Cell(2, row);
  // Everything is worked out before the one write, so a failure leaves the row as it was.
  std::optional<std::string> computed;
  if (legText.empty() || hypText.empty()) {
    if (mode != Mode::FilledEdit) computed.emplace();
  } else if (mode != Mode::EmptyEdit) {
    const Extended leg = TextToReal(legText);
    const Extended hyp = TextToReal(hypText);
    // A leg at or above the hypotenuse has no other leg; a number left from the row's former
    // inputs would be a wrong answer, so the result is emptied.
    computed = leg >= hyp ? std::string() : RealToText(RealSqrt(Square(hyp) - Square(leg)));
  }
  const std::string& result = computed ? *computed : table.Cell(3, row);
  const std::string* shown = &result;
  if (!result.empty() && result != kGouAboveGu && !legText.empty()) {
    // Read back from the text, so the check sees the 15-digit value the cell shows.
    const Extended other = TextToReal(result);
    const Extended leg = TextToReal(legText);
    if (givenIsGou ? other < leg : other > leg) shown = &kGouAboveGu;
  }
  if (shown != &result) {
    table.SetCell(3, row, *shown);
  } else if (computed) {
    table.SetCell(3, row, *computed);
  }
}

template <class Table>
void EvaluateCheck(Table& table, std::int32_t row, Mode mode) {
  const std::string& aText = table.Cell(1, row);
  const std::string& bText = table.Cell(2, row);
  const std::string& cText = table.Cell(3, row);
  if (aText.empty() || bText.empty() || cText.empty()) {
    if (mode != Mode::FilledEdit) table.SetCell(4, row, EmptyText());
    return;
  }
  if (mode == Mode::EmptyEdit) return;
  const Extended a = TextToReal(aText);
  const Extended b = TextToReal(bText);
  if (a > b) return table.SetCell(4, row, EmptyText());
  const Extended c = TextToReal(cText);
  if (a > c || b > c) return table.SetCell(4, row, EmptyText());
  // The sum of squares is still formed: sides beyond the extended range report the overflow
  // that every other rule reports for them.
  CheckExtended(Square(a) + Square(b));
  // Decided on the exact decimal values: binary rounding must not turn 0.6, 0.8, 1 into a
  // wrong triangle, nor an irrational hypotenuse typed to 14 places into a right one.
  table.SetCell(4, row, IsRightTriangleExact(aText, bText, cText) ? "是" : "不是");
}

template <class Table>
void EvaluateSquareOrRoot(Table& table, std::int32_t row, Mode mode, bool root) {
  const std::string& xText = table.Cell(1, row);
  // Unlike the other rules, an emptying edit empties the result whatever the input holds.
  if (mode == Mode::EmptyEdit || (mode == Mode::Recompute && xText.empty())) {
    table.SetCell(2, row, EmptyText());
    return;
  }
  if (xText.empty()) return;
  const Extended x = TextToReal(xText);
  table.SetCell(2, row, RealToText(root ? RealSqrt(x) : Square(x)));
}

template <class Table>
void Evaluate(Table& table, Rule rule, std::int32_t row, Mode mode) {
  switch (rule) {
    case Rule::Hypotenuse:
      return EvaluateHypotenuse(table, row, mode);
    case Rule::LegFromGou:
      return EvaluateLeg(table, row, mode, true);
    case Rule::LegFromGu:
      return EvaluateLeg(table, row, mode, false);
    case Rule::Check:
      return EvaluateCheck(table, row, mode);
    case Rule::Square:
      return EvaluateSquareOrRoot(table, row, mode, false);
    case Rule::Root:
      return EvaluateSquareOrRoot(table, row, mode, true);
  }
}

// Stands in for the table while a row is worked out away from it: reads go to the table, the
// result is kept here until it is written in row order.
class RowCapture {
 public:
  explicit RowCapture(const BatchTable& table) : table_(table) {}
  const std::string& Cell(std::int32_t col, std::int32_t row) const {
    return col == resultCol_ && text_ ? *text_ : table_.Cell(col, row);
  }
  void SetCell(std::int32_t col, std::int32_t, std::string text) {
    resultCol_ = col;
    text_ = std::move(text);
  }
  std::optional<std::string> TakeResult() { return std::move(text_); }

 private:
  const BatchTable& table_;
  std::int32_t resultCol_ = -1;
  std::optional<std::string> text_;
};

void RecomputeRowsInOrder(BatchTable& table, Rule rule, std::int32_t first, std::int32_t last) {
  for (std::int32_t row = first;; ++row) {
    Evaluate(table, rule, row, Mode::Recompute);
    if (row == last) break;
  }
}

// Works out rows first ... last on `workers` threads, then writes the results in row order up
// to the first failing row, whose error is raised then.
// `results` is scratch room, reused from batch to batch.
void RecomputeBatch(BatchTable& table, Rule rule, std::int32_t first, std::int32_t last,
                    unsigned workers, std::vector<std::optional<std::string>>& results) {
  const auto count = static_cast<std::size_t>(last - first) + 1;
  results.resize(count);
  struct Failure {
    std::size_t at = SIZE_MAX;
    std::exception_ptr error;
  };
  std::vector<Failure> failures(workers);
  detail::ForEachPart(count, workers, [&](unsigned part, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      try {
        RowCapture capture(table);
        Evaluate(capture, rule, first + static_cast<std::int32_t>(i), Mode::Recompute);
        results[i] = capture.TakeResult();
      } catch (...) {
        failures[part] = {i, std::current_exception()};
        return;
      }
    }
  });

  std::size_t end = count;
  std::exception_ptr error;
  // Parts cover ascending row ranges, so the first failing part holds the first failing row.
  for (const Failure& failure : failures) {
    if (failure.error) {
      end = failure.at;
      error = failure.error;
      break;
    }
  }
  const std::int32_t resultCol = table.ResultCol();
  for (std::size_t i = 0; i < end; ++i) {
    if (results[i]) {
      table.SetCell(resultCol, first + static_cast<std::int32_t>(i), std::move(*results[i]));
      results[i].reset();
    }
  }
  if (error) std::rethrow_exception(error);
}

void CheckDataRow(const BatchTable& table, std::int32_t row) {
  if (row < 1 || row >= table.RowCount()) {
    throw std::out_of_range(table.GridName() + ": row " + std::to_string(row) +
                            " is not a data row");
  }
}

}  // namespace

namespace detail {

const std::string* CellColumn::Find(std::int32_t row) const {
  const auto index = static_cast<std::size_t>(row) >> kBlockBits;
  if (index >= blocks_.size() || !blocks_[index]) return nullptr;
  const std::string& text = blocks_[index]->texts[static_cast<std::size_t>(row & (kBlockRows - 1))];
  return text.empty() ? nullptr : &text;
}

template <class Text>
bool CellColumn::PutText(std::int32_t row, Text&& text) {
  const auto index = static_cast<std::size_t>(row) >> kBlockBits;
  if (index >= blocks_.size()) blocks_.resize(index + 1);
  std::unique_ptr<Block>& block = blocks_[index];
  if (!block) block = std::make_unique<Block>();
  std::string& cell = block->texts[static_cast<std::size_t>(row & (kBlockRows - 1))];
  if (cell == text) return false;
  if (cell.empty()) {
    ++block->filled;
    ++filled_;
  }
  cell = std::forward<Text>(text);
  return true;
}

bool CellColumn::Put(std::int32_t row, const std::string& text) { return PutText(row, text); }

bool CellColumn::Put(std::int32_t row, std::string&& text) { return PutText(row, std::move(text)); }

bool CellColumn::Erase(std::int32_t row) {
  std::int32_t minRow = row, maxRow = -1;
  EraseRows(row, row, minRow, maxRow);
  return maxRow >= 0;
}

void CellColumn::EraseRows(std::int32_t first, std::int32_t last, std::int32_t& minRow,
                           std::int32_t& maxRow) {
  if (filled_ == 0 || first > last) return;
  const auto firstBlock = static_cast<std::size_t>(first) >> kBlockBits;
  const auto lastBlock = std::min(static_cast<std::size_t>(last) >> kBlockBits, blocks_.size() - 1);
  // Only blocks that exist are visited, so a huge range over a sparse column is cheap.
  for (std::size_t index = firstBlock; index <= lastBlock && index < blocks_.size(); ++index) {
    std::unique_ptr<Block>& block = blocks_[index];
    if (!block) continue;
    const std::int64_t base = static_cast<std::int64_t>(index) << kBlockBits;
    const auto from = static_cast<std::int32_t>(std::max<std::int64_t>(first, base));
    const auto to = static_cast<std::int32_t>(std::min<std::int64_t>(last, base + kBlockRows - 1));
    for (std::int32_t row = from; row <= to && block->filled > 0; ++row) {
      std::string& cell = block->texts[static_cast<std::size_t>(row & (kBlockRows - 1))];
      if (cell.empty()) continue;
      minRow = std::min(minRow, row);
      maxRow = std::max(maxRow, row);
      std::string().swap(cell);
      --block->filled;
      --filled_;
    }
    if (block->filled == 0) block.reset();
  }
  if (filled_ == 0) Release();
}

void CellColumn::Reserve(std::size_t rows) {
  blocks_.reserve((rows + kBlockRows - 1) >> kBlockBits);
}

void CellColumn::Release() {
  // Give back the block table too, so an emptied column costs nothing again.
  std::vector<std::unique_ptr<Block>>().swap(blocks_);
  filled_ = 0;
}

}  // namespace detail

BatchTable::BatchTable(TableId id, std::string gridName, std::string choiceName,
                       std::string fillName, std::vector<std::string> headers,
                       std::vector<int> widths)
    : id_(id),
      gridName_(std::move(gridName)),
      choiceName_(std::move(choiceName)),
      fillName_(std::move(fillName)),
      widths_(std::move(widths)) {
  // Callers may list the number column's (empty) header or leave it out; the widths, which
  // always include it, tell which.
  if (headers.size() + 1 == widths_.size()) headers_.emplace_back();
  for (std::string& header : headers) headers_.push_back(std::move(header));
  if (widths_.size() != headers_.size()) {
    throw std::invalid_argument("BatchTable " + gridName_ + ": one width per column is needed");
  }
  cells_.resize(headers_.size());
}

void BatchTable::CheckCol(std::int32_t col) const {
  if (col < 0 || col >= ColCount()) {
    throw std::out_of_range("BatchTable " + gridName_ + ": no column " + std::to_string(col));
  }
}

const std::string& BatchTable::Header(std::int32_t col) const {
  CheckCol(col);
  return headers_[col];
}

int BatchTable::Width(std::int32_t col) const {
  CheckCol(col);
  return widths_[col];
}

void BatchTable::SetRowCount(std::int32_t count) {
  if (count < 1) throw std::out_of_range("BatchTable " + gridName_ + ": row count below 1");
  const std::int32_t oldCount = rowCount_;
  if (count == oldCount) return;
  FlushWritten();
  if (count < oldCount) {
    std::int32_t minRow = oldCount, maxRow = -1;
    EraseOverrides(numberOverrides_, count, oldCount - 1, minRow, maxRow);
    for (detail::CellColumn& column : cells_) column.EraseRows(count, oldCount - 1, minRow, maxRow);
  }
  rowCount_ = count;
  if (listener_ != nullptr) listener_->RowCountChanged(oldCount, count);
}

const std::string& BatchTable::Cell(std::int32_t col, std::int32_t row) const {
  CheckCol(col);
  if (row < 0) throw std::out_of_range("BatchTable " + gridName_ + ": negative row");
  if (row == 0) return headers_[col];
  if (col == 0) {
    if (auto it = numberOverrides_.find(row); it != numberOverrides_.end()) return it->second;
    if (row >= rowCount_) return EmptyText();
    auto [it, added] = numberTexts_.try_emplace(row);
    if (added) it->second = IntToText(row);
    return it->second;
  }
  if (const std::string* text = cells_[col].Find(row)) return *text;
  return EmptyText();
}

void BatchTable::SetCell(std::int32_t col, std::int32_t row, const std::string& text) {
  SetCellText(col, row, text);
}

void BatchTable::SetCell(std::int32_t col, std::int32_t row, std::string&& text) {
  SetCellText(col, row, std::move(text));
}

template <class Text>
void BatchTable::SetCellText(std::int32_t col, std::int32_t row, Text&& text) {
  CheckCol(col);
  if (row < 0 || row >= rowCount_) {
    throw std::out_of_range("BatchTable " + gridName_ + ": row " + std::to_string(row) +
                            " is outside the table");
  }
  if (row == 0) {
    if (headers_[col] == text) return;
    headers_[col] = std::forward<Text>(text);
    return Written(0, 0);
  }
  if (col == 0) {
    if (Cell(0, row) == text) return;
    if (text == IntToText(row)) {
      numberOverrides_.erase(row);
    } else {
      numberOverrides_[row] = std::forward<Text>(text);
    }
    return Written(row, row);
  }
  detail::CellColumn& column = cells_[col];
  if (text.empty()) {
    if (column.Erase(row)) {
      Written(row, row);
    } else if (listener_ != nullptr) {
      listener_->CellRewritten(col, row);
    }
    return;
  }
  if (column.Put(row, std::forward<Text>(text))) {
    Written(row, row);
  } else if (listener_ != nullptr) {
    listener_->CellRewritten(col, row);
  }
}

std::size_t BatchTable::FilledCells(std::int32_t col) const {
  CheckCol(col);
  return col == 0 ? numberOverrides_.size() : cells_[col].Size();
}

void BatchTable::ReserveCells(std::int32_t col, std::size_t cells) {
  CheckCol(col);
  if (col > 0) cells_[col].Reserve(cells);
}

void BatchTable::EmptyRows(std::int32_t first, std::int32_t last) {
  first = std::max(first, 1);
  last = std::min(last, rowCount_ - 1);
  std::int32_t minRow = rowCount_, maxRow = -1;
  for (std::size_t col = 1; col < cells_.size(); ++col) {
    cells_[col].EraseRows(first, last, minRow, maxRow);
  }
  if (minRow <= maxRow) Written(minRow, maxRow);
}

void BatchTable::Written(std::int32_t firstRow, std::int32_t lastRow) {
  if (scopeDepth_ > 0) {
    if (pendingFirst_ > pendingLast_) {
      pendingFirst_ = firstRow;
      pendingLast_ = lastRow;
    } else {
      pendingFirst_ = std::min(pendingFirst_, firstRow);
      pendingLast_ = std::max(pendingLast_, lastRow);
    }
    return;
  }
  if (listener_ != nullptr) listener_->RowsWritten(firstRow, lastRow);
}

void BatchTable::FlushWritten() {
  if (pendingFirst_ > pendingLast_) return;
  const std::int32_t first = pendingFirst_, last = pendingLast_;
  pendingFirst_ = 0;
  pendingLast_ = -1;
  if (listener_ != nullptr) listener_->RowsWritten(first, last);
}

BatchTable::UpdateScope::UpdateScope(BatchTable& table) : table_(table) { ++table_.scopeDepth_; }

BatchTable::UpdateScope::~UpdateScope() {
  if (--table_.scopeDepth_ == 0) table_.FlushWritten();
}

BatchTables MakeBatchTables() {
  BatchTables tables{
      BatchTable(TableId::Agougucalxian, "Agougucalxian", "已知勾和股，计算弦",
                 "已知勾和股，计算弦", {"勾", "股", "弦"}, {30, 60, 60, 108}),
      BatchTable(TableId::Bgouxiancalgu, "Bgouxiancalgu", "已知勾和弦，计算股",
                 "已知勾和弦，计算股", {"勾", "弦", "股"}, {30, 60, 60, 108}),
      BatchTable(TableId::Cguxiancalgou, "Cguxiancalgou", "已知股和弦，计算勾",
                 "已知股和弦，计算勾", {"股", "弦", "勾"}, {30, 60, 60, 108}),
      BatchTable(TableId::Dsjxcheck, "Dsjxcheck", "直角三角形判定", "直角三角形判定",
                 {"勾", "股", "弦", "判定"}, {30, 80, 80, 80, 72}),
      BatchTable(TableId::Ecalsqr, "Ecalsqr", "平方运算", "平方计算", {"底数", "幂"},
                 {30, 60, 105}),
      BatchTable(TableId::Fcalsqrt, "Fcalsqrt", "平方根运算", "平方根计算", {"被开方数", "根指数"},
                 {30, 60, 105}),
  };
  for (BatchTable& table : tables) NumberRows(table);
  return tables;
}

void EvaluateRow(BatchTable& table, std::int32_t row, const std::string& newText) {
  CheckDataRow(table, row);
  // newText may be a cell of this very row, so it is read before anything is written.
  Evaluate(table, RuleOf(table), row, newText.empty() ? Mode::EmptyEdit : Mode::FilledEdit);
}

void RecomputeRows(BatchTable& table, std::int32_t first, std::int32_t last) {
  if (first > last) return;
  CheckDataRow(table, first);
  CheckDataRow(table, last);
  const Rule rule = RuleOf(table);
  const unsigned workers = detail::PartsFor(static_cast<std::size_t>(last - first) + 1);
  if (workers == 1) return RecomputeRowsInOrder(table, rule, first, last);
  table.ReserveCells(table.ResultCol(), static_cast<std::size_t>(last) + 1);
  std::vector<std::optional<std::string>> results;
  for (std::int32_t batchFirst = first;;) {
    const std::int32_t batchLast = static_cast<std::int32_t>(std::min<std::int64_t>(
        last, std::int64_t{batchFirst} + static_cast<std::int64_t>(detail::kBatchItems) - 1));
    RecomputeBatch(table, rule, batchFirst, batchLast, workers, results);
    if (batchLast == last) break;
    batchFirst = batchLast + 1;
  }
}

void NumberRows(BatchTable& table) {
  // Numbers are made on read (see numberOverrides_), so numbering only drops texts that hid them.
  std::int32_t minRow = table.rowCount_, maxRow = -1;
  EraseOverrides(table.numberOverrides_, 1, table.rowCount_ - 1, minRow, maxRow);
  if (minRow <= maxRow) table.Written(minRow, maxRow);
}

}  // namespace tessora
