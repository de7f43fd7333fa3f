#pragma once
// Modal message boxes and the error boundary of every event handler.
//
// All boxes go through one MessageSink. The default sink shows a real application-modal
// QMessageBox; window tests install a recorder that answers without blocking.

#include <QObject>
#include <QString>
#include <type_traits>
#include <utility>

#include "core/numbertext.h"

class QProgressBar;
class QProgressDialog;

namespace tessora::platform {

enum class MessageIcon { Information, Warning, Question, Stop };
enum class MessageButtons { Ok, YesNo };
enum class MessageResult { Ok, Yes, No };

struct MessageRequest {
  MessageIcon icon = MessageIcon::Information;
  MessageButtons buttons = MessageButtons::Ok;
  QString caption;
  // Shown as given; a lone "\r" separates lines, as the About box relies on.
  QString text;
};

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // Returns when the user has closed the box.
  virtual MessageResult Show(const MessageRequest& request) = 0;
  // A progress dialog, set up by its owner, is due to appear; returns at once. The real sink
  // shows it.
  virtual void ShowProgress(QProgressDialog* dialog);
};

// Installs a sink (nullptr restores the real boxes) and returns the previous one.
MessageSink* SetMessageSink(MessageSink* sink);
// The sink that shows real boxes, whatever is installed.
MessageSink& RealMessageSink();

MessageResult ShowMessage(const MessageRequest& request);

// Puts up a progress dialog through the installed sink.
void ShowProgress(QProgressDialog* dialog);
// A progress dialog for work the user may cancel with 取消: captioned as `window`, modal for the
// application, never shown by itself (ShowProgress does that when the caller's delay has
// passed). Its bar, 0 ... 1000, is `*bar`, for the caller to drive directly.
QProgressDialog* MakeProgressDialog(QWidget* window, const QString& label, QProgressBar** bar);

// Caption "警告", warning icon, OK; the text unchanged.
void ShowWarning(const QString& text);
// Caption = the application title, stop icon, OK; the text follows the error-box rule.
void ShowError(const QString& message);
// Caption = the application title, stop icon, OK; the text unchanged. For failures the program
// words itself, such as a file that cannot be written.
void ShowFailure(const QString& text);
// Question icon, Yes/No; true for Yes.
bool AskYesNo(const QString& caption, const QString& text);
// Information icon, OK.
void ShowAbout(const QString& caption, const QString& text);

// Runs f and shows a ConversionError or FloatingPointError with ShowError instead of letting
// it reach Qt's event loop, which cannot carry exceptions. Nothing written before the throw is
// undone. Anything else is a bug and is left to terminate the program.
template <class F>
void RunGuarded(F&& f) {
  try {
    std::forward<F>(f)();
  } catch (const tessora::ConversionError& e) {
    ShowError(QString::fromUtf8(e.what()));
  } catch (const tessora::FloatingPointError& e) {
    ShowError(QString::fromUtf8(e.what()));
  }
}

// connect() with the error boundary around the slot: a function-pointer connection whose
// receiver method runs inside RunGuarded. The slot's arguments are passed on.
template <class Sender, class Signal, class Receiver, class Method>
auto ConnectGuarded(Sender* sender, Signal signal, Receiver* receiver, Method method) {
  return QObject::connect(sender, signal, receiver, [receiver, method](auto&&... args) {
    RunGuarded([&] {
      if constexpr (std::is_invocable_v<Method, Receiver*, decltype(args)...>) {
        (receiver->*method)(std::forward<decltype(args)>(args)...);
      } else {
        (receiver->*method)();  // a slot may drop the signal's arguments
      }
    });
  });
}

}  // namespace tessora::platform
