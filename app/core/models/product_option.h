#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace zunaro {

// One option of an option group. Read only.
class ProductOption {
 public:
  qint64 id{};
  QString name;
  double extraValue{};               // added to the line's price per unit
  std::optional<qint64> minPerItem;  // no bound when null
  std::optional<qint64> maxPerItem;

  static ProductOption fromMap(const Json& map);
};

}  // namespace zunaro
