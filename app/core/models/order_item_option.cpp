/*
 * Reads and writes one chosen option of an order line under the same eight keys.
 */
#include "models/order_item_option.h"

#include "models/record_fields.h"
#include "utils/convert.h"

namespace zunaro {

using namespace record_fields;

OrderItemOption OrderItemOption::fromMap(const Json& map) {
  MapFields at(map);
  OrderItemOption o;
  o.id = Convert::toIntOrZero(at("id"));
  o.orderItemsId = Convert::toIntOrZero(at("order_items_id"));
  // Both ids stay empty when missing instead of becoming 0, because optionGroupsPayload leaves out
  // an option by that absence; a 0 would be sent as a real id.
  o.groupId = Convert::toIntOrNull(at("group_id"));
  o.optionId = Convert::toIntOrNull(at("option_id"));
  o.groupName = Convert::toStringOrEmpty(at("group_name"));
  o.optionName = Convert::toStringOrEmpty(at("option_name"));
  o.extraValue = Convert::toDoubleOrZero(at("extra_value"));
  // Read as at least one use when absent, since the line's option totals multiply by it.
  o.amount = partAmount(at("amount"));
  return o;
}

Json OrderItemOption::toMap() const {
  JsonObject m;
  m["id"] = id;
  m["order_items_id"] = orderItemsId;
  m["group_id"] = intJson(groupId);
  m["option_id"] = intJson(optionId);
  m["group_name"] = textJson(groupName);
  m["option_name"] = textJson(optionName);
  m["extra_value"] = extraValue;
  m["amount"] = amount;
  return m;
}

}  // namespace zunaro
