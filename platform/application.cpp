#include "platform/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/fonts.h"
#include "platform/menus.h"

namespace tessora::platform {
namespace {
QString& Title() {
  static QString title;
  return title;
}
}  // namespace

QString ApplicationTitle() { return Title(); }

void SetApplicationTitle(const QString& title) {
  Title() = title;
  // Not the display name: Qt would append that to every window caption on X11.
  QCoreApplication::setApplicationName(title);
}

void ChooseWindowSystem() {
#ifdef _WIN32
  // Windows has one window system, which Qt's windows plugin is the default for.
#else
  // Under X11 the program can do what its windows are specified to do: place each window at
  // the centre of the desktop, bring a shown window to the front and give it the focus, and
  // have the desktop draw the title bars. A Wayland client can do none of these, so native
  // Wayland is the fallback for a desktop without XWayland.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
  }
#endif
}

void InitApplication(QApplication& app) {
  // The program reads its own language, not the process locale: CI runs with LANG=C.
  static QTranslator translator;
  if (translator.isEmpty() &&
      translator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&translator);
  }
  QApplication::setFont(DesktopFont());
  InstallShortcutPriority(app);
  app.setQuitOnLastWindowClosed(false);
}

bool SystemFileDialogs() {
#ifdef _WIN32
  return !QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs);
#else
  return false;
#endif
}

Lifetime& Lifetime::Instance() {
  static Lifetime lifetime;
  return lifetime;
}

void Terminate() {
  emit Lifetime::Instance().terminating();
  QCoreApplication::quit();
}

}  // namespace tessora::platform
