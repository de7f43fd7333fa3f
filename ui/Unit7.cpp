#include "ui/Unit7.h"

#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <utility>

#include "core/numbertext.h"
#include "core/tabletext.h"
#include "core/triples.h"
#include "platform/fonts.h"
#include "platform/gridmenu.h"
#include "platform/keys.h"
#include "platform/makers.h"
#include "platform/messages.h"
#include "platform/picture.h"
#include "ui/dialogparts.h"
#include "ui/entryrules.h"
#include "ui/pictures.h"

using tessora::platform::Face;
using tessora::platform::UiFont;
using tessora::ui::MakePitchLabel;

namespace {

const QColor kNavy(0, 0, 128);
constexpr int kRowHeight = 20;

std::string Text(const QLineEdit* box) { return box->text().toStdString(); }

}  // namespace

namespace tessora::ui {

TripleGrid::TripleGrid(QWidget* parent) : QTableView(parent) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // Tab leaves the grid for the next control instead of walking its cells.
  setTabKeyNavigation(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setWordWrap(false);
  setCornerButtonEnabled(false);

  // Rows are uniform and fixed, so the view places millions of them without measuring any.
  // The vertical header is the fixed column of row numbers; clicking it selects nothing.
  QHeaderView* rows = verticalHeader();
  rows->setMinimumSectionSize(1);
  rows->setDefaultSectionSize(kRowHeight);
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setSectionsClickable(false);
  rows->setHighlightSections(false);
  rows->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  QHeaderView* columns = horizontalHeader();
  columns->setFixedHeight(kRowHeight);
  columns->setMinimumSectionSize(1);
  columns->setSectionResizeMode(QHeaderView::Interactive);
  columns->setSectionsClickable(false);
  columns->setHighlightSections(false);
  columns->setStretchLastSection(false);
  columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TripleGrid::keyPressEvent(QKeyEvent* event) {
  if (const auto ch = platform::TypedCharacter(event); ch && !BlockKeyFilter(*ch)) {
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

}  // namespace tessora::ui

TForm7::TForm7(Windows& windows)
    : Form({QStringLiteral("勾股数组 - Tessora V1.2"), QSize(443, 470),
            QString::fromLatin1(tessora::ui::kMainIcon),
            tessora::platform::BorderIcons::MinimizeBox}),
      windows_(windows) {
  runner_ = std::make_unique<tessora::ui::TripleRunner>(this);
  connect(runner_.get(), &tessora::ui::TripleRunner::Ended, this, &TForm7::SearchEnded);
  connect(runner_.get(), &tessora::ui::TripleRunner::Completed, this, &TForm7::ShowRows);
  connect(runner_.get(), &tessora::ui::TripleRunner::TooMany, this, [] {
    tessora::platform::ShowWarning(QString::fromUtf8(tessora::kTooManyTriplesWarning));
  });
  connect(runner_.get(), &tessora::ui::TripleRunner::Failed, this,
          [](const QString& message) { tessora::platform::ShowError(message); });
  setFont(UiFont(Face::MsSansSerif, 11));
  DeferControls();
}

void TForm7::BuildOnFirstShow() {
  using tessora::platform::MakeEdit;
  using tessora::platform::MakeGroup;
  const QFont song = UiFont(Face::SongTi, 12);
  const QFont bold = UiFont(Face::MsSansSerif, 11, true);

  title =
      MakePitchLabel("title", QStringLiteral("勾股数组"), this, {182, 8}, UiFont(Face::HeiTi, 20));

  setvalue =
      MakeGroup("setvalue", QStringLiteral("勾股值的范围设定"), this, {15, 30, 413, 104}, bold);
  xgoumin = MakePitchLabel("xgoumin", QStringLiteral("勾的最小值："), setvalue, {12, 25}, song);
  xgumin = MakePitchLabel("xgumin", QStringLiteral("股的最小值："), setvalue, {12, 49}, song);
  xgoumax = MakePitchLabel("xgoumax", QStringLiteral("勾的最大值："), setvalue, {210, 25}, song);
  xgumax = MakePitchLabel("xgumax", QStringLiteral("股的最大值："), setvalue, {210, 49}, song);
  // Created in Tab order: across each line of boxes before going down.
  goumin = MakeEdit("goumin", setvalue, {82, 20, 121, 20}, song, {QStringLiteral("勾的最小值")});
  goumax = MakeEdit("goumax", setvalue, {280, 20, 121, 20}, song, {QStringLiteral("勾的最大值")});
  gumin = MakeEdit("gumin", setvalue, {82, 45, 121, 20}, song, {QStringLiteral("股的最小值")});
  gumax = MakeEdit("gumax", setvalue, {280, 44, 121, 20}, song, {QStringLiteral("股的最大值")});
  for (EditBox* box : {goumin, goumax, gumin, gumax}) tessora::ui::UseNumberForms(box);
  xresult = MakePitchLabel("xresult", QString(), setvalue, {12, 74}, song, kNavy);
  gocal = tessora::platform::MakeButton(
      "gocal", QStringLiteral("开始计算"), tessora::platform::Picture(tessora::ui::kCalcPicture),
      setvalue, {319, 68, 82, 25}, song, {QStringLiteral("开始计算")});

  calx = MakeGroup("calx", QStringLiteral("计算结果"), this, {14, 149, 413, 287}, bold);
  ArrTable = tessora::platform::Placed(new tessora::ui::TripleGrid(calx), "ArrTable",
                                       {7, 21, 398, 257}, UiFont(Face::MsSansSerif, 11));
  tessora::platform::Speak(ArrTable, {calx->title(), QStringLiteral("找到的勾股数组：勾、股、弦")});
  model_ = new tessora::ui::TripleTableModel(ArrTable);
  ArrTable->setModel(model_);
  tessora::platform::AttachGridMenu(
      ArrTable, {[this] { ArrTableCopyClick(); }, [this] { ArrTableCopyAllClick(); }, {}});

  // The credit line keeps its stated 70 x 13, so it says only who made the program.
  madeby = tessora::platform::MakeFixedLabel("madeby", QStringLiteral("Tessora 制作"), this,
                                             {358, 447, 70, 13}, font());

  tessora::platform::SetTabOrder({goumin, goumax, gumin, gumax, gocal, ArrTable});

  tessora::platform::ConnectGuarded(gocal, &QPushButton::clicked, this, &TForm7::gocalClick);

  FormCreate();
}

// The runner goes first: it stops and joins its worker while the window still stands.
TForm7::~TForm7() { runner_.reset(); }

void TForm7::FormCreate() {
  ArrTable->verticalHeader()->setFixedWidth(42);
  for (int column = 0; column < 3; ++column) ArrTable->setColumnWidth(column, 110);
  ArrTable->setCurrentIndex(model_->index(0, 0));
}

void TForm7::FormShow() { ArrTable->setFocus(Qt::OtherFocusReason); }

void TForm7::gocalClick() {
  // The button is greyed while a search runs; this only guards against a click already queued.
  if (runner_->Running()) return;
  const tessora::TripleCheck check =
      tessora::CheckTripleRange(Text(goumin), Text(goumax), Text(gumin), Text(gumax));
  if (!check.warning.empty()) {
    tessora::platform::ShowWarning(QString::fromStdString(check.warning));
    return;
  }
  if (tessora::TripleRangeNeedsQuestion(check.bounds) &&
      !tessora::platform::AskYesNo(
          QStringLiteral("勾股范围过大"),
          QStringLiteral("您输入的勾和股范围过大，可能会使程序失去响应，确认继续？"))) {
    return;
  }
  if (!runner_->Start(check.bounds)) return;
  // One search at a time, and the user sees why a second click does nothing.
  const bool hadFocus = gocal->hasFocus();
  gocal->setEnabled(false);
  focusLeftButtonFor_ = hadFocus ? focusWidget() : nullptr;
}

void TForm7::SearchEnded() {
  gocal->setEnabled(true);
  // The focus goes back to the button unless the user has moved it since.
  if (focusLeftButtonFor_ && focusWidget() == focusLeftButtonFor_) gocal->setFocus();
  focusLeftButtonFor_ = nullptr;
}

void TForm7::ShowRows(const tessora::ui::TripleResultPtr& result) {
  const std::size_t count = result->rows.size();
  model_->SetRows(std::move(result->rows));
  ArrTable->setCurrentIndex(model_->index(0, 0));
  ArrTable->scrollToTop();
  xresult->SetCaption(QString::fromStdString(tessora::TripleCountText(count)));
}

void TForm7::ArrTableCopyClick() {
  const tessora::platform::ModelBlock block = tessora::platform::SelectedBlock(ArrTable);
  if (!block.valid) return;
  // Model (r, c) is cell (c + 1, r + 1) of the grid as a table with its number column.
  tessora::ui::CopyRows(block.lastRow - block.firstRow + 1, [&] {
    return tessora::TripleRangeText(model_->Rows(), {block.firstCol + 1, block.firstRow + 1,
                                                     block.lastCol + 1, block.lastRow + 1});
  });
}

void TForm7::ArrTableCopyAllClick() {
  tessora::ui::CopyRows(static_cast<std::int64_t>(model_->Rows().size()),
                        [&] { return tessora::WholeTripleText(model_->Rows()); });
}
