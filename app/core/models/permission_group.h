#pragma once

#include "models/permissions.h"
#include "utils/json.h"

#include <QList>
#include <QString>

namespace zunaro {

// A group of permission definitions (read only).
class PermissionGroup {
 public:
  qint64 id{};
  QString description;  // the group's title
  QString language;
  QList<Permissions> permissions;

  // Elements of `permissions` that are not maps are skipped and reported as
  // one problem of the group (record_problems.h).
  static PermissionGroup fromMap(const Json& map);
};

}  // namespace zunaro
