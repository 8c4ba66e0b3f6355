#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "models/order_item.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/json.h"
#include "provider/order_line_session.h"

namespace order_editing_test {

// A line read from JSON text, as the server sends it.
inline zunaro::OrderItem lineFrom(const char* json) {
  const std::optional<zunaro::Json> parsed = zunaro::parseJson(std::string_view(json));
  return zunaro::OrderItem::fromMap(parsed ? *parsed : zunaro::Json());
}

inline QString tr(const char* key) {
  return zunaro::Translations::tr(QLatin1String(key));
}

inline QString money(double value) {
  return zunaro::CurrencyInputMask::formatDouble(value);
}

// A user who may do everything with lines, on a company with the kitchen
// display and per-line printing.
inline zunaro::OrderLineSession everything() {
  zunaro::OrderLineSession session;
  session.useKds = true;
  session.individualPrinting = true;
  session.editOrderItem = true;
  session.changeOrderItemPrice = true;
  session.deleteOrderItemAdditional = true;
  session.deleteOrderItemLockedKds = true;
  session.launchRetroactiveOrder = true;
  return session;
}

}  // namespace order_editing_test
