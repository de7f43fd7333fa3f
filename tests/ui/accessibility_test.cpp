// What a screen reader finds in every window: names of the controls, computed texts that
// announce themselves, grids read as tables and message boxes read with caption and text.

#include <QAccessible>
#include <QScopeGuard>
#include <QSet>

#include "core/batchtables.h"
#include "uitestfixture.h"

using tessora::uitest::AllWindows;
using tessora::uitest::UiFixture;

namespace {

QString Name(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  return iface ? iface->text(QAccessible::Name) : QString();
}

// Every focusable element a reader can reach in the window's accessible tree, with its name.
// Table cells are left to the table interface (an empty cell has no text to speak), and a
// combo box is one control with its edit field and list.
void CollectFocusable(QAccessibleInterface* iface, QList<QAccessibleInterface*>& out) {
  if (!iface || iface->state().invisible) return;
  if (iface->state().focusable) out << iface;
  if (iface->role() == QAccessible::Table || iface->role() == QAccessible::ComboBox) return;
  for (int i = 0; i < iface->childCount(); ++i) CollectFocusable(iface->child(i), out);
}

QStringList Events;  // "NameChanged <object name>" of the label events seen

void RecordEvent(QAccessibleEvent* event) {
  if (event->type() != QAccessible::NameChanged) return;
  if (QObject* object = event->object(); object && qobject_cast<QLabel*>(object)) {
    Events << object->objectName() + QLatin1Char(' ') + Name(object);
  }
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT
  UiFixture fx;

 private slots:
  void init() { fx.Create(); }
  void cleanup() { fx.Destroy(); }

  void everyFocusableControlHasAUniqueName() {
    for (QWidget* window : AllWindows(fx.windows)) {
      window->show();
      QVERIFY(QTest::qWaitForWindowExposed(window));
      QList<QAccessibleInterface*> focusable;
      CollectFocusable(QAccessible::queryAccessibleInterface(window), focusable);
      QSet<QString> names;
      int widgets = 0;
      for (QAccessibleInterface* iface : focusable) {
        auto* widget = qobject_cast<QWidget*>(iface->object());
        if (!widget || widget == window) continue;
        ++widgets;
        const QString name = iface->text(QAccessible::Name);
        const QString where = window->objectName() + QLatin1Char('/') + widget->objectName();
        QVERIFY2(!name.isEmpty(), qPrintable(where + QStringLiteral(" has no name")));
        QVERIFY2(!names.contains(name), qPrintable(where + QStringLiteral(" repeats ") + name));
        names << name;
      }
      // Only the help window has nothing to focus.
      QCOMPARE(widgets == 0, window == fx.windows.Form8);
      if (window != fx.windows.Form1) window->hide();
    }
  }

  void namesSayWhatEachControlIs() {
    const TForm1* f = fx.windows.Form1;
    const std::pair<QWidget*, const char*> form1[] = {
        {f->Agou, "勾"},
        {f->Agu, "股"},
        {f->Axian, "弦（结果）"},
        {f->Acal, "计算弦"},
        {f->Bcal, "计算股"},
        {f->Ccal, "计算勾"},
        {f->Dcal, "判定直角三角形"},
        {f->Ecal, "计算平方"},
        {f->Fcal, "计算平方根"},
        {f->Eds, "底数"},
        {f->Fsqr, "被开方数"},
        {f->Bgu, "股（结果）"},
        {f->Cgou, "勾（结果）"},
        {f->Bxian, "弦（计算股）"},
    };
    for (const auto& [widget, name] : form1) QCOMPARE(Name(widget), QString::fromUtf8(name));
    // The shown captions stay as they were.
    QCOMPARE(f->Acal->text(), QStringLiteral("计算"));
    QCOMPARE(f->Dcal->text(), QStringLiteral("判定"));
    // The panel a box belongs to is its description.
    QCOMPARE(QAccessible::queryAccessibleInterface(f->Bgou)->text(QAccessible::Description),
             QStringLiteral("已知勾(a)和弦(c)，计算股(b)"));

    // A reader meets these in the opened windows, which build their controls when first shown.
    fx.windows.Form2->show();
    fx.windows.Form7->show();
    fx.windows.Form6->show();
    const TForm2* batch = fx.windows.Form2;
    QCOMPARE(Name(batch->Agougucalxian), QStringLiteral("已知勾和股，计算弦"));
    QCOMPARE(Name(batch->Fcalsqrt), QStringLiteral("已知被开方数，计算平方根"));
    QCOMPARE(Name(fx.windows.Form7->ArrTable), QStringLiteral("计算结果"));
    QCOMPARE(Name(fx.windows.Form6->addbatchz), QStringLiteral("递增值"));
  }

  // A reader announces every window as a dialog or a frame and names it by its caption,
  // whether or not the window has been shown before.
  void windowsReadAsDialogsOrFramesByTheirCaptions() {
    const Windows& w = fx.windows;
    const std::pair<QWidget*, QAccessible::Role> windows[] = {
        {w.Form1, QAccessible::Window}, {w.Form2, QAccessible::Window},
        {w.Form3, QAccessible::Dialog}, {w.Form4, QAccessible::Dialog},
        {w.Form5, QAccessible::Dialog}, {w.Form6, QAccessible::Dialog},
        {w.Form7, QAccessible::Window}, {w.Form8, QAccessible::Window},
    };
    for (const auto& [window, role] : windows) {
      for (const bool shown : {false, true}) {
        if (shown) {
          window->show();
          QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        const QString where = QString::fromLatin1(window->metaObject()->className()) +
                              (shown ? " shown" : " before shown");
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
        QVERIFY2(iface, qPrintable(where));
        QVERIFY2(iface->role() == role,
                 qPrintable(where + QStringLiteral(": role %1").arg(int(iface->role()))));
        QVERIFY(!window->windowTitle().isEmpty());
        QCOMPARE(iface->text(QAccessible::Name), window->windowTitle());
      }
      if (window != w.Form1) window->hide();
    }
  }

  // A choice list is named by what it chooses; its current entry is its value, and follows
  // the user's choice while the name stays.
  void comboBoxesNamedByWhatTheyChooseWithTheEntryAsValue() {
    Windows& w = fx.windows;
    for (QWidget* dialog : {static_cast<QWidget*>(w.Form3), static_cast<QWidget*>(w.Form5),
                            static_cast<QWidget*>(w.Form6)}) {
      dialog->show();
      QVERIFY(QTest::qWaitForWindowExposed(dialog));
    }
    struct Case {
      tessora::platform::ComboBox* box;
      const char* name;
    };
    const Case cases[] = {
        {w.Form3->addto, "应用当前操作的表格"}, {w.Form5->addtable, "添加至表格"},
        {w.Form5->addcol, "添加至列"},          {w.Form6->addbatchy, "递增运算符"},
        {w.Form6->addtable, "添加至表格"},      {w.Form6->addcol, "添加至列"},
    };
    for (const Case& c : cases) {
      const QString where = QString::fromLatin1(c.box->window()->metaObject()->className()) +
                            QLatin1Char('/') + c.box->objectName();
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c.box);
      QVERIFY2(iface && iface->role() == QAccessible::ComboBox, qPrintable(where));
      QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8(c.name));
      QCOMPARE(iface->text(QAccessible::Value), c.box->currentText());
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(w.Form3->addto)->text(QAccessible::Value),
             QStringLiteral("全部"));
    QCOMPARE(QAccessible::queryAccessibleInterface(w.Form6->addbatchy)->text(QAccessible::Value),
             QStringLiteral("+"));

    // The user picks the next entry with the arrow key.
    w.Form6->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.Form6));
    w.Form6->addbatchy->setFocus();
    QTest::keyClick(w.Form6->addbatchy, Qt::Key_Down);
    QAccessibleInterface* op = QAccessible::queryAccessibleInterface(w.Form6->addbatchy);
    QCOMPARE(op->text(QAccessible::Value), QStringLiteral("-"));
    QCOMPARE(op->text(QAccessible::Name), QStringLiteral("递增运算符"));
    // The list and the edit field stay reachable below the box.
    QCOMPARE(op->childCount(), 2);
    QCOMPARE(op->child(1)->object(), w.Form6->addbatchy->lineEdit());
    QCOMPARE(op->indexOfChild(op->child(0)), 0);
  }

  // Derivation lines, verdict and reasons are named by what they show, and say so when it
  // changes, so a reader speaks the new result.
  void computedTextsKeepTheirTextAsNameAndAnnounceIt() {
    TForm1* f = fx.windows.Form1;
    QAccessible::setActive(true);
    // Qt hands events on only while a platform bridge is active, which the offscreen platform
    // never is; over AT-SPI it is, and a reader receives them.
    const bool eventsArrive = QAccessible::isActive();
    Events.clear();
    const auto previous = QAccessible::installUpdateHandler(RecordEvent);
    auto restore = qScopeGuard([&] {
      QAccessible::installUpdateHandler(previous);
      QAccessible::setActive(false);
    });

    for (const auto& [box, text] : {std::pair{f->Agou, "3"}, std::pair{f->Agu, "4"}}) {
      QTest::mouseClick(box, Qt::LeftButton);
      QTest::keyClicks(box, QString::fromLatin1(text));
    }
    QTest::mouseClick(f->Acal, Qt::LeftButton);
    QCOMPARE(Name(f->Aprocess1), QStringLiteral("c^2=a^2+b^2"));
    QCOMPARE(Name(f->Aprocess4), QStringLiteral("∴c=5"));
    if (eventsArrive) {
      QVERIFY2(Events.contains(QStringLiteral("Aprocess1 c^2=a^2+b^2")),
               qPrintable(Events.join('|')));
      QVERIFY(Events.contains(QStringLiteral("Aprocess4 ∴c=5")));
    }

    for (const auto& [box, text] :
         {std::pair{f->Dgou, "3"}, std::pair{f->Dgu, "4"}, std::pair{f->Dxian, "5"}}) {
      QTest::mouseClick(box, Qt::LeftButton);
      QTest::keyClicks(box, QString::fromLatin1(text));
    }
    QTest::mouseClick(f->Dcal, Qt::LeftButton);
    QCOMPARE(Name(f->Dyesornot), QStringLiteral("此三角形是直角三角形。"));
    if (!eventsArrive) QSKIP("no platform accessibility bridge here: announcements are not seen");
    QVERIFY(Events.contains(QStringLiteral("Dyesornot 此三角形是直角三角形。")));
    QVERIFY(Events.contains(QStringLiteral("reason2 所以，根据勾股定理，此三角形是直角三角形。")));
  }

  // Headers and cell texts come through the table interface.
  void gridsReadAsTables() {
    TForm2* batch = fx.windows.Form2;
    fx.windows.Form1->batchmode->trigger();
    TESSORA_WAIT_ACTIVE(batch);
    tessora::BatchTable& table = batch->Table(tessora::TableId::Agougucalxian);
    table.SetCell(1, 1, "3");
    table.SetCell(2, 1, "4");
    tessora::EvaluateRow(table, 1, "4");

    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(batch->Agougucalxian);
    QAccessibleTableInterface* cells = grid->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->columnCount(), 3);
    QCOMPARE(cells->rowCount(), 8);
    QAccessibleInterface* result = cells->cellAt(0, 2);
    QVERIFY(result);
    QCOMPARE(result->text(QAccessible::Name), QStringLiteral("5"));
    QAccessibleTableCellInterface* cell = result->tableCellInterface();
    // Qt hands out header cells that nobody owns; the test gives them back when done.
    const QList<QAccessibleInterface*> columnHeaders = cell->columnHeaderCells();
    const QList<QAccessibleInterface*> rowHeaders = cell->rowHeaderCells();
    const auto release = qScopeGuard([&] {
      for (QAccessibleInterface* header : columnHeaders + rowHeaders) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(header));
      }
    });
    QCOMPARE(columnHeaders.value(0)->text(QAccessible::Name), QStringLiteral("弦"));
    QCOMPARE(rowHeaders.value(0)->text(QAccessible::Name), QStringLiteral("1"));

    // The editor that holds the focus names grid, column and row, and follows the cell.
    QLineEdit* editor = batch->Agougucalxian->Editor();
    QCOMPARE(Name(editor), QStringLiteral("已知勾和股，计算弦：勾，第1行"));
    batch->Agougucalxian->setFocus();
    QTest::keyClick(editor, Qt::Key_Down);
    QCOMPARE(Name(editor), QStringLiteral("已知勾和股，计算弦：勾，第2行"));
  }

  // Qt reads a real message box by its caption (name) and its text (value).
  void messageBoxReadWithCaptionAndText() {
    TForm1* f = fx.windows.Form1;
    QString name, value;
    const auto read = [&](QMessageBox* box) {
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
      name = iface->text(QAccessible::Name);
      value = iface->text(QAccessible::Value);
      box->accept();
    };
    tessora::uitest::WithRealBox([&] { QTest::mouseClick(f->Acal, Qt::LeftButton); }, read);
    QCOMPARE(name, QStringLiteral("警告"));
    QCOMPARE(value, QStringLiteral("勾不能为空！"));
  }
};

TESSORA_UI_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
