// The grids' context menu: copying cells and whole tables to the clipboard as spreadsheet text,
// and pasting such text back into a batch table. Driven by right-clicks and menu keys, with
// the real clipboard.

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include "core/tabletext.h"
#include "uitestfixture.h"

using tessora::TableId;
using tessora::platform::StringGrid;
using tessora::uitest::UiFixture;

namespace {

QString Clipboard() { return QGuiApplication::clipboard()->text(); }
void SetClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

QRect CellRect(QAbstractItemView* view, int modelRow, int modelCol) {
  return view->visualRect(view->model()->index(modelRow, modelCol));
}

// A right-click at a point of the widget. It goes through the window, as the platform's
// clicks do: the window turns the press into the context-menu event, which a click sent
// straight to the widget would never produce.
void RightClickAt(QWidget* widget, QPoint at) {
  QWidget* window = widget->window();
  QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, widget->mapTo(window, at));
}

// Right-clicks the item and returns the menu that came up.
QMenu* RightClick(QAbstractItemView* view, int modelRow, int modelCol) {
  RightClickAt(view->viewport(), CellRect(view, modelRow, modelCol).center());
  return tessora::uitest::OpenedMenu();
}

// Walks the open menu with Down until the item is highlighted, then presses Enter.
bool Choose(QMenu* menu, const QString& caption) {
  if (menu == nullptr || !menu->isVisible()) return false;
  for (int i = 0; i < 8; ++i) {
    QTest::keyClick(menu, Qt::Key_Down);
    if (menu->activeAction() != nullptr && menu->activeAction()->text() == caption) {
      QTest::keyClick(menu, Qt::Key_Return);
      return !menu->isVisible();
    }
  }
  return false;
}

// Clipboard text that counts how often it is fetched, in either of its two text formats.
// It offers both itself, as many programs do; with plain text alone, Qt's Wayland plugin would
// read the text as the clipboard is set, to offer it as UTF-8 too. Its first format is a
// small one of no interest: a Wayland compositor may copy a new selection's first format
// whenever it likes, so that the clipboard outlives its owner (weston does), and that is the
// compositor's fetch, not the program's.
class CountingMimeData : public QMimeData {
 public:
  CountingMimeData(const QString& text, int* fetches) : fetches_(fetches) {
    setData(QStringLiteral("application/x-tessora-test"), QByteArrayLiteral("-"));
    setData(QStringLiteral("text/plain"), text.toUtf8());
    setData(QStringLiteral("text/plain;charset=utf-8"), text.toUtf8());
  }

 protected:
  QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
    if (mimeType.startsWith(QLatin1String("text/plain"))) ++*fetches_;
    return QMimeData::retrieveData(mimeType, type);
  }

 private:
  int* fetches_;
};

QAction* Item(const QMenu* menu, const QString& caption) {
  for (QAction* action : menu->actions()) {
    if (action->text() == caption) return action;
  }
  return nullptr;
}

QStringList Captions(const QMenu* menu) {
  QStringList captions;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) captions << action->text();
  }
  return captions;
}

}  // namespace

class GridClipboardTest : public QObject {
  Q_OBJECT
  UiFixture fx;

  TForm2* f2() { return fx.windows.Form2; }
  tessora::BatchTable& table(TableId id) { return f2()->Table(id); }
  QStringList row(TableId id, int row) {
    QStringList cells;
    for (int col = 1; col < table(id).ColCount(); ++col) {
      cells << QString::fromStdString(table(id).Cell(col, row));
    }
    return cells;
  }
  static void clickCell(StringGrid* grid, int col, int row) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      CellRect(grid, row - 1, col - 1).topLeft() + QPoint(3, 3));
  }
  static void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
  static void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(QApplication::focusWidget(), k, mods);
  }
  // Types rows of inputs from cell (1, firstRow) on, moving with the arrow keys.
  void typeRows(StringGrid* grid, int firstRow, const QList<QStringList>& rows) {
    for (int r = 0; r < rows.size(); ++r) {
      clickCell(grid, 1, firstRow + r);
      for (int c = 0; c < rows[r].size(); ++c) {
        if (c > 0) key(Qt::Key_Right);
        type(rows[r][c]);
      }
    }
  }
  QMenu* rightClickCell(StringGrid* grid, int col, int row) {
    return RightClick(grid, row - 1, col - 1);
  }

 private slots:
  void init() {
    fx.Create();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    TESSORA_WAIT_ACTIVE(f2());
    SetClipboard(QStringLiteral("before"));
  }
  void cleanup() {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    fx.Destroy();
  }

  void copySelectedRangeAndWholeTable() {
    StringGrid* grid = f2()->Agougucalxian;
    typeRows(grid, 1, {{"3", "4"}, {"5", "12"}, {"4", "3"}});
    // Select columns 1 ... 3 of rows 1 and 2 from the keyboard, then right-click inside the
    // selection, away from the editor (which followed the current cell to (3, 2)).
    clickCell(grid, 1, 1);
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    QMenu* menu = rightClickCell(grid, 2, 2);
    QVERIFY(menu != nullptr);
    QCOMPARE(Captions(menu), (QStringList{"复制", "全部复制", "粘贴"}));
    QVERIFY(Choose(menu, QStringLiteral("复制")));
    QCOMPARE(Clipboard(), QStringLiteral("3\t4\t5\r\n5\t12\t13\r\n"));

    // Nothing selected but the clicked cell: that cell alone.
    clickCell(grid, 1, 1);
    QVERIFY(Choose(rightClickCell(grid, 3, 3), QStringLiteral("复制")));
    QCOMPARE(Clipboard(), QStringLiteral("勾大于股\r\n"));

    QVERIFY(Choose(rightClickCell(grid, 2, 5), QStringLiteral("全部复制")));
    QCOMPARE(Clipboard(),
             QStringLiteral("\t勾\t股\t弦\r\n"
                            "1\t3\t4\t5\r\n"
                            "2\t5\t12\t13\r\n"
                            "3\t4\t3\t勾大于股\r\n"
                            "4\t\t\t\r\n5\t\t\t\r\n6\t\t\t\r\n7\t\t\t\r\n8\t\t\t\r\n"));
  }

  // A whole table copied out pastes back over the same rows of another table of its kind.
  void pasteSpreadsheetBlock() {
    StringGrid* grid = f2()->Dsjxcheck;
    typeRows(grid, 2, {{"1", "1", "1"}});
    clickCell(grid, 3, 4);
    SetClipboard(
        QStringLiteral("\t勾\t股\t弦\t判定\r\n"
                       "1\t3\t4\t5\t是\r\n"
                       "2\t6\t8\t11\t\r\n"
                       "3\t5\t12\t13\t不是\r\n"));
    QMenu* menu = rightClickCell(grid, 1, 1);
    QVERIFY(menu != nullptr);
    QVERIFY(Choose(menu, QStringLiteral("粘贴")));
    QCOMPARE(row(TableId::Dsjxcheck, 1), (QStringList{"3", "4", "5", "是"}));
    QCOMPARE(row(TableId::Dsjxcheck, 2), (QStringList{"6", "8", "11", "不是"}));
    QCOMPARE(row(TableId::Dsjxcheck, 3), (QStringList{"5", "12", "13", "是"}));
    QCOMPARE(row(TableId::Dsjxcheck, 4), (QStringList{"", "", "", ""}));
    // The right-clicked cell is the current one, and its editor shows the pasted text.
    QCOMPARE(grid->Col(), 1);
    QCOMPARE(grid->Row(), 1);
    QCOMPARE(grid->Editor()->text(), QStringLiteral("3"));

    // A block from a spreadsheet, without headers, into column 2 of rows 7 and 8: its last
    // column would land on the verdict column and is left out.
    SetClipboard(QStringLiteral("4\t5\tx\n12\t13\ty\n"));
    QVERIFY(Choose(rightClickCell(grid, 2, 7), QStringLiteral("粘贴")));
    QCOMPARE(row(TableId::Dsjxcheck, 7), (QStringList{"", "4", "5", ""}));
    typeRows(grid, 8, {{"5"}});
    QCOMPARE(row(TableId::Dsjxcheck, 8), (QStringList{"5", "12", "13", "是"}));
  }

  void refusedPasteWarnsAndChangesNothing_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("warning");
    QTest::newRow("too many rows") << "1\n2\n3\n"
                                   << 1 << 7
                                   << "要粘贴的内容有3行，从当前单元格起表格只有2行，不能粘贴。请先"
                                      "添加行，或从靠上的单元格开始粘贴。";
    QTest::newRow("not a number")
        << "2\t3\n1,5\t2\n"
        << 1 << 2
        << "“1,5”不是数字（第3行“勾”列），不能粘贴。粘贴的内容只能由数字和最多"
           "一个小数点组成。";
    QTest::newRow("result column")
        << "1" << 3 << 2
        << "当前单元格在结果列，结果由计算得出，不能粘贴。请先选择输入列中的单元格。";
    // A megabyte of digits is refused before anything changes, shown by its beginning.
    QTest::newRow("past the number range")
        << "2\t" + QString(1 << 20, QLatin1Char('9')) + "\n" << 1 << 2
        << "“" + QString(40, QLatin1Char('9')) + "…”超出了数的范围（第2行“弦”列），不能粘贴。";
  }
  void refusedPasteWarnsAndChangesNothing() {
    QFETCH(QString, block);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, warning);
    StringGrid* grid = f2()->Bgouxiancalgu;
    typeRows(grid, 1, {{"3", "5"}, {"6", "10"}});
    const std::string before = tessora::WholeTableText(table(TableId::Bgouxiancalgu));
    SetClipboard(block);
    fx.ExpectWarning(warning);
    QVERIFY(Choose(rightClickCell(grid, col, row), QStringLiteral("粘贴")));
    fx.VerifyBoxes();
    QCOMPARE(tessora::WholeTableText(table(TableId::Bgouxiancalgu)), before);
    QCOMPARE(Clipboard(), block);
  }

  // An editor's copy ends with an empty line; it is not a line of the block, so it neither
  // empties the next row nor makes the block too long for the last one.
  void trailingEmptyLineIsNotPasted() {
    StringGrid* grid = f2()->Agougucalxian;
    typeRows(grid, 2, {{"7", "24"}});
    QCOMPARE(row(TableId::Agougucalxian, 2), (QStringList{"7", "24", "25"}));
    SetClipboard(QStringLiteral("3\t4\r\n\r\n"));
    QVERIFY(Choose(rightClickCell(grid, 1, 1), QStringLiteral("粘贴")));
    QCOMPARE(row(TableId::Agougucalxian, 1), (QStringList{"3", "4", "5"}));
    QCOMPARE(row(TableId::Agougucalxian, 2), (QStringList{"7", "24", "25"}));
    QVERIFY(Choose(rightClickCell(grid, 1, 8), QStringLiteral("粘贴")));
    QCOMPARE(row(TableId::Agougucalxian, 8), (QStringList{"3", "4", "5"}));
    QCOMPARE(row(TableId::Agougucalxian, 7), (QStringList{"", "", ""}));
  }

  // A header line that names other columns than those the block lands on is refused, naming
  // its first header; one that names them is skipped.
  void headerLineMustNameTheColumnsItLandsOn_data() {
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("warning");
    const QString tail = QStringLiteral("，不能粘贴。粘贴的内容只能由数字和最多一个小数点组成。");
    QTest::newRow("勾 股 at 股") << int(TableId::Dsjxcheck) << 2 << "勾\t股\r\n3\t4"
                                 << "“勾”不是数字（第1行“股”列）" + tail;
    QTest::newRow("弦 勾 at 股") << int(TableId::Cguxiancalgou) << 1 << "弦\t勾\r\n13\t5"
                                 << "“弦”不是数字（第1行“股”列）" + tail;
    QTest::newRow("股 弦 at 股") << int(TableId::Dsjxcheck) << 2 << "股\t弦\r\n3\t4"
                                 << "";
  }
  void headerLineMustNameTheColumnsItLandsOn() {
    QFETCH(int, table);
    QFETCH(int, col);
    QFETCH(QString, block);
    QFETCH(QString, warning);
    const auto id = static_cast<TableId>(table);
    StringGrid* grid = id == TableId::Dsjxcheck ? f2()->Dsjxcheck : f2()->Cguxiancalgou;
    typeRows(grid, 1,
             {id == TableId::Dsjxcheck ? QStringList{"1", "1", "1"} : QStringList{"1", "1"}});
    const QStringList before = row(id, 1);
    SetClipboard(block);
    if (!warning.isEmpty()) fx.ExpectWarning(warning);
    QVERIFY(Choose(rightClickCell(grid, col, 1), QStringLiteral("粘贴")));
    fx.VerifyBoxes();
    if (warning.isEmpty()) {
      QCOMPARE(row(id, 1), (QStringList{"1", "3", "4", "不是"}));
    } else {
      QCOMPARE(row(id, 1), before);
    }
  }

  // Whether 粘贴 is offered is read from the clipboard's formats: opening the menu never
  // fetches the text, which may be a hundred megabytes.
  void menuOffersPasteFromTheFormatsAlone() {
    StringGrid* grid = f2()->Ecalsqr;
    int fetches = 0;
    QGuiApplication::clipboard()->setMimeData(new CountingMimeData(QStringLiteral("2"), &fetches));
    QMenu* menu = rightClickCell(grid, 1, 2);
    QVERIFY(menu != nullptr);
    QVERIFY(Item(menu, QStringLiteral("粘贴")) != nullptr);
    QVERIFY(Item(menu, QStringLiteral("粘贴"))->isEnabled());
    QCOMPARE(fetches, 0);
    QVERIFY(Choose(menu, QStringLiteral("粘贴")));
    QCOMPARE(fetches, 1);
    QCOMPARE(row(TableId::Ecalsqr, 2), (QStringList{"2", "4"}));

    auto* picture = new QMimeData;
    picture->setData(QStringLiteral("image/png"), QByteArray("\x89PNG"));
    QGuiApplication::clipboard()->setMimeData(picture);
    menu = rightClickCell(grid, 1, 3);
    QVERIFY(menu != nullptr);
    QVERIFY(Item(menu, QStringLiteral("粘贴")) != nullptr);
    QVERIFY(!Item(menu, QStringLiteral("粘贴"))->isEnabled());
    QTest::keyClick(menu, Qt::Key_Escape);
  }

  // A row whose rule fails is reported through the error box; the rows after it still get
  // their results.
  void failingRowIsReportedAndOthersEvaluated() {
    StringGrid* grid = f2()->Ecalsqr;
    clickCell(grid, 1, 3);
    SetClipboard(QStringLiteral("1") + QString(3000, QLatin1Char('0')) + QStringLiteral("\n3\n"));
    fx.ExpectError(QStringLiteral("Floating point overflow."));
    QVERIFY(Choose(rightClickCell(grid, 1, 1), QStringLiteral("粘贴")));
    fx.VerifyBoxes();
    QCOMPARE(row(TableId::Ecalsqr, 1).at(1), QString());
    QCOMPARE(row(TableId::Ecalsqr, 2), (QStringList{"3", "9"}));
  }

  // The cell editor keeps its own editing menu, and the keys stay as they were: Ctrl+C in a
  // cell copies nothing, Ctrl+Insert adds a row.
  void editorKeepsItsMenuAndKeys() {
    StringGrid* grid = f2()->Agougucalxian;
    typeRows(grid, 1, {{"3", "4"}});
    clickCell(grid, 1, 1);
    QLineEdit* editor = grid->Editor();
    RightClickAt(editor, editor->rect().center());
    QMenu* menu = tessora::uitest::OpenedMenu();
    QVERIFY(menu != nullptr);
    QVERIFY(!Captions(menu).contains(QStringLiteral("全部复制")));
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);

    QCOMPARE(QApplication::focusWidget(), editor);
    key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(Clipboard(), QStringLiteral("before"));
    key(Qt::Key_Insert, Qt::ControlModifier);
    QVERIFY(fx.windows.Form3->isVisible());
    QCOMPARE(Clipboard(), QStringLiteral("before"));
  }

  void tripleGridCopies() {
    TForm7* form = fx.windows.Form7;
    // Whether even this small search outlasts the progress dialog's delay is the machine's
    // speed (under emulation it does); the copy is what is tested here.
    form->Runner().SetDialogDelay(std::nullopt);
    f2()->activateWindow();
    QTest::keyClick(f2(), Qt::Key_R, Qt::AltModifier);
    TESSORA_WAIT_ACTIVE(form);
    tessora::platform::EditBox* boxes[] = {form->goumin, form->goumax, form->gumin, form->gumax};
    const QStringList bounds{"1", "20", "1", "20"};
    for (int i = 0; i < 4; ++i) {
      QTest::mouseClick(boxes[i], Qt::LeftButton);
      QTest::keyClicks(boxes[i], bounds[i]);
    }
    QTest::mouseClick(form->gocal, Qt::LeftButton);
    QTRY_VERIFY(!form->Searching());
    QCOMPARE(form->Results()->Rows().size(), std::size_t{7});

    // Rows 2 and 3, 股 and 弦 (5, 12, 13 and 6, 8, 10), selected with the keyboard.
    tessora::ui::TripleGrid* grid = form->ArrTable;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellRect(grid, 1, 1).center());
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    QMenu* menu = RightClick(grid, 2, 2);
    QVERIFY(menu != nullptr);
    QCOMPARE(Captions(menu), (QStringList{"复制", "全部复制"}));
    QVERIFY(Choose(menu, QStringLiteral("复制")));
    QCOMPARE(Clipboard(), QStringLiteral("12\t13\r\n8\t10\r\n"));

    // The menu key opens the same menu while the grid has the focus. The desktop's platform
    // turns that key into a keyboard context-menu event for the focus widget; the offscreen
    // platform does not, so the event is sent as the platform would send it.
    QCOMPARE(QApplication::focusWidget(), grid);
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0));
    QApplication::sendEvent(grid, &menuKey);
    menu = tessora::uitest::OpenedMenu();
    QVERIFY(menu != nullptr);
    QCOMPARE(Captions(menu), (QStringList{"复制", "全部复制"}));
    QTest::keyClick(menu, Qt::Key_Escape);

    QVERIFY(Choose(RightClick(grid, 0, 0), QStringLiteral("全部复制")));
    QCOMPARE(Clipboard(), QStringLiteral("\t勾\t股\t弦\r\n1\t3\t4\t5\r\n2\t5\t12\t13\r\n"
                                         "3\t6\t8\t10\r\n4\t8\t15\t17\r\n5\t9\t12\t15\r\n"
                                         "6\t12\t16\t20\r\n7\t15\t20\t25\r\n"));
  }

  // Past the copy limit the copy is refused whole and the clipboard keeps what it had.
  void tripleGridCopyLimit() {
    TForm7* form = fx.windows.Form7;
    form->Show();
    TESSORA_WAIT_ACTIVE(form);
    std::vector<tessora::Triple> rows(tessora::kMaxCopyRows + 1, tessora::Triple{3, 4, 5});
    form->Results()->SetRows(std::move(rows));
    fx.ExpectWarning(QString::fromUtf8(tessora::kTooManyCopyRowsWarning));
    QVERIFY(Choose(RightClick(form->ArrTable, 0, 0), QStringLiteral("全部复制")));
    fx.VerifyBoxes();
    QCOMPARE(Clipboard(), QStringLiteral("before"));
    // A selection within the limit still copies.
    QVERIFY(Choose(RightClick(form->ArrTable, 5, 0), QStringLiteral("复制")));
    QCOMPARE(Clipboard(), QStringLiteral("3\r\n"));
  }
};

TESSORA_UI_TEST_MAIN(GridClipboardTest)
#include "gridclipboard_test.moc"
