// The program's pictures stay sharp on a scaled display: every window icon, button picture and
// menu picture is drawn anew for the device pixels at 100 %, 150 %, 200 % and 300 %, never a
// small bitmap blown up, and keeps its size in layout pixels at 100 %.

#include "ui/pictures.h"

#include <QAbstractButton>
#include <QAction>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "platform/picture.h"
#include "ui/dialogparts.h"
#include "uitestfixture.h"

using tessora::uitest::AllWindows;
using tessora::uitest::UiFixture;

namespace {

constexpr double kScales[] = {1.0, 1.5, 2.0, 3.0};

// Opaque pixels of an image: a picture that failed to render is fully transparent.
int OpaquePixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) == 255;
  }
  return n;
}

// An icon stays sharp when it offers a picture as large as each scale asks for: a bitmap icon
// stops at the size of its largest bitmap, so at 200 % its 16 x 16 picture would be enlarged,
// blurred. An SVG offers every size; a build without SVG carries each of these pre-rendered.
void VerifyRendersAtEveryScale(const QIcon& icon, const QString& what) {
  QVERIFY2(!icon.isNull(), qPrintable(what));
  for (double scale : kScales) {
    const int want = qRound(16 * scale);
    const QSize offered = icon.actualSize(QSize(want, want));
    QVERIFY2(qMax(offered.width(), offered.height()) == want,
             qPrintable(QStringLiteral("%1 at %2 offers %3 x %4")
                            .arg(what)
                            .arg(scale)
                            .arg(offered.width())
                            .arg(offered.height())));
  }
  for (double scale : kScales) {
    const QPixmap pixmap = icon.pixmap(QSize(16, 16), scale);
    const int want = qRound(16 * scale);
    QVERIFY2(qMax(pixmap.width(), pixmap.height()) == want,
             qPrintable(QStringLiteral("%1 at %2: %3 x %4 device pixels, want %5")
                            .arg(what)
                            .arg(scale)
                            .arg(pixmap.width())
                            .arg(pixmap.height())
                            .arg(want)));
    // A drawing that failed to render leaves the pixmap empty.
    QVERIFY2(OpaquePixels(pixmap.toImage()) > 0, qPrintable(what));
  }
}

}  // namespace

class PicturesTest : public QObject {
  Q_OBJECT
  UiFixture fx;

 private slots:
  void init() { fx.Create(); }
  void cleanup() { fx.Destroy(); }

  // Each drawing at its nominal size in layout pixels, and drawn for every scale.
  void drawings_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("nominal");
    using namespace tessora::ui;
    QTest::newRow("window icon") << QString::fromLatin1(kWindowIcon) << QSize(32, 32);
    QTest::newRow("main icon") << QString::fromLatin1(kMainIcon) << QSize(64, 64);
    QTest::newRow("calculate") << QString::fromLatin1(kCalcPicture) << QSize(16, 16);
    QTest::newRow("basic mode") << QString::fromLatin1(kBasicModePicture) << QSize(16, 16);
    QTest::newRow("batch mode") << QString::fromLatin1(kBatchModePicture) << QSize(16, 16);
    QTest::newRow("ok") << QString::fromLatin1(kOkPicture) << QSize(16, 16);
    QTest::newRow("add") << QString::fromLatin1(kAddPicture) << QSize(14, 16);
  }
  void drawings() {
    QFETCH(QString, path);
    QFETCH(QSize, nominal);
    const QIcon& icon = tessora::platform::Picture(path);
    QCOMPARE(icon.actualSize(nominal), nominal);
    // The buttons and menus ask for 16 x 16 and get the picture at its nominal size.
    if (nominal.height() == 16) QCOMPARE(icon.actualSize(QSize(16, 16)), nominal);
    VerifyRendersAtEveryScale(icon, path);
  }

  // What the windows actually wear: every window icon, button picture and menu picture.
  void everyPictureInEveryWindow() {
    int pictures = 0;
    for (QWidget* form : AllWindows(fx.windows)) {
      form->show();  // a window that has never been shown has not built its controls yet
      VerifyRendersAtEveryScale(form->windowIcon(),
                                QString::fromLatin1(form->metaObject()->className()));
      for (auto* button : form->findChildren<QAbstractButton*>()) {
        // Qt's own parts (the menu bar's overflow arrow) wear the style's pictures.
        if (button->icon().isNull() || button->objectName().startsWith(QLatin1String("qt_"))) {
          continue;
        }
        ++pictures;
        QCOMPARE(button->iconSize(), QSize(16, 16));
        VerifyRendersAtEveryScale(button->icon(), button->objectName());
      }
      for (auto* action : form->findChildren<QAction*>()) {
        if (action->icon().isNull()) continue;
        ++pictures;
        VerifyRendersAtEveryScale(action->icon(), action->text());
      }
    }
    // Six calculate buttons, the triple search button, two OK buttons, two add buttons and the
    // two mode items in each main window's menu.
    QCOMPARE(pictures, 15);
  }

  // The dock and the menu show the desktop's icon, the title bars the windows' icons: one
  // program, one picture.
  void windowsWearTheDesktopIcon() {
    const QString desktopIcon = QFINDTESTDATA("../../resources/desktop/icons/tessora.svg");
    QVERIFY(!desktopIcon.isEmpty());
    QImage desktop = QIcon(desktopIcon).pixmap(QSize(64, 64)).toImage();
    if (desktop.isNull()) {
      // A Qt without SVG: the desktop icon's own 64-pixel rendering, as the exe's icon has it.
      desktop = QIcon(QFINDTESTDATA("../../resources/desktop/icons/tessora-64.png"))
                    .pixmap(QSize(64, 64))
                    .toImage();
    }
    QVERIFY(!desktop.isNull());
    for (QWidget* form : AllWindows(fx.windows)) {
      const QImage worn = form->windowIcon().pixmap(QSize(64, 64)).toImage();
      QVERIFY2(worn.convertToFormat(desktop.format()) == desktop, form->metaObject()->className());
    }
  }
};

TESSORA_UI_TEST_MAIN(PicturesTest)
#include "pictures_test.moc"
