#pragma once

#include "utils/json.h"

#include <QDateTime>

#include <memory>

namespace zunaro {

class Product;
namespace record_fields {
class SkippedElements;
}

// One component product of a combo and its quantity.
class ComboItem {
 public:
  qint64 id{};
  qint64 comboProductId{};  // the combo
  qint64 productId{};       // the component
  double quantity{};
  QDateTime createdAt{QDateTime::currentDateTime()};
  QDateTime updatedAt{QDateTime::currentDateTime()};
  std::shared_ptr<const Product> product;  // the component, when embedded

  static ComboItem fromMap(const Json& map);
  static ComboItem fromMap(const Json& map, record_fields::SkippedElements& skipped);
  Json toMap() const;
  // The component in the body of a product save: "product_id", "quantity".
  Json toCreateMap() const;
};

}  // namespace zunaro
