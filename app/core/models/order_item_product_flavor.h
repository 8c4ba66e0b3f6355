#pragma once

#include "utils/json.h"

#include <QString>

namespace zunaro {

// One flavour of a half-and-half order line.
class OrderItemProductFlavor {
 public:
  qint64 id{};
  qint64 flavorId{};  // the product's flavour
  QString name;
  double value{};
  double cost{};
  double amount{};

  static OrderItemProductFlavor fromMap(const Json& map);
  // The form a line saves and copies: "id" and "flavor_id" are null below 1,
  // so a new flavour line goes to the server without identifiers.
  Json toMapSave() const;
};

}  // namespace zunaro
