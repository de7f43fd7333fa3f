#include "ui/triplemodel.h"

#include <QApplication>
#include <QBrush>
#include <QPalette>
#include <utility>

#include "core/numbertext.h"

namespace tessora::ui {
namespace {

constexpr int kNumberColumn = 0;

QString Text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TripleTableModel::TripleTableModel(QObject* parent) : QAbstractTableModel(parent) {}

int TripleTableModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return rows_.empty() ? emptyRows_ : static_cast<int>(rows_.size());
}

int TripleTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 4;
}

QVariant TripleTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::BackgroundRole && index.column() == kNumberColumn) {
    return QApplication::palette().brush(QPalette::Button);
  }
  // The number column is disabled so that the cursor skips it; keep its text black anyway.
  if (role == Qt::ForegroundRole && index.column() == kNumberColumn) {
    return QApplication::palette().brush(QPalette::Active, QPalette::Text);
  }
  if (role != Qt::DisplayRole) return {};
  const auto row = static_cast<std::size_t>(index.row());
  if (row >= rows_.size()) return QString();
  const Triple& t = rows_[row];
  switch (index.column()) {
    case kNumberColumn:
      return Text(IntToText(index.row() + 1));
    case 1:
      return Text(IntToText(static_cast<std::int32_t>(t.a)));
    case 2:
      return Text(IntToText(static_cast<std::int32_t>(t.b)));
    default:
      // A hypotenuse can pass the 32-bit integer range, so it is written as a real.
      return Text(RealToText(static_cast<long double>(t.c)));
  }
}

QVariant TripleTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return {};
  static const char* const kHeaders[] = {"", "勾", "股", "弦"};
  if (section < 0 || section > 3) return {};
  return QString::fromUtf8(kHeaders[section]);
}

Qt::ItemFlags TripleTableModel::flags(const QModelIndex& index) const {
  // The number column is the grid's fixed column: no cursor, no selection.
  if (!index.isValid() || index.column() == kNumberColumn) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void TripleTableModel::SetRows(std::vector<Triple> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  emptyRows_ = 1;
  endResetModel();
}

}  // namespace tessora::ui
