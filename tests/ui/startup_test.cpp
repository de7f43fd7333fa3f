// Start-up, the window set, mode switching, closing rules and the menu commands both main
// windows share.

#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>

#include "platform/editbox.h"
#include "uitestfixture.h"

using tessora::uitest::UiFixture;

namespace {

QString AboutText() {
  return QStringLiteral(
      "软件名称：Tessora\r软件版本：V1.2\r开发者：Tessora 项目组\r"
      "联系方式：https://tessora.example.org\r"
      "版权声明：本软件按原样提供，Tessora 项目组保留所有权利。");
}

// Captions and shortcuts of a main menu, flattened: "title/item caption/shortcut".
QStringList MenuEntries(QMainWindow* window) {
  QStringList entries;
  for (QAction* top : window->menuBar()->actions()) {
    entries << top->text();
    for (QAction* item : top->menu()->actions()) {
      entries << top->text() + QLatin1Char('/') + item->text() + QLatin1Char('/') +
                     item->shortcut().toString(QKeySequence::PortableText);
    }
  }
  return entries;
}

// Every box and label text of a window, as "name=text".
QStringList Texts(QWidget* window) {
  QStringList texts;
  for (auto* box : window->findChildren<QLineEdit*>()) {
    texts << box->objectName() + QLatin1Char('=') + box->text();
  }
  for (auto* label : window->findChildren<QLabel*>()) {
    texts << label->objectName() + QLatin1Char('=') + label->text();
  }
  return texts;
}

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT
  UiFixture fx;

 private slots:
  void init() { fx.Create(); }
  void cleanup() { fx.Destroy(); }

  void onlyBasicWindowVisibleCentredWithFocusOnCgou() {
    Windows& w = fx.windows;
    QVERIFY(w.Form1->isVisible());
    const QList<QWidget*> hidden = {w.Form2, w.Form3, w.Form4, w.Form5, w.Form6, w.Form7, w.Form8};
    for (QWidget* form : hidden) QVERIFY2(!form->isVisible(), qPrintable(form->windowTitle()));
    QCOMPARE(w.Form1->windowTitle(), QStringLiteral("Tessora V1.2 [基本模式]"));
    QCOMPARE(QApplication::activeWindow(), w.Form1);
    QCOMPARE(QApplication::focusWidget(), w.Form1->Cgou);
    const QPoint desktopCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    QVERIFY2((w.Form1->frameGeometry().center() - desktopCentre).manhattanLength() <= 2,
             "Form1 is not centred on the desktop");
  }

  void windowsHaveTheirCaptionsSizesAndBorders_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("minimizeBox");
    QTest::newRow("Form1") << 1 << "Tessora V1.2 [基本模式]" << QSize(818, 476) << true;
    QTest::newRow("Form2") << 2 << "Tessora V1.2 [批量计算模式]" << QSize(955, 566) << true;
    QTest::newRow("Form3") << 3 << "请选择应用当前操作的单元格" << QSize(356, 108) << false;
    QTest::newRow("Form7") << 7 << "勾股数组 - Tessora V1.2" << QSize(443, 470) << true;
    QTest::newRow("Form8") << 8 << "软件使用帮助 - Tessora V1.2" << QSize(866, 608) << true;
  }
  void windowsHaveTheirCaptionsSizesAndBorders() {
    QFETCH(int, form);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(bool, minimizeBox);
    Windows& w = fx.windows;
    QWidget* window = nullptr;
    QWidget* clientArea = nullptr;
    switch (form) {
      case 1:
        window = w.Form1, clientArea = w.Form1->Client();
        break;
      case 2:
        window = w.Form2, clientArea = w.Form2->Client();
        break;
      case 3:
        window = clientArea = w.Form3;
        break;
      case 7:
        window = clientArea = w.Form7;
        break;
      case 8:
        window = clientArea = w.Form8;
        break;
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(clientArea->size(), client);
    // The menu bar sits above the client area, not inside it.
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
      QCOMPARE(clientArea->y(), main->menuBar()->height());
      QCOMPARE(window->height(), main->menuBar()->height() + client.height());
    }
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(bool(window->windowFlags() & Qt::WindowMinimizeButtonHint), minimizeBox);
    QVERIFY(!window->windowIcon().isNull());
  }

  void mainMenusHaveEveryCaptionAccessLetterAndShortcut() {
    const QStringList form1 = {
        "计算器模式(&M)",
        "计算器模式(&M)/基本模式(&A)/F2",
        "计算器模式(&M)/批量计算模式(&B)/F3",
        "工具(&T)",
        "工具(&T)/勾股数组(&R)/Alt+R",
        "帮助(&H)",
        "帮助(&H)/关于(&A)/F4",
        "帮助(&H)/使用帮助(&H)/F8",
    };
    const QStringList form2 = {
        "计算器模式(&M)",
        "计算器模式(&M)/基本模式(&A)/F2",
        "计算器模式(&M)/批量计算模式(&B)/F3",
        "行(&R)",
        "行(&R)/添加一行(&N)/Ctrl+Ins",
        "行(&R)/删除一行(&E)/Ctrl+Del",
        "行(&R)/添加多行(&D)/Ctrl+D",
        "行(&R)/删除多行(&K)/Ctrl+K",
        "行(&R)/删除所有行(&L)/Ctrl+L",
        "数据(&S)",
        "数据(&S)/批量添加值(&L)/Shift+F5",
        "数据(&S)/递增添加值(&D)/Shift+F6",
        "数据(&S)/清除(&C)/Alt+C",
        "数据(&S)//",  // the line between the fills and the file commands
        "数据(&S)/导出表格(&E)…/Ctrl+S",
        "数据(&S)/导入表格(&I)…/Ctrl+O",
        "工具(&T)",
        "工具(&T)/勾股数组(&A)/Alt+R",
        "帮助(&H)",
        "帮助(&H)/关于(&A)/F4",
        "帮助(&H)/使用帮助(&H)/F8",
    };
    QCOMPARE(MenuEntries(fx.windows.Form1), form1);
    QCOMPARE(MenuEntries(fx.windows.Form2), form2);
    QVERIFY(!fx.windows.Form1->defaultmode->icon().isNull());
    QVERIFY(!fx.windows.Form2->batchmode->icon().isNull());
  }

  void modeSwitchKeepsContentsAndFocus() {
    Windows& w = fx.windows;
    QVERIFY(UiFixture::TabTo(w.Form1->Agou));
    UiFixture::Type(w.Form1->Agou, QStringLiteral("3"));
    QTest::keyClick(w.Form1->Agou, Qt::Key_Tab);
    UiFixture::Type(w.Form1->Agu, QStringLiteral("4"));
    QTest::mouseClick(w.Form1->Acal, Qt::LeftButton);
    QVERIFY(UiFixture::TabTo(w.Form1->Dgou));
    UiFixture::Type(w.Form1->Dgou, QStringLiteral("12.5"));
    const QStringList before = Texts(w.Form1);
    QVERIFY(before.contains(QStringLiteral("Axian=5（25的平方根）")));

    QTest::keyClick(w.Form1->Dgou, Qt::Key_F2);  // the active mode's item does nothing
    QVERIFY(w.Form1->isVisible());
    QVERIFY(!w.Form2->isVisible());

    QTest::keyClick(w.Form1->Dgou, Qt::Key_F3);
    TESSORA_WAIT_ACTIVE(w.Form2);
    QVERIFY(!w.Form1->isVisible());
    QTest::keyClick(w.Form2, Qt::Key_F3);
    QVERIFY(w.Form2->isVisible());

    QTest::keyClick(w.Form2, Qt::Key_F2);
    TESSORA_WAIT_ACTIVE(w.Form1);
    QVERIFY(!w.Form2->isVisible());
    QCOMPARE(Texts(w.Form1), before);
    // Leaving and coming back is not an exit from the box: no prompt, and the focus is back.
    QCOMPARE(QApplication::focusWidget(), w.Form1->Dgou);
    QCOMPARE(w.Form1->Dgou->FontColor(), QColor(0, 0, 0));
    QCOMPARE(w.Form1->Dgu->FontColor(), QColor(128, 128, 128));
  }

  // The same round trip through the keyboard menu (Alt+M, B) and back with F2: the focus
  // returns to the emptied box, and no box is left empty without its prompt.
  void modeSwitchFromTheKeyboardMenuKeepsTheFocus() {
    Windows& w = fx.windows;
    TForm1* f = w.Form1;
    QVERIFY(UiFixture::TabTo(f->Agou));
    QVERIFY(f->Agou->text().isEmpty());
    // As the keys come from a keyboard: Alt goes down, M is struck, Alt comes up in the menu.
    QTest::keyPress(f->Agou, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(f->Agou, Qt::Key_M, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QTest::keyRelease(menu, Qt::Key_Alt);
    QTest::keyClick(menu, Qt::Key_B);
    TESSORA_WAIT_ACTIVE(w.Form2);
    QVERIFY(!f->isVisible());
    // The hidden window keeps the box, not the menu bar, as the control to come back to, also
    // when a window manager hands the activation back to it after it was hidden.
    QCOMPARE(f->focusWidget(), f->Agou);
    QApplication::setActiveWindow(f);
    QCOMPARE(f->focusWidget(), f->Agou);
    QApplication::setActiveWindow(w.Form2);  // and the window manager moves on to the shown one
    QCOMPARE(QApplication::focusWidget(), w.Form2->Agougucalxian->Editor());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    TESSORA_WAIT_ACTIVE(f);
    QCOMPARE(QApplication::focusWidget(), f->Agou);
    QVERIFY(f->Agou->text().isEmpty());
    QCOMPARE(f->Agou->FontColor(), QColor(0, 0, 0));
    for (auto* box : {f->Agu, f->Bgou, f->Bxian, f->Cgu, f->Cxian, f->Dgou, f->Dgu, f->Dxian,
                      f->Eds, f->Fsqr}) {
      QCOMPARE(box->FontColor(), QColor(128, 128, 128));
      QVERIFY(!box->text().isEmpty());
    }
    // Leaving the box now is an exit as any other.
    QTest::keyClick(f->Agou, Qt::Key_Tab);
    QCOMPARE(f->Agou->text(), QStringLiteral("请输入勾"));
  }

  void aboutAndHelpFromBothMainWindows_data() {
    QTest::addColumn<bool>("batch");
    QTest::newRow("basic") << false;
    QTest::newRow("batch") << true;
  }
  void aboutAndHelpFromBothMainWindows() {
    QFETCH(bool, batch);
    Windows& w = fx.windows;
    QMainWindow* main = w.Form1;
    if (batch) {
      QTest::keyClick(w.Form1, Qt::Key_F3);
      main = w.Form2;
      TESSORA_WAIT_ACTIVE(main);
    }
    fx.ExpectInformation(QStringLiteral("关于本软件"), AboutText());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : main, Qt::Key_F4);
    fx.VerifyBoxes();

    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : main, Qt::Key_F8);
    QVERIFY(QTest::qWaitForWindowExposed(w.Form8));
    QVERIFY(main->isVisible());  // shown beside, not instead of, the main window
  }

  void tripleWindowStaysOpenAcrossModeSwitches() {
    Windows& w = fx.windows;
    QTest::keyClick(w.Form1->Cgou, Qt::Key_R, Qt::AltModifier);
    TESSORA_WAIT_ACTIVE(w.Form7);
    TESSORA_ACTIVATE(w.Form1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    TESSORA_WAIT_ACTIVE(w.Form2);
    QVERIFY(w.Form7->isVisible());
    // Alt+R is also the access letter of the 行 menu here: the shortcut wins.
    QTest::keyClick(w.Form2, Qt::Key_R, Qt::AltModifier);
    TESSORA_WAIT_ACTIVE(w.Form7);
    QVERIFY(!QApplication::activePopupWidget());
  }

  void menuShortcutWinsOverFocusedEditBox() {
    Windows& w = fx.windows;
    QTest::keyClick(w.Form1, Qt::Key_F3);
    TESSORA_WAIT_ACTIVE(w.Form2);
    // A QLineEdit claims Ctrl+Insert for copying; the menu item must get it first.
    auto* box = new tessora::platform::EditBox(w.Form2->Client());
    box->setText(QStringLiteral("123"));
    box->show();
    box->setFocus();
    QSignalSpy addrow(w.Form2->addrow, &QAction::triggered);
    QTest::keyClick(box, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(addrow.count(), 1);
    // A key no item owns stays with the box.
    box->setCursorPosition(0);
    QTest::keyClick(box, Qt::Key_Delete);
    QCOMPARE(box->text(), QStringLiteral("23"));
    delete box;
  }

  void closingRules_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("ends");
    QTest::newRow("Form1 ends the program") << 1 << true;
    QTest::newRow("Form2 ends the program") << 2 << true;
    QTest::newRow("Form7 only hides") << 7 << false;
    QTest::newRow("Form8 only hides") << 8 << false;
  }
  void closingRules() {
    QFETCH(int, form);
    QFETCH(bool, ends);
    Windows& w = fx.windows;
    QWidget* window = form == 1   ? static_cast<QWidget*>(w.Form1)
                      : form == 2 ? static_cast<QWidget*>(w.Form2)
                      : form == 7 ? static_cast<QWidget*>(w.Form7)
                                  : static_cast<QWidget*>(w.Form8);
    if (form == 2) {
      QTest::keyClick(w.Form1, Qt::Key_F3);
    } else if (form != 1) {
      window->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QSignalSpy terminating(&tessora::platform::Lifetime::Instance(),
                           &tessora::platform::Lifetime::terminating);
    QVERIFY(window->close());
    QCOMPARE(terminating.count(), ends ? 1 : 0);
    QVERIFY(!window->isVisible());
    if (!ends) {
      window->show();  // it comes back as it was
      QVERIFY(window->isVisible());
    }
  }

  // The one test that lets a real modal box come up: captions and buttons in Chinese, and the
  // handler resumes when the box is closed.
  void realModalBoxesEndToEnd() {
    Windows& w = fx.windows;
    const auto about = tessora::uitest::DriveRealBox(
        [&] { QTest::keyClick(w.Form1->Cgou, Qt::Key_F4); }, QStringLiteral("确定"));
    QCOMPARE(about.title, QStringLiteral("关于本软件"));
    QCOMPARE(about.icon, QMessageBox::Information);
    QCOMPARE(about.buttons, QStringList{QStringLiteral("确定")});
    QCOMPARE(about.text.split(QLatin1Char('\n')).size(), 5);
    QVERIFY(about.text.startsWith(QStringLiteral("软件名称：Tessora\n软件版本：V1.2\n")));
    QTRY_COMPARE(QApplication::focusWidget(), w.Form1->Cgou);

    bool yes = true;
    const auto question = tessora::uitest::DriveRealBox(
        [&] { yes = tessora::platform::AskYesNo(QStringLiteral("问"), QStringLiteral("继续？")); },
        QStringLiteral("否(&N)"));
    QCOMPARE(question.icon, QMessageBox::Question);
    QCOMPARE(question.buttons.size(), 2);
    QVERIFY(question.buttons.contains(QStringLiteral("是(&Y)")));
    QVERIFY(!yes);
  }
};

TESSORA_UI_TEST_MAIN(StartupTest)
#include "startup_test.moc"
