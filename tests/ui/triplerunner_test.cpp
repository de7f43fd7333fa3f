// The worker-thread search runner with stand-in searches held at a gate the test opens, and
// the dialog's delay set by the test, so that nothing depends on how fast the machine is.

#include "ui/triplerunner.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <memory>
#include <stdexcept>

#include "searchgate.h"
#include "uitestfixture.h"

using tessora::Triple;
using tessora::TripleBounds;
using tessora::TripleProgress;
using tessora::TripleSearchResult;
using tessora::TripleSearchStatus;
using tessora::ui::TripleRunner;
using tessora::uitest::LetZeroTimersFire;
using tessora::uitest::ProgressShowCounter;
using tessora::uitest::SearchGate;
using tessora::uitest::VisibleProgressDialog;

namespace {

// Long enough that the dialog's timer never fires during a test.
constexpr std::chrono::milliseconds kNoDialogYet = std::chrono::hours(1);

// Delivers the reports a finished worker has queued and the deletions they cause.
void DeliverQueued() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class TripleRunnerTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { window_ = std::make_unique<QWidget>(); }
  void cleanup() { window_.reset(); }

  // A search that ends before the delay leaves no dialog behind that could still come up.
  void searchEndingBeforeTheDelayShowsNoDialog() {
    ProgressShowCounter counter;
    SearchGate gate;
    TripleRunner runner(window_.get(), gate.Search({Triple{3, 4, 5}}));
    runner.SetDialogDelay(kNoDialogYet);
    QSignalSpy completed(&runner, &TripleRunner::Completed);
    QSignalSpy ended(&runner, &TripleRunner::Ended);
    QVERIFY(runner.Start({3, 3, 4, 4}));
    QVERIFY(runner.Running());
    gate.Open();
    QTRY_COMPARE(completed.count(), 1);
    QCOMPARE(ended.count(), 1);
    QVERIFY(!runner.Running());
    const auto result = completed.at(0).at(0).value<tessora::ui::TripleResultPtr>();
    QCOMPARE(result->rows.size(), std::size_t{1});
    QCOMPARE(result->rows[0].a, 3u);
    DeliverQueued();
    QVERIFY(window_->findChildren<QProgressDialog*>().isEmpty());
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
    QSignalSpy ended(&runner, &TripleRunner::Ended);
    QSignalSpy completed(&runner, &TripleRunner::Completed);
    QSignalSpy tooMany(&runner, &TripleRunner::TooMany);
    QSignalSpy failed(&runner, &TripleRunner::Failed);
    QVERIFY(runner.Start({1, 1, 1, 1}));
    QTRY_VERIFY(!runner.Running());
    QCOMPARE(ended.count(), 1);
    QCOMPARE(completed.count(), 0);
    QCOMPARE(tooMany.count(), kind == 0 ? 1 : 0);
    QCOMPARE(failed.count(), kind == 1 ? 1 : 0);
    if (kind == 1) QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("out of memory"));
  }

  // Once the delay is over the dialog comes up, modal for the whole program, and moves its bar
  // while the window keeps running; both ways of cancelling end the search unreported.
  void longSearchShowsModalDialogAndCancels_data() {
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("cancel button") << false;
    QTest::newRow("escape key") << true;
  }
  void longSearchShowsModalDialogAndCancels() {
    QFETCH(bool, byEscape);
    window_->show();
    SearchGate gate;
    TripleRunner runner(window_.get(), gate.Search({Triple{3, 4, 5}}));
    runner.SetDialogDelay(std::chrono::milliseconds(0));
    QSignalSpy ended(&runner, &TripleRunner::Ended);
    QSignalSpy completed(&runner, &TripleRunner::Completed);
    QSignalSpy tooMany(&runner, &TripleRunner::TooMany);
    QSignalSpy failed(&runner, &TripleRunner::Failed);
    QVERIFY(runner.Start({1, 1, 1, 1}));
    QVERIFY(!VisibleProgressDialog(window_.get()));  // not before the delay

    QTRY_VERIFY(VisibleProgressDialog(window_.get()));
    QProgressDialog* dialog = VisibleProgressDialog(window_.get());
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QCOMPARE(QApplication::activeModalWidget(), dialog);
    QCOMPARE(dialog->findChild<QLabel*>()->text(), QStringLiteral("正在计算勾股数组…"));
    auto* bar = dialog->findChild<QProgressBar*>();
    QTRY_VERIFY(bar->value() > 0);

    if (byEscape) {
      // The key goes where the keyboard focus is: a user presses it once the dialog has the
      // focus. An X11 window manager may refuse an activation no input event asked for, as a
      // click on the dialog would; a Wayland compositor gives the focus as it maps the dialog,
      // a little later, and a client cannot take it. Before that the dialog is no active window,
      // its Escape shortcut does not apply, and a key sent to it regardless only hides it
      // (QDialog's own Escape) while the search goes on.
      dialog->activateWindow();
      tessora::uitest::ActiveAsAfterAClick(dialog);
      TESSORA_WAIT_ACTIVE(dialog);
      QVERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else {
      auto* button = dialog->findChild<QPushButton*>();
      QCOMPARE(button->text(), QStringLiteral("取消"));
      QTest::mouseClick(button, Qt::LeftButton);
    }
    // On a real display server the key reaches the dialog through the window system's focus,
    // which may come a turn of the event loop later.
    QTRY_VERIFY(!runner.Running());
    QCOMPARE(ended.count(), 1);
    runner.WaitForWorkers();
    QCOMPARE(gate.Cancelled(), 1);
    DeliverQueued();
    QVERIFY(!VisibleProgressDialog(window_.get()));
    QCOMPARE(completed.count() + tooMany.count() + failed.count(), 0);
  }

  // The dialog belongs to a shown window: while the window is hidden it stays away, also when
  // the delay runs out in that time, and showing the window brings it back.
  void hiddenWindowKeepsTheDialogAway() {
    SearchGate gate;
    TripleRunner runner(window_.get(), gate.Search({Triple{3, 4, 5}}));
    runner.SetDialogDelay(std::chrono::milliseconds(0));
    QSignalSpy completed(&runner, &TripleRunner::Completed);
    window_->show();
    QVERIFY(runner.Start({1, 1, 1, 1}));
    QTRY_VERIFY(VisibleProgressDialog(window_.get()));
    window_->hide();
    QVERIFY(!VisibleProgressDialog(window_.get()));
    window_->show();
    QVERIFY(VisibleProgressDialog(window_.get()));
    runner.Cancel();

    window_->hide();
    QVERIFY(runner.Start({1, 1, 1, 1}));
    {
      ProgressShowCounter counter;
      LetZeroTimersFire();  // the delay is over while the window is hidden
      QCOMPARE(counter.shown, 0);
    }
    window_->show();
    QVERIFY(VisibleProgressDialog(window_.get()));
    gate.Open();
    QTRY_COMPARE(completed.count(), 1);
    QVERIFY(!VisibleProgressDialog(window_.get()));
  }

  // A search that had already finished when the user cancelled must not sneak its rows in,
  // not even into the next search started straight away.
  void resultQueuedBeforeCancelIsDropped() {
    SearchGate first, second;
    TripleRunner runner(window_.get(), first.Search({Triple{1, 4, 5}}));
    runner.SetDialogDelay(kNoDialogYet);
    QSignalSpy completed(&runner, &TripleRunner::Completed);
    QVERIFY(runner.Start({1, 1, 4, 4}));
    first.Open();
    runner.WaitForWorkers();  // its result is now queued, not yet delivered
    runner.Cancel();
    runner.SetSearch(second.Search({Triple{2, 4, 5}}));
    QVERIFY(runner.Start({2, 2, 4, 4}));
    second.WaitEntered(1);
    DeliverQueued();
    QCOMPARE(completed.count(), 0);

    second.Open();
    QTRY_COMPARE(completed.count(), 1);
    QCOMPARE(completed.at(0).at(0).value<tessora::ui::TripleResultPtr>()->rows.at(0).a, 2u);
  }

  void secondStartWhileRunningIsRefused() {
    SearchGate gate;
    TripleRunner runner(window_.get(), gate.Search());
    runner.SetDialogDelay(kNoDialogYet);
    QVERIFY(runner.Start({1, 1, 1, 1}));
    QVERIFY(!runner.Start({1, 1, 1, 1}));
    runner.Cancel();
    QVERIFY(runner.Start({1, 1, 1, 1}));
    runner.Cancel();
    runner.WaitForWorkers();
    QCOMPARE(gate.Entered(), 2);
  }

  // When the runner goes, the worker is stopped and joined: the search has returned by then.
  void destroyingRunnerStopsAndJoinsTheWorker() {
    SearchGate gate;
    auto runner = std::make_unique<TripleRunner>(window_.get(), gate.Search());
    runner->SetDialogDelay(kNoDialogYet);
    QSignalSpy ended(runner.get(), &TripleRunner::Ended);
    QVERIFY(runner->Start({1, 1, 1, 1}));
    gate.WaitEntered(1);
    runner.reset();
    QCOMPARE(gate.Cancelled(), 1);
    QCOMPARE(gate.Returned(), 1);
    QCOMPARE(ended.count(), 0);  // the window being taken down wants no news
  }

 private:
  std::unique_ptr<QWidget> window_;
};

QTEST_MAIN(TripleRunnerTest)
#include "triplerunner_test.moc"
