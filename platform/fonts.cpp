#include "platform/fonts.h"

#if TESSORA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <QFontInfo>
#include <QStringList>
#include <system_error>

namespace tessora::platform {
namespace {

#ifdef _WIN32
// Windows has the layout's own faces. Where one is missing (Wine has none of them, and some
// editions of Windows leave out the Chinese ones) the stated stand-ins follow: the CJK faces a
// Chinese Windows has for text (Microsoft YaHei, SimSun's successor NSimSun) and, under Wine,
// the Noto faces it finds through the host's fontconfig; Qt's own fallback covers the rest.
QStringList Installed(Face face) {
  switch (face) {
    case Face::SongTi:
      return {QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
              QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Microsoft YaHei")};
    case Face::HeiTi:
      return {QStringLiteral("SimHei"), QStringLiteral("Microsoft YaHei"),
              QStringLiteral("Noto Sans CJK SC")};
    case Face::MsSansSerif:
      // The bitmap face has no Chinese: SimSun draws those characters, as Windows itself does.
      return {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
              QStringLiteral("Liberation Sans"), QStringLiteral("SimSun"),
              QStringLiteral("Noto Sans CJK SC")};
  }
  return {};
}
#else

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
#endif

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
#if TESSORA_HAVE_FONTCONFIG
  try {
    thread_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
    // No thread to spare: Qt reads the configuration itself when it first needs it.
  }
#endif
  // Without fontconfig (Windows) Qt asks the system for its fonts as it needs them: there is
  // nothing to read ahead.
}

FontConfigLoader::~FontConfigLoader() { Wait(); }

void FontConfigLoader::Wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace tessora::platform
