// Typing as a Chinese user types, with an input method switched on: what each kind of control
// takes from compositions (commits and preedits), from full-width digits and points, and from
// every way of pasting. The input method's events are the ones Qt delivers from a real one.

#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QMenu>
#include <QMimeData>

#include "uitestfixture.h"

using tessora::uitest::UiFixture;

namespace {

// What the input method asks a control before it composes anything there.
bool TakesCompositions(QWidget* control) {
  QInputMethodQueryEvent query(Qt::ImEnabled);
  QApplication::sendEvent(control, &query);
  return query.value(Qt::ImEnabled).toBool();
}

void Preedit(QWidget* control, const QString& text) {
  QInputMethodEvent event(text, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor,
                                                              static_cast<int>(text.size()), 1)});
  QApplication::sendEvent(control, &event);
}

void Commit(QWidget* control, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(control, &event);
}

// A key whose text is a full-width character, as a keyboard layout or an input method that
// forwards keys may send it.
void TypeKeyText(QWidget* control, const QString& text) {
  for (const QChar ch : text) {
    QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

// A drop of text onto the control, as a drag from another program ends.
void DropText(QWidget* control, const QString& text) {
  QMimeData data;
  data.setText(text);
  const QPointF at = QRectF(control->rect()).center();
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(control, &enter);
  QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(control, &move);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(control, &drop);
}

// The edit's own context menu, opened with a real right-click through its window, and its
// paste item chosen with the keys.
bool PasteFromMenu(QLineEdit* edit) {
  QWidget* window = edit->window();
  QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                    edit->mapTo(window, edit->rect().center()));
  QMenu* menu = tessora::uitest::OpenedMenu();
  if (menu == nullptr) return false;
  for (int i = 0; i < 12; ++i) {
    QTest::keyClick(menu, Qt::Key_Down);
    const QAction* action = menu->activeAction();
    if (action != nullptr && action->text().startsWith(QStringLiteral("粘贴"))) {
      QTest::keyClick(menu, Qt::Key_Return);
      return !menu->isVisible();
    }
  }
  menu->close();
  return false;
}

// The control's picture, to tell whether a preedit is still drawn in it.
QImage Picture(QWidget* control) { return control->grab().toImage(); }

}  // namespace

class InputMethodTest : public QObject {
  Q_OBJECT
  UiFixture fx;
  TForm1* f = nullptr;

  // Into an empty basic-mode box, entered as a user enters it (the prompt goes).
  void EnterBox(tessora::platform::EditBox* box) {
    QVERIFY(UiFixture::TabTo(box));
    QCOMPARE(box->text(), QString());
  }

 private slots:
  void init() {
    fx.Create();
    f = fx.windows.Form1;
  }
  void cleanup() { fx.Destroy(); }

  // Controls with a key rule take keys, not compositions; a box that takes any text (the
  // triple window's ranges) takes them.
  void ruledControlsRefuseCompositions() {
    Windows& w = fx.windows;
    w.Form2->EnsureBuilt();
    w.Form4->EnsureBuilt();
    w.Form6->EnsureBuilt();
    w.Form7->EnsureBuilt();
    const QList<QWidget*> ruled = {f->Agou,           f->Fsqr,          f->Axian,
                                   w.Form4->information, w.Form6->addvalue, w.Form6->addbegin,
                                   w.Form6->addbatchz,   w.Form6->addbatchy, w.Form6->addtable,
                                   w.Form2->Agougucalxian->Editor()};
    for (QWidget* control : ruled) {
      QVERIFY2(!TakesCompositions(control), qPrintable(control->objectName()));
    }
    QVERIFY(TakesCompositions(w.Form7->goumin));
    QCOMPARE(f->Agou->inputMethodHints(), Qt::ImhFormattedNumbersOnly);
    QCOMPARE(w.Form4->information->inputMethodHints(), Qt::ImhDigitsOnly);
  }

  // What an input method commits into a number box, whatever reaches it: the plain digits and
  // the one point the key rule allows, with "。" and "．" as points and full-width digits as
  // digits. Letters and Chinese never stand in the box.
  void numberBoxTakesCommitsAsTheirPlainDigits_data() {
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("text");
    QTest::newRow("letters") << "abc" << "";
    QTest::newRow("Chinese") << "你好" << "";
    QTest::newRow("ideographic point first") << "。5" << ".5";
    QTest::newRow("full-width point") << "．5" << ".5";
    QTest::newRow("full-width digits") << "１２．５" << "12.5";
    QTest::newRow("mixed") << "３。５" << "3.5";
    QTest::newRow("second point dropped") << "3。5。" << "3.5";
    QTest::newRow("Chinese among digits") << "1你2" << "12";
  }
  void numberBoxTakesCommitsAsTheirPlainDigits() {
    QFETCH(QString, commit);
    QFETCH(QString, text);
    EnterBox(f->Agou);
    Commit(f->Agou, commit);
    QCOMPARE(f->Agou->text(), text);
    // The same characters as keys that carry them.
    f->Agou->clear();
    TypeKeyText(f->Agou, commit);
    QCOMPARE(f->Agou->text(), text);
  }

  // ".5" typed in Chinese mode arrives as "。5": the hypotenuse of 0.5 and 12, not of 5 and 12.
  void aPointTypedInChineseModeComputesTheTypedNumber() {
    EnterBox(f->Agou);
    Commit(f->Agou, QStringLiteral("。"));
    QTest::keyClick(f->Agou, Qt::Key_5);
    EnterBox(f->Agu);
    Commit(f->Agu, QStringLiteral("１２"));
    QTest::mouseClick(f->Acal, Qt::LeftButton);
    QCOMPARE(f->Axian->text(), QStringLiteral("12.0104121494643（144.25的平方根）"));
  }

  // A preedit is never drawn in a ruled box: neither while composing, nor after the commit,
  // nor when the focus moves on before the commit.
  void ruledControlsNeverDrawAPreedit() {
    Windows& w = fx.windows;
    EnterBox(f->Agou);
    const QImage empty = Picture(f->Agou);
    Preedit(f->Agou, QStringLiteral("ni"));
    QCOMPARE(Picture(f->Agou), empty);
    Commit(f->Agou, QStringLiteral("你"));
    QCOMPARE(f->Agou->text(), QString());
    QCOMPARE(Picture(f->Agou), empty);
    // Left with and without a preedit pending, the box looks the same.
    QTest::keyClick(f->Agou, Qt::Key_Tab);
    const QImage left = Picture(f->Agou);
    EnterBox(f->Agou);
    Preedit(f->Agou, QStringLiteral("ni"));
    QTest::keyClick(f->Agou, Qt::Key_Tab);
    QCOMPARE(f->Agou->text(), QStringLiteral("请输入勾"));
    QCOMPARE(Picture(f->Agou), left);

    // The fill dialog's operator box: "ni" and space, then Down and Tab.
    QTest::keyClick(w.Form1, Qt::Key_F3);
    TESSORA_WAIT_ACTIVE(w.Form2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    TESSORA_WAIT_ACTIVE(w.Form6);
    tessora::platform::ComboBox* box = w.Form6->addbatchy;
    QVERIFY(UiFixture::TabTo(box));
    const QString before = box->currentText();
    const QImage drawn = Picture(box);
    Preedit(box, QStringLiteral("ni"));
    QCOMPARE(Picture(box), drawn);
    Commit(box, QStringLiteral("你"));
    QCOMPARE(box->currentText(), before);
    QCOMPARE(Picture(box), drawn);
    Preedit(box, QStringLiteral("ni"));
    QTest::keyClick(box, Qt::Key_Down);
    const QString picked = box->currentText();
    const QImage down = Picture(box);
    QTest::keyClick(box, Qt::Key_Up);
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentText(), picked);
    QCOMPARE(Picture(box), down);
    w.Form6->close();
  }

  // A digit box (the row count): full-width digits count, points and Chinese do not.
  void digitBoxTakesFullWidthDigits() {
    Windows& w = fx.windows;
    QTest::keyClick(w.Form1, Qt::Key_F3);
    TESSORA_WAIT_ACTIVE(w.Form2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
    TESSORA_WAIT_ACTIVE(w.Form4);
    tessora::platform::EditBox* count = w.Form4->information;
    QCOMPARE(QApplication::focusWidget(), count);
    count->clear();
    Commit(count, QStringLiteral("１。2你"));
    QCOMPARE(count->text(), QStringLiteral("12"));
    count->clear();
    TypeKeyText(count, QStringLiteral("１２"));
    QCOMPARE(count->text(), QStringLiteral("12"));
    w.Form4->close();
  }

  // A result box takes nothing typed or composed.
  void resultBoxTakesNoCommit() {
    QVERIFY(UiFixture::TabTo(f->Axian));
    Commit(f->Axian, QStringLiteral("１２"));
    TypeKeyText(f->Axian, QStringLiteral("１２"));
    QCOMPARE(f->Axian->text(), QString());
  }

  // A batch cell: row 2 of the hypotenuse table typed ".5", "12" in Chinese mode.
  void cellEditorTakesCommitsAsTheirPlainDigits() {
    Windows& w = fx.windows;
    QTest::keyClick(w.Form1, Qt::Key_F3);
    TESSORA_WAIT_ACTIVE(w.Form2);
    tessora::platform::StringGrid* grid = w.Form2->Agougucalxian;
    QLineEdit* editor = grid->Editor();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(1, 0)).center());
    QCOMPARE(QApplication::focusWidget(), editor);
    QCOMPARE(grid->Row(), 2);
    Commit(editor, QStringLiteral("。"));
    QTest::keyClick(editor, Qt::Key_5);
    Commit(editor, QStringLiteral("你"));
    QCOMPARE(editor->text(), QStringLiteral(".5"));
    QTest::keyClick(editor, Qt::Key_Right);
    QCOMPARE(grid->Col(), 2);
    Commit(editor, QStringLiteral("１２"));
    const tessora::BatchTable* table = grid->Table();
    QCOMPARE(QString::fromStdString(table->Cell(1, 2)), QStringLiteral(".5"));
    QCOMPARE(QString::fromStdString(table->Cell(2, 2)), QStringLiteral("12"));
    QCOMPARE(QString::fromStdString(table->Cell(3, 2)), QStringLiteral("12.0104121494643"));
    // A preedit never shows in the cell.
    const QImage drawn = Picture(editor);
    Preedit(editor, QStringLiteral("ni"));
    QCOMPARE(Picture(editor), drawn);
  }

  // The triple window's ranges take any text; full-width digits there are digits.
  void rangeBoxesTakeFullWidthDigits() {
    Windows& w = fx.windows;
    QTest::keyClick(w.Form1, Qt::Key_R, Qt::AltModifier);
    TESSORA_WAIT_ACTIVE(w.Form7);
    const QList<tessora::platform::EditBox*> boxes = {w.Form7->goumin, w.Form7->goumax,
                                                      w.Form7->gumin, w.Form7->gumax};
    const QStringList typed = {QStringLiteral("１"), QStringLiteral("２０"), QStringLiteral("１"),
                               QStringLiteral("２０")};
    for (int i = 0; i < boxes.size(); ++i) {
      boxes[i]->setFocus(Qt::TabFocusReason);
      boxes[i]->clear();
      Commit(boxes[i], typed[i]);
    }
    QCOMPARE(w.Form7->goumin->text(), QStringLiteral("1"));
    QCOMPARE(w.Form7->gumax->text(), QStringLiteral("20"));
    QTest::mouseClick(w.Form7->gocal, Qt::LeftButton);
    // The ranges were read as 1 to 20: no error box, and triples listed.
    QTRY_VERIFY(!w.Form7->xresult->text().isEmpty());
    w.Form7->close();
  }

  // Every way of pasting into a number box: the clipboard's full-width digits and points come
  // as plain ones, and a paste is otherwise taken as it is.
  void pastesTakeFullWidthDigitsAsPlainOnes_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Ctrl+V") << 0;
    QTest::newRow("Shift+Insert") << 1;
    QTest::newRow("context menu") << 2;
    QTest::newRow("drop") << 3;
  }
  void pastesTakeFullWidthDigitsAsPlainOnes() {
    QFETCH(int, way);
    EnterBox(f->Agou);
    const QString pasted = QStringLiteral("３。５ｘ");
    QApplication::clipboard()->setText(pasted);
    switch (way) {
      case 0:
        QTest::keyClick(f->Agou, Qt::Key_V, Qt::ControlModifier);
        break;
      case 1:
        QTest::keyClick(f->Agou, Qt::Key_Insert, Qt::ShiftModifier);
        break;
      case 2:
        QVERIFY(PasteFromMenu(f->Agou));
        break;
      case 3:
        DropText(f->Agou, pasted);
        break;
    }
    QCOMPARE(f->Agou->text(), QStringLiteral("3.5ｘ"));
  }

  // A long result shows its beginning, not the end the box scrolled to as it was written.
  void resultsShowTheirBeginning() {
    EnterBox(f->Agou);
    QTest::keyClicks(f->Agou, QStringLiteral("2934"));
    EnterBox(f->Agu);
    QTest::keyClicks(f->Agu, QStringLiteral("7143"));
    QTest::mouseClick(f->Acal, Qt::LeftButton);
    QCOMPARE(f->Axian->text(), QStringLiteral("7722.09848422047（59630805的平方根）"));
    QCOMPARE(f->Axian->cursorPosition(), 0);
    // Drawn from its first character: the box's left edge shows ink of "7".
    QVERIFY(tessora::uitest::InkIn(f->Axian, QRect(2, 2, 10, f->Axian->height() - 4)));
    QVERIFY(f->Axian->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < 10);
  }

  // The current batch cell shows a long number from its beginning, as the cells around it do.
  void theCurrentCellShowsItsBeginning() {
    Windows& w = fx.windows;
    QTest::keyClick(w.Form1, Qt::Key_F3);
    TESSORA_WAIT_ACTIVE(w.Form2);
    tessora::platform::StringGrid* grid = w.Form2->Ecalsqr;
    QLineEdit* editor = grid->Editor();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(0, 0)).center());
    QTest::keyClicks(editor, QStringLiteral("123456789012345"));
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Up);
    QCOMPARE(grid->Row(), 1);
    QCOMPARE(editor->selectedText(), QStringLiteral("123456789012345"));
    QCOMPARE(editor->cursorPosition(), 0);
    // The result cell beside it: moved onto, it too shows its beginning.
    QTest::keyClick(editor, Qt::Key_Right);
    QCOMPARE(grid->Col(), 2);
    QVERIFY(editor->text().size() > 15);
    QCOMPARE(editor->cursorPosition(), 0);
  }
};

TESSORA_UI_TEST_MAIN(InputMethodTest)
#include "inputmethod_test.moc"
