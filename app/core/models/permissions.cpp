/*
 * Reads one permission definition and its embedded group; PermissionGroup::fromMap calls back into
 * this reader, so the recursion goes as deep as the input nests.
 */
#include "models/permissions.h"

#include "models/permission_group.h"
#include "utils/convert.h"

namespace zunaro {

Permissions Permissions::fromMap(const Json& map) {
  MapFields at(map);
  Permissions p;
  p.id = Convert::toIntOrZero(at("id"));
  p.title = Convert::toStringOrEmpty(at("title"));
  p.description = Convert::toStringOrEmpty(at("description"));
  p.alias = Convert::toStringOrEmpty(at("alias"));
  p.language = Convert::toStringOrEmpty(at("language"));
  if (const Json& group = at("permission_group"); group.is_object()) {
    p.permissionGroup = std::make_shared<const PermissionGroup>(PermissionGroup::fromMap(group));
  }
  // Only the kind of the value counts, so an empty map grants too.
  p.granted = at("user_permission_for_user").is_object();
  return p;
}

}  // namespace zunaro
