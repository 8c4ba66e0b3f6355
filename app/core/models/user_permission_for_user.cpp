/*
 * Converts a single permission grant to and from JSON under the same five keys in both directions,
 * so a written record can be read back.
 */
#include "models/user_permission_for_user.h"

#include "models/record_fields.h"
#include "utils/convert.h"

namespace zunaro {

UserPermissionForUser UserPermissionForUser::fromMap(const Json& map) {
  MapFields at(map);
  UserPermissionForUser p;
  p.id = Convert::toIntOrZero(at("id"));
  p.usersId = Convert::toIntOrZero(at("users_id"));
  p.permissionAlias = Convert::toStringOrEmpty(at("permission_alias"));
  // Both dates use the fallback to the current time, so a record read without them looks newly
  // made.
  p.createdAt = Convert::toDateTimeOrNow(at("created_at"));
  p.updatedAt = Convert::toDateTimeOrNow(at("updated_at"));
  return p;
}

Json UserPermissionForUser::toMap() const {
  using namespace record_fields;
  JsonObject m;
  m["id"] = id;
  m["users_id"] = usersId;
  m["permission_alias"] = textJson(permissionAlias);
  m["created_at"] = dateJson(createdAt);
  m["updated_at"] = dateJson(updatedAt);
  return m;
}

}  // namespace zunaro
