/*
 * Reads and writes the gateway data of an online payment and gives the provider's name for
 * display.
 */
#include "models/order_payment_gateway_info.h"

#include "models/record_fields.h"
#include "utils/convert.h"

namespace zunaro {

using namespace record_fields;

OrderPaymentGatewayInfo OrderPaymentGatewayInfo::fromMap(const Json& map) {
  MapFields at(map);
  OrderPaymentGatewayInfo g;
  g.gatewayProvider = Convert::toStringOrEmpty(at("gateway_provider"));
  // The charge id and both fees stay empty when missing, which keeps an unknown fee apart from a
  // fee of 0.
  g.gatewayChargeId = Convert::toStringOrNull(at("gateway_charge_id"));
  g.gatewayFee = Convert::toDoubleOrNull(at("gateway_fee"));
  g.platformFee = Convert::toDoubleOrNull(at("platform_fee"));
  return g;
}

Json OrderPaymentGatewayInfo::toMap() const {
  JsonObject m;
  m["gateway_provider"] = textJson(gatewayProvider);
  m["gateway_charge_id"] = textJson(gatewayChargeId);
  m["gateway_fee"] = doubleJson(gatewayFee);
  m["platform_fee"] = doubleJson(platformFee);
  return m;
}

// Changes only the first character and leaves the rest as received; an empty provider gives an
// empty label.
QString OrderPaymentGatewayInfo::providerLabel() const {
  if (gatewayProvider.isEmpty()) return {};
  return gatewayProvider.left(1).toUpper() + gatewayProvider.mid(1);
}

}  // namespace zunaro
