/*
 * Works out everything a flavour card displays in one pass, so that the cards only have to draw
 * the result. Whether stock is shown is settled first, because the stock chip, the out-of-stock
 * mark and the limit on adding depend on it. The flavour is only read, never changed.
 */
#include "models/product_flavor_cards.h"

#include <string>

#include "models/product.h"
#include "models/product_flavor.h"
#include "translations/translations.h"
#include "utils/json.h"
#include "utils/quantity_formatter.h"
#include "utils/number_text.h"

namespace zunaro {

namespace {

// 5 shows as "5.0", 2.5 as "2.5".
QString flavorChipNumber(double value) {
  return NumberText::decimal(value, 3);
}

// "ESTOQUE ZERADO" or "estoque zerado" → "Estoque zerado".
QString flavorChipCase(const QString& text) {
  if (text.isEmpty()) return text;
  return text.left(1).toUpper() + text.mid(1).toLower();
}

}  // namespace

FlavorCardFacts FlavorCardFacts::of(const ProductFlavor& flavor, bool stockByMainProduct,
                                    bool useStock, bool mayAddMore) {
  FlavorCardFacts facts;
  facts.stockShown = !stockByMainProduct && flavor.effectiveConsidersStock() && useStock;
  // An unknown stock counts as 0, so when stock is shown such a flavour appears as out of stock.
  facts.stock = flavor.effectiveStock().value_or(0);
  facts.outOfStock = facts.stockShown && facts.stock <= 0;
  facts.linked = flavor.isLinked();
  if (facts.linked && flavor.linkedProduct && !flavor.linkedProduct->photos.isEmpty()) {
    facts.thumbnail = flavor.linkedProduct->photos.first().pathThumbnail;
  }
  if (facts.stockShown) {
    facts.stockChip = facts.stock > 0
                          ? Translations::tr(QStringLiteral("estoque")) + QStringLiteral(": ") +
                                flavorChipNumber(facts.stock)
                          : flavorChipCase(Translations::tr(QStringLiteral("estoque_zerado")));
  }
  if (facts.linked) {
    // The name stays empty both for a missing product and for one without a name; either way the
    // chip takes the general text, as there is nothing to put in place of the '#'.
    const QString linkedName = flavor.linkedProduct ? flavor.linkedProduct->name : QString();
    facts.linkChip =
        linkedName.isEmpty()
            ? Translations::tr(QStringLiteral("produto_vinculado"))
            : Translations::tr(QStringLiteral("vinculado_a")).replace(QLatin1Char('#'), linkedName);
    if (flavor.linkedProduct) {
      facts.linkTooltip =
          Translations::tr(QStringLiteral("vinculado_a")).replace(QLatin1Char('#'), linkedName);
    }
  }

  const double chosen = flavor.selectedAmount;
  facts.selected = chosen > 0;
  // Covers only positive stock, since outOfStock handles the rest: with a stock of 3, choosing 2.5
  // leaves room and choosing 3 disables the plus.
  facts.stockReached = facts.stockShown && facts.stock > 0 && chosen >= facts.stock;
  facts.plusDisabled = !mayAddMore || facts.outOfStock || facts.stockReached;
  facts.minusDisabled = chosen == 0;
  facts.amountText = NumberText::wholeOrFixed(chosen, 2);
  return facts;
}

}  // namespace zunaro
