#include "models/report_current_stock.h"

#include "models/record_rules.h"
#include "utils/convert.h"

namespace zunaro {

namespace {

JsonArray categoryIdList(const std::vector<Category>& categories) {
  JsonArray ids;
  ids.reserve(categories.size());
  for (const Category& c : categories) ids.emplace_back(c.id);
  return ids;
}

}  // namespace

ReportCurrentStock ReportCurrentStock::fromMap(const Json& map) {
  ReportCurrentStock r;
  r.id = Convert::toIntOrZero(Convert::valueAt(map, "id"));
  r.name = Convert::toStringOrEmpty(Convert::valueAt(map, "name"));
  r.amount = Convert::toDoubleOrZero(Convert::valueAt(map, "amount"));
  r.saleValue = Convert::toDoubleOrZero(Convert::valueAt(map, "sale_value"));
  r.costValue = Convert::toDoubleOrZero(Convert::valueAt(map, "cost_value"));
  r.totalSaleValue = Convert::toDoubleOrZero(Convert::valueAt(map, "total_sale_value"));
  r.totalCostValue = Convert::toDoubleOrZero(Convert::valueAt(map, "total_cost_value"));
  return r;
}

JsonObject ReportCurrentStockFilter::toMap() const {
  JsonObject map;
  map["include_not_considered"] = includeNotConsidered;
  if (!categories.empty()) map["categories"] = categoryIdList(categories);
  const QString trimmed = search.trimmed();
  if (!trimmed.isEmpty()) map["search"] = jsonString(trimmed);
  return map;
}

JsonObject ReportStockFilter::toMap() const {
  JsonObject map;
  map["considers_stock_zero"] = considersStockZero;
  map["products_not_considered"] = productsNotConsidered;
  map["min_stock"] = minStock;
  map["category_ids"] = categoryIdList(categoryIds);
  record::dropNullAndEmpty(map);
  return map;
}

}  // namespace zunaro
