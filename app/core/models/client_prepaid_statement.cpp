/*
 * Reads a client's prepaid balance and its movements, each with an optional payment method and
 * user. The balances are taken as sent: neither the current one nor the one after each movement is
 * recomputed from the values.
 */
#include "models/client_prepaid_statement.h"

#include "models/record_rules.h"
#include "utils/convert.h"

namespace zunaro {

using record_fields::amountAt;
using record_fields::textAt;

ClientPrepaidMovementUser ClientPrepaidMovementUser::fromMap(const Json& map) {
  ClientPrepaidMovementUser u;
  u.name = textAt(map, "name");
  return u;
}

ClientPrepaidMovement ClientPrepaidMovement::fromMap(const Json& map) {
  ClientPrepaidMovement m;
  m.type = prepaidMovementTypeEnumFromString(textAt(map, "type"));
  m.value = amountAt(map, "value");
  m.balanceAfter = amountAt(map, "balance_after");
  // A movement that does not say its direction is read as a credit, matching the default of the
  // field.
  m.isCredit = Convert::toBool(Convert::valueAt(map, "is_credit"), true);
  // May be null or an empty text; `hasOrder` treats both as no order.
  m.orderId = Convert::toStringOrNull(Convert::valueAt(map, "order_id"));
  m.observations = Convert::toStringOrNull(Convert::valueAt(map, "observations"));
  m.eventDate = Convert::toDateTimeOrNull(Convert::valueAt(map, "event_date"));
  record::readRecordAt(m.paymentMethod, map, "payment_method");
  record::readRecordAt(m.user, map, "user");
  return m;
}

ClientPrepaidStatement ClientPrepaidStatement::fromMap(const Json& map) {
  ClientPrepaidStatement s;
  s.balance = amountAt(map, "balance");
  // A pointer is used because it may have to move to the inner list, which a reference could not
  // do. {"movements": [...]} and {"movements": {"data": [...]}} end up in the same `listOf` call.
  const Json* movements = &Convert::valueAt(map, "movements");
  if (movements->is_object()) movements = &Convert::valueAt(*movements, "data");
  s.movements = record::listOf<ClientPrepaidMovement>(*movements);
  return s;
}

}  // namespace zunaro
