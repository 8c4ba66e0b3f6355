#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>

namespace zunaro {

// One permission granted to one user, by its alias.
class UserPermissionForUser {
 public:
  qint64 id{};
  qint64 usersId{};
  QString permissionAlias;
  QDateTime createdAt{QDateTime::currentDateTime()};
  QDateTime updatedAt{QDateTime::currentDateTime()};

  static UserPermissionForUser fromMap(const Json& map);
  Json toMap() const;
};

}  // namespace zunaro
