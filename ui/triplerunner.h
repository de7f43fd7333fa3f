#pragma once
// Runs the triple search on a worker thread so that the windows keep repainting, and puts up a
// modal progress dialog with a cancel button when the search outlasts a short delay.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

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

  // False, and nothing started, while another search runs.
  bool Start(const TripleBounds& bounds);
  // Drops the running search: nothing of it is reported. Harmless when nothing runs.
  void Cancel();
  bool Running() const { return job_ != nullptr; }

 signals:
  void Completed(tessora::ui::TripleResultPtr result);
  void TooMany();
  void Failed(const QString& message);

 private:
  void OnProgress(std::uint64_t id, int permille);
  void OnDone(std::uint64_t id, tessora::ui::TripleResultPtr result, const QString& error);
  void ShowDialog();
  void CloseDialog();

  QWidget* window_;
  TripleSearchFunction search_;
  TripleJob* job_ = nullptr;  // the search whose outcome is awaited; cancelled ones are dropped
  std::uint64_t jobId_ = 0;
  QPointer<QProgressDialog> dialog_;
  QProgressBar* bar_ = nullptr;
  QTimer dialogTimer_;
};

}  // namespace tessora::ui
