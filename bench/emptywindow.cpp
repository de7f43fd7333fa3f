// The floor for start-up: an empty Qt window of the basic-mode window's outer size (client
// area and menu bar), shown and timed the way the program is. scripts/startup-time runs it
// alternately with the program.

#include <QApplication>
#include <QWidget>

#include "ui/startupprobe.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  tessora::ui::ExposeProbe probe(app);
  QWidget window;
  window.resize(818, 499);
  window.show();
  return app.exec();
}
