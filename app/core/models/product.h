#pragma once

#include "models/category.h"
#include "models/combo_item.h"
#include "models/order_item_option.h"
#include "models/order_item_product_flavor.h"
#include "models/product_flavor.h"
#include "models/product_option_group.h"
#include "models/product_photo.h"
#include "utils/enum/half_and_half_valuation.h"
#include "utils/enum/print_locale_enum.h"
#include "utils/enum/product_type_enum.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace zunaro {

namespace record_fields {
class SkippedElements;
}

// One article of the restaurant's catalog. A copy through toMap/fromMap
// loses its option groups and its selection state.
class Product {
 public:
  qint64 id{};
  QString name;
  std::optional<QString> description;
  double value{};                       // the price
  std::optional<double> deliveryValue;  // price for delivery orders, when set
  double stock{};                       // controlled only while considersStock
  qint64 order{};                       // place in listings
  QString barcode;
  double cost{};
  bool considersStock{};
  bool considersUndelivered{true};
  bool sendToKitchen{true};
  bool showOnMenu{};
  bool showOnMenuTable{true};
  bool useCategoryAdditionals{true};
  // A new product is active; a read one only when the server says so.
  bool activeOnMenu{true};
  bool halfAndHalfProduct{};
  HalfAndHalfValuation halfAndHalfProductValuation{HalfAndHalfValuation::greatest};
  bool stockByMainProduct{};
  qint64 categoryId{};
  qint64 companyId{};
  qint64 usersId{};
  qint64 productVariationAmountLimit{1};  // most flavour parts of one item
  qint64 productVariationAmountMin{1};    // least flavour parts of one item
  QDateTime createdAt{QDateTime::currentDateTime()};
  QDateTime updatedAt{QDateTime::currentDateTime()};
  std::optional<QDateTime> deletedAt;
  std::optional<Category> category;
  QList<ProductPhoto> photos;
  QList<ProductFlavor> flavors;
  bool isCombo{};
  QList<ComboItem> comboItems;
  // Sorted by their place in this product; not written by toMap.
  QList<ProductOptionGroup> optionGroups;
  std::optional<PrintLocaleEnum> printLocale;  // none: every sector

  // Selection state of the product picker; never in JSON.
  bool isSelected{};
  QList<OrderItemProductFlavor> selectedFlavors;
  QList<OrderItemOption> selectedOptions;

  // Never throws on malformed input: a non-map element of "photos",
  // "flavors" or "combo_items" is skipped and a valuation that is no text
  // reads as absent, with one error-log entry for the whole product.
  static Product fromMap(const Json& map);
  static Product fromMap(const Json& map, record_fields::SkippedElements& skipped);
  Json toMap() const;

  ProductTypeEnum productType() const;
};

}  // namespace zunaro
