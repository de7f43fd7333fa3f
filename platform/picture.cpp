#include "platform/picture.h"

#include <QDir>
#include <QHash>

namespace tessora::platform {
namespace {

// A build whose Qt cannot draw SVG (Windows) carries each picture pre-rendered at several
// sizes, in a folder named like the SVG without its suffix; Qt picks the size that fits the
// screen's scale.
QIcon Load(const QString& path) {
  if (path.endsWith(QLatin1String(".svg"))) {
    const QDir rendered(path.chopped(4));
    const QStringList sizes = rendered.entryList({QStringLiteral("*.png")}, QDir::Files);
    if (!sizes.isEmpty()) {
      QIcon icon;
      for (const QString& size : sizes) icon.addFile(rendered.filePath(size));
      return icon;
    }
  }
  return QIcon(path);
}

}  // namespace

const QIcon& Picture(const QString& path) {
  static QHash<QString, QIcon> pictures;
  auto it = pictures.find(path);
  if (it == pictures.end()) it = pictures.insert(path, Load(path));
  return *it;
}

}  // namespace tessora::platform
