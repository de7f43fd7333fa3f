/*
 * Keeps the cells of a table in one map per column, where an empty text has no entry, and tells
 * the listener about changed row counts and written rows. Writes report through Written, which
 * passes them on at once or, while an UpdateScope is open, widens one pending row range. The
 * outermost scope reports that range when it ends. Row-count changes don't wait for a scope.
 */
#pragma once
// Until the batch-table core is implemented: the storage part of BatchTable, just enough for
// the grid tests. Remove together with its include once core/batchtables.cpp has it.

#include <algorithm>

#include "core/batchtables.h"

namespace tessora {

namespace {
// Cell returns a reference, so a cell without an entry needs a string that outlives the call.
const std::string kEmpty;
}

BatchTable::BatchTable(std::string gridName, std::string choiceName, std::string fillName,
                       std::vector<std::string> headers, std::vector<int> widths)
    : gridName_(std::move(gridName)),
      choiceName_(std::move(choiceName)),
      fillName_(std::move(fillName)),
      headers_(std::move(headers)),
      widths_(std::move(widths)),
      cells_(headers_.size()) {}

const std::string& BatchTable::Header(std::int32_t col) const { return headers_.at(col); }
int BatchTable::Width(std::int32_t col) const { return widths_.at(col); }

void BatchTable::SetRowCount(std::int32_t count) {
  const std::int32_t old = rowCount_;
  rowCount_ = count;
  if (listener_ != nullptr && old != count) listener_->RowCountChanged(old, count);
}

const std::string& BatchTable::Cell(std::int32_t col, std::int32_t row) const {
  if (row == 0) return headers_.at(col);
  const auto& column = cells_.at(col);
  const auto it = column.find(row);
  return it == column.end() ? kEmpty : it->second;
}

void BatchTable::SetCell(std::int32_t col, std::int32_t row, const std::string& text) {
  if (text.empty()) {
    cells_.at(col).erase(row);
  } else {
    cells_.at(col)[row] = text;
  }
  Written(row, row);
}

void BatchTable::EmptyRows(std::int32_t first, std::int32_t last) {
  // Starts at column 1, so column 0 keeps its texts.
  for (std::int32_t col = 1; col < ColCount(); ++col) {
    for (std::int32_t row = first; row <= last; ++row) cells_[col].erase(row);
  }
  Written(first, last);
}

BatchTable::UpdateScope::UpdateScope(BatchTable& table) : table_(table) { ++table_.scopeDepth_; }

BatchTable::UpdateScope::~UpdateScope() {
  if (--table_.scopeDepth_ == 0 && table_.pendingFirst_ <= table_.pendingLast_) {
    // The range is copied and reset to empty (0 to -1) before the call, so a listener that opens a
    // scope of its own starts afresh.
    const std::int32_t first = table_.pendingFirst_, last = table_.pendingLast_;
    table_.pendingFirst_ = 0;
    table_.pendingLast_ = -1;
    if (table_.listener_ != nullptr) table_.listener_->RowsWritten(first, last);
  }
}

void BatchTable::Written(std::int32_t firstRow, std::int32_t lastRow) {
  if (scopeDepth_ > 0) {
    if (pendingFirst_ > pendingLast_) {
      pendingFirst_ = firstRow;
      pendingLast_ = lastRow;
    } else {
      // Writes to row 6 and then row 2 become 2 to 6, with the unwritten rows between them
      // included.
      pendingFirst_ = std::min(pendingFirst_, firstRow);
      pendingLast_ = std::max(pendingLast_, lastRow);
    }
    return;
  }
  if (listener_ != nullptr) listener_->RowsWritten(firstRow, lastRow);
}

}  // namespace tessora
