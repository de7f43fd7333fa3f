#include "ui/app.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStringList>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/messages.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"

namespace tessora::ui {

void InitApplication(QApplication& app) {
  platform::InitApplication(app);
  platform::SetApplicationTitle(QStringLiteral("Tessora"));
  // The Wayland app id; the desktop matches it with the installed entry of that name, whatever
  // the executable is called.
  QGuiApplication::setDesktopFileName(QStringLiteral(TESSORA_APP_ID));
}

void CreateWindows(Windows& windows) {
  windows.Form1 = new TForm1(windows);
  // The basic window is on screen before the hidden seven are built. Nothing the user does
  // reaches any window before they all exist: typed keys and clicks wait for the event loop.
  platform::ShowFirstFrame(windows.Form1);
  windows.Form2 = new TForm2(windows);
  windows.Form3 = new TForm3(windows);
  windows.Form4 = new TForm4(windows);
  windows.Form5 = new TForm5(windows);
  windows.Form6 = new TForm6(windows);
  windows.Form7 = new TForm7(windows);
  windows.Form8 = new TForm8(windows);
}

void DestroyWindows(Windows& windows) {
  delete windows.Form8;
  delete windows.Form7;
  delete windows.Form6;
  delete windows.Form5;
  delete windows.Form4;
  delete windows.Form3;
  delete windows.Form2;
  delete windows.Form1;
  windows = Windows{};
}

int RunProgram(const std::function<void(Windows&)>& started) {
  Windows windows;
  CreateWindows(windows);
  if (started) started(windows);
  const int code = QApplication::exec();
  DestroyWindows(windows);
  return code;
}

void SwitchToBatchMode(Windows& windows) {
  windows.Form2->Show();
  windows.Form1->hide();
}

void SwitchToBasicMode(Windows& windows) {
  windows.Form1->Show();
  windows.Form2->hide();
}

// Tool windows of their own, kept beside the program and put behind it at will: tied to the
// window that opened them, they would stay above it and take its clicks.
void ShowTripleWindow(Windows& windows) { windows.Form7->Show(); }

void ShowHelpWindow(Windows& windows) { windows.Form8->Show(); }

QString AboutText() {
  return QStringList{
      QStringLiteral("软件名称：Tessora"),
      QStringLiteral("软件版本：V1.2"),
      QStringLiteral("开发者：Tessora 项目组"),
      QStringLiteral("联系方式：https://tessora.example.org"),
      QStringLiteral("版权声明：本软件按原样提供，Tessora 项目组保留所有权利。"),
  }
      .join(QLatin1Char('\r'));
}

void ShowAboutBox() { platform::ShowAbout(QStringLiteral("关于本软件"), AboutText()); }

}  // namespace tessora::ui
