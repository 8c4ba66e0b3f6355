// The category holders over the stand-in: the list's paging and reorder
// over every page, its delete and the form's saves; the form's checks and
// bodies; the picker's bodies and hand-backs.
#include "catalog_support.h"

#include "provider/category_list_screen_provider.h"
#include "provider/category_register_widget_provider.h"
#include "provider/category_widget_select_provider.h"
#include "service/api/category_service.h"
#include "translations/translations.h"

namespace catalog_test {
namespace {

using zunaro::Category;
using zunaro::CategoryFormDeps;
using zunaro::CategoryListDeps;
using zunaro::CategoryListScreenProvider;
using zunaro::CategoryRegisterWidgetProvider;
using zunaro::CategoryWidgetSelectProvider;

// Runs the category list, form and picker providers without any widget. The callbacks that would
// open a form or the emoji picker store what they were given in the fixture's fields, so a test
// can play that other side by calling onSave or pickEmoji itself, while feedback records toasts
// and alerts and supplies the alerts' answers. Most providers start loading when constructed:
// waitUntil follows such work, and drive runs a task the test holds. The callbacks capture the
// fixture, which outlives the providers because those are local to each test.
class CategoryStateTest : public CatalogFixture {
 protected:
  // The permission check is passed in, so each test chooses between owner() and nobody() without
  // changing who is signed in on the server.
  CategoryListDeps listDeps(std::function<bool(const QString&)> can) {
    CategoryListDeps deps;
    deps.api = api.get();
    deps.feedback = &feedback;
    deps.can = std::move(can);
    deps.openForm = [this](const std::optional<Category>& category, qint64 order,
                           zunaro::CategoryOnSave onSave) {
      formFor = category ? category->id : 0;
      formOrder = order;
      this->onSave = std::move(onSave);
    };
    return deps;
  }
  CategoryFormDeps formDeps() {
    CategoryFormDeps deps;
    deps.api = api.get();
    deps.feedback = &feedback;
    deps.openEmoji = [this](std::function<void(const QString&)> onPick) {
      pickEmoji = std::move(onPick);
    };
    return deps;
  }
  // Waits until the holder has loaded every page.
  static bool allLoaded(CategoryListScreenProvider& list) {
    // An empty list never counts as loaded, so callers can index rows right after this returns
    // true; on an empty catalog it would time out.
    return waitUntil([&list] { return list.allPagesLoaded() && !list.items().isEmpty(); });
  }
  static QList<qint64> ids(const QList<Category>& categories) {
    QList<qint64> out;
    for (const Category& category : categories) out.append(category.id);
    return out;
  }

  // -1 means that no form was opened. openForm writes 0 for a new category and the record's id for
  // an edit, so the three cases stay apart.
  qint64 formFor{-1};
  qint64 formOrder{-1};
  // Holds the callback of the latest openRegister() only; call it before opening the form again,
  // or it answers for the wrong row.
  zunaro::CategoryOnSave onSave;
  std::function<void(const QString&)> pickEmoji;
};

TEST_F(CategoryStateTest, TheListBodyFollowsTheRouteArguments) {
  struct Row {
    const char* name;
    std::optional<bool> filterActive;
    std::optional<QString> requestAction;
    bool activeOnMenu;
  };
  // filterActive decides when it is given, even when false. Without it the flag is true only for a
  // request action with text in it: an optional holding an empty string counts the same as none.
  const std::vector<Row> rows = {
      {"no argument", std::nullopt, std::nullopt, false},
      {"a request action", std::nullopt, QStringLiteral("selectItem"), true},
      {"an empty request action", std::nullopt, QString(), false},
      {"filterActive wins", false, QStringLiteral("selectItem"), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    server.clearRequests();
    CategoryListScreenProvider list(listDeps(owner()), row.filterActive, row.requestAction);
    // Constructing the provider is enough to send the request. The wait ends when the request
    // arrives, not when its reply does.
    ASSERT_TRUE(
        waitUntil([&] { return server.requestCount(QStringLiteral("categories/list")) == 1; }));
    // The whole object is compared, so this also shows that the list does not send the request
    // action itself; it only turns it into active_on_menu.
    EXPECT_EQ(
        lastBody(QStringLiteral("categories/list")),
        QJsonObject(
            {{"page", 1}, {"per_page", 45}, {"query", ""}, {"active_on_menu", row.activeOnMenu}}));
    // The reply may still be on its way here, so the provider is disposed before it goes out of
    // scope.
    list.dispose();
  }
}

TEST_F(CategoryStateTest, ReorderWaitsForTheLastPageThenSendsEveryRow) {
  // The catalog starts with five categories, and at 45 per page the 100 arrive as 45, 45 and 10.
  catalog->generateCategories(95);  // 100 categories: three pages
  // Until the last page lands, nothing may be reordered: a drag then is
  // ignored.
  CategoryListScreenProvider list(listDeps(owner()), std::nullopt, std::nullopt, false);
  bool reorderEarly = false;
  int partialStates = 0;
  // Connected before loadCategories() runs, so that no partly loaded state is missed. The false
  // passed to the constructor leaves the start of the load to the test.
  QObject::connect(&list, &zunaro::NotifierDefault::changed,
                   [&list, &reorderEarly, &partialStates] {
                     // Only states between the first page and the full 100 rows are of interest.
                     if (list.items().isEmpty() || list.items().size() == 100) return;
                     // Counted so that the check after the load can prove a partial state was
                     // seen; without one, reorderEarly would stay false and prove nothing.
                     ++partialStates;
                     reorderEarly = reorderEarly || list.reorderEnabled();
                     // Tries the drag in each partial state. The request count of zero after the
                     // load shows that none of them was sent.
                     list.moveRow(0, 3);
                   });
  drive(list.loadCategories());
  EXPECT_GT(partialStates, 0);
  EXPECT_FALSE(reorderEarly);
  EXPECT_EQ(server.requestCount(QStringLiteral("categories/update-order")), 0);
  ASSERT_TRUE(allLoaded(list));
  ASSERT_EQ(list.items().size(), 100);
  EXPECT_EQ(server.requestCount(QStringLiteral("categories/list")), 3);
  EXPECT_TRUE(list.reorderEnabled());

  // The first of three dropped below the third (the list reports 3).
  const QList<qint64> before = ids(list.items());
  // The target index is counted before the row is taken out, so 3 means "after the third row". The
  // rows a, b, c become b, c, a, and the moved row ends at index 2.
  list.moveRow(0, 3);
  EXPECT_EQ(ids(list.items()).mid(0, 3), (QList<qint64>{before[1], before[2], before[0]}));
  ASSERT_TRUE(waitUntil(
      [&] { return server.requestCount(QStringLiteral("categories/update-order")) == 1; }));
  const QJsonArray sent =
      lastBody(QStringLiteral("categories/update-order"))["categories"].toArray();
  ASSERT_EQ(sent.size(), 100);
  for (int i = 0; i < sent.size(); ++i) {
    // Each row is sent with its index as its order, 0 to 99, and not just the three that moved. A
    // list with pages missing would give its rows orders that clash with those not loaded, which
    // is why reordering waits.
    EXPECT_EQ(sent[i]["id"].toInteger(), list.items().at(i).id);
    EXPECT_EQ(sent[i]["order"].toInteger(), i);
  }
  EXPECT_EQ(feedback.toastTexts().back(),
            zunaro::Translations::tr(QStringLiteral("atualizando_ordem")));

  // A refused order keeps the drop on screen and says so.
  server.setFault(QStringLiteral("POST categories/update-order"),
                  standin::StandinFault::error(422, QJsonObject{{"message", "Ordem recusada"}}));
  list.moveRow(2, 0);
  // Taken right after the drop, before the refusal can arrive, so the last comparison shows that
  // the error did not move the rows back. A refused delete behaves the other way and restores its
  // row.
  const QList<qint64> dropped = ids(list.items());
  ASSERT_TRUE(waitUntil([&] { return feedback.toastTexts().back() == "Ordem recusada"; }));
  EXPECT_EQ(ids(list.items()), dropped);
}

TEST_F(CategoryStateTest, WithoutThePermissionNothingChangesAndOnlyPageOneLoads) {
  catalog->generateCategories(55);  // two pages
  CategoryListScreenProvider list(listDeps(nobody()), std::nullopt, std::nullopt);
  // 60 categories make pages of 45 and 15. With the permission the provider would go on to the
  // second page by itself.
  ASSERT_TRUE(waitUntil([&] { return list.items().size() == 45 && !list.isLoading(); }));
  // Gives a second load, had one been queued, the chance to go out before the requests are
  // counted.
  QCoreApplication::processEvents();
  EXPECT_EQ(server.requestCount(QStringLiteral("categories/list")), 1);
  EXPECT_FALSE(list.reorderEnabled());
  // Both calls must return without effect: formFor keeps its -1, and the delete ends before it
  // even asks.
  list.openRegister();
  EXPECT_EQ(formFor, -1);
  drive(list.alertDelete(list.items().first(), 0));
  EXPECT_TRUE(feedback.alerts.empty());
  // Scrolling still pages.
  list.loadMore();
  ASSERT_TRUE(waitUntil([&] { return list.items().size() == 60; }));
}

TEST_F(CategoryStateTest, TheFormsSavesLandInTheListAndANewOrderIsNeverShared) {
  // 55 generated categories join the five the catalog starts with.
  catalog->generateCategories(55);  // 60 on the server
  CategoryListScreenProvider list(listDeps(owner()), std::nullopt, std::nullopt);
  ASSERT_TRUE(allLoaded(list));
  ASSERT_EQ(list.items().size(), 60);
  list.openRegister();
  EXPECT_EQ(formFor, 0);
  // The offered order is the number of rows held: 60 now, 61 once Massas is in. This is right only
  // when every page is loaded, hence the wait above.
  EXPECT_EQ(formOrder, 60);
  Category added = Category::fromMap(parsed(R"({"id":900,"name":"Massas","icon":"🍝"})"));
  // Plays the form's part. Category 900 exists only in this call and not on the server, so its row
  // can come only from the record handed over.
  onSave(added);
  EXPECT_EQ(list.items().last().id, 900);
  list.openRegister();
  EXPECT_EQ(formOrder, 61);

  // An edit replaces its row where it stands.
  Category edited = list.items().at(1);
  // The index tells the callback which row to replace; the size staying at 61 shows that the edit
  // was not appended.
  list.openRegister(edited, 1);
  edited.name = QStringLiteral("Bebidas geladas");
  onSave(edited);
  EXPECT_EQ(list.items().at(1).name, QStringLiteral("Bebidas geladas"));
  EXPECT_EQ(list.items().size(), 61);

  // Stored without a record: the list is read again, no blank row.
  server.clearRequests();
  list.openRegister();
  onSave(std::nullopt);
  // At least one, because the reload goes on to further pages by itself; the first body must ask
  // for page 1.
  ASSERT_TRUE(
      waitUntil([&] { return server.requestCount(QStringLiteral("categories/list")) >= 1; }));
  EXPECT_EQ(bodies(QStringLiteral("categories/list")).first()["page"].toInt(), 1);
  ASSERT_TRUE(allLoaded(list));
  for (const Category& row : list.items()) EXPECT_FALSE(row.name.isEmpty());
}

TEST_F(CategoryStateTest, ARefusedOrFailedDeletePutsTheRowBackInPlace) {
  // An empty toast means that the text is not compared, only that some toast appeared.
  struct Row {
    const char* name;
    standin::StandinFault fault;
    QString toast;
  };
  // The server's own message is shown when there is one; a 400 with an empty body falls back to
  // the fixed text.
  const std::vector<Row> rows = {
      {"refused with a message",
       standin::StandinFault::error(422, QJsonObject{{"message", "Categoria com produtos"}}),
       QStringLiteral("Categoria com produtos")},
      {"refused without one", standin::StandinFault::error(400, QJsonObject{}),
       QStringLiteral("Não foi possível excluir a categoria, tente mais tarde")},
      {"connection dropped", standin::StandinFault::drop(), QString()},
  };
  CategoryListScreenProvider list(listDeps(owner()), std::nullopt, std::nullopt);
  ASSERT_TRUE(allLoaded(list));
  const QList<qint64> before = ids(list.items());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // once() limits the fault to this round's request, so the delete after the loop reaches the
    // catalog.
    server.setFault(QStringLiteral("DELETE categories/{id}"), row.fault.once());
    feedback.toasts.clear();
    feedback.alertAnswers = {zunaro::AlertAnswer::Confirmed};
    // A copy, because the row leaves the list while the delete is running.
    const Category third = list.items().at(2);
    // The task is kept and not driven at once, so that the list can be seen without the row before
    // the refusal is handled.
    auto deleting = list.alertDelete(third, 2);
    // Gone at once, before the server answers.
    ASSERT_TRUE(waitUntil([&] { return list.items().size() == before.size() - 1; }));
    drive(std::move(deleting));
    // The ids are compared in order, so the row must return to index 2 and not to the end.
    EXPECT_EQ(ids(list.items()), before);
    ASSERT_FALSE(feedback.toasts.empty());
    if (!row.toast.isEmpty()) {
      EXPECT_EQ(feedback.toasts.back().message, row.toast);
    }
  }
  // The alert's fixed texts.
  const auto& asked = feedback.alerts.back();
  // The last of the three alerts, each about Lanches; its message joins the record's icon and
  // name.
  EXPECT_EQ(asked.options.title, QStringLiteral("Excluir categoria"));
  EXPECT_EQ(asked.message,
            QStringLiteral("Deseja realmente excluir a categoria 🍔 - Lanches? Essa ação é "
                           "irreversível."));
  // A confirmed delete that goes through.
  feedback.alertAnswers = {zunaro::AlertAnswer::Confirmed};
  // No fault is left, so the row stays away and the catalog loses the category too.
  drive(list.alertDelete(list.items().at(2), 2));
  EXPECT_EQ(list.items().size(), before.size() - 1);
  EXPECT_FALSE(categoryNamesByOrder().contains(QStringLiteral("Lanches")));
}

TEST_F(CategoryStateTest, TheFormChecksTheNameAndTheIconTogetherAndSendsItsBody) {
  std::vector<std::optional<Category>> saved;
  // Builds a form whose hand-backs are added to saved, which must outlive it because the callback
  // holds a reference.
  const auto form = [&](std::optional<Category> category, qint64 order) {
    return std::make_unique<CategoryRegisterWidgetProvider>(
        formDeps(), std::move(category),
        [&saved](const std::optional<Category>& stored) { saved.push_back(stored); }, order);
  };
  struct Check {
    const char* name;
    QString nameText;
    QString iconText;
    bool nameError;
    bool iconError;
  };
  // "  a " is one letter once trimmed and is refused, while "ab" passes: two is enough. An icon of
  // blanks counts as none.
  const std::vector<Check> checks = {
      {"blanks", QStringLiteral("   "), QStringLiteral("🍕"), true, false},
      // Both refused at once: the user sees all there is to correct.
      {"one letter after trimming, no icon either", QStringLiteral("  a "), QString(), true, true},
      {"no icon", QStringLiteral("ab"), QStringLiteral("  "), false, true},
  };
  // A new form for each row, so an error left by one check cannot pass for the next one's.
  for (const Check& check : checks) {
    SCOPED_TRACE(check.name);
    auto holder = form(std::nullopt, 5);
    holder->name().controller.setText(check.nameText);
    holder->icon().controller.setText(check.iconText);
    drive(holder->save());
    EXPECT_EQ(holder->name().error.has_value(), check.nameError);
    EXPECT_EQ(holder->icon().error.has_value(), check.iconError);
    EXPECT_FALSE(holder->isLoading());
  }
  // The checks run before anything is sent, so the three refused saves made no request.
  EXPECT_EQ(server.requestCount(QStringLiteral("categories/")), 0);

  // A new category: every switch true and the order given.
  auto created = form(std::nullopt, 7);
  created->name().controller.setText(QStringLiteral("  Massas "));
  created->pickEmoji(QStringLiteral("🍝"));
  drive(created->save());
  // The name leaves without its blanks, and the icon is the one handed to pickEmoji().
  EXPECT_EQ(lastBody(QStringLiteral("categories/")),
            jsonObject(R"({"name":"Massas","icon":"🍝","active_on_menu":true,)"
                       R"("show_on_online_menu":true,"show_on_menu_table":true,"order":7})"));
  ASSERT_EQ(saved.size(), 1u);
  ASSERT_TRUE(saved.back().has_value());
  EXPECT_EQ(saved.back()->name, QStringLiteral("Massas"));

  // An edit: no order, the id only in the path.
  Category drinks = Category::fromMap(parsed(
      R"({"id":2,"name":"Bebidas","icon":"🥤","active_on_menu":true,"show_on_online_menu":true})"));
  auto edited = form(drinks, 7);
  EXPECT_TRUE(edited->showOnMenuTable());  // missing: on
  edited->setActiveOnMenu(false);
  drive(edited->save());
  const standin::StandinRequest put = server.requests(QStringLiteral("categories/2")).last();
  EXPECT_EQ(put.method, "PUT");
  // The form was given order 7, yet the body has none: an edit must not move the category. Only
  // the changed switch differs from the record.
  EXPECT_EQ(put.json().toObject(),
            jsonObject(R"({"name":"Bebidas","icon":"🥤","active_on_menu":false,)"
                       R"("show_on_online_menu":true,"show_on_menu_table":true})"));
}

TEST_F(CategoryStateTest, AReadCategoryOpensWithItsSwitchesAndTheIconKeepsOneCharacter) {
  CategoryRegisterWidgetProvider bare(formDeps(),
                                      Category::fromMap(parsed(R"({"id":3,"name":"X"})")), {}, 0);
  // The defaults differ for a record that lacks the keys: the first two switches read as off, the
  // table menu as on.
  EXPECT_FALSE(bare.activeOnMenu());
  EXPECT_FALSE(bare.showOnOnlineMenu());
  EXPECT_TRUE(bare.showOnMenuTable());

  struct Row {
    const char* name;
    QString text;
    QString kept;
  };
  // The cut follows what a reader sees as one character, not code points. The flag is two code
  // points and the family three emoji held together by joiners; cutting at the first code point
  // would leave half a flag or a single person.
  const std::vector<Row> rows = {
      {"two emoji", QStringLiteral("🍕🍔"), QStringLiteral("🍕")},
      {"a flag of two code points", QStringLiteral("🇧🇷x"), QStringLiteral("🇧🇷")},
      {"a joined family", QStringLiteral("👨‍👩‍👧ab"),
       QStringLiteral("👨‍👩‍👧")},
      {"text", QStringLiteral("Pizza"), QStringLiteral("P")},
      {"empty", QString(), QString()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(CategoryRegisterWidgetProvider::firstGrapheme(row.text), row.kept);
  }
  // A second pick replaces the first.
  bare.openEmoji();
  // openEmoji() must have stored the callback; calling an empty std::function would throw.
  ASSERT_TRUE(pickEmoji);
  pickEmoji(QStringLiteral("🍕"));
  pickEmoji(QStringLiteral("🌮"));
  // If a pick were added to the text, keeping only the first character would leave the pizza, so
  // the taco shows that the field is replaced.
  EXPECT_EQ(bare.icon().controller.text(), QStringLiteral("🌮"));
}

TEST_F(CategoryStateTest, ARefusedSaveKeepsTheFormAndASaveWithoutARecordStillCloses) {
  std::vector<std::optional<Category>> saved;
  CategoryRegisterWidgetProvider holder(
      formDeps(), std::nullopt,
      [&saved](const std::optional<Category>& stored) { saved.push_back(stored); }, 3);
  holder.name().controller.setText(QStringLiteral("Massas"));
  holder.icon().controller.setText(QStringLiteral("🍝"));
  // Holds for one request, so the same form can be saved again below with its text still in place.
  server.setFault(
      QStringLiteral("POST categories/"),
      standin::StandinFault::error(
          422, QJsonObject{{"message", "Inválido"},
                           {"data", QJsonObject{{"errors", QJsonArray{"Nome em uso"}}}}})
          .once());
  drive(holder.save());
  // The callback is what closes the form, so an empty list means it is still open; the refusal
  // shows as one error alert.
  EXPECT_TRUE(saved.empty());
  ASSERT_EQ(feedback.errorAlerts.size(), 1u);
  EXPECT_EQ(holder.name().controller.text(), QStringLiteral("Massas"));
  EXPECT_FALSE(holder.isLoading());

  // The helper only sets status and body here: a 200 with null data, a success that carries no
  // record.
  server.setFault(
      QStringLiteral("POST categories/"),
      standin::StandinFault::error(200, QJsonObject{{"code", 200}, {"data", QJsonValue()}}).once());
  drive(holder.save());
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_FALSE(saved.front().has_value());
}

TEST_F(CategoryStateTest, ThePickerSendsItsModeAndHandsBackByMode) {
  struct Row {
    const char* name;
    QString action;
    std::optional<bool> filterActive;
    bool activeOnMenu;
  };
  // As in the list, a request action alone asks for active categories and an explicit false wins
  // over it; unlike the list, the picker also sends the action.
  const std::vector<Row> rows = {
      {"forms", QStringLiteral("selectItem"), std::nullopt, true},
      {"filter", QStringLiteral("selectMultiItem"), false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    server.clearRequests();
    std::vector<QList<Category>> handed;
    CategoryWidgetSelectProvider picker(
        api.get(), &feedback,
        [&handed](const QList<Category>& chosen) { handed.push_back(chosen); }, row.action,
        row.filterActive);
    ASSERT_TRUE(waitUntil([&] { return !picker.items().isEmpty() && !picker.isLoading(); }));
    const QJsonObject body = lastBody(QStringLiteral("categories/list"));
    EXPECT_EQ(body, QJsonObject({{"page", 1},
                                 {"per_page", 45},
                                 {"query", ""},
                                 {"request_action", row.action},
                                 {"active_on_menu", row.activeOnMenu}}));
    EXPECT_EQ(body.keys().size(), 5);
    if (picker.isMultiSelect()) {
      // In multiple mode an empty choice is handed back too, which lets a filter be cleared.
      picker.onSelected();  // "selecionar" with nothing ticked
      picker.selectCatgeory(true, 2);
      picker.selectCatgeory(true, 0);
      // Rows 2 and 0 were ticked in that order but come back as 0, 2, in list order; the category
      // passed here is ignored.
      picker.onSelected(picker.items().at(1));  // a category given is not what counts
      ASSERT_EQ(handed.size(), 2u);
      EXPECT_TRUE(handed[0].isEmpty());
      EXPECT_EQ(ids(handed[1]), (QList<qint64>{picker.items().at(0).id, picker.items().at(2).id}));
      EXPECT_EQ(picker.items().size(), 5);  // the inactive one too
    } else {
      // In single mode nothing chosen hands back nothing, so only the second call counts.
      picker.onSelected(std::nullopt);
      picker.onSelected(picker.items().at(1));
      ASSERT_EQ(handed.size(), 1u);
      EXPECT_EQ(ids(handed[0]), (QList<qint64>{picker.items().at(1).id}));
      EXPECT_EQ(picker.items().size(), 4);
    }
  }
}

TEST_F(CategoryStateTest, APickerClosedWhileLoadingDropsItsReply) {
  // The first load is held open, which leaves the picker waiting for as long as the test needs.
  server.setFault(QStringLiteral("POST categories/list"), standin::StandinFault::hang().once());
  auto picker = std::make_unique<CategoryWidgetSelectProvider>(
      api.get(), &feedback, [](const QList<Category>&) {}, QStringLiteral("selectItem"));
  ASSERT_TRUE(waitUntil([&] { return server.hungCount() == 1; }));
  // Watches from here on, so that only what happens after dispose() and the late reply can set it.
  bool changed = false;
  QObject::connect(picker.get(), &zunaro::NotifierDefault::changed, [&changed] { changed = true; });
  picker->dispose();
  server.releaseHung();
  // A wait that must fail: it gives the released reply 300 ms to cause a change or a toast. The
  // picker is disposed but not destroyed, so its items can still be read afterwards.
  EXPECT_FALSE(waitUntil([&] { return changed || !feedback.toasts.empty(); }, 300));
  EXPECT_TRUE(picker->items().isEmpty());
}

}  // namespace
}  // namespace catalog_test
