#pragma once
// The faces the windows ask for, by the names the layouts use, and where they come from here.

#include <QFont>

namespace tessora::platform {

enum class Face {
  SongTi,       // 宋体: Noto Serif CJK SC
  HeiTi,        // 黑体: Noto Sans CJK SC
  MsSansSerif,  // "MS Sans Serif": Liberation Sans for Latin, Noto Sans CJK SC for Chinese
};

// Share of the em box above the baseline in the CJK faces we map to (and in the faces the
// layouts were drawn with): text whose em box sits on a control's top edge has its baseline
// this far down.
inline constexpr double kEmAscent = 0.88;

// The only place that maps layout faces to installed ones. Call before any widget exists.
void InstallFontSubstitutions();

// The desktop's own font, for menus, message boxes and anything a form does not set.
QFont DesktopFont();

// A font of the face with its character height in pixels, as the layouts state it.
QFont UiFont(Face face, int pixelSize, bool bold = false);

}  // namespace tessora::platform
