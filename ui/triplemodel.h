#pragma once
// The triple window's result grid. Rows stay compact numbers; a cell's text is made only when
// the view asks for it, which it does only for the rows on screen, so millions of rows cost
// 12 bytes each and show at once. The row numbers are the vertical header: the grid's fixed
// column, which never takes the cursor or the selection.

#include <QAbstractTableModel>
#include <vector>

#include "core/triples.h"

namespace tessora::ui {

class TripleTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // Before the first search the grid shows this many empty data rows under its header.
  static constexpr int kStartRows = 11;
  enum Column { kLegA = 0, kLegB = 1, kHypotenuse = 2 };

  explicit TripleTableModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Replaces every row. An empty result still leaves one empty data row, so the grid never
  // collapses to its header.
  void SetRows(std::vector<Triple> rows);
  const std::vector<Triple>& Rows() const { return rows_; }

 private:
  std::vector<Triple> rows_;
  int emptyRows_ = kStartRows;
};

}  // namespace tessora::ui
