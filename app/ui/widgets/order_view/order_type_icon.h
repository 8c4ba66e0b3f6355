#pragma once

#include <QString>

#include "utils/enum/order_type_enum.h"

namespace zunaro {

// The icon that names an order's type in the order view's details and the
// orders report's cards.
inline QString orderTypeIcon(OrderTypeEnum type) {
  switch (type) {
    case OrderTypeEnum::withdrawal:
      return QStringLiteral("shopping_bag");
    case OrderTypeEnum::table:
      return QStringLiteral("table_bar");
    case OrderTypeEnum::delivery:
      return QStringLiteral("two_wheeler");
    default:
      return QStringLiteral("store");
  }
}

}  // namespace zunaro
