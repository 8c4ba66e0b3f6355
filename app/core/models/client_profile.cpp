/*
 * Fills a read-only account summary from JSON, with no way back to JSON. Missing texts and dates
 * can stay null where the field is optional, while counts and amounts are read as plain numbers.
 * No figure is derived from another.
 */
#include "models/client_profile.h"

#include "utils/convert.h"

namespace zunaro {

ClientProfile ClientProfile::fromMap(const Json& map) {
  MapFields at(map);
  ClientProfile p;
  p.uuid = Convert::toStringOrEmpty(at("uuid"));
  p.name = Convert::toStringOrEmpty(at("name"));
  p.email = Convert::toStringOrNull(at("email"));
  // Kept as sent, unlike in `Client`, which strips the phone down to its digits. Do not compare
  // the two directly.
  p.phone = Convert::toStringOrNull(at("phone"));
  p.countryCode = Convert::toStringOrEmpty(at("country_code"), QStringLiteral("+55"));
  p.cpf = Convert::toStringOrNull(at("cpf"));
  p.registeredAt = Convert::toDateTimeOrNull(at("registered_at"));
  p.emailVerified = Convert::toBool(at("email_verified"));
  p.whatsappVerified = Convert::toBool(at("whatsapp_verified"));
  p.lastLoginAt = Convert::toDateTimeOrNull(at("last_login_at"));
  p.periodMonths = Convert::toIntOrZero(at("period_months"));
  p.ordersCount = Convert::toIntOrZero(at("orders_count"));
  p.totalSpent = Convert::toDoubleOrZero(at("total_spent"));
  // Not worked out from the two fields above, so it can differ from their quotient.
  p.averageTicket = Convert::toDoubleOrZero(at("average_ticket"));
  p.firstOrderAt = Convert::toDateTimeOrNull(at("first_order_at"));
  p.lastOrderAt = Convert::toDateTimeOrNull(at("last_order_at"));
  p.unpaidCreditOrdersCount = Convert::toIntOrZero(at("unpaid_credit_orders_count"));
  // Read from its own key and not concluded from the unpaid count above.
  p.hasPendingCredit = Convert::toBool(at("has_pending_credit"));
  p.prepaidBalance = Convert::toDoubleOrZero(at("prepaid_balance"));
  return p;
}

}  // namespace zunaro
