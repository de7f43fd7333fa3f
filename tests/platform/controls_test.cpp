// The typed-character hooks of edit boxes and combo boxes, and the error boundary.

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "core/numbertext.h"
#include "platform/combobox.h"
#include "platform/editbox.h"
#include "platform/keys.h"
#include "platform/messages.h"

using namespace tessora::platform;

namespace {

// Answers Ok at once and keeps the requests, so a test can compare them afterwards without a
// dialog waiting for a click.
class Recorder : public MessageSink {
 public:
  MessageResult Show(const MessageRequest& request) override {
    shown.push_back(request);
    return MessageResult::Ok;
  }
  std::vector<MessageRequest> shown;
};

}  // namespace

class ControlsTest : public QObject {
  Q_OBJECT

 private slots:
  // The text column is what the key event carries, which need not be what counts as typed: Delete
  // carries "\x7f" and is still expected to type nothing.
  void typedCharacterOfKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("typed");  // -1: types nothing
    QTest::newRow("digit") << int(Qt::Key_5) << 0 << "5" << int('5');
    QTest::newRow("keypad digit") << int(Qt::Key_5) << int(Qt::KeypadModifier) << "5" << int('5');
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << "\b" << 8;
    QTest::newRow("enter") << int(Qt::Key_Return) << 0 << "\r" << 13;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << 13;
    // With Ctrl the expected value is the letter's place in the alphabet, C giving 3 and V 22,
    // whether the event's text is "c" or empty.
    QTest::newRow("ctrl+c") << int(Qt::Key_C) << int(Qt::ControlModifier) << "c" << 3;
    QTest::newRow("ctrl+v") << int(Qt::Key_V) << int(Qt::ControlModifier) << "" << 22;
    QTest::newRow("delete") << int(Qt::Key_Delete) << 0 << "\x7f" << -1;
    QTest::newRow("home") << int(Qt::Key_Home) << 0 << "" << -1;
    QTest::newRow("shift+insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << "" << -1;
    QTest::newRow("alt+r") << int(Qt::Key_R) << int(Qt::AltModifier) << "r" << -1;
    QTest::newRow("chinese") << int(Qt::Key_unknown) << 0 << "勾" << int(U'勾');
  }
  void typedCharacterOfKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, typed);
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    const auto ch = TypedCharacter(&event);
    // An empty result becomes -1, so one integer comparison covers both outcomes.
    QCOMPARE(ch ? int(*ch) : -1, typed);
  }

  // A blocked combo box drops typing, but its list still changes with the arrow keys and the
  // Delete key still edits its field.
  void comboBoxHookSeesTypedCharactersOnly() {
    ComboBox box;
    box.addItems({QStringLiteral("全部"), QStringLiteral("平方计算")});
    box.SetText(QStringLiteral("全部"));
    // Refuses every character, so whatever still changes the box did not depend on the hook's
    // consent.
    box.SetKeyHook([](char32_t, const QString&) { return false; });
    box.show();
    box.setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QSignalSpy changed(&box, &ComboBox::changed);

    QTest::keyClicks(&box, QStringLiteral("ab1"));
    // Backspace counts as a typed character (8), so the hook stops it too, unlike Delete below.
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.Text(), QStringLiteral("全部"));

    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(box.Text(), QStringLiteral("平方计算"));
    QVERIFY(changed.count() >= 1);

    // Setting the cursor also drops any selection, so Delete removes just the first character and
    // not the whole text.
    box.lineEdit()->setCursorPosition(0);
    QTest::keyClick(&box, Qt::Key_Delete);
    QCOMPARE(box.Text(), QStringLiteral("方计算"));
  }

  void editBoxEntryAndExitIgnoreWindowSwitches() {
    QWidget window;
    auto* first = new EditBox(&window);
    auto* second = new EditBox(&window);
    second->move(0, 40);
    QSignalSpy entered(second, &EditBox::entered);
    QSignalSpy exited(second, &EditBox::exited);
    window.show();
    first->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(first, Qt::Key_Tab);
    QCOMPARE(entered.count(), 1);
    // Activating another window takes the keyboard focus from the second box although the user
    // never left it within its own window; neither signal may fire for that.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Checked before the counts, since they only mean something if the focus really came back to
    // the same box.
    QCOMPARE(QApplication::focusWidget(), second);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(exited.count(), 0);
    // This Tab moves the focus inside the window, which is a real exit and the first one to be
    // counted.
    QTest::keyClick(second, Qt::Key_Tab);
    QCOMPARE(exited.count(), 1);
  }

  void runGuardedShowsCoreErrorsAndGoesOn() {
    Recorder recorder;
    // The sink is a local object, so it has to be unset before the function ends. That happens
    // ahead of the checks, because a failing QVERIFY or QCOMPARE returns at once and would leave
    // the pointer dangling.
    SetMessageSink(&recorder);
    bool after = false;
    RunGuarded([] { throw tessora::ConversionError("'12a' is not a valid floating point value"); });
    RunGuarded(
        [] { throw tessora::FloatingPointError(tessora::FloatingPointErrorKind::DivisionByZero); });
    // Runs after two failures to show that neither escaped RunGuarded; it throws nothing, so the
    // count of messages stays at two.
    RunGuarded([&] { after = true; });
    SetMessageSink(nullptr);
    QVERIFY(after);
    // A wrong size ends the test here, which keeps the indexing below within bounds.
    QCOMPARE(recorder.shown.size(), std::size_t(2));
    QCOMPARE(recorder.shown[0].icon, MessageIcon::Stop);
    // The error was thrown without a full stop; the message shown ends with one.
    QCOMPARE(recorder.shown[0].text, QStringLiteral("'12a' is not a valid floating point value."));
    QCOMPARE(recorder.shown[1].text, QStringLiteral("Floating point division by zero."));
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ControlsTest test;
  // Returns the number of failed tests, so the exit status is zero only when all passed.
  return QTest::qExec(&test, argc, argv);
}
#include "controls_test.moc"
