#pragma once

#include <QString>

#include <optional>

namespace zunaro {

class ProductFlavor;

// What a flavour card shows, worked out from the flavour, the parent's
// stock mode, the company's stock control and (for the chooser's card) the
// chosen amount and whether more may be added. Both flavour cards draw from
// it, so the rules live in one place.
struct FlavorCardFacts {
  bool stockShown{false};
  double stock{0};
  bool outOfStock{false};
  bool linked{false};
  // The linked product's first photo thumbnail; empty when none.
  QString thumbnail;
  // The stock chip's text, when the stock is shown.
  QString stockChip;
  // The link chip's text and tooltip (list card only), when linked.
  QString linkChip;
  std::optional<QString> linkTooltip;

  // Chooser card only.
  bool selected{false};
  bool stockReached{false};
  bool plusDisabled{false};
  bool minusDisabled{false};
  // The chosen amount: whole, or with two decimals.
  QString amountText;

  static FlavorCardFacts of(const ProductFlavor& flavor, bool stockByMainProduct, bool useStock,
                            bool mayAddMore = true);
};

}  // namespace zunaro
