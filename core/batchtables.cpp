#include "core/batchtables.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/exactdecimal.h"
#include "core/numbertext.h"

namespace tessora {
namespace {

using ColumnCells = std::unordered_map<std::int32_t, std::string>;

const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

const std::string kGouAboveGu = "勾大于股";

// Erases rows first ... last from one column, walking whichever is shorter: the range or the
// map, so emptying a few rows of a huge table and emptying a huge range of a sparse table are
// both cheap. Widens [minRow, maxRow] to the rows that held text.
void EraseRows(ColumnCells& cells, std::int32_t first, std::int32_t last, std::int32_t& minRow,
               std::int32_t& maxRow) {
  if (cells.empty() || first > last) return;
  const auto note = [&](std::int32_t row) {
    minRow = std::min(minRow, row);
    maxRow = std::max(maxRow, row);
  };
  const std::int64_t span = std::int64_t{last} - first + 1;
  if (span <= static_cast<std::int64_t>(cells.size())) {
    for (std::int32_t row = first;; ++row) {
      if (cells.erase(row) > 0) note(row);
      if (row == last) break;
    }
  } else {
    for (auto it = cells.begin(); it != cells.end();) {
      if (it->first >= first && it->first <= last) {
        note(it->first);
        it = cells.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Give back the bucket array too, so an emptied column costs nothing again.
  if (cells.empty()) ColumnCells().swap(cells);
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

long double Square(long double x) { return RealPower(x, 2); }

// How a row is evaluated: after an edit that left text in the edited cell, after one that
// emptied it, or by a recompute, which empties the result of a row with an empty input and
// evaluates every other row as after a filled edit.
enum class Mode { FilledEdit, EmptyEdit, Recompute };

void EvaluateHypotenuse(BatchTable& table, std::int32_t row, Mode mode) {
  const std::string& aText = table.Cell(1, row);
  const std::string& bText = table.Cell(2, row);
  if (aText.empty() || bText.empty()) {
    if (mode != Mode::FilledEdit) table.SetCell(3, row, EmptyText());
    return;
  }
  if (mode == Mode::EmptyEdit) return;
  const long double a = TextToReal(aText);
  const long double b = TextToReal(bText);
  if (a > b) {
    table.SetCell(3, row, kGouAboveGu);
    return;
  }
  table.SetCell(3, row, RealToText(RealSqrt(CheckExtended(Square(a) + Square(b)))));
}

// The two leg tables: column 1 the given leg, column 2 the hypotenuse, column 3 the other leg.
// givenIsGou: the given leg is 勾, so the computed 股 must not be below it; otherwise the given
// leg is 股 and the computed 勾 must not be above it.
void EvaluateLeg(BatchTable& table, std::int32_t row, Mode mode, bool givenIsGou) {
  const std::string& legText = table.Cell(1, row);
  const std::string& hypText = table.Cell(2, row);
  // Everything is worked out before the one write, so a failure leaves the row as it was.
  std::optional<std::string> computed;
  if (legText.empty() || hypText.empty()) {
    if (mode != Mode::FilledEdit) computed.emplace();
  } else if (mode != Mode::EmptyEdit) {
    const long double leg = TextToReal(legText);
    const long double hyp = TextToReal(hypText);
    // A leg at or above the hypotenuse has no other leg; a number left from the row's former
    // inputs would be a wrong answer, so the result is emptied.
    computed = leg >= hyp ? std::string() : RealToText(RealSqrt(Square(hyp) - Square(leg)));
  }
  const std::string& result = computed ? *computed : table.Cell(3, row);
  const std::string* shown = &result;
  if (!result.empty() && result != kGouAboveGu && !legText.empty()) {
    // Read back from the text, so the check sees the 15-digit value the cell shows.
    const long double other = TextToReal(result);
    const long double leg = TextToReal(legText);
    if (givenIsGou ? other < leg : other > leg) shown = &kGouAboveGu;
  }
  if (shown != &result) {
    table.SetCell(3, row, *shown);
  } else if (computed) {
    table.SetCell(3, row, *computed);
  }
}

void EvaluateCheck(BatchTable& table, std::int32_t row, Mode mode) {
  const std::string& aText = table.Cell(1, row);
  const std::string& bText = table.Cell(2, row);
  const std::string& cText = table.Cell(3, row);
  if (aText.empty() || bText.empty() || cText.empty()) {
    if (mode != Mode::FilledEdit) table.SetCell(4, row, EmptyText());
    return;
  }
  if (mode == Mode::EmptyEdit) return;
  const long double a = TextToReal(aText);
  const long double b = TextToReal(bText);
  if (a > b) return table.SetCell(4, row, EmptyText());
  const long double c = TextToReal(cText);
  if (a > c || b > c) return table.SetCell(4, row, EmptyText());
  // The sum of squares is still formed: sides beyond the extended range report the overflow
  // that every other rule reports for them.
  CheckExtended(Square(a) + Square(b));
  // Decided on the exact decimal values: binary rounding must not turn 0.6, 0.8, 1 into a
  // wrong triangle, nor an irrational hypotenuse typed to 14 places into a right one.
  table.SetCell(4, row, IsRightTriangleExact(aText, bText, cText) ? "是" : "不是");
}

void EvaluateSquareOrRoot(BatchTable& table, std::int32_t row, Mode mode, bool root) {
  const std::string& xText = table.Cell(1, row);
  // Unlike the other rules, an emptying edit empties the result whatever the input holds.
  if (mode == Mode::EmptyEdit || (mode == Mode::Recompute && xText.empty())) {
    table.SetCell(2, row, EmptyText());
    return;
  }
  if (xText.empty()) return;
  const long double x = TextToReal(xText);
  table.SetCell(2, row, RealToText(root ? RealSqrt(x) : Square(x)));
}

void Evaluate(BatchTable& table, Rule rule, std::int32_t row, Mode mode) {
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

void CheckDataRow(const BatchTable& table, std::int32_t row) {
  if (row < 1 || row >= table.RowCount()) {
    throw std::out_of_range(table.GridName() + ": row " + std::to_string(row) +
                            " is not a data row");
  }
}

}  // namespace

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
    for (ColumnCells& column : cells_) EraseRows(column, count, oldCount - 1, minRow, maxRow);
  }
  rowCount_ = count;
  if (listener_ != nullptr) listener_->RowCountChanged(oldCount, count);
}

const std::string& BatchTable::Cell(std::int32_t col, std::int32_t row) const {
  CheckCol(col);
  if (row < 0) throw std::out_of_range("BatchTable " + gridName_ + ": negative row");
  if (row == 0) return headers_[col];
  const ColumnCells& column = cells_[col];
  if (auto it = column.find(row); it != column.end()) return it->second;
  if (col == 0 && row < rowCount_) {
    auto [it, added] = numberTexts_.try_emplace(row);
    if (added) it->second = IntToText(row);
    return it->second;
  }
  return EmptyText();
}

void BatchTable::SetCell(std::int32_t col, std::int32_t row, const std::string& text) {
  CheckCol(col);
  if (row < 0 || row >= rowCount_) {
    throw std::out_of_range("BatchTable " + gridName_ + ": row " + std::to_string(row) +
                            " is outside the table");
  }
  if (row == 0) {
    if (headers_[col] == text) return;
    headers_[col] = text;
    return Written(0, 0);
  }
  ColumnCells& column = cells_[col];
  if (col == 0) {
    if (Cell(0, row) == text) return;
    if (text == IntToText(row)) {
      column.erase(row);
    } else {
      column[row] = text;
    }
    return Written(row, row);
  }
  if (text.empty()) {
    if (column.erase(row) > 0) {
      Written(row, row);
    } else if (listener_ != nullptr) {
      listener_->CellRewritten(col, row);
    }
    return;
  }
  auto [it, added] = column.try_emplace(row, text);
  if (!added) {
    if (it->second == text) {
      if (listener_ != nullptr) listener_->CellRewritten(col, row);
      return;
    }
    it->second = text;
  }
  Written(row, row);
}

std::size_t BatchTable::FilledCells(std::int32_t col) const {
  CheckCol(col);
  return cells_[col].size();
}

void BatchTable::ReserveCells(std::int32_t col, std::size_t cells) {
  CheckCol(col);
  cells_[col].reserve(cells);
}

void BatchTable::EmptyRows(std::int32_t first, std::int32_t last) {
  first = std::max(first, 1);
  last = std::min(last, rowCount_ - 1);
  std::int32_t minRow = rowCount_, maxRow = -1;
  for (std::size_t col = 1; col < cells_.size(); ++col) {
    EraseRows(cells_[col], first, last, minRow, maxRow);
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
  // Only rows with a filled column 1 get a result.
  table.ReserveCells(table.ResultCol(),
                     std::min<std::size_t>(table.FilledCells(1), std::size_t(last - first) + 1));
  for (std::int32_t row = first;; ++row) {
    Evaluate(table, rule, row, Mode::Recompute);
    if (row == last) break;
  }
}

void NumberRows(BatchTable& table) {
  // Numbers are made on read (see cells_), so numbering only drops texts that hid them.
  std::int32_t minRow = table.rowCount_, maxRow = -1;
  EraseRows(table.cells_[0], 1, table.rowCount_ - 1, minRow, maxRow);
  if (minRow <= maxRow) table.Written(minRow, maxRow);
}

}  // namespace tessora
