#pragma once

#include "models/category.h"
#include "utils/json.h"

#include <QString>

#include <optional>

namespace zunaro {

// An add-on with its own price that can be added to an order line. Read
// only: the additional form sends its own body.
class Additional {
 public:
  qint64 id{};
  QString name;
  double value{};  // price of one
  double cost{};
  std::optional<Category> category;

  // Tick in a multiple-choice additional picker; never in JSON.
  bool isSelected{};

  static Additional fromMap(const Json& map);
};

}  // namespace zunaro
