#pragma once
// Runs the triple search on a worker thread so that the windows keep repainting, and puts up a
// modal progress dialog with a cancel button when the search outlasts a short delay. The
// search belongs to its window, not to the window's visibility: hiding the window hides the
// dialog, the search goes on, and showing the window brings the dialog back.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/triples.h"

class QProgressBar;
class QProgressDialog;
class QWidget;

namespace tessora::ui {

using TripleSearchFunction =
    std::function<TripleSearchResult(const TripleBounds&, const TripleProgress&)>;
using TripleResultPtr = std::shared_ptr<TripleSearchResult>;

class TripleJob;

class TripleRunner : public QObject {
  Q_OBJECT

 public:
  // Searches shorter than this finish without a dialog flashing up.
  static constexpr std::chrono::milliseconds kDialogDelay{300};

  // The progress dialog is a child of `window`. `search` is swapped only by tests; empty
  // means FindTriples.
  explicit TripleRunner(QWidget* window, TripleSearchFunction search = {},
                        QObject* parent = nullptr);
  // Cancels a running search and waits for its thread, which answers within 0.1 s.
  ~TripleRunner() override;

  // Replace the search (empty: FindTriples again) or the delay before the dialog; for tests.
  // Both apply from the next Start. A delay of nullopt never shows the dialog.
  void SetSearch(TripleSearchFunction search);
  void SetDialogDelay(std::optional<std::chrono::milliseconds> delay);

  // False, and nothing started, while another search runs.
  bool Start(const TripleBounds& bounds);
  // Drops the running search: nothing of it is reported but Ended. Harmless when nothing runs.
  void Cancel();
  bool Running() const { return job_ != nullptr; }
  // Blocks until the thread of every search started so far has ended. A search still awaited
  // is not cancelled by this; call Cancel first unless it is known to end.
  void WaitForWorkers();

 signals:
  // The awaited search is over, however it ended; sent before its outcome below.
  void Ended();
  void Completed(tessora::ui::TripleResultPtr result);
  void TooMany();
  void Failed(const QString& message);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnProgress(std::uint64_t id, int permille);
  void OnDone(std::uint64_t id, tessora::ui::TripleResultPtr result, const QString& error);
  void ShowDialog();
  void CloseDialog();

  QWidget* window_;
  TripleSearchFunction search_;
  std::optional<std::chrono::milliseconds> dialogDelay_ = kDialogDelay;
  TripleJob* job_ = nullptr;  // the search whose outcome is awaited; cancelled ones are dropped
  std::uint64_t jobId_ = 0;
  QPointer<QProgressDialog> dialog_;
  QProgressBar* bar_ = nullptr;
  bool dialogDue_ = false;  // the delay is over, but the window is hidden
  QTimer dialogTimer_;
};

}  // namespace tessora::ui
