// What the flavour cards show, from the flavour, the parent's stock mode,
// the company's stock control and the chosen amount.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "models/product_flavor.h"
#include "models/product_flavor_cards.h"
#include "translations/localization_scope.h"
#include "utils/json.h"
#include "support/cut_texts.h"
#include "widgets/products/product_flavor_card_select.h"
#include "widgets/products/product_meta_chip.h"

namespace products_test {
namespace {

using zunaro::FlavorCardFacts;
using zunaro::ProductFlavor;

// The chips' texts in Brazilian Portuguese, as on a shown window.
class FlavorCards : public ::testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so the locale is in place before any
  // text is made. Expected texts such as "Estoque: 5" depend on it.
  FlavorCards() {
    scope.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    scope.setContextProbe([] { return true; });
  }
  zunaro::LocalizationScope scope;
};

// The inputs come first, then what FlavorCardFacts must answer. The rows below are filled by
// position, so a member added or moved here shifts their values.
struct FlavorCardRow {
  const char* name;
  const char* flavor;  // the flavour's map
  bool stockByMainProduct;
  bool useStock;
  bool mayAddMore;
  // Becomes the flavour's selectedAmount; 0 means that it is not chosen.
  double chosen;
  // Expected.
  bool stockShown;
  bool outOfStock;
  const char* stockChip;
  bool stockReached;
  bool plusDisabled;
  bool minusDisabled;
  const char* amount;
};

// The five flavours with a stock of their own differ only in the stock: 5, 0, 3, 2.5 and null.
constexpr const char* kOwnStock5 =
    R"({"id":1,"name":"Calabresa","value":45,"stock":5,"considers_stock":true})";
constexpr const char* kOwnStock0 =
    R"({"id":1,"name":"Calabresa","value":45,"stock":0,"considers_stock":true})";
constexpr const char* kOwnStock3 =
    R"({"id":1,"name":"Calabresa","value":45,"stock":3,"considers_stock":true})";
constexpr const char* kFractional =
    R"({"id":1,"name":"Calabresa","value":45,"stock":2.5,"considers_stock":true})";
constexpr const char* kNoStock =
    R"({"id":1,"name":"Calabresa","value":45,"stock":null,"considers_stock":true})";
// The flavour's own stock is 9 but its linked product's is 0, so the expected "Estoque zerado" can
// only come from the product.
constexpr const char* kLinkedStock0 =
    R"({"id":1,"name":"Própria","value":45,"stock":9,"considers_stock":false,)"
    R"("linked_product_id":111,"linked_product":{"id":111,"name":"Pudim","value":9.5,)"
    R"("stock":0,"considers_stock":true}})";

TEST_F(FlavorCards, StockChipAndButtonsFollowTheRules) {
  // With stock 0 the plus is off because the flavour is out of stock, and stockReached stays
  // false. With stock 3 and 3 chosen it is off because the stock is reached; at 2.5 of 3 it stays
  // on. Once the stock is not shown, a stock of 0 blocks nothing. The minus is off only when
  // nothing is chosen.
  const std::vector<FlavorCardRow> rows = {
      {"stock 5 shown", kOwnStock5, false, true, true, 0, true, false, "Estoque: 5", false, false,
       true, "0"},
      {"stock exactly 0", kOwnStock0, false, true, true, 0, true, true, "Estoque zerado", false,
       true, true, "0"},
      {"no stock at all counts as 0", kNoStock, false, true, true, 0, true, true, "Estoque zerado",
       false, true, true, "0"},
      {"stock reached: plus off, minus on", kOwnStock3, false, true, true, 3, true, false,
       "Estoque: 3", true, true, false, "3"},
      {"a fractional amount", kOwnStock3, false, true, true, 2.5, true, false, "Estoque: 3", false,
       false, false, "2,50"},
      {"a fractional stock", kFractional, false, true, true, 1, true, false, "Estoque: 2,5", false,
       false, false, "1"},
      {"stock control off: no chip, never out", kOwnStock0, false, false, true, 0, false, false, "",
       false, false, true, "0"},
      {"stock by the main product: no chip", kOwnStock0, true, true, true, 0, false, false, "",
       false, false, true, "0"},
      {"no more may be added", kOwnStock5, true, true, false, 1, false, false, "", false, true,
       false, "1"},
      {"a linked flavour takes its product's stock", kLinkedStock0, false, true, true, 0, true,
       true, "Estoque zerado", false, true, true, "0"},
  };
  for (const FlavorCardRow& row : rows) {
    SCOPED_TRACE(row.name);
    // The parsed result is dereferenced unchecked, so a row's text must be valid JSON.
    ProductFlavor flavor = ProductFlavor::fromMap(*zunaro::parseJson(std::string_view(row.flavor)));
    // The chosen amount is not part of the map. It has to be set before the facts are taken, since
    // the buttons and the amount text depend on it.
    flavor.selectedAmount = row.chosen;
    const FlavorCardFacts facts =
        FlavorCardFacts::of(flavor, row.stockByMainProduct, row.useStock, row.mayAddMore);
    EXPECT_EQ(facts.stockShown, row.stockShown);
    EXPECT_EQ(facts.outOfStock, row.outOfStock);
    EXPECT_EQ(facts.stockChip, QString::fromUtf8(row.stockChip));
    EXPECT_EQ(facts.stockReached, row.stockReached);
    EXPECT_EQ(facts.plusDisabled, row.plusDisabled);
    EXPECT_EQ(facts.minusDisabled, row.minusDisabled);
    // Needs no column of its own: any amount above 0 counts as selected.
    EXPECT_EQ(facts.selected, row.chosen > 0);
    EXPECT_EQ(facts.amountText, QString::fromUtf8(row.amount));
  }
}

struct FlavorLinkCardRow {
  const char* name;
  const char* flavor;
  const char* resolvedName;
  double resolvedValue;
  const char* chip;  // empty: not linked
  // No value means no tooltip at all. That differs from "Vinculado a " with nothing after it,
  // which a linked product with an empty name gives.
  std::optional<QString> tooltip;
  const char* thumbnail;
};

TEST_F(FlavorCards, LinkedFlavoursShowTheirProduct) {
  // Name and value come from the server's effective figures when present, then from the linked
  // product, then from the flavour itself. The product with an empty name and value 0 therefore
  // leaves "Própria" and 45, while the effective figures give "Pudim da Casa" and 11 although the
  // product says "Pudim" and 9.5.
  const std::vector<FlavorLinkCardRow> rows = {
      {"not linked", kOwnStock5, "Calabresa", 45, "", std::nullopt, ""},
      {"linked with a name and a photo",
       R"({"id":1,"name":"Própria","value":45,"linked_product_id":111,"linked_product":)"
       R"({"id":111,"name":"Pudim","value":9.5,"photos":[{"id":1,"path":"http://x/p.png",)"
       R"("path_thumbnail":"http://x/p_thumb.png"}]}})",
       "Pudim", 9.5, "Vinculado a Pudim", QStringLiteral("Vinculado a Pudim"),
       "http://x/p_thumb.png"},
      {"linked product without a name or photo",
       R"({"id":1,"name":"Própria","value":45,"linked_product_id":111,"linked_product":)"
       R"({"id":111,"name":"","value":0}})",
       "Própria", 45, "Produto vinculado", QStringLiteral("Vinculado a "), ""},
      {"linked without the product map",
       R"({"id":1,"name":"Própria","value":45,"linked_product_id":5})", "Própria", 45,
       "Produto vinculado", std::nullopt, ""},
      {"the server's resolved figures win",
       R"({"id":1,"name":"Própria","value":45,"effective_name":"Pudim da Casa",)"
       R"("effective_value":11,"linked_product_id":111,"linked_product":{"id":111,"name":"Pudim",)"
       R"("value":9.5}})",
       "Pudim da Casa", 11, "Vinculado a Pudim", QStringLiteral("Vinculado a Pudim"), ""},
  };
  for (const FlavorLinkCardRow& row : rows) {
    SCOPED_TRACE(row.name);
    const ProductFlavor flavor =
        ProductFlavor::fromMap(*zunaro::parseJson(std::string_view(row.flavor)));
    // Stock control is off here, so only the link decides what these facts say.
    const FlavorCardFacts facts = FlavorCardFacts::of(flavor, false, false);
    EXPECT_EQ(flavor.resolveName(), QString::fromUtf8(row.resolvedName));
    EXPECT_EQ(flavor.resolveValue(), row.resolvedValue);
    // An empty chip text in the row stands for a flavour that is not linked.
    EXPECT_EQ(facts.linked, *row.chip != '\0');
    EXPECT_EQ(facts.linkChip, QString::fromUtf8(row.chip));
    EXPECT_EQ(facts.linkTooltip, row.tooltip);
    // The product's photo has two paths; the one expected is path_thumbnail, not path.
    EXPECT_EQ(facts.thumbnail, QString::fromUtf8(row.thumbnail));
  }
}

// The same rules as seen on the real widget. The flags here say enabled, where FlavorCardRow says
// disabled.
struct SelectCardRow {
  const char* name;
  const char* flavor;
  bool useStock;
  bool mayAddMore;
  double chosen;
  // Expected.
  bool plusEnabled;
  bool minusEnabled;
  const char* amount;
  bool chip;
  const char* icon;  // the leading square's icon; empty: the thumbnail
};

// The chooser card as the user meets it: its buttons, amount, chip and
// leading square, and a tap on plus or minus reported once.
TEST_F(FlavorCards, TheSelectCardShowsAndReportsItsRules) {
  const char* linkedWithPhoto =
      R"({"id":1,"name":"Própria","value":45,"linked_product_id":111,"linked_product":)"
      R"({"id":111,"name":"Pudim","value":9.5,"photos":[{"id":1,"path":"http://127.0.0.1:9/p.png",)"
      R"("path_thumbnail":"http://127.0.0.1:9/p_thumb.png"}]}})";
  const char* linkedWithoutPhoto =
      R"({"id":1,"name":"Própria","value":45,"linked_product_id":111,"linked_product":)"
      R"({"id":111,"name":"Pudim","value":9.5}})";
  // The row with 2.5 chosen out of 2.5 has reached its stock, so its plus is off. Out of stock
  // also changes the leading icon to "inventory". With stock control off, a stock of 0 leaves the
  // plus on and there is no chip.
  const std::vector<SelectCardRow> rows = {
      {"nothing chosen", kOwnStock5, true, true, 0, true, false, "0", true, "restaurant"},
      {"stock reached", kOwnStock3, true, true, 3, false, true, "3", true, "restaurant"},
      {"a fractional amount", kFractional, true, true, 2.5, false, true, "2,50", true,
       "restaurant"},
      {"out of stock", kOwnStock0, true, true, 0, false, false, "0", true, "inventory"},
      {"stock control off", kOwnStock0, false, true, 1, true, true, "1", false, "restaurant"},
      {"no more flavours allowed", kOwnStock5, true, false, 1, false, true, "1", true,
       "restaurant"},
      {"linked with a photo", linkedWithPhoto, false, true, 0, true, false, "0", false, ""},
      {"linked without a photo", linkedWithoutPhoto, false, true, 0, true, false, "0", false,
       "restaurant"},
  };
  for (const SelectCardRow& row : rows) {
    SCOPED_TRACE(row.name);
    ProductFlavor flavor = ProductFlavor::fromMap(*zunaro::parseJson(std::string_view(row.flavor)));
    flavor.selectedAmount = row.chosen;
    int added = 0;
    int removed = 0;
    zunaro::ProductFlavorCardSelect::Options options;
    options.flavor = flavor;
    options.canAdd = row.mayAddMore;
    options.useStock = row.useStock;
    // Both callbacks hold references to this round's counters, which are declared before the card
    // and so outlive it.
    options.onAdd = [&] { ++added; };
    options.onRemove = [&] { ++removed; };
    zunaro::ProductFlavorCardSelect card(options);
    card.resize(600, 70);
    card.show();
    EXPECT_EQ(card.plusButton()->isEnabled(), row.plusEnabled);
    EXPECT_EQ(card.minusButton()->isEnabled(), row.minusEnabled);
    EXPECT_EQ(card.amountLabel()->text(), QString::fromUtf8(row.amount));
    // The card is expected to have no chip object at all when the stock is not shown, not merely a
    // hidden one.
    EXPECT_EQ(card.stockChip() != nullptr, row.chip);
    // A property that was never set reads as an empty string, which is what the row with a photo
    // expects.
    EXPECT_EQ(card.leading()->property("kitIcon").toString(), QString::fromUtf8(row.icon));
    // Both buttons are clicked in every row, since a disabled one must report nothing. With
    // nothing chosen, the minus must still be dead after the click on plus: the card reports the
    // tap and does not raise its own amount.
    QTest::mouseClick(card.plusButton(), Qt::LeftButton);
    QTest::mouseClick(card.minusButton(), Qt::LeftButton);
    EXPECT_EQ(added, row.plusEnabled ? 1 : 0);
    EXPECT_EQ(removed, row.minusEnabled ? 1 : 0);
  }
}

// The stock chip shows the kit's stock box (or the warning when out of
// stock) before its text: no character stands in for the icon.
TEST_F(FlavorCards, TheStockChipDrawsAKitIconBeforeItsTextAlone) {
  const struct {
    const char* name;
    const char* flavor;
    const char* icon;
    const char* text;
  } rows[] = {
      {"in stock", kOwnStock5, "inventory", "Estoque: 5"},
      {"out of stock", kOwnStock0, "warning", "Estoque zerado"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    zunaro::ProductFlavorCardSelect::Options options;
    options.flavor = ProductFlavor::fromMap(*zunaro::parseJson(std::string_view(row.flavor)));
    options.canAdd = true;
    options.useStock = true;
    zunaro::ProductFlavorCardSelect card(options);
    card.resize(600, 70);
    card.show();
    // The cast gives null both for a missing chip and for a widget of another type, and the
    // assertion stops before the chip is used.
    auto* chip = qobject_cast<zunaro::ProductMetaChip*>(card.stockChip());
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->options().icon, QString::fromUtf8(row.icon));
    EXPECT_TRUE(chip->options().symbol.isEmpty()) << chip->options().symbol.toStdString();
    QString drawn;
    // Joins every piece of text that the chip paints. Comparing the whole with the expected text
    // makes any extra character fail, which a look at the chip's options alone would miss.
    for (const testing_support::DrawnText& text : testing_support::textsDrawnBy(chip))
      drawn += text.text;
    EXPECT_EQ(drawn.simplified(), QString::fromUtf8(row.text));
  }
}

}  // namespace
}  // namespace products_test
