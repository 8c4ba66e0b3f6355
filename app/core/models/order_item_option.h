#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace zunaro {

// One chosen option of an option group on an order line. The option
// chooser builds it from all eight members.
class OrderItemOption {
 public:
  qint64 id{};
  qint64 orderItemsId{};
  std::optional<qint64> groupId;
  std::optional<qint64> optionId;
  QString groupName;
  QString optionName;
  double extraValue{};  // price per unit
  qint64 amount{1};     // 0 or absent reads as 1

  static OrderItemOption fromMap(const Json& map);
  Json toMap() const;
};

}  // namespace zunaro
