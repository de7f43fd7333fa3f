// How the windows sit on a desktop: each dialog belongs to the main window that opened it (as the
// window system sees it), the triple and help windows are windows of their own, a fixed-size window survives a request to maximise or go
// full screen, and a message box is wide enough for its whole caption. Runs offscreen, on X11
// (there it reads what the window manager reads, with xprop) and on Wayland.

#include <QFontMetrics>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QWindow>

#include "uitestfixture.h"

using tessora::uitest::ClientActivatesWindows;
using tessora::uitest::DriveRealBox;
using tessora::uitest::RealBox;
using tessora::uitest::UiFixture;

namespace {

bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// An X11 property of a window as xprop prints it, or an empty text without xprop.
QString XProp(QWidget* window, const char* property) {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                        QString::fromLatin1(property)});
  if (!xprop.waitForFinished(10000)) return {};
  return QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
}

bool Xdotool(const QStringList& args) {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), args);
  return xdotool.waitForFinished(10000) && xdotool.exitStatus() == QProcess::NormalExit &&
         xdotool.exitCode() == 0;
}

// The window manager's stacking order of its windows, bottom first, as xprop prints it.
QString Stacking() {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"),
              {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
  if (!xprop.waitForFinished(10000)) return {};
  return QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
}

bool StackedAbove(QWidget* upper, QWidget* lower) {
  const QString stacking = Stacking();
  const QStringList order = stacking.mid(stacking.indexOf(QLatin1Char('#')) + 1)
                                .split(QLatin1Char(','), Qt::SkipEmptyParts);
  const auto at = [&](QWidget* window) {
    const QString id = QStringLiteral("0x%1").arg(window->winId(), 0, 16);
    for (qsizetype i = 0; i < order.size(); ++i) {
      if (order[i].trimmed() == id) return i;
    }
    return qsizetype{-1};
  };
  return at(upper) >= 0 && at(lower) >= 0 && at(upper) > at(lower);
}

// A round trip through the window system: a window of its own is mapped and exposed, so that
// everything the program asked for before has been handled and answered.
void RoundTrip() {
  QWidget probe;
  probe.setWindowTitle(QStringLiteral("probe"));
  probe.resize(40, 30);
  probe.show();
  QVERIFY(QTest::qWaitForWindowExposed(&probe));
  probe.hide();
  QCoreApplication::processEvents();
}

}  // namespace

class DesktopTest : public QObject {
  Q_OBJECT
  UiFixture fx;

  // Opens secondary window `form` from main window `fromBatch ? Form2 : Form1` with the keys a
  // user presses, and returns both.
  std::pair<QWidget*, QWidget*> Open(int form, bool fromBatch) {
    Windows& w = fx.windows;
    QWidget* main = w.Form1;
    if (fromBatch) {
      QTest::keyClick(w.Form1, Qt::Key_F3);
      main = w.Form2;
      if (!tessora::uitest::WaitActive(main)) return {};
    }
    auto key = [&](Qt::Key k, Qt::KeyboardModifiers m) {
      QWidget* target = QApplication::focusWidget();
      QTest::keyClick(target && target->window() == main ? target : main, k, m);
    };
    QWidget* opened = nullptr;
    switch (form) {
      case 3:
        key(Qt::Key_Insert, Qt::ControlModifier);  // 添加一行
        opened = w.Form3;
        break;
      case 4:
        key(Qt::Key_D, Qt::ControlModifier);  // 添加多行
        opened = w.Form4;
        break;
      case 5:
        key(Qt::Key_F5, Qt::ShiftModifier);
        opened = w.Form5;
        break;
      case 6:
        key(Qt::Key_F6, Qt::ShiftModifier);
        opened = w.Form6;
        break;
      case 7:
        key(Qt::Key_R, Qt::AltModifier);
        opened = w.Form7;
        break;
      case 8:
        key(Qt::Key_F8, Qt::NoModifier);
        opened = w.Form8;
        break;
    }
    if (!QTest::qWaitForWindowExposed(opened)) return {};
    return {opened, main};
  }

 private slots:
  void init() { fx.Create(); }
  void cleanup() { fx.Destroy(); }

  void secondaryWindowsBelongToTheirMainWindow_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("fromBatch");
    QTest::newRow("table choice") << 3 << true;
    QTest::newRow("row count") << 4 << true;
    QTest::newRow("constant fill") << 5 << true;
    QTest::newRow("progression fill") << 6 << true;
  }
  void secondaryWindowsBelongToTheirMainWindow() {
    QFETCH(int, form);
    QFETCH(bool, fromBatch);
    auto [window, main] = Open(form, fromBatch);
    QVERIFY(window);
    QCOMPARE(window->windowHandle()->transientParent(), main->windowHandle());
    QCOMPARE(window->windowType(), Qt::Dialog);
    QCOMPARE(window->windowModality(), Qt::NonModal);  // the main window stays usable
    QVERIFY(main->isVisible());
    if (OnX11()) {
      QCOMPARE(
          XProp(window, "WM_TRANSIENT_FOR"),
          QStringLiteral("WM_TRANSIENT_FOR(WINDOW): window id # 0x%1").arg(main->winId(), 0, 16));
      QVERIFY2(XProp(window, "_NET_WM_WINDOW_TYPE").contains("_NET_WM_WINDOW_TYPE_DIALOG"),
               qPrintable(XProp(window, "_NET_WM_WINDOW_TYPE")));
      QVERIFY2(XProp(main, "_NET_WM_WINDOW_TYPE").contains("_NET_WM_WINDOW_TYPE_NORMAL"),
               qPrintable(XProp(main, "_NET_WM_WINDOW_TYPE")));
    }
  }

  // The triple and help windows are windows of their own, beside the program: nothing ties
  // them to the main window that opened them, whichever it was, and the desktop sees normal
  // windows (a dialog without a tie stays above all of the program's windows on X11).
  void toolWindowsAreWindowsOfTheirOwn_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("fromBatch");
    QTest::newRow("triple window from basic mode") << 7 << false;
    QTest::newRow("triple window from batch mode") << 7 << true;
    QTest::newRow("help window from basic mode") << 8 << false;
    QTest::newRow("help window from batch mode") << 8 << true;
  }
  void toolWindowsAreWindowsOfTheirOwn() {
    QFETCH(int, form);
    QFETCH(bool, fromBatch);
    auto [window, main] = Open(form, fromBatch);
    QVERIFY(window);
    QCOMPARE(window->windowHandle()->transientParent(), nullptr);
    QCOMPARE(window->windowType(), Qt::Window);
    QCOMPARE(window->windowModality(), Qt::NonModal);
    QVERIFY(main->isVisible());
    if (OnX11()) {
      QVERIFY2(XProp(window, "WM_TRANSIENT_FOR").contains("not found"),
               qPrintable(XProp(window, "WM_TRANSIENT_FOR")));
      QVERIFY2(XProp(window, "_NET_WM_WINDOW_TYPE").contains("_NET_WM_WINDOW_TYPE_NORMAL"),
               qPrintable(XProp(window, "_NET_WM_WINDOW_TYPE")));
    }
  }

  // With the help window open over it, a click on the basic window brings that window to the
  // front, and what is then typed goes into it. On X11 the click and the keys are real ones,
  // through the X server and the window manager (xdotool).
  void aClickBringsTheMainWindowInFrontOfTheHelpWindow() {
    Windows& w = fx.windows;
    QTest::keyClick(w.Form1, Qt::Key_F8);
    QVERIFY(QTest::qWaitForWindowExposed(w.Form8));
    TESSORA_WAIT_ACTIVE(w.Form8);
    // The help window is larger than the basic window and centred on the same point; moved to
    // the right, it leaves the basic window's left part to click on.
    tessora::platform::EditBox* box = w.Form1->Agou;
    w.Form8->move(w.Form1->geometry().center().x(), w.Form8->y());
    QTRY_VERIFY(w.Form8->frameGeometry().left() > box->mapToGlobal(box->rect().topRight()).x());
    const QPoint inBox = box->mapToGlobal(box->rect().center());
    if (OnX11()) {
      QVERIFY2(Xdotool({"mousemove", QString::number(inBox.x()), QString::number(inBox.y()),
                        "click", "1"}),
               "xdotool is needed for a real click");
    } else if (ClientActivatesWindows()) {
      // Offscreen, nothing activates a window on a click; Qt is told what the click would tell.
      QTest::mouseClick(box, Qt::LeftButton);
      QVERIFY(tessora::uitest::ActiveAsAfterAClick(w.Form1));
    } else {
      QSKIP("a Wayland client cannot click itself; wayland-parents checks that the compositor "
            "was told of no parent");
    }
    TESSORA_WAIT_ACTIVE(w.Form1);
    QTRY_COMPARE(QApplication::focusWidget(), box);
    if (OnX11()) {
      // Stacked from bottom to top: the basic window is now above the help window.
      QTRY_VERIFY2(StackedAbove(w.Form1, w.Form8), qPrintable(Stacking()));
      QVERIFY(Xdotool({"type", "--delay", "20", "12"}));
    } else {
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    }
    // Offscreen the click that activated the window was no move between controls, so the box
    // may still hold its prompt ahead of the digits.
    QTRY_VERIFY2(OnX11() ? box->text() == QLatin1String("12") : box->text().endsWith("12"),
                 qPrintable(w.Form1->Agou->text()));
    QVERIFY(w.Form8->isVisible());
    w.Form8->close();
  }

  // On Wayland Qt's own title bar offers a maximise button on every window, and its click asks
  // the compositor for exactly this; weston then ended the program when the window drew itself
  // at its own size.
  void fixedWindowsStayAliveAndSizedWhenMaximised_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("state");
    for (int form = 1; form <= 8; ++form) {
      QTest::addRow("Form%d maximised", form) << form << int(Qt::WindowMaximized);
      QTest::addRow("Form%d full screen", form) << form << int(Qt::WindowFullScreen);
    }
  }
  void fixedWindowsStayAliveAndSizedWhenMaximised() {
    QFETCH(int, form);
    QFETCH(int, state);
    QWidget* window = tessora::uitest::AllWindows(fx.windows).at(form - 1);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QSize size = window->size();
    window->windowHandle()->setWindowStates(Qt::WindowStates(state));
    RoundTrip();
    // The window draws again, as it does after any change: at its own size.
    window->setWindowTitle(window->windowTitle() + QLatin1Char(' '));
    window->repaint();
    RoundTrip();
    QCOMPARE(window->size(), size);
    QVERIFY(window->isVisible());
    QTRY_COMPARE(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen),
                 Qt::WindowStates());
    // A window that holds its painting while the desktop answers draws again afterwards.
    QTRY_VERIFY(window->updatesEnabled());
  }

  // Message boxes are fixed-size windows with the same title bar; the box is drawn again while
  // it is up (the pointer over its button), which is when weston ended the program.
  void messageBoxesStayAliveAndSizedWhenMaximised() {
    Windows& w = fx.windows;
    QWidget* calculate = w.Form1->findChild<QWidget*>(QStringLiteral("Acal"));
    QVERIFY(calculate);
    QSize size;
    QSize sizeAfter;
    Qt::WindowStates stateAfter;
    bool drawsAfter = false;
    tessora::uitest::WithRealBox(
        [&] { QTest::mouseClick(calculate, Qt::LeftButton); },
        [&](QMessageBox* box) {
          if (QTest::qWaitForWindowExposed(box)) {
            size = box->size();
            box->windowHandle()->setWindowStates(Qt::WindowMaximized);
            RoundTrip();
            box->repaint();
            RoundTrip();
            // A desktop that ignores the request (openbox, for a
            // fixed-size window) leaves the state as it reported it.
            constexpr Qt::WindowStates kUnwanted = Qt::WindowMaximized | Qt::WindowFullScreen;
            QTest::qWaitFor([box, kUnwanted] {
              return box->updatesEnabled() && !(box->windowHandle()->windowStates() & kUnwanted);
            });
            sizeAfter = box->size();
            stateAfter = box->windowState() | box->windowHandle()->windowStates();
            drawsAfter = box->updatesEnabled();
          }
          box->accept();
        });
    QVERIFY(size.isValid());
    QCOMPARE(sizeAfter, size);
    QCOMPARE(stateAfter & (Qt::WindowMaximized | Qt::WindowFullScreen), Qt::WindowStates());
    QVERIFY(drawsAfter);
  }

  // A title bar keeps the window icon and up to three buttons beside the caption; Qt's own on
  // Wayland gives a centred caption 77 pixels at either end and clips what does not fit. Its
  // caption font is 14 pixels.
  void messageBoxCaptionsFitTheirTitleBar() {
    Windows& w = fx.windows;
    auto [dialog, main] = Open(4, true);
    QVERIFY(dialog);
    QFont titleFont = QApplication::font();
    titleFont.setPixelSize(14);
    const RealBox seen = DriveRealBox(
        [&] {
          QWidget* ok = w.Form4->findChild<QWidget*>(QStringLiteral("ok"));
          QTest::mouseClick(ok, Qt::LeftButton);
        },
        QStringLiteral("确定"));
    QCOMPARE(seen.title, QStringLiteral("警告"));
    QVERIFY2(seen.width >= 2 * 77 + QFontMetrics(titleFont).horizontalAdvance(seen.title),
             qPrintable(QString::number(seen.width)));
  }
};

TESSORA_UI_TEST_MAIN(DesktopTest)
#include "desktop_test.moc"
