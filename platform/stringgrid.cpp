#include "platform/stringgrid.h"

#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include "platform/tablemodel.h"

namespace tessora::platform {

class GridCellEditor : public QLineEdit {
 public:
  GridCellEditor(StringGrid* grid, QWidget* parent) : QLineEdit(parent), grid_(grid) {
    setFrame(false);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!grid_->EditorKey(event)) QLineEdit::keyPressEvent(event);
  }

  void inputMethodEvent(QInputMethodEvent* event) override {
    if (!grid_->keyHook_) {
      QLineEdit::inputMethodEvent(event);
      return;
    }
    CommitOnly filtered(*event, grid_->FilterComposed(event->commitString()));
    QLineEdit::inputMethodEvent(&filtered);
  }

  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
    const QVariant answer = QLineEdit::inputMethodQuery(query);
    return grid_->keyHook_ ? KeysOnlyQuery(query, answer) : answer;
  }

 private:
  StringGrid* grid_;
};

// Only the start of a long text can show in a cell, yet the style shapes the whole text to
// elide it: a 10,000-digit cell cost milliseconds on every repaint. The style gets a head of the
// text instead, when that head alone overflows the cell well enough that eliding it shows what
// eliding the whole text would.
class CellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    constexpr qsizetype kHead = 256;
    if (option->text.size() <= kHead) return;
    QString head = option->text.left(kHead);
    if (head.back().isHighSurrogate()) head.chop(1);
    if (option->fontMetrics.horizontalAdvance(head) > 2 * option->rect.width()) {
      option->text = head;
    }
  }
};

StringGrid::StringGrid(QWidget* parent)
    : QTableView(parent),
      model_(new BatchTableModel(this)),
      editor_(new GridCellEditor(this, viewport())) {
  setModel(model_);
  setItemDelegate(new CellDelegate(this));
  // The grid's own editor replaces the item-view editing machinery, which closes its editor on
  // Enter, Escape and focus loss and would take the focus when it reopens one.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setShowGrid(true);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  setDragEnabled(false);

  QHeaderView* rows = verticalHeader();
  // Fixed sizes only: sizing a header to its contents visits every row.
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setMinimumSectionSize(kRowHeight);
  rows->setDefaultSectionSize(kRowHeight);
  rows->setSectionsClickable(false);
  rows->setSectionsMovable(false);
  rows->setHighlightSections(false);
  rows->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  QHeaderView* cols = horizontalHeader();
  cols->setSectionResizeMode(QHeaderView::Interactive);
  cols->setStretchLastSection(false);
  cols->setSectionsClickable(false);
  cols->setSectionsMovable(false);
  cols->setHighlightSections(false);
  cols->setMinimumSectionSize(5);
  cols->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  cols->setFixedHeight(kRowHeight);
  connect(cols, &QHeaderView::sectionResized, this, &StringGrid::PlaceEditor);

  rows->viewport()->installEventFilter(this);
  cols->viewport()->installEventFilter(this);

  setFocusProxy(editor_);
  connect(editor_, &QLineEdit::textEdited, this, &StringGrid::EditorTextEdited);
  // Code that writes the current cell gives the editor its text all selected, also when the
  // text is the one already there.
  connect(model_, &BatchTableModel::cellRewritten, this, [this](const QModelIndex& index) {
    if (index == currentIndex()) SyncEditor(true);
  });
}

StringGrid::~StringGrid() = default;

namespace {

// A reader meets the editor, which holds the focus, rather than the grid: its name says the
// grid, the column and the row.
void NameEditor(const QTableView* grid, QLineEdit* editor) {
  const QModelIndex index = grid->currentIndex();
  QString name = grid->accessibleName();
  if (index.isValid()) {
    const QAbstractItemModel* model = grid->model();
    name += QStringLiteral("：%1，第%2行")
                .arg(model->headerData(index.column(), Qt::Horizontal).toString(),
                     model->headerData(index.row(), Qt::Vertical).toString());
  }
  if (editor->accessibleName() != name) editor->setAccessibleName(name);
}

}  // namespace

void StringGrid::SetTable(BatchTable* table) {
  model_->SetTable(table);
  if (table != nullptr) {
    verticalHeader()->setFixedWidth(table->Width(0));
    for (std::int32_t col = 1; col < table->ColCount(); ++col) {
      horizontalHeader()->resizeSection(col - 1, table->Width(col));
    }
    setCurrentIndex(model_->index(0, 0));
  }
  SyncEditor(true);
  PlaceEditor();
  NameEditor(this, editor_);
}

BatchTable* StringGrid::Table() const { return model_->Table(); }

std::int32_t StringGrid::Col() const { return currentIndex().column() + 1; }

std::int32_t StringGrid::Row() const { return currentIndex().row() + 1; }

void StringGrid::SetCurrentCell(std::int32_t col, std::int32_t row) {
  const QModelIndex index = model_->index(row - 1, col - 1);
  if (index.isValid()) setCurrentIndex(index);
}

QLineEdit* StringGrid::Editor() const { return editor_; }

bool StringGrid::RowExists(int modelRow) const {
  const BatchTable* table = Table();
  // The table may already have shrunk while the view still shows the old rows.
  return table != nullptr && modelRow >= 0 && modelRow + 1 < table->RowCount();
}

void StringGrid::Report(std::int32_t col, std::int32_t row, const std::string& text) {
  if (onSetEditText_) onSetEditText_(col, row, text);
}

void StringGrid::ReportLeave(const QModelIndex& index) {
  if (!index.isValid() || !RowExists(index.row())) return;
  const std::int32_t col = index.column() + 1, row = index.row() + 1;
  Report(col, row, Table()->Cell(col, row));
}

void StringGrid::EditorTextEdited(const QString& text) {
  const QModelIndex index = currentIndex();
  if (!index.isValid() || !RowExists(index.row())) return;
  const std::int32_t col = index.column() + 1, row = index.row() + 1;
  const std::string value = text.toStdString();
  BatchTable* table = Table();
  if (table->Cell(col, row) != value) table->SetCell(col, row, value);
  // Typing into a cell scrolled out of sight brings it back, as moving to it would.
  scrollTo(index);
  Report(col, row, value);
}

bool StringGrid::EditorKey(QKeyEvent* event) {
  const auto navigate = [&] {
    QTableView::keyPressEvent(event);
    event->accept();
    return true;
  };
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const int length = static_cast<int>(editor_->text().size());
  int start = editor_->cursorPosition(), end = start;
  if (editor_->hasSelectedText()) {
    start = editor_->selectionStart();
    end = start + static_cast<int>(editor_->selectedText().size());
  }
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return navigate();
    case Qt::Key_Home:
    case Qt::Key_End:
      if (ctrl) return navigate();
      return false;
    // Left and Right move the caret inside the text and leave the cell at its edges, or when
    // the whole text is selected.
    case Qt::Key_Left:
      if (start == 0 && (end == 0 || end == length)) return navigate();
      return false;
    case Qt::Key_Right:
      if ((start == 0 || start == end) && end == length) return navigate();
      return false;
    default:
      break;
  }
  // Ctrl+V pastes as Shift+Insert does; the control character it types passes no key rule.
  if (event->matches(QKeySequence::Paste)) return false;
  const std::optional<char32_t> ch = TypedCharacter(event);
  if (!ch) return false;
  // Enter and Escape neither move the current cell nor reach the window.
  if ((keyHook_ && !keyHook_(MapChar(charMap_, *ch), editor_->text())) || *ch == U'\r' ||
      *ch == 0x1b) {
    event->accept();
    return true;
  }
  return false;
}

void StringGrid::SetKeyHook(KeyHook hook) {
  keyHook_ = std::move(hook);
  editor_->setAttribute(Qt::WA_InputMethodEnabled, !keyHook_);
}

void StringGrid::SetCharMap(CharMap map) {
  charMap_ = map;
  UseCharMap(editor_, map);
}

QString StringGrid::FilterComposed(const QString& commit) const {
  if (!keyHook_) return commit;
  return PassedByHook(commit, editor_->text(), keyHook_, charMap_);
}

void StringGrid::SyncEditor(bool selectAll) {
  const QModelIndex index = currentIndex();
  const QString text = index.isValid() ? index.data(Qt::EditRole).toString() : QString();
  // Echoing the text the user just typed must leave caret and selection alone.
  if (!selectAll && editor_->text() == text) return;
  editor_->setText(text);
  // All of it selected, the caret at its start: the cell shows a long text from its beginning,
  // as the cells around it do.
  editor_->setSelection(static_cast<int>(text.size()), -static_cast<int>(text.size()));
}

void StringGrid::PlaceEditor() {
  const QModelIndex index = currentIndex();
  editor_->setGeometry(index.isValid() ? visualRect(index) : QRect());
}

void StringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  if (previous.isValid() && previous != current) ReportLeave(previous);
  QTableView::currentChanged(current, previous);
  model_->WatchCell(current);
  SyncEditor(true);
  PlaceEditor();
  NameEditor(this, editor_);
}

void StringGrid::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
  const QModelIndex current = currentIndex();
  if (!parent.isValid() && current.isValid() && current.row() >= start && start > 0) {
    setCurrentIndex(model_->index(start - 1, current.column()));
  }
  QTableView::rowsAboutToBeRemoved(parent, start, end);
}

void StringGrid::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                             const QList<int>& roles) {
  QTableView::dataChanged(topLeft, bottomRight, roles);
  const QModelIndex current = currentIndex();
  if (current.isValid() && current.row() >= topLeft.row() && current.row() <= bottomRight.row() &&
      current.column() >= topLeft.column() && current.column() <= bottomRight.column()) {
    SyncEditor(false);
  }
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
  const QPersistentModelIndex before = currentIndex();
  QTableView::mousePressEvent(event);
  // A click that leaves the current cell where it was still takes the editor out of its cell
  // and back.
  if (before.isValid() && currentIndex() == before) ReportLeave(before);
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress &&
      (watched == horizontalHeader()->viewport() || watched == verticalHeader()->viewport())) {
    editor_->setFocus(Qt::MouseFocusReason);
    ReportLeave(currentIndex());
  }
  return QTableView::eventFilter(watched, event);
}

void StringGrid::updateGeometries() {
  QTableView::updateGeometries();
  PlaceEditor();
}

void StringGrid::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  PlaceEditor();
}

}  // namespace tessora::platform
