/*
 * Maps the accepted order kinds to and from JSON under matching keys.
 */
#include "models/online_order_type.h"

#include "utils/convert.h"

namespace zunaro {

OnlineOrderType OnlineOrderType::fromMap(const Json& map) {
  OnlineOrderType t;
  t.id = Convert::toIntOrZero(Convert::valueAt(map, "id"));
  t.configurationId = Convert::toIntOrZero(Convert::valueAt(map, "configuration_id"));
  // These reads replace the member defaults, so delivery and withdrawal start as accepted only on
  // a record that was not built by fromMap.
  t.acceptLocal = Convert::toBool(Convert::valueAt(map, "accept_local"));
  t.acceptDelivery = Convert::toBool(Convert::valueAt(map, "accept_delivery"));
  t.acceptWithdrawal = Convert::toBool(Convert::valueAt(map, "accept_withdrawal"));
  return t;
}

Json OnlineOrderType::toMap() const {
  JsonObject m;
  m["id"] = id;
  m["configuration_id"] = configurationId;
  m["accept_local"] = acceptLocal;
  m["accept_delivery"] = acceptDelivery;
  m["accept_withdrawal"] = acceptWithdrawal;
  return m;
}

}  // namespace zunaro
