#include <QSignalSpy>

#include <stdexcept>

#include "api_fixture.h"
#include "provider/notifier_default.h"
#include "provider/optimistic_removal.h"
#include "provider/paged_list_loader.h"
#include "provider/search_debounce.h"
#include "support/manual_timer.h"

namespace api_test {
namespace {

using standin::StandinFault;
using zunaro::ApiErrorKind;
using zunaro::Json;
using zunaro::PagedListLoader;
using zunaro::PagedListRules;
using zunaro::Pagination;
using zunaro::ToastOverlayTypeEnum;

const QString kLoaderMoreFailed = QStringLiteral("Falha ao carregar mais");
const QString kLoaderNoServer = QStringLiteral("Erro de conexão com o servidor.");

// A row of the stand-in's _test/list.
struct LoaderRow {
  qint64 id{};
  static LoaderRow fromMap(const Json& map) {
    LoaderRow row;
    row.id = map.at("id").to_number<qint64>();
    return row;
  }
};

// A holder with one list on the loader, asking `path` for pages of 45 rows
// out of `total`.
class LoaderHolder : public zunaro::NotifierDefault {
  zunaro::Api& api_;
  QString path_;

 public:
  LoaderHolder(zunaro::Api& api, zunaro::Feedback& feedback, PagedListRules rules,
               QString path = QStringLiteral("_test/list"))
      : NotifierDefault(&feedback),
        api_(api),
        path_(std::move(path)),
        loader(
            *this, &feedback, [this](int page) { return fetch(page); },
            [this](QList<LoaderRow> page, bool replace) { apply(std::move(page), replace); },
            std::move(rules)) {}

  QList<qint64> ids() const {
    QList<qint64> out;
    for (const LoaderRow& row : rows) out.append(row.id);
    return out;
  }

  // Sent with the request, so a change affects the loads started after it. With 45 rows a page,
  // 100 gives pages of 45, 45 and 10.
  int total{100};
  bool throwOnApply{false};
  // Filled before the request goes out, so failed and dropped pages are listed too.
  QList<int> pagesAsked;
  QList<LoaderRow> rows;
  // Declared last, so it is built after the members its callbacks use and destroyed before them.
  PagedListLoader<LoaderRow> loader;

 private:
  QCoro::Task<zunaro::ApiReply<zunaro::ApiPage<LoaderRow>>> fetch(int page) {
    pagesAsked.append(page);
    zunaro::JsonObject body;
    body["page"] = page;
    body["per_page"] = 45;
    body["total"] = total;
    // The body copies total at this point; a test that alters it later does not change a request
    // already built.
    QCoro::Task<zunaro::ApiResult> sent = api_.post(path_, Json(std::move(body)));
    co_return zunaro::decodePage<LoaderRow>(co_await std::move(sent));
  }
  void apply(QList<LoaderRow> page, bool replace) {
    // Throws before touching rows, so the rows listed earlier must still be there after the
    // failure.
    if (throwOnApply) throw std::runtime_error("falha ao aplicar");
    // The loader asks for a replacement on page 1 and for an append on later pages.
    if (replace) rows.clear();
    rows.append(std::move(page));
  }
};

class ListLoaderTest : public ApiFixture {
 protected:
  void SetUp() override {
    ApiFixture::SetUp();
    api().initialize();
  }
  void TearDown() override { server.releaseHung(); }

  // The common starting point: a failed later page warns, and the error-list callback does
  // nothing. Tests that need another rule or want to count the alerts change their copy before
  // building the holder.
  static PagedListRules rules() {
    PagedListRules rules = PagedListRules::warnOnLaterPage(kLoaderMoreFailed);
    rules.showErrorList = [](const Json&) {};
    return rules;
  }
  // Runs the event loop until the load ends. The result is false for a failed load as well as for
  // one that was dropped or not started.
  bool load(LoaderHolder& holder) { return testing_support::drive(holder.loader.load()); }
  QStringList toastTexts() const {
    QStringList out;
    for (const auto& toast : feedback.toasts) out << toast.message;
    return out;
  }
};

// What a failure is answered with, by name.
enum class LoaderFault { None, Refused, Validation, Html, Dropped, HungReleased };

// Refused and Validation carry a message that the toast can show. Html has none, so the later page
// falls back to the rule's own text, and Dropped gives the connection error text.
StandinFault loaderFault(LoaderFault fault) {
  switch (fault) {
    case LoaderFault::Refused:
      return StandinFault::error(400,
                                 QJsonObject{{"code", 400}, {"message", "Lista indisponível"}});
    case LoaderFault::Validation:
      return StandinFault::error(
          422, QJsonObject{{"code", 422},
                           {"message", "Dados inválidos"},
                           {"errors", QJsonObject{{"page", QJsonArray{"inválida"}}}}});
    case LoaderFault::Html:
      return StandinFault::error(500, QByteArrayLiteral("<html><body>Erro</body></html>"),
                                 QByteArrayLiteral("text/html"));
    case LoaderFault::Dropped:
      return StandinFault::drop();
    case LoaderFault::HungReleased:
      // The request stays open until the test calls releaseHung(), after which the client sees a
      // 504.
      return StandinFault::hang();
    case LoaderFault::None:
      break;
  }
  // A delay of zero leaves the normal answer in place.
  return StandinFault::delay(0);
}

// Page 1 and a later page against each fault: rows, flags, error view,
// toasts and the page asked for next.
TEST_F(ListLoaderTest, EachFaultOnPageOneAndOnALaterPage) {
  struct Case {
    const char* name;
    bool laterPage;
    LoaderFault fault;
    QList<qint64> firstIds;  // first and last id listed afterwards
    bool hasError;
    QStringList toasts;
    // Advances on success alone: page 2 failing leaves 2 here, page 2 succeeding gives 3.
    int nextPage;
  };
  const Case cases[] = {
      {"page 1 ok", false, LoaderFault::None, {1, 45}, false, {}, 2},
      {"page 1 refused", false, LoaderFault::Refused, {}, true, {}, 1},
      {"page 1 422", false, LoaderFault::Validation, {}, true, {}, 1},
      {"page 1 HTML 500", false, LoaderFault::Html, {}, true, {}, 1},
      {"page 1 dropped", false, LoaderFault::Dropped, {}, true, {}, 1},
      {"page 1 hung, then 504", false, LoaderFault::HungReleased, {}, true, {}, 1},
      {"page 2 ok", true, LoaderFault::None, {1, 90}, false, {}, 3},
      {"page 2 refused", true, LoaderFault::Refused, {1, 45}, false, {"Lista indisponível"}, 2},
      {"page 2 422", true, LoaderFault::Validation, {1, 45}, false, {"Dados inválidos"}, 2},
      {"page 2 HTML 500", true, LoaderFault::Html, {1, 45}, false, {kLoaderMoreFailed}, 2},
      {"page 2 dropped", true, LoaderFault::Dropped, {1, 45}, false, {kLoaderNoServer}, 2},
      {"page 2 hung, then 504",
       true,
       LoaderFault::HungReleased,
       {1, 45},
       false,
       {"Gateway Timeout"},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    feedback.toasts.clear();
    // The server outlives the row, so the previous fault must go before the next holder loads its
    // good first page.
    server.clearFaults();
    LoaderHolder holder(api(), feedback, rules());
    if (c.laterPage) {
      ASSERT_TRUE(load(holder));
    }
    // Set after the first page was loaded, so that only the page under test meets the fault.
    if (c.fault != LoaderFault::None) server.setFault("POST _test/list", loaderFault(c.fault));
    // Not driven yet: load() raises its flag before it returns, and the two checks below read it
    // in that state. The first page uses isLoading, later ones isLoadingMore.
    auto loading = holder.loader.load();
    EXPECT_EQ(holder.isLoading(), !c.laterPage);
    EXPECT_EQ(holder.isLoadingMore(), c.laterPage);
    if (c.fault == LoaderFault::HungReleased) {
      // The request must have reached the server before it can be released; releasing too early
      // would leave it hanging.
      ASSERT_TRUE(testing_support::waitUntil([&] { return server.hungCount() == 1; }));
      EXPECT_EQ(holder.isLoading(), !c.laterPage);
      server.releaseHung();
    }
    testing_support::drive(std::move(loading));
    EXPECT_FALSE(holder.isLoading());
    EXPECT_FALSE(holder.isLoadingMore());
    EXPECT_EQ(holder.hasError(), c.hasError);
    const QList<qint64> ids = holder.ids();
    if (c.firstIds.isEmpty()) {
      EXPECT_TRUE(ids.isEmpty());
    } else {
      ASSERT_FALSE(ids.isEmpty());
      EXPECT_EQ(ids.front(), c.firstIds.front());
      EXPECT_EQ(ids.back(), c.firstIds.back());
      // The ids run from 1 without gaps, so the last id is also the number of rows: 45 after one
      // page, 90 after two. A page applied twice would break this.
      EXPECT_EQ(ids.size(), c.firstIds.back());
    }
    QStringList toasts = toastTexts();
    // The connection error goes on with several lines of advice; the table lists just its first
    // line.
    for (QString& text : toasts) text = text.section(QLatin1Char('\n'), 0, 0);
    EXPECT_EQ(toasts, c.toasts);
    for (const auto& toast : feedback.toasts) {
      EXPECT_EQ(toast.options.type, ToastOverlayTypeEnum::warn);
    }
    // The page that failed must be the one asked for next, otherwise its rows would be skipped.
    EXPECT_EQ(holder.pagination().page, c.nextPage);
  }
}

// The later page's other rules: the error-list alert, the error view, nothing.
TEST_F(ListLoaderTest, ALaterPageFailsByTheHoldersRule) {
  struct Case {
    const char* name;
    PagedListRules::LaterPage rule;
    bool hasError;
    int errorLists;
    int toasts;
  };
  // The same 422 meets three rules, and the rule alone decides between an alert list, the error
  // view and silence.
  const Case cases[] = {
      {"error list", PagedListRules::LaterPage::AlertList, false, 1, 0},
      {"error view", PagedListRules::LaterPage::ErrorPage, true, 0, 0},
      {"nothing", PagedListRules::LaterPage::Nothing, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    feedback.toasts.clear();
    server.clearFaults();
    // Declared before the holder because the rule's callback keeps a reference to it.
    std::vector<Json> lists;
    PagedListRules holderRules = rules();
    holderRules.laterPage = c.rule;
    holderRules.showErrorList = [&lists](const Json& body) { lists.push_back(body); };
    LoaderHolder holder(api(), feedback, holderRules);
    ASSERT_TRUE(load(holder));
    server.setFault("POST _test/list", loaderFault(LoaderFault::Validation));
    EXPECT_FALSE(load(holder));
    EXPECT_EQ(holder.hasError(), c.hasError);
    EXPECT_EQ(int(lists.size()), c.errorLists);
    if (!lists.empty()) {
      // The alert receives the whole reply body, including the errors map by field.
      EXPECT_TRUE(lists.front().at("errors").is_object());
    }
    EXPECT_EQ(int(feedback.toasts.size()), c.toasts);
    // Even the error view keeps the rows of page 1, and page 2 stays the next one.
    EXPECT_EQ(holder.ids().size(), 45);
    EXPECT_EQ(holder.pagination().page, 2);
  }
}

// The rules a holder sets for itself: an error view that also warns, its
// own hook for a later page (a failure, or none for an exception), no toast
// for an exception, and a plain list whose success without rows fails.
TEST_F(ListLoaderTest, RulesAHolderSetsForItself) {
  struct Case {
    const char* name;
    bool laterPage;
    bool throws;  // the page's apply throws instead of a 400
    std::function<void(PagedListRules&)> set;
    bool hasError;
    QStringList toasts;
    // True for a server failure, false for an exception, as the hook then gets a null pointer.
    // Empty when the hook must not be called.
    QList<bool> hooked;  // per hook call: whether it had a failure
  };
  const Case cases[] = {
      {"page 1 error view that warns",
       false,
       false,
       [](PagedListRules& r) { r.errorPageWarns = true; },
       true,
       {"Lista indisponível"},
       {}},
      {"page 2 error view that warns",
       true,
       false,
       [](PagedListRules& r) {
         r.laterPage = PagedListRules::LaterPage::ErrorPage;
         r.errorPageWarns = true;
       },
       true,
       {"Lista indisponível"},
       {}},
      {"page 2 hook",
       true,
       false,
       [](PagedListRules& r) { r.laterPage = PagedListRules::LaterPage::Hook; },
       false,
       {},
       {true}},
      {"page 2 hook, exception",
       true,
       true,
       [](PagedListRules& r) {
         // Set to Any on purpose: on its own this would raise the error view for page 2. The row
         // expects none, so the hook takes precedence over it, while the exception's toast is
         // still shown.
         r.laterPage = PagedListRules::LaterPage::Hook;
         r.exceptionErrorPage = PagedListRules::ExceptionPage::Any;
       },
       false,
       {"falha ao aplicar"},
       {false}},
      {"page 1 exception without a toast",
       false,
       true,
       [](PagedListRules& r) { r.exceptionToast = false; },
       true,
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    feedback.toasts.clear();
    server.clearFaults();
    QList<bool> hooked;
    PagedListRules holderRules = rules();
    holderRules.laterPageHook = [&hooked](const zunaro::ApiError* failure) {
      hooked.append(failure != nullptr);
    };
    // Applied last so that the row's settings override the defaults, and before the holder is
    // built from them.
    c.set(holderRules);
    LoaderHolder holder(api(), feedback, holderRules);
    if (c.laterPage) {
      ASSERT_TRUE(load(holder));
    }
    // With throws set the server answers normally and the failure arises on applying the page;
    // otherwise the server refuses with a 400.
    if (c.throws) {
      holder.throwOnApply = true;
    } else {
      server.setFault("POST _test/list", loaderFault(LoaderFault::Refused));
    }
    EXPECT_FALSE(load(holder));
    EXPECT_EQ(holder.hasError(), c.hasError);
    EXPECT_EQ(toastTexts(), c.toasts);
    EXPECT_EQ(hooked, c.hooked);
    EXPECT_EQ(holder.ids().size(), c.laterPage ? 45 : 0);
    EXPECT_EQ(holder.pagination().page, c.laterPage ? 2 : 1);
    EXPECT_FALSE(holder.isLoading());
    EXPECT_FALSE(holder.isLoadingMore());
  }
}

// A plain list (its own reader, `data` the list itself): a success without
// a row list is a failure by the page's rule, not rows kept.
TEST_F(ListLoaderTest, APlainListWithoutRowsFails) {
  // The reply is a success whose data is a single map, so there is no row list to find in it.
  server.route("POST", QStringLiteral("_test/norows"), [](const standin::StandinRequest&) {
    return standin::StandinReply::raw(200, R"({"code":200,"data":{"id":1}})", "application/json");
  });
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "paged envelope" : "plain list");
    PagedListRules holderRules = rules();
    holderRules.keepRowsWithoutList = keep;
    LoaderHolder holder(api(), feedback, holderRules, QStringLiteral("_test/norows"));
    // The load does not count as done in either case; the rule changes only whether the error view
    // appears.
    EXPECT_FALSE(load(holder));
    EXPECT_EQ(holder.hasError(), !keep);
  }
}

// refresh(): page 1 again without resetting the paging first, so a failed
// refresh leaves the next page where it was; nothing while a page loads.
TEST_F(ListLoaderTest, ARefreshKeepsThePagingUntilItsReply) {
  LoaderHolder holder(api(), feedback, rules());
  ASSERT_TRUE(load(holder));
  ASSERT_TRUE(load(holder));
  ASSERT_EQ(holder.ids().size(), 90);
  EXPECT_TRUE(holder.loader.canLoadMore());

  // once() limits the fault to this refresh, so the next request is answered normally unless
  // another fault is set.
  server.setFault("POST _test/list", loaderFault(LoaderFault::Refused).once());
  EXPECT_FALSE(testing_support::drive(holder.loader.refresh()));
  // The error view is raised while the 90 rows and the next page, 3, stay as they were.
  EXPECT_TRUE(holder.hasError());
  EXPECT_EQ(holder.ids().size(), 90);
  EXPECT_EQ(holder.pagination().page, 3);

  // The delay keeps this refresh on its way long enough for the second call to meet it.
  server.setFault("POST _test/list", StandinFault::delay(100).once());
  auto refreshing = holder.loader.refresh();
  EXPECT_TRUE(holder.isLoading());
  EXPECT_FALSE(holder.loader.canLoadMore());
  EXPECT_FALSE(testing_support::drive(holder.loader.refresh()));  // one is on its way
  EXPECT_TRUE(testing_support::drive(std::move(refreshing)));
  // The first page replaces all 90 rows, so 45 remain and the next page is 2 again.
  EXPECT_EQ(holder.ids().size(), 45);
  EXPECT_EQ(holder.pagination().page, 2);
  // Two loads, the failed refresh and the good one. The refresh made in between left no entry,
  // which shows it sent nothing.
  EXPECT_EQ(holder.pagesAsked, (QList<int>{1, 2, 1, 1}));
}

// A failed later page is asked for again.
TEST_F(ListLoaderTest, AFailedLaterPageIsAskedAgain) {
  LoaderHolder holder(api(), feedback, rules());
  ASSERT_TRUE(load(holder));
  server.setFault("POST _test/list", loaderFault(LoaderFault::Refused).once());
  EXPECT_FALSE(load(holder));
  EXPECT_TRUE(load(holder));
  // Page 2 appears twice, once refused and once listed, and its rows were appended a single time
  // to make 90.
  EXPECT_EQ(holder.pagesAsked, (QList<int>{1, 2, 2}));
  EXPECT_EQ(holder.ids().size(), 90);
}

// A reply delayed past a reset(), or one of a load superseded by a new
// search, touches nothing: not the rows, not the flags of the new load.
TEST_F(ListLoaderTest, ASupersededReplyTouchesNothing) {
  LoaderHolder holder(api(), feedback, rules());
  server.setFault("POST _test/list", StandinFault::hang().once());
  auto stale = holder.loader.load();
  // Waiting here makes sure the stale request took the one-time hang; otherwise the fresh load
  // could have met it.
  ASSERT_TRUE(testing_support::waitUntil([&] { return server.hungCount() == 1; }));
  // Clears the flag at once although the old request is still open at the server.
  holder.loader.reset();
  EXPECT_FALSE(holder.isLoading());
  // Gives the two searches different sizes: the fresh one has 10 rows on one page, which the
  // checks at the end recognise.
  holder.total = 10;
  // The new search answers well after the stale reply lands.
  server.setFault("POST _test/list", StandinFault::delay(1500));
  auto fresh = holder.loader.load();
  EXPECT_TRUE(holder.isLoading());
  // Ends only the stale request, with a 504. The fresh one is delayed, not hung, so it is still on
  // its way when the flags are checked.
  server.releaseHung();
  EXPECT_FALSE(testing_support::drive(std::move(stale)));
  // The stale 504 neither cleared the new load's flag nor showed its error.
  EXPECT_TRUE(holder.isLoading());
  EXPECT_FALSE(holder.hasError());
  EXPECT_TRUE(feedback.toasts.empty());
  EXPECT_TRUE(testing_support::drive(std::move(fresh)));
  EXPECT_EQ(holder.ids().size(), 10);
  EXPECT_EQ(holder.pagination().lastPage, 1);
  EXPECT_FALSE(holder.isLoading());
}

// A new search started without a reset (its own load() alone) supersedes
// the one on its way: the older reply, landing after the newer one was
// applied, neither replaces its rows nor raises a flag again.
TEST_F(ListLoaderTest, AnOlderReplyLandingAfterANewerLoadIsDropped) {
  LoaderHolder holder(api(), feedback, rules());
  QSignalSpy changes(&holder, &zunaro::NotifierDefault::changed);
  server.setFault("POST _test/list", StandinFault::delay(300).once());
  auto stale = holder.loader.load();
  // Makes the replies distinguishable: the older would list 45 rows, the newer lists 10.
  holder.total = 10;
  auto fresh = holder.loader.load();
  EXPECT_TRUE(testing_support::drive(std::move(fresh)));
  EXPECT_EQ(holder.ids().size(), 10);
  EXPECT_FALSE(holder.isLoading());
  // Taken once the newer load has settled, so a single notification from the stale reply would
  // show in the comparison below.
  const int afterFresh = changes.count();
  EXPECT_FALSE(testing_support::drive(std::move(stale)));
  EXPECT_EQ(holder.ids().size(), 10);
  EXPECT_FALSE(holder.isLoading());
  EXPECT_FALSE(holder.hasError());
  EXPECT_EQ(changes.count(), afterFresh);
  EXPECT_EQ(holder.pagesAsked, (QList<int>{1, 1}));
}

TEST_F(ListLoaderTest, AReplyAfterDisposeIsDropped) {
  LoaderHolder holder(api(), feedback, rules());
  QSignalSpy changes(&holder, &zunaro::NotifierDefault::changed);
  server.setFault("POST _test/list", StandinFault::delay(50));
  auto loading = holder.loader.load();
  holder.loader.dispose();
  holder.dispose();
  // Counted after both dispose() calls, so a signal sent by disposing itself would not disturb the
  // check.
  const int before = changes.count();
  EXPECT_FALSE(testing_support::drive(std::move(loading)));
  EXPECT_EQ(changes.count(), before);
  EXPECT_TRUE(holder.rows.isEmpty());
  // A disposed loader asks for nothing more, so the list of pages still holds just the first
  // request.
  holder.loader.loadMore();
  EXPECT_EQ(holder.pagesAsked, QList<int>{1});
}

// An exception while applying a page: its text as an error toast; the
// error view on page 1 only (or on any page, by rule); flags cleared.
TEST_F(ListLoaderTest, AnApplyThatThrows) {
  struct Case {
    const char* name;
    bool laterPage;
    PagedListRules::ExceptionPage rule;
    bool hasError;
  };
  const Case cases[] = {
      {"page 1", false, PagedListRules::ExceptionPage::FirstOnly, true},
      {"page 2, first only", true, PagedListRules::ExceptionPage::FirstOnly, false},
      {"page 2, any page", true, PagedListRules::ExceptionPage::Any, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    feedback.toasts.clear();
    PagedListRules holderRules = rules();
    holderRules.exceptionErrorPage = c.rule;
    LoaderHolder holder(api(), feedback, holderRules);
    if (c.laterPage) {
      ASSERT_TRUE(load(holder));
    }
    // Switched on after the first page was applied, so in the later-page rows the exception falls
    // on page 2.
    holder.throwOnApply = true;
    EXPECT_FALSE(load(holder));
    EXPECT_EQ(holder.hasError(), c.hasError);
    EXPECT_FALSE(holder.isLoading());
    EXPECT_FALSE(holder.isLoadingMore());
    ASSERT_EQ(feedback.toasts.size(), 1u);
    EXPECT_EQ(feedback.toasts[0].message, QStringLiteral("falha ao aplicar"));
    // An exception is shown as an error, whereas the failed replies of the fault table are shown
    // as warnings.
    EXPECT_EQ(feedback.toasts[0].options.type, ToastOverlayTypeEnum::error);
  }
}

TEST_F(ListLoaderTest, LoadMoreStopsAtTheLastPageAndWhileLoading) {
  LoaderHolder holder(api(), feedback, rules());
  // Makes two pages, 45 rows and then 15.
  holder.total = 60;
  ASSERT_TRUE(load(holder));
  server.setFault("POST _test/list", StandinFault::delay(30));
  // loadMore() hands back no task to drive, so the end is awaited through the flag below.
  holder.loader.loadMore();
  holder.loader.loadMore();  // the first is still on its way
  EXPECT_TRUE(holder.isLoadingMore());
  ASSERT_TRUE(testing_support::waitUntil([&] { return !holder.isLoadingMore(); }));
  EXPECT_EQ(holder.ids().size(), 60);
  holder.loader.loadMore();  // page 2 of 2 is the last
  EXPECT_EQ(holder.pagesAsked, (QList<int>{1, 2}));
  // Counted at the server as well, to show that the ignored calls did not send a request either.
  EXPECT_EQ(server.requestCount(QStringLiteral("_test/list")), 2);
}

// One changed() at the end of a load, whatever its outcome.
TEST_F(ListLoaderTest, OneNotificationAtTheEnd) {
  LoaderHolder holder(api(), feedback, rules());
  QSignalSpy changes(&holder, &zunaro::NotifierDefault::changed);
  auto loading = holder.loader.load();
  // The first signal comes from within load(), before the event loop has run, so the view can show
  // its loading state straight away.
  EXPECT_EQ(changes.count(), 1);  // the loading view
  testing_support::drive(std::move(loading));
  EXPECT_EQ(changes.count(), 2);
}

// Page 1 of 3: rows 1 to 45.
QByteArray loaderFirstPage() {
  // Written out by hand rather than taken from the _test/list route, so that the shaped route
  // gives a first page with known paging: page 1 of 3, total 100.
  QByteArray rows;
  for (int i = 1; i <= 45; ++i) {
    if (i > 1) rows += ',';
    rows += "{\"id\":" + QByteArray::number(i) + "}";
  }
  return R"({"code":200,"data":{"data":[)" + rows +
         R"(],"pagination":{"current_page":1,"last_page":3,"total":100}}})";
}

// Bodies the server should not send, on page 2 after page 1 was listed.
TEST_F(ListLoaderTest, BadReplyBodies) {
  struct Case {
    const char* name;
    const char* body;
    int rows;  // rows listed afterwards
    // Written as current page, next page, total, last page. The total is not compared.
    Pagination paging;
    bool hasError;
    int toasts;
  };
  // The next page is the current one plus one only while the current one is below the last. So 2
  // of 4 gives 3, and 5 of 3 stays at 5. Texts in place of numbers are read as 1 of 1, which
  // leaves 1 as the next page. Where no pagination can be read, the values of the first page
  // remain: 1, next 2, last 3.
  const Case cases[] = {
      {"rows missing, paging read",
       R"({"code":200,"data":{"pagination":{"current_page":2,"last_page":4}}})",
       45,
       {2, 3, 0, 4},
       false,
       0},
      {"rows not a list",
       R"({"code":200,"data":{"data":{"id":1},"pagination":{"current_page":2,"last_page":3}}})",
       45,
       {2, 3, 0, 3},
       false,
       0},
      {"data a plain list", R"({"code":200,"data":[{"id":7}]})", 45, {1, 2, 100, 3}, false, 0},
      {"non-map rows skipped",
       R"({"code":200,"data":{"data":[1,{"id":91},"x",null],"pagination":{"current_page":2,"last_page":3}}})",
       46,
       {2, 3, 0, 3},
       false,
       0},
      {"pagination missing",
       R"({"code":200,"data":{"data":[{"id":91}]}})",
       46,
       {1, 2, 100, 3},
       false,
       0},
      {"pagination null",
       R"({"code":200,"data":{"data":[{"id":91}],"pagination":null}})",
       46,
       {1, 2, 100, 3},
       false,
       0},
      {"pagination of texts",
       R"({"code":200,"data":{"data":[{"id":91}],"pagination":{"current_page":"dois","last_page":"três"}}})",
       46,
       {1, 1, 0, 1},
       false,
       0},
      {"current page above the last",
       R"({"code":200,"data":{"data":[{"id":91}],"pagination":{"current_page":5,"last_page":3}}})",
       46,
       {5, 5, 0, 3},
       false,
       0},
      {"cut JSON", R"({"code":200,"data":{"data":[{"id":91})", 45, {1, 2, 100, 3}, false, 1},
  };
  QByteArray answer;
  // The handler reads answer by reference, so assigning it in the loop changes what the next
  // request for page 2 gets without a new route.
  server.route("POST", QStringLiteral("_test/shaped"), [&answer](const standin::StandinRequest& r) {
    // Page 1 is answered properly in every row, so the odd body always meets a list that already
    // has 45 rows.
    if (r.field(QStringLiteral("page")).toInt() == 1) {
      return standin::StandinReply::raw(200, loaderFirstPage(), "application/json");
    }
    return standin::StandinReply::raw(200, answer, "application/json");
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    feedback.toasts.clear();
    answer = c.body;
    LoaderHolder holder(api(), feedback, rules(), QStringLiteral("_test/shaped"));
    ASSERT_TRUE(load(holder));
    // The result is left unchecked because the table mixes bodies that load with bodies that fail;
    // the state afterwards is what counts.
    load(holder);
    EXPECT_EQ(holder.ids().size(), c.rows);
    EXPECT_EQ(holder.pagination().currentPage, c.paging.currentPage);
    EXPECT_EQ(holder.pagination().page, c.paging.page);
    EXPECT_EQ(holder.pagination().lastPage, c.paging.lastPage);
    EXPECT_EQ(holder.hasError(), c.hasError);
    EXPECT_EQ(int(feedback.toasts.size()), c.toasts);
    EXPECT_FALSE(holder.isLoadingMore());
    // No further page when the current one is past the last.
    const int asked = holder.pagesAsked.size();
    // Applies to the text pagination, 1 of 1, and to 5 of 3. In both, loadMore() must return
    // without asking for a page.
    if (c.paging.currentPage >= c.paging.lastPage) {
      holder.loader.loadMore();
      EXPECT_EQ(holder.pagesAsked.size(), asked);
    }
  }
}

// ---------------------------------------------------------------------------
// The typed search's wait

using LoaderManualTimer = testing_support::ManualTimer;

void loaderFire(LoaderManualTimer::State& state) {
  state.fire();
}

TEST(SearchDebounce, FourChangesInTheWindowSearchOnceWithTheLastText) {
  // Shared between the test and the timer, because the debounce takes ownership of the timer and
  // the test still needs a way to fire it.
  auto state = std::make_shared<LoaderManualTimer::State>();
  QString text;
  QStringList searched;
  // The callback reads text when it runs, not when the change is reported, so the one search uses
  // the latest value.
  zunaro::SearchDebounce debounce(
      700, [&] { searched << text; }, std::make_unique<LoaderManualTimer>(state));
  for (const char* typed : {"p", "pi", "piz", "pizza"}) {
    text = QString::fromUtf8(typed);
    debounce.textChanged(text);
  }
  // Four changes have been reported but the timer has not fired, so nothing may have been searched
  // yet.
  EXPECT_TRUE(searched.isEmpty());
  EXPECT_EQ(state->lastMs, 700);
  loaderFire(*state);
  EXPECT_EQ(searched, QStringList{QStringLiteral("pizza")});
  loaderFire(*state);  // nothing pending any more
  EXPECT_EQ(searched.size(), 1);
}

TEST(SearchDebounce, AnEmptiedTextSearchesAtOnceAndCancelsTheWait) {
  auto state = std::make_shared<LoaderManualTimer::State>();
  int searches = 0;
  zunaro::SearchDebounce debounce(
      500, [&] { ++searches; }, std::make_unique<LoaderManualTimer>(state));
  debounce.textChanged(QStringLiteral("ab"));
  // Clearing the text does not wait: the search runs inside this call and the pending one for "ab"
  // is dropped, so the count is 1 and not 2.
  debounce.textChanged(QString());
  EXPECT_EQ(searches, 1);
  EXPECT_FALSE(state->pending);
}

TEST(SearchDebounce, DisposeCancelsThePendingSearch) {
  auto state = std::make_shared<LoaderManualTimer::State>();
  int searches = 0;
  zunaro::SearchDebounce debounce(
      500, [&] { ++searches; }, std::make_unique<LoaderManualTimer>(state));
  debounce.textChanged(QStringLiteral("ab"));
  debounce.dispose();
  loaderFire(*state);
  // An empty text normally searches at once, so this shows that dispose() also stops the immediate
  // path and not just the timer.
  debounce.textChanged(QString());
  EXPECT_EQ(searches, 0);
}

// ---------------------------------------------------------------------------
// The optimistic delete

struct RemovalRow {
  int id;
  bool operator==(const RemovalRow&) const = default;
};

QList<int> removalIds(const QList<RemovalRow>& rows) {
  QList<int> out;
  for (const RemovalRow& row : rows) out.append(row.id);
  return out;
}

TEST(OptimisticRemoval, ARowComesBackInItsPlace) {
  struct Case {
    const char* name;
    int removed;
    // Plays what happens to the list while the delete request is on its way.
    std::function<void(QList<RemovalRow>&)> meanwhile;
    QList<int> afterPutBack;
    // Whether putBack reports that it inserted the row.
    bool putBack;
  };
  // Removing 4 leaves 1, 2, 3, 5, and its neighbour above is 3. When 1 goes as well, 3 sits at
  // index 1, so 4 returns at index 2; the old index 3 would have put it after 5. Removing 5 and
  // then losing 2 to 4 leaves just 1, so the old index 4 is clamped to 1 and the row lands at the
  // end.
  const Case cases[] = {
      {"refused: back at its index", 3, [](QList<RemovalRow>&) {}, {1, 2, 3, 4, 5}, true},
      {"the first row", 1, [](QList<RemovalRow>&) {}, {1, 2, 3, 4, 5}, true},
      {"the last row", 5, [](QList<RemovalRow>&) {}, {1, 2, 3, 4, 5}, true},
      {"a row above gone meanwhile: below its neighbour",
       4,
       [](QList<RemovalRow>& rows) { rows.removeAt(0); },
       {2, 3, 4, 5},
       true},
      {"its neighbour gone too: old index, clamped",
       5,
       [](QList<RemovalRow>& rows) { rows.erase(rows.begin() + 1, rows.end()); },
       {1, 5},
       true},
      {"a reload brought it back: never twice",
       2,
       [](QList<RemovalRow>& rows) {
         rows = {{1}, {2}, {3}, {4}, {5}};
       },
       {1, 2, 3, 4, 5},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QList<RemovalRow> rows{{1}, {2}, {3}, {4}, {5}};
    // Works on the caller's list itself, so changes made to rows in between are seen when the row
    // is put back. The function gives the key by which rows are matched.
    zunaro::OptimisticRemoval<RemovalRow, int> removal(rows,
                                                       [](const RemovalRow& r) { return r.id; });
    auto taken = removal.take(c.removed);
    ASSERT_TRUE(taken);
    EXPECT_FALSE(removalIds(rows).contains(c.removed));
    c.meanwhile(rows);
    // The taken row is moved in, so it can be put back just once. If a row with the same id is
    // already listed, nothing is inserted and the result is false.
    EXPECT_EQ(removal.putBack(std::move(*taken)), c.putBack);
    EXPECT_EQ(removalIds(rows), c.afterPutBack);
  }
  QList<RemovalRow> rows{{1}};
  zunaro::OptimisticRemoval<RemovalRow, int> removal(rows,
                                                     [](const RemovalRow& r) { return r.id; });
  // An id that is not in the list gives an empty result, so callers must test it before
  // dereferencing.
  EXPECT_FALSE(removal.take(9));
}

}  // namespace
}  // namespace api_test
