// The worker-thread search runner with stand-in searches, so that timing and cancellation are
// in the test's hands rather than the real search's speed.

#include "ui/triplerunner.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <atomic>
#include <memory>
#include <semaphore>
#include <stdexcept>
#include <thread>

using tessora::Triple;
using tessora::TripleBounds;
using tessora::TripleProgress;
using tessora::TripleSearchResult;
using tessora::TripleSearchStatus;
using tessora::ui::TripleRunner;

namespace {

// Reports slowly rising progress until it is told to stop.
struct SpinningSearch {
  std::atomic<bool> sawCancel{false};
  std::atomic<int> calls{0};

  TripleSearchResult operator()(const TripleBounds&, const TripleProgress& progress) {
    for (int i = 0;; ++i) {
      calls.fetch_add(1);
      if (!progress(std::min(i / 2000.0, 1.0))) {
        sawCancel = true;
        return {TripleSearchStatus::Cancelled, {}};
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

QProgressDialog* VisibleProgressDialog(QWidget* window) {
  for (auto* dialog : window->findChildren<QProgressDialog*>()) {
    if (dialog->isVisible()) return dialog;
  }
  return nullptr;
}

// Counts every progress dialog that appears, however briefly.
class ShowCounter : public QObject {
 public:
  int shown = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<QProgressDialog*>(watched)) ++shown;
    return false;
  }
};

}  // namespace

class TripleRunnerTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { window_ = std::make_unique<QWidget>(); }
  void cleanup() { window_.reset(); }

  void quickSearchReportsRowsWithoutDialog() {
    ShowCounter counter;
    qApp->installEventFilter(&counter);
    TripleRunner runner(window_.get(), [](const TripleBounds& b, const TripleProgress& progress) {
      progress(0.5);
      return TripleSearchResult{TripleSearchStatus::Completed,
                                {Triple{static_cast<std::uint32_t>(b.aMin), 4, 5}}};
    });
    QSignalSpy completed(&runner, &TripleRunner::Completed);
    QVERIFY(runner.Start({3, 3, 4, 4}));
    QVERIFY(runner.Running());
    QTRY_COMPARE(completed.count(), 1);
    QVERIFY(!runner.Running());
    const auto result = completed.at(0).at(0).value<tessora::ui::TripleResultPtr>();
    QCOMPARE(result->rows.size(), std::size_t{1});
    QCOMPARE(result->rows[0].a, 3u);
    QTest::qWait(2 * TripleRunner::kDialogDelay.count());
    qApp->removeEventFilter(&counter);
    QCOMPARE(counter.shown, 0);
  }

  void outcomesOtherThanRows_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("too many rows") << 0;
    QTest::newRow("search throws") << 1;
  }
  void outcomesOtherThanRows() {
    QFETCH(int, kind);
    TripleRunner runner(window_.get(), [kind](const TripleBounds&, const TripleProgress&) {
      if (kind == 1) throw std::runtime_error("out of memory");
      return TripleSearchResult{TripleSearchStatus::TooMany, {}};
    });
    QSignalSpy completed(&runner, &TripleRunner::Completed);
    QSignalSpy tooMany(&runner, &TripleRunner::TooMany);
    QSignalSpy failed(&runner, &TripleRunner::Failed);
    QVERIFY(runner.Start({1, 1, 1, 1}));
    QTRY_VERIFY(!runner.Running());
    QCOMPARE(completed.count(), 0);
    QCOMPARE(tooMany.count(), kind == 0 ? 1 : 0);
    QCOMPARE(failed.count(), kind == 1 ? 1 : 0);
    if (kind == 1) QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("out of memory"));
  }

  // The dialog appears only after the delay, is modal for the whole program, moves its bar
  // while the window keeps running, and both ways of cancelling end the search unreported.
  void longSearchShowsModalDialogAndCancels_data() {
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("cancel button") << false;
    QTest::newRow("escape key") << true;
  }
  void longSearchShowsModalDialogAndCancels() {
    QFETCH(bool, byEscape);
    window_->show();
    auto search = std::make_shared<SpinningSearch>();
    TripleRunner runner(window_.get(), [search](const TripleBounds& b, const TripleProgress& p) {
      return (*search)(b, p);
    });
    QSignalSpy completed(&runner, &TripleRunner::Completed);
    QSignalSpy tooMany(&runner, &TripleRunner::TooMany);
    QSignalSpy failed(&runner, &TripleRunner::Failed);
    QVERIFY(runner.Start({1, 1, 1, 1}));
    QVERIFY(!VisibleProgressDialog(window_.get()));

    QTRY_VERIFY(VisibleProgressDialog(window_.get()));
    QProgressDialog* dialog = VisibleProgressDialog(window_.get());
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QCOMPARE(QApplication::activeModalWidget(), dialog);
    QCOMPARE(dialog->findChild<QLabel*>()->text(), QStringLiteral("正在计算勾股数组…"));
    auto* bar = dialog->findChild<QProgressBar*>();
    QTRY_VERIFY(bar->value() > 0);

    if (byEscape) {
      QTest::keyClick(dialog, Qt::Key_Escape);
    } else {
      auto* button = dialog->findChild<QPushButton*>();
      QCOMPARE(button->text(), QStringLiteral("取消"));
      QTest::mouseClick(button, Qt::LeftButton);
    }
    QVERIFY(!runner.Running());
    QTRY_VERIFY(search->sawCancel);
    QTRY_VERIFY(!VisibleProgressDialog(window_.get()));
    QTest::qWait(100);
    QCOMPARE(completed.count() + tooMany.count() + failed.count(), 0);
  }

  // A search that had already finished when the user cancelled must not sneak its rows in,
  // not even into the next search started straight away.
  void resultQueuedBeforeCancelIsDropped() {
    auto release = std::make_shared<std::counting_semaphore<2>>(0);
    auto finished = std::make_shared<std::counting_semaphore<2>>(0);
    TripleRunner runner(
        window_.get(), [release, finished](const TripleBounds& b, const TripleProgress& progress) {
          while (!release->try_acquire_for(std::chrono::milliseconds(10))) {
            if (!progress(0)) return TripleSearchResult{TripleSearchStatus::Cancelled, {}};
          }
          finished->release();
          return TripleSearchResult{TripleSearchStatus::Completed,
                                    {Triple{static_cast<std::uint32_t>(b.aMin), 4, 5}}};
        });
    QSignalSpy completed(&runner, &TripleRunner::Completed);
    QVERIFY(runner.Start({1, 1, 4, 4}));
    release->release();
    finished->acquire();
    QTest::qSleep(20);  // lets the worker post its result before the cancel is seen
    runner.Cancel();
    QVERIFY(runner.Start({2, 2, 4, 4}));
    QTest::qWait(100);
    QCOMPARE(completed.count(), 0);

    release->release();
    QTRY_COMPARE(completed.count(), 1);
    QCOMPARE(completed.at(0).at(0).value<tessora::ui::TripleResultPtr>()->rows.at(0).a, 2u);
  }

  void secondStartWhileRunningIsRefused() {
    auto search = std::make_shared<SpinningSearch>();
    TripleRunner runner(window_.get(), [search](const TripleBounds& b, const TripleProgress& p) {
      return (*search)(b, p);
    });
    QVERIFY(runner.Start({1, 1, 1, 1}));
    QVERIFY(!runner.Start({1, 1, 1, 1}));
    runner.Cancel();
    QVERIFY(runner.Start({1, 1, 1, 1}));
  }

  // Closing the program mid-search: the runner goes away, the worker is stopped and joined.
  void destroyingRunnerStopsAndJoinsTheWorker() {
    auto search = std::make_shared<SpinningSearch>();
    auto runner = std::make_unique<TripleRunner>(
        window_.get(),
        [search](const TripleBounds& b, const TripleProgress& p) { return (*search)(b, p); });
    QVERIFY(runner->Start({1, 1, 1, 1}));
    QTRY_VERIFY(search->calls > 5);
    runner.reset();
    QVERIFY(search->sawCancel);
    const int calls = search->calls;
    QTest::qWait(30);
    QCOMPARE(search->calls.load(), calls);
  }

 private:
  std::unique_ptr<QWidget> window_;
};

QTEST_MAIN(TripleRunnerTest)
#include "triplerunner_test.moc"
