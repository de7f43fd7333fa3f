// The basic-mode window: layout, prompts, key rules, Tab cycle and the six calculations.

#include <QClipboard>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>

#include "uitestfixture.h"

using tessora::uitest::UiFixture;

namespace {

// A prompt and an entered value are both returned by text(); the colour is what tells them apart.
const QColor kGrey(128, 128, 128);
const QColor kBlack(0, 0, 0);

// Clicks into the box (its entry event clears the prompt) and types the text.
void Enter(QLineEdit* box, const QString& text) {
  QTest::mouseClick(box, Qt::LeftButton);
  // A failed check in a helper returns from the helper only; the calling test records the failure
  // and runs on.
  QCOMPARE(QApplication::focusWidget(), box);
  // Empties a box that holds an earlier entry, such as Agou when warningLeavesPreviousOutputs()
  // changes it from 3 to 5.
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, text);
}

}  // namespace

class Form1Test : public QObject {
  Q_OBJECT
  UiFixture fx;
  // Set again by init() for each test and valid only until cleanup() destroys the windows.
  TForm1* f = nullptr;

  // The order matters: startsWithGreyPromptsAndEmptyOutputs() pairs these boxes with its prompt
  // texts by index.
  QList<tessora::platform::EditBox*> EntryBoxes() const {
    return {f->Agou, f->Agu, f->Bgou,  f->Bxian, f->Cgu, f->Cxian,
            f->Dgou, f->Dgu, f->Dxian, f->Eds,   f->Fsqr};
  }
  // Five boxes for six calculations: the right-triangle check reports through labels, which
  // OutputLabels() lists.
  QList<tessora::platform::EditBox*> ResultBoxes() const {
    return {f->Axian, f->Bgu, f->Cgou, f->Emi, f->Fsqrt};
  }
  QList<QLabel*> OutputLabels() const {
    return {f->Aprocess1, f->Aprocess2, f->Aprocess3, f->Aprocess4, f->Bprocess1,
            f->Bprocess2, f->Bprocess3, f->Bprocess4, f->Cprocess1, f->Cprocess2,
            f->Cprocess3, f->Cprocess4, f->Dyesornot, f->reason1,   f->reason2};
  }

 private slots:
  void init() {
    fx.Create();
    f = fx.windows.Form1;
  }
  void cleanup() { fx.Destroy(); }

  // The focus starts in Cgou, a result box. So no entry box has been entered yet, and all eleven
  // still show their prompts.
  void startsWithGreyPromptsAndEmptyOutputs() {
    const QStringList prompts = {"请输入勾", "请输入股",   "请输入勾",      "请输入弦",
                                 "请输入股", "请输入弦",   "请输入勾",      "请输入股",
                                 "请输入弦", "请输入底数", "请输入被开方数"};
    const auto entries = EntryBoxes();
    for (int i = 0; i < entries.size(); ++i) {
      QCOMPARE(entries[i]->text(), prompts[i]);
      QCOMPARE(entries[i]->FontColor(), kGrey);
    }
    for (auto* box : ResultBoxes()) {
      QVERIFY(box->text().isEmpty());
      QCOMPARE(box->FontColor(), kBlack);
    }
    for (QLabel* label : OutputLabels()) QVERIFY(label->text().isEmpty());
  }

  // Each row gives a control's object name, its parent's name and its position inside that parent.
  // An empty parent name stands for the window's client area.
  void controlsStandWhereTheLayoutPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("title") << "title"
                           << "" << QRect(0, 0, 818, 20);
    QTest::newRow("maincal") << "maincal"
                             << "" << QRect(16, 32, 785, 257);
    QTest::newRow("sqrtcal") << "sqrtcal"
                             << "" << QRect(624, 296, 177, 161);
    QTest::newRow("Cgoucal") << "Cgoucal"
                             << "maincal" << QRect(520, 24, 257, 225);
    QTest::newRow("Cxian") << "Cxian"
                           << "Cgoucal" << QRect(128, 24, 121, 24);
    QTest::newRow("Ccal") << "Ccal"
                          << "Cgoucal" << QRect(187, 56, 62, 25);
    QTest::newRow("Axian") << "Axian"
                           << "Axiancal" << QRect(9, 88, 232, 24);
    QTest::newRow("process2") << "process2"
                              << "Bgucal" << QRect(10, 128, 231, 89);
    QTest::newRow("Dxian") << "Dxian"
                           << "Dggxcheck" << QRect(230, 24, 105, 24);
    QTest::newRow("Dcal") << "Dcal"
                          << "Dggxcheck" << QRect(345, 24, 62, 25);
    QTest::newRow("Dreason") << "Dreason"
                             << "Dggxcheck" << QRect(10, 72, 399, 49);
    QTest::newRow("Emi") << "Emi"
                         << "Epf" << QRect(9, 96, 128, 24);
    QTest::newRow("Fsqr") << "Fsqr"
                          << "Fpdg" << QRect(8, 24, 145, 24);
  }
  void controlsStandWhereTheLayoutPutsThem() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    // Searches all levels below the form, so a control is found even when it sits in the wrong
    // group; the parent check afterwards catches that.
    auto* control = f->findChild<QWidget*>(name);
    QVERIFY(control);
    // geometry() is relative to the parent, so the numbers only fix a place on the window together
    // with the parent's name.
    QCOMPARE(control->geometry(), geometry);
    if (parent.isEmpty()) {
      QCOMPARE(control->parentWidget(), f->Client());
    } else {
      QCOMPARE(control->parentWidget()->objectName(), parent);
    }
  }

  // Sizes are compared in pixels. pixelSize() returns -1 for a font whose size was set in points,
  // so such a font fails here too.
  void fontsAndPicturesFollowTheLayout() {
    QCOMPARE(f->title->font().pixelSize(), 20);
    QCOMPARE(f->maincal->font().pixelSize(), 13);
    QVERIFY(f->maincal->font().bold());
    QCOMPARE(f->Axiancal->font().pixelSize(), 11);
    QCOMPARE(f->Agou->font().pixelSize(), 13);
    QCOMPARE(f->Aprocess1->font().pixelSize(), 13);
    QCOMPARE(f->reason1->font().pixelSize(), 12);
    QCOMPARE(f->Acal->font().pixelSize(), 12);
    QCOMPARE(f->Acal->iconSize(), QSize(16, 16));
    QVERIFY(!f->Acal->icon().isNull());
    // Chinese text comes from a Chinese face, not a Japanese fallback.
    QVERIFY2(QFontInfo(f->reason1->font()).family().contains(QStringLiteral("CJK SC")),
             qPrintable(QFontInfo(f->reason1->font()).family()));
    QVERIFY2(QFontInfo(f->title->font()).family().contains(QStringLiteral("CJK SC")),
             qPrintable(QFontInfo(f->title->font()).family()));
  }

  void promptLeavesOnEntryAndReturnsOnEmptyExit() {
    QVERIFY(UiFixture::TabTo(f->Cgu));  // Cgou -> Cgu
    QVERIFY(f->Cgu->text().isEmpty());
    QCOMPARE(f->Cgu->FontColor(), kBlack);
    // Cgu is left without a key typed, which must bring the prompt and its grey back.
    QTest::keyClick(f->Cgu, Qt::Key_Tab);
    QCOMPARE(f->Cgu->text(), QStringLiteral("请输入股"));
    QCOMPARE(f->Cgu->FontColor(), kGrey);

    // Typed text stays black after leaving.
    QTest::keyClicks(f->Cxian, QStringLiteral("5"));
    QTest::keyClick(f->Cxian, Qt::Key_Tab);
    QCOMPARE(f->Cxian->text(), QStringLiteral("5"));
    QCOMPARE(f->Cxian->FontColor(), kBlack);
    // A box with text is not emptied on entry.
    QTest::keyClick(f->Ccal, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), f->Cxian);
    QCOMPARE(f->Cxian->text(), QStringLiteral("5"));
  }

  // Entering the menu bar, with Alt alone or with a menu's access letter, moves the focus to no
  // other control: the box keeps its text, colour and selection, and Escape brings it back as it
  // was.
  void menuBarVisitLeavesTheEntryBoxAsItWas() {
    // Entering Agou removes its prompt. An exit event during the menu visit would put it back in
    // grey, which is why both text and colour are checked at each stage.
    QVERIFY(UiFixture::TabTo(f->Agou));
    QVERIFY(f->Agou->text().isEmpty());
    QMenuBar* bar = f->menuBar();

    QTest::keyClick(f->Agou, Qt::Key_Alt);
    QCOMPARE(QApplication::focusWidget(), bar);
    QVERIFY(f->Agou->text().isEmpty());
    QCOMPARE(f->Agou->FontColor(), kBlack);
    QTest::keyClick(bar, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), f->Agou);
    QVERIFY(f->Agou->text().isEmpty());
    QCOMPARE(f->Agou->FontColor(), kBlack);

    // Alt with a letter opens a menu directly, a second way into the menu bar that must not count
    // as leaving the box either.
    QTest::keyClick(f->Agou, Qt::Key_M, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QVERIFY(f->Agou->text().isEmpty());
    QCOMPARE(f->Agou->FontColor(), kBlack);
    QTest::keyClick(menu, Qt::Key_Escape);
    // Closing the menu may leave the focus in the menu bar. The second Escape is sent only then,
    // as it would otherwise go to the entry box.
    if (QApplication::focusWidget() == bar) QTest::keyClick(bar, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), f->Agou);
    QVERIFY(f->Agou->text().isEmpty());

    // A selection survives the visit too.
    QTest::keyClicks(f->Agou, "12");
    // The box holds 12, fully selected. If coming back were treated as a new entry, the selection
    // could be lost.
    f->Agou->selectAll();
    QTest::keyClick(f->Agou, Qt::Key_Alt);
    QTest::keyClick(bar, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), f->Agou);
    QCOMPARE(f->Agou->selectedText(), QStringLiteral("12"));
  }

  // Each row gives the keys typed into an empty box and the text that must remain.
  void entryBoxesTakeNumbersOnly_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("second point refused") << "1.5."
                                          << "1.5";
    // A point is allowed as the first character; only a second one is refused.
    QTest::newRow("point into empty box") << ".5"
                                          << ".5";
    QTest::newRow("sign, letters, space, comma") << "-+aE ,7"
                                                 << "7";
    QTest::newRow("Chinese") << "勾3"
                             << "3";
    // Digits are kept as typed, with no tidying of leading zeros while the user is still typing.
    QTest::newRow("leading zeros") << "007"
                                   << "007";
  }
  void entryBoxesTakeNumbersOnly() {
    QFETCH(QString, keys);
    QFETCH(QString, text);
    // Entering the box by Tab first clears the prompt, so the typed keys are its only text.
    QVERIFY(UiFixture::TabTo(f->Agou));
    UiFixture::Type(f->Agou, keys);
    QCOMPARE(f->Agou->text(), text);
  }

  void entryBoxControlKeys() {
    QVERIFY(UiFixture::TabTo(f->Agou));
    QTest::keyClicks(f->Agou, QStringLiteral("123"));
    QTest::keyClick(f->Agou, Qt::Key_Backspace);
    QCOMPARE(f->Agou->text(), QStringLiteral("12"));
    // Enter and Escape pass the rule but run nothing: no button is default or cancel.
    QTest::keyClick(f->Agou, Qt::Key_Return);
    QTest::keyClick(f->Agou, Qt::Key_Escape);
    QVERIFY(f->Axian->text().isEmpty());
    QVERIFY(fx.boxes.shown.empty());
    // Ctrl+V pastes as Shift+Insert does, unfiltered as every paste is.
    QApplication::clipboard()->setText(QStringLiteral("9x"));
    QTest::keyClick(f->Agou, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f->Agou->text(), QStringLiteral("129x"));
    QTest::keyClick(f->Agou, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(f->Agou->text(), QStringLiteral("129x9x"));
    // Other clipboard shortcuts arrive as control characters and are dropped.
    QTest::keyClick(f->Agou, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(f->Agou->text(), QStringLiteral("129x9x"));
    // With 1.5 fully selected, a point is still refused but a digit replaces the selection.
    f->Agou->setText(QStringLiteral("1.5"));
    f->Agou->selectAll();
    QTest::keyClick(f->Agou, Qt::Key_Period);
    QCOMPARE(f->Agou->text(), QStringLiteral("1.5"));
    QTest::keyClick(f->Agou, Qt::Key_7);
    QCOMPARE(f->Agou->text(), QStringLiteral("7"));
  }

  void resultBoxesDropTypingButDeleteStillDeletes() {
    Enter(f->Eds, QStringLiteral("12"));
    QTest::mouseClick(f->Ecal, Qt::LeftButton);
    QCOMPARE(f->Emi->text(), QStringLiteral("144"));
    QTest::mouseClick(f->Emi, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), f->Emi);
    // With the cursor behind the last digit, a Backspace that worked would leave 14 and be
    // noticed.
    f->Emi->setCursorPosition(3);
    QTest::keyClicks(f->Emi, QStringLiteral("5."));
    QTest::keyClick(f->Emi, Qt::Key_Backspace);
    QCOMPARE(f->Emi->text(), QStringLiteral("144"));
    // Delete is not covered by the filter on typed characters: from the start of 144 it removes
    // the 1 and leaves 44.
    QTest::keyClick(f->Emi, Qt::Key_Home);
    QTest::keyClick(f->Emi, Qt::Key_Delete);
    QCOMPARE(f->Emi->text(), QStringLiteral("44"));
  }

  // Result boxes and buttons are stops of the cycle as well. The first control is repeated at the
  // end of the list, so the last of the 22 Tab presses checks the return to the start.
  void tabCycleRunsAsListed() {
    const QList<QWidget*> cycle = {f->Cgou,  f->Cgu,   f->Cxian, f->Ccal, f->Bgu, f->Bgou,
                                   f->Bxian, f->Bcal,  f->Axian, f->Agou, f->Agu, f->Acal,
                                   f->Dgou,  f->Dxian, f->Dgu,   f->Dcal, f->Eds, f->Emi,
                                   f->Ecal,  f->Fsqr,  f->Fsqrt, f->Fcal, f->Cgou};
    // Relies on Create() leaving the focus in Cgou.
    QCOMPARE(QApplication::focusWidget(), cycle.front());
    for (int i = 1; i < cycle.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      // Names are compared instead of pointers so that a failure tells which control had the
      // focus.
      QCOMPARE(QApplication::focusWidget()->objectName(), cycle[i]->objectName());
    }
  }

  // Each row names the button to press, the boxes to fill and the controls to read, in the form
  // name=text. The names are looked up as object names.
  void buttonsShowWorkedExamples_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("inputs");   // box=text
    QTest::addColumn<QStringList>("outputs");  // control=text
    QTest::newRow("hypotenuse") << "Acal" << QStringList{"Agou=3", "Agu=4"}
                                << QStringList{"Axian=5（25的平方根）", "Aprocess1=c^2=a^2+b^2",
                                               "Aprocess2=   =3^2+4^2", "Aprocess3=   =9+16=25",
                                               "Aprocess4=∴c=5"};
    // The other way round from the first row: 5^2-3^2 is 25-9, which is 16, so the second leg is
    // 4.
    QTest::newRow("leg b") << "Bcal" << QStringList{"Bgou=3", "Bxian=5"}
                           << QStringList{"Bgu=4（16的平方根）", "Bprocess1=b^2=c^2-a^2",
                                          "Bprocess2=   =5^2-3^2", "Bprocess3=   =25-9=16",
                                          "Bprocess4=∴b=4"};
    QTest::newRow("leg a") << "Ccal" << QStringList{"Cgu=4", "Cxian=5"}
                           << QStringList{"Cgou=3（9的平方根）", "Cprocess1=a^2=c^2-b^2",
                                          "Cprocess2=   =5^2-4^2", "Cprocess3=   =25-16=9",
                                          "Cprocess4=∴a=3"};
    QTest::newRow("right triangle")
        << "Dcal" << QStringList{"Dgou=3", "Dgu=4", "Dxian=5"}
        << QStringList{"Dyesornot=此三角形是直角三角形。", "reason1=因为3^2+4^2=9+16=5^2=25，",
                       "reason2=所以，根据勾股定理，此三角形是直角三角形。"};
    // 4+9 is 13 and not 16. The message shows the two squares without adding them up.
    QTest::newRow("not right") << "Dcal" << QStringList{"Dgou=2", "Dgu=3", "Dxian=4"}
                               << QStringList{"Dyesornot=此三角形不是直角三角形。",
                                              "reason1=因为2^2+3^2=4+9≠4^2=16。",
                                              "reason2=所以，根据勾股定理，此三角形不是直角三角形"};
    QTest::newRow("square") << "Ecal" << QStringList{"Eds=1.5"} << QStringList{"Emi=2.25"};
    // The root 1.41421356237309... rounds to 1.41421356237310 at 15 significant digits, and the
    // trailing zero is not shown.
    QTest::newRow("root") << "Fcal" << QStringList{"Fsqr=2"}
                          << QStringList{"Fsqrt=1.4142135623731"};
  }
  void buttonsShowWorkedExamples() {
    QFETCH(QString, button);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, outputs);
    for (const QString& input : inputs) {
      const auto parts = input.split(QLatin1Char('='));
      Enter(f->findChild<QLineEdit*>(parts[0]), parts[1]);
    }
    auto* pressed = f->findChild<QPushButton*>(button);
    QTest::mouseClick(pressed, Qt::LeftButton);
    // The click also moves the focus out of the last entry box, so its exit event has run before
    // the inputs are checked again.
    QCOMPARE(QApplication::focusWidget(), pressed);
    for (const QString& output : outputs) {
      // Only the first equals sign separates name and text, because the expected text can contain
      // more: Aprocess1=c^2=a^2+b^2 must be read as Aprocess1 and c^2=a^2+b^2.
      const qsizetype eq = output.indexOf(QLatin1Char('='));
      const QString name = output.left(eq);
      const QString want = output.mid(eq + 1);
      // An expected output may be a line edit or a label, so the type is found out at run time
      // before its text is read.
      QWidget* control = f->findChild<QWidget*>(name);
      const QString got = qobject_cast<QLineEdit*>(control)
                              ? qobject_cast<QLineEdit*>(control)->text()
                              : qobject_cast<QLabel*>(control)->text();
      QCOMPARE(got, want);
    }
    // Inputs keep their texts and colours.
    for (const QString& input : inputs) {
      auto* box = f->findChild<tessora::platform::EditBox*>(input.split(QLatin1Char('='))[0]);
      QCOMPARE(box->text(), input.split(QLatin1Char('='))[1]);
      QCOMPARE(box->FontColor(), kBlack);
    }
  }

  // Checks come before output: a refused calculation must not clear or partly overwrite what the
  // last successful one showed.
  void warningLeavesPreviousOutputs() {
    // Of two empty boxes only the first is reported, as a single warning.
    fx.ExpectWarning(QStringLiteral("勾不能为空！"));  // both prompts still showing
    QTest::mouseClick(f->Acal, Qt::LeftButton);
    fx.VerifyBoxes();
    QVERIFY(f->Axian->text().isEmpty());

    Enter(f->Agou, QStringLiteral("3"));
    Enter(f->Agu, QStringLiteral("4"));
    QTest::mouseClick(f->Acal, Qt::LeftButton);
    // 5 is greater than the 4 still in Agu, so the calculation is refused and the results of 3 and
    // 4 must stay.
    Enter(f->Agou, QStringLiteral("5"));
    fx.ExpectWarning(QStringLiteral("勾不能大于股！"));
    QTest::mouseClick(f->Acal, Qt::LeftButton);
    fx.VerifyBoxes();
    QCOMPARE(f->Axian->text(), QStringLiteral("5（25的平方根）"));
    QCOMPARE(f->Aprocess2->text(), QStringLiteral("   =3^2+4^2"));
    QCOMPARE(f->Aprocess4->text(), QStringLiteral("∴c=5"));
  }

  // Text pasted without a key press is not filtered; the conversion error reaches the error box
  // with its period and the window goes on.
  void pastedTextGivesErrorBox() {
    // A valid calculation first, so that there is a result the later errors could wrongly remove.
    Enter(f->Fsqr, QStringLiteral("16"));
    QTest::mouseClick(f->Fcal, Qt::LeftButton);
    QCOMPARE(f->Fsqrt->text(), QStringLiteral("4"));

    QApplication::clipboard()->setText(QStringLiteral("1.2.3"));
    f->Fsqr->selectAll();
    // Shift+Insert pastes, while Ctrl+V is dropped by the key filter, so this is the way to get
    // such text into the box.
    QTest::keyClick(f->Fsqr, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(f->Fsqr->text(), QStringLiteral("1.2.3"));
    fx.ExpectError(QStringLiteral("'1.2.3' is not a valid floating point value."));
    QTest::mouseClick(f->Fcal, Qt::LeftButton);
    fx.VerifyBoxes();
    QCOMPARE(f->Fsqrt->text(), QStringLiteral("4"));

    // This text does convert, so the failure now comes from taking the root of a negative number,
    // with a different message.
    QApplication::clipboard()->setText(QStringLiteral("-4"));
    f->Fsqr->selectAll();
    QTest::keyClick(f->Fsqr, Qt::Key_Insert, Qt::ShiftModifier);
    fx.ExpectError(QStringLiteral("Invalid floating point operation."));
    QTest::mouseClick(f->Fcal, Qt::LeftButton);
    fx.VerifyBoxes();
    QCOMPARE(f->Fsqrt->text(), QStringLiteral("4"));
  }

  void reasonLinesCutOffLongText() {
    Enter(f->Dgou, QStringLiteral("1.23456789012345"));
    Enter(f->Dgu, QStringLiteral("2.34567890123456"));
    Enter(f->Dxian, QStringLiteral("3.45678901234567"));
    QTest::mouseClick(f->Dcal, Qt::LeftButton);
    QVERIFY(f->reason1->text().startsWith(QStringLiteral("因为1.23456789012345^2+")));
    // The text needs more than 382 pixels, so the unchanged width checked next shows that the
    // label does not grow and the end is cut off.
    QVERIFY(f->reason1->sizeHint().width() > 382);
    QCOMPARE(f->reason1->width(), 382);
    // Derivation lines, by contrast, grow with their text.
    Enter(f->Agou, QStringLiteral("1.23456789012345678"));
    // A second leg of 2 keeps the first one smaller; the calculation would refuse the opposite
    // order.
    Enter(f->Agu, QStringLiteral("2"));
    QTest::mouseClick(f->Acal, Qt::LeftButton);
    // The derivation shows the converted number at 15 significant digits, so 1.23456789012345678
    // is rounded to 1.23456789012346.
    QCOMPARE(f->Aprocess2->text(), QStringLiteral("   =1.23456789012346^2+2^2"));
    QCOMPARE(f->Aprocess2->width(), f->Aprocess2->sizeHint().width());
  }
};

TESSORA_UI_TEST_MAIN(Form1Test)
#include "form1_test.moc"
