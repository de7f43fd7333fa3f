#pragma once
// The application object: its title, the Chinese standard-button texts, the font mapping and
// the shortcut rule, all set up once before the first window exists.

#include <QObject>
#include <QString>

class QApplication;

namespace tessora::platform {

// The title the desktop shows for the program as a whole; the caption of error boxes.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// Loads Qt's zh_CN catalogue (so OK reads 确定 whatever LANG says), installs the font
// substitutions and the menu-shortcut priority filter, and leaves quitting to Terminate().
// Chooses X11 (through XWayland on a Wayland desktop) where both are there, and Wayland
// where there is no X server, unless the user has named a platform. Call before the
// application object exists.
void ChooseWindowSystem();

void InitApplication(QApplication& app);

// Whether the file dialogs are the system's own: on Windows, where users know them (and they
// reach the places a user keeps, the libraries and network drives), unless Qt's native dialogs
// are turned off for the application (the window tests drive Qt's own). Elsewhere they are
// always Qt's, with the program's Chinese texts whatever the desktop.
bool SystemFileDialogs();

// Tells who wants to know that the program is ending (tests watch it, since there is no event
// loop to leave there).
class Lifetime : public QObject {
  Q_OBJECT
 public:
  static Lifetime& Instance();

 signals:
  void terminating();
};

// Ends the message loop after the current event; the process then exits.
void Terminate();

}  // namespace tessora::platform
