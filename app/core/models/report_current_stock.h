#pragma once

#include <QString>

#include <vector>

#include "models/category.h"
#include "utils/json.h"

namespace zunaro {

// One product of the current stock report.
class ReportCurrentStock {
 public:
  qint64 id{};
  QString name;
  double amount{};
  double saleValue{};
  double costValue{};
  double totalSaleValue{};
  double totalCostValue{};

  static ReportCurrentStock fromMap(const Json& map);
};

// Filter of the current stock report.
class ReportCurrentStockFilter {
 public:
  std::vector<Category> categories;
  QString search;
  bool includeNotConsidered{};

  // "include_not_considered", then "categories" when there are any, then the
  // trimmed "search" when it is not empty.
  JsonObject toMap() const;
};

// Filter of the low stock report.
class ReportStockFilter {
 public:
  bool considersStockZero{true};
  bool productsNotConsidered{};
  qint64 minStock{5};
  std::vector<Category> categoryIds;

  // All four keys, "category_ids" also when empty.
  JsonObject toMap() const;
};

}  // namespace zunaro
