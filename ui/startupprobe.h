#pragma once
// What scripts/startup-time reads from a program it launches: the wall-clock time when the
// program's first window has been exposed and has painted its first frame, the processor time
// spent until then and the resident memory then; for the program also the same figures when
// it is ready, that is when its event loop first runs with every window built. The program ends
// right after the last of them, without tearing anything down, so that an instruction count of the
// whole run (valgrind --tool=callgrind) is the count up to that point. Shared by the probe build of
// the program and by the empty window it is compared with, so both are timed at the same moment.

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "platform/processfigures.h"

namespace tessora::ui {

class ExposeProbe : public QObject {
 public:
  // Installed on the application before the first window is shown. With waitForReady, the
  // program ends only once ready, which Ready() tells.
  explicit ExposeProbe(QCoreApplication& app, bool waitForReady = false) : ready_(!waitForReady) {
    app.installEventFilter(this);
  }

  // Call when every window exists: the event loop's first turn then counts as ready.
  void Ready() {
    readyTurn_.setSingleShot(true);
    QObject::connect(&readyTurn_, &QTimer::timeout, this, &ExposeProbe::OnReady);
    readyTurn_.start(0);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Expose || framed_ || delivering_) return false;
    // The window paints its first frame while it handles the exposure; that time counts.
    delivering_ = true;
    QCoreApplication::sendEvent(watched, event);
    delivering_ = false;
    Print("exposed");
    framed_ = true;
    if (ready_) std::_Exit(0);
    return true;
  }

 private:
  void OnReady() {
    Print("ready");
    ready_ = true;
    if (framed_) std::_Exit(0);
  }

  static void Print(const char* what) {
    std::printf("%s-at-ms %lld\n%s-cpu-ms %lld\n%s-rss-kb %ld\n", what,
                static_cast<long long>(QDateTime::currentMSecsSinceEpoch()), what,
                platform::ProcessCpuMs(), what, platform::ResidentKb());
    std::fflush(stdout);
  }

  bool ready_;
  bool framed_ = false;
  bool delivering_ = false;
  // The event loop's first turn after Ready().
  QTimer readyTurn_;
};

}  // namespace tessora::ui
