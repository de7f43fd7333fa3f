#pragma once
// Forms: windows with a fixed single border, an exact client size, their own icon, placed at
// the centre of the desktop when first shown, and shown and hidden rather than destroyed.

#include <QCloseEvent>
#include <QMainWindow>
#include <QPointer>
#include <QShowEvent>
#include <QWidget>

namespace tessora::platform {

class BitmapButton;
class ComboBox;
class EditBox;
class GroupBox;
class Label;
class StringGrid;

enum class BorderIcons {
  MinimizeBox,     // system menu, close box and minimise box; never a maximise box
  SystemMenuOnly,  // system menu and close box
};

enum class CloseRule {
  Hide,       // the window only hides and can be shown again with its contents
  Terminate,  // closing ends the program (a main window)
};

struct FormStyle {
  QString caption;
  QSize clientSize;
  QString iconPath;  // a Qt resource path, e.g. ":/icons/window.svg"
  BorderIcons borderIcons = BorderIcons::MinimizeBox;
  CloseRule closeRule = CloseRule::Hide;
};

namespace detail {
// type is Qt::Window for a main window, Qt::Dialog for one that belongs to a main window.
void ApplyFormStyle(QWidget* window, const FormStyle& style, Qt::WindowType type);
void CentreOnDesktop(QWidget* window);
void TieToOwner(QWidget* window, QWidget* owner);
}  // namespace detail

// A fixed-size top-level window stays in the normal state whatever the desktop asks for (a
// maximise, full screen) and survives the asking on every window system. Creates the native
// window if it does not exist yet; once per window is enough, more calls do nothing.
void KeepNormalState(QWidget* window);

// The behaviour shared by both kinds of form. Base is QWidget or QMainWindow.
template <class Base>
class FormBase : public Base {
 public:
  // The control kinds of platform/makers.h, by the short names the windows declare them with.
  using BitmapButton = ::tessora::platform::BitmapButton;
  using ComboBox = ::tessora::platform::ComboBox;
  using EditBox = ::tessora::platform::EditBox;
  using GroupBox = ::tessora::platform::GroupBox;
  using Label = ::tessora::platform::Label;
  using StringGrid = ::tessora::platform::StringGrid;

  const FormStyle& Style() const { return style_; }

  // Makes the form visible and brings it to the front; a visible form only comes to the front.
  void Show() {
    const bool wasVisible = Base::isVisible();
    Base::show();  // a window that appears comes up in front anyway
    if (wasVisible) Base::raise();
    Base::activateWindow();
  }

  // Show() for a window that belongs to a main window: it stays above owner's window, goes
  // where owner goes (workspaces, minimising) and follows whichever window opened it last.
  void ShowFor(QWidget* owner) {
    EnsureBuilt();  // the controls exist before the native window that the tie needs
    detail::TieToOwner(this, owner);
    Show();
  }

  // Builds the controls of a form that waits for its first showing, if that has not come
  // yet. Code that reaches into a form which may never have been shown calls this first.
  void EnsureBuilt() {
    if (!deferred_) return;
    deferred_ = false;
    BuildOnFirstShow();
  }

  void setVisible(bool visible) override {
    if (visible) EnsureBuilt();
    if (visible && !placed_) {
      placed_ = true;
      detail::CentreOnDesktop(this);
    }
    Base::setVisible(visible);
    if (visible) KeepNormalState(this);
  }

 protected:
  explicit FormBase(FormStyle style) : style_(std::move(style)) {}

  // For a window nothing reaches before it is shown: its controls are built by BuildOnFirstShow()
  // when it is first shown, so start-up neither spends the time nor holds the memory (fonts
  // and faces only that window uses) for a window the user may never open. Once built they
  // stay, and keep what the user left in them.
  void DeferControls() { deferred_ = true; }
  virtual void BuildOnFirstShow() {}

  // Runs each time the form is shown.
  virtual void FormShow() {}
  // Runs when the user closes the form, before it hides (or the program ends).
  virtual void FormClose() {}

  void showEvent(QShowEvent* event) override {
    Base::showEvent(event);
    if (!event->spontaneous()) FormShow();
  }

  void closeEvent(QCloseEvent* event) override;

  FormStyle style_;

 private:
  bool placed_ = false;
  bool deferred_ = false;
};

void TerminateFromClose();

// Shows a hidden window as Show() does and returns once it has been exposed and has painted its
// first frame, or after a short while if the platform never exposes it. Meanwhile only the window
// system's own events run (exposure, activation, focus, painting): typed keys and mouse clicks
// wait, in order, for the next event loop, so no key or click handler runs before the caller is
// done.
void ShowFirstFrame(QWidget* window);

template <class Base>
void FormBase<Base>::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
  if (style_.closeRule == CloseRule::Terminate) TerminateFromClose();
}

// A form without a menu bar: the whole widget is the client area.
class Form : public FormBase<QWidget> {
 public:
  explicit Form(FormStyle style);
  QWidget* Client() { return this; }
};

// A form with a main menu: the client area is the central widget, below the menu bar.
class MainForm : public FormBase<QMainWindow> {
 public:
  explicit MainForm(FormStyle style);
  QWidget* Client() { return client_; }

  void setVisible(bool visible) override;

 private:
  QWidget* client_;
  // The control that last had the focus; the menu bar is no control.
  QPointer<QWidget> lastControl_;
};

}  // namespace tessora::platform
