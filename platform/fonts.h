#pragma once
// The faces the windows ask for, by the names the layouts use, and where they come from here.

#include <QFont>
#include <thread>

class QCoreApplication;

namespace tessora::platform {

// On Linux the faces below; on Windows the system's own faces of those names (fonts.cpp names
// what stands in where one is missing).
enum class Face {
  SongTi,       // 宋体: Noto Serif CJK SC
  HeiTi,        // 黑体: Noto Sans CJK SC
  MsSansSerif,  // "MS Sans Serif": Liberation Sans for Latin, Noto Sans CJK SC for Chinese
};

// Share of the em box above the baseline in the CJK faces we map to (and in the faces the
// layouts were drawn with): text whose em box sits on a control's top edge has its baseline
// this far down.
inline constexpr double kEmAscent = 0.88;

// The desktop's own font, for menus, message boxes and anything a form does not set.
QFont DesktopFont();

// A font of the face with its character height in pixels, as the layouts state it. The only
// place that maps layout faces to installed ones.
QFont UiFont(Face face, int pixelSize, bool bold = false);

// The character height in pixels: the pitch at which the layouts stack lines and the em box
// their captions sit in.
int CharacterHeight(const QFont& font);

// Reads the system's font configuration (fontconfig's XML files and caches) on a thread of its
// own while the main thread sets up the application (translations, fonts, shortcuts). Wait()
// before the first window is built, so Qt does not read it a second time alongside.
//
// It takes the application object because it must start after it: the application object
// sets the process locale (setlocale) as it starts, and fontconfig reads the locale while it
// parses its files. Changing the locale while another thread uses it is a data race, however
// equal the new value; once the application object exists, nothing changes the locale again.
class FontConfigLoader {
 public:
  explicit FontConfigLoader(const QCoreApplication& app);
  ~FontConfigLoader();
  FontConfigLoader(const FontConfigLoader&) = delete;
  FontConfigLoader& operator=(const FontConfigLoader&) = delete;

  void Wait();

 private:
  std::thread thread_;
};

}  // namespace tessora::platform
