/*
 * Converts the per-user display switches to and from JSON with the same keys both ways. A field
 * added to one direction must be added to the other, or it is lost when a stored record is read
 * again.
 */
#include "models/user_preferences.h"

#include "models/record_fields.h"
#include "utils/convert.h"

namespace zunaro {

UserPreferences UserPreferences::fromMap(const Json& map) {
  MapFields at(map);
  UserPreferences p;
  p.id = Convert::toIntOrZero(at("id"));
  p.usersId = Convert::toIntOrZero(at("users_id"));
  p.hideEditOrderButton = Convert::toBool(at("hide_edit_order_button"));
  p.hideRetroactiveFields = Convert::toBool(at("hide_retroactive_fields"));
  p.hideQuickSaleButton = Convert::toBool(at("hide_quick_sale_button"), false);
  // Unlike the dates of the user itself, these stay empty when absent instead of becoming the
  // current time.
  p.createdAt = Convert::toDateTimeOrNull(at("created_at"));
  p.updatedAt = Convert::toDateTimeOrNull(at("updated_at"));
  return p;
}

Json UserPreferences::toMap() const {
  using namespace record_fields;
  JsonObject m;
  m["id"] = id;
  m["users_id"] = usersId;
  m["hide_edit_order_button"] = hideEditOrderButton;
  m["hide_retroactive_fields"] = hideRetroactiveFields;
  m["hide_quick_sale_button"] = hideQuickSaleButton;
  m["created_at"] = dateJson(createdAt);
  m["updated_at"] = dateJson(updatedAt);
  return m;
}

}  // namespace zunaro
