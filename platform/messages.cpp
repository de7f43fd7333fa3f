#include "platform/messages.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <algorithm>

#include "platform/application.h"
#include "platform/form.h"

namespace tessora::platform {

void MessageSink::ShowProgress(QProgressDialog* dialog) { dialog->show(); }

namespace {

// A title bar keeps the window's icon and up to three buttons beside the caption and clips a
// caption that does not fit between them; Qt's own bar on Wayland centres the caption and
// leaves it 77 pixels at either end, desktops' bars need about as much. A box is made wide
// enough for its whole caption in a title font of up to 16 pixels, bold.
constexpr int kTitleBarEndWidth = 96;
constexpr int kTitleFontPixels = 16;

void MakeRoomForCaption(QMessageBox& box, const QString& caption) {
  QFont titleFont = QApplication::font();
  titleFont.setPixelSize(kTitleFontPixels);
  titleFont.setBold(true);
  const int width = QFontMetrics(titleFont).horizontalAdvance(caption) + 2 * kTitleBarEndWidth;
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(),
                0, 1, grid->columnCount());
}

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
    // Last: setting the icon or the buttons lays the box out anew.
    MakeRoomForCaption(box, request.caption);
    KeepNormalState(&box);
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

QProgressDialog* MakeProgressDialog(QWidget* window, const QString& label, QProgressBar** bar) {
  auto* dialog = new QProgressDialog(window);
  dialog->setWindowTitle(window ? window->windowTitle() : QString());
  dialog->setLabelText(label);
  dialog->setCancelButtonText(QStringLiteral("取消"));
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->setAutoClose(false);
  dialog->setAutoReset(false);
  // Its own show-after-a-while timer is stopped: the caller's delay decides. The bar is driven
  // directly, because QProgressDialog::setValue runs a nested event loop on a modal dialog.
  dialog->reset();
  *bar = new QProgressBar;
  (*bar)->setRange(0, 1000);
  (*bar)->setValue(0);
  dialog->setBar(*bar);
  // The dialog is as wide as its title, which names the window and its mode: the title bar
  // would otherwise cut it in the middle. The room for the title bar's own buttons is a guess
  // that fits the usual window managers.
  const QString title = dialog->windowTitle();
  const int titleWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"))
                             .horizontalAdvance(title) +
                         dialog->fontMetrics().averageCharWidth() * 16;
  dialog->setMinimumWidth(std::max(dialog->sizeHint().width(), titleWidth));
  return dialog;
}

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
