#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace zunaro {

// The online charge behind a payment made through a payment gateway.
class OrderPaymentGatewayInfo {
 public:
  QString gatewayProvider;  // the gateway's wire name ("asaas", "woovi")
  std::optional<QString> gatewayChargeId;
  std::optional<double> gatewayFee;
  std::optional<double> platformFee;

  static OrderPaymentGatewayInfo fromMap(const Json& map);
  // The four keys above, so that a copied online payment keeps its charge.
  Json toMap() const;

  // The provider with its first character in upper case ("asaas": "Asaas").
  QString providerLabel() const;
};

}  // namespace zunaro
