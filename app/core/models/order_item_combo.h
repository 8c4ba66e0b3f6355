#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace zunaro {

// One product inside a combo order line.
class OrderItemCombo {
 public:
  qint64 id{};
  qint64 orderItemId{};  // singular key "order_item_id", unlike the other parts
  qint64 productId{};
  QString name;
  double quantity{};
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;

  static OrderItemCombo fromMap(const Json& map);
  Json toMap() const;
};

}  // namespace zunaro
