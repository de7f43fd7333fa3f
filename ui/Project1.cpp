#include <QApplication>

#include "ui/Unit1.h"
#include "ui/app.h"

#ifdef TESSORA_STARTUP_PROBE
#include "ui/startupprobe.h"
#endif

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  tessora::ui::InitApplication(app);
  Windows windows;
#ifdef TESSORA_STARTUP_PROBE
  tessora::ui::ExposeProbe probe(app);
#endif
  tessora::ui::CreateWindows(windows);
  return app.exec();
}
