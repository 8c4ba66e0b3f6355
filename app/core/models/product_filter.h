#pragma once

#include "models/category.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace zunaro {

// The filter that the product and additional lists and pickers send with
// their list requests. Everything is unset when it is made.
class ProductFilter {
 public:
  std::optional<QString> name;
  std::optional<QString> barcode;
  // The name of a products::OrderByEnum member chosen in the sort dialog.
  std::optional<QString> orderBy;
  std::optional<QList<qint64>> categoryIds;
  // The categories ticked in the category filter; their ids are sent when
  // categoryIds is empty.
  std::optional<QList<Category>> categories;

  static constexpr const char* kOrderKey = "productOrder";

  // Takes the sort order kept under the preference kOrderKey (unset when
  // nothing is kept). The holder reads the preference (state's
  // filter_preferences::initProductFilter, awaited by the product list and
  // picker before their first list request); a store that fails never
  // reaches here, so orderBy stays as it was.
  void init(std::optional<QString> storedOrder) { orderBy = std::move(storedOrder); }

  // "name", "barcode", "category_ids", "order_by", leaving out every key
  // whose value is null, an empty text or an empty list.
  Json toMap() const;
};

}  // namespace zunaro
