// Forms that build their controls when first shown: built once, at the first showing or when
// code reaches in first, and kept with what the user typed while the form is hidden.

#include "platform/form.h"

#include <QLineEdit>
#include <QTest>

using namespace tessora::platform;

namespace {

class LateForm : public Form {
 public:
  LateForm() : Form({QStringLiteral("Late"), QSize(200, 80), QString()}) { DeferControls(); }

  QLineEdit* box = nullptr;
  int builds = 0;

 protected:
  void BuildOnFirstShow() override {
    ++builds;
    box = new QLineEdit(this);
    box->setGeometry(10, 10, 120, 22);
  }
};

}  // namespace

class FormTest : public QObject {
  Q_OBJECT

 private slots:
  void deferredControlsComeWithTheFirstShowingAndStay() {
    LateForm form;
    QCOMPARE(form.builds, 0);
    QVERIFY(!form.findChild<QLineEdit*>());

    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.builds, 1);
    QVERIFY(form.box && form.box->isVisible());
    form.box->setFocus();
    QTest::keyClicks(form.box, QStringLiteral("12.5"));

    form.hide();
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.builds, 1);
    QCOMPARE(form.findChildren<QLineEdit*>().size(), 1);
    QCOMPARE(form.box->text(), QStringLiteral("12.5"));
  }

  void codeThatReachesInFirstBuildsThemOnce() {
    LateForm form;
    form.EnsureBuilt();
    form.EnsureBuilt();
    QCOMPARE(form.builds, 1);
    QVERIFY(!form.isVisible());
    form.show();
    QCOMPARE(form.builds, 1);
  }
};

QTEST_MAIN(FormTest)
#include "form_test.moc"
