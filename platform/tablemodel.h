#pragma once
// A Qt item model over one batch table. Row 0 of the table (the headers) and column 0 (the
// row numbers) are not items: they are the model's header data, so a view shows them in its
// fixed header row and header column. Item (r, c) is table cell (c + 1, r + 1).

#include <QAbstractTableModel>
#include <cstdint>

#include "core/batchtables.h"

namespace tessora::platform {

class BatchTableModel : public QAbstractTableModel, public BatchTableListener {
  Q_OBJECT

 public:
  explicit BatchTableModel(QObject* parent = nullptr);
  ~BatchTableModel() override;

  // Attaches to the table as its listener (replacing any other); nullptr detaches.
  void SetTable(BatchTable* table);
  BatchTable* Table() const { return table_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  void RowsWritten(std::int32_t firstRow, std::int32_t lastRow) override;
  void RowCountChanged(std::int32_t oldCount, std::int32_t newCount) override;
  void CellRewritten(std::int32_t col, std::int32_t row) override;

  // The one cell whose unchanged rewrites are announced: the view's current cell. A recompute
  // of a million rows rewrites most cells unchanged, and only this one matters to the view.
  void WatchCell(const QModelIndex& index) {
    watchedRow_ = index.isValid() ? index.row() : -1;
    watchedCol_ = index.isValid() ? index.column() : -1;
  }

 signals:
  // A cell was written from code with the text it held; dataChanged does not come for it.
  void cellRewritten(const QModelIndex& index);

 private:
  BatchTable* table_ = nullptr;
  // The row count the views were last told about. It lags the table's own count while a
  // change is being announced, which is what begin/endInsertRows require.
  int rows_ = 0;
  int cols_ = 0;
  int watchedRow_ = -1;
  int watchedCol_ = -1;
};

}  // namespace tessora::platform
