#pragma once

#include "utils/json.h"

#include <QString>

#include <memory>

namespace zunaro {

class PermissionGroup;

// One permission definition of the server's catalogue (read only).
class Permissions {
 public:
  qint64 id{};
  QString title;
  QString description;
  QString alias;     // what permission checks compare with `permission_alias`
  QString language;  // "pt_BR", "en", "es" or "it"
  // The definition's group; shared because a group holds definitions too.
  std::shared_ptr<const PermissionGroup> permissionGroup;
  // `user_permission_for_user` was a map: the user in question holds it.
  bool granted{false};

  static Permissions fromMap(const Json& map);
};

}  // namespace zunaro
