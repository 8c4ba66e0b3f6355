/*
 * Reads and writes a flavour and works out which figures apply to it. The raw fields, the server's
 * effective figures and the linked product are kept side by side, and the resolve methods choose
 * among them at each call, so nothing is overwritten and toMap can write all three back. Reading a
 * linked product calls Product::fromMap, which reads flavours in turn, with one shared collector
 * of skipped elements.
 */
#include "models/product_flavor.h"

#include "models/product.h"
#include "models/record_fields.h"
#include "utils/convert.h"

namespace zunaro {

using namespace record_fields;

namespace {

// A figure counts only when set and above zero, so null, 0 and negative amounts all let the next
// source decide.
bool usable(const std::optional<double>& figure) {
  return figure && *figure > 0;
}

}  // namespace

ProductFlavor ProductFlavor::fromMap(const Json& map) {
  SkippedElements skipped(QStringLiteral("ProductFlavor"));
  return fromMap(map, skipped);
}

ProductFlavor ProductFlavor::fromMap(const Json& map, SkippedElements& skipped) {
  MapFields at(map);
  ProductFlavor f;
  f.id = Convert::toIntOrZero(at("id"));
  f.name = Convert::toStringOrEmpty(at("name"));
  f.description = Convert::toStringOrNull(at("description"));
  f.value = Convert::toDoubleOrZero(at("value"));
  f.stock = Convert::toDoubleOrNull(at("stock"));
  f.activeOnMenu = Convert::toBool(at("active_on_menu"));
  f.cost = Convert::toDoubleOrZero(at("cost"));
  f.considersStock = Convert::toBool(at("considers_stock"));
  f.productId = Convert::toIntOrZero(at("product_id"));
  const std::optional<qint64> linked = Convert::toIntOrNull(at("linked_product_id"));
  // Ids below 1 are dropped, so a linked_product_id of 0 leaves the flavour unlinked.
  if (linked && *linked >= 1) f.linkedProductId = linked;
  // The embedded product is kept whether or not a valid id was read; the methods below consult it
  // only after isLinked.
  if (const Json* product = mapAt(map, "linked_product")) {
    f.linkedProduct = std::make_shared<const Product>(Product::fromMap(*product, skipped));
  }
  f.effectiveName = Convert::toStringOrNull(at("effective_name"));
  f.effectiveValue = Convert::toDoubleOrNull(at("effective_value"));
  f.effectiveDeliveryValue = Convert::toDoubleOrNull(at("effective_delivery_value"));
  f.effectiveCost = Convert::toDoubleOrNull(at("effective_cost"));
  f.createdAt = Convert::toDateTimeOrNow(at("created_at"));
  f.updatedAt = Convert::toDateTimeOrNow(at("updated_at"));
  f.deletedAt = Convert::toDateTimeOrNull(at("deleted_at"));
  return f;
}

Json ProductFlavor::toMap() const {
  JsonObject m;
  m["id"] = id;
  m["name"] = textJson(name);
  m["description"] = textJson(description);
  m["value"] = value;
  m["stock"] = doubleJson(stock);
  m["active_on_menu"] = activeOnMenu;
  m["cost"] = cost;
  m["considers_stock"] = considersStock;
  m["product_id"] = productId;
  m["linked_product_id"] = intJson(linkedProductId);
  m["linked_product"] = linkedProduct ? linkedProduct->toMap() : Json(nullptr);
  m["effective_name"] = textJson(effectiveName);
  m["effective_value"] = doubleJson(effectiveValue);
  m["effective_delivery_value"] = doubleJson(effectiveDeliveryValue);
  m["effective_cost"] = doubleJson(effectiveCost);
  m["created_at"] = dateJson(createdAt);
  m["updated_at"] = dateJson(updatedAt);
  m["deleted_at"] = dateJson(deletedAt);
  return m;
}

// An empty text counts as missing at each stage, so a linked product without a name still leaves
// the flavour's own name.
QString ProductFlavor::resolveName() const {
  if (effectiveName && !effectiveName->isEmpty()) return *effectiveName;
  if (!isLinked()) return name;
  if (linkedProduct && !linkedProduct->name.isEmpty()) return linkedProduct->name;
  return name;
}

// The server's figures come first, even its ordinary price before the linked product's delivery
// price: for a delivery order with no effective delivery value, an effective value of 30 and a
// linked delivery price of 35, the result is 30. Without server figures, a linked delivery price
// of 0 and price of 28 give 28. The flavour's own value is returned unchecked, so it may be 0.
double ProductFlavor::resolveValue(bool useDeliveryPrice) const {
  if (useDeliveryPrice && usable(effectiveDeliveryValue)) return *effectiveDeliveryValue;
  if (usable(effectiveValue)) return *effectiveValue;
  if (!isLinked() || !linkedProduct) return value;
  if (useDeliveryPrice && linkedProduct->deliveryValue.value_or(0.0) > 0) {
    return *linkedProduct->deliveryValue;
  }
  if (linkedProduct->value > 0) return linkedProduct->value;
  return value;
}

double ProductFlavor::resolveCost() const {
  if (usable(effectiveCost)) return *effectiveCost;
  if (!isLinked()) return cost;
  if (linkedProduct && linkedProduct->cost > 0) return linkedProduct->cost;
  return cost;
}

// A linked flavour whose product is not loaded has an unknown stock; its own figure is not used in
// place of the product's.
std::optional<double> ProductFlavor::effectiveStock() const {
  if (!isLinked()) return stock;
  if (!linkedProduct) return std::nullopt;
  return linkedProduct->stock;
}

// Unlike effectiveStock, this falls back to the flavour's own flag when the linked product is not
// loaded.
bool ProductFlavor::effectiveConsidersStock() const {
  if (!isLinked()) return considersStock;
  return linkedProduct ? linkedProduct->considersStock : considersStock;
}

}  // namespace zunaro
