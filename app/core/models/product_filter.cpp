#include "models/product_filter.h"

#include "main/app_scope.h"
#include "models/record_rules.h"
#include "singleton/configurations_singleton.h"
#include "singleton/preferences_store.h"

#include <exception>

namespace zunaro {

QCoro::Task<void> ProductFilter::init() {
  if (!AppScope::current()) co_return;
  try {
    auto& configurations = ConfigurationsSingleton::instance();
    co_await configurations.initializeShared();
    orderBy = configurations.store().getString(QStringLiteral("productOrder"));
  } catch (const std::exception&) {
    // The list then keeps the order it had.
  }
}

Json ProductFilter::toMap() const {
  using record_fields::textJson;
  JsonObject m;
  m["name"] = textJson(name);
  m["barcode"] = textJson(barcode);
  JsonArray ids;
  if (categoryIds && !categoryIds->isEmpty()) {
    for (qint64 id : *categoryIds) ids.emplace_back(id);
  } else if (categories) {
    for (const Category& c : *categories) ids.emplace_back(c.id);
  }
  if (!ids.empty()) m["category_ids"] = std::move(ids);
  m["order_by"] = textJson(orderBy);
  record::dropNullAndEmpty(m);
  return m;
}

}  // namespace zunaro
