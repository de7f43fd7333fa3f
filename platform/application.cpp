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

Lifetime& Lifetime::Instance() {
  static Lifetime lifetime;
  return lifetime;
}

void Terminate() {
  emit Lifetime::Instance().terminating();
  QCoreApplication::quit();
}

}  // namespace tessora::platform
