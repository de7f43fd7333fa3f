/*
 * Serves cells and headers to Qt views straight from the attached table, and turns the table's
 * listener calls into model signals. Cell text is not copied here; the row and column counts are,
 * and index checks go by them, so a new row becomes reachable once RowCountChanged has announced
 * it. The column count is read only in SetTable, whose model reset makes views start over.
 */
#include "platform/tablemodel.h"

#include <algorithm>

namespace tessora::platform {

BatchTableModel::BatchTableModel(QObject* parent) : QAbstractTableModel(parent) {}

BatchTableModel::~BatchTableModel() {
  // The table can outlive the model and must not keep a pointer to it.
  if (table_ != nullptr) table_->SetListener(nullptr);
}

void BatchTableModel::SetTable(BatchTable* table) {
  beginResetModel();
  // Comes before attaching: with the same table passed again, the other order would leave it
  // without a listener.
  if (table_ != nullptr) table_->SetListener(nullptr);
  table_ = table;
  rows_ = table_ != nullptr ? std::max(table_->RowCount() - 1, 0) : 0;
  cols_ = table_ != nullptr ? std::max(table_->ColCount() - 1, 0) : 0;
  if (table_ != nullptr) table_->SetListener(this);
  endResetModel();
}

int BatchTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int BatchTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : cols_;
}

QVariant BatchTableModel::data(const QModelIndex& index, int role) const {
  // Without a table both counts are 0, so no index passes and table_ is not dereferenced.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    return QString::fromStdString(table_->Cell(index.column() + 1, index.row() + 1));
  }
  if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  return {};
}

bool BatchTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return false;
  const std::string text = value.toString().toStdString();
  const std::int32_t col = index.column() + 1, row = index.row() + 1;
  // The table reports the write back to us, which emits dataChanged.
  if (table_->Cell(col, row) != text) table_->SetCell(col, row, text);
  return true;
}

QVariant BatchTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (table_ == nullptr) return {};
  if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) {
    if (section < 0 || section >= cols_) return {};
    return QString::fromStdString(table_->Header(section + 1));
  }
  if (section < 0 || section >= rows_) return {};
  return QString::fromStdString(table_->Cell(0, section + 1));
}

Qt::ItemFlags BatchTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void BatchTableModel::CellRewritten(std::int32_t col, std::int32_t row) {
  if (row - 1 != watchedRow_ || col - 1 != watchedCol_) return;
  // With no cell watched both positions are -1, which table cell (0, 0) matches; this check drops
  // it.
  if (row < 1 || row > rows_ || col < 1 || col > cols_) return;
  emit cellRewritten(index(row - 1, col - 1));
}

void BatchTableModel::RowsWritten(std::int32_t firstRow, std::int32_t lastRow) {
  if (firstRow <= 0) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
  // Rows beyond the announced count are not shown yet; they are read when they appear.
  const int first = std::max(firstRow, 1) - 1;
  const int last = std::min<std::int64_t>(lastRow, rows_) - 1;
  // A write of the header row alone, 0 to 0, gives first 0 and last -1 and ends here.
  if (first > last || cols_ == 0) return;
  emit dataChanged(index(first, 0), index(last, cols_ - 1), {Qt::DisplayRole, Qt::EditRole});
  emit headerDataChanged(Qt::Vertical, first, last);
}

void BatchTableModel::RowCountChanged(std::int32_t /*oldCount*/, std::int32_t newCount) {
  const int rows = std::max(newCount - 1, 0);
  // One announcement for the whole range: the views then do no work per row.
  if (rows > rows_) {
    // With 4 rows shown, a new count of 8 gives rows = 7, so items 4 to 6 are inserted.
    beginInsertRows({}, rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
  } else if (rows < rows_) {
    // rows_ keeps the old count during this call, while StringGrid moves its current cell above
    // the removed rows.
    beginRemoveRows({}, rows, rows_ - 1);
    rows_ = rows;
    endRemoveRows();
  }
}

}  // namespace tessora::platform
