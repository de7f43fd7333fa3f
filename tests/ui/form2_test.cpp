// The batch-mode window with its table-choice and row-count dialogs, driven by keys and clicks.

#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>

#include "uitestfixture.h"

using tessora::TableId;
using tessora::platform::StringGrid;
using tessora::uitest::UiFixture;

namespace {

// Drives a batch-calculation window of six grids by simulated keys and clicks, then checks its
// tables, cell editors and dialogs. Every test runs between init, which builds the windows and
// opens the batch window with F3, and cleanup, which destroys them. The helpers mostly send keys
// to whichever widget has the focus, so a test must have the right window active first. Results
// are read from the table behind a grid or from the grid's editor. A row command waits in
// PendingCommand until the table-choice dialog is confirmed; commands that need a count pass
// through the row-count dialog before that.
QString S(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

class Form2Test : public QObject {
  Q_OBJECT
  UiFixture fx;

  TForm2* f2() { return fx.windows.Form2; }
  TForm3* f3() { return fx.windows.Form3; }
  TForm4* f4() { return fx.windows.Form4; }
  tessora::BatchTable& table(TableId id) { return f2()->Table(id); }
  QString cell(TableId id, int col, int row) { return S(table(id).Cell(col, row)); }

  // The order matters: addOneRowFromTheKeyboard pairs grids()[t] with TableId(t).
  QList<StringGrid*> grids() {
    return {f2()->Agougucalxian, f2()->Bgouxiancalgu, f2()->Cguxiancalgou,
            f2()->Dsjxcheck,     f2()->Ecalsqr,       f2()->Fcalsqrt};
  }
  // Clicks a cell of a grid that is not its current cell (the editor covers that one).
  static void clickCell(StringGrid* grid, int col, int row) {
    // Table cells are addressed as (column, row) from 1, the model as (row, column) from 0: cell
    // (2, 8) becomes index(7, 1).
    const QRect rect = grid->visualRect(grid->model()->index(row - 1, col - 1));
    // visualRect gives viewport coordinates, so the click must go to the viewport and not to the
    // grid itself.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.topLeft() + QPoint(3, 3));
  }
  // The focus widget is looked up on each call, so successive keys follow the focus as it moves.
  // Some widget must have the focus.
  static void key(int k, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k), mods);
  }
  static void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
  // Picks an entry of a drop-down list with the arrow keys, as a user without a mouse does.
  static void choose(tessora::platform::ComboBox* box, const QString& entry) {
    box->setFocus();
    const int target = box->findText(entry);
    // Without this check a missing entry, with target -1, would keep the second loop running: Up
    // stops at index 0, which is still greater than -1. A failure returns from this helper alone,
    // and the calling test continues.
    QVERIFY(target >= 0);
    while (box->currentIndex() < target) QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > target) QTest::keyClick(box, Qt::Key_Up);
    // The box's text can be edited apart from its index, as emptiedTableChoiceIsRefused does, so
    // reaching the index is not enough proof.
    QCOMPARE(box->Text(), entry);
  }
  // RowCount includes row 0, the header; a fresh table has 8 data rows and a RowCount of 9.
  int dataRows(TableId id) { return table(id).RowCount() - 1; }
  // Opens the item's menu from the menu bar and clicks the item, with the mouse.
  void clickMenuItem(const QString& caption) {
    // Searches one level of menus, and needs every entry of the bar to have a menu. The caption
    // must include its mnemonic, as in "添加一行(&N)", because text() returns the ampersand too.
    QMenuBar* bar = f2()->menuBar();
    for (QAction* top : bar->actions()) {
      for (QAction* item : top->menu()->actions()) {
        if (item->text() != caption) continue;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
        // The item is clicked in the popup's own coordinates, so the popup has to be on screen
        // first.
        QTRY_VERIFY(top->menu()->isVisible());
        QTest::mouseClick(top->menu(), Qt::LeftButton, {},
                          top->menu()->actionGeometry(item).center());
        return;
      }
    }
    // Reached only when no item matched, since a match returns from inside the loops.
    QFAIL(qPrintable("no menu item " + caption));
  }
  void runCommand(const QString& caption, const QKeySequence& shortcut, bool viaMenu) {
    if (viaMenu) {
      clickMenuItem(caption);
    } else {
      // Sent to the focused widget, normally a cell editor, so this also shows that the editor
      // lets the shortcut through.
      QTest::keySequence(QApplication::focusWidget(), shortcut);
    }
  }

 private slots:
  // Qt Test calls this before each test function and again before each data row, so no test sees
  // rows or text left by another.
  void init() {
    fx.Create();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    TESSORA_WAIT_ACTIVE(f2());
  }
  void cleanup() { fx.Destroy(); }

  void firstShowing() {
    const QList<StringGrid*> all = grids();
    for (StringGrid* grid : all) {
      QVERIFY(grid->Editor()->isVisible());
      QCOMPARE(grid->Col(), 1);
      QCOMPARE(grid->Row(), 1);
      QCOMPARE(grid->model()->rowCount(), 8);
      // Model sections count from 0, so section 7 carries the label of row 8.
      QCOMPARE(grid->model()->headerData(7, Qt::Vertical).toString(), QString("8"));
    }
    QCOMPARE(QApplication::focusWidget(), f2()->Agougucalxian->Editor());
    QCOMPARE(f2()->Dsjxcheck->model()->headerData(3, Qt::Horizontal).toString(), QString("判定"));
    QCOMPARE(f2()->Fcalsqrt->model()->headerData(0, Qt::Horizontal).toString(),
             QString("被开方数"));
    QCOMPARE(f2()->Dsjxcheck->horizontalHeader()->sectionSize(3), 72);
    QCOMPARE(f2()->Ecalsqr->horizontalHeader()->sectionSize(1), 105);

    // A sample of the layout.
    QCOMPARE(f2()->Client()->size(), QSize(955, 566));
    QCOMPARE(f2()->maincal->geometry(), QRect(13, 30, 929, 257));
    QCOMPARE(f2()->Agougucalxian->geometry(), QRect(7, 21, 285, 195));
    QCOMPARE(f2()->Bgouxiancalgu->parentWidget(), f2()->BgucalFrame);
    QCOMPARE(f2()->Dsjxcheck->geometry(), QRect(7, 18, 370, 193));
    QCOMPARE(f2()->Fpfg->geometry(), QRect(8, 24, 238, 222));
    // mapTo adds up the offsets of all parents between the grid and the client area, so a shift in
    // any of them shows here. The expected point is (703, 339).
    QCOMPARE(f2()->Fcalsqrt->mapTo(f2()->Client(), QPoint(0, 0)),
             QPoint(687 + 8 + 8, 295 + 24 + 20));
    for (StringGrid* grid : all) {
      QVERIFY2(!grid->verticalScrollBar()->isVisible(), qPrintable(grid->objectName()));
      // Every column fits, even beside a scroll bar.
      const int columns = grid->horizontalHeader()->length() + grid->verticalHeader()->width();
      // The bar is hidden at 8 rows, so its size hint supplies the width. The frame counts twice,
      // for the left and right edges.
      QVERIFY(columns + grid->verticalScrollBar()->sizeHint().width() + 2 * grid->frameWidth() <=
              grid->width());
    }

    // Tab runs through the grids in their own order and stays in each grid's current cell.
    const QList<StringGrid*> cycle = {f2()->Cguxiancalgou, f2()->Dsjxcheck,
                                      f2()->Ecalsqr,       f2()->Fcalsqrt,
                                      f2()->Bgouxiancalgu, f2()->Agougucalxian};
    // Six Tabs make a full circle back to the first grid. Row 1 after each one shows that Tab left
    // the grid instead of moving to another of its cells.
    for (StringGrid* next : cycle) {
      key(Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next->Editor());
      QCOMPARE(next->Row(), 1);
    }
  }

  void rowRulesWhileTyping() {
    StringGrid* a = f2()->Agougucalxian;
    type("3");
    key(Qt::Key_Right);
    QCOMPARE(a->Col(), 2);
    type("4");
    QCOMPARE(cell(TableId::Agougucalxian, 3, 1), QString("5"));
    // Emptying one input must clear the result at once, not leave the old 5 standing. The 4 is
    // then typed again to refill the row for the next step.
    key(Qt::Key_Backspace);
    QCOMPARE(cell(TableId::Agougucalxian, 3, 1), QString());
    type("4");

    // Typing into the filled row's result cell: the result comes back at once, selected.
    key(Qt::Key_Right);
    QCOMPARE(a->Col(), 3);
    type("9");
    QCOMPARE(a->Editor()->text(), QString("5"));
    QCOMPARE(a->Editor()->selectedText(), QString("5"));
    QCOMPARE(cell(TableId::Agougucalxian, 3, 1), QString("5"));

    // 1.5 into the square table, key by key.
    StringGrid* e = f2()->Ecalsqr;
    QVERIFY(UiFixture::TabTo(e->Editor()));
    // Records the result after each key: "1" gives 1, the unfinished "1." still counts as 1, and
    // "1.5" gives 2.25.
    QStringList seen;
    for (const char* k : {"1", ".", "5"}) {
      type(k);
      seen << cell(TableId::Ecalsqr, 2, 1);
    }
    QCOMPARE(seen, QStringList({"1", "1", "2.25"}));
    // A second point, a sign and a letter are refused.
    type(".-e");
    QCOMPARE(cell(TableId::Ecalsqr, 1, 1), QString("1.5"));
  }

  // A computed result that equals what was typed still takes over the editor, all selected, so
  // the next key replaces it as it would any other result.
  void resultEqualToTheTypedTextComesBackSelected() {
    StringGrid* a = f2()->Agougucalxian;
    type("3");
    key(Qt::Key_Right);
    type("4");
    key(Qt::Key_Right);
    QCOMPARE(a->Col(), 3);
    // The typed 5 is also the result of 3 and 4, so the text alone cannot show that the result
    // came back; the selection can.
    type("5");
    QCOMPARE(a->Editor()->text(), QString("5"));
    QCOMPARE(a->Editor()->selectedText(), QString("5"));
    // Had the first 5 not been selected, this key would have made the text "55".
    type("5");
    QCOMPARE(a->Editor()->text(), QString("5"));
    QCOMPARE(a->Editor()->selectedText(), QString("5"));
    // Typing into an input cell is echoed, never selected.
    key(Qt::Key_Left);
    // End drops any selection and puts the cursor after the 4, so the 0 is appended and gives
    // "40".
    key(Qt::Key_End);
    type("0");
    QCOMPARE(a->Editor()->text(), QString("40"));
    QVERIFY(!a->Editor()->hasSelectedText());
  }

  void unconvertibleTextReportsOnEveryEditOfItsRow() {
    StringGrid* a = f2()->Agougucalxian;
    // The second input is filled first, while the first is still empty, so no report is due yet.
    clickCell(a, 2, 1);
    type("4");
    clickCell(a, 1, 1);
    // The text has to be pasted, because the editor refuses a second point when it is typed.
    QApplication::clipboard()->setText("1.2.3");
    const QString report = QStringLiteral("'1.2.3' is not a valid floating point value.");
    // Each expected box is announced before the key that raises it, and VerifyBoxes checks them
    // afterwards. The three reports come from pasting, leaving the cell and typing elsewhere in
    // the row.
    fx.ExpectError(report);
    key(Qt::Key_Insert, Qt::ShiftModifier);
    fx.VerifyBoxes();
    fx.ExpectError(report);  // leaving the cell
    key(Qt::Key_Right);
    key(Qt::Key_End);
    fx.ExpectError(report);  // typing in another cell of the row
    type("5");
    fx.VerifyBoxes();
    QCOMPARE(cell(TableId::Agougucalxian, 1, 1), QString("1.2.3"));
    QCOMPARE(cell(TableId::Agougucalxian, 2, 1), QString("45"));
    // The result stays empty although the second input is a valid 45, because the first still
    // cannot be converted.
    QCOMPARE(cell(TableId::Agougucalxian, 3, 1), QString());
    QCOMPARE(QApplication::focusWidget(), a->Editor());
    QCOMPARE(a->Editor()->text(), QString("45"));
  }

  // The table-choice dialog's note shows both of its lines inside the dialog's group box.
  void tableChoiceNoteShowsBothLines() {
    key(Qt::Key_Insert, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowExposed(f3()));
    tessora::platform::Label* notice = f3()->notice;
    QCOMPARE(notice->text(), QStringLiteral("当前操作将会应用到您指定的表格，如需应用到所有表格，"
                                            "\r\n请选择“全部”。"));
    QCOMPARE(notice->geometry(), QRect(8, 44, 312, 24));
    // The label is 24 pixels high, so each 12-pixel half should hold one line. Comparing the text
    // above would not reveal a line that is cut off when drawn.
    QVERIFY(tessora::uitest::InkIn(notice, {0, 0, 312, 12}));
    QVERIFY(tessora::uitest::InkIn(notice, {0, 12, 312, 12}));
    // geometry() is relative to the label's parent and rect() to B1 itself, so the comparison is
    // meaningful only while B1 is the direct parent.
    QVERIFY(f3()->B1->rect().contains(notice->geometry()));
  }

  // Ctrl+Insert is a menu shortcut even while a cell editor has the focus.
  void addOneRowFromTheKeyboard() {
    QCOMPARE(QApplication::focusWidget(), f2()->Agougucalxian->Editor());
    key(Qt::Key_Insert, Qt::ControlModifier);
    QVERIFY(f3()->isVisible());
    QCOMPARE(f2()->RowState().PendingCommand, std::string("添加一行"));
    QCOMPARE(f3()->addto->Text(), QString("全部"));
    QTest::mouseClick(f3()->ok, Qt::LeftButton);
    QVERIFY(!f3()->isVisible());
    for (int t = 0; t < 6; ++t) {
      QCOMPARE(dataRows(TableId(t)), 9);
      QCOMPARE(grids()[t]->model()->headerData(8, Qt::Vertical).toString(), QString("9"));
    }
    // Confirming the dialog consumes the command, so a later confirmation cannot repeat it.
    QVERIFY(f2()->RowState().PendingCommand.empty());
  }

  void lastCommandWinsWhileTheDialogIsOpen() {
    f2()->addrow->trigger();
    key(Qt::Key_Insert, Qt::ControlModifier);
    QVERIFY(f3()->isVisible());
    QCOMPARE(f2()->RowState().PendingCommand, std::string("添加一行"));
    // Sent straight to the grid's editor, since the open dialog may hold the focus.
    QTest::keyClick(f2()->Agougucalxian->Editor(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(f2()->RowState().PendingCommand, std::string("删除一行"));
    QTest::mouseClick(f3()->ok, Qt::LeftButton);
    // Only the deletion took effect: 8 - 1 = 7. Running all three commands would have given 9.
    for (int t = 0; t < 6; ++t) QCOMPARE(dataRows(TableId(t)), 7);
  }

  void currentCellFollowsADeletedRow() {
    StringGrid* a = f2()->Agougucalxian;
    // Row 8 is the last one and the one a deletion removes, so the current cell has to move up to
    // row 7 in the same column.
    clickCell(a, 2, 8);
    type("7");
    f2()->delrow->trigger();
    TESSORA_WAIT_ACTIVE(f3());
    choose(f3()->addto, QStringLiteral("已知勾和股，计算弦"));
    QTest::mouseClick(f3()->ok, Qt::LeftButton);
    QCOMPARE(dataRows(TableId::Agougucalxian), 7);
    QCOMPARE(dataRows(TableId::Bgouxiancalgu), 8);
    QCOMPARE(a->Col(), 2);
    QCOMPARE(a->Row(), 7);
    // The editor must show the empty cell (2, 7), not the 7 typed into the removed row.
    QCOMPARE(a->Editor()->text(), QString());
    // The typed key goes to the focus widget, so the batch window has to be active again first.
    TESSORA_ACTIVATE(f2());
    QCOMPARE(QApplication::focusWidget(), a->Editor());
    type("6");
    QCOMPARE(cell(TableId::Agougucalxian, 2, 7), QString("6"));
    // The removed row was emptied and stays so when it comes back.
    f2()->addrow->trigger();
    QTest::mouseClick(f3()->ok, Qt::LeftButton);
    QCOMPARE(cell(TableId::Agougucalxian, 2, 8), QString());
  }

  void addSeveralRowsToOneTable() {
    key(Qt::Key_D, Qt::ControlModifier);
    QVERIFY(f4()->isVisible());
    QCOMPARE(f4()->windowTitle(), QString("请输入要增加的行数"));
    QCOMPARE(f4()->Groupbox1->title(), QString("在这里输入要增加的行数"));
    TESSORA_WAIT_ACTIVE(f4());
    QCOMPARE(QApplication::focusWidget(), f4()->information);
    // Only the digit gets through the field's typing filter, leaving a count of 3 and so 8 + 3 =
    // 11 rows below.
    type("a.-3");
    QCOMPARE(f4()->information->text(), QString("3"));
    QTest::mouseClick(f4()->ok, Qt::LeftButton);
    QVERIFY(!f4()->isVisible());
    QCOMPARE(f4()->information->text(), QString());
    QVERIFY(f3()->isVisible());
    QCOMPARE(f2()->RowState().PendingCommand, std::string("增加多行"));
    choose(f3()->addto, QStringLiteral("已知勾和股，计算弦"));
    QTest::mouseClick(f3()->ok, Qt::LeftButton);
    QCOMPARE(dataRows(TableId::Agougucalxian), 11);
    QCOMPARE(f2()->Agougucalxian->model()->headerData(10, Qt::Vertical).toString(), QString("11"));
    for (TableId t : {TableId::Bgouxiancalgu, TableId::Fcalsqrt}) QCOMPARE(dataRows(t), 8);
  }

  // Text that cannot be converted to an integer raises an error box; an empty, zero or negative
  // count raises a warning. Eleven nines exceed the 32-bit limit of 2147483647.
  void rowCountRefusals_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "" << false << "行数不能为空！";
    QTest::newRow("zeros") << "00" << false << "行数不能为0！";
    QTest::newRow("eleven nines") << "99999999999" << true
                                  << "'99999999999' is not a valid integer value.";
    QTest::newRow("pasted negative") << "-3" << false << "行数必须大于0！";
  }
  void rowCountRefusals() {
    QFETCH(QString, count);
    QFETCH(bool, error);
    QFETCH(QString, message);
    key(Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(f4()->windowTitle(), QString("请输入要删除的行数"));
    QCOMPARE(f4()->Groupbox1->title(), QString("在这里输入要删除的行数"));
    TESSORA_WAIT_ACTIVE(f4());
    // A minus sign cannot be typed into the field, so the negative count arrives by pasting.
    if (count.startsWith('-')) {
      QApplication::clipboard()->setText(count);
      QTest::keyClick(f4()->information, Qt::Key_Insert, Qt::ShiftModifier);
    } else {
      QTest::keyClicks(f4()->information, count);
    }
    error ? fx.ExpectError(message) : fx.ExpectWarning(message);
    QTest::mouseClick(f4()->ok, Qt::LeftButton);
    fx.VerifyBoxes();
    QVERIFY(f4()->isVisible());
    QVERIFY(!f3()->isVisible());
    // A refused count stays in the field for correction, and no command becomes pending until a
    // count is accepted.
    QCOMPARE(f4()->information->text(), count);
    QVERIFY(f2()->RowState().PendingCommand.empty());
    for (int t = 0; t < 6; ++t) QCOMPARE(dataRows(TableId(t)), 8);
  }

  void emptiedTableChoiceIsRefused() {
    f2()->xclear->trigger();
    TESSORA_WAIT_ACTIVE(f3());
    f3()->addto->setFocus();
    QTest::keyClick(f3()->addto, Qt::Key_Home);
    QTest::keyClick(f3()->addto, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(f3()->addto, Qt::Key_Delete);
    QCOMPARE(f3()->addto->Text(), QString());
    fx.ExpectWarning(QStringLiteral("请选择要应用当前操作的表格！"));
    QTest::mouseClick(f3()->ok, Qt::LeftButton);
    fx.VerifyBoxes();
    QVERIFY(f3()->isVisible());
    // The refusal keeps the command pending, so choosing a table afterwards still completes it.
    QCOMPARE(f2()->RowState().PendingCommand, std::string("清除"));

    // Puts a value in the table directly, so that there is something for the command to clear.
    table(TableId::Ecalsqr).SetCell(1, 2, "3");
    choose(f3()->addto, QStringLiteral("平方运算"));
    QTest::mouseClick(f3()->ok, Qt::LeftButton);
    QVERIFY(!f3()->isVisible());
    QCOMPARE(cell(TableId::Ecalsqr, 1, 2), QString());
    // The choice returns to all tables after a confirmation, so the narrower choice does not carry
    // over to the next command.
    QCOMPARE(f3()->addto->Text(), QString("全部"));
  }

  void everyRowCommandFromMenuAndShortcut_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("viaMenu");
    QTest::addColumn<QString>("count");  // for the row-count dialog, if the command asks
    QTest::addColumn<int>("rowsAfter");
    QTest::addColumn<bool>("emptied");
    struct Command {
      const char* item;
      QKeySequence shortcut;
      const char* count;
      int rowsAfter;
      bool emptied;
    };
    // Row counts start from 8. Deleting all rows still leaves one, emptied; clearing keeps all 8
    // and empties them.
    const Command commands[] = {
        {"添加一行(&N)", QKeySequence(Qt::CTRL | Qt::Key_Insert), "", 9, false},
        {"删除一行(&E)", QKeySequence(Qt::CTRL | Qt::Key_Delete), "", 7, false},
        {"添加多行(&D)", QKeySequence(Qt::CTRL | Qt::Key_D), "2", 10, false},
        {"删除多行(&K)", QKeySequence(Qt::CTRL | Qt::Key_K), "2", 6, false},
        {"删除所有行(&L)", QKeySequence(Qt::CTRL | Qt::Key_L), "", 1, true},
        {"清除(&C)", QKeySequence(Qt::ALT | Qt::Key_C), "", 8, true},
    };
    for (const Command& c : commands) {
      for (const bool viaMenu : {true, false}) {
        QTest::addRow("%s by %s", c.item, viaMenu ? "menu" : "shortcut")
            << QString::fromUtf8(c.item) << c.shortcut << viaMenu << QString::fromUtf8(c.count)
            << c.rowsAfter << c.emptied;
      }
    }
  }
  void everyRowCommandFromMenuAndShortcut() {
    QFETCH(QString, item);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, viaMenu);
    QFETCH(QString, count);
    QFETCH(int, rowsAfter);
    QFETCH(bool, emptied);
    // Gives cell (1, 1) a value, to tell commands that empty the table from those that only add or
    // remove rows at the end.
    type("3");
    runCommand(item, shortcut, viaMenu);
    // A command without a count opens the table-choice dialog directly, so there is no row-count
    // dialog to wait for.
    if (!count.isEmpty()) {
      TESSORA_WAIT_ACTIVE(f4());
      type(count);
      QTest::mouseClick(f4()->ok, Qt::LeftButton);
    }
    TESSORA_WAIT_ACTIVE(f3());
    QTest::mouseClick(f3()->ok, Qt::LeftButton);
    QVERIFY(!f3()->isVisible());
    for (int t = 0; t < 6; ++t) QCOMPARE(dataRows(TableId(t)), rowsAfter);
    QCOMPARE(cell(TableId::Agougucalxian, 1, 1), emptied ? QString() : QString("3"));
  }

  void fillCommandsFromMenuAndShortcut_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("viaMenu");
    QTest::addColumn<int>("dialog");
    for (const bool viaMenu : {true, false}) {
      QTest::addRow("constant by %s", viaMenu ? "menu" : "shortcut")
          << QStringLiteral("批量添加值(&L)") << QKeySequence(Qt::SHIFT | Qt::Key_F5) << viaMenu
          << 5;
      QTest::addRow("progression by %s", viaMenu ? "menu" : "shortcut")
          << QStringLiteral("递增添加值(&D)") << QKeySequence(Qt::SHIFT | Qt::Key_F6) << viaMenu
          << 6;
    }
  }
  void fillCommandsFromMenuAndShortcut() {
    QFETCH(QString, item);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, viaMenu);
    QFETCH(int, dialog);
    runCommand(item, shortcut, viaMenu);
    // Form5 and Form6 have different types, so one branch is cast to give the conditional a common
    // type.
    QWidget* shown = dialog == 5 ? static_cast<QWidget*>(fx.windows.Form5) : fx.windows.Form6;
    TESSORA_WAIT_ACTIVE(shown);
    // The batch window stays usable beside the dialog.
    TESSORA_ACTIVATE(f2());
    type("4");
    QCOMPARE(cell(TableId::Agougucalxian, 1, 1), QString("4"));
    QVERIFY(shown->isVisible());
  }

  // A count confirmed while the table-choice dialog is open for another command replaces it.
  void countConfirmedOverAnOpenTableChoice() {
    // The clear command opens the table choice first. Confirming a count of 2 then replaces it,
    // giving 8 - 2 = 6 rows; had the clear command remained, there would still be 8.
    f2()->xclear->trigger();
    f2()->delmorerow->trigger();
    QTest::keyClicks(f4()->information, "2");
    QTest::mouseClick(f4()->ok, Qt::LeftButton);
    QVERIFY(f3()->isVisible());
    QTest::mouseClick(f3()->ok, Qt::LeftButton);
    for (int t = 0; t < 6; ++t) QCOMPARE(dataRows(TableId(t)), 6);
  }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output must be included after it
// for its meta-object code to be built.
TESSORA_UI_TEST_MAIN(Form2Test)
#include "form2_test.moc"
