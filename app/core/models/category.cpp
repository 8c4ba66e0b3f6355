/*
 * Converts a product category between JSON and its record, one key at a time. Reading overwrites
 * every stored field, so the class defaults do not stand in for missing keys; the fallbacks in the
 * reader do. The filter tick is left alone in both directions.
 */
#include "models/category.h"

#include "models/record_fields.h"
#include "utils/convert.h"

namespace zunaro {

using namespace record_fields;

Category Category::fromMap(const Json& map) {
  MapFields at(map);
  Category c;
  c.id = Convert::toIntOrZero(at("id"));
  c.name = Convert::toStringOrEmpty(at("name"));
  c.icon = Convert::toStringOrEmpty(at("icon"));
  c.order = Convert::toIntOrZero(at("order"));
  c.companyId = Convert::toIntOrZero(at("company_id"));
  c.usersId = Convert::toIntOrZero(at("users_id"));
  c.createdAt = Convert::toDateTimeOrNow(at("created_at"));
  c.updatedAt = Convert::toDateTimeOrNow(at("updated_at"));
  c.deletedAt = Convert::toDateTimeOrNull(at("deleted_at"));
  c.showOnOnlineMenu = Convert::toBool(at("show_on_online_menu"));
  // The only flag here read with a fallback of true; the two beside it do not ask for one.
  c.showOnMenuTable = Convert::toBool(at("show_on_menu_table"), true);
  c.activeOnMenu = Convert::toBool(at("active_on_menu"));
  return c;
}

// Writes the same keys that `fromMap` reads. A field added to just one of them is lost on a round
// trip.
Json Category::toMap() const {
  JsonObject m;
  m["id"] = id;
  m["name"] = textJson(name);
  m["icon"] = textJson(icon);
  m["order"] = order;
  m["company_id"] = companyId;
  m["users_id"] = usersId;
  m["created_at"] = dateJson(createdAt);
  m["updated_at"] = dateJson(updatedAt);
  m["deleted_at"] = dateJson(deletedAt);
  m["show_on_online_menu"] = showOnOnlineMenu;
  m["show_on_menu_table"] = showOnMenuTable;
  m["active_on_menu"] = activeOnMenu;
  return m;
}

}  // namespace zunaro
