// The product picker's holder against the stand-in: the stock rule, the
// selection kept through reloads, the flavour and option chain with its
// cancel outcomes, the save body key by key, one save per gesture, and
// superseded pages dropped.
#include <QJsonArray>
#include <QJsonObject>

#include "product_picker_support.h"
#include "standin_fault.h"
#include "translations/translations.h"

namespace product_picker_test {
namespace {

using namespace std::chrono_literals;

// The translated message has a '#' where the product's name belongs; filling it here gives the
// exact text a refusal should show.
QString noStockText(const QString& name) {
  return zunaro::Translations::tr(QStringLiteral("produto_sem_estoque_suficiente"))
      .replace(u'#', name);
}

// One row of the stock table. `useStock` is the company's setting, `signedIn` false makes the
// fixture return no configuration at all, and `refused` is the expected outcome. `name` becomes
// part of the test's name, so it must be unique and hold only letters, digits and underscores.
struct StockCase {
  const char* name;
  qint64 productId;
  bool useStock;
  bool signedIn;
  bool refused;
};

class StockRule : public PickerFixture, public ::testing::WithParamInterface<StockCase> {};

// Runs each case through both gestures, a tick in multi-selection and a direct pick, since both
// must obey the same rule. Quick sale mode is used because a pick is then handed over without a
// save request.
TEST_P(StockRule, OnTickAndOnSinglePick) {
  const StockCase& c = GetParam();
  useStock = c.useStock;
  signedIn = c.signedIn;
  for (bool tick : {true, false}) {
    multiple = tick;
    // The holder is rebuilt for each round but the fixture's records are not, so they are emptied
    // here; otherwise the tick round's toast could satisfy the check in the pick round.
    feedback.toasts.clear();
    handed.clear();
    server.clearRequests();
    auto& picker = make(kOpenOrder, /*quickSale=*/true);
    const int at = indexOfProduct(c.productId);
    ASSERT_GE(at, 0);
    const QString name = picker.products()[at]->name;
    if (tick) {
      testing_support::drive(picker.checkProduct(true, at));
      EXPECT_EQ(picker.products()[at]->isSelected, !c.refused) << "tick";
      EXPECT_EQ(picker.selectedCount(), c.refused ? 0 : 1);
    } else {
      testing_support::drive(picker.selectProducts(*picker.products()[at]));
      // An accepted pick is handed over once; a refused one hands over nothing.
      EXPECT_EQ(handed.size(), c.refused ? 0u : 1u) << "pick";
    }
    if (c.refused) {
      ASSERT_FALSE(feedback.toasts.empty());
      EXPECT_EQ(feedback.toasts.back().message, noStockText(name));
      EXPECT_EQ(feedback.toasts.back().options.type, zunaro::ToastOverlayTypeEnum::error);
    }
  }
}

// Product 102 is refused in the first case and passes in two others where only the company setting
// or the missing configuration differs, which pins the refusal on the rule and not on the product.
// Product 103, with exactly one unit, marks the boundary: one is enough, half is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, StockRule,
    ::testing::Values(StockCase{"half_a_unit_refused", 102, true, true, true},
                      StockCase{"zero_refused", 112, true, true, true},
                      StockCase{"negative_refused", 113, true, true, true},
                      StockCase{"exactly_one_passes", 103, true, true, false},
                      StockCase{"company_without_stock_passes", 102, false, true, false},
                      StockCase{"no_context_passes", 102, true, false, false},
                      StockCase{"product_without_stock_control_passes", 111, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows two products from tick to save through a search that hides one of them and a reload that
// brings both back. Positions are looked up again after each reload, because they hold only for
// the list they were taken from.
TEST_F(PickerFixture, AReloadKeepsTheSelectionWithItsOptionsAndFlavours) {
  multiple = true;
  auto& picker = make(kOpenOrder);
  const int burger = indexOfProduct(105);
  ASSERT_GE(burger, 0);
  // The list row carries no option groups: ticking loads the product.
  EXPECT_TRUE(picker.products()[burger]->optionGroups.isEmpty());
  optionAnswers.push_back(
      QList<zunaro::OrderItemOption>{option(11, 112, 0, 1), option(13, 131, 4, 2)});
  testing_support::drive(picker.checkProduct(true, burger));
  EXPECT_EQ(optionPrompts, std::vector<qint64>{105});
  // The tick fetched the full product once, and that is where the option groups for the prompt
  // came from.
  EXPECT_EQ(server.requestCount(QStringLiteral("products/105")), 1);

  // A half-and-half pick with flavours, multi-selection: then its options.
  const int pizza = indexOfProduct(107);
  zunaro::OrderItemProductFlavor calabresa;
  calabresa.flavorId = 1;
  calabresa.name = QStringLiteral("Calabresa");
  calabresa.value = 45;
  calabresa.amount = 1;
  flavorAnswers.push_back(QList<zunaro::OrderItemProductFlavor>{calabresa});
  optionAnswers.push_back(QList<zunaro::OrderItemOption>{option(21, 212, 8, 1)});
  // One call uses up one flavour answer and then one option answer. With both given, the pizza
  // joins the burger in the selection.
  testing_support::drive(picker.selectFlavors(pizza));
  ASSERT_EQ(picker.selectedCount(), 2);

  // A search reloads page 1: the new rows carry the choice.
  picker.setNameText(QStringLiteral("x-burg"));
  testing_support::drive(picker.loadPage());
  // Only the burger matches the search. The pizza is off the list now but stays in the selection,
  // as the later checks on 107 show.
  ASSERT_EQ(picker.products().size(), 1);
  const auto& reloaded = picker.products().first();
  EXPECT_TRUE(reloaded->isSelected);
  EXPECT_EQ(reloaded->selectedOptions.size(), 2);
  // Compares pointers, not contents: the selection must hold the very object the list shows, or a
  // later change to one would miss the other.
  EXPECT_EQ(picker.selectionEntry(105).get(), reloaded.get());
  picker.setNameText(QString());
  picker.reload();
  // reload() is not awaited, so the test waits for more than ten rows, which tells the full list
  // from the single row of the search before it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return picker.products().size() > 10; }, 5000));
  EXPECT_EQ(picker.selectionEntry(107).get(), picker.products()[indexOfProduct(107)].get());
  EXPECT_EQ(picker.products()[indexOfProduct(107)]->selectedFlavors.size(), 1);

  // Confirm: one request with both lines, in selection order.
  testing_support::drive(picker.selectProducts(std::nullopt));
  // Calling selectProducts with nullopt means "confirm what is ticked", as opposed to passing one
  // product to pick.
  ASSERT_EQ(server.requestCount(QStringLiteral("order-items/save-batch/") + kOpenOrder), 1);
  const QJsonArray items = server.lastRequest().json()[u"items"].toArray();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0][u"product_id"].toInteger(), 105);
  EXPECT_EQ(items[0][u"options"].toArray().size(), 2);
  EXPECT_EQ(items[1][u"product_id"].toInteger(), 107);
  EXPECT_EQ(items[1][u"flavors"].toArray()[0][u"name"].toString(), QStringLiteral("Calabresa"));
  EXPECT_EQ(items[1][u"options"].toArray()[0][u"option_id"].toInteger(), 212);
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].size(), 2);
  // Multi-selection has the plural wording; a single pick is announced in the singular.
  EXPECT_EQ(feedback.toasts.back().message, QStringLiteral("Produtos adicionados com sucesso"));
  // A success keeps the selection: the opener closes the picker.
  EXPECT_EQ(picker.selectedCount(), 2);
}

// Walks the ways out of a selection one after another on the same holder, so each count builds on
// the steps before it.
TEST_F(PickerFixture, UntickingClearsOptionsAndCancellingLeavesUnticked) {
  multiple = true;
  auto& picker = make(kOpenOrder);
  const int burger = indexOfProduct(105);
  optionAnswers.push_back(QList<zunaro::OrderItemOption>{option(11, 111, 0, 1)});
  testing_support::drive(picker.checkProduct(true, burger));
  testing_support::drive(picker.checkProduct(false, burger));
  EXPECT_FALSE(picker.products()[burger]->isSelected);
  // Unticking must drop the chosen options as well, or they would still be attached to the product
  // at the next tick.
  EXPECT_TRUE(picker.products()[burger]->selectedOptions.isEmpty());
  // Ticking again asks again; a cancel leaves it unticked.
  optionAnswers.push_back(std::nullopt);
  testing_support::drive(picker.checkProduct(true, burger));
  // Two prompts for two ticks: the untick in between asked nothing, and the earlier answer was not
  // reused.
  EXPECT_EQ(optionPrompts.size(), 2u);
  EXPECT_FALSE(picker.products()[burger]->isSelected);
  EXPECT_EQ(picker.selectedCount(), 0);
  // A group without options asks nothing.
  testing_support::drive(picker.checkProduct(true, indexOfProduct(115)));
  EXPECT_EQ(optionPrompts.size(), 2u);
  // Only 115 is selected; the burger's cancelled tick left no trace.
  EXPECT_EQ(picker.selectedCount(), 1);
  // Flavours then a cancelled option prompt: the flavours go too.
  flavorAnswers.push_back(QList<zunaro::OrderItemProductFlavor>{zunaro::OrderItemProductFlavor{}});
  optionAnswers.push_back(std::nullopt);
  testing_support::drive(picker.selectFlavors(indexOfProduct(107)));
  EXPECT_TRUE(picker.products()[indexOfProduct(107)]->selectedFlavors.isEmpty());
  // The count is still 1 for product 115: the pizza did not join when its second prompt was
  // cancelled.
  EXPECT_EQ(picker.selectedCount(), 1);
  // The cart's remove unticks in the list.
  picker.removeFromCart(115);
  EXPECT_FALSE(picker.products()[indexOfProduct(115)]->isSelected);
  EXPECT_EQ(picker.selectedCount(), 0);
  // Nothing chosen: confirm sends nothing.
  testing_support::drive(picker.selectProducts(std::nullopt));
  EXPECT_EQ(feedback.toasts.back().message,
            zunaro::Translations::tr(QStringLiteral("selecione_pelo_menos_uma_variacao")));
  // Covers the whole test: neither the ticks nor the empty confirm reached the save endpoint.
  EXPECT_EQ(server.requestCount(QStringLiteral("order-items/save-batch/") + kOpenOrder), 0);
}

// `multiple` stays at its default of false, so finishing the flavour and option chain saves at
// once instead of ticking the row.
TEST_F(PickerFixture, ASinglePickAsksFlavoursThenOptionsAndACancelAddsNothing) {
  auto& picker = make(kOpenOrder);
  zunaro::OrderItemProductFlavor half;
  half.name = QStringLiteral("Margherita");
  half.value = 42;
  half.cost = 10;
  half.amount = 1;
  flavorAnswers.push_back(QList<zunaro::OrderItemProductFlavor>{half});
  optionAnswers.push_back(std::nullopt);
  testing_support::drive(picker.selectFlavors(indexOfProduct(107)));
  EXPECT_EQ(flavorPrompts, std::vector<qint64>{107});
  // Both prompts were raised, flavours before options, so the cancel happened at the last step,
  // and still nothing was saved or handed on.
  EXPECT_EQ(optionPrompts, std::vector<qint64>{107});
  EXPECT_EQ(server.requestCount(QStringLiteral("order-items/save-batch/") + kOpenOrder), 0);
  EXPECT_TRUE(handed.empty());

  // Now with an answer: one line, priced from its flavours.
  flavorAnswers.push_back(QList<zunaro::OrderItemProductFlavor>{half});
  optionAnswers.push_back(QList<zunaro::OrderItemOption>{option(21, 212, 8, 1)});
  testing_support::drive(picker.selectFlavors(indexOfProduct(107)));
  ASSERT_EQ(handed.size(), 1u);
  ASSERT_EQ(handed[0].size(), 1);
  EXPECT_EQ(handed[0][0].productId, 107);
  EXPECT_EQ(feedback.toasts.back().message, QStringLiteral("Produto adicionado com sucesso"));
  EXPECT_EQ(feedback.toasts.back().options.duration, std::chrono::milliseconds(2000));
}

// Pins the shape of a saved line. A key added, dropped or renamed in the item's serialization
// fails here, even where its value would not matter to the picker.
TEST_F(PickerFixture, TheSaveBodyCarriesEachItemWhole) {
  auto& picker = make(kOpenOrder);
  optionAnswers.push_back(
      QList<zunaro::OrderItemOption>{option(11, 113, 0, 1), option(13, 131, 4, 2)});
  testing_support::drive(picker.selectProducts(*picker.products()[indexOfProduct(105)]));
  ASSERT_EQ(server.requestCount(QStringLiteral("order-items/save-batch/") + kOpenOrder), 1);
  const QJsonObject body = server.lastRequest().json().toObject();
  // The body holds nothing beside the list; the order's id travels in the path and in each item.
  EXPECT_EQ(body.keys(), QStringList{QStringLiteral("items")});
  const QJsonObject item = body[u"items"].toArray()[0].toObject();
  // Both lists are sorted before they are compared, so the order written here carries no meaning,
  // but the two sets must match exactly.
  const QStringList expectedKeys = {"id",
                                    "name",
                                    "value",
                                    "amount",
                                    "observations",
                                    "cost",
                                    "delivery_date",
                                    "order_id",
                                    "product_id",
                                    "users_id",
                                    "created_at",
                                    "event_date",
                                    "updated_at",
                                    "deleted_at",
                                    "additionals",
                                    "user",
                                    "product",
                                    "flavors",
                                    "combo_items",
                                    "options",
                                    "option_groups",
                                    "amount_paid",
                                    "payment_items",
                                    "ticket_id",
                                    "kds_status",
                                    "kds_print_locale",
                                    "kds_started_at",
                                    "kds_ready_at"};
  QStringList keys = item.keys();
  QStringList sortedExpected = expectedKeys;
  keys.sort();
  sortedExpected.sort();
  EXPECT_EQ(keys, sortedExpected);
  // A new line has no id of its own yet and is sent with 0.
  EXPECT_EQ(item[u"id"].toInteger(), 0);
  EXPECT_EQ(item[u"name"].toString(), QStringLiteral("X-Burguer"));
  // The value is the product's own price. The two extras of 4 are not folded in, which would give
  // 36.9; they travel in `options` with their own amount.
  EXPECT_DOUBLE_EQ(item[u"value"].toDouble(), 28.9);
  EXPECT_DOUBLE_EQ(item[u"amount"].toDouble(), 1.0);
  EXPECT_TRUE(item[u"observations"].isNull());
  EXPECT_EQ(item[u"order_id"].toString(), kOpenOrder);
  EXPECT_EQ(item[u"product_id"].toInteger(), 105);
  EXPECT_EQ(item[u"users_id"].toInteger(), 0);
  EXPECT_TRUE(item[u"event_date"].isNull());
  EXPECT_FALSE(item[u"created_at"].toString().isEmpty());
  // Creation and update carry the same time on a new line.
  EXPECT_EQ(item[u"created_at"], item[u"updated_at"]);
  EXPECT_EQ(item[u"additionals"].toArray().size(), 0);
  // The product is referred to by `product_id` alone and is not embedded.
  EXPECT_TRUE(item[u"product"].isNull());
  EXPECT_EQ(item[u"options"].toArray().size(), 2);
  EXPECT_EQ(item[u"options"].toArray()[1][u"extra_value"].toDouble(), 4);
  EXPECT_EQ(item[u"options"].toArray()[1][u"amount"].toInteger(), 2);
  const QJsonArray groups = item[u"option_groups"].toArray();
  // The two options come from two groups, so they appear a second time nested by group: 11 first,
  // then 13, whose option keeps its amount of 2.
  ASSERT_EQ(groups.size(), 2);
  EXPECT_EQ(groups[0][u"group_id"].toInteger(), 11);
  EXPECT_EQ(groups[1][u"options"].toArray()[0][u"amount"].toInteger(), 2);
  EXPECT_DOUBLE_EQ(item[u"amount_paid"].toDouble(), 0.0);
  // These keys must be present and null. A missing key reads as undefined, for which isNull() is
  // false, so leaving one out fails as well.
  for (const char* key : {"ticket_id", "kds_status", "kds_print_locale", "kds_started_at",
                          "kds_ready_at", "delivery_date", "deleted_at", "user"}) {
    EXPECT_TRUE(item[QLatin1String(key)].isNull()) << key;
  }
}

// Starts a save, tries three other gestures while its reply is held back for 300 ms, and only then
// lets it finish.
TEST_F(PickerFixture, ADoubleConfirmSendsOneRequest) {
  multiple = true;
  auto& picker = make(kOpenOrder);
  testing_support::drive(picker.checkProduct(true, indexOfProduct(111)));
  server.setFault(QStringLiteral("POST order-items/save-batch/{id}"),
                  standin::StandinFault::delay(300).once());
  // The task is kept, not driven. The call has already run as far as the pending request when it
  // returns, so saving() is true on the next line.
  auto first = picker.selectProducts(std::nullopt);
  EXPECT_TRUE(picker.saving());
  // While saving: a second confirm, a pick and a tick change nothing.
  testing_support::drive(picker.selectProducts(std::nullopt));
  testing_support::drive(picker.selectProducts(*picker.products()[indexOfProduct(103)]));
  testing_support::drive(picker.checkProduct(true, indexOfProduct(103)));
  testing_support::drive(std::move(first));
  EXPECT_FALSE(picker.saving());
  EXPECT_EQ(server.requestCount(QStringLiteral("order-items/save-batch/") + kOpenOrder), 1);
  // Product 103 passes the stock rule by itself, so only the running save explains why the tick
  // did not take.
  EXPECT_FALSE(picker.products()[indexOfProduct(103)]->isSelected);
  // The one handover belongs to the first confirm; the pick of 103 was dropped, not queued for
  // later.
  EXPECT_EQ(handed.size(), 1u);
}

// Uses two one-time faults on the save endpoint, each set just before the pick that meets it.
TEST_F(PickerFixture, SaveRepliesThatAreNotLinesOrRefused) {
  auto& picker = make(kOpenOrder);
  // A success whose data is no list: the toast shows, nothing is handed on.
  server.setFault(QStringLiteral("POST order-items/save-batch/{id}"),
                  standin::StandinFault::error(
                      201, QJsonObject{{"code", 201}, {"message", "ok"}, {"data", "feito"}})
                      .once());
  testing_support::drive(picker.selectProducts(*picker.products()[indexOfProduct(111)]));
  // The reply's data is a string where lines are expected, so there is nothing to hand on although
  // the save itself counts as done.
  EXPECT_TRUE(handed.empty());
  EXPECT_EQ(feedback.toasts.back().message, QStringLiteral("Produto adicionado com sucesso"));
  // A refusal goes to the error list alert; the picker stays as it was.
  server.setFault(QStringLiteral("POST order-items/save-batch/{id}"),
                  standin::StandinFault::error(
                      422, QJsonObject{{"code", 422},
                                       {"message", "Pedido fechado"},
                                       {"data", QJsonObject{{"errors", QJsonArray{"fechado"}}}}})
                      .once());
  testing_support::drive(picker.selectProducts(*picker.products()[indexOfProduct(111)]));
  EXPECT_TRUE(handed.empty());
  // Exactly one reply reached the error callback, the 422; the odd success before it was not
  // reported as an error.
  ASSERT_EQ(replyErrors.size(), 1u);
}

// Covers the two modes that work without an order, each with an empty order id. The second make()
// replaces the holder, so `quick` must not be used after it.
TEST_F(PickerFixture, QuickSaleAndSingleProductModes) {
  auto& quick = make(QString(), /*quickSale=*/true);
  testing_support::drive(quick.selectProducts(*quick.products()[indexOfProduct(101)]));
  ASSERT_EQ(handed.size(), 1u);
  // The line is built locally and handed over unsaved, which is why it has neither an id nor an
  // order.
  EXPECT_EQ(handed[0][0].id, 0);
  EXPECT_TRUE(handed[0][0].orderId.isEmpty());
  EXPECT_DOUBLE_EQ(handed[0][0].value, 6.0);
  EXPECT_EQ(server.requestCount(QStringLiteral("order-items/save-batch/")), 0);

  // Single product: no stock rule, no prompts, the product as listed.
  auto& single = make(QString(), false, /*justSelect=*/true);
  EXPECT_FALSE(single.multiSelection());
  testing_support::drive(single.selectProducts(*single.products()[indexOfProduct(112)]));
  testing_support::drive(single.selectProducts(*single.products()[indexOfProduct(107)]));
  // Product 112 has no stock and 107 is half-and-half. Either would be stopped or questioned in
  // the other modes, yet here both come straight back.
  ASSERT_EQ(pickedProducts.size(), 2u);
  EXPECT_EQ(pickedProducts[0].id, 112);
  EXPECT_EQ(pickedProducts[1].id, 107);
  EXPECT_TRUE(optionPrompts.empty());
  EXPECT_TRUE(flavorPrompts.empty());
}

// The catalogue has to be enlarged before the holder loads, and automatic loading is off so that
// the test controls which request goes out first.
TEST_F(PickerFixture, ASupersededPageIsDroppedAndLaterPagesAppend) {
  catalog->generate(100);
  auto& picker = make(kOpenOrder, false, false, /*load=*/false);
  // The first search is slow; a second one overtakes it.
  server.setFault(QStringLiteral("POST products/list"), standin::StandinFault::delay(400).once());
  picker.setNameText(QStringLiteral("pudim"));
  // The first request leaves with "pudim" and its reply is held back for 400 ms, while the second
  // is sent and answered.
  auto slow = picker.loadPage();
  picker.setNameText(QStringLiteral("produto 0001"));
  picker.resetPagination();
  testing_support::drive(picker.loadPage());
  // The late reply is received only now, after the newer list is in place, so a holder that
  // accepted it would show the wrong products below.
  testing_support::drive(std::move(slow));
  // Of the hundred generated names, "produto 0001" matches 00010 to 00019, ten in all.
  ASSERT_EQ(picker.products().size(), 10);
  EXPECT_EQ(picker.products().first()->name, QStringLiteral("Produto 00010"));
  EXPECT_FALSE(picker.isLoading());

  // The whole catalogue: 45 a page, the next appended.
  picker.setNameText(QString());
  picker.resetPagination();
  testing_support::drive(picker.loadPage());
  ASSERT_EQ(picker.products().size(), 45);
  EXPECT_EQ(server.lastRequest().json()[u"per_page"].toInt(), 45);
  // An empty search text leaves the key out of the request instead of sending an empty string.
  EXPECT_FALSE(server.lastRequest().json().toObject().contains(QStringLiteral("name")));
  picker.loadMore();
  // Two pages of 45 make 90, so the second was added to the first and did not replace it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return picker.products().size() == 90; }, 5000));
  // A later page that fails keeps the list and warns.
  server.setFault(QStringLiteral("POST products/list"),
                  standin::StandinFault::error(500, QJsonObject{{"code", 500}}).once());
  picker.loadMore();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !picker.isLoadingMore(); }, 5000));
  // The third page failed, and the 90 rows already loaded are still there.
  EXPECT_EQ(picker.products().size(), 90);
  EXPECT_EQ(feedback.toasts.back().message,
            zunaro::Translations::tr(QStringLiteral("erro_nao_foi_possivel_carregar")));
  // The error state is kept for a failed first page, where there is no list to show; after a
  // failed later page a toast is enough.
  EXPECT_FALSE(picker.hasError());
  // A failed first page is the error state.
  server.setFault(QStringLiteral("POST products/list"),
                  standin::StandinFault::error(500, QJsonObject{{"code", 500}}).once());
  picker.reload();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !picker.isLoading(); }, 5000));
  EXPECT_TRUE(picker.hasError());
}

// Setting the name only stores it, while changing the categories or the sort order starts a load.
// The name set first therefore goes out with the category request.
TEST_F(PickerFixture, TheFilterTravelsWithTheListRequest) {
  auto& picker = make(kOpenOrder, false, false, /*load=*/false);
  picker.setNameText(QStringLiteral("agua"));
  zunaro::Category drinks;
  drinks.id = 2;
  picker.setCategories({drinks});
  // This wait relies on setCategories having marked the holder as loading before it returns;
  // otherwise it would end at once and the checks would read an earlier request.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !picker.isLoading(); }, 5000));
  const QJsonObject sent = server.lastRequest().json().toObject();
  EXPECT_EQ(sent[u"name"].toString(), QStringLiteral("agua"));
  EXPECT_EQ(sent[u"category_ids"].toArray(), QJsonArray{2});
  // The search ignores diacritics: both waters.
  ASSERT_EQ(picker.products().size(), 2);
  picker.setOrderBy(QStringLiteral("nameDesc"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !picker.isLoading(); }, 5000));
  EXPECT_EQ(server.lastRequest().json()[u"order_by"].toString(), QStringLiteral("nameDesc"));
  // With names descending, "Água Mineral" comes first of the two matches.
  EXPECT_EQ(picker.products().first()->name, QStringLiteral("Água Mineral"));
}

// A tick or pick of 105 normally fetches the full product for its option groups. Here that fetch
// fails and the pick must still go through with the row as listed.
TEST_F(PickerFixture, AFailedDetailLoadUsesTheListedProductSilently) {
  auto& picker = make(QString(), /*quickSale=*/true);
  server.setFault(QStringLiteral("GET products/{id}"),
                  standin::StandinFault::error(500, QJsonObject{{"code", 500}}).once());
  testing_support::drive(picker.selectProducts(*picker.products()[indexOfProduct(105)]));
  // Without its groups nothing is asked; the item goes on.
  EXPECT_TRUE(optionPrompts.empty());
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_TRUE(handed[0][0].options.empty());
  // The failed fetch raises no alert, so the user is not told that the options were skipped.
  EXPECT_TRUE(feedback.alerts.empty());
}

}  // namespace
}  // namespace product_picker_test
