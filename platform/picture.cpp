/*
 * Keeps one icon per path in a function-static hash, filled at the first request.
 */
#include "platform/picture.h"

#include <QHash>

namespace tessora::platform {

const QIcon& Picture(const QString& path) {
  static QHash<QString, QIcon> pictures;
  auto it = pictures.find(path);
  if (it == pictures.end()) it = pictures.insert(path, QIcon(path));
  return *it;
}

}  // namespace tessora::platform
