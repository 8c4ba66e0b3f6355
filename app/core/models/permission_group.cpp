/*
 * Builds a permission group from its server map, reading the nested definitions one by one so that
 * a malformed element costs only itself.
 */
#include "models/permission_group.h"

#include "models/record_fields.h"
#include "utils/convert.h"

namespace zunaro {

PermissionGroup PermissionGroup::fromMap(const Json& map) {
  MapFields at(map);
  PermissionGroup g;
  g.id = Convert::toIntOrZero(at("id"));
  g.description = Convert::toStringOrEmpty(at("description"));
  g.language = Convert::toStringOrEmpty(at("language"));
  if (const Json& list = at("permissions"); list.is_array()) {
    record_fields::SkippedElements skipped(QStringLiteral("PermissionGroup"));
    int index = 0;
    for (const Json& element : list.get_array()) {
      if (element.is_object()) {
        g.permissions.append(Permissions::fromMap(element));
      } else {
        skipped.add(
            QStringLiteral("permissions[%1]: %2").arg(index).arg(record_fields::kindOf(element)));
      }
      // Skipped elements are counted too, so the reported index is the place in the received list:
      // in [{}, 5, {}] the 5 is named permissions[1].
      ++index;
    }
  }
  return g;
}

}  // namespace zunaro
