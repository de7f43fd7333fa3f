// Start-up, the window set, mode switching, closing rules and the shared menu commands.

#include "uitestfixture.h"

using tessora::uitest::UiFixture;

class StartupTest : public QObject {
  Q_OBJECT
  UiFixture fx;

 private slots:
  void init() { fx.Create(); }
  void cleanup() { fx.Destroy(); }

  void onlyBasicWindowVisibleAtStart() {
    Windows& w = fx.windows;
    QVERIFY(w.Form1->isVisible());
    const QList<QWidget*> hidden = {w.Form2, w.Form3, w.Form4, w.Form5, w.Form6, w.Form7, w.Form8};
    for (QWidget* form : hidden) QVERIFY2(!form->isVisible(), qPrintable(form->windowTitle()));
    QCOMPARE(w.Form1->windowTitle(), QStringLiteral("Tessora V1.2 [基本模式]"));
    QCOMPARE(QApplication::activeWindow(), w.Form1);
  }
};

TESSORA_UI_TEST_MAIN(StartupTest)
#include "startup_test.moc"
