#pragma once
// Shared fixture of the window tests: the whole window set as the program creates it, and a
// message recorder in place of the real boxes.
//
//   class Form1Test : public QObject {
//     Q_OBJECT
//     UiFixture fx;
//    private slots:
//     void init() { fx.Create(); }
//     void cleanup() { fx.Destroy(); }
//     void warns() {
//       fx.ExpectWarning("勾不能为空！");
//       QTest::mouseClick(fx.windows.Form1->Acal, Qt::LeftButton);
//     }
//   };
//   TESSORA_UI_TEST_MAIN(Form1Test)
//
// A box that no Expect... call announced fails the test; so does an announced box that never
// came (checked by Destroy() and by VerifyBoxes()).

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <vector>

#include "platform/application.h"
#include "platform/messages.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/app.h"

namespace tessora::uitest {

using platform::MessageButtons;
using platform::MessageIcon;
using platform::MessageRequest;
using platform::MessageResult;

// Qt Test has no QCOMPARE that records without returning; this one reports and goes on, which
// a sink called deep inside a handler needs.
#ifndef QCOMPARE_EQ_NORETURN
#define QCOMPARE_EQ_NORETURN(actual, expected)                                          \
  do {                                                                                  \
    if (!((actual) == (expected))) {                                                    \
      QTest::qFail(qPrintable(QStringLiteral("%1: got \"%2\", expected \"%3\"")         \
                                  .arg(QStringLiteral(#actual), (actual), (expected))), \
                   __FILE__, __LINE__);                                                 \
    }                                                                                   \
  } while (false)
#endif

class RecordingSink : public platform::MessageSink {
 public:
  struct Expected {
    MessageIcon icon;
    QString caption;
    QString text;
    MessageResult answer;
    // The box's text need only begin with `text` (the rest is the system's own words).
    bool prefix = false;
  };

  MessageResult Show(const MessageRequest& request) override {
    shown.push_back(request);
    if (expected_.empty()) {
      QTest::qFail(qPrintable(QStringLiteral("unexpected message box \"%1\": %2")
                                  .arg(request.caption, request.text)),
                   __FILE__, __LINE__);
      return request.buttons == MessageButtons::YesNo ? MessageResult::No : MessageResult::Ok;
    }
    const Expected want = expected_.front();
    expected_.pop_front();
    QCOMPARE_EQ_NORETURN(request.caption, want.caption);
    if (want.prefix) {
      if (!request.text.startsWith(want.text)) {
        QTest::qFail(qPrintable(QStringLiteral("box text \"%1\" does not begin with \"%2\"")
                                    .arg(request.text, want.text)),
                     __FILE__, __LINE__);
      }
    } else {
      QCOMPARE_EQ_NORETURN(request.text, want.text);
    }
    if (request.icon != want.icon) {
      QTest::qFail("message box with another icon than expected", __FILE__, __LINE__);
    }
    return want.answer;
  }

  // Progress dialogs appear only after a search has run a while, so a test whose search may
  // take that long allows them; any other one fails the test. Allowed ones are shown for real.
  void ShowProgress(QProgressDialog* dialog) override {
    ++progressShown;
    if (!progressAllowed_) {
      QTest::qFail(
          qPrintable(QStringLiteral("unexpected progress dialog \"%1\"").arg(dialog->labelText())),
          __FILE__, __LINE__);
    }
    platform::MessageSink::ShowProgress(dialog);
  }

  void Expect(Expected e) { expected_.push_back(std::move(e)); }
  void AllowProgress() { progressAllowed_ = true; }
  bool AllAnswered() const { return expected_.empty(); }
  void Reset() {
    expected_.clear();
    shown.clear();
    progressShown = 0;
    progressAllowed_ = false;
  }

  std::vector<MessageRequest> shown;  // every box, in order
  int progressShown = 0;

 private:
  std::deque<Expected> expected_;
  bool progressAllowed_ = false;
};

// The eight windows, Form1 ... Form8.
inline QList<QWidget*> AllWindows(const Windows& w) {
  return {w.Form1, w.Form2, w.Form3, w.Form4, w.Form5, w.Form6, w.Form7, w.Form8};
}

// A Wayland client cannot activate or place its own windows: the compositor activates a window
// as it maps it, and puts it where it likes.
inline bool ClientActivatesWindows() {
  return QGuiApplication::platformName() != QLatin1String("wayland");
}

// Waits until window is the active window itself. QTest::qWaitForWindowActive() is not enough:
// a window that belongs to another counts as active while that other one is.
inline bool WaitActive(QWidget* window, int timeoutMs = 5000) {
  return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, timeoutMs);
}

// For a window just asked to activate itself: an X11 window manager may refuse an activation
// that no input event asked for (openbox does while a window of the same program that belongs
// to this one has the focus) where it never refuses a click; then Qt is told what the click
// would tell. Returns whether the window is the active window.
inline bool ActiveAsAfterAClick(QWidget* window) {
  if (ClientActivatesWindows() && !WaitActive(window, 2000)) QApplication::setActiveWindow(window);
  return WaitActive(window);
}

// The menu that has just opened, or null. On Wayland a menu that the test's own events opened is
// a window of its own: Qt makes an attached popup of it only after input from the compositor,
// whose serial the popup's grab needs. The compositor gives that window the keyboard as it maps
// it, and the window under it loses the keyboard a moment later; a loss that comes while the
// window still counts as the focus makes the program inactive, which closes whatever menu is
// open then, this one or the next. Waiting for the menu to have the keyboard settles it.
inline QMenu* OpenedMenu() {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu != nullptr && !ClientActivatesWindows() &&
      !QTest::qWaitFor([menu] { return QGuiApplication::focusWindow() == menu->windowHandle(); })) {
    return nullptr;
  }
  return menu;
}

class UiFixture {
 public:
  Windows windows;
  RecordingSink boxes;

  // The window set as start-up leaves it: Form1 shown and active, focus on its first control.
  void Create() {
    boxes.Reset();
    platform::SetMessageSink(&boxes);
    ui::CreateWindows(windows);
    QVERIFY(WaitActive(windows.Form1));
  }

  void Destroy() {
    VerifyBoxes();
    ui::DestroyWindows(windows);
    platform::SetMessageSink(nullptr);
  }

  void VerifyBoxes() {
    if (!boxes.AllAnswered()) {
      QTest::qFail("an expected message box was not shown", __FILE__, __LINE__);
      boxes.Reset();
    }
  }

  void ExpectWarning(const QString& text) {
    boxes.Expect({MessageIcon::Warning, QStringLiteral("警告"), text, MessageResult::Ok});
  }
  // text is what the box shows, the period rule applied.
  void ExpectError(const QString& text) {
    boxes.Expect({MessageIcon::Stop, QStringLiteral("Tessora"), text, MessageResult::Ok});
  }
  // A failure box (stop icon, the program's caption, the text as given) whose text begins with
  // `start`.
  void ExpectFailure(const QString& start) {
    boxes.Expect({MessageIcon::Stop, QStringLiteral("Tessora"), start, MessageResult::Ok, true});
  }
  void ExpectQuestion(const QString& caption, const QString& text, bool yes) {
    boxes.Expect(
        {MessageIcon::Question, caption, text, yes ? MessageResult::Yes : MessageResult::No});
  }
  // The test's searches may run long enough to put up the progress dialog.
  void AllowProgress() { boxes.AllowProgress(); }
  void ExpectInformation(const QString& caption, const QString& text) {
    boxes.Expect({MessageIcon::Information, caption, text, MessageResult::Ok});
  }

  // Types text into w key by key, as a user would; characters without a key of their own
  // (Chinese) arrive as key events that carry the text.
  static void Type(QWidget* w, const QString& text) {
    for (const QChar ch : text) {
      if (ch.unicode() < 0x80) {
        QTest::keyClick(w, ch.toLatin1());
      } else {
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
      }
    }
  }

  // Moves the focus with Tab until it reaches target (at most 40 presses).
  static bool TabTo(QWidget* target) {
    for (int i = 0; i < 40 && QApplication::focusWidget() != target; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return QApplication::focusWidget() == target;
  }
};

// True when the widget's own picture has ink (a pixel darker than mid grey) inside area: what
// a user sees of a text drawn there.
inline bool InkIn(QWidget* widget, const QRect& area) {
  const QImage picture = widget->grab().toImage();
  const QRect inside = area.intersected(picture.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      if (qGray(picture.pixel(x, y)) < 128) return true;
    }
  }
  return false;
}

// Runs action with the message sink set aside, so that the program's boxes come up for real,
// and hands the first visible modal box to onBox as soon as it appears; onBox must close it.
inline void WithRealBox(const std::function<void()>& action,
                        const std::function<void(QMessageBox*)>& onBox) {
  platform::MessageSink* previous = platform::SetMessageSink(nullptr);
  QTimer timer;
  timer.setInterval(20);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    timer.stop();
    onBox(box);
  });
  timer.start();
  action();
  timer.stop();
  platform::SetMessageSink(previous);
}

// Runs action while a real modal box is up, and presses the box's button whose text is
// buttonText as soon as the box appears. Returns the box's title and text as it showed them.
struct RealBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  int width = 0;
};
inline RealBox DriveRealBox(const std::function<void()>& action, const QString& buttonText) {
  RealBox seen;
  WithRealBox(action, [&](QMessageBox* box) {
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.width = box->width();
    QAbstractButton* wanted = nullptr;
    for (QAbstractButton* b : box->buttons()) {
      seen.buttons << b->text();
      if (b->text() == buttonText) wanted = b;
    }
    if (wanted) {
      QTest::mouseClick(wanted, Qt::LeftButton);
    } else {
      box->reject();  // never leave the test hanging on an unknown box
    }
  });
  return seen;
}

// Set when a test is skipped from inside a helper function: QSKIP returns from the helper only,
// so its caller asks TESSORA_STEP whether to go on. Qt's own flag for it is private.
inline bool& SkippedInHelper() {
  static bool skipped = false;
  return skipped;
}

}  // namespace tessora::uitest

// Runs a helper that may skip or fail the test, and ends the test function when it did.
#define TESSORA_STEP(call)                                                        \
  do {                                                                            \
    tessora::uitest::SkippedInHelper() = false;                                   \
    call;                                                                         \
    if (QTest::currentTestFailed() || tessora::uitest::SkippedInHelper()) return; \
  } while (false)

#define TESSORA_SKIP_(reason)                  \
  do {                                         \
    tessora::uitest::SkippedInHelper() = true; \
    QSKIP(reason);                             \
  } while (false)

// Waits until window, just shown, is the active window. On Wayland the compositor decides
// whether a shown window gets the focus; where it does not, the test is skipped.
#define TESSORA_WAIT_ACTIVE(window)                                                                \
  do {                                                                                             \
    if (!tessora::uitest::WaitActive(window)) {                                                    \
      if (!tessora::uitest::ClientActivatesWindows()) {                                            \
        TESSORA_SKIP_("a Wayland client cannot activate its own windows; the compositor did not"); \
      }                                                                                            \
      QFAIL("the window did not become active: " #window);                                         \
    }                                                                                              \
  } while (false)

// Makes window the active window, as a user's click on it does; skipped where the platform
// leaves that to the user (Wayland).
#define TESSORA_ACTIVATE(window)                                                               \
  do {                                                                                         \
    (window)->activateWindow();                                                                \
    if (!tessora::uitest::ClientActivatesWindows() && !(window)->isActiveWindow()) {           \
      TESSORA_SKIP_("a Wayland client cannot activate its own windows; the user clicks them"); \
    }                                                                                          \
    QVERIFY(tessora::uitest::ActiveAsAfterAClick(window));                                     \
  } while (false)

// QTEST_MAIN, with the application set up as the program sets it up.
#define TESSORA_UI_TEST_MAIN(TestClass)     \
  int main(int argc, char** argv) {         \
    QApplication app(argc, argv);           \
    tessora::ui::InitApplication(app);      \
    TestClass test;                         \
    QTEST_SET_MAIN_SOURCE_PATH              \
    return QTest::qExec(&test, argc, argv); \
  }
