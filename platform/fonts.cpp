#include "platform/fonts.h"

#include <fontconfig/fontconfig.h>

#include <QFontInfo>
#include <QStringList>
#include <system_error>

namespace tessora::platform {
namespace {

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

QFont DesktopFont() { return UiFont(Face::SongTi, 12); }

QFont UiFont(Face face, int pixelSize, bool bold) {
  QFont font;
  // The installed faces by name: for the layout's name, which no face here has, Qt would ask
  // fontconfig, for each face and script, what stands in for it (a sort of every font).
  font.setFamilies(Installed(face));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

int CharacterHeight(const QFont& font) {
  const int pixels = font.pixelSize();
  return pixels > 0 ? pixels : QFontInfo(font).pixelSize();
}

FontConfigLoader::FontConfigLoader(const QCoreApplication& /*started*/) {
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
