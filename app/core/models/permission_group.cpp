#include "models/permission_group.h"

#include "main/app_scope.h"
#include "utils/convert.h"
#include "utils/logging/error_logger.h"

namespace zunaro {

PermissionGroup PermissionGroup::fromMap(const Json& map) {
  MapFields at(map);
  PermissionGroup g;
  g.id = Convert::toIntOrZero(at("id"));
  g.description = Convert::toStringOrEmpty(at("description"));
  g.language = Convert::toStringOrEmpty(at("language"));
  if (const Json& list = at("permissions"); list.is_array()) {
    qint64 skipped = 0;
    for (const Json& element : list.get_array()) {
      if (element.is_object()) {
        g.permissions.append(Permissions::fromMap(element));
      } else {
        ++skipped;
      }
    }
    if (skipped > 0) {
      if (AppScope* scope = AppScope::current()) {
        JsonObject data;
        data["group_id"] = g.id;
        data["skipped"] = skipped;
        scope->get<ErrorLogger>().log(
            QStringLiteral("Permissões que não são mapas ignoradas no grupo"),
            QStringLiteral("PermissionGroup"), ErrorSeverity::warning, data);
      }
    }
  }
  return g;
}

}  // namespace zunaro
