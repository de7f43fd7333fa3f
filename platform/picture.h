#pragma once
// The program's pictures (window icons, button and menu pictures) by resource path.

#include <QIcon>
#include <QString>

namespace tessora::platform {

// The one icon of the picture at path, shared by every window and control that wears it: the
// drawing is read once and each size is rendered once, where a new icon per control would
// read and render it again for each. GUI thread only.
const QIcon& Picture(const QString& path);

}  // namespace tessora::platform
