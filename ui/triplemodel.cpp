/*
 * Serves a vector of triples to the grid as text made on request. SetRows replaces the vector
 * inside a model reset, which makes attached views read everything again. While the vector is
 * empty, rowCount reports emptyRows_ blank rows, which data and the vertical header answer with
 * empty strings.
 */
#include "ui/triplemodel.h"

#include <utility>

#include "core/numbertext.h"
#include "core/tabletext.h"

namespace tessora::ui {
namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TripleTableModel::TripleTableModel(QObject* parent) : QAbstractTableModel(parent) {}

int TripleTableModel::rowCount(const QModelIndex& parent) const {
  // Cells have no children, so a valid parent has no rows.
  if (parent.isValid()) return 0;
  return rows_.empty() ? emptyRows_ : static_cast<int>(rows_.size());
}

int TripleTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 3;
}

QVariant TripleTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  const auto row = static_cast<std::size_t>(index.row());
  // Blank rows have valid indexes but no triple behind them, so this check must come before the
  // access.
  if (row >= rows_.size()) return QString();
  const Triple& t = rows_[row];
  switch (index.column()) {
    case kLegA:
      // The cast keeps a leg's value only up to 2147483647.
      return Text(IntToText(static_cast<std::int32_t>(t.a)));
    case kLegB:
      return Text(IntToText(static_cast<std::int32_t>(t.b)));
    default:
      // A hypotenuse can pass the 32-bit integer range, so it is written as a real.
      return Text(RealToText(tessora::Extended(t.c)));
  }
}

QVariant TripleTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || section < 0) return {};
  if (orientation == Qt::Vertical) {
    if (static_cast<std::size_t>(section) >= rows_.size()) return QString();
    return Text(IntToText(section + 1));
  }
  if (section > 2) return {};
  // Sections count from 0 and TripleHeader from 1, so columns 0 to 2 ask for 1 to 3.
  return Text(TripleHeader(section + 1));
}

Qt::ItemFlags TripleTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Without ItemIsEditable the cells can be selected but not changed.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void TripleTableModel::SetRows(std::vector<Triple> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  emptyRows_ = 1;
  endResetModel();
}

}  // namespace tessora::ui
