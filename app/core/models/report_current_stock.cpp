/*
 * Reads the rows of the current stock report and builds the request maps of two stock filters.
 * Both filters send categories as bare ids through categoryIdList, but under different keys and
 * with different handling of an empty choice.
 */
#include "models/report_current_stock.h"

#include "models/record_rules.h"
#include "utils/convert.h"

namespace zunaro {

using record_fields::amountAt;
using record_fields::intAt;
using record_fields::textAt;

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
  r.id = intAt(map, "id");
  r.name = textAt(map, "name");
  r.amount = amountAt(map, "amount");
  r.saleValue = amountAt(map, "sale_value");
  r.costValue = amountAt(map, "cost_value");
  r.totalSaleValue = amountAt(map, "total_sale_value");
  r.totalCostValue = amountAt(map, "total_cost_value");
  return r;
}

JsonObject ReportCurrentStockFilter::toMap() const {
  JsonObject map;
  map["include_not_considered"] = includeNotConsidered;
  // Without a choice the key is left out, unlike "category_ids" in ReportStockFilter.
  if (!categories.empty()) map["categories"] = categoryIdList(categories);
  // A search made of spaces trims to nothing and is not sent.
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
  // Zero, false and an empty list are neither null nor empty text, so they stay in the request.
  record::dropNullAndEmpty(map);
  return map;
}

}  // namespace zunaro
