#pragma once
// What scripts/startup-time reads from a program it launches: the wall-clock time when the
// program's first window is first exposed and the processor time spent until then. The
// program ends right there, without tearing anything down, so that an instruction count of the
// whole run (valgrind --tool=callgrind) is the count up to that point. Shared by the probe build of
// the program and by the empty window it is compared with, so both are timed at the same event.

#include <sys/resource.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QObject>
#include <cstdio>
#include <cstdlib>

namespace tessora::ui {

class ExposeProbe : public QObject {
 public:
  // Installed on the application before the first window is shown.
  explicit ExposeProbe(QCoreApplication& app) { app.installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Expose) {
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      const long long cpuUs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL +
                              usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
      std::printf("exposed-at-ms %lld\ncpu-ms %lld\n",
                  static_cast<long long>(QDateTime::currentMSecsSinceEpoch()), cpuUs / 1000);
      std::fflush(stdout);
      std::_Exit(0);
    }
    return false;
  }
};

}  // namespace tessora::ui
