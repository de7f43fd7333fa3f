#include "platform/messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>

#include "platform/application.h"

namespace tessora::platform {

void MessageSink::ShowProgress(QProgressDialog* dialog) { dialog->show(); }

namespace {

class BoxSink : public MessageSink {
 public:
  MessageResult Show(const MessageRequest& request) override {
    QWidget* active = QApplication::activeWindow();
    QMessageBox box(active);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(request.caption);
    box.setTextFormat(Qt::PlainText);
    // The line rule of the boxes: "\r\n", "\n" and a lone "\r" all break a line.
    QString text = request.text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(text);
    switch (request.icon) {
      case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
      case MessageIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
      case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
      case MessageIcon::Stop:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    if (request.buttons == MessageButtons::YesNo) {
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(QMessageBox::Yes);
    } else {
      box.setStandardButtons(QMessageBox::Ok);
    }
    const int answer = box.exec();
    // The window that was active gets its focus back, whether or not a window manager does it.
    if (active && active->isVisible()) active->activateWindow();
    if (request.buttons == MessageButtons::YesNo) {
      return answer == QMessageBox::Yes ? MessageResult::Yes : MessageResult::No;
    }
    return MessageResult::Ok;
  }
};

BoxSink realSink;
MessageSink* currentSink = &realSink;

}  // namespace

MessageSink* SetMessageSink(MessageSink* sink) {
  MessageSink* previous = currentSink;
  currentSink = sink ? sink : &realSink;
  return previous == &realSink ? nullptr : previous;
}

MessageSink& RealMessageSink() { return realSink; }

MessageResult ShowMessage(const MessageRequest& request) { return currentSink->Show(request); }

void ShowProgress(QProgressDialog* dialog) { currentSink->ShowProgress(dialog); }

void ShowWarning(const QString& text) {
  ShowMessage({MessageIcon::Warning, MessageButtons::Ok, QStringLiteral("警告"), text});
}

void ShowError(const QString& message) {
  const QString text = QString::fromStdString(tessora::ErrorBoxText(message.toStdString()));
  ShowMessage({MessageIcon::Stop, MessageButtons::Ok, ApplicationTitle(), text});
}

void ShowFailure(const QString& text) {
  ShowMessage({MessageIcon::Stop, MessageButtons::Ok, ApplicationTitle(), text});
}

bool AskYesNo(const QString& caption, const QString& text) {
  return ShowMessage({MessageIcon::Question, MessageButtons::YesNo, caption, text}) ==
         MessageResult::Yes;
}

void ShowAbout(const QString& caption, const QString& text) {
  ShowMessage({MessageIcon::Information, MessageButtons::Ok, caption, text});
}

}  // namespace tessora::platform
