/*
 * Runs the batch-mode window, where six grids show six tables that compute a result for each row.
 * The tables and the menu exist from construction, while the grids are built at the first showing
 * and then given their tables. A cell edit goes from the grid's handler to EvaluateEdit, which
 * applies the row rule to the table with the same TableId. Row and file commands are noted in
 * rowState_ before a dialog opens for this window; a chosen file command is carried out by
 * RunFileCommand. Copy and paste work directly on a grid's table.
 */
#include "ui/Unit2.h"

#include <QIcon>
#include <QMenuBar>

#include "core/numbertext.h"
#include "core/tabletext.h"
#include "platform/fonts.h"
#include "platform/gridmenu.h"
#include "platform/makers.h"
#include "platform/menus.h"
#include "platform/messages.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/dialogparts.h"
#include "ui/entryrules.h"
#include "ui/filecommands.h"
#include "ui/pictures.h"

using tessora::TableId;
using tessora::platform::Face;
using tessora::platform::MakeGrid;
using tessora::platform::MakeGroup;

namespace {
// Shared by the six grids as their spoken description; what tells them apart is the group title
// passed beside it.
const QString kGridDescription =
    QStringLiteral("批量计算表格：在输入列中输入数值，最后一列自动给出结果");
}  // namespace
using tessora::platform::UiFont;

TForm2::TForm2(Windows& windows)
    : MainForm({QStringLiteral("Tessora V1.2 [批量计算模式]"), QSize(955, 566),
                QString::fromLatin1(tessora::ui::kWindowIcon),
                tessora::platform::BorderIcons::MinimizeBox,
                tessora::platform::CloseRule::Terminate}),
      windows_(windows),
      tables_(tessora::MakeBatchTables()) {
  setFont(UiFont(Face::MsSansSerif, 11));
  // The menu is not deferred with the grids, so code reached from a menu command cannot take the
  // grids for granted before the first showing.
  BuildMenu();
  // The tables exist from the start and the dialogs work on them; the grids that show them
  // come with the window's first showing.
  DeferControls();
}

// The order is fixed: FormCreate calls SetTable on the grids that BuildControls has just made.
void TForm2::BuildOnFirstShow() {
  BuildControls();
  FormCreate();
}

// The tables die before the grids (the grids are child widgets, destroyed by the QWidget base),
// so the grids let go of them first.
TForm2::~TForm2() {
  for (StringGrid* grid :
       {Agougucalxian, Bgouxiancalgu, Cguxiancalgou, Dsjxcheck, Ecalsqr, Fcalsqrt}) {
    // A window destroyed before its first showing has no grids, hence the null check.
    if (grid) grid->SetTable(nullptr);
  }
}

void TForm2::BuildMenu() {
  using tessora::platform::AddMenu;
  using tessora::platform::AddMenuItem;
  using tessora::platform::ConnectGuarded;
  QMenuBar* bar = menuBar();
  bar->setFont(UiFont(Face::SongTi, 12));
  // Fills defaultmode and batchmode, so it has to come before the connections below. Only
  // defaultmode is connected here, as this window already is the batch mode.
  tessora::ui::AddModeMenu(bar, defaultmode, batchmode);
  QMenu* N6 = AddMenu(bar, QStringLiteral("行(&R)"));
  addrow = AddMenuItem(N6, QStringLiteral("添加一行(&N)"), Qt::CTRL | Qt::Key_Insert);
  delrow = AddMenuItem(N6, QStringLiteral("删除一行(&E)"), Qt::CTRL | Qt::Key_Delete);
  addmorerow = AddMenuItem(N6, QStringLiteral("添加多行(&D)"), Qt::CTRL | Qt::Key_D);
  delmorerow = AddMenuItem(N6, QStringLiteral("删除多行(&K)"), Qt::CTRL | Qt::Key_K);
  delrowall = AddMenuItem(N6, QStringLiteral("删除所有行(&L)"), Qt::CTRL | Qt::Key_L);
  QMenu* N1 = AddMenu(bar, QStringLiteral("数据(&S)"));
  addconbybatch = AddMenuItem(N1, QStringLiteral("批量添加值(&L)"), Qt::SHIFT | Qt::Key_F5);
  addvarbybatch = AddMenuItem(N1, QStringLiteral("递增添加值(&D)"), Qt::SHIFT | Qt::Key_F6);
  xclear = AddMenuItem(N1, QStringLiteral("清除(&C)"), Qt::ALT | Qt::Key_C);
  N1->addSeparator();
  exporttable = AddMenuItem(N1, QStringLiteral("导出表格(&E)…"), Qt::CTRL | Qt::Key_S);
  importtable = AddMenuItem(N1, QStringLiteral("导入表格(&I)…"), Qt::CTRL | Qt::Key_O);
  QMenu* tools = AddMenu(bar, QStringLiteral("工具(&T)"));
  gouguarr = AddMenuItem(tools, QStringLiteral("勾股数组(&A)"), Qt::ALT | Qt::Key_R);
  tessora::ui::AddHelpMenu(bar, about, help);

  ConnectGuarded(defaultmode, &QAction::triggered, this, &TForm2::defaultmodeClick);
  ConnectGuarded(addrow, &QAction::triggered, this, &TForm2::addrowClick);
  ConnectGuarded(delrow, &QAction::triggered, this, &TForm2::delrowClick);
  ConnectGuarded(addmorerow, &QAction::triggered, this, &TForm2::addmorerowClick);
  ConnectGuarded(delmorerow, &QAction::triggered, this, &TForm2::delmorerowClick);
  ConnectGuarded(delrowall, &QAction::triggered, this, &TForm2::delrowallClick);
  ConnectGuarded(addconbybatch, &QAction::triggered, this, &TForm2::addconbybatchClick);
  ConnectGuarded(addvarbybatch, &QAction::triggered, this, &TForm2::addvarbybatchClick);
  ConnectGuarded(xclear, &QAction::triggered, this, &TForm2::xclearClick);
  ConnectGuarded(exporttable, &QAction::triggered, this, &TForm2::exporttableClick);
  ConnectGuarded(importtable, &QAction::triggered, this, &TForm2::importtableClick);
  ConnectGuarded(gouguarr, &QAction::triggered, this, &TForm2::gouguarrClick);
  ConnectGuarded(about, &QAction::triggered, this, &TForm2::aboutClick);
  ConnectGuarded(help, &QAction::triggered, this, &TForm2::helpClick);
}

void TForm2::BuildControls() {
  QWidget* client = Client();
  const QFont outer = tessora::ui::OuterGroupFont();
  const QFont inner = tessora::ui::InnerGroupFont();

  title = tessora::ui::MakeTitle(client, 955);

  maincal = MakeGroup("maincal", QStringLiteral("勾股弦计算"), client, {13, 30, 929, 257}, outer);
  Axiancal = MakeGroup("Axiancal", QStringLiteral("已知勾和股，计算弦"), maincal, {8, 24, 300, 225},
                       inner);
  Agougucalxian =
      MakeGrid("Agougucalxian", Axiancal, {7, 21, 285, 195}, {Axiancal->title(), kGridDescription});
  Bgucal = MakeGroup("Bgucal", QStringLiteral("已知勾和弦，计算股"), maincal, {314, 24, 300, 225},
                     inner);
  // The frame starts at 0, 0 and has the full size of Bgucal and the same caption. The grid is a
  // child of the frame, not of Bgucal, so it is the frame's title that RunFileCommand takes as the
  // sheet name. The Cgoucal pair works the same way; keep the two captions of a pair equal.
  BgucalFrame = MakeGroup("BgucalFrame", QStringLiteral("已知勾和弦，计算股"), Bgucal,
                          {0, 0, 300, 225}, inner);
  Bgouxiancalgu = MakeGrid("Bgouxiancalgu", BgucalFrame, {7, 21, 285, 195},
                           {BgucalFrame->title(), kGridDescription});
  Cgoucal = MakeGroup("Cgoucal", QStringLiteral("已知股和弦，计算勾"), maincal, {620, 24, 300, 225},
                      inner);
  CgoucalFrame = MakeGroup("CgoucalFrame", QStringLiteral("已知股和弦，计算勾"), Cgoucal,
                           {0, 0, 300, 225}, inner);
  Cguxiancalgou = MakeGrid("Cguxiancalgou", CgoucalFrame, {7, 21, 285, 195},
                           {CgoucalFrame->title(), kGridDescription});

  Dratcheckcal = MakeGroup("Dratcheckcal", QStringLiteral("直角三角形判定"), client,
                           {14, 295, 400, 254}, outer);
  Dggxcheck = MakeGroup("Dggxcheck", QStringLiteral("已知三角形勾股弦三边长，判定是否为直角三角形"),
                        Dratcheckcal, {8, 24, 385, 222}, inner);
  Dsjxcheck =
      MakeGrid("Dsjxcheck", Dggxcheck, {7, 18, 370, 193}, {Dggxcheck->title(), kGridDescription});

  Esqrcal = MakeGroup("Esqrcal", QStringLiteral("平方计算"), client, {427, 295, 255, 254}, outer);
  Epf = MakeGroup("Epf", QStringLiteral("已知底数，计算平方"), Esqrcal, {8, 24, 238, 222}, inner);
  Ecalsqr = MakeGrid("Ecalsqr", Epf, {8, 20, 220, 193}, {Epf->title(), kGridDescription});

  Fsqrtcal =
      MakeGroup("Fsqrtcal", QStringLiteral("平方根计算"), client, {687, 295, 255, 254}, outer);
  Fpfg = MakeGroup("Fpfg", QStringLiteral("已知被开方数，计算平方根"), Fsqrtcal, {8, 24, 238, 222},
                   inner);
  Fcalsqrt = MakeGrid("Fcalsqrt", Fpfg, {8, 20, 220, 193}, {Fpfg->title(), kGridDescription});

  // Tab goes from the middle grid of the upper row to the left one and then to the right one, so
  // this order differs from the layout. The starting focus is set apart from it, in FormShow.
  tessora::platform::SetTabOrder(
      {Bgouxiancalgu, Agougucalxian, Cguxiancalgou, Dsjxcheck, Ecalsqr, Fcalsqrt});

  // Each grid gets two callbacks: the key hook returns a verdict on a key, given the text, and the
  // edit handler reports a cell's new text with its column and row. The wiring is repeated for
  // each grid because each handler is bound to its own TableId; a grid wired to another grid's
  // handler would have its edits evaluated in the wrong table.
  Agougucalxian->SetKeyHook(
      [this](char32_t key, const QString& text) { return AgougucalxianKeyPress(key, text); });
  Agougucalxian->SetEditTextHandler(
      [this](std::int32_t col, std::int32_t row, const std::string& text) {
        AgougucalxianSetEditText(col, row, text);
      });
  Bgouxiancalgu->SetKeyHook(
      [this](char32_t key, const QString& text) { return BgouxiancalguKeyPress(key, text); });
  Bgouxiancalgu->SetEditTextHandler(
      [this](std::int32_t col, std::int32_t row, const std::string& text) {
        BgouxiancalguSetEditText(col, row, text);
      });
  Cguxiancalgou->SetKeyHook(
      [this](char32_t key, const QString& text) { return CguxiancalgouKeyPress(key, text); });
  Cguxiancalgou->SetEditTextHandler(
      [this](std::int32_t col, std::int32_t row, const std::string& text) {
        CguxiancalgouSetEditText(col, row, text);
      });
  Dsjxcheck->SetKeyHook(
      [this](char32_t key, const QString& text) { return DsjxcheckKeyPress(key, text); });
  Dsjxcheck->SetEditTextHandler(
      [this](std::int32_t col, std::int32_t row, const std::string& text) {
        DsjxcheckSetEditText(col, row, text);
      });
  Ecalsqr->SetKeyHook(
      [this](char32_t key, const QString& text) { return EcalsqrKeyPress(key, text); });
  Ecalsqr->SetEditTextHandler([this](std::int32_t col, std::int32_t row, const std::string& text) {
    EcalsqrSetEditText(col, row, text);
  });
  Fcalsqrt->SetKeyHook(
      [this](char32_t key, const QString& text) { return FcalsqrtKeyPress(key, text); });
  Fcalsqrt->SetEditTextHandler([this](std::int32_t col, std::int32_t row, const std::string& text) {
    FcalsqrtSetEditText(col, row, text);
  });

  // Settings common to the six grids go here. A seventh grid would have to join this list and also
  // those in FormShow and the destructor.
  for (StringGrid* grid :
       {Agougucalxian, Bgouxiancalgu, Cguxiancalgou, Dsjxcheck, Ecalsqr, Fcalsqrt}) {
    tessora::ui::UseNumberForms(grid);
    AttachCopyMenu(grid);
  }
}

void TForm2::FormCreate() {
  // The tables come with their headers, widths and row numbers; each grid takes its table's
  // widths when it is given the table.
  Agougucalxian->SetTable(&Table(TableId::Agougucalxian));
  Bgouxiancalgu->SetTable(&Table(TableId::Bgouxiancalgu));
  Cguxiancalgou->SetTable(&Table(TableId::Cguxiancalgou));
  Dsjxcheck->SetTable(&Table(TableId::Dsjxcheck));
  Ecalsqr->SetTable(&Table(TableId::Ecalsqr));
  Fcalsqrt->SetTable(&Table(TableId::Fcalsqrt));
}

// Agougucalxian is named twice, first and last: the focus passes through the other grids and ends
// on it. There is no null check, so the grids have to be built before this runs.
void TForm2::FormShow() {
  for (StringGrid* grid :
       {Agougucalxian, Bgouxiancalgu, Cguxiancalgou, Dsjxcheck, Ecalsqr, Fcalsqrt, Agougucalxian}) {
    grid->setFocus(Qt::OtherFocusReason);
  }
}

namespace {
// One rule serves the six grids, and its answer goes back to the key hook unchanged. It sees the
// key and the text but not the column, so it cannot treat one column differently from another.
bool CellKeyRule(char32_t key, const QString& text) {
  return tessora::NumberKeyFilter(key, text.toStdString());
}
}  // namespace

bool TForm2::AgougucalxianKeyPress(char32_t key, const QString& text) {
  return CellKeyRule(key, text);
}
bool TForm2::BgouxiancalguKeyPress(char32_t key, const QString& text) {
  return CellKeyRule(key, text);
}
bool TForm2::CguxiancalgouKeyPress(char32_t key, const QString& text) {
  return CellKeyRule(key, text);
}
bool TForm2::DsjxcheckKeyPress(char32_t key, const QString& text) { return CellKeyRule(key, text); }
bool TForm2::EcalsqrKeyPress(char32_t key, const QString& text) { return CellKeyRule(key, text); }
bool TForm2::FcalsqrtKeyPress(char32_t key, const QString& text) { return CellKeyRule(key, text); }

// The common end of the six edit handlers. They drop the column, because a row is evaluated as a
// whole whichever of its cells was edited.
void TForm2::EvaluateEdit(TableId id, std::int32_t row, const std::string& text) {
  // A failing row rule is reported and changes nothing; the typed text stays in its cell.
  tessora::platform::RunGuarded([&] { tessora::EvaluateRow(Table(id), row, text); });
}

void TForm2::AgougucalxianSetEditText(std::int32_t, std::int32_t row, const std::string& text) {
  EvaluateEdit(TableId::Agougucalxian, row, text);
}
void TForm2::BgouxiancalguSetEditText(std::int32_t, std::int32_t row, const std::string& text) {
  EvaluateEdit(TableId::Bgouxiancalgu, row, text);
}
void TForm2::CguxiancalgouSetEditText(std::int32_t, std::int32_t row, const std::string& text) {
  EvaluateEdit(TableId::Cguxiancalgou, row, text);
}
void TForm2::DsjxcheckSetEditText(std::int32_t, std::int32_t row, const std::string& text) {
  EvaluateEdit(TableId::Dsjxcheck, row, text);
}
void TForm2::EcalsqrSetEditText(std::int32_t, std::int32_t row, const std::string& text) {
  EvaluateEdit(TableId::Ecalsqr, row, text);
}
void TForm2::FcalsqrtSetEditText(std::int32_t, std::int32_t row, const std::string& text) {
  EvaluateEdit(TableId::Fcalsqrt, row, text);
}

void TForm2::AttachCopyMenu(StringGrid* grid) {
  // The three callbacks take no arguments and are told apart by position alone: copy the
  // selection, copy the whole table, paste. Each captures the grid pointer by value, as the
  // parameter is gone by the time a menu item is chosen.
  tessora::platform::AttachGridMenu(
      grid, {[this, grid] { CopyCells(grid); }, [this, grid] { CopyTable(grid); },
             [this, grid] { PasteCells(grid); }});
}

void TForm2::CopyCells(const StringGrid* grid) {
  const tessora::platform::ModelBlock block = tessora::platform::SelectedBlock(grid);
  // Without a valid selection nothing is copied, and CopyRows is not reached.
  if (!block.valid) return;
  // Items are the data cells: model (r, c) is table cell (c + 1, r + 1).
  tessora::ui::CopyRows(block.lastRow - block.firstRow + 1, [&] {
    // The range is given as first column, first row, last column, last row. A selection of model
    // rows 0 to 2 and columns 1 to 2 counts as 3 rows and becomes {2, 1, 3, 3}, which steps over
    // the table's header row and its row-number column.
    return tessora::TableRangeText(*grid->Table(), {block.firstCol + 1, block.firstRow + 1,
                                                    block.lastCol + 1, block.lastRow + 1});
  });
}

void TForm2::CopyTable(const StringGrid* grid) {
  const tessora::BatchTable& table = *grid->Table();
  // The header row is not counted: a table with a RowCount of 11 is announced as 10 rows. The text
  // is passed as a callback, so CopyRows has the count before any text is built.
  tessora::ui::CopyRows(table.RowCount() - 1, [&] { return tessora::WholeTableText(table); });
}

void TForm2::PasteCells(StringGrid* grid) {
  // A row rule that fails leaves the paste here; the menu's error boundary reports it.
  const QString text = tessora::platform::ClipboardText();
  // The paste is anchored at the grid's current cell. The view points into text without copying
  // it, so text has to stay alive and unchanged during the call; its length is in UTF-16 units,
  // not characters.
  const tessora::PasteOutcome outcome = tessora::PasteBlock(
      *grid->Table(), grid->Col(), grid->Row(),
      std::u16string_view(QStringView(text).utf16(), static_cast<std::size_t>(text.size())));
  if (!outcome.warning.empty()) {
    tessora::platform::ShowWarning(QString::fromStdString(outcome.warning));
  }
}

// Form3 serves both table commands and file commands, and rowState_ tells which one is pending.
// This method and ShowFileChoice each set one field and reset the other, so at most one is
// pending. Without the reset, choosing 清除 after an export would leave Export in PendingFile as
// well.
void TForm2::ShowTableChoice(const char* command) {
  rowState_.PendingCommand = command;
  rowState_.PendingFile = tessora::FileCommand::None;
  windows_.Form3->ShowFor(this);
}

void TForm2::ShowFileChoice(tessora::FileCommand command) {
  rowState_.PendingCommand.clear();
  rowState_.PendingFile = command;
  windows_.Form3->ShowFor(this);
}

// The members are null until the first showing, so a caller that follows the pointer has to call
// EnsureBuilt first. The switch has no default, which lets a compiler warn when a TableId is added
// without a case; the final return covers values outside the enumeration.
tessora::platform::StringGrid* TForm2::GridOf(TableId id) const {
  switch (id) {
    case TableId::Agougucalxian:
      return Agougucalxian;
    case TableId::Bgouxiancalgu:
      return Bgouxiancalgu;
    case TableId::Cguxiancalgou:
      return Cguxiancalgou;
    case TableId::Dsjxcheck:
      return Dsjxcheck;
    case TableId::Ecalsqr:
      return Ecalsqr;
    case TableId::Fcalsqrt:
      return Fcalsqrt;
  }
  return nullptr;
}

void TForm2::RunFileCommand(tessora::FileCommand command, const std::string& choice) {
  // The export below reads captions from the grids' parents, so the grids have to exist even if
  // this window has not been shown yet.
  EnsureBuilt();
  std::vector<tessora::BatchTable*> chosen;
  for (tessora::BatchTable& table : tables_) {
    // The choice 全部 takes each table in the order of tables_, which is also the order of the
    // exported sheets; any other choice has to equal a ChoiceName exactly.
    if (choice == "全部" || table.ChoiceName() == choice) chosen.push_back(&table);
  }
  // An unknown choice ends here quietly. The lines below rely on it, as front() on an empty vector
  // is undefined.
  if (chosen.empty()) return;
  if (command == tessora::FileCommand::Import) {
    // An import fills a single table, the first match.
    tessora::ui::ImportTable(this, *chosen.front());
    return;
  }
  tessora::ui::ExportSource source;
  for (const tessora::BatchTable* table : chosen) {
    // Each sheet is named as the table's box is captioned in this window.
    const auto* box = qobject_cast<const GroupBox*>(GridOf(table->Id())->parentWidget());
    // The cast above gives null unless the grid's direct parent is a GroupBox, and box is used
    // unchecked. BuildControls keeps to this; a plain widget placed between grid and group would
    // break the export.
    source.tables.push_back({table, box->title().toStdString()});
  }
  // One table suggests its own choice name for the file; two or more share the general name.
  source.suggestedName = chosen.size() > 1 ? QStringLiteral("Tessora")
                                           : QString::fromStdString(chosen.front()->ChoiceName());
  tessora::ui::ExportTables(this, source);
}

void TForm2::ShowRowCount(const char* command, const QString& caption,
                          const QString& groupCaption) {
  // Form4 is shared by adding and deleting rows, so its title and group caption are set anew
  // before each showing; otherwise it would still show the words of the last command.
  rowState_.PendingCountCommand = command;
  windows_.Form4->setWindowTitle(caption);
  windows_.Form4->Groupbox1->setTitle(groupCaption);
  windows_.Form4->ShowFor(this);
}

void TForm2::defaultmodeClick() { tessora::ui::SwitchToBasicMode(windows_); }

void TForm2::addrowClick() { ShowTableChoice("添加一行"); }
void TForm2::delrowClick() { ShowTableChoice("删除一行"); }
void TForm2::addmorerowClick() {
  // The first text is stored as the pending command and the other two are shown to the user. The
  // command reads 增加多行 while the menu item reads 添加多行, so neither can be derived from the other.
  ShowRowCount("增加多行", QStringLiteral("请输入要增加的行数"),
               QStringLiteral("在这里输入要增加的行数"));
}
void TForm2::delmorerowClick() {
  ShowRowCount("删除多行", QStringLiteral("请输入要删除的行数"),
               QStringLiteral("在这里输入要删除的行数"));
}
void TForm2::delrowallClick() { ShowTableChoice("删除所有行"); }
// Form5 and Form6 each serve one command, so they open without a note in rowState_; whatever was
// pending there is left as it was.
void TForm2::addconbybatchClick() { windows_.Form5->ShowFor(this); }
void TForm2::addvarbybatchClick() { windows_.Form6->ShowFor(this); }
void TForm2::xclearClick() { ShowTableChoice("清除"); }
void TForm2::exporttableClick() { ShowFileChoice(tessora::FileCommand::Export); }
void TForm2::importtableClick() { ShowFileChoice(tessora::FileCommand::Import); }

void TForm2::gouguarrClick() { tessora::ui::ShowTripleWindow(windows_); }
void TForm2::aboutClick() { tessora::ui::ShowAboutBox(); }
void TForm2::helpClick() { tessora::ui::ShowHelpWindow(windows_); }
