/*
 * Reads and writes a customer with the nested addresses, and picks the main address and the
 * display form of the phone. The phone is cut down to digits on reading and gets its mask only for
 * display, so the stored and written value stays bare. The choice of mask depends on the prefix
 * and country that reading fills in.
 */
#include "models/client.h"

#include "models/record_fields.h"
#include "models/record_rules.h"
#include "utils/convert.h"
#include "utils/pattern_mask_formatter.h"
#include "utils/phone/phone_text.h"

namespace zunaro {

using namespace record_fields;

Client Client::fromMap(const Json& map) {
  MapFields at(map);
  // This constructor leaves both dates invalid until the lines below set them. If one of those
  // lines were removed, the date would stay invalid instead of becoming the current time.
  Client c{Unset{}};
  c.uuid = Convert::toStringOrEmpty(at("uuid"));
  c.name = Convert::toStringOrEmpty(at("name"));
  c.phone = PatternMaskFormatter::digitsOf(Convert::toStringOrEmpty(at("phone")));
  // Together with the "+55" fallback below, this makes a client without country data count as
  // Brazilian in `maskPhone`.
  c.phoneCountryIso = Convert::toStringOrEmpty(at("phone_country_iso"), QStringLiteral("BR"));
  c.cpf = Convert::toStringOrNull(at("cpf"));
  c.email = Convert::toStringOrNull(at("email"));
  c.acceptOrder = Convert::toBool(at("accept_order"));
  c.countryCode = Convert::toStringOrEmpty(at("country_code"), QStringLiteral("+55"));
  c.companyId = Convert::toIntOrZero(at("company_id"));
  c.createdAt = Convert::toDateTimeOrNow(at("created_at"));
  c.updatedAt = Convert::toDateTimeOrNow(at("updated_at"));
  record::readListInto(c.addresses, at("addresses"));
  c.allowCredit = Convert::toBool(at("allow_credit"));
  // Null is kept apart from 0: null means there is no limit, while 0 is a limit.
  c.creditLimit = Convert::toDoubleOrNull(at("credit_limit"));
  c.unpaidCreditOrdersCount = Convert::toIntOrZero(at("unpaid_credit_orders_count"));
  c.prepaidBalance = Convert::toDoubleOrZero(at("prepaid_balance"));
  return c;
}

Json Client::toMap() const {
  JsonObject m;
  m["uuid"] = textJson(uuid);
  m["name"] = textJson(name);
  m["phone"] = textJson(phone);
  m["cpf"] = textJson(cpf);
  m["email"] = textJson(email);
  m["phone_country_iso"] = textJson(phoneCountryIso);
  m["country_code"] = textJson(countryCode);
  m["accept_order"] = acceptOrder;
  m["company_id"] = companyId;
  m["created_at"] = dateJson(createdAt);
  m["updated_at"] = dateJson(updatedAt);
  m["addresses"] = record::writeList(addresses);
  m["allow_credit"] = allowCredit;
  m["credit_limit"] = doubleJson(creditLimit);
  m["unpaid_credit_orders_count"] = unpaidCreditOrdersCount;
  m["prepaid_balance"] = prepaidBalance;
  return m;
}

// The result is a copy, so changing it does not change the client's list.
std::optional<ClientAddress> Client::getPrincipal() const {
  if (addresses.isEmpty()) return std::nullopt;
  for (const ClientAddress& a : addresses) {
    if (a.principal) return a;
  }
  return addresses.front();
}

QString Client::maskPhone() const {
  if (phone.isEmpty()) return {};
  // Either sign is enough: prefix "+55" with country "PT" still gets the Brazilian mask. `isBr`
  // looks at the country alone, so the two can disagree.
  if (countryCode == QLatin1String("+55") || phoneCountryIso == QLatin1String("BR")) {
    return PhoneText::display(phone, QStringLiteral("BR"));
  }
  return phone;
}

}  // namespace zunaro
