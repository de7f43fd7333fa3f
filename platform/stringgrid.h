#pragma once
// An editable grid of text cells that shows one batch table: a fixed header row with the
// column headers, a fixed header column with the row numbers, and a cell editor that always
// stays open on the current cell.
//
// Every change the user makes in the editor is stored into the cell at once and reported to
// the edit handler; so is the cell's text when the editor leaves its cell. Writes to the table
// from code are shown but never reported.

#include <QTableView>
#include <cstdint>
#include <functional>
#include <string>

#include "core/batchtables.h"
#include "platform/keys.h"

class QLineEdit;

namespace tessora::platform {

class BatchTableModel;
class GridCellEditor;

class StringGrid : public QTableView {
  Q_OBJECT

 public:
  // Called after the cell (col, row) of the table was given `text` by the user.
  using SetEditTextFn =
      std::function<void(std::int32_t col, std::int32_t row, const std::string& text)>;

  explicit StringGrid(QWidget* parent = nullptr);
  ~StringGrid() override;

  // Shows the table and takes its column widths. The table must outlive the grid, or be
  // detached first with SetTable(nullptr).
  void SetTable(BatchTable* table);
  BatchTable* Table() const;

  // Sees each character typed into the editor and the editor's text; false drops it. An editor
  // with a key hook takes no compositions from an input method, only keys; Ctrl+V still pastes.
  void SetKeyHook(KeyHook hook);
  // Every character that enters the editor, however it comes, is mapped first; the key hook
  // sees the mapped character.
  void SetCharMap(CharMap map);
  void SetEditTextHandler(SetEditTextFn handler) { onSetEditText_ = std::move(handler); }

  // The current cell in table coordinates (data rows from 1, data columns from 1).
  std::int32_t Col() const;
  std::int32_t Row() const;
  void SetCurrentCell(std::int32_t col, std::int32_t row);

  QLineEdit* Editor() const;
  // Height of every row, the header row included.
  static constexpr int kRowHeight = 20;

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles = QList<int>()) override;
  void mousePressEvent(QMouseEvent* event) override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class GridCellEditor;

  // Key handling of the editor: true when the key was used up here.
  bool EditorKey(QKeyEvent* event);
  void EditorTextEdited(const QString& text);
  // Composed input (an input method's commit) meets the key hook character by character.
  QString FilterComposed(const QString& commit) const;
  // The editor leaves the cell at `index`: report the cell's text.
  void ReportLeave(const QModelIndex& index);
  void Report(std::int32_t col, std::int32_t row, const std::string& text);
  // Puts the editor over the current cell with the cell's text, all of it selected, unless it
  // already shows exactly that text.
  void SyncEditor(bool selectAll);
  void PlaceEditor();
  bool RowExists(int modelRow) const;

  BatchTableModel* model_;
  GridCellEditor* editor_;
  KeyHook keyHook_;
  CharMap charMap_ = nullptr;
  SetEditTextFn onSetEditText_;
};

}  // namespace tessora::platform
