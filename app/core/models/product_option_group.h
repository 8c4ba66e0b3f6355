#pragma once

#include "models/product_option.h"
#include "utils/enum/option_group_selection_type_enum.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace zunaro {

// A group of options offered for the products linked to it. Read only: the
// forms send their own bodies.
class ProductOptionGroup {
 public:
  qint64 id{};
  QString name;
  qint64 order{};  // the group's own place in listings
  OptionGroupSelectionTypeEnum selectionType{OptionGroupSelectionTypeEnum::single};
  bool isRequired{};
  std::optional<qint64> minSelect;  // no bound when null
  std::optional<qint64> maxSelect;
  QList<ProductOption> options;
  // Place within one product ("pivot" of an embedded group); wins over
  // `order` when a product sorts its groups.
  std::optional<qint64> displayOrder;

  static ProductOptionGroup fromMap(const Json& map);

  // What a product sorts its groups by.
  qint64 sortKey() const { return displayOrder.value_or(order); }
};

}  // namespace zunaro
