#include <QApplication>

#include "ui/Unit1.h"
#include "ui/app.h"

#ifdef TESSORA_STARTUP_PROBE
#include <sys/resource.h>

#include <QDateTime>
#include <QEvent>
#include <QWindow>
#include <cstdio>

namespace {
// Prints the wall-clock time when the basic-mode window is first exposed and the processor
// time spent until then, then quits: the launcher subtracts its own start time. On a busy
// machine the wall-clock figure mostly measures waiting for a processor.
class ExposeProbe : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Expose && !done_) {
      done_ = true;
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      const long long cpuUs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL +
                              usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
      std::printf("exposed-at-ms %lld\ncpu-ms %lld\n",
                  static_cast<long long>(QDateTime::currentMSecsSinceEpoch()), cpuUs / 1000);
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
#ifdef TESSORA_STARTUP_PROBE
  ExposeProbe probe;
  app.installEventFilter(&probe);
#endif
  return tessora::ui::RunProgram();
}
