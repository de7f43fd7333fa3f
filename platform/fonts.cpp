#include "platform/fonts.h"

#include <QStringList>

namespace tessora::platform {
namespace {

const QString kSongTi = QStringLiteral("宋体");
const QString kHeiTi = QStringLiteral("黑体");
const QString kMsSansSerif = QStringLiteral("MS Sans Serif");

}  // namespace

void InstallFontSubstitutions() {
  // Without these, fontconfig picks a Japanese face for Chinese text.
  const QString serifSc = QStringLiteral("Noto Serif CJK SC");
  const QString sansSc = QStringLiteral("Noto Sans CJK SC");
  QFont::insertSubstitutions(kSongTi, {serifSc, sansSc});
  QFont::insertSubstitutions(QStringLiteral("SimSun"), {serifSc, sansSc});
  QFont::insertSubstitutions(kHeiTi, {sansSc});
  QFont::insertSubstitutions(QStringLiteral("SimHei"), {sansSc});
  // Liberation Sans first: its digits are as narrow as the layout's, so a 15-digit result fits
  // its table column; DejaVu Sans is wider and cuts it off.
  QFont::insertSubstitutions(
      kMsSansSerif, {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), sansSc});
}

QFont DesktopFont() { return UiFont(Face::SongTi, 12); }

QFont UiFont(Face face, int pixelSize, bool bold) {
  QFont font;
  switch (face) {
    case Face::SongTi:
      font.setFamilies({kSongTi});
      break;
    case Face::HeiTi:
      font.setFamilies({kHeiTi});
      break;
    case Face::MsSansSerif:
      font.setFamilies({kMsSansSerif});
      break;
  }
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace tessora::platform
