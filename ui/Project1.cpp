#include <QApplication>

#include "ui/Unit1.h"
#include "ui/app.h"

#ifdef TESSORA_STARTUP_PROBE
#include <QDateTime>
#include <QEvent>
#include <QWindow>
#include <cstdio>

namespace {
// Prints the wall-clock time when the basic-mode window is first exposed, then quits: the
// launcher subtracts its own start time.
class ExposeProbe : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Expose && !done_) {
      done_ = true;
      std::printf("exposed-at-ms %lld\n",
                  static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
      std::fflush(stdout);
      QCoreApplication::quit();
    }
    return false;
  }

 private:
  bool done_ = false;
};
}  // namespace
#endif

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  tessora::ui::InitApplication(app);
  Windows windows;
#ifdef TESSORA_STARTUP_PROBE
  ExposeProbe probe;
  app.installEventFilter(&probe);
#endif
  tessora::ui::CreateWindows(windows);
  return app.exec();
}
