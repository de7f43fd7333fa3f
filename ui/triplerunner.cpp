#include "ui/triplerunner.h"

#include <QEvent>
#include <QProgressBar>
#include <QProgressDialog>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <exception>
#include <utility>

#include "platform/messages.h"

namespace tessora::ui {

// One search on its own thread. It lives in the window thread; its signals are emitted from the
// worker and so reach the runner queued. A cancelled job is left to finish on its own and
// deletes itself once its thread has ended, so a new search never waits for an old one.
class TripleJob : public QObject {
  Q_OBJECT

 public:
  TripleJob(const TripleBounds& bounds, TripleSearchFunction search, QObject* parent)
      : QObject(parent), bounds_(bounds), search_(std::move(search)) {
    thread_ = QThread::create([this] { Run(); });
    thread_->setParent(this);
    connect(thread_, &QThread::finished, this, &QObject::deleteLater);
  }

  ~TripleJob() override {
    cancelled_.store(true);
    thread_->wait();
  }

  void Start() { thread_->start(); }
  void Cancel() { cancelled_.store(true); }
  void Wait() { thread_->wait(); }

 signals:
  void Progressed(int permille);
  void Done(tessora::ui::TripleResultPtr result, const QString& error);

 private:
  void Run() {
    using Clock = std::chrono::steady_clock;
    // The search reports far more often than a bar can show; a few updates a second keep the
    // window's event queue free for painting.
    constexpr auto kProgressInterval = std::chrono::milliseconds(50);
    auto lastReport = Clock::now() - kProgressInterval;
    int lastPermille = -1;
    const TripleProgress progress = [&](double fraction) {
      if (cancelled_.load(std::memory_order_relaxed)) return false;
      const int permille = std::clamp(static_cast<int>(fraction * 1000.0), 0, 1000);
      const auto now = Clock::now();
      if (permille != lastPermille && now - lastReport >= kProgressInterval) {
        lastReport = now;
        lastPermille = permille;
        emit Progressed(permille);
      }
      return true;
    };
    auto result = std::make_shared<TripleSearchResult>();
    QString error;
    try {
      *result = search_(bounds_, progress);
    } catch (const std::exception& e) {
      // Nothing may leave a worker thread; the window shows the message instead.
      error = QString::fromUtf8(e.what());
    }
    emit Done(std::move(result), error);
  }

  TripleBounds bounds_;
  TripleSearchFunction search_;
  std::atomic<bool> cancelled_{false};
  QThread* thread_ = nullptr;
};

TripleRunner::TripleRunner(QWidget* window, TripleSearchFunction search, QObject* parent)
    : QObject(parent), window_(window) {
  qRegisterMetaType<TripleResultPtr>();
  SetSearch(std::move(search));
  dialogTimer_.setSingleShot(true);
  connect(&dialogTimer_, &QTimer::timeout, this, &TripleRunner::ShowDialog);
  if (window_) window_->installEventFilter(this);
}

TripleRunner::~TripleRunner() {
  // The window is being taken down; it wants no news of the search any more.
  blockSignals(true);
  Cancel();
  // Jobs are children: deleting them waits for their threads before this object goes.
}

void TripleRunner::SetSearch(TripleSearchFunction search) {
  search_ = std::move(search);
  if (!search_) {
    search_ = [](const TripleBounds& bounds, const TripleProgress& progress) {
      return FindTriples(bounds, progress);
    };
  }
}

void TripleRunner::SetDialogDelay(std::optional<std::chrono::milliseconds> delay) {
  dialogDelay_ = delay;
}

void TripleRunner::WaitForWorkers() {
  for (TripleJob* job : findChildren<TripleJob*>(Qt::FindDirectChildrenOnly)) job->Wait();
}

bool TripleRunner::Start(const TripleBounds& bounds) {
  if (job_) return false;
  auto* job = new TripleJob(bounds, search_, this);
  job_ = job;
  // Jobs are told apart by number, not address: a dropped job's queued report can still
  // arrive after it is gone and a new one sits at the same address.
  const std::uint64_t id = ++jobId_;
  connect(
      job, &TripleJob::Progressed, this, [this, id](int permille) { OnProgress(id, permille); },
      Qt::QueuedConnection);
  connect(
      job, &TripleJob::Done, this,
      [this, id](TripleResultPtr result, const QString& error) {
        OnDone(id, std::move(result), error);
      },
      Qt::QueuedConnection);

  dialog_ = platform::MakeProgressDialog(window_, QStringLiteral("正在计算勾股数组…"), &bar_);
  connect(dialog_, &QProgressDialog::canceled, this, &TripleRunner::Cancel);

  dialogDue_ = false;
  if (dialogDelay_) dialogTimer_.start(*dialogDelay_);
  job->Start();
  return true;
}

void TripleRunner::Cancel() {
  if (!job_) return;
  job_->Cancel();
  job_->disconnect(this);
  job_ = nullptr;
  CloseDialog();
  emit Ended();
}

void TripleRunner::OnProgress(std::uint64_t id, int permille) {
  if (!job_ || id != jobId_ || !bar_) return;
  bar_->setValue(permille);
}

void TripleRunner::OnDone(std::uint64_t id, TripleResultPtr result, const QString& error) {
  // A result that was already queued when the user cancelled is dropped here.
  if (!job_ || id != jobId_) return;
  job_ = nullptr;
  CloseDialog();
  emit Ended();
  if (!error.isEmpty()) {
    emit Failed(error);
    return;
  }
  switch (result->status) {
    case TripleSearchStatus::Completed:
      emit Completed(std::move(result));
      break;
    case TripleSearchStatus::TooMany:
      emit TooMany();
      break;
    case TripleSearchStatus::Cancelled:
      break;
  }
}

void TripleRunner::ShowDialog() {
  if (!dialog_) return;
  // A modal dialog over a closed window would block the program for a search the user has
  // put out of sight; it waits for the window to come back.
  if (window_ && !window_->isVisible()) {
    dialogDue_ = true;
    return;
  }
  dialogDue_ = false;
  platform::ShowProgress(dialog_);
}

bool TripleRunner::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && dialog_) {
    if (event->type() == QEvent::Show && dialogDue_) {
      ShowDialog();
    } else if (event->type() == QEvent::Hide && dialog_->isVisible()) {
      dialog_->hide();
      dialogDue_ = true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void TripleRunner::CloseDialog() {
  dialogTimer_.stop();
  dialogDue_ = false;
  if (!dialog_) return;
  dialog_->disconnect(this);
  dialog_->hide();
  // Cancel may run inside the dialog's own signal, so it goes later.
  dialog_->deleteLater();
  dialog_ = nullptr;
  bar_ = nullptr;
}

}  // namespace tessora::ui

#include "triplerunner.moc"
