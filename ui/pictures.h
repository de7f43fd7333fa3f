#pragma once
// Resource paths of the program's own pictures (resources/app.qrc). They are SVG drawings, so
// Qt's SVG icon engine renders them sharp at any display scale; the sizes are the nominal ones,
// in device-independent pixels.

namespace tessora::ui {

inline constexpr const char* kWindowIcon = ":/icons/window.svg";  // 32 x 32, most windows
inline constexpr const char* kMainIcon = ":/icons/main.svg";      // 64 x 64, the triple window
inline constexpr const char* kCalcPicture = ":/icons/calc.svg";   // 16 x 16, buttons
inline constexpr const char* kBasicModePicture = ":/icons/basicmode.svg";
inline constexpr const char* kBatchModePicture = ":/icons/batchmode.svg";

// Pictures of the batch dialogs (resources/batch.qrc).
inline constexpr const char* kOkPicture = ":/batch/ok.svg";    // 16 x 16, the OK buttons
inline constexpr const char* kAddPicture = ":/batch/add.svg";  // 14 x 16, the fill buttons

}  // namespace tessora::ui
