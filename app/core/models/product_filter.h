#pragma once

#include "models/category.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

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

  // Takes the sort order kept under the preference "productOrder" (unset
  // when nothing is kept). A store that fails leaves orderBy as it was. The
  // product list and picker await it before their first list request.
  [[nodiscard]] QCoro::Task<void> init();

  // "name", "barcode", "category_ids", "order_by", leaving out every key
  // whose value is null, an empty text or an empty list.
  Json toMap() const;
};

}  // namespace zunaro
