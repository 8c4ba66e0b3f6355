/*
 * Converts a catalog product, with its nested photos, flavours, combo items and option groups,
 * between JSON and the record. One collector of skipped elements is made for the outermost product
 * and handed down by reference through flavours and combo items, so problems found deep inside
 * join the same collection. Reading goes through one list helper that drops elements of the wrong
 * kind, and writing delegates each nested record to its own writer. The product's type is not
 * stored but derived from two flags.
 */
#include "models/product.h"

#include "models/record_fields.h"
#include "models/record_rules.h"
#include "utils/convert.h"

#include <algorithm>

namespace zunaro {

using namespace record_fields;

namespace {

// Map elements of a list key, in order; other elements are noted and skipped.
template <class T, class Reader>
QList<T> readParts(const Json& map, std::string_view key, SkippedElements& skipped, Reader read) {
  QList<T> parts;
  const Json* list = listAt(map, key);
  // When listAt finds no list the result is empty and nothing is noted here; only wrong elements
  // inside a list are reported by this helper.
  if (!list) return parts;
  int index = 0;
  for (const Json& element : list->get_array()) {
    if (element.is_object()) {
      parts.append(read(element));
    } else {
      skipped.add(QStringLiteral("%1[%2]: %3")
                      .arg(QLatin1String(key.data(), static_cast<qsizetype>(key.size())))
                      .arg(index)
                      .arg(kindOf(element)));
    }
    // Advances for skipped elements as well, so the index names the place in the received list:
    // for photos [{}, 7, {}] the note is about photos[1], although two parts are returned.
    ++index;
  }
  return parts;
}

// An absent valuation falls back to greatest silently, whereas a value of the wrong kind, such as
// 3 or a map, gives the same result but is noted. Only text reaches the enum's parser.
HalfAndHalfValuation readValuation(const Json& value, SkippedElements& skipped) {
  if (value.is_null()) return HalfAndHalfValuation::greatest;
  if (!value.is_string()) {
    skipped.add(QStringLiteral("half_and_half_product_valuation: ") + kindOf(value));
    return HalfAndHalfValuation::greatest;
  }
  return halfAndHalfValuationFromString(Convert::toStringOrEmpty(value));
}

}  // namespace

// Entry point for a product that stands on its own. The collector lives for the whole read, so it
// gathers from every nested part that receives it; a caller that already has a collector must use
// the other overload to keep the notes together.
Product Product::fromMap(const Json& map) {
  SkippedElements skipped(QStringLiteral("Product"));
  return fromMap(map, skipped);
}

Product Product::fromMap(const Json& map, SkippedElements& skipped) {
  MapFields at(map);
  Product p;
  p.id = Convert::toIntOrZero(at("id"));
  p.name = Convert::toStringOrEmpty(at("name"));
  p.description = Convert::toStringOrNull(at("description"));
  p.value = Convert::toDoubleOrZero(at("value"));
  p.deliveryValue = Convert::toDoubleOrNull(at("delivery_value"));
  p.stock = Convert::toDoubleOrZero(at("stock"));
  p.order = Convert::toIntOrZero(at("order"));
  p.barcode = Convert::toStringOrEmpty(at("barcode"));
  p.cost = Convert::toDoubleOrZero(at("cost"));
  p.considersStock = Convert::toBool(at("considers_stock"));
  p.considersUndelivered = Convert::toBool(at("considers_undelivered"), true);
  p.sendToKitchen = Convert::toBool(at("send_to_kitchen"), true);
  p.showOnMenu = Convert::toBool(at("show_on_menu"));
  p.showOnMenuTable = Convert::toBool(at("show_on_menu_table"), true);
  p.useCategoryAdditionals = Convert::toBool(at("use_category_additionals"), true);
  p.activeOnMenu = Convert::toBool(at("active_on_menu"));
  p.halfAndHalfProduct = Convert::toBool(at("half_and_half_product"));
  p.halfAndHalfProductValuation = readValuation(at("half_and_half_product_valuation"), skipped);
  p.stockByMainProduct = Convert::toBool(at("stock_by_main_product"));
  p.categoryId = Convert::toIntOrZero(at("category_id"));
  p.companyId = Convert::toIntOrZero(at("company_id"));
  p.usersId = Convert::toIntOrZero(at("users_id"));
  // The nullable reader is used so that value_or replaces only an absent limit; a limit read as 0
  // stays 0 instead of becoming 1. The minimum below works the same way.
  p.productVariationAmountLimit =
      Convert::toIntOrNull(at("product_variation_amount_limit")).value_or(1);
  p.productVariationAmountMin =
      Convert::toIntOrNull(at("product_variation_amount_min")).value_or(1);
  p.createdAt = Convert::toDateTimeOrNow(at("created_at"));
  p.updatedAt = Convert::toDateTimeOrNow(at("updated_at"));
  p.deletedAt = Convert::toDateTimeOrNull(at("deleted_at"));
  record::readRecordAt(p.category, map, "category");
  p.photos = readParts<ProductPhoto>(map, "photos", skipped,
                                     [](const Json& e) { return ProductPhoto::fromMap(e); });
  // The lambda captures the collector by reference because a flavour may embed a linked product,
  // whose own skipped elements must land in the same collection.
  p.flavors = readParts<ProductFlavor>(map, "flavors", skipped, [&skipped](const Json& e) {
    return ProductFlavor::fromMap(e, skipped);
  });
  p.isCombo = Convert::toBool(at("is_combo"));
  p.comboItems = readParts<ComboItem>(map, "combo_items", skipped, [&skipped](const Json& e) {
    return ComboItem::fromMap(e, skipped);
  });
  if (const Json* groups = listAt(map, "option_groups")) {
    record::readListInto(p.optionGroups, *groups);
    // Sorted once at reading, by displayOrder where set and else by order. The sort is stable, so
    // groups with equal keys keep their received order: keys 2, 1, 2 become 1, 2, 2 with the first
    // 2 still ahead of the other.
    std::stable_sort(p.optionGroups.begin(), p.optionGroups.end(),
                     [](const ProductOptionGroup& a, const ProductOptionGroup& b) {
                       return a.sortKey() < b.sortKey();
                     });
  }
  p.printLocale =
      PrintLocaleEnumExtension::fromString(Convert::toStringOrEmpty(at("print_locale")));
  return p;
}

Json Product::toMap() const {
  JsonObject m;
  m["id"] = id;
  m["name"] = textJson(name);
  m["description"] = textJson(description);
  m["value"] = value;
  m["delivery_value"] = doubleJson(deliveryValue);
  m["stock"] = stock;
  m["order"] = order;
  m["barcode"] = textJson(barcode);
  m["cost"] = cost;
  m["considers_stock"] = considersStock;
  m["considers_undelivered"] = considersUndelivered;
  m["send_to_kitchen"] = sendToKitchen;
  m["show_on_menu"] = showOnMenu;
  m["show_on_menu_table"] = showOnMenuTable;
  m["use_category_additionals"] = useCategoryAdditionals;
  m["active_on_menu"] = activeOnMenu;
  m["category_id"] = categoryId;
  m["company_id"] = companyId;
  m["users_id"] = usersId;
  m["created_at"] = dateJson(createdAt);
  m["updated_at"] = dateJson(updatedAt);
  m["deleted_at"] = dateJson(deletedAt);
  // An unset category becomes an explicit null, so the key is present in either case.
  m["category"] = category ? category->toMap() : Json(nullptr);
  m["photos"] = record::writeList(photos);
  m["flavors"] = record::writeList(flavors);
  m["product_variation_amount_limit"] = productVariationAmountLimit;
  m["product_variation_amount_min"] = productVariationAmountMin;
  m["half_and_half_product"] = halfAndHalfProduct;
  m["half_and_half_product_valuation"] = textJson(toWire(halfAndHalfProductValuation));
  m["stock_by_main_product"] = stockByMainProduct;
  m["print_locale"] = printLocale ? textJson(toWire(*printLocale)) : Json(nullptr);
  m["is_combo"] = isCombo;
  m["combo_items"] = record::writeList(comboItems);
  return m;
}

// The order of the tests decides when both flags are set: a combo that is also marked
// half-and-half counts as a combo.
ProductTypeEnum Product::productType() const {
  if (isCombo) return ProductTypeEnum::combo;
  if (halfAndHalfProduct) return ProductTypeEnum::halfAndHalf;
  return ProductTypeEnum::normal;
}

}  // namespace zunaro
