#include "platform/form.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "platform/application.h"
#include "platform/fonts.h"
#include "platform/picture.h"

namespace tessora::platform {
namespace detail {

void ApplyFormStyle(QWidget* window, const FormStyle& style, Qt::WindowType type) {
  Qt::WindowFlags flags = type | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style.borderIcons == BorderIcons::MinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
#ifdef _WIN32
  // Every form has a fixed size: on Windows its frame is then the thin one that cannot be
  // dragged, and the system menu offers neither Size nor Maximize.
  flags |= Qt::MSWindowsFixedSizeDialogHint;
#endif
  window->setWindowFlags(flags);
  window->setWindowTitle(style.caption);
  if (!style.iconPath.isEmpty()) window->setWindowIcon(Picture(style.iconPath));
}

namespace {
// The frame the desktop puts around the window: its own once it has one, before that the one of
// any other window of the program that is on screen (they wear the same), else none.
QMargins FrameMargins(QWidget* window) {
  if (QWindow* own = window->windowHandle(); own && !own->frameMargins().isNull()) {
    return own->frameMargins();
  }
  for (QWindow* other : QGuiApplication::topLevelWindows()) {
    if (other->isVisible() && !other->frameMargins().isNull()) return other->frameMargins();
  }
  return {};
}
}  // namespace

void CentreOnDesktop(QWidget* window) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  if (QLayout* layout = window->layout()) layout->activate();
  window->adjustSize();
  const QRect desktop = screen->availableGeometry();
  QRect frame = QRect(QPoint(0, 0), window->size()).marginsAdded(FrameMargins(window));
  frame.moveCenter(desktop.center());
  window->move(frame.topLeft());
}

void TieToOwner(QWidget* window, QWidget* owner) {
  QWidget* ownerWindow = owner ? owner->window() : nullptr;
  if (!ownerWindow || ownerWindow == window) return;
  // The tie is one between the native windows (WM_TRANSIENT_FOR on X11, the xdg_toplevel's
  // parent on Wayland), not a QObject parent: the forms keep their own lifetimes and widget
  // trees.
  window->winId();
  ownerWindow->winId();
  QWindow* handle = window->windowHandle();
  QWindow* ownerHandle = ownerWindow->windowHandle();
  if (!handle || !ownerHandle || handle->transientParent() == ownerHandle) return;
  // The window system learns of the tie when the window is mapped, so a window that is open
  // already and now follows the other main window is mapped anew.
  const bool visible = window->isVisible();
  if (visible) window->hide();
  handle->setTransientParent(ownerHandle);
  if (visible) window->show();
}

}  // namespace detail

namespace {
// How long a window waits for the desktop to answer before it draws again anyway: a compositor
// may ignore a request (one that refuses to maximise a fixed-size window, or a kiosk shell that
// keeps everything maximised), and a window must not stop drawing for good.
constexpr int kStateAnswerWaitMs = 1000;

constexpr Qt::WindowStates kUnwantedStates = Qt::WindowMaximized | Qt::WindowFullScreen;

// A desktop may put any window into the maximised or full-screen state: on Wayland Qt draws the
// title bar itself, with a maximise button on every window, and compositors have keys for it.
// A fixed-size window asks back for the normal state at once.
//
// On Wayland that alone is not enough. Once Qt has acknowledged a maximised state, the window
// must draw at exactly the maximised size: a frame at its own size breaks the protocol, which
// ends the connection and the program (weston). Nor does asking back help by itself: weston
// answers only a state that differs from the last one drawn, and the window has drawn nothing
// since. Full screen allows a smaller frame, so the window goes through it: it does not draw
// from the moment the maximised state is asked for (Qt's button asks through the window's state)
// or reported, asks for full screen instead, draws one frame there, and then asks for the normal
// state, which now differs from the one drawn. A maximise the compositor starts on its own can
// still meet a frame Qt is drawing at that moment; Qt gives no way to hold that one back.
class NormalStateKeeper : public QObject {
 public:
  NormalStateKeeper(QWidget* form, QWindow* window)
      : QObject(window), form_(form), window_(window) {
    window_->installEventFilter(this);
    QObject::connect(window_, &QWindow::windowStateChanged, this, [this] {
      if ((window_->windowStates() & Qt::WindowMaximized) && !yielded_) Hold();
    });
    answerWait_.setSingleShot(true);
    answerWait_.setInterval(kStateAnswerWaitMs);
    QObject::connect(&answerWait_, &QTimer::timeout, this, [this] {
      if (reportedUnwanted_) {
        // The compositor keeps the window so; fighting it on every later report would only stop
        // the window drawing each time.
        yielded_ = true;
      } else {
        // The request went unanswered: the window is still what the compositor last reported.
        window_->setWindowStates(window_->windowStates() & ~kUnwantedStates);
      }
      Resume();
    });
  }

 protected:
  // The native window receives this event only when the window system reports a state, and
  // before the widget learns of it; asking for another state here keeps the widget from ever
  // seeing this one.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::WindowStateChange) return false;
    const Qt::WindowStates states = window_->windowStates();
    reportedUnwanted_ = (states & kUnwantedStates) != Qt::WindowStates();
    if (!reportedUnwanted_) {
      Resume();
    } else if (!yielded_ && !FrameMustMatchMaximisedSize()) {
      window_->setWindowStates(states & ~kUnwantedStates);
    } else if (!yielded_ && (states & Qt::WindowMaximized)) {
      Hold();
      window_->setWindowStates((states & ~Qt::WindowMaximized) | Qt::WindowFullScreen);
    } else if (!yielded_) {
      // Full screen: drawn once, the window may ask for the normal state and be answered.
      Resume();
      form_->repaint();
      window_->setWindowStates(states & ~kUnwantedStates);
      answerWait_.start();
    }
    return false;
  }

 private:
  static bool FrameMustMatchMaximisedSize() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
  }

  // Waits for the desktop's answer; on Wayland without drawing meanwhile.
  void Hold() {
    if (FrameMustMatchMaximisedSize() && !held_) {
      form_->setUpdatesEnabled(false);
      held_ = true;
    }
    answerWait_.start();
  }

  void Resume() {
    answerWait_.stop();
    if (!held_) return;
    held_ = false;
    form_->setUpdatesEnabled(true);  // repaints the whole window
  }

  QWidget* form_;
  QWindow* window_;
  QTimer answerWait_;
  bool held_ = false;
  bool reportedUnwanted_ = false;
  bool yielded_ = false;
};
}  // namespace

void KeepNormalState(QWidget* window) {
  window->winId();
  QWindow* handle = window->windowHandle();
  if (!handle || handle->findChild<NormalStateKeeper*>(QString(), Qt::FindDirectChildrenOnly)) {
    return;
  }
  new NormalStateKeeper(window, handle);
}

void TerminateFromClose() { Terminate(); }

namespace {

// Qt reads a top-level QWidget as a filler, which a screen reader does not announce as a
// window. A form reads as a dialog when it has no minimise box (the dialogs that run one
// command) and as a frame otherwise; its name stays its caption. The role is looked up when
// asked, since Qt may make and keep the interface before the form's own constructor has run.
class FormAccessible : public QAccessibleWidget {
 public:
  explicit FormAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

  QAccessible::Role role() const override {
    const auto* form = dynamic_cast<const Form*>(widget());
    if (!form) return QAccessibleWidget::role();
    return form->Style().borderIcons == BorderIcons::SystemMenuOnly ? QAccessible::Dialog
                                                                    : QAccessible::Window;
  }
};

// Qt asks the factories for each class of an object from the most derived on; a form's
// first class with a meta-object of Qt's own is QWidget, where Qt's factory makes the filler.
QAccessibleInterface* FormAccessibleFactory(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget || !widget->isWindow() ||
      className != QLatin1String(QWidget::staticMetaObject.className())) {
    return nullptr;
  }
  return new FormAccessible(widget);
}

}  // namespace

namespace {
// Long enough for a busy desktop to map a window; only a platform that never exposes windows
// waits this long.
constexpr int kFirstFrameWaitMs = 2000;

// Ends the wait once the window has handled its first exposure, which paints it.
class FirstFrameWatch : public QObject {
 public:
  FirstFrameWatch(QWindow* window, QEventLoop* loop) : window_(window), loop_(loop) {
    window_->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Expose && window_->isExposed()) loop_->quit();
    return false;
  }

 private:
  QWindow* window_;
  QEventLoop* loop_;
};
}  // namespace

void ShowFirstFrame(QWidget* window) {
  window->show();
  window->activateWindow();
  QWindow* handle = window->windowHandle();
  if (!handle || handle->isExposed()) return;
  QEventLoop loop;
  FirstFrameWatch watch(handle, &loop);
  QTimer giveUp;
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);
  giveUp.start(kFirstFrameWaitMs);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  // The first window learns the size of its frame only now that it is on screen.
  const QRect desktop = window->screen()->availableGeometry();
  if (window->frameGeometry().center() != desktop.center()) detail::CentreOnDesktop(window);
}

Form::Form(FormStyle style) : FormBase<QWidget>(std::move(style)) {
  static const bool factoryInstalled = (QAccessible::installFactory(FormAccessibleFactory), true);
  Q_UNUSED(factoryInstalled);
  // A form with a minimise box is a window of its own (the tool windows a user keeps beside
  // the program); one without belongs to a main window as its dialog. A desktop keeps a
  // dialog above the program's other windows even when nothing ties it to one of them.
  detail::ApplyFormStyle(this, style_,
                         style_.borderIcons == BorderIcons::MinimizeBox ? Qt::Window : Qt::Dialog);
  setFixedSize(style_.clientSize);
}

MainForm::MainForm(FormStyle style) : FormBase<QMainWindow>(std::move(style)) {
  detail::ApplyFormStyle(this, style_, Qt::Window);
  // The bar keeps the desktop's font whatever font the form gives its controls.
  menuBar()->setFont(DesktopFont());
  QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (!now || now->window() != this || qobject_cast<QMenuBar*>(now)) return;
    if (isVisible()) {
      lastControl_ = now;
    } else if (lastControl_ && now != lastControl_) {
      // A window manager may hand the activation back to the window just hidden. Qt then
      // finds its remembered control hidden and moves on to the next one in the Tab order;
      // put it back, so the window comes back with the control that had the focus.
      lastControl_->setFocus(Qt::ActiveWindowFocusReason);
    }
  });
  client_ = new QWidget(this);
  client_->setFixedSize(style_.clientSize);
  setCentralWidget(client_);
  // The window follows the client and the menu bar, whatever height the bar takes.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void MainForm::setVisible(bool visible) {
  // A menu item that hides the window runs while the menu bar holds the keyboard focus, and
  // the bar gives it back only to a visible window; without this the window would come back
  // with the focus on the bar, which passes it on to the next control in the Tab order.
  if (!visible && lastControl_ && focusWidget() != lastControl_) {
    lastControl_->setFocus(Qt::MenuBarFocusReason);
  }
  FormBase<QMainWindow>::setVisible(visible);
}

}  // namespace tessora::platform
