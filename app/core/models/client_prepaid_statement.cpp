#include "models/client_prepaid_statement.h"

#include "models/record_rules.h"
#include "utils/convert.h"

namespace zunaro {

ClientPrepaidMovementUser ClientPrepaidMovementUser::fromMap(const Json& map) {
  ClientPrepaidMovementUser u;
  u.name = Convert::toStringOrEmpty(Convert::valueAt(map, "name"));
  return u;
}

ClientPrepaidMovement ClientPrepaidMovement::fromMap(const Json& map) {
  ClientPrepaidMovement m;
  m.type =
      prepaidMovementTypeEnumFromString(Convert::toStringOrEmpty(Convert::valueAt(map, "type")));
  m.value = Convert::toDoubleOrZero(Convert::valueAt(map, "value"));
  m.balanceAfter = Convert::toDoubleOrZero(Convert::valueAt(map, "balance_after"));
  m.isCredit = Convert::toBool(Convert::valueAt(map, "is_credit"), true);
  m.orderId = Convert::toStringOrNull(Convert::valueAt(map, "order_id"));
  m.observations = Convert::toStringOrNull(Convert::valueAt(map, "observations"));
  m.eventDate = Convert::toDateTimeOrNull(Convert::valueAt(map, "event_date"));
  record::readRecordAt(m.paymentMethod, map, "payment_method");
  record::readRecordAt(m.user, map, "user");
  return m;
}

ClientPrepaidStatement ClientPrepaidStatement::fromMap(const Json& map) {
  ClientPrepaidStatement s;
  s.balance = Convert::toDoubleOrZero(Convert::valueAt(map, "balance"));
  const Json* movements = &Convert::valueAt(map, "movements");
  if (movements->is_object()) movements = &Convert::valueAt(*movements, "data");
  s.movements = record::listOf<ClientPrepaidMovement>(*movements);
  return s;
}

}  // namespace zunaro
