// A seeded random walk of real key and mouse events over the whole window set, with the
// program's invariants checked after every step.
//
// Replay a failure with the seed and step count it printed:
//   TESSORA_EXERCISER_SEED=1234 TESSORA_EXERCISER_STEPS=5000 ctest -R ui_exerciser_test -V
// TESSORA_EXERCISER_TRACE=1 prints every step as it runs, then the boxes seen, the slowest
// steps and the commands completed. A longer run over many seeds:
//   for s in $(seq 1 50); do TESSORA_EXERCISER_SEED=$s TESSORA_EXERCISER_STEPS=10000 ctest
//     --test-dir build/dev -R ui_exerciser_test --output-on-failure || break; done

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "core/numbertext.h"
#include "platform/application.h"
#include "platform/stringgrid.h"
#include "uitestfixture.h"

using tessora::platform::MessageButtons;
using tessora::platform::MessageIcon;
using tessora::platform::MessageRequest;
using tessora::platform::MessageResult;
using tessora::platform::StringGrid;
using tessora::uitest::AllWindows;

namespace {

// A fixed default makes a run without TESSORA_EXERCISER_SEED repeat the same walk every time; the
// seed is printed at the start so that another one can be repeated too.
constexpr std::uint64_t kDefaultSeed = 20261215;
// Keeps a Debug or sanitizer build under a minute on two shared cores.
constexpr long kDefaultSteps = 4000;

// The exerciser must not wander into work that takes seconds: a triple search that asks no
// question and a fill on a table of a million rows are real but slow.
constexpr double kMaxTriplePairs = 200'000;
// Compared with RowCount(), which is one more than the number of data rows, so a table of 19,999
// data rows still passes.
constexpr std::int32_t kMaxFillTableRows = 20'000;

// Falls back only when the variable is unset or empty. A text without leading digits reads as 0,
// not as the fallback, and reading stops at the first character that is no digit.
std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::strtoull(text, nullptr, 10);
}

// Records every box and answers it as a cautious user would: OK, and No to every question.
class PermissiveSink : public tessora::platform::MessageSink {
 public:
  // Answers at once, so no step ever blocks on a box. CheckBoxes tells a step's own boxes by how
  // far `shown` has grown, so entries must only be appended. TripleSearchLooksCheap relies on the
  // No given here.
  MessageResult Show(const MessageRequest& request) override {
    shown.push_back(request);
    return request.buttons == MessageButtons::YesNo ? MessageResult::No : MessageResult::Ok;
  }
  std::vector<MessageRequest> shown;
};

// A round trip: the text has to be exactly what RealToText writes for the value it parses to. A
// number spelt in another way is refused, and so is a text whose parsing throws.
bool IsNumberText(const QString& text) {
  try {
    const std::string s = text.toStdString();
    return tessora::RealToText(tessora::TextToReal(s)) == s;
  } catch (const std::exception&) {
    return false;
  }
}

// What a result cell may hold when the program wrote it.
bool IsResultText(const QString& text) {
  // An empty cell counts as a result, since a row without enough input has nothing to show.
  return text.isEmpty() || text == QStringLiteral("勾大于股") || text == QStringLiteral("是") ||
         text == QStringLiteral("不是") || IsNumberText(text);
}

// "5（25的平方根）": a root with the square it was taken of.
bool IsRootText(const QString& text) {
  static const QString open = QStringLiteral("（"), tail = QStringLiteral("的平方根）");
  const qsizetype at = text.indexOf(open);
  // In "5（25的平方根）" the bracket is at 1 and the tail takes 5 of the 9 characters, which leaves 9 -
  // 1 - 1 - 5 = 2 characters, "25", for the second number. Both parts must be number texts; that 5
  // is the root of 25 is not checked here.
  if (at < 0 || !text.endsWith(tail)) return false;
  return IsNumberText(text.left(at)) &&
         IsNumberText(text.mid(at + open.size(), text.size() - at - open.size() - tail.size()));
}

// A plain substring search on the lowered text, so "INF", "-inf" and "NaN" are found wherever they
// stand in a label.
bool MentionsNonFinite(const QString& text) {
  const QString lower = text.toLower();
  return lower.contains(QStringLiteral("inf")) || lower.contains(QStringLiteral("nan"));
}

// Texts a number box may refuse, round or overflow on, mixed with a few ordinary ones so that a
// paste sometimes succeeds. The order matters to a replay: PickOf chooses by index, so adding or
// moving an entry changes the walk of every seed.
QStringList JunkTexts() {
  QStringList junk = {
      "1.2.3",
      "-5",
      "1e5000",
      "-1e5000",
      "1e-5000",
      "1E15",
      "1.5E-7",
      "inf",
      "nan",
      "-0",
      "+7",
      " 5",
      "5 ",
      "",
      ".",
      "..",
      "0x1F",
      "$10",
      "２",
      "勾",
      "1,5",
      "1\n2",
      "\t3",
      "1e308",
      "1e4932",
      "1.2e4931",
      "4.9e-324",
      "3.64519953188247460253e-4951",
      "0.1",
      "0",
      "00",
      "007",
      "3",
      "4",
      "5",
      "12",
      "13",
      "1.5",
      "2147483647",
      "2147483648",
      "-2147483648",
      "99999999999",
      "999999",
      "1000000",
      "1000001",
      "123456789012345678901234567890",
      "0.000000000000000000000000000001",
      "-0.5",
      "9.99999999999999999999",
      "1.4142135623731",
      "勾大于股",
      "是",
  };
  // The three long texts are ten thousand nines, 10^9999 written out, and 10^-9999 written out.
  // EnterText pastes texts of this length and never types them.
  junk << QString(10000, QLatin1Char('9'));
  junk << QStringLiteral("1") + QString(9999, QLatin1Char('0'));
  junk << QStringLiteral("0.") + QString(9998, QLatin1Char('0')) + QStringLiteral("1");
  return junk;
}

// Bounds for the triple window: small spans, spans at the question's edges, the ends of the
// 32-bit range, negatives, zero and texts that are no integer.
const QStringList kTripleBounds = {
    "1",          "2",     "3",         "5",          "20",         "100",         "150",
    "0",          "00",    "+0",        "-3",         "-150",       "3999",        "4000",
    "9999",       "10000", "10001",     "2147483647", "2147483640", "-2147483648", "-2147483647",
    "2147483648", "1.5",   " 7",        "7 ",         "",           "abc",         "99999999999",
    "$10",        "0x20",  "100000000", "99999999",
};

// One queued action. Gestures only describe what to do; nothing reaches a window until the main
// loop calls `run`, and the invariants are checked after each such call.
struct Step {
  QString what;
  std::function<void()> run;
  // A step that only makes sense where its gesture began (a key of a typed burst) is dropped
  // once the focus has gone elsewhere.
  std::function<bool()> stillApt;
};

// A crash or an exception that escapes a handler ends the process before Qt Test can report;
// this still tells which seed and step to replay.
std::uint64_t gSeed = 0;
// Set just before a step runs, so that the terminate handler names the step in progress. It is a
// global because the handler takes no argument and cannot reach the test object.
long gStep = 0;
// The offscreen platform warns at every raise of a window; thousands of them would only bury
// the report.
QtMessageHandler gQtHandler = nullptr;
// Passes everything but the raise() warning on to the handler that qInstallMessageHandler()
// replaced, so other warnings still appear in the test output.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("does not support raise()"))) return;
  gQtHandler(type, context, message);
}

// Installed with std::set_terminate, which does not allow its handler to return; hence the abort
// at the end.
void ReportTermination() {
  std::fprintf(stderr, "exerciser terminated at seed %llu, step %ld\n",
               static_cast<unsigned long long>(gSeed), gStep);
  std::abort();
}

}  // namespace

// Gestures append steps to `pending`; the main loop takes one step at a time, runs it, lets events
// settle and checks every invariant. A new gesture is chosen only when the queue is empty, by the
// window that is active then. The checks draw their sample rows from the same `rng` as the
// gestures, so changing how many rows a check samples also changes the walk that a given seed
// produces.
class ExerciserTest : public QObject {
  Q_OBJECT

  Windows w;
  // The program holds a plain pointer to this sink from initTestCase on; cleanupTestCase takes it
  // back before the test object goes.
  PermissiveSink sink;
  std::mt19937_64 rng;
  std::uint64_t seed = kDefaultSeed;
  long step = 0;
  QStringList recent;  // the last steps, for the failure report
  // A gesture may queue dozens of steps, and they all run or are dropped before the next gesture
  // is chosen.
  std::deque<Step> pending;
  // Built once, because the list holds strings of ten thousand characters.
  QStringList junk = JunkTexts();

  // What the checks must remember of one grid from step to step.
  struct GridWatch {
    // Turns null if the grid is destroyed, which CheckAll reports instead of following a dead
    // pointer.
    QPointer<StringGrid> grid;
    // Data rows at the last check, without the header row. A larger count now means that rows were
    // added since, and those must be empty.
    std::int32_t lastRows = 0;
    // Texts the exerciser itself left in result cells, by row.
    std::map<std::int32_t, QString> typed;
  };
  // The slots connected in Watch refer to their entry by index, so entries must not be moved or
  // removed once Watch has run.
  std::vector<GridWatch> grids;
  // Texts the exerciser put into result boxes of the basic window.
  std::map<const QLineEdit*, QString> typedIntoResult;
  std::map<QString, int> boxCounts;
  std::map<QString, int> done;
  // Whether Form3 was visible after the previous step; together with its state now, this shows
  // that a step closed it.
  bool form3Shown = false;
  bool trace = false;
  qint64 checkNanos = 0;
  std::multimap<qint64, QString>
      slowest;  // milliseconds, step  // completed commands, for the trace summary
  std::unique_ptr<QSignalSpy> terminating;

  // --- lookup ---------------------------------------------------------------------------

  template <class T>
  T* Find(QWidget* window, const char* name) const {
    // Looks through all descendants, and both the object name and the type must match. Callers
    // have to expect null, for a missing window as well as for a missing control.
    return window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
  }

  // Gives 0 to n - 1, and n must be at least 1. The C++ standard fixes the output of mt19937_64
  // but not the method of the distributions, so a seed repeats its walk only with the same
  // standard library.
  int Pick(int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(rng)); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng); }
  // The list must not be empty, since Pick needs at least one value to choose from.
  template <class T>
  T PickOf(const QList<T>& list) {
    return list[Pick(static_cast<int>(list.size()))];
  }

  // --- events ---------------------------------------------------------------------------

  static QWidget* KeyTarget() {
    // Keys go where a real keyboard would send them: to the focus widget, else to the active
    // window. With neither, the key is lost, but the step still counts and the invariants are
    // still checked.
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) target = QApplication::activeWindow();
    return target;
  }
  static void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    if (QWidget* target = KeyTarget()) QTest::keyClick(target, Qt::Key(key), mods);
  }
  static void Char(QChar ch) {
    QWidget* target = KeyTarget();
    if (target == nullptr) return;
    // Control characters cannot be typed as text, so a line break and a tab become the keys a user
    // would press for them; "1\n2" is typed as 1, Return, 2. The other control characters are
    // skipped.
    if (ch == QLatin1Char('\n')) {
      QTest::keyClick(target, Qt::Key_Return);
    } else if (ch == QLatin1Char('\t')) {
      QTest::keyClick(target, Qt::Key_Tab);
    } else if (ch.unicode() < 0x20) {
      return;
    } else if (ch.unicode() < 0x80) {
      QTest::keyClick(target, ch.toLatin1());
    } else {
      // The keyClick overload for characters covers only ASCII. Characters such as "２" or "勾" have
      // no key of their own here, so they are sent as the text of an unknown key, much as an input
      // method would deliver them.
      QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
  }
  // A click into a window that is not active activates it first, as the desktop does.
  static void Click(QWidget* widget, QPoint at = {}) {
    // Steps are queued ahead of time, so a dialog may have closed before its click is due. Such a
    // click is simply lost, which lets the long gestures run on when the program refuses one of
    // their parts.
    if (widget == nullptr || !widget->isVisible()) return;
    if (QApplication::activeWindow() != widget->window()) Activate(widget->window());
    // A default QPoint makes Qt Test click the centre of the widget.
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
  }

  // --- gestures -------------------------------------------------------------------------

  void Add(QString what, std::function<void()> run) {
    // Steps added here have no `stillApt`, so they run wherever the focus is by then.
    pending.push_back({std::move(what), std::move(run), {}});
  }

  // A text typed key by key; every key is a step of its own, since each may evaluate a row.
  void TypeText(const QString& text) {
    // Shared by all keys of this burst. The first key notes the focus widget before it is sent,
    // and the later ones compare with it.
    auto anchor = std::make_shared<QPointer<QWidget>>();
    auto started = std::make_shared<bool>(false);
    for (const QChar ch : text) {
      pending.push_back({QStringLiteral("type '%1'").arg(ch),
                         [ch, anchor, started] {
                           if (!*started) *anchor = QApplication::focusWidget();
                           *started = true;
                           Char(ch);
                         },
                         [anchor, started] {
                           // The first key is always apt. If it moves the focus, as the Tab in
                           // "\t3" may, the rest of the burst is dropped and does not land in
                           // another control. The QPointer also drops the rest if the widget has
                           // been destroyed.
                           return !*started || (*anchor && QApplication::focusWidget() == *anchor);
                         }});
    }
  }

  // Half the time one of the fixed shapes, otherwise a run of random digits, which may begin with
  // zeros.
  QString RandomNumberText() {
    static const QStringList shapes = {"3", "4",  "5",   "12",   "13",  "1.5", "0",
                                       ".", "5.", "007", "2.25", "1e3", "-2",  "x"};
    if (Chance(0.5)) return PickOf(shapes);
    QString text;
    // Mostly 1 to 5 digits; one time in ten the length is drawn from 1 to 25, so that long numbers
    // occur as well.
    const int n = 1 + Pick(Chance(0.1) ? 25 : 5);
    for (int i = 0; i < n; ++i) text += QChar('0' + Pick(10));
    // The point may land at either end too: "42" can become ".42", "4.2" or "42.".
    if (Chance(0.3)) text.insert(Pick(static_cast<int>(text.size()) + 1), QLatin1Char('.'));
    return text;
  }

  // Select the whole text as a user does with the keyboard, put junk on the clipboard, paste.
  void PasteJunk(const QString& text) {
    // Drawn while the step is queued, so that its name in the report can already say whether the
    // paste replaces the whole text.
    const bool selectAll = Chance(0.7);
    const bool ctrlV = Chance(0.15);
    Add(QStringLiteral("paste \"%1\"%2").arg(text.left(40), selectAll ? " over all" : ""), [=] {
      // Set when the step runs, not when it is queued. FillFields may queue several pastes at
      // once, and setting the clipboard early would leave only the last text for all of them; a
      // Ctrl+C or Ctrl+X in between could replace it as well.
      QApplication::clipboard()->setText(text);
      if (selectAll) {
        Key(Qt::Key_Home);
        Key(Qt::Key_End, Qt::ShiftModifier);
      }
      if (ctrlV) {
        Key(Qt::Key_V, Qt::ControlModifier);
      } else {
        Key(Qt::Key_Insert, Qt::ShiftModifier);
      }
    });
  }

  // One key, each with the same chance. Some of them move the focus or change the clipboard, so
  // this also varies the state in which the next gesture starts.
  void SomeKey() {
    static const QList<std::pair<int, Qt::KeyboardModifiers>> keys = {
        {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Delete, Qt::NoModifier},
        {Qt::Key_Return, Qt::NoModifier},    {Qt::Key_Escape, Qt::NoModifier},
        {Qt::Key_Left, Qt::NoModifier},      {Qt::Key_Right, Qt::NoModifier},
        {Qt::Key_Up, Qt::NoModifier},        {Qt::Key_Down, Qt::NoModifier},
        {Qt::Key_Home, Qt::NoModifier},      {Qt::Key_End, Qt::NoModifier},
        {Qt::Key_PageUp, Qt::NoModifier},    {Qt::Key_PageDown, Qt::NoModifier},
        {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End, Qt::ControlModifier},
        {Qt::Key_Tab, Qt::NoModifier},       {Qt::Key_Backtab, Qt::ShiftModifier},
        {Qt::Key_A, Qt::ControlModifier},    {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_C, Qt::ControlModifier},    {Qt::Key_Z, Qt::ControlModifier},
        {Qt::Key_Space, Qt::NoModifier},     {Qt::Key_Minus, Qt::NoModifier},
        {Qt::Key_E, Qt::NoModifier},         {Qt::Key_Period, Qt::NoModifier},
    };
    const auto [key, mods] = PickOf(keys);
    Add(QStringLiteral("key %1").arg(QKeySequence(QKeyCombination(mods, Qt::Key(key))).toString()),
        [key, mods] { Key(key, mods); });
  }

  // Queues the bare shortcut only. If it opens a dialog, that dialog becomes the active window and
  // NextGesture goes on with random input there, whereas RowCommand and FillCommand try to carry a
  // command through to its end.
  void MenuShortcut(bool batch) {
    static const QList<std::pair<int, Qt::KeyboardModifiers>> common = {
        {Qt::Key_F2, Qt::NoModifier}, {Qt::Key_F3, Qt::NoModifier}, {Qt::Key_F4, Qt::NoModifier},
        {Qt::Key_F8, Qt::NoModifier}, {Qt::Key_R, Qt::AltModifier},
    };
    static const QList<std::pair<int, Qt::KeyboardModifiers>> rows = {
        {Qt::Key_Insert, Qt::ControlModifier}, {Qt::Key_Delete, Qt::ControlModifier},
        {Qt::Key_D, Qt::ControlModifier},      {Qt::Key_K, Qt::ControlModifier},
        {Qt::Key_L, Qt::ControlModifier},      {Qt::Key_F5, Qt::ShiftModifier},
        {Qt::Key_F6, Qt::ShiftModifier},       {Qt::Key_C, Qt::AltModifier},
    };
    // The row shortcuts are offered only for the batch window, three times in four; otherwise the
    // choice is among the common ones.
    const auto [key, mods] = batch && Chance(0.75) ? PickOf(rows) : PickOf(common);
    Add(QStringLiteral("shortcut %1")
            .arg(QKeySequence(QKeyCombination(mods, Qt::Key(key))).toString()),
        [key, mods] { Key(key, mods); });
  }

  void ClickNamed(QWidget* window, const char* name) {
    // Looked up while queuing. If the control does not exist at that moment, no click is queued,
    // but the other steps of the same gesture still are. The step keeps a plain pointer, which
    // relies on windows keeping their controls once these are made.
    auto* control = Find<QWidget>(window, name);
    if (control == nullptr) return;
    Add(QStringLiteral("click %1").arg(QString::fromLatin1(name)), [control] {
      // The text field of an editable combo box is a child widget of its own, and clicking it puts
      // the cursor there instead of opening the list.
      if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit()) {
        Click(combo->lineEdit());
      } else {
        Click(control);
      }
    });
  }

  void Form1Gesture() {
    static const char* const entries[] = {"Agou", "Agu", "Bgou",  "Bxian", "Cgu", "Cxian",
                                          "Dgou", "Dgu", "Dxian", "Eds",   "Fsqr"};
    static const char* const results[] = {"Axian", "Bgu", "Cgou", "Emi", "Fsqrt"};
    static const char* const buttons[] = {"Acal", "Bcal", "Ccal", "Dcal", "Ecal", "Fcal"};
    // Of eight equal chances, two click an entry box, one a result box or button, two type a
    // number, one pastes junk and two press some key. The numbers given to Pick for the name
    // arrays must match their lengths: 11, 5 and 6.
    switch (Pick(8)) {
      case 0:
      case 1:
        ClickNamed(w.Form1, entries[Pick(11)]);
        break;
      case 2:
        ClickNamed(w.Form1, Chance(0.5) ? results[Pick(5)] : buttons[Pick(6)]);
        break;
      case 3:
      case 4: {
        const QString text = RandomNumberText();
        Add(QStringLiteral("type \"%1\"").arg(text), [text] {
          // The whole number is one step here, unlike in TypeText, so the invariants are checked
          // once after it and not after every digit.
          if (QWidget* target = KeyTarget()) QTest::keyClicks(target, text);
        });
        break;
      }
      case 5:
        PasteJunk(PickOf(junk));
        break;
      default:
        SomeKey();
        break;
    }
  }

  // Only grids that can be seen take part, since Click ignores a hidden one. Null means that no
  // grid is visible, and the caller then queues nothing.
  StringGrid* SomeGrid() {
    QList<StringGrid*> shown;
    for (auto& g : grids) {
      if (g.grid && g.grid->isVisible()) shown << g.grid;
    }
    return shown.isEmpty() ? nullptr : PickOf(shown);
  }

  void Form2Gesture() {
    // Of twelve equal chances, two click a cell, one a row header, three type a number, one pastes
    // junk, three press some key, one makes a whole row command and one a whole fill.
    switch (Pick(12)) {
      case 10:
        RowCommand();
        break;
      case 11:
        FillCommand();
        break;
      case 0:
      case 1: {
        StringGrid* grid = SomeGrid();
        if (grid == nullptr) break;
        const int rows = grid->model()->rowCount(), cols = grid->model()->columnCount();
        // rowAt() gives -1 when there is no row at that height, hence the lower bound. The click
        // goes to one of the nine rows from the top visible one, cut off at the end of the table:
        // with 10 rows and the top at 3, a draw of 8 gives 11 and becomes row 9.
        const int top = std::max(grid->rowAt(0), 0);
        const int row = std::min(top + Pick(9), rows - 1), col = Pick(cols);
        Add(QStringLiteral("click %1 cell (%2, %3)")
                .arg(grid->objectName())
                .arg(col + 1)
                .arg(row + 1),
            [grid, row, col] {
              if (!grid) return;
              const QModelIndex index = grid->model()->index(row, col);
              const QRect rect = grid->visualRect(index);
              // A table view takes its mouse events on the viewport, and visualRect() is in
              // viewport coordinates, so the two belong together. An index outside the model has
              // no valid rectangle and is not clicked.
              if (rect.isValid()) Click(grid->viewport(), rect.center());
            });
        break;
      }
      case 2: {
        StringGrid* grid = SomeGrid();
        if (grid == nullptr) break;
        Add(QStringLiteral("click %1 header").arg(grid->objectName()), [grid] {
          if (grid) Click(grid->verticalHeader()->viewport(), QPoint(5, 5));
        });
        break;
      }
      case 3:
      case 4:
      case 5:
        TypeText(RandomNumberText());
        break;
      case 6:
        PasteJunk(PickOf(junk));
        break;
      default:
        SomeKey();
        break;
    }
  }

  void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Add(QStringLiteral("key %1").arg(QKeySequence(QKeyCombination(mods, Qt::Key(key))).toString()),
        [key, mods] { Key(key, mods); });
  }

  // Picks an entry of a drop-down list with the arrow keys, as the dialogs expect.
  void ChooseFromList(QWidget* dialog, const char* combo) {
    ClickNamed(dialog, combo);
    // Half the time seven Ups first bring a list of up to eight entries to its start, so the Downs
    // that follow pick one of the first seven entries. Otherwise the Downs count from whatever was
    // chosen before.
    if (Chance(0.5)) {
      for (int i = 0; i < 7; ++i) Press(Qt::Key_Up);
    }
    for (int i = Pick(7); i > 0; --i) Press(Qt::Key_Down);
  }

  QString SomeRowText() {
    static const QStringList texts = {"1", "2", "3", "5", "8", "9", "0", "00", "12", "007"};
    // Mostly row numbers that can be used, because a fill is refused early if nearly every field
    // holds junk.
    return Chance(0.9) ? PickOf(texts) : PickOf(junk);
  }

  void EnterText(QWidget* dialog, const char* box, const QString& text) {
    // The click gives the box the focus; the keys that follow carry no target of their own and go
    // wherever the focus is.
    ClickNamed(dialog, box);
    // Nobody types ten thousand digits; they paste them.
    if (text.size() > 40 || Chance(0.6)) {
      // Each typed character is a step with a full check after it, so typing ten thousand digits
      // would use up more than the 4000 steps of a default run.
      PasteJunk(text);
    } else {
      // Clears only the last four characters. A longer old text stays in front of the new one:
      // "12345" with "7" typed becomes "17".
      Press(Qt::Key_End);
      for (int i = 0; i < 4; ++i) Press(Qt::Key_Backspace);
      TypeText(text);
    }
  }

  // A whole row command as a user makes it: the menu shortcut, the count if it takes one, the
  // table, OK.
  void RowCommand() {
    // Commands that need no count and go straight to the choice of table in Form3.
    static const QList<std::pair<int, Qt::KeyboardModifiers>> single = {
        {Qt::Key_Insert, Qt::ControlModifier},
        {Qt::Key_Delete, Qt::ControlModifier},
        {Qt::Key_L, Qt::ControlModifier},
        {Qt::Key_C, Qt::AltModifier},
    };
    // Ordinary counts, zero, a negative one, one with a sign, and values at and beyond the end of
    // the 32-bit range, so that adding a count to the current rows is tried where it could
    // overflow.
    static const QStringList counts = {"1",  "2",          "3",      "7",           "30",
                                       "0",  "1000",       "999990", "99999999999", "1000000",
                                       "-5", "2147483647", "20000",  "2147483646",  "+2"};
    if (Chance(0.5)) {
      const auto [key, mods] = PickOf(single);
      Press(key, mods);
    } else {
      Press(Chance(0.5) ? Qt::Key_D : Qt::Key_K, Qt::ControlModifier);
      EnterText(w.Form4, "information", PickOf(counts));
      ClickNamed(w.Form4, "ok");
    }
    // Nothing waits for a dialog to appear. If the count was refused and Form3 never opened, its
    // clicks are ignored, while the arrow keys still go to whatever has the focus.
    ChooseFromList(w.Form3, "addto");
    ClickNamed(w.Form3, "ok");
  }

  // A whole fill as a user makes it: the dialog, its fields one by one, the add button.
  void FillCommand() {
    const bool progression = Chance(0.5);
    QWidget* dialog = progression ? static_cast<QWidget*>(w.Form6) : w.Form5;
    Press(progression ? Qt::Key_F6 : Qt::Key_F5, Qt::ShiftModifier);
    FillFields(dialog);
  }

  void FillFields(QWidget* dialog) {
    // The dialog is told apart by its pointer; Form6 has an operator and a step beyond the fields
    // that both dialogs share.
    const bool progression = dialog == w.Form6;
    static const QStringList starts = {"1", "2", "3"}, ends = {"3", "5", "8"};
    EnterText(dialog, "addvalue", Chance(0.85) ? RandomNumberText() : PickOf(junk));
    // The usual choices never cross, as the largest start is 3 and the smallest end is 3. Both are
    // usual in 0.8 x 0.8 = 64% of fills; the others also try reversed ranges, zero and junk.
    EnterText(dialog, "addbegin", Chance(0.8) ? PickOf(starts) : SomeRowText());
    EnterText(dialog, "addend", Chance(0.8) ? PickOf(ends) : SomeRowText());
    ChooseFromList(dialog, "addtable");
    ChooseFromList(dialog, "addcol");
    if (progression) {
      ChooseFromList(dialog, "addbatchy");
      static const QStringList stepTexts = {"1", "2", "3", "0", "10", "1000"};
      EnterText(dialog, "addbatchz", Chance(0.9) ? PickOf(stepTexts) : PickOf(junk));
    }
    ClickAdd(dialog);
  }

  void ClickAdd(QWidget* dialog) {
    Add(QStringLiteral("click add"), [this, dialog] {
      // Asked when the step runs, because only then have the steps before it chosen the table. If
      // the table is too large the click is left out and the dialog stays open for later gestures.
      if (!FillLooksCheap(dialog)) return;
      if (trace) {
        QStringList fields;
        for (const char* name : {"addvalue", "addbegin", "addend", "addbatchz"}) {
          if (auto* box = Find<QLineEdit>(dialog, name)) fields << box->text();
        }
        for (const char* name : {"addtable", "addcol", "addbatchy"}) {
          if (auto* box = Find<QComboBox>(dialog, name)) fields << box->currentText();
        }
        std::fprintf(stderr, "   fill with %s\n", qPrintable(fields.join(QStringLiteral(" | "))));
      }
      Click(Find<QWidget>(dialog, "add"));
      if (!dialog->isVisible()) ++done[QStringLiteral("fills")];
    });
  }

  void Form3Gesture() {
    // Two chances in six click OK, so the walk does not stay in this dialog for long.
    switch (Pick(6)) {
      case 0:
        ClickNamed(w.Form3, "addto");
        break;
      case 1:
        Add("key Down", [] { Key(Qt::Key_Down); });
        break;
      case 2:
        Add("key Up", [] { Key(Qt::Key_Up); });
        break;
      case 3:
        if (Chance(0.3)) {
          PasteJunk(PickOf(QStringList{QStringLiteral("全部"), QStringLiteral("平方"), QString()}));
        } else {
          SomeKey();
        }
        break;
      default:
        ClickNamed(w.Form3, "ok");
        break;
    }
  }

  void Form4Gesture() {
    static const QStringList counts = {"1",       "2",          "3",          "7",  "0",
                                       "00",      "1000",       "999990",     "-5", "99999999999",
                                       "1000000", "2147483647", "2147483646", " 4", "+2"};
    // As in Form3, two of the chances click OK. The count may be typed or pasted before that, or
    // the box may be left as it was, so that OK also meets an unchanged text.
    switch (Pick(5)) {
      case 0:
        ClickNamed(w.Form4, "information");
        break;
      case 1:
        TypeText(PickOf(counts));
        break;
      case 2:
        PasteJunk(Chance(0.7) ? PickOf(counts) : PickOf(junk));
        break;
      default:
        ClickNamed(w.Form4, "ok");
        break;
    }
  }

  // Both fill dialogs: Form6 has the operator and the step in addition.
  void FillGesture(QWidget* dialog) {
    const bool progression = dialog == w.Form6;
    static const char* const fields5[] = {"addvalue", "addbegin", "addend", "addtable", "addcol"};
    static const char* const fields6[] = {"addvalue", "addbegin",  "addend",   "addtable",
                                          "addcol",   "addbatchy", "addbatchz"};
    static const QStringList rowsTexts = {"1", "2", "3", "8", "9", "0", "00", "12", "100"};
    // Of ten equal chances, two click a field, one types, one presses Down, one pastes, one
    // presses some key, two fill in the whole dialog and two click the add button on whatever the
    // fields hold. The last case keeps half-filled dialogs in the walk.
    switch (Pick(10)) {
      case 0:
      case 1:
        ClickNamed(dialog, progression ? fields6[Pick(7)] : fields5[Pick(5)]);
        break;
      case 2:
        TypeText(Chance(0.5) ? PickOf(rowsTexts) : RandomNumberText());
        break;
      case 3:
        Add("key Down", [] { Key(Qt::Key_Down); });
        break;
      case 4:
        PasteJunk(Chance(0.3) ? PickOf(junk) : PickOf(rowsTexts));
        break;
      case 7:
      case 8:
        FillFields(dialog);
        break;
      case 5:
        SomeKey();
        break;
      default:
        ClickAdd(dialog);
        break;
    }
  }

  bool FillLooksCheap(QWidget* dialog) const {
    auto* table = Find<QComboBox>(dialog, "addtable");
    if (table == nullptr || w.Form2 == nullptr) return true;
    for (const auto& g : grids) {
      if (!g.grid) continue;
      const tessora::BatchTable* t = g.grid->Table();
      // The combo box shows a table by its FillName(), so that is how the chosen table is found
      // among the watched grids.
      if (t && QString::fromStdString(t->FillName()) == table->currentText()) {
        return t->RowCount() <= kMaxFillTableRows;
      }
    }
    // A text that names no table goes through to the program, whose answer to it is worth testing.
    return true;
  }

  void Form7Gesture() {
    static const char* const boxes[] = {"goumin", "goumax", "gumin", "gumax"};
    switch (Pick(7)) {
      case 0:
      case 1:
        ClickNamed(w.Form7, boxes[Pick(4)]);
        break;
      case 2:
        PasteJunk(Chance(0.8) ? PickOf(kTripleBounds) : PickOf(junk));
        break;
      case 3:
        TypeText(Chance(0.8) ? PickOf(kTripleBounds) : RandomNumberText());
        break;
      case 4:
        SomeKey();
        break;
      default:
        // The cost is judged when the step runs, since the bounds may have been edited up to then.
        Add(QStringLiteral("click gocal"), [this] {
          if (TripleSearchLooksCheap()) Click(Find<QWidget>(w.Form7, "gocal"));
        });
        break;
    }
  }

  // True unless the search would run without its question over more pairs than a step may
  // take: the question is answered No, so large spans cost nothing.
  bool TripleSearchLooksCheap() const {
    // 64 bits wide, so that the difference between the two ends of the 32-bit range, 4294967295,
    // does not overflow below.
    std::int64_t b[4];
    static const char* const names[] = {"goumin", "goumax", "gumin", "gumax"};
    for (int i = 0; i < 4; ++i) {
      auto* box = Find<QLineEdit>(w.Form7, names[i]);
      if (box == nullptr) return true;
      try {
        b[i] = tessora::TextToInt(box->text().toStdString());
      } catch (const std::exception&) {
        return true;  // refused before any work
      }
    }
    const std::int64_t aMin = b[0], aMax = b[1], bMin = b[2], bMax = b[3];
    // 1 to 4000 has a difference of 3999 and is asked about; 1 to 3999 is not. These limits also
    // bound the loop below to 3999 rounds, and they must agree with the ones the program uses for
    // its question.
    if (aMax - aMin >= 3999 || bMax - bMin >= 9999) return true;  // asked, answered No
    double pairs = 0;
    for (std::int64_t k = 0; aMin + k <= aMax; ++k) {
      // For each step up in the first leg the second leg starts one higher. Bounds 3 to 5 and 4 to
      // 6 give 3 + 2 + 1 = 6 pairs. The largest search that asks no question has about 32 million
      // pairs, far above the limit. Reversed bounds count as 0 and are let through.
      pairs += static_cast<double>(std::max<std::int64_t>(0, bMax - (bMin + k) + 1));
    }
    return pairs <= kMaxTriplePairs;
  }

  void WindowGesture() {
    QList<QWidget*> shown;
    for (QWidget* window : AllWindows(w)) {
      if (window && window->isVisible()) shown << window;
    }
    // Queues nothing when no window is visible; the main loop gives up with a report after 20
    // tries.
    if (shown.isEmpty()) return;
    QWidget* window = PickOf(shown);
    // The two main windows are never closed here, because CheckAlive requires one of them to be
    // visible and the program not to have ended. Other windows are closed in 40% of the cases and
    // activated otherwise.
    if (window != w.Form1 && window != w.Form2 && Chance(0.4)) {
      Add(QStringLiteral("close %1").arg(window->metaObject()->className()), [window] {
        if (window->isVisible()) window->close();
      });
      return;
    }
    Add(QStringLiteral("activate %1").arg(window->metaObject()->className()),
        [window] { Activate(window); });
  }

  static void Activate(QWidget* window) {
    if (!window->isVisible()) return;
    // The wait is short and its result is ignored: a window that cannot become active, for example
    // behind a modal dialog, is no failure, and the next gesture looks at the active window
    // afresh.
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window, 200);
  }

  void NextGesture() {
    QWidget* active = QApplication::activeWindow();
    if (active == nullptr || !active->isVisible()) {
      WindowGesture();
      if (pending.empty()) return;
      return;
    }
    const int roll = Pick(100);
    // Rolls 0 to 7 change the window. Rolls 8 to 15 press a menu shortcut, but only in a main
    // window; in a dialog they fall through to that dialog's own gesture.
    if (roll < 8) return WindowGesture();
    if (roll < 16 && (active == w.Form1 || active == w.Form2)) {
      return MenuShortcut(active == w.Form2);
    }
    if (active == w.Form1) return Form1Gesture();
    if (active == w.Form2) return Form2Gesture();
    if (active == w.Form3) return Form3Gesture();
    if (active == w.Form4) return Form4Gesture();
    if (active == w.Form5 || active == w.Form6) return FillGesture(active);
    if (active == w.Form7) return Form7Gesture();
    // The help window takes no input; a user soon goes elsewhere.
    if (Chance(0.5)) return WindowGesture();
    // Keys are still sent now and then, to see that they do no harm there.
    SomeKey();
  }

  // --- invariants -----------------------------------------------------------------------

  QString CheckAlive() const {
    // Must come before the other checks, which follow the window pointers without testing them.
    for (QWidget* window : AllWindows(w)) {
      if (window == nullptr) return QStringLiteral("a window is gone");
    }
    // Equal visibility means both or neither, and each is wrong: the basic and the batch window
    // take turns.
    if (w.Form1->isVisible() == w.Form2->isVisible()) {
      return QStringLiteral("not exactly one main window visible");
    }
    if (terminating->count() != 0) return QStringLiteral("the program ended");
    return {};
  }

  QString CheckBoxes(std::size_t before) {
    // `before` is the number of boxes shown when the step began, so only those of this step are
    // judged.
    const std::size_t count = sink.shown.size() - before;
    for (std::size_t i = before; i < sink.shown.size(); ++i) {
      const MessageRequest& box = sink.shown[i];
      ++boxCounts[box.caption + QStringLiteral(": ") + box.text.left(60)];
      // Each kind of box has its own fixed caption. A message that reaches the user by another
      // route, such as the text of an unexpected exception, would show up as a pair not listed
      // here.
      const bool fits = (box.icon == MessageIcon::Warning && box.caption == "警告") ||
                        (box.icon == MessageIcon::Stop && box.caption == "Tessora") ||
                        (box.icon == MessageIcon::Question && box.caption == "勾股范围过大") ||
                        (box.icon == MessageIcon::Information && box.caption == "关于本软件");
      if (!fits || box.text.isEmpty()) {
        return QStringLiteral("unexpected box \"%1\": %2").arg(box.caption, box.text);
      }
    }
    // One step is one small user action and should lead to one message at most; a second box
    // suggests an error reported twice or a handler that went on after its first message.
    if (count > 1) {
      return QStringLiteral("%1 message boxes in one step, the last \"%2\"")
          .arg(count)
          .arg(sink.shown.back().text);
    }
    return {};
  }

  // Rows to look at in a table of `rows` data rows: the first and last few, some at random,
  // and the ones the exerciser typed into.
  std::set<int> SampleRows(int rows, const GridWatch& g) {
    // Rows count from 1 here. Reading every row of a table of up to a million after each step
    // would take far too long, hence the sample; 1000 rows give 1 to 12, 996 to 1000 and six at
    // random, plus the typed and visible ones. `rows` must be at least 1 for Pick, which CheckGrid
    // makes sure of.
    std::set<int> sample;
    for (int r = 1; r <= std::min(rows, 12); ++r) sample.insert(r);
    for (int r = std::max(1, rows - 4); r <= rows; ++r) sample.insert(r);
    for (int i = 0; i < 6; ++i) sample.insert(1 + Pick(rows));
    for (const auto& [row, text] : g.typed) {
      if (row <= rows) sample.insert(row);
    }
    if (StringGrid* grid = g.grid) {
      // The ten rows from the top visible one are what the user is looking at and what the last
      // step most likely changed.
      const int top = std::max(grid->rowAt(0), 0);
      for (int r = top + 1; r <= std::min(rows, top + 10); ++r) sample.insert(r);
    }
    return sample;
  }

  QString CheckGrid(GridWatch& g) {
    StringGrid* grid = g.grid;
    const tessora::BatchTable* table = grid->Table();
    const QString name = grid->objectName();
    if (table == nullptr) return name + QStringLiteral(" shows no table");
    const std::int32_t R = table->RowCount();
    // The count includes the header row, so 2 is the smallest table: the header and one data row.
    if (R < 2) return QStringLiteral("%1 has row count %2").arg(name).arg(R);
    const int rows = R - 1;
    QAbstractItemModel* model = grid->model();
    if (model->rowCount() != rows) {
      return QStringLiteral("%1 shows %2 rows, its table has %3")
          .arg(name)
          .arg(model->rowCount())
          .arg(rows);
    }
    const int result = table->ResultCol();
    // Forget typed texts in rows that no longer exist. If such a row comes back, the old text must
    // not excuse what is found there.
    for (auto it = g.typed.begin(); it != g.typed.end();) {
      it = it->first > rows ? g.typed.erase(it) : std::next(it);
    }
    for (const int r : SampleRows(rows, g)) {
      const QString number = model->headerData(r - 1, Qt::Vertical).toString();
      if (number != QString::number(r)) {
        return QStringLiteral("%1 row %2 is numbered \"%3\"").arg(name).arg(r).arg(number);
      }
      const QString text = model->index(r - 1, result - 1).data().toString();
      const auto typed = g.typed.find(r);
      // A typed text is excused only while the cell still holds exactly that text. Once the
      // program has written over it, the new content has to be a proper result.
      if (!(typed != g.typed.end() && typed->second == text) && !IsResultText(text)) {
        return QStringLiteral("%1 row %2 result \"%3\" is no result text")
            .arg(name)
            .arg(r)
            .arg(text.left(60));
      }
    }
    // Rows that came back after a lower count must come back empty.
    if (rows > g.lastRows) {
      // Going from 8 to 1000 rows looks at 9 to 28, 980 to 1000 and up to 20 random rows between 9
      // and 1000. Both ends matter most, because rows left uncleared tend to be next to the old or
      // the new end.
      std::set<int> added;
      for (int r = g.lastRows + 1; r <= std::min(rows, g.lastRows + 20); ++r) added.insert(r);
      for (int r = std::max(g.lastRows + 1, rows - 20); r <= rows; ++r) added.insert(r);
      for (int i = 0; i < 20; ++i) added.insert(g.lastRows + 1 + Pick(rows - g.lastRows));
      for (const int r : added) {
        // Column 0 of the table is the row number, which the grid shows as its vertical header, so
        // the cells to test start at 1 and lie one column lower in the model.
        for (int c = 1; c < table->ColCount(); ++c) {
          const QString text = model->index(r - 1, c - 1).data().toString();
          if (!text.isEmpty()) {
            return QStringLiteral("%1 added row %2 shows \"%3\" in column %4")
                .arg(name)
                .arg(r)
                .arg(text.left(60))
                .arg(c);
          }
        }
      }
    }
    // Updated only after the added rows have been looked at; done earlier, that check would never
    // find any.
    g.lastRows = rows;
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid() || current.row() >= rows) {
      return QStringLiteral("%1 has its current cell outside the table").arg(name);
    }
    // The always-open editor sits over the current cell, wherever scrolling or a row command
    // has moved it.
    if (grid->isVisible()) {
      const QRect cell = grid->visualRect(current);
      if (!grid->Editor()->isVisible() || grid->Editor()->geometry() != cell) {
        return QStringLiteral(
                   "%1 editor stands at (%2, %3, %4 x %5), its cell (%6, %7) at "
                   "(%8, %9, %10 x %11)")
            .arg(name)
            .arg(grid->Editor()->x())
            .arg(grid->Editor()->y())
            .arg(grid->Editor()->width())
            .arg(grid->Editor()->height())
            .arg(current.column() + 1)
            .arg(current.row() + 1)
            .arg(cell.x())
            .arg(cell.y())
            .arg(cell.width())
            .arg(cell.height());
      }
    }
    // Compared for hidden grids as well. An editor that kept an old text would write it into the
    // wrong cell at the next key.
    if (grid->Editor()->text() != current.data().toString()) {
      return QStringLiteral("%1 editor shows \"%2\" over cell (%3, %4) holding \"%5\"")
          .arg(name, grid->Editor()->text().left(60))
          .arg(current.column() + 1)
          .arg(current.row() + 1)
          .arg(current.data().toString().left(60));
    }
    return {};
  }

  QString CheckBasicWindow() const {
    auto check = [&](const char* name, bool root) -> QString {
      auto* box = Find<QLineEdit>(w.Form1, name);
      if (box == nullptr) return {};
      const QString text = box->text();
      // The five result boxes can be edited by the user too, so a text that the exerciser itself
      // left there is no fault of the program.
      const auto typed = typedIntoResult.find(box);
      if (typed != typedIntoResult.end() && typed->second == text) return {};
      // The three hypotenuse and leg boxes need the form "5（25的平方根）"; a bare "5" is accepted only
      // in Emi and Fsqrt.
      if (text.isEmpty() || (root ? IsRootText(text) : IsNumberText(text))) return {};
      return QStringLiteral("%1 shows \"%2\"").arg(QString::fromLatin1(name), text.left(60));
    };
    for (const auto& [name, root] :
         {std::pair{"Axian", true}, std::pair{"Bgu", true}, std::pair{"Cgou", true},
          std::pair{"Emi", false}, std::pair{"Fsqrt", false}}) {
      if (QString problem = check(name, root); !problem.isEmpty()) return problem;
    }
    // Labels are searched because an overflowing value could be shown there without ever passing
    // through a result box.
    for (QLabel* label : w.Form1->findChildren<QLabel*>()) {
      if (MentionsNonFinite(label->text())) {
        return QStringLiteral("%1 shows \"%2\"").arg(label->objectName(), label->text());
      }
    }
    return {};
  }

  // The triple table against its count line: before any search the start rows, empty; after
  // one, a single empty row for no triple, else one numbered row per triple, each a triple
  // wherever the hypotenuse is exact.
  QString CheckTripleWindow() {
    // A window never opened has no controls yet; they come with its first showing.
    if (!w.Form7->ArrTable) return {};
    QAbstractItemModel* model = w.Form7->ArrTable->model();
    const QString count = w.Form7->xresult->text();
    const int rows = model->rowCount();
    // The row numbers are the fixed column, the vertical header; 勾, 股 and 弦 are cells.
    if (model->columnCount() != 3)
      return QStringLiteral("ArrTable has %1 columns").arg(model->columnCount());
    if (rows < 1) return QStringLiteral("ArrTable has no data row");
    static const QRegularExpression countLine(QStringLiteral("^共计算得到(\\d+)组勾股数$"));
    // -1 stands for no search yet and 0 for a search that found nothing. In both cases the rows
    // must be empty, but only after a search is the number of rows fixed.
    qint64 found = -1;
    if (!count.isEmpty()) {
      const QRegularExpressionMatch m = countLine.match(count);
      if (!m.hasMatch()) return QStringLiteral("xresult reads \"%1\"").arg(count);
      found = m.captured(1).toLongLong();
      // 5 triples need 5 rows; 0 triples still leave one, because the table keeps an empty row.
      if (rows != std::max<qint64>(found, 1)) {
        return QStringLiteral("ArrTable has %1 rows for \"%2\"").arg(rows).arg(count);
      }
    }
    std::set<int> sample;
    for (int r = 0; r < std::min(rows, 10); ++r) sample.insert(r);
    for (int i = 0; i < 5; ++i) sample.insert(Pick(rows));
    // The last row is always looked at, as a search that stopped early or counted wrongly shows
    // there first.
    sample.insert(rows - 1);
    for (const int r : sample) {
      // cells[0] is the row number from the header, cells[1] and cells[2] are the legs, and
      // cells[3] is the hypotenuse.
      QStringList cells{model->headerData(r, Qt::Vertical).toString()};
      for (int c = 0; c < 3; ++c) cells << model->index(r, c).data().toString();
      if (found <= 0) {
        if (!cells.join(QString()).isEmpty()) {
          return QStringLiteral("ArrTable row %1 reads %2 with no triple counted")
              .arg(r + 1)
              .arg(cells.join(", "));
        }
        continue;
      }
      bool ok[3];
      const qint64 j = cells[0].toLongLong(&ok[0]), a = cells[1].toLongLong(&ok[1]),
                   b = cells[2].toLongLong(&ok[2]);
      if (!ok[0] || !ok[1] || !ok[2] || !IsNumberText(cells[3]) || j != r + 1) {
        return QStringLiteral("ArrTable row %1 reads %2").arg(r + 1).arg(cells.join(", "));
      }
      const tessora::Extended c = tessora::TextToReal(cells[3].toStdString());
      // 67108864 is 2^26, so the square of a smaller hypotenuse stays below 2^52 and fits a qint64
      // with room to spare. Larger ones are checked only for their form.
      if (c < 67108864) {
        const qint64 ci = c.ToInt64();
        // Converting back catches a hypotenuse with a fraction, which no triple has. For 3, 4, 5
        // the sum is 9 + 16 = 25 = 5 * 5.
        if (tessora::Extended(ci) != c || a * a + b * b != ci * ci) {
          return QStringLiteral("ArrTable row %1 is no triple: %2")
              .arg(r + 1)
              .arg(cells.join(", "));
        }
      }
    }
    return {};
  }

  // Stops at the first problem. The order counts: the windows must exist before their controls are
  // read, and an unexpected box explains more than the odd cell it may have left behind.
  QString CheckAll(std::size_t boxesBefore) {
    if (QString p = CheckAlive(); !p.isEmpty()) return p;
    if (QString p = CheckBoxes(boxesBefore); !p.isEmpty()) return p;
    for (auto& g : grids) {
      if (!g.grid) return QStringLiteral("a grid is gone");
      if (QString p = CheckGrid(g); !p.isEmpty()) return p;
    }
    if (QString p = CheckBasicWindow(); !p.isEmpty()) return p;
    return CheckTripleWindow();
  }

  // --- set-up ---------------------------------------------------------------------------

  void Watch() {
    grids.clear();
    for (StringGrid* grid : w.Form2->findChildren<StringGrid*>()) {
      // Starting from the present row count keeps the first check from treating the rows that
      // already exist as added ones.
      GridWatch g{grid, grid->Table() ? grid->Table()->RowCount() - 1 : 0, {}};
      grids.push_back(g);
      // textEdited carries the text the user made; the grid's own slot, connected first, has
      // already stored it and evaluated the row.
      const std::size_t at = grids.size() - 1;
      // Captures the index and not a reference, because `grids` still grows in this loop and may
      // move its entries.
      connect(grid->Editor(), &QLineEdit::textEdited, this, [this, at](const QString& text) {
        StringGrid* g = grids[at].grid;
        if (g == nullptr || g->Table() == nullptr) return;
        const QModelIndex current = g->currentIndex();
        // Only texts typed into the result column need an excuse; the others are never held
        // against IsResultText. The key is the row counted from 1, as in SampleRows.
        if (current.isValid() && current.column() + 1 == g->Table()->ResultCol()) {
          grids[at].typed[current.row() + 1] = text;
        }
      });
    }
    for (const char* name : {"Axian", "Bgu", "Cgou", "Emi", "Fsqrt"}) {
      if (auto* box = Find<QLineEdit>(w.Form1, name)) {
        // QLineEdit emits textEdited for the user's changes but not for setText(), so results
        // written by the program are never taken for typed ones.
        connect(box, &QLineEdit::textEdited, this,
                [this, box](const QString& text) { typedIntoResult[box] = text; });
      }
    }
  }

  bool WaitForTripleSearch() {
    QElapsedTimer waited;
    waited.start();
    // Events are handled while waiting, so the window stays alive and can take in the rows. After
    // a minute the search counts as hung and the step fails.
    while (w.Form7->Searching()) {
      if (waited.elapsed() > 60'000) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
  }

  QString Report(const QString& problem) const {
    // %1 and %2 appear twice and each arg() call fills both places. The problem and the step list
    // go in together in one call, so that a "%1" inside a typed or shown text is not mistaken for
    // a place to fill.
    return QStringLiteral(
               "seed %1, step %2: %3\nreplay: TESSORA_EXERCISER_SEED=%1 "
               "TESSORA_EXERCISER_STEPS=%2\nlast steps:\n  %4")
        .arg(seed)
        .arg(step)
        .arg(problem, recent.join(QStringLiteral("\n  ")));
  }

 private slots:
  void initTestCase() {
    seed = EnvNumber("TESSORA_EXERCISER_SEED", kDefaultSeed);
    rng.seed(seed);
    gSeed = seed;
    std::set_terminate(ReportTermination);
    gQtHandler = qInstallMessageHandler(QuietHandler);
    terminating = std::make_unique<QSignalSpy>(&tessora::platform::Lifetime::Instance(),
                                               &tessora::platform::Lifetime::terminating);
    // The sink has to be in place before any window exists, or a box shown during creation would
    // miss it.
    tessora::platform::SetMessageSink(&sink);
    tessora::ui::CreateWindows(w);
    QVERIFY(QTest::qWaitForWindowActive(w.Form1));
    // Needs the finished windows, as it looks up their grids and boxes, and must run before the
    // first step so that no typed text goes unrecorded.
    Watch();
  }

  void cleanupTestCase() {
    // The windows go first, while the sink can still take a box that closing them may show.
    tessora::ui::DestroyWindows(w);
    tessora::platform::SetMessageSink(nullptr);
  }

  void randomInputKeepsEveryInvariant() {
    const long steps = static_cast<long>(EnvNumber("TESSORA_EXERCISER_STEPS", kDefaultSteps));
    trace = EnvNumber("TESSORA_EXERCISER_TRACE", 0) != 0;
    qInfo("exerciser seed %llu, %ld steps", static_cast<unsigned long long>(seed), steps);
    QElapsedTimer clock;
    clock.start();
    for (step = 1; step <= steps; ++step) {
      // A gesture may queue nothing, for instance when its control does not exist yet, so a few
      // tries are allowed. Twenty in a row without a step mean that the walk is stuck.
      int guard = 0;
      while (pending.empty() && guard++ < 20) NextGesture();
      if (pending.empty()) QFAIL(qPrintable(Report(QStringLiteral("no gesture to make"))));
      gStep = step;
      Step next = std::move(pending.front());
      pending.pop_front();
      if (next.stillApt && !next.stillApt()) {
        // Undoes the loop's increment: a dropped step does not count, so the step number in a
        // report is the number of steps that really ran, and the same number given as the step
        // count ends a replay at the same place.
        --step;
        continue;
      }
      // Noted before the step runs, so that the step which breaks an invariant is the last one in
      // the report.
      recent << next.what;
      if (recent.size() > 25) recent.removeFirst();
      if (trace) std::fprintf(stderr, "%ld %s\n", step, qPrintable(next.what));
      const std::size_t boxesBefore = sink.shown.size();
      QElapsedTimer stepClock;
      stepClock.start();
      next.run();
      // Handles what the step has posted, such as repaints and delayed calls, so that the checks
      // see a settled state.
      QCoreApplication::processEvents();
      // The triple search runs beside the event loop; a user waits for its rows.
      if (!WaitForTripleSearch())
        QFAIL(qPrintable(Report(QStringLiteral("the search never ended"))));
      slowest.insert({stepClock.elapsed(), QStringLiteral("%1 %2").arg(step).arg(next.what)});
      // The map is sorted by time and its first entry is the quickest, so dropping that one keeps
      // the eight slowest.
      if (slowest.size() > 8) slowest.erase(slowest.begin());
      // Visible after the last step and hidden now means that this step closed the dialog; whether
      // by OK or otherwise cannot be told from here.
      if (w.Form3->isHidden() && form3Shown) ++done[QStringLiteral("table-choice OKs or closes")];
      form3Shown = w.Form3->isVisible();
      const qint64 checkStart = clock.nsecsElapsed();
      const QString problem = CheckAll(boxesBefore);
      checkNanos += clock.nsecsElapsed() - checkStart;
      if (!problem.isEmpty()) {
        QFAIL(qPrintable(Report(problem)));
      }
    }
    const double seconds = clock.elapsed() / 1000.0;
    qInfo("%ld steps in %.1f s (%.0f steps/s), %zu message boxes", steps, seconds,
          steps / std::max(seconds, 0.001), sink.shown.size());
    if (trace) {
      std::fprintf(stderr, "checks took %.1f s\n", checkNanos / 1e9);
      for (const auto& [ms, what] : slowest) {
        std::fprintf(stderr, "%6lld ms  %s\n", static_cast<long long>(ms), qPrintable(what));
      }
      for (const auto& [what, n] : done) std::fprintf(stderr, "%6d  %s\n", n, qPrintable(what));
      for (const auto& [text, n] : boxCounts)
        std::fprintf(stderr, "%6d  %s\n", n, qPrintable(text));
    }
  }
};

TESSORA_UI_TEST_MAIN(ExerciserTest)
#include "exerciser_test.moc"
