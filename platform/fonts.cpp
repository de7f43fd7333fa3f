#include "platform/fonts.h"

#include <fontconfig/fontconfig.h>

#include <QStringList>
#include <clocale>
#include <system_error>

namespace tessora::platform {
namespace {

const QString kSongTi = QStringLiteral("宋体");
const QString kHeiTi = QStringLiteral("黑体");
const QString kMsSansSerif = QStringLiteral("MS Sans Serif");

// Without these, fontconfig picks a Japanese face for Chinese text.
const QString kSerifSc = QStringLiteral("Noto Serif CJK SC");
const QString kSansSc = QStringLiteral("Noto Sans CJK SC");

// The installed faces of each layout face, in the order they are tried for each character.
QStringList Installed(Face face) {
  switch (face) {
    case Face::SongTi:
      // One face: a second would have Qt ask fontconfig, for each size and script, what stands
      // in behind it (a sort of every installed font) before the first text is drawn. The serif
      // face has every character the sans face has but a few dozen rare ideographs, and for
      // those Qt's own fallback finds a face when one is drawn.
      return {kSerifSc};
    case Face::HeiTi:
      return {kSansSc};
    case Face::MsSansSerif:
      // Liberation Sans first: its digits are as narrow as the layout's, so a 15-digit result
      // fits its table column; DejaVu Sans is wider and cuts it off.
      return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), kSansSc};
  }
  return {};
}

}  // namespace

void InstallFontSubstitutions() {
  QFont::insertSubstitutions(kSongTi, Installed(Face::SongTi));
  QFont::insertSubstitutions(QStringLiteral("SimSun"), Installed(Face::SongTi));
  QFont::insertSubstitutions(kHeiTi, Installed(Face::HeiTi));
  QFont::insertSubstitutions(QStringLiteral("SimHei"), Installed(Face::HeiTi));
  QFont::insertSubstitutions(kMsSansSerif, Installed(Face::MsSansSerif));
}

QFont DesktopFont() { return UiFont(Face::SongTi, 12); }

QFont UiFont(Face face, int pixelSize, bool bold) {
  QFont font;
  // The installed faces by name rather than the layout's name and its substitutes: the font
  // comes out the same, but Qt no longer asks fontconfig, for each face and script, what would
  // stand in for a family that is not installed (a sort of every font on the system).
  font.setFamilies(Installed(face));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

FontConfigLoader::FontConfigLoader() {
  // The application object sets the process locale from the environment as it starts. Set it
  // first, so the loader's number parsing never sees the locale change under it.
  std::setlocale(LC_ALL, "");
  try {
    thread_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
    // No thread to spare: Qt reads the configuration itself when it first needs it.
  }
}

FontConfigLoader::~FontConfigLoader() { Wait(); }

void FontConfigLoader::Wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace tessora::platform
