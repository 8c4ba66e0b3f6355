// The add-on holders over the stand-in: the list's search, filter sheet,
// reorder and delete; the form's checks and bodies; the picker's bodies.
#include "catalog_support.h"

#include "provider/additional_register_widget_provider.h"
#include "provider/additional_widget_select_provider.h"
#include "provider/additionals_list_screen_provider.h"
#include "translations/translations.h"

namespace catalog_test {
namespace {

using zunaro::Additional;
using zunaro::AdditionalFormDeps;
using zunaro::AdditionalRegisterWidgetProvider;
using zunaro::AdditionalsListDeps;
using zunaro::AdditionalsListScreenProvider;
using zunaro::AdditionalWidgetSelectProvider;
using zunaro::Category;
using zunaro::ProductFilter;

// The fixture stands in for the screens around the list holder. Opening a form or the filter sheet
// shows nothing: the request is kept in the fields below, and a test plays the user by calling the
// kept callback itself. Time is replaced too, since the holder's timer runs only when a test fires
// it. API, server, feedback and catalogue data come from the base fixture.
class AdditionalStateTest : public CatalogFixture {
 protected:
  // The callbacks capture this fixture, so a list built from them must end before the fixture
  // does; a local in the test body does. The `can` argument alone decides which permissions the
  // list sees.
  AdditionalsListDeps listDeps(std::function<bool(const QString&)> can) {
    AdditionalsListDeps deps;
    deps.api = api.get();
    deps.feedback = &feedback;
    deps.can = std::move(can);
    deps.openForm = [this](const std::optional<Additional>& additional,
                           zunaro::AdditionalOnSave onSave) {
      // Zero marks a form opened for a new add-on. An edit leaves the id of its row, and -1 means
      // that no form was asked for.
      formFor = additional ? additional->id : 0;
      this->onSave = std::move(onSave);
    };
    deps.openFilter = [this](const ProductFilter& copy,
                             std::function<void(const ProductFilter&)> onFilter) {
      // This is the fixture's own copy of the filter. Changing it reaches the list only when a
      // test passes it to `onFilter`.
      sheetFilter = copy;
      this->onFilter = std::move(onFilter);
    };
    // The holder owns the timer it gets, but the timer's state is shared with the fixture, so a
    // test can still count the starts and fire it.
    deps.makeTimer = [this] { return std::make_unique<ManualTimer>(timer); };
    return deps;
  }
  static QStringList names(const QList<Additional>& rows) {
    QStringList out;
    for (const Additional& row : rows) out.append(row.name);
    return out;
  }
  // Counts since the last `clearRequests()`, so tests clear first and then compare with small
  // fixed numbers.
  int listCount() const { return server.requestCount(QStringLiteral("additionals/list")); }

  std::shared_ptr<ManualTimer::State> timer{std::make_shared<ManualTimer::State>()};
  qint64 formFor{-1};
  zunaro::AdditionalOnSave onSave;
  std::optional<ProductFilter> sheetFilter;
  std::function<void(const ProductFilter&)> onFilter;
};

TEST_F(AdditionalStateTest, TypingSearchesOnceAfterTheWaitAndClearingAtOnce) {
  // The catalogue starts with 8 add-ons, so 52 more make 60: a page of 45 and one of 15.
  catalog->generateAdditionals(52);  // 60: two pages
  AdditionalsListScreenProvider list(listDeps(nobody()));
  // The constructor starts the first read by itself. Waiting for `isLoading()` to end as well
  // keeps that read from mixing with the searches below.
  ASSERT_TRUE(waitUntil([&] { return list.items().size() == 45 && !list.isLoading(); }));
  EXPECT_EQ(lastBody(QStringLiteral("additionals/list")),
            jsonObject(R"({"page":1,"per_page":45})"));
  EXPECT_TRUE(list.isUnfiltered());
  server.clearRequests();

  // Each key press starts the wait anew, hence four starts and no request. The filter already
  // counts as set while the wait runs.
  for (const char* text : {"A", "Ad", "Adi", "Adic"}) list.onSearchChanged(QString::fromUtf8(text));
  EXPECT_EQ(timer->starts, 4);
  EXPECT_EQ(timer->lastMs, 700);
  EXPECT_FALSE(list.isUnfiltered());
  EXPECT_EQ(listCount(), 0);
  // Only the last text is sent: four key presses end in one request with "Adic".
  timer->fire();
  ASSERT_TRUE(waitUntil([&] { return listCount() == 1 && !list.isLoading(); }));
  EXPECT_EQ(lastBody(QStringLiteral("additionals/list")),
            jsonObject(R"({"page":1,"per_page":45,"name":"Adic"})"));
  EXPECT_EQ(list.items().size(), 45);  // page 1 replaced the rows

  // The timer is not fired here, so the second request shows that clearing skips the wait. The
  // body drops `name` altogether instead of sending it empty.
  list.onSearchChanged(QString());
  ASSERT_TRUE(waitUntil([&] { return listCount() == 2; }));
  EXPECT_EQ(lastBody(QStringLiteral("additionals/list")),
            jsonObject(R"({"page":1,"per_page":45})"));
  EXPECT_TRUE(list.isUnfiltered());
}

TEST_F(AdditionalStateTest, TheFilterSheetEditsACopyAndOnlyBuscarApplies) {
  AdditionalsListScreenProvider list(listDeps(owner()));
  // Reordering is open only on a fully loaded list, so the test waits for every page before it
  // looks at `canReorder()`.
  ASSERT_TRUE(waitUntil([&] { return !list.items().isEmpty() && list.allPagesLoaded(); }));
  server.clearRequests();
  list.openFilterBottomSheet();
  ASSERT_TRUE(sheetFilter.has_value());
  // The sheet changes its copy and is left without "buscar".
  sheetFilter->categoryIds = QList<qint64>{1};
  sheetFilter->name = QStringLiteral("borda");
  EXPECT_TRUE(list.isUnfiltered());
  EXPECT_TRUE(list.canReorder());
  // With all pages loaded there is nothing more to fetch, so the one request counted below is the
  // refresh. Its body shows that the sheet's unsaved changes did not leak into the list's filter.
  list.loadMore();
  list.refresh();
  ASSERT_TRUE(waitUntil([&] { return listCount() == 1 && !list.isLoading(); }));
  EXPECT_EQ(lastBody(QStringLiteral("additionals/list")),
            jsonObject(R"({"page":1,"per_page":45})"));

  // "buscar" hands it back: it replaces the filter, page 1 again, no handles.
  onFilter(*sheetFilter);
  ASSERT_TRUE(waitUntil([&] { return listCount() == 2 && !list.isLoading(); }));
  EXPECT_EQ(lastBody(QStringLiteral("additionals/list")),
            jsonObject(R"({"page":1,"per_page":45,"name":"borda","category_ids":[1]})"));
  EXPECT_EQ(names(list.items()), QStringList{"Borda recheada"});
  EXPECT_FALSE(list.canReorder());
  // Hiding the handles is not enough: a move asked for directly under a filter must not send an
  // order either, as the list then holds only some of the add-ons.
  list.moveRow(0, 1);
  EXPECT_EQ(server.requestCount(QStringLiteral("additionals/update-order")), 0);
}

TEST_F(AdditionalStateTest, ReorderNeedsThePermissionAndSendsEveryPage) {
  // With the 8 add-ons already there this makes 100, read as pages of 45, 45 and 10.
  catalog->generateAdditionals(92);  // 100: three pages
  {
    AdditionalsListScreenProvider waiter(listDeps(nobody()));
    // Without the permission the list stops at its first page, 45 of the 100 rows, and leaves the
    // rest to scrolling.
    ASSERT_TRUE(waitUntil([&] { return waiter.items().size() == 45 && !waiter.isLoading(); }));
    EXPECT_FALSE(waiter.canReorder());
    waiter.dispose();
  }
  AdditionalsListScreenProvider list(listDeps(owner()));
  // Nobody calls `loadMore()` here: a user who may reorder gets all the pages at once, because an
  // order can be sent only for the complete list.
  ASSERT_TRUE(waitUntil([&] { return list.items().size() == 100 && list.allPagesLoaded(); }));
  EXPECT_TRUE(list.canReorder());
  const QStringList before = names(list.items());
  // The target is counted before the row is taken out. Moving row 0 to 3 therefore puts it at
  // index 2, behind the former rows 1 and 2.
  list.moveRow(0, 3);
  EXPECT_EQ(names(list.items()).mid(0, 3), (QStringList{before[1], before[2], before[0]}));
  ASSERT_TRUE(waitUntil(
      [&] { return server.requestCount(QStringLiteral("additionals/update-order")) == 1; }));
  const QJsonArray sent =
      lastBody(QStringLiteral("additionals/update-order"))["additionals"].toArray();
  ASSERT_EQ(sent.size(), 100);
  QSet<qint64> orders;
  // The ids must follow the order now on screen. The set drops duplicates, so 100 entries in it
  // mean that no two add-ons were given the same order value.
  for (int i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i]["id"].toInteger(), list.items().at(i).id);
    orders.insert(sent[i]["order"].toInteger());
  }
  EXPECT_EQ(orders.size(), 100);  // no order shared
}

TEST_F(AdditionalStateTest, DeletesComeBackWhenRefusedAndNewAddOnsGoOnTop) {
  AdditionalsListScreenProvider list(listDeps(owner()));
  ASSERT_TRUE(waitUntil([&] { return list.items().size() == 8 && list.allPagesLoaded(); }));
  const QStringList before = names(list.items());
  // The fault hits a single DELETE, and the answer to the confirmation is laid down beforehand,
  // since the alert is answered without a window.
  server.setFault(QStringLiteral("DELETE additionals/{id}"),
                  standin::StandinFault::error(400, QJsonObject{}).once());
  feedback.alertAnswers = {zunaro::AlertAnswer::Confirmed};
  // The menu click returns before the request ends, so the test waits for the toast. By then the
  // row must be back at index 3 and not at the end, which comparing the whole name list checks.
  list.popUpMenuClick(list.items().at(3), 3, QStringLiteral("delete"));
  ASSERT_TRUE(waitUntil([&] { return !feedback.toasts.empty(); }));
  EXPECT_EQ(names(list.items()), before);
  EXPECT_EQ(feedback.toasts.back().message,
            QStringLiteral("Não foi possível excluir o adicional, tente mais tarde"));
  // The translated question holds a `#` where the add-on's name goes; row 3 is "Gelo e limão".
  QString asked = zunaro::Translations::tr(QStringLiteral("confirmar_exclusao_adicional"));
  asked.replace(u'#', QStringLiteral("Gelo e limão"));
  EXPECT_EQ(feedback.alerts.back().message, asked);

  // A dropped connection is handled like a refusal: the row returns. Here the deletion is driven
  // to its end directly, so no wait is needed.
  server.setFault(QStringLiteral("DELETE additionals/{id}"), standin::StandinFault::drop().once());
  feedback.alertAnswers = {zunaro::AlertAnswer::Confirmed};
  drive(list.alertDelete(list.items().at(3), 3));
  EXPECT_EQ(names(list.items()), before);

  list.popUpMenuClick(list.items().at(2), 2, QStringLiteral("update"));
  EXPECT_EQ(formFor, 3);
  // The edited copy keeps its id, 3, and takes the place of the old row at the same index.
  Additional edited = list.items().at(2);
  edited.name = QStringLiteral("Ovo caipira");
  onSave(edited);
  EXPECT_EQ(list.items().at(2).name, QStringLiteral("Ovo caipira"));
  // Opening the form again replaces the kept `onSave`. This one belongs to a new add-on, so what
  // it receives goes to the top and the 8 rows become 9.
  list.openRegister();
  Additional added;
  added.id = 99;
  added.name = QStringLiteral("Cheddar");
  onSave(added);
  EXPECT_EQ(list.items().first().name, QStringLiteral("Cheddar"));
  EXPECT_EQ(list.items().size(), 9);
  // Stored without a record: page 1 again, no blank row.
  server.clearRequests();
  list.openRegister();
  onSave(std::nullopt);
  // The reload may go on to further pages, so at least one request is awaited and only the first
  // body is checked for page 1.
  ASSERT_TRUE(waitUntil([&] { return listCount() >= 1 && !list.isLoading(); }));
  EXPECT_EQ(bodies(QStringLiteral("additionals/list")).first()["page"].toInt(), 1);
}

TEST_F(AdditionalStateTest, TheFormChecksNameAndValueAndSendsMoneyAsText) {
  std::vector<std::optional<Additional>> saved;
  // Builds a fresh holder for each row of the tables, all reporting to the same `saved` list. The
  // category picker does nothing; tests hand over the picked category with `onCategoryPicked()`.
  const auto form = [&](std::optional<Additional> additional) {
    AdditionalFormDeps deps;
    deps.api = api.get();
    deps.feedback = &feedback;
    deps.pickCategory = [](std::function<void(const QList<Category>&)>) {};
    return std::make_unique<AdditionalRegisterWidgetProvider>(
        deps, std::move(additional),
        [&saved](const std::optional<Additional>& stored) { saved.push_back(stored); });
  };
  struct Check {
    const char* name;
    QString nameText;
    QString value;
    bool nameError;
    bool valueError;
  };
  // Blanks around the text do not count: " a " is one letter and too short, and a value of " " is
  // the same as none. Each row breaks one field only, so the other must stay without an error.
  const std::vector<Check> checks = {
      {"one letter", QStringLiteral(" a "), QStringLiteral("R$ 1,00"), true, false},
      {"no value", QStringLiteral("Bacon"), QStringLiteral(" "), false, true},
  };
  for (const Check& check : checks) {
    SCOPED_TRACE(check.name);
    auto holder = form(std::nullopt);
    holder->name().controller.setText(check.nameText);
    holder->value().controller.setText(check.value);
    drive(holder->save());
    EXPECT_EQ(holder->name().error.has_value(), check.nameError);
    EXPECT_EQ(holder->value().error.has_value(), check.valueError);
  }
  // A failed check ends the save before anything is sent.
  EXPECT_EQ(server.requestCount(QStringLiteral("additionals/")), 0);

  struct Body {
    const char* name;
    std::optional<Additional> opened;
    QString value;  // none: as opened
    QString cost;
    std::optional<Category> category;
    const char* sent;
  };
  // The numbers 12.5 and 3 must leave as the texts "12.50" and "3.00", also when the user touches
  // no field.
  const Additional bacon = Additional::fromMap(parsed(
      R"({"id":1,"name":"Bacon","value":12.5,"cost":3,"category":{"id":3,"name":"Lanches","icon":"🍔"}})"));
  const Category pizzas = Category::fromMap(parsed(R"({"id":1,"name":"Pizzas","icon":"🍕"})"));
  // A typed zero is a valid value and goes out as "0.00", while an empty cost becomes "0". A
  // missing category is sent as an explicit null.
  const std::vector<Body> bodyRows = {
      {"new, zero value, empty cost, no category", std::nullopt, QStringLiteral("R$ 0,00"),
       QString(), std::nullopt, R"({"name":"Sachê","value":"0.00","cost":"0","category_id":null})"},
      {"opened and saved unchanged", bacon, QString(), QString(), std::nullopt,
       R"({"name":"Bacon","value":"12.50","cost":"3.00","category_id":3})"},
      {"category replaced", bacon, QString(), QString(), pizzas,
       R"({"name":"Bacon","value":"12.50","cost":"3.00","category_id":1})"},
  };
  for (const Body& row : bodyRows) {
    SCOPED_TRACE(row.name);
    auto holder = form(row.opened);
    // The fields are filled only for a new add-on. For an opened one the body must come from what
    // the holder itself put there.
    if (!row.opened) holder->name().controller.setText(QStringLiteral("Sachê"));
    if (!row.value.isEmpty()) holder->value().controller.setText(row.value);
    if (!row.opened) holder->cost().controller.setText(row.cost);
    if (row.category) holder->onCategoryPicked({*row.category});
    holder->onCategoryPicked({});  // an empty answer never removes it
    server.clearRequests();
    drive(holder->save());
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.lastRequest().method, row.opened ? "PUT" : "POST");
    EXPECT_EQ(server.lastRequest().json().toObject(), jsonObject(row.sent));
    ASSERT_TRUE(saved.back().has_value());
    // The row shows the form's category, whatever the reply holds.
    const std::optional<Category> expected =
        row.category ? row.category : (row.opened ? row.opened->category : std::nullopt);
    EXPECT_EQ(saved.back()->category.has_value(), expected.has_value());
    if (expected) {
      EXPECT_EQ(saved.back()->category->id, expected->id);
    }
    EXPECT_EQ(feedback.toasts.back().message, zunaro::Translations::tr(QStringLiteral("sucesso")));
  }
}

TEST_F(AdditionalStateTest, ThePickerStartsAtTheProductCategoryAndTheChipsReplaceIt) {
  const Category pizzas = Category::fromMap(parsed(R"({"id":1,"name":"Pizzas","icon":"🍕"})"));
  struct Row {
    const char* name;
    std::optional<Category> category;
    const char* firstBody;
  };
  const std::vector<Row> rows = {
      {"with a category", pizzas, R"({"page":1,"per_page":45,"query":"","category_ids":[1]})"},
      {"without one", std::nullopt, R"({"page":1,"per_page":45,"query":""})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    server.clearRequests();
    // Declared before the picker, whose callback writes to it, so that it outlives the picker.
    std::vector<QList<Additional>> picked;
    AdditionalWidgetSelectProvider picker(
        api.get(), &feedback, row.category,
        [&picked](const QList<Additional>& chosen) { picked.push_back(chosen); },
        std::make_unique<ManualTimer>(timer));
    ASSERT_TRUE(waitUntil([&] { return !picker.items().isEmpty() && !picker.isLoading(); }));
    EXPECT_EQ(lastBody(QStringLiteral("additionals/list")), jsonObject(row.firstBody));
    EXPECT_EQ(picker.chosenCategories().size(), row.category ? 1 : 0);
    // One choice arrives as a list of one add-on. The empty selection after it must not call back,
    // so `picked` stays at one entry.
    picker.onSelected(picker.items().first());
    picker.onSelected(std::nullopt);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked.front().size(), 1);
    picker.dispose();
  }
  // This picker only searches and never selects, so it is given no callback.
  AdditionalWidgetSelectProvider picker(api.get(), &feedback, pizzas, {},
                                        std::make_unique<ManualTimer>(timer));
  ASSERT_TRUE(waitUntil([&] { return !picker.items().isEmpty() && !picker.isLoading(); }));
  const Category drinks = Category::fromMap(parsed(R"({"id":2,"name":"Bebidas"})"));
  // The chips are the whole new choice and not an addition: Pizzas is gone and only id 2 is sent.
  picker.onCategoriesChanged({drinks});
  // The old rows are still there while the request runs, so the wait looks for the new content and
  // not merely for some rows.
  ASSERT_TRUE(waitUntil([&] { return names(picker.items()) == QStringList{"Gelo e limão"}; }));
  EXPECT_EQ(lastBody(QStringLiteral("additionals/list"))["category_ids"],
            QJsonValue(QJsonArray{2}));
  // The last chip deselected: every category.
  picker.onCategoriesChanged({});
  // All 8 add-ons return, and the body leaves `category_ids` out where an empty list might be
  // expected.
  ASSERT_TRUE(waitUntil([&] { return picker.items().size() == 8; }));
  EXPECT_EQ(lastBody(QStringLiteral("additionals/list")),
            jsonObject(R"({"page":1,"per_page":45,"query":""})"));
  // A search waits 700 ms and keeps `query` empty.
  picker.onSearchChanged(QStringLiteral("bor"));
  EXPECT_EQ(timer->lastMs, 700);
  timer->fire();
  // The typed text travels as `name`, and "bor" leaves one of the 8 add-ons.
  ASSERT_TRUE(waitUntil([&] { return picker.items().size() == 1; }));
  EXPECT_EQ(lastBody(QStringLiteral("additionals/list")),
            jsonObject(R"({"page":1,"per_page":45,"query":"","name":"bor"})"));
}

}  // namespace
}  // namespace catalog_test
