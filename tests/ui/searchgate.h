#pragma once
// A stand-in for the triple search that holds at a gate the test opens, so that when a search
// ends is the test's decision and never the machine's speed. While it holds it keeps asking
// the runner's progress callback, the only way a cancel reaches a search.
//
//   SearchGate gate;
//   runner.SetSearch(gate.Search({{3, 4, 5}}));
//   runner.Start(bounds);
//   gate.WaitEntered(1);   // the worker is inside the search
//   gate.Open();           // now it returns its rows

#include <QApplication>
#include <QEvent>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "core/triples.h"
#include "ui/triplerunner.h"

namespace tessora::uitest {

class SearchGate {
 public:
  // Every call holds until the gate is open and then returns `rows` as a completed search, or
  // returns cancelled as soon as the progress callback says so. The function keeps the gate's
  // state alive, so a worker that outlives the test's gate object stays safe.
  ui::TripleSearchFunction Search(std::vector<Triple> rows = {}) const {
    return [state = state_, rows](const TripleBounds&, const TripleProgress& progress) {
      std::unique_lock lock(state->mutex);
      ++state->entered;
      state->changed.notify_all();
      while (!state->open) {
        lock.unlock();
        const bool goOn = progress(0.5);
        lock.lock();
        if (!goOn) {
          ++state->cancelled;
          ++state->returned;
          state->changed.notify_all();
          return TripleSearchResult{TripleSearchStatus::Cancelled, {}};
        }
        // Only the callback can tell of a cancel, so it is asked again now and then.
        state->changed.wait_for(lock, std::chrono::milliseconds(2), [&] { return state->open; });
      }
      ++state->returned;
      state->changed.notify_all();
      return TripleSearchResult{TripleSearchStatus::Completed, rows};
    };
  }

  // Lets every search, waiting or still to come, return its rows.
  void Open() {
    std::lock_guard lock(state_->mutex);
    state_->open = true;
    state_->changed.notify_all();
  }

  // Block the calling thread, without running its event loop, until n searches have entered or
  // returned.
  void WaitEntered(int n) const { WaitFor(n, &State::entered); }
  void WaitReturned(int n) const { WaitFor(n, &State::returned); }

  int Entered() const { return Read(&State::entered); }
  int Cancelled() const { return Read(&State::cancelled); }
  int Returned() const { return Read(&State::returned); }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int entered = 0, cancelled = 0, returned = 0;
  };

  void WaitFor(int n, int State::*count) const {
    std::unique_lock lock(state_->mutex);
    state_->changed.wait(lock, [&] { return (*state_).*count >= n; });
  }
  int Read(int State::*count) const {
    std::lock_guard lock(state_->mutex);
    return (*state_).*count;
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// What the tests of a gated search watch of the runner's progress dialog.

// The progress dialog that window shows at the moment, or null.
inline QProgressDialog* VisibleProgressDialog(QWidget* window) {
  for (auto* dialog : window->findChildren<QProgressDialog*>()) {
    if (dialog->isVisible()) return dialog;
  }
  return nullptr;
}

// Counts every progress dialog that appears, however briefly.
class ProgressShowCounter : public QObject {
 public:
  ProgressShowCounter() { qApp->installEventFilter(this); }
  ~ProgressShowCounter() override { qApp->removeEventFilter(this); }
  int shown = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<QProgressDialog*>(watched)) ++shown;
    return false;
  }
};

// Runs the event loop until every timer of zero delay started before this call has fired:
// timers that fall due together fire in the order they were started.
inline void LetZeroTimersFire() {
  bool fired = false;
  QTimer marker;
  marker.setSingleShot(true);
  QObject::connect(&marker, &QTimer::timeout, [&] { fired = true; });
  marker.start(0);
  QTRY_VERIFY(fired);
}

}  // namespace tessora::uitest
