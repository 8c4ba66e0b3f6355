#pragma once

#include "utils/json.h"

namespace zunaro {

// Which kinds of order the online menu accepts.
class OnlineOrderType {
 public:
  qint64 id{};
  qint64 configurationId{};
  bool acceptLocal{false};
  bool acceptDelivery{true};
  bool acceptWithdrawal{true};

  // Keys absent from a present map read as off.
  static OnlineOrderType fromMap(const Json& map);
  Json toMap() const;
};

}  // namespace zunaro
