#pragma once
// Resource paths of the program's own pictures (resources/app.qrc).

namespace tessora::ui {

inline constexpr const char* kWindowIcon = ":/icons/window.png";  // 32 x 32, most windows
inline constexpr const char* kMainIcon = ":/icons/main.png";      // 64 x 64, the triple window
inline constexpr const char* kCalcPicture = ":/icons/calc.png";   // 16 x 16, buttons
inline constexpr const char* kBasicModePicture = ":/icons/basicmode.png";
inline constexpr const char* kBatchModePicture = ":/icons/batchmode.png";

// Pictures of the batch dialogs (resources/batch.qrc).
inline constexpr const char* kOkPicture = ":/batch/ok.png";    // 16 x 16, the OK buttons
inline constexpr const char* kAddPicture = ":/batch/add.png";  // 14 x 16, the fill buttons

}  // namespace tessora::ui
