#pragma once

#include <optional>

#include "utils/enum/half_and_half_valuation.h"
#include "utils/enum/product_type_enum.h"

namespace zunaro {

class ProductRegisterPageProvider;

// Which parts of the product form exist, decided at each build from the
// type, the valuation, the company's stock control, the product's id and
// the user's right to move stock.
struct ProductFormSections {
  bool variationsTab{false};
  bool comboEditor{false};
  bool halfAndHalfFrame{false};
  // Value and cost on the product tab, the delivery price on its tab.
  bool ownValue{false};
  bool stockField{false};
  bool stockEditable{false};
  bool stockMoveButton{false};
  bool stockCard{false};
  bool stockByMainSwitch{false};

  struct Inputs {
    ProductTypeEnum type{ProductTypeEnum::normal};
    std::optional<HalfAndHalfValuation> valuation{};
    bool useStock{false};
    bool hasId{false};
    // hasAdminPermission with `manage_stock_movimentations`.
    bool canMoveStock{false};
    bool considersStock{false};
  };
  static ProductFormSections of(const Inputs& in);
  // The holder's state with the user's right.
  static ProductFormSections of(const ProductRegisterPageProvider& form, bool canMoveStock);
};

}  // namespace zunaro
