// Quitting while a triple search runs, the way the program really quits: the program's own
// run function, a user who starts a search and closes the basic-mode window, and nothing taken
// down by hand. The search must be stopped and its thread joined before the process ends; the
// sanitizer build reports a crash or anything left behind, and the test's time limit a hang.
//
// Usage: ui_quitting_test [window-open]
//   default      the triple window is closed first (its search goes on out of sight)
//   window-open  the basic-mode window is closed while the triple window is still open

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "platform/messages.h"
#include "searchgate.h"
#include "ui/Unit1.h"
#include "ui/Unit7.h"
#include "ui/app.h"

namespace {

int gFailures = 0;

void Check(bool ok, const char* what) {
  if (ok) return;
  ++gFailures;
  std::fprintf(stderr, "FAIL: %s\n", what);
}

// No box belongs to this path; one would wait for a click that never comes.
class NoBoxes : public tessora::platform::MessageSink {
 public:
  tessora::platform::MessageResult Show(const tessora::platform::MessageRequest& request) override {
    Check(false, qPrintable(QStringLiteral("unexpected box: ") + request.text));
    return tessora::platform::MessageResult::Ok;
  }
};

void StartSearchAndQuit(Windows& w, const tessora::uitest::SearchGate& gate, bool closeFirst) {
  TForm7* form = w.Form7;
  // The dialog would make the program modal; here the user quits before it would come up.
  form->Runner().SetDialogDelay(std::nullopt);
  form->Runner().SetSearch(gate.Search({{3, 4, 5}}));

  // The window itself, not one it owns, is the active window.
  auto active = [](QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
  };
  Check(active(w.Form1), "the basic-mode window is active");
  QTest::keyClick(w.Form1, Qt::Key_R, Qt::AltModifier);
  Check(active(form), "Alt+R opens the triple window");
  const char* bounds[] = {"1", "20", "1", "20"};
  tessora::platform::EditBox* boxes[] = {form->goumin, form->goumax, form->gumin, form->gumax};
  for (int i = 0; i < 4; ++i) {
    QTest::mouseClick(boxes[i], Qt::LeftButton);
    QTest::keyClicks(boxes[i], QString::fromLatin1(bounds[i]));
  }
  QTest::mouseClick(form->gocal, Qt::LeftButton);
  gate.WaitEntered(1);
  Check(form->Searching(), "the search runs");

  if (closeFirst) {
    form->close();
    Check(!form->isVisible() && form->Searching(), "closing the triple window keeps the search");
  }
  w.Form1->close();
}

}  // namespace

int main(int argc, char** argv) {
  const bool closeFirst = !(argc > 1 && std::strcmp(argv[1], "window-open") == 0);
  QApplication app(argc, argv);
  tessora::ui::InitApplication(app);
  NoBoxes boxes;
  tessora::platform::SetMessageSink(&boxes);
  tessora::uitest::SearchGate gate;

  const int code = tessora::ui::RunProgram([&](Windows& w) {
    QTimer::singleShot(0, &app,
                       [&w, &gate, closeFirst] { StartSearchAndQuit(w, gate, closeFirst); });
  });

  // The run function has returned: the search must have been told to stop and have answered.
  Check(code == 0, "the message loop ended normally");
  Check(gate.Entered() == 1, "one search was started");
  Check(gate.Cancelled() == 1 && gate.Returned() == 1, "the search was stopped before the end");
  tessora::platform::SetMessageSink(nullptr);
  std::fprintf(stderr, "%s\n", gFailures == 0 ? "PASS" : "FAILED");
  return gFailures == 0 ? 0 : 1;
}
