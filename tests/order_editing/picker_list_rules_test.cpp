/*
 * Runs the product list, the category strip and the flavour chooser against a server that refuses,
 * drops or misanswers a request, and checks the error state, rows, paging and messages that
 * follow. The fixture opens either paged list behind one notifier reference, so a single table
 * drives both. A fault has to be set before the request it is meant for: ahead of opening for page
 * 1, after page 1 is listed for page 2. The chooser reports failed replies through a callback of
 * its own, so its test builds it by hand and also retries.
 */
#include "product_picker_support.h"

#include "provider/list_categories_filter_widget_provider.h"
#include "provider/select_flavor_to_order_widget_provider.h"
#include "translations/translations.h"

namespace product_picker_test {
namespace {

using standin::StandinFault;

// The product picker and its category strip answer a failed page alike:
// page 1 is the error state, a later page keeps the list and warns with the
// reply's message or "erro_nao_foi_possivel_carregar"; the paging is read
// from a failure too, so the same page is asked for again.
enum class PickerList { Products, Categories };
// The three differ in what is left to show: a message from the reply, a reply with only a code,
// which leads to the general text, and no reply at all.
enum class PickerFault { RefusedWithMessage, RefusedBare, Dropped };

// Dropped leaves the switch and shares the final return. With no default label, a compiler that
// warns about unhandled enumerators will point here when one is added.
StandinFault pickerFault(PickerFault fault) {
  switch (fault) {
    case PickerFault::RefusedWithMessage:
      return StandinFault::error(500,
                                 QJsonObject{{"code", 500}, {"message", "Catálogo em manutenção"}});
    case PickerFault::RefusedBare:
      return StandinFault::error(500, QJsonObject{{"code", 500}});
    case PickerFault::Dropped:
      break;
  }
  return StandinFault::drop();
}

class PickerListRules : public PickerFixture {
 protected:
  // The strip was given raw pointers to the client and the feedback, so it goes before the base
  // fixture is torn down. AFailedPage also calls this after each row, so it runs several times in
  // one test and has to bear that; resetting an empty strip does nothing.
  void TearDown() override {
    strip.reset();
    PickerFixture::TearDown();
  }
  // Has to run before rowCount(), which reads the provider made here. The reference is good until
  // TearDown. 100 entries are more than one page of 45, so there is a page 2 to fail.
  zunaro::NotifierDefault& open(PickerList list) {
    if (list == PickerList::Products) {
      catalog->generate(100);
      return make(kOpenOrder);
    }
    catalog->generateCategories(100);
    strip = std::make_unique<zunaro::ListCategoriesFilterWidgetProvider>(
        api.get(), &feedback, [](const QList<zunaro::Category>&) {}, QList<zunaro::Category>{});
    // Waits only for loading to end, so it is met by a failed page 1 too. EXPECT is used because
    // ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !strip->isLoading(); }, 5000));
    return *strip;
  }
  int rowCount(PickerList list) const {
    return list == PickerList::Products ? int(holder->products().size())
                                        : int(strip->items().size());
  }
  QString path(PickerList list) const {
    return list == PickerList::Products ? QStringLiteral("POST products/list")
                                        : QStringLiteral("POST categories/list");
  }
  std::unique_ptr<zunaro::ListCategoriesFilterWidgetProvider> strip;
};

TEST_F(PickerListRules, AFailedPage) {
  const QString cannotLoad =
      zunaro::Translations::tr(QStringLiteral("erro_nao_foi_possivel_carregar"));
  struct Case {
    const char* name;
    PickerList list;
    bool laterPage;
    PickerFault fault;
    bool hasError;
    // An empty text means that no toast may appear, as in the page 1 rows, where the error state
    // alone tells the user.
    QString toast;  // first line; empty: none
  };
  const Case cases[] = {
      {"products, page 1 refused",
       PickerList::Products,
       false,
       PickerFault::RefusedWithMessage,
       true,
       {}},
      {"products, page 2 refused", PickerList::Products, true, PickerFault::RefusedWithMessage,
       false, "Catálogo em manutenção"},
      {"products, page 2 bare refusal", PickerList::Products, true, PickerFault::RefusedBare, false,
       cannotLoad},
      {"products, page 2 no server", PickerList::Products, true, PickerFault::Dropped, false,
       "Erro de conexão com o servidor."},
      {"categories, page 1 no server",
       PickerList::Categories,
       false,
       PickerFault::Dropped,
       true,
       {}},
      {"categories, page 2 refused", PickerList::Categories, true, PickerFault::RefusedWithMessage,
       false, "Catálogo em manutenção"},
      {"categories, page 2 bare refusal", PickerList::Categories, true, PickerFault::RefusedBare,
       false, cannotLoad},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    feedback.toasts.clear();
    // Page 1 fails as the list opens; a later page once page 1 is listed.
    if (!c.laterPage) server.setFault(path(c.list), pickerFault(c.fault));
    zunaro::NotifierDefault& list = open(c.list);
    if (c.laterPage) {
      // Makes sure page 1 is fully listed before the fault is set, so the fault can only hit the
      // request for page 2.
      ASSERT_EQ(rowCount(c.list), 45);
      server.setFault(path(c.list), pickerFault(c.fault));
      c.list == PickerList::Products ? holder->loadMore() : strip->loadMore();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list.isLoading() && !list.isLoadingMore(); }, 5000));
    server.clearFaults();
    EXPECT_EQ(list.hasError(), c.hasError);
    // A failed page 2 leaves the 45 rows of page 1 in place; a failed page 1 has nothing to list.
    EXPECT_EQ(rowCount(c.list), c.laterPage ? 45 : 0);
    // After a failed page 2 the paging already says 2 although the rows are still those of page 1.
    EXPECT_EQ(list.pagination().page, c.laterPage ? 2 : 1);
    if (c.toast.isEmpty()) {
      EXPECT_TRUE(feedback.toasts.empty());
    } else {
      ASSERT_EQ(feedback.toasts.size(), 1u);
      // Only the first line is compared, as the message may go on with further lines.
      EXPECT_EQ(feedback.toasts[0].message.section(QLatin1Char('\n'), 0, 0), c.toast);
      EXPECT_EQ(feedback.toasts[0].options.type, zunaro::ToastOverlayTypeEnum::warn);
    }
    // GoogleTest tears down once, after the whole test, so each row does it here to let the next
    // one open its list afresh.
    TearDown();
  }
}

// Without a REST client the load throws: its text as an error toast and,
// on page 1, the error state.
TEST_F(PickerListRules, AnExceptionOnPageOneIsTheErrorState) {
  zunaro::ListCategoriesFilterWidgetProvider categories(nullptr, &feedback,
                                                        [](const QList<zunaro::Category>&) {}, {});
  // Checked without waiting: with no client the load fails inside the constructor, so the state is
  // already final here.
  EXPECT_TRUE(categories.hasError());
  EXPECT_FALSE(categories.isLoading());
  ASSERT_EQ(feedback.toasts.size(), 1u);
  EXPECT_EQ(feedback.toasts[0].message, QStringLiteral("Api não inicializada"));
  EXPECT_EQ(feedback.toasts[0].options.type, zunaro::ToastOverlayTypeEnum::error);
}

// The flavour chooser's one list: a refusal, a success whose `data` is no
// list, or no server is the reply's error-list alert and the error page; an
// exception (no REST client) its error toast and the error page. The retry
// loads it again.
TEST_F(PickerListRules, TheFlavourListThatDoesNotLoad) {
  // Faults are set on the route's pattern, while the request count further down uses the real path
  // with the product's id, 107.
  const QString route = QStringLiteral("POST products/flavors/{id}");
  enum class Shown { ErrorList, Toast };
  struct Case {
    const char* name;
    // One optional decides two things: with a fault the chooser gets the client and the server
    // misbehaves, without one it gets a null client.
    std::optional<StandinFault> fault;  // none: no REST client
    Shown shown;
    QString text;  // the alert's or the toast's
  };
  const Case cases[] = {
      {"refused",
       StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "Sabores indisponíveis"}}),
       Shown::ErrorList, QStringLiteral("Sabores indisponíveis")},
      {"data no list",
       StandinFault::error(200, QJsonObject{{"code", 200}, {"data", QJsonObject{{"id", 1}}}}),
       Shown::ErrorList,
       {}},
      {"no server", StandinFault::drop(), Shown::ErrorList,
       QStringLiteral("Erro de conexão com o servidor.")},
      {"no REST client", std::nullopt, Shown::Toast, QStringLiteral("Api não inicializada")},
  };
  zunaro::Product pizza;
  pizza.id = 107;
  pizza.productVariationAmountLimit = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    feedback.toasts.clear();
    feedback.alerts.clear();
    server.clearFaults();
    // Fresh for each row and declared before the chooser, whose callback writes into it by
    // reference.
    std::vector<zunaro::Json> lists;
    zunaro::SelectFlavorToOrderWidgetProvider::Deps flavorDeps;
    flavorDeps.api = c.fault ? api.get() : nullptr;
    flavorDeps.feedback = &feedback;
    flavorDeps.replyErrors = [&lists](const zunaro::Json& reply) { lists.push_back(reply); };
    // Set before the chooser is built, because it starts loading as it is constructed.
    if (c.fault) server.setFault(route, *c.fault);
    zunaro::SelectFlavorToOrderWidgetProvider chooser(flavorDeps, {}, pizza, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chooser.isLoading(); }, 5000));
    // Lifted once the failure is in, so that the retry below reaches a working server.
    server.clearFaults();
    EXPECT_TRUE(chooser.hasError());
    EXPECT_TRUE(chooser.items().isEmpty());
    EXPECT_EQ(lists.size(), c.shown == Shown::ErrorList ? 1u : 0u);
    // The size check above does not stop the test, so the list is tested again before entry 0 is
    // read. The "data no list" row has no text and is checked for the count alone.
    if (c.shown == Shown::ErrorList && !c.text.isEmpty() && !lists.empty()) {
      EXPECT_EQ(QString::fromStdString(std::string(lists[0].at("message").as_string()))
                    .section(QLatin1Char('\n'), 0, 0),
                c.text);
    }
    // The failed reply goes to the replyErrors callback; nothing may reach the feedback's own
    // alerts.
    EXPECT_TRUE(feedback.alerts.empty());
    ASSERT_EQ(feedback.toasts.size(), c.shown == Shown::Toast ? 1u : 0u);
    if (c.shown == Shown::Toast) {
      EXPECT_EQ(feedback.toasts[0].message, c.text);
      EXPECT_EQ(feedback.toasts[0].options.type, zunaro::ToastOverlayTypeEnum::error);
    }
    // Without a client a retry could not succeed, so that row ends here.
    if (!c.fault) continue;
    chooser.retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chooser.isLoading() && !chooser.hasError(); }, 5000));
    EXPECT_EQ(chooser.items().size(), 4);
    // The failed request counts as well: one from opening and one from the retry. The requests are
    // cleared at the end of the row so that the next one also arrives at 2.
    EXPECT_EQ(server.requestCount(QStringLiteral("products/flavors/107")), 2);
    chooser.dispose();
    server.clearRequests();
  }
}

}  // namespace
}  // namespace product_picker_test
