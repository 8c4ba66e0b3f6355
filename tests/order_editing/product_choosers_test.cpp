// The flavour chooser's and the option chooser's rules, as tables of cases
// written from the choosers' rules, and the option chooser driven by clicks.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <optional>

#include "provider/order_item_options_select_provider.h"
#include "provider/select_flavor_to_order_widget_provider.h"
#include "support/fake_feedback.h"
#include "translations/localization_scope.h"
#include "translations/translations.h"
#include "widgets/products/order_item_options_select_widget.h"
#include "widgets/products/product_flavor_card_select.h"
#include "widgets/products/select_flavor_to_order_widget.h"

namespace product_choosers_test {
namespace {

using zunaro::OptionGroupSelectionTypeEnum;
using zunaro::OrderItemOptionsSelectProvider;
using zunaro::ProductFlavor;
using zunaro::ProductOption;
using zunaro::ProductOptionGroup;
using zunaro::SelectFlavorToOrderWidgetProvider;

// Expected texts go through the same lookup as the program's texts, so the comparisons hold in
// whichever language is active.
QString tr(const char* key) {
  return zunaro::Translations::tr(QString::fromUtf8(key));
}

// ---- flavours ---------------------------------------------------------------------

ProductFlavor flavor(qint64 id, const QString& name, double value, bool considers = false,
                     std::optional<double> stock = std::nullopt) {
  ProductFlavor made;
  made.id = id;
  made.name = name;
  made.value = value;
  // Own stock matters only with this flag set. A flavour that has the flag but no stock figure
  // counts as having none: Portuguesa in own_stock_one is refused at its first tap.
  made.considersStock = considers;
  made.stock = stock;
  return made;
}

struct FlavorCase {
  const char* name;
  // The limit covers the units of all flavours together, not each flavour: with 2, the taps 0, 0,
  // 1 end at {2, 0, 0}.
  qint64 limit;
  bool useStock;
  // With this, considersStock and useStock all true, the flavours draw on the product's one stock,
  // and a refusal names the product instead of the flavour.
  bool byMainProduct;
  bool considersStock;
  double productStock;
  QList<ProductFlavor> flavors;
  QList<int> adds;  // indexes tapped in order
  QList<double> expectedAmounts;
  QString expectedLastToast;  // empty: no toast
  // No value means no strip at all. Among the cases only shared_stock_three expects one, as its
  // three units are used up.
  std::optional<QString> expectedStrip;
};

class FlavorRules : public ::testing::TestWithParam<FlavorCase> {};

// shared_stock_three and shared_stock_off_company make the same four taps with limit 4 and stock
// 3. With stock in use, the fourth tap is refused at {1, 1, 1}; with the company's stock switched
// off, it passes and gives {2, 1, 1} without a toast.
TEST_P(FlavorRules, AddingFollowsTheLimitAndTheStock) {
  const FlavorCase& c = GetParam();
  testing_support::FakeFeedback feedback;
  zunaro::Product product;
  product.id = 0;  // nothing is loaded: the case sets the flavours
  product.name = QStringLiteral("Pizza");
  product.productVariationAmountLimit = c.limit;
  product.stockByMainProduct = c.byMainProduct;
  product.considersStock = c.considersStock;
  product.stock = c.productStock;
  SelectFlavorToOrderWidgetProvider::Deps deps;
  deps.feedback = &feedback;
  const bool useStock = c.useStock;
  deps.useStock = [useStock] { return useStock; };
  SelectFlavorToOrderWidgetProvider holder(deps, {}, product, false);
  holder.setItems(c.flavors);
  // A refused tap leaves the amounts as they were and the loop goes on, so one case may refuse
  // more than once; that is why only the last toast is compared.
  for (int index : c.adds) holder.addAmount(index);
  QList<double> amounts;
  for (const ProductFlavor& f : holder.items()) amounts << f.selectedAmount;
  EXPECT_EQ(amounts, c.expectedAmounts);
  if (c.expectedLastToast.isEmpty()) {
    // The message after << is evaluated only when the check fails, so back() is not called on an
    // empty list.
    EXPECT_TRUE(feedback.toasts.empty()) << feedback.toasts.back().message.toStdString();
  } else {
    ASSERT_FALSE(feedback.toasts.empty());
    EXPECT_EQ(feedback.toasts.back().message, c.expectedLastToast);
  }
  EXPECT_EQ(holder.stockInfoText(), c.expectedStrip);
}

// The name goes in before the number, so a product name passed here must not contain @, or the
// second replace would change it too.
QString limitText(const char* product, int limit) {
  return tr("limiteDeVariacoesDoProduto")
      .replace(u'#', QString::fromUtf8(product))
      .replace(u'@', QString::number(limit));
}
// The name is the product's for shared stock and the flavour's for its own stock.
QString noStock(const QString& name) {
  return tr("produto_sem_estoque_suficiente").replace(u'#', name);
}

// These flavours do not consider stock of their own, so only the limit or the product's shared
// stock can stop a tap on them.
const QList<ProductFlavor> kThree = {flavor(1, QStringLiteral("Calabresa"), 40),
                                     flavor(2, QStringLiteral("Atum"), 44),
                                     flavor(3, QStringLiteral("Bacon"), 46)};

// A whole unit must fit into the stock. In own_stock_fractional, 1.5 takes the first tap, but a
// second would need 2, so the amount stays 1. In own_stock_one, Margherita's second tap is refused
// as well, but the last toast is Portuguesa's.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlavorRules,
    ::testing::Values(FlavorCase{"limit_two_one_flavour",
                                 2,
                                 false,
                                 false,
                                 false,
                                 0,
                                 kThree,
                                 {0, 0, 1},
                                 {2, 0, 0},
                                 limitText("Pizza", 2),
                                 std::nullopt},
                      FlavorCase{"limit_two_two_flavours",
                                 2,
                                 false,
                                 false,
                                 false,
                                 0,
                                 kThree,
                                 {0, 1, 2},
                                 {1, 1, 0},
                                 limitText("Pizza", 2),
                                 std::nullopt},
                      FlavorCase{"shared_stock_three",
                                 4,
                                 true,
                                 true,
                                 true,
                                 3,
                                 kThree,
                                 {0, 1, 2, 0},
                                 {1, 1, 1},
                                 noStock(QStringLiteral("Pizza")),
                                 QStringLiteral("0,0 disponíveis")},
                      FlavorCase{"shared_stock_off_company",
                                 4,
                                 false,
                                 true,
                                 true,
                                 3,
                                 kThree,
                                 {0, 1, 2, 0},
                                 {2, 1, 1},
                                 {},
                                 std::nullopt},
                      FlavorCase{"own_stock_one",
                                 3,
                                 true,
                                 false,
                                 false,
                                 0,
                                 {flavor(1, QStringLiteral("Margherita"), 42, true, 1.0),
                                  flavor(2, QStringLiteral("Portuguesa"), 48, true, std::nullopt)},
                                 {0, 0, 1},
                                 {1, 0},
                                 noStock(QStringLiteral("Portuguesa")),
                                 std::nullopt},
                      FlavorCase{"own_stock_fractional",
                                 3,
                                 true,
                                 false,
                                 false,
                                 0,
                                 {flavor(1, QStringLiteral("Margherita"), 42, true, 1.5)},
                                 {0, 0},
                                 {1},
                                 noStock(QStringLiteral("Margherita")),
                                 std::nullopt},
                      FlavorCase{"negative_stock_counts_as_none",
                                 3,
                                 true,
                                 false,
                                 false,
                                 0,
                                 {flavor(1, QStringLiteral("Mussarela"), 30, true, -2.0)},
                                 {0},
                                 {0},
                                 noStock(QStringLiteral("Mussarela")),
                                 std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// One holder goes through the whole sequence, so each step builds on the amounts left by the one
// before; a step moved or added shifts the later counts.
TEST(FlavorChooser, StripSearchConfirmAndRemove) {
  testing_support::FakeFeedback feedback;
  zunaro::Product product;
  product.name = QStringLiteral("Grande");
  product.productVariationAmountLimit = 3;
  product.stockByMainProduct = true;
  product.considersStock = true;
  product.stock = 3;
  SelectFlavorToOrderWidgetProvider::Deps deps;
  deps.feedback = &feedback;
  deps.useStock = [] { return true; };
  QList<zunaro::OrderItemProductFlavor> confirmed;
  // Counted apart from the list, so a refused confirm can be told from one that passed an empty
  // list.
  int confirms = 0;
  SelectFlavorToOrderWidgetProvider holder(
      deps,
      [&](const QList<zunaro::OrderItemProductFlavor>& chosen) {
        confirmed = chosen;
        ++confirms;
      },
      product, false);
  QList<ProductFlavor> loaded = kThree;
  loaded[2].selectedAmount = -1;  // a negative amount becomes 0
  holder.setItems(loaded);
  EXPECT_EQ(holder.items()[2].selectedAmount, 0);
  EXPECT_EQ(holder.stockInfoText(), QStringLiteral("3,0 disponíveis"));

  // Nothing chosen: the sheet's confirm is refused.
  holder.selectFlavors();
  EXPECT_EQ(confirms, 0);
  EXPECT_EQ(feedback.toasts.back().message, tr("selecione_pelo_menos_uma_variacao"));

  holder.addAmount(0);
  EXPECT_EQ(holder.stockInfoText(), QStringLiteral("2,0 disponíveis"));
  // The search hides Calabresa; its unit still counts.
  holder.search(QStringLiteral("AT"));
  // itemsToShow gives positions in the full list, not flavours: 1 is Atum, matched by "AT"
  // whatever the case. addAmount below takes the same full-list index, so the search does not
  // renumber the flavours.
  ASSERT_EQ(holder.itemsToShow(), QList<int>{1});
  holder.addAmount(1);
  // Limit 3 less one Calabresa, hidden by the search, and one Atum leaves 1.
  EXPECT_EQ(holder.remainingVariations(), 1);
  holder.removeAmount(2);  // at 0: nothing
  EXPECT_EQ(holder.items()[2].selectedAmount, 0);
  holder.search(QString());
  EXPECT_EQ(holder.itemsToShow().size(), 3);

  holder.selectFlavors();
  // The count is still 1, so the refused attempt above did not reach the callback. Bacon, at
  // amount 0, is left out of the confirmed list, and the other two keep the list's order.
  ASSERT_EQ(confirms, 1);
  ASSERT_EQ(confirmed.size(), 2);
  EXPECT_EQ(confirmed[0].name, QStringLiteral("Calabresa"));
  EXPECT_EQ(confirmed[1].name, QStringLiteral("Atum"));
}

// The shared-stock strip as the chooser shows it: what is left, with one
// decimal, in the interface language, before and after a tap on "+".
TEST(FlavorChooser, TheStripWritesWhatIsLeftInTheInterfaceLanguage) {
  // Between the languages only the decimal sign changes: a comma for pt and es, a point for en,
  // with the same word after it. The row with 12 covers a whole part of two digits.
  const struct {
    const char* language;
    const char* country;
    double stock;
    const char* before;
    const char* after;
  } rows[] = {
      {"pt", "BR", 5, "5,0 disponíveis", "4,0 disponíveis"},
      {"es", "", 5, "5,0 disponíveis", "4,0 disponíveis"},
      {"en", "", 5, "5.0 disponíveis", "4.0 disponíveis"},
      {"pt", "BR", 12, "12,0 disponíveis", "11,0 disponíveis"},
  };
  const QString kStripIcon = QString::fromUtf8("📦  ");
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.language) + " " + row.before);
    // Made anew for each row and declared before the chooser, so it is destroyed after the widget
    // that was shown in its language.
    zunaro::LocalizationScope language;
    language.setLocale({QString::fromLatin1(row.language), QString::fromLatin1(row.country)});
    language.setContextProbe([] { return true; });
    testing_support::FakeFeedback feedback;
    zunaro::Product product;  // no id: nothing is loaded, the flavours are set
    product.name = QStringLiteral("Pizza grande");
    product.productVariationAmountLimit = 3;
    product.stockByMainProduct = true;
    product.considersStock = true;
    product.stock = row.stock;
    SelectFlavorToOrderWidgetProvider::Deps deps;
    deps.feedback = &feedback;
    deps.useStock = [] { return true; };
    // Created with new and not deleted here: the test leaves the holder to the chooser and uses
    // the pointer only while the chooser lives. The feedback it points to is declared earlier, so
    // it outlives both.
    auto* holder = new SelectFlavorToOrderWidgetProvider(deps, {}, product, false);
    zunaro::SelectFlavorToOrderWidget chooser(holder);
    chooser.resize(560, 640);
    chooser.show();
    // The flavours arrive after show(), so the strip and the rows have to follow the holder's
    // change in a widget that is already open.
    holder->setItems(kThree);
    ASSERT_TRUE(chooser.stockStrip()->isVisible());
    EXPECT_EQ(chooser.stockStrip()->text(), kStripIcon + QString::fromUtf8(row.before));
    ASSERT_EQ(chooser.rows().size(), 3);
    // The tap takes the whole path, from the row's button through the holder and back to the
    // strip's text, which drops by one unit, as from 5,0 to 4,0.
    QTest::mouseClick(chooser.rows().front()->plusButton(), Qt::LeftButton);
    EXPECT_EQ(chooser.stockStrip()->text(), kStripIcon + QString::fromUtf8(row.after));
  }
}

// A search that none of the flavours matches leaves the chooser on its list:
// the field to search again and "confirmar" stay, with no rows; with no
// flavours at all the empty page shows.
TEST(FlavorChooser, ASearchMatchingNoneKeepsTheSearchField) {
  testing_support::FakeFeedback feedback;
  zunaro::Product product;  // no id: nothing is loaded, the flavours are set
  product.name = QStringLiteral("Pizza grande");
  product.productVariationAmountLimit = 2;
  SelectFlavorToOrderWidgetProvider::Deps deps;
  deps.feedback = &feedback;
  auto* holder = new SelectFlavorToOrderWidgetProvider(deps, {}, product, false);
  zunaro::SelectFlavorToOrderWidget chooser(holder);
  chooser.resize(560, 640);
  chooser.show();
  // Found by object name while there are no flavours, and the same pointer is checked again after
  // the search, so the empty page must be hidden rather than deleted.
  auto* empty = chooser.findChild<QWidget*>(QStringLiteral("flavorEmpty"));
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->isVisible());
  holder->setItems(kThree);
  ASSERT_EQ(chooser.rows().size(), 3);
  // Typed key by key, as a user would, so the filter has to run from the field itself and not from
  // a call to the holder.
  QTest::keyClicks(chooser.searchField(), QStringLiteral("xyz"));
  EXPECT_TRUE(chooser.rows().isEmpty());
  EXPECT_TRUE(chooser.searchField()->isVisible());
  EXPECT_FALSE(empty->isVisible());
  EXPECT_TRUE(chooser.findChild<QWidget*>(QStringLiteral("confirmFlavors"))->isVisible());
  // Emptying the field must be enough to bring back the three rows, without a new setItems.
  chooser.searchField()->clear();
  EXPECT_EQ(chooser.rows().size(), 3);
}

TEST(FlavorChooser, AProductWithoutIdShowsTheEmptyPageWithoutACall) {
  SelectFlavorToOrderWidgetProvider::Deps deps;  // no Api: a call would fail loudly
  zunaro::Product product;
  SelectFlavorToOrderWidgetProvider holder(deps, {}, product, false);
  // Checked right after construction, with no events processed, so the holder must not even begin
  // to load.
  EXPECT_FALSE(holder.isLoading());
  EXPECT_FALSE(holder.hasError());
  EXPECT_TRUE(holder.items().isEmpty());
}

// ---- options ------------------------------------------------------------------------

ProductOption opt(qint64 id, double extra = 0, std::optional<qint64> maxPerItem = std::nullopt) {
  ProductOption made;
  made.id = id;
  // The name comes from the id, as in "Opção 7", so a result can be traced back to its option by
  // text.
  made.name = QStringLiteral("Opção %1").arg(id);
  made.extraValue = extra;
  // Without a value the option has no cap of its own, and only the group's maximum limits its
  // units.
  made.maxPerItem = maxPerItem;
  return made;
}

// The minimum comes before the maximum, and {} means no bound, which is not the same as 0: a hint
// shows a minimum of 0 but skips an absent one.
ProductOptionGroup grp(qint64 id, OptionGroupSelectionTypeEnum kind, bool required,
                       std::optional<qint64> minSelect, std::optional<qint64> maxSelect,
                       QList<ProductOption> options) {
  ProductOptionGroup made;
  made.id = id;
  made.name = QStringLiteral("Grupo %1").arg(id);
  made.selectionType = kind;
  made.isRequired = required;
  made.minSelect = minSelect;
  made.maxSelect = maxSelect;
  // options is a by-value parameter, so moving from it leaves the caller's list, such as kOpts,
  // intact.
  made.options = std::move(options);
  return made;
}

// The group's name goes in front because this message appears on confirming, when it could concern
// any of the groups.
QString atLeast(const QString& group, qint64 n) {
  return group + QStringLiteral(": ") +
         tr("escolha_pelo_menos_x").replace(QStringLiteral("{count}"), QString::number(n));
}
// The bare text is what a refused tick shows. Where validation reports the maximum, the case adds
// the group's name itself.
QString upTo(qint64 n) {
  return tr("escolha_ate_x").replace(QStringLiteral("{count}"), QString::number(n));
}

struct ValidateCase {
  const char* name;
  ProductOptionGroup group;
  // A repeated id means different things for the two kinds: {1, 1} is two units in a quantity
  // group, but a tick and its removal in a multiple one.
  QList<qint64> ticks;  // toggled (multiple) or incremented (quantity) option ids
  // No value means that the group passes.
  std::optional<QString> expected;
};

class OptionValidation : public ::testing::TestWithParam<ValidateCase> {};

TEST_P(OptionValidation, TheGroupsMinimumAndMaximum) {
  const ValidateCase& c = GetParam();
  // Built without a feedback, so a refused tick shows only in what _validateGroup returns.
  OrderItemOptionsSelectProvider holder({c.group}, {});
  for (qint64 id : c.ticks) {
    for (const ProductOption& o : c.group.options) {
      // An id that matches no option is passed over without a failure, so a mistyped id in a row
      // would act like no tick.
      if (o.id != id) continue;
      // Every kind but quantity goes to toggleMultiple. The table holds no single group, which
      // would need a selectSingle branch here.
      if (c.group.selectionType == OptionGroupSelectionTypeEnum::quantity) {
        holder.incrementQuantity(c.group, o);
      } else {
        holder.toggleMultiple(c.group, o);
      }
    }
  }
  EXPECT_EQ(holder._validateGroup(c.group), c.expected);
}

const QList<ProductOption> kOpts = {opt(1), opt(2), opt(3)};
using K = OptionGroupSelectionTypeEnum;

// A required group asks for at least one, even with a minimum of 0 or none, and the minimum asked
// for stops at 99: 150 with three units chosen still reports 99. In multiple_counts_distinct, the
// second tick clears the first, so nothing is chosen and 2 are demanded. In
// negative_max_refuses_all, zero chosen is still above -1, so even an untouched group fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionValidation,
    ::testing::Values(
        ValidateCase{"required_without_min_demands_one",
                     grp(5, K::multiple, true, {}, {}, kOpts),
                     {},
                     atLeast(QStringLiteral("Grupo 5"), 1)},
        ValidateCase{"required_min_zero_demands_one",
                     grp(5, K::multiple, true, 0, {}, kOpts),
                     {},
                     atLeast(QStringLiteral("Grupo 5"), 1)},
        ValidateCase{"required_min_150_demands_99",
                     grp(5, K::quantity, true, 150, {}, kOpts),
                     {1, 1, 2},
                     atLeast(QStringLiteral("Grupo 5"), 99)},
        ValidateCase{"optional_min_two_one_chosen",
                     grp(5, K::multiple, false, 2, {}, kOpts),
                     {1},
                     atLeast(QStringLiteral("Grupo 5"), 2)},
        ValidateCase{
            "optional_nothing_passes", grp(5, K::multiple, false, {}, {}, kOpts), {}, std::nullopt},
        ValidateCase{
            "quantity_counts_units", grp(5, K::quantity, true, 2, {}, kOpts), {1, 1}, std::nullopt},
        ValidateCase{"multiple_counts_distinct",
                     grp(5, K::multiple, true, 2, {}, kOpts),
                     {1, 1},
                     atLeast(QStringLiteral("Grupo 5"), 1 + 1)},
        // An absurd maximum refuses every tick and names the group.
        ValidateCase{"negative_max_refuses_all",
                     grp(5, K::multiple, false, {}, -1, kOpts),
                     {1},
                     QStringLiteral("Grupo 5: ") + upTo(-1)}),
    [](const auto& info) { return std::string(info.param.name); });

// The three groups share one holder, and the steps lead up to a single result at the end. The last
// toast is read right after each refusal, as the next one would replace it as the last.
TEST(OptionChooser, LimitsToastsAndResultOrder) {
  testing_support::FakeFeedback feedback;
  const ProductOptionGroup sauces = grp(12, K::multiple, false, {}, 2, kOpts);
  const ProductOptionGroup extras =
      grp(13, K::quantity, false, {}, 3, {opt(7, 2.5), opt(8, 1.0, 1), opt(9)});
  const ProductOptionGroup doneness = grp(11, K::single, true, {}, {}, {opt(4), opt(5)});
  QList<zunaro::OrderItemOption> result;
  // Doneness comes first in this list although it was built last; the order given here is the one
  // the result follows.
  OrderItemOptionsSelectProvider holder(
      {doneness, sauces, extras}, [&](const QList<zunaro::OrderItemOption>& r) { result = r; },
      &feedback);
  // The separator keeps pairs apart that would otherwise run together: 12 with 7 and 1 with 27
  // would both read 127.
  EXPECT_EQ(OrderItemOptionsSelectProvider::_key(12, 7), QStringLiteral("12_7"));

  // The third tick of a group of at most 2 is refused, without the name.
  holder.toggleMultiple(sauces, kOpts[2]);
  // kOpts is indexed from 0 while its ids start at 1, so kOpts[0] is option 1. With options 3 and
  // 1 ticked the group is full, and option 2 is refused next.
  holder.toggleMultiple(sauces, kOpts[0]);
  holder.toggleMultiple(sauces, kOpts[1]);
  EXPECT_FALSE(holder.isSelected(12, 2));
  EXPECT_EQ(feedback.toasts.back().message, upTo(2));
  // Clearing option 3 makes room, so the same tick of option 2 that was just refused now passes.
  holder.toggleMultiple(sauces, kOpts[2]);
  holder.toggleMultiple(sauces, kOpts[1]);
  EXPECT_TRUE(holder.isSelected(12, 2));

  // At most one unit of option 8, silently; 3 units in all.
  const size_t toasts = feedback.toasts.size();
  holder.incrementQuantity(extras, extras.options[1]);
  holder.incrementQuantity(extras, extras.options[1]);
  EXPECT_EQ(holder.amountFor(13, 8), 1);
  // The option's own cap refuses without a toast, unlike the group's maximum below.
  EXPECT_EQ(feedback.toasts.size(), toasts);
  holder.incrementQuantity(extras, extras.options[0]);
  holder.incrementQuantity(extras, extras.options[0]);
  holder.incrementQuantity(extras, extras.options[0]);
  // Option 8 holds one of the three units, so option 7 gets two and its third increment is
  // refused.
  EXPECT_EQ(holder.amountFor(13, 7), 2);
  EXPECT_EQ(feedback.toasts.back().message, upTo(3));
  // 2.5 × 2 for option 7 plus 1.0 × 1 for option 8.
  EXPECT_DOUBLE_EQ(holder.totalExtra(), 6.0);

  // The required single group blocks, with its name.
  holder.confirm();
  // The callback was not called, so result keeps its initial empty list. The choices stay in the
  // holder for the second confirm.
  EXPECT_TRUE(result.isEmpty());
  EXPECT_EQ(feedback.toasts.back().message, atLeast(QStringLiteral("Grupo 11"), 1));
  holder.selectSingle(doneness, doneness.options[1]);
  holder.selectSingle(doneness, doneness.options[0]);
  holder.selectSingle(doneness, doneness.options[0]);
  // Option 5 was replaced by option 4, and choosing 4 a second time did not clear it, unlike a
  // second tick in a multiple group.
  EXPECT_EQ(holder.distinctSelectedInGroup(11), 1);
  holder.decrementQuantity(extras, extras.options[2]);  // at 0: nothing
  holder.confirm();
  // Group order, then option order, whatever the order chosen in.
  QStringList keys;
  // groupId and optionId are optionals read without a check, so each entry of the result must
  // carry both.
  for (const auto& o : result)
    keys << QStringLiteral("%1_%2x%3").arg(*o.groupId).arg(*o.optionId).arg(o.amount);
  // Option 2 was ticked after option 3 had been cleared, and option 8 was raised before option 7;
  // neither shows in the order. Option 9, left at 0, gives no entry.
  EXPECT_EQ(keys, (QStringList{"11_4x1", "12_1x1", "12_2x1", "13_7x2", "13_8x1"}));
  EXPECT_EQ(result[3].groupName, QStringLiteral("Grupo 13"));
  EXPECT_EQ(result[3].optionName, QStringLiteral("Opção 7"));
  EXPECT_DOUBLE_EQ(result[3].extraValue, 2.5);
  // The entry's own id stays 0; the chosen option's id is in optionId.
  EXPECT_EQ(result[3].id, 0);
}

// A hint shows the bounds as the group states them: 150 stays 150 here, although validation
// demands 99 at most. A single group ignores its bounds, even 2 and 3, and a group with none falls
// back to a text for its kind.
TEST(OptionChooser, HintsShowTheGroupsOwnBounds) {
  auto hint = [](const ProductOptionGroup& g) {
    return OrderItemOptionsSelectProvider::_groupHint(g);
  };
  EXPECT_EQ(hint(grp(1, K::single, true, 2, 3, kOpts)), tr("escolha_uma_opcao"));
  EXPECT_EQ(hint(grp(1, K::multiple, true, 150, 200, kOpts)),
            tr("escolha_entre_x_e_y")
                .replace(QStringLiteral("{min}"), QStringLiteral("150"))
                .replace(QStringLiteral("{max}"), QStringLiteral("200")));
  EXPECT_EQ(hint(grp(1, K::multiple, false, {}, 4, kOpts)), upTo(4));
  EXPECT_EQ(hint(grp(1, K::quantity, false, 0, {}, kOpts)),
            tr("escolha_pelo_menos_x").replace(QStringLiteral("{count}"), QStringLiteral("0")));
  EXPECT_EQ(hint(grp(1, K::quantity, false, {}, {}, kOpts)), tr("option_group_selection_quantity"));
  EXPECT_EQ(hint(grp(1, K::multiple, false, {}, {}, kOpts)), tr("option_group_selection_multiple"));
}

// The holder is not called directly after setup: the choices go in as clicks, and the outcome is
// read from the widgets, the toast and the callback.
TEST(OptionChooser, TheDialogIsDrivenByClicks) {
  testing_support::FakeFeedback feedback;
  const ProductOptionGroup sauces = grp(12, K::multiple, false, {}, 1, {opt(1, 1.5), opt(2)});
  const ProductOptionGroup extras = grp(13, K::quantity, false, {}, {}, {opt(7, 2.5)});
  QList<zunaro::OrderItemOption> result;
  int confirms = 0;
  auto* holder = new OrderItemOptionsSelectProvider(
      {sauces, extras},
      [&](const QList<zunaro::OrderItemOption>& r) {
        result = r;
        ++confirms;
      },
      &feedback);
  zunaro::OrderItemOptionsSelectWidget widget(holder);
  widget.resize(700, 760);
  widget.show();
  // Rows are named option_group_option. The lookup is repeated at each step instead of keeping the
  // row, so the checks read what the dialog shows at that moment.
  auto row = [&](const char* name) { return widget.findChild<QWidget*>(QString::fromUtf8(name)); };
  // The second pass picks up events that were posted while the first one ran.
  auto settle = [] {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  };
  QTest::mouseClick(row("option_12_1")->findChild<QCheckBox*>(QStringLiteral("check")),
                    Qt::LeftButton);
  settle();
  // Over the group's maximum: refused, the box stays clear.
  auto* second = row("option_12_2")->findChild<QCheckBox*>(QStringLiteral("check"));
  QTest::mouseClick(second, Qt::LeftButton);
  settle();
  // The box is looked up again rather than read through second, as the click may have changed the
  // row. A check box flips by itself when clicked, so the refusal also has to set it back.
  EXPECT_FALSE(row("option_12_2")->findChild<QCheckBox*>(QStringLiteral("check"))->isChecked());
  EXPECT_EQ(feedback.toasts.back().message, upTo(1));
  auto* minus = row("option_13_7")->findChild<QPushButton*>(QStringLiteral("minus"));
  // At amount 0 there is nothing to take away, so the button is disabled.
  EXPECT_FALSE(minus->isEnabled());
  QTest::mouseClick(row("option_13_7")->findChild<QPushButton*>(QStringLiteral("plus")),
                    Qt::LeftButton);
  settle();
  QTest::mouseClick(row("option_13_7")->findChild<QPushButton*>(QStringLiteral("plus")),
                    Qt::LeftButton);
  settle();
  EXPECT_EQ(row("option_13_7")->findChild<QLabel*>(QStringLiteral("amount"))->text(),
            QStringLiteral("2"));
  // 1.5 for the ticked option plus 2.5 × 2 gives the 6,50 looked for below. contains leaves open
  // what stands between the sign and the figure.
  ASSERT_TRUE(widget.totalLine()->isVisible());
  EXPECT_TRUE(widget.totalLine()->text().startsWith(tr("valor_adicional") + QStringLiteral(": +")));
  EXPECT_TRUE(widget.totalLine()->text().contains(QStringLiteral("6,50")))
      << widget.totalLine()->text().toStdString();
  QTest::mouseClick(widget.findChild<QWidget*>(QStringLiteral("optionsConfirm")), Qt::LeftButton);
  // Nothing settles between the click and this check, so the callback has to run within the click
  // itself.
  ASSERT_EQ(confirms, 1);
  // One entry for option 1 and one for option 7 with two units; the refused option 2 is absent.
  ASSERT_EQ(result.size(), 2);
  EXPECT_EQ(result[1].amount, 2);
}

}  // namespace
}  // namespace product_choosers_test
