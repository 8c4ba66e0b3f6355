#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

namespace zunaro {

class Product;
namespace record_fields {
class SkippedElements;
}

// A flavour of a half-and-half product. It may be linked to another product
// of the catalog, whose name, price, cost and stock it then takes over; the
// server may also send figures it has already resolved ("effective_…").
class ProductFlavor {
 public:
  qint64 id{};
  QString name;
  std::optional<QString> description;
  double value{};
  std::optional<double> stock;
  bool activeOnMenu{};
  double cost{};
  bool considersStock{};
  qint64 productId{};
  std::optional<qint64> linkedProductId;  // never below 1
  std::shared_ptr<const Product> linkedProduct;
  std::optional<QString> effectiveName;
  std::optional<double> effectiveValue;
  std::optional<double> effectiveDeliveryValue;
  std::optional<double> effectiveCost;
  QDateTime createdAt{QDateTime::currentDateTime()};
  QDateTime updatedAt{QDateTime::currentDateTime()};
  std::optional<QDateTime> deletedAt;

  // Parts of this flavour chosen for the half-and-half line being built in
  // the product picker; never in JSON.
  double selectedAmount{};

  static ProductFlavor fromMap(const Json& map);
  // As fromMap; what is skipped goes to the caller's log entry.
  static ProductFlavor fromMap(const Json& map, record_fields::SkippedElements& skipped);
  Json toMap() const;

  bool isLinked() const { return linkedProductId.has_value() && *linkedProductId >= 1; }

  // The name, price and cost an order line takes for this flavour: the
  // server's resolved figure, then the linked product's, then its own.
  QString resolveName() const;
  double resolveValue(bool useDeliveryPrice = false) const;
  double resolveCost() const;
  std::optional<double> effectiveStock() const;
  bool effectiveConsidersStock() const;
};

}  // namespace zunaro
