// The audit log tab: its holder against the stand-in (pages, the in-flight
// guard, 403, refresh on entry, malformed entries), the wording of entries
// (titles, details, labels and values, with the zone of the test run fixed),
// grouping and hidden entries, and the tab's page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <chrono>
#include <memory>

#include "models/audit_log.h"
#include "pages/order/audit_log_wording.h"
#include "pages/order/audit_logs_tab_widget.h"
#include "pages/order/order_view_pager.h"
#include "pages/order/order_view_screen.h"
#include "provider/dashboard_streams.h"
#include "provider/order_view_screen_provider.h"
#include "support/fake_feedback.h"
#include "support/shown_texts.h"
#include "widgets/order_view/order_view_tab_bar.h"
#include "provider/audit_logs_tab_provider.h"
#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "standin_fault.h"
#include "standin_orders.h"
#include "order_view_fixture.h"
#include "standin_server.h"
#include "standin_session.h"
#include "support/test_support.h"
#include "translations/localization_scope.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "utils/json.h"
#include "utils/logging/error_logger.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/loading_more.h"

namespace audit_log_test {
namespace {

using namespace std::chrono_literals;
using standin::StandinFault;
using zunaro::AuditLog;
using zunaro::AuditLogsTabProvider;
using zunaro::AuditLogsTabWidget;
using zunaro::fireAndForget;
using zunaro::Translations;
namespace wording = zunaro::audit_log_wording;

const QString kCounter1 = QStringLiteral("9b1c0d3e-0000-4000-8000-000000000101");  // two lines
const QString kWaiterUser = QStringLiteral("3");

// Expected amounts go through the formatter of the application, so the tests do not fix how a
// currency is written.
QString money(double value) {
  return zunaro::CurrencyInputMask::formatDouble(value);
}
QString tr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

// A fatal assertion cannot be used in a function that returns a value, so text that does not parse
// marks the test as failed and goes on with an empty value.
AuditLog entryOf(const char* json) {
  const std::optional<zunaro::Json> parsed = zunaro::parseJson(std::string_view(json));
  EXPECT_TRUE(parsed.has_value()) << json;
  return AuditLog::fromMap(parsed ? *parsed : zunaro::Json());
}

zunaro::Json jsonOf(const char* json) {
  std::optional<zunaro::Json> parsed = zunaro::parseJson(std::string_view(json));
  EXPECT_TRUE(parsed.has_value()) << json;
  return parsed ? *parsed : zunaro::Json();
}

// Builds the reply as the server nests it: the outer "data" holds the rows in an inner "data" with
// the paging beside them. The total is fixed at 3 whatever the rows are, so tests using this body
// cannot rely on it.
QByteArray pageBody(const QByteArray& rows, int current = 1, int last = 1) {
  return "{\"code\":200,\"message\":\"OK\",\"data\":{\"data\":" + rows +
         ",\"current_page\":" + QByteArray::number(current) +
         ",\"last_page\":" + QByteArray::number(last) + ",\"per_page\":50,\"total\":3}}";
}

class AuditLogFixture : public order_view_support::StandinClientFixture {
 protected:
  // The widget goes first, as it was built on a plain pointer to the holder. The holder is
  // disposed before the base class takes down what it was built with. Tests that use a holder of
  // their own leave this one null.
  void TearDown() override {
    widget.reset();
    if (holder) holder->dispose();
    holder.reset();
    StandinClientFixture::TearDown();
  }

  // Replaces the holder of an earlier call, so a reference from that call is no longer valid. The
  // current *api is passed on, so a test that builds another Api has to do it first.
  AuditLogsTabProvider& make(const QString& orderId = kCounter1) {
    holder = std::make_unique<AuditLogsTabProvider>(*api, orderId);
    return *holder;
  }

  // Waits for the fixture's own holder, so make() must have run, and holders local to a test are
  // not covered. When nothing is in flight it returns almost at once. Processing events afterwards
  // lets the widgets catch up. A timeout ends only this function, not the test that called it.
  void settle() {
    ASSERT_TRUE(testing_support::waitUntil([&] { return !holder->isInFlight(); }, 8000));
    QCoreApplication::processEvents();
  }

  QString path(const QString& orderId = kCounter1) const {
    return QStringLiteral("orders/") + orderId + QStringLiteral("/audit-logs");
  }
  // Counts requests that reached the server for one order, which is how the tests tell a skipped
  // load from one that was made.
  int fetches(const QString& orderId = kCounter1) const {
    return server.requestCount(path(orderId));
  }

  std::unique_ptr<AuditLogsTabProvider> holder;
  // Declared after the holder, so it is destroyed before it even without TearDown.
  std::unique_ptr<AuditLogsTabWidget> widget;
};

// ---- holder against the stand-in ----------------------------------------------

TEST_F(AuditLogFixture, PagesLoadFiftyAtATimeWithThePagingBesideData) {
  // At 50 entries a page, 70 and the seeded ones make two pages.
  server.orders().addAuditEntries(kCounter1, 70);  // 70 + the seeded trail
  AuditLogsTabProvider& logs = make();
  EXPECT_EQ(fetches(), 0) << "creating the holder loads nothing";
  EXPECT_FALSE(logs.hasLoadedOnce());

  // The load runs up to its first wait inside this call, so isLoading() can be checked on the next
  // line, before any reply.
  fireAndForget(logs.refreshOnEnter());
  EXPECT_TRUE(logs.isLoading());
  settle();
  ASSERT_EQ(fetches(), 1);
  const standin::StandinRequest first = server.requests(path()).last();
  EXPECT_EQ(first.query.queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
  EXPECT_EQ(first.query.queryItemValue(QStringLiteral("per_page")), QStringLiteral("50"));
  EXPECT_EQ(logs.items().size(), 50u);
  EXPECT_EQ(logs.pagination().currentPage, 1);
  EXPECT_EQ(logs.pagination().lastPage, 2);
  // The seeded entries come on top of the 70 added, so the total must be higher.
  EXPECT_GT(logs.pagination().total, 70);
  EXPECT_TRUE(logs.hasLoadedOnce());
  EXPECT_FALSE(logs.isLoading());
  // Newest first: the seeded trail (with its actor and the removed user) leads.
  EXPECT_FALSE(logs.items().front().actor.has_value());
  // The second entry has an actor while the first has none, so the same page covers both a known
  // and a removed user.
  ASSERT_TRUE(logs.items()[1].actor.has_value());
  EXPECT_EQ(logs.items()[1].actor->name, QStringLiteral("Bruno Gerente"));
  ASSERT_TRUE(logs.items()[1].actor->photoThumb.has_value());

  fireAndForget(logs.loadMore());
  EXPECT_TRUE(logs.isLoadingMore());
  settle();
  EXPECT_EQ(server.requests(path()).last().query.queryItemValue(QStringLiteral("page")),
            QStringLiteral("2"));
  // The second page is appended to the first: the list has grown from 50 to the full total.
  EXPECT_EQ(int(logs.items().size()), logs.pagination().total);
  EXPECT_EQ(logs.pagination().currentPage, 2);
  EXPECT_FALSE(logs.isLoadingMore());

  // On the last page there is nothing more to ask for.
  fireAndForget(logs.loadMore());
  // Returns without waiting if no load was started. The count staying at 2 is the proof that
  // loadMore() did nothing.
  settle();
  EXPECT_EQ(fetches(), 2);
}

TEST_F(AuditLogFixture, OneLoadAtATimeAndRefreshKeepsTheListWithoutTheSkeleton) {
  AuditLogsTabProvider& logs = make();
  fireAndForget(logs.refreshOnEnter());
  settle();
  const size_t shown = logs.items().size();
  ASSERT_GT(shown, 0u);

  // Keeps the refresh unanswered until releaseHung(), which leaves time to try other loads against
  // the in-flight guard.
  server.setFault(QStringLiteral("GET orders/{id}/audit-logs"), StandinFault::hang().once());
  // Once true it stays true, so even a short return of the skeleton between two notices is caught.
  bool skeletonAgain = false;
  QObject::connect(&logs, &zunaro::NotifierDefault::changed,
                   [&] { skeletonAgain = skeletonAgain || logs.isLoading(); });
  fireAndForget(logs.refreshOnEnter());
  ASSERT_TRUE(testing_support::waitUntil([&] { return fetches() == 2; }, 4000));
  EXPECT_TRUE(logs.isInFlight());
  // Entering again, or scrolling, while the refresh runs asks for nothing.
  fireAndForget(logs.refreshOnEnter());
  fireAndForget(logs.loadMore());
  // Gives a wrongly started request time to reach the server before the count is read.
  QTest::qWait(100);
  EXPECT_EQ(fetches(), 2);
  EXPECT_EQ(logs.items().size(), shown) << "the list stays while the refresh runs";
  EXPECT_FALSE(logs.isLoading());
  // Ends the held request, which frees the in-flight guard. Without it settle() would run into its
  // timeout.
  server.releaseHung();
  settle();

  // A change made meanwhile shows on the next entry, at the top.
  server.clearFault(QStringLiteral("GET orders/{id}/audit-logs"));
  fireAndForget(logs.refreshOnEnter());
  settle();
  // No entry was added, and a refresh replaces the list rather than appending to it, so the size
  // is the same.
  EXPECT_EQ(logs.items().size(), shown);
  EXPECT_FALSE(skeletonAgain);
}

TEST_F(AuditLogFixture, AWaiterWithoutThePermissionIsRefused) {
  // Carla, a waiter without "view_order_audit_logs".
  signInAs(3);
  // Built again after signing in as the other user and before make(), which passes the current Api
  // to the holder.
  api = std::make_unique<zunaro::Api>(*store, *logger);
  api->initialize();
  AuditLogsTabProvider& logs = make();
  fireAndForget(logs.refreshOnEnter());
  settle();
  EXPECT_TRUE(logs.isForbidden());
  EXPECT_TRUE(logs.items().empty());
  // A missing permission is a state of its own, not an error, and it still counts as having loaded
  // once.
  EXPECT_FALSE(logs.hasError());
  EXPECT_TRUE(logs.hasLoadedOnce());
}

TEST_F(AuditLogFixture, A403EmptiesTheListUntilALoadSucceeds) {
  AuditLogsTabProvider& logs = make();
  fireAndForget(logs.refreshOnEnter());
  settle();
  ASSERT_FALSE(logs.items().empty());

  // The right was taken away meanwhile.
  server.setFault(
      QStringLiteral("GET orders/{id}/audit-logs"),
      StandinFault::error(403, QJsonObject{{"code", 403}, {"message", "Sem permissão"}}).once());
  fireAndForget(logs.refreshOnEnter());
  settle();
  EXPECT_TRUE(logs.isForbidden());
  EXPECT_TRUE(logs.items().empty()) << "a 403 empties the list even after entries were shown";
  EXPECT_FALSE(logs.hasError());

  // The 403 was set for one request only, so this load succeeds and brings both the flag and the
  // list back.
  fireAndForget(logs.refreshOnEnter());
  settle();
  EXPECT_FALSE(logs.isForbidden());
  EXPECT_FALSE(logs.items().empty());
}

TEST_F(AuditLogFixture, FailuresOnlyShowAsAnErrorOnAnEmptyFirstPage) {
  AuditLogsTabProvider& logs = make();
  // Stays in force until it is cleared below, unlike the faults limited to one request.
  server.setFault(QStringLiteral("GET orders/{id}/audit-logs"), StandinFault::drop());
  fireAndForget(logs.refreshOnEnter());
  settle();
  EXPECT_TRUE(logs.hasError());
  // A failed attempt counts as a load too, so this flag does not mean that entries arrived.
  EXPECT_TRUE(logs.hasLoadedOnce());
  EXPECT_FALSE(logs.isLoading());

  server.clearFault(QStringLiteral("GET orders/{id}/audit-logs"));
  fireAndForget(logs.refreshOnEnter());
  settle();
  // A load that succeeds takes the error flag away again.
  EXPECT_FALSE(logs.hasError());
  const size_t shown = logs.items().size();
  // The next step is about a failure with entries on screen, so there must be some.
  ASSERT_GT(shown, 0u);

  // A refused refresh with entries on screen changes nothing.
  server.setFault(QStringLiteral("GET orders/{id}/audit-logs"),
                  StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "Erro"}}).once());
  fireAndForget(logs.refreshOnEnter());
  settle();
  EXPECT_FALSE(logs.hasError());
  EXPECT_EQ(logs.items().size(), shown);
}

// What a page that does not load does, by when it fails: a 403 on any page
// is the no-permission page with the list emptied; any other failure is the
// error page only on page 1 with nothing listed; a failed refresh or later
// page changes nothing on screen and keeps the paging, so the same page is
// asked for again. Nothing is ever reported as a toast or an alert.
TEST_F(AuditLogFixture, AFailedPageByWhenItFails) {
  server.orders().addAuditEntries(kCounter1, 70);  // two pages
  const QString route = QStringLiteral("GET orders/{id}/audit-logs");
  const StandinFault refused =
      StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "Erro"}});
  const StandinFault forbidden =
      StandinFault::error(403, QJsonObject{{"code", 403}, {"message", "Sem permissão"}});
  // The moment of the failure decides its effect: with nothing listed yet, while page 1 is read
  // again, or while page 2 is fetched.
  enum class When { FirstLoad, Refresh, LaterPage };
  struct Case {
    const char* name;
    When when;
    StandinFault fault;
    bool forbidden;
    bool hasError;
    size_t entries;  // listed afterwards
    int nextPage;    // the page loadMore asks for next; 0: none
  };
  // After a failed first load no paging is known, so loadMore() has nothing to ask for. In the
  // other cases page 1 has landed before and its paging is kept, so page 2 comes next. That holds
  // even after a 403, which empties the list but leaves the paging alone.
  const Case cases[] = {
      {"first load refused", When::FirstLoad, refused, false, true, 0, 0},
      {"first load, no server", When::FirstLoad, StandinFault::drop(), false, true, 0, 0},
      {"first load 403", When::FirstLoad, forbidden, true, false, 0, 0},
      {"refresh refused", When::Refresh, refused, false, false, 50, 2},
      {"refresh, no server", When::Refresh, StandinFault::drop(), false, false, 50, 2},
      {"refresh 403", When::Refresh, forbidden, true, false, 0, 2},
      {"page 2 refused", When::LaterPage, refused, false, false, 50, 2},
      {"page 2, no server", When::LaterPage, StandinFault::drop(), false, false, 50, 2},
      {"page 2 403", When::LaterPage, forbidden, true, false, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearFaults();
    // A fresh one for each case. The holder gets a pointer to it, so the holder's work has to end
    // before this pass of the loop does.
    testing_support::FakeFeedback feedback;
    holder = std::make_unique<AuditLogsTabProvider>(*api, kCounter1, &feedback);
    AuditLogsTabProvider& logs = *holder;
    // Refresh and later-page cases need page 1 on screen first, loaded before the fault is set.
    if (c.when != When::FirstLoad) {
      fireAndForget(logs.refreshOnEnter());
      settle();
      ASSERT_EQ(logs.items().size(), 50u);
    }
    server.setFault(route, c.fault);
    fireAndForget(c.when == When::LaterPage ? logs.loadMore() : logs.refreshOnEnter());
    settle();
    // Cleared so that the loadMore() below fails for no reason of this case and shows only where
    // the paging stands.
    server.clearFaults();
    EXPECT_EQ(logs.isForbidden(), c.forbidden);
    EXPECT_EQ(logs.hasError(), c.hasError);
    EXPECT_EQ(logs.items().size(), c.entries);
    EXPECT_TRUE(logs.hasLoadedOnce());
    EXPECT_FALSE(logs.isLoading());
    EXPECT_FALSE(logs.isLoadingMore());
    EXPECT_TRUE(feedback.toasts.empty());
    EXPECT_TRUE(feedback.alerts.empty());
    // The server is shared by all the cases, so requests are compared as a difference. In "refresh
    // refused" one more request follows, for page 2; in "first load refused" none does.
    const int asked = fetches();
    fireAndForget(logs.loadMore());
    settle();
    EXPECT_EQ(fetches(), asked + (c.nextPage ? 1 : 0));
    if (c.nextPage) {
      EXPECT_EQ(server.requests(path()).last().query.queryItemValue(QStringLiteral("page")),
                QString::number(c.nextPage));
    }
    // Done while the feedback of this case still exists, since the holder itself lives on in the
    // fixture. TearDown disposes the last one again, so dispose() has to bear a second call.
    holder->dispose();
  }
}

TEST_F(AuditLogFixture, EntriesThatAreNotMapsAreSkippedAndPagingFallsBackToDefaults) {
  AuditLogsTabProvider& logs = make();
  // Four rows are no maps: 1, "x", null and an empty list. The two maps stay, one with an unknown
  // action and an unreadable date, the other with "changes" as an empty list. The paging is
  // unusable: one value is text, one is null, and the total is absent.
  const QByteArray body =
      "{\"code\":200,\"data\":{\"data\":[1,\"x\",null,[],"
      "{\"entity_type\":\"order\",\"action\":\"archived\",\"created_at\":\"nonsense\"},"
      "{\"entity_type\":\"payment\",\"action\":\"created\",\"snapshot\":{\"value\":12.5},"
      "\"created_at\":\"2024-05-01T12:00:00.000000Z\",\"changes\":[]}],"
      "\"current_page\":\"x\",\"last_page\":null}}";
  // Despite its name, error() with status 200 delivers the given body as an ordinary successful
  // reply.
  server.setFault(QStringLiteral("GET orders/{id}/audit-logs"),
                  StandinFault::error(200, body, "application/json").once());
  fireAndForget(logs.refreshOnEnter());
  settle();
  ASSERT_EQ(logs.items().size(), 2u);
  EXPECT_FALSE(logs.items()[0].action.has_value()) << "an unknown action reads as none";
  // Without a known action no title can be chosen, and the result is an empty text rather than a
  // failure.
  EXPECT_EQ(wording::titleFor(logs.items()[0]), QString());
  EXPECT_EQ(wording::buildDetails(logs.items()[1]), QStringList{money(12.5)});
  // "x" and null both fall back to page 1 of 1, and the absent total to 0, so nothing more would
  // be asked for.
  EXPECT_EQ(logs.pagination().currentPage, 1);
  EXPECT_EQ(logs.pagination().lastPage, 1);
  EXPECT_EQ(logs.pagination().total, 0);
}

TEST_F(AuditLogFixture, TheStoreWritesItsChangesInTheServersKeyOrder) {
  // A PUT changing name, order type and delivery value gives one entry whose
  // changes come in the server's order, not sorted.
  AuditLogsTabProvider& logs = make();
  // The body is written as text to fix the order of its keys. Sorted by name, delivery_value would
  // come first, so the check below can tell the two orders apart.
  const zunaro::ApiResult saved = testing_support::drive(
      api->put(QStringLiteral("orders/") + kCounter1,
               jsonOf(R"({"name":"Balcão Um","order_type":"delivery","delivery_value":7})")));
  ASSERT_TRUE(saved.isSuccess());
  fireAndForget(logs.refreshOnEnter());
  settle();
  ASSERT_FALSE(logs.items().empty());
  const AuditLog& latest = logs.items().front();
  EXPECT_EQ(latest.action, zunaro::AuditLogActionEnum::updated);
  ASSERT_TRUE(latest.actor.has_value());
  EXPECT_EQ(latest.actor->id, 1);
  // Collected in the order of the entry's changes, which is also the order in which the detail
  // lines are shown.
  QStringList fields;
  for (const auto& change : latest.changes) fields.append(change.field);
  EXPECT_EQ(fields, (QStringList{"name", "order_type", "delivery_value"}));
  // The last line belongs to delivery_value, which goes from 0 to 7 and is written as an amount of
  // money on both sides.
  EXPECT_EQ(wording::buildDetails(latest).last(),
            tr("audit_log_field_delivery_value") + ": " + money(0) + " → " + money(7));
}

TEST_F(AuditLogFixture, MovedLinesShowAsTransfersOnBothOrders) {
  const QString counter2 = QStringLiteral("9b1c0d3e-0000-4000-8000-000000000102");
  const QJsonObject line = server.orders().order(kCounter1)["items"].toArray().first().toObject();
  const qint64 lineId = line["id"].toInteger();
  const zunaro::ApiResult moved = testing_support::drive(
      api->post(QStringLiteral("orders/%1/transfer-items").arg(kCounter1),
                jsonOf(QStringLiteral(R"({"target_order_id":"%1","item_ids":[%2]})")
                           .arg(counter2)
                           .arg(lineId)
                           .toUtf8()
                           .constData())));
  ASSERT_TRUE(moved.isSuccess());

  AuditLogsTabProvider& source = make();
  fireAndForget(source.refreshOnEnter());
  settle();
  ASSERT_FALSE(source.items().empty());
  EXPECT_EQ(source.items().front().action, zunaro::AuditLogActionEnum::transferredOut);
  // The '#' in the translated title stands for the name of the other order: the destination here,
  // the source in the second half of the test.
  EXPECT_EQ(wording::titleFor(source.items().front()),
            tr("audit_log_title_item_transferred_out_to").replace('#', "Balcão 2"));
  // One line was moved, so the entry has one detail line.
  EXPECT_EQ(wording::buildDetails(source.items().front()).size(), 1);

  // A second holder for the receiving order. settle() watches only the fixture's holder, so this
  // one is driven to its end directly.
  AuditLogsTabProvider target(*api, counter2);
  QCoro::Task<void> loading = target.refreshOnEnter();
  testing_support::drive(std::move(loading));
  ASSERT_FALSE(target.items().empty());
  EXPECT_EQ(target.items().front().action, zunaro::AuditLogActionEnum::transferredIn);
  EXPECT_EQ(wording::titleFor(target.items().front()),
            tr("audit_log_title_item_transferred_in_from").replace('#', "Balcão 1"));
  // TearDown knows nothing of this local holder, so it is disposed here.
  target.dispose();
}

TEST_F(AuditLogFixture, ADisposedHolderHearsNothingFromALateReply) {
  AuditLogsTabProvider& logs = make();
  server.setFault(QStringLiteral("GET orders/{id}/audit-logs"), StandinFault::delay(150).once());
  int notified = 0;
  QObject::connect(&logs, &zunaro::NotifierDefault::changed, [&] { ++notified; });
  fireAndForget(logs.refreshOnEnter());
  // Called right after the start, while the reply is still held back by the delay.
  logs.dispose();
  // Read after dispose(), so notices from starting the load or from the closing are left out and
  // only those caused by the late reply would show.
  const int before = notified;
  // Well beyond the 150 ms of the delay, so the reply has had its time to arrive.
  QTest::qWait(400);
  EXPECT_EQ(notified, before);
  EXPECT_TRUE(logs.items().empty());
}

// ---- the tab's page -----------------------------------------------------------------

TEST_F(AuditLogFixture, ThePageShowsSkeletonCardsAndTheRetentionNoteOnTheLastPage) {
  server.orders().addAuditEntries(kCounter1, 70);
  AuditLogsTabProvider& logs = make();
  widget = std::make_unique<AuditLogsTabWidget>(&logs);
  widget->resize(700, 600);
  widget->show();
  // The delay leaves time to see the skeleton before the reply replaces it.
  server.setFault(QStringLiteral("GET orders/{id}/audit-logs"), StandinFault::delay(100).once());
  fireAndForget(logs.refreshOnEnter());
  QCoreApplication::processEvents();
  EXPECT_EQ(widget->shown(), AuditLogsTabWidget::Shown::skeleton);
  settle();
  EXPECT_EQ(widget->shown(), AuditLogsTabWidget::Shown::list);
  // There is one card for each group, not for each entry.
  EXPECT_EQ(widget->cards().size(), logs.groupedItems().size());
  EXPECT_EQ(widget->retentionNote(), nullptr) << "more pages: the end of the list is empty";
  EXPECT_FALSE(widget->loadingMore()->isLoading());

  // The seeded trail's newest group: a removed user, no device.
  QWidget* top = widget->cards().front();
  EXPECT_EQ(top->findChild<QLabel*>(QStringLiteral("auditLogActor"))->text(),
            tr("audit_log_usuario_removido"));
  // Without a device the label is not created at all, rather than left empty.
  EXPECT_EQ(top->findChild<QLabel*>(QStringLiteral("auditLogDevice")), nullptr);

  // Scrolling to the end loads page 2; then the note shows.
  QScrollBar* bar = widget->list()->verticalScrollBar();
  // Until the list is laid out the bar has no range, and moving it to its maximum would change
  // nothing.
  ASSERT_TRUE(testing_support::waitUntil([&] { return bar->maximum() > 0; }, 2000));
  // The test does not call loadMore() itself: reaching the end of the list must start it.
  bar->setValue(bar->maximum());
  ASSERT_TRUE(testing_support::waitUntil([&] { return fetches() == 2; }, 4000));
  settle();
  // Page 2 is the last page, so the note appears only now.
  ASSERT_NE(widget->retentionNote(), nullptr);
  EXPECT_EQ(qobject_cast<QLabel*>(widget->retentionNote())->text(),
            tr("audit_log_retencao_30_dias"));
}

TEST_F(AuditLogFixture, ThePageShowsForbiddenEmptyAndErrorWithRetry) {
  AuditLogsTabProvider& logs = make();
  widget = std::make_unique<AuditLogsTabWidget>(&logs);
  widget->resize(700, 600);
  widget->show();
  // The message page on screen (the tab keeps one of each kind).
  auto shownPage = [&]() -> zunaro::ErrorPage* {
    for (auto* page : widget->findChildren<zunaro::ErrorPage*>())
      if (page->isVisible()) return page;
    return nullptr;
  };
  // Gives an empty text when no message page is visible, so the comparison fails with a readable
  // result instead of going through a null pointer.
  auto message = [&] {
    auto* page = shownPage();
    return page ? page->messageLabel()->text() : QString();
  };

  server.setFault(QStringLiteral("GET orders/{id}/audit-logs"), StandinFault::drop());
  fireAndForget(logs.refreshOnEnter());
  settle();
  EXPECT_EQ(widget->shown(), AuditLogsTabWidget::Shown::error);
  EXPECT_EQ(message(), tr("audit_log_erro_carregar"));
  // Takes the place of the dropped connection on the same route. It is set before the click,
  // because the retry sends its request at once.
  server.setFault(QStringLiteral("GET orders/{id}/audit-logs"),
                  StandinFault::error(200, pageBody("[]"), "application/json").once());
  ASSERT_NE(shownPage(), nullptr);
  auto* retry = shownPage()->button();
  ASSERT_NE(retry, nullptr);
  QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
  // The first request was the dropped one. A second one shows that the button really loads again.
  ASSERT_TRUE(testing_support::waitUntil([&] { return fetches() == 2; }, 4000));
  settle();
  EXPECT_EQ(widget->shown(), AuditLogsTabWidget::Shown::empty);
  EXPECT_EQ(message(), tr("audit_log_vazio"));

  server.setFault(
      QStringLiteral("GET orders/{id}/audit-logs"),
      StandinFault::error(403, QJsonObject{{"code", 403}, {"message", "Sem permissão"}}));
  fireAndForget(logs.refreshOnEnter());
  settle();
  EXPECT_EQ(widget->shown(), AuditLogsTabWidget::Shown::forbidden);
  EXPECT_EQ(message(), tr("sem_permissao_visualizar_logs"));
  // Saves a picture only when the variable is set, so a normal run writes no file.
  if (const QByteArray out = qgetenv("ZUNARO_AUDIT_PNG"); !out.isEmpty()) {
    widget->grab().save(QString::fromUtf8(out) + QStringLiteral(".forbidden.png"));
  }
}

TEST_F(AuditLogFixture, AGroupOfHiddenEntriesKeepsItsCardWithDividerAndFooter) {
  AuditLogsTabProvider& logs = make();
  // Both entries are of actor 7 and fall in the same second, at .100 and .800, so they form one
  // group. The first changes only order_id and is hidden; the second also changes the name and
  // keeps its row with both changes.
  const QByteArray rows =
      "[{\"entity_type\":\"order_item\",\"action\":\"updated\",\"device\":\"Caixa 1\","
      "\"created_at\":\"2024-05-01T12:00:00.100000Z\",\"changes\":{\"order_id\":{\"before\":null,"
      "\"after\":\"a\"}},\"actor\":{\"id\":7,\"name\":\"Ana\",\"photo\":\"javascript:alert(1)\"}},"
      "{\"entity_type\":\"order_item\",\"action\":\"updated\",\"created_at\":"
      "\"2024-05-01T12:00:00.800000Z\",\"changes\":{\"order_id\":{\"before\":\"a\",\"after\":"
      "\"b\"},\"name\":{\"before\":\"X\",\"after\":\"Y\"}},\"actor\":{\"id\":7,\"name\":\"Ana\"}}]";
  server.setFault(QStringLiteral("GET orders/{id}/audit-logs"),
                  StandinFault::error(200, pageBody(rows), "application/json"));
  widget = std::make_unique<AuditLogsTabWidget>(&logs);
  widget->resize(700, 600);
  widget->show();
  fireAndForget(logs.refreshOnEnter());
  settle();
  ASSERT_EQ(widget->cards().size(), 1);
  QWidget* card = widget->cards().front();
  const auto rowsShown = card->findChildren<zunaro::AuditLogRow*>(QStringLiteral("auditLogRow"));
  ASSERT_EQ(rowsShown.size(), 1) << "the order_id-only entry has no row";
  // order_id has no translated label and shows under its raw name, while "name" gets its label.
  EXPECT_EQ(rowsShown.front()->detailsText(),
            "order_id: a → b\n" + tr("audit_log_field_name") + ": X → Y");
  // Painted, a line at a time.
  const QStringList painted = testing_support::shownTexts(rowsShown.front());
  EXPECT_TRUE(painted.contains("order_id: a → b")) << painted.join(u'|').toStdString();
  EXPECT_TRUE(painted.contains(tr("audit_log_field_name") + ": X → Y"))
      << painted.join(u'|').toStdString();
  // The divider belongs to the card and does not depend on how many rows it has.
  EXPECT_NE(card->findChild<QWidget*>(QStringLiteral("auditLogDivider")), nullptr);
  // The footer is the first (hidden) entry's: its device, and no picture
  // from a javascript: address.
  EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("auditLogDevice"))->text(), "Caixa 1");
  auto* avatar = card->findChild<zunaro::AuditLogAvatar*>();
  ASSERT_NE(avatar, nullptr);
  EXPECT_FALSE(avatar->url().has_value());
  // The entry is stored as 12:00 UTC and shown in the zone of the test run, three hours behind.
  // The fraction of the second is dropped.
  EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("auditLogTime"))->text(),
            "01/05/2024 09:00:00");

  // Only hidden entries: still a card, with no rows.
  const QByteArray hidden =
      "[{\"entity_type\":\"order_item\",\"action\":\"updated\",\"created_at\":"
      "\"2024-05-01T12:00:00Z\",\"changes\":{\"order_id\":{\"before\":null,\"after\":\"a\"}}}]";
  server.setFault(QStringLiteral("GET orders/{id}/audit-logs"),
                  StandinFault::error(200, pageBody(hidden), "application/json"));
  // The new reply replaces the list, so the earlier card is gone and a single one remains. The old
  // card pointer must not be used after this.
  fireAndForget(logs.refreshOnEnter());
  settle();
  ASSERT_EQ(widget->cards().size(), 1);
  card = widget->cards().front();
  EXPECT_TRUE(card->findChildren<zunaro::AuditLogRow*>().isEmpty());
  EXPECT_NE(card->findChild<QWidget*>(QStringLiteral("auditLogDivider")), nullptr);
  EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("auditLogActor"))->text(),
            tr("audit_log_usuario_removido"));
  // The body reports page 1 of 1, so the note for the end of the list shows even though no row is
  // visible.
  EXPECT_NE(widget->retentionNote(), nullptr);
}

TEST_F(AuditLogFixture, AnEntrysRowWrapsItsTextsToItsWidthAndTakesNoFocus) {
  const AuditLog entry =
      entryOf(R"({"entity_type":"order","action":"updated","created_at":"2024-05-01T12:00:00Z",)"
              R"("changes":{"observations":{"before":"Sem cebola e sem tomate, bem passado",)"
              R"("after":"Com cebola caramelizada e tomate seco, ao ponto para mal passado"}}})");
  QWidget host;
  auto* column = new QVBoxLayout(&host);
  column->setContentsMargins(0, 0, 0, 0);
  auto* row = new zunaro::AuditLogRow(entry, &host);
  column->addWidget(row);
  // Takes up the spare height of the host, so the row gets the height it asks for and not the full
  // 600.
  column->addStretch(1);
  const QString title = wording::titleFor(entry);
  const QString details = wording::buildDetails(entry).join(u'\n');
  ASSERT_FALSE(details.isEmpty());
  EXPECT_EQ(row->titleText(), title);
  EXPECT_EQ(row->detailsText(), details);
  EXPECT_EQ(row->accessibleName(), title);

  struct WidthCase {
    int width;
    bool wraps;
  };
  int wideHeight = 0;
  // The wide case must run first, since it records the height that the narrow case is compared
  // with.
  for (const WidthCase& c : {WidthCase{2400, false}, WidthCase{200, true}}) {
    host.resize(c.width, 600);
    host.show();
    QCoreApplication::processEvents();
    QStringList painted = testing_support::shownTexts(row);
    // Empty texts are taken out, so that the number of entries equals the number of painted lines.
    painted.removeAll(QString());
    // Every word is drawn, once.
    const QStringList words = painted.join(u' ').split(u' ', Qt::SkipEmptyParts);
    // Joining the painted lines and splitting them into words makes the check independent of where
    // they wrap. A word lost at a break or drawn twice would show up here.
    EXPECT_EQ(words, (title + u' ' + details)
                         .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        << c.width;
    if (c.wraps) {
      // Unwrapped there are two lines, one for the title and one for the details. More than two
      // means that at least one of them wrapped.
      EXPECT_GT(painted.size(), 2) << "one line each at " << c.width;
      EXPECT_GT(row->height(), wideHeight) << "the row grows with its lines";
    } else {
      EXPECT_EQ(painted, QStringList({title, details})) << c.width;
      wideHeight = row->height();
    }
    // The layout must give the row exactly the height it reports for its width, or lines would be
    // cut off or a gap left.
    EXPECT_EQ(row->height(), row->heightForWidth(row->width()));
  }
  // Nothing on it acts: Tab passes it by.
  EXPECT_EQ(row->focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(row->targets().isEmpty());
}

// ---- on the order view ---------------------------------------------------------------

TEST_F(AuditLogFixture, EnteringTheTabLoadsTheFirstPageEveryTime) {
  zunaro::DashboardStreams streams;
  testing_support::FakeFeedback feedback;
  zunaro::NotifierDefault sessionNotifier;
  zunaro::OrderViewDeps deps{*api, streams, feedback, {}};
  // Answers any dialog request with no order, so nothing waits for a user.
  deps.dialogs = [](zunaro::OrderViewDialogRequest) -> QCoro::Task<std::optional<zunaro::Order>> {
    co_return std::nullopt;
  };
  // This local holder is the one of the whole screen and hides the fixture's member, which stays
  // null here. settle() therefore cannot be used, and the waits are written out.
  auto holder = zunaro::OrderViewScreenProvider::fromRouteArguments(QVariantMap{{"id", kCounter1}},
                                                                    std::move(deps));
  zunaro::OrderViewSession session;
  // Grants this single permission and refuses all others. The log tab is expected as the last of
  // three.
  session.can = [](const QString& alias) { return alias == "view_order_audit_logs"; };
  session.useKds = [] { return false; };
  session.notifier = &sessionNotifier;
  session.api = api.get();
  session.feedback = &feedback;
  // The screen takes a raw pointer, so the provider is released to it. What both were given is
  // declared above and still exists when the screen is closed.
  auto screen = std::make_unique<zunaro::OrderViewScreen>(holder.release(), session);
  screen->resize(1280, 800);
  screen->show();
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return screen->body() == zunaro::OrderViewScreen::Body::normal; }, 8000));
  QCoreApplication::processEvents();
  ASSERT_EQ(screen->tabBar()->labels().size(), 3);
  EXPECT_EQ(screen->tabBar()->labels().last(), tr("registro_de_logs"));
  EXPECT_EQ(fetches(), 0) << "nothing loads before the tab is entered";

  auto* bar = screen->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {},
                    bar->segmentRect(zunaro::OrderViewScreen::kAuditLogTab).center());
  ASSERT_NE(screen->auditLogs(), nullptr);
  // Waits for the request and for its reply, since the page is examined right after.
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return fetches() == 1 && screen->auditLogs()->hasLoadedOnce(); }, 4000));
  QCoreApplication::processEvents();
  auto* page = screen->findChild<AuditLogsTabWidget*>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->shown(), AuditLogsTabWidget::Shown::list);
  EXPECT_FALSE(page->cards().isEmpty());
  EXPECT_EQ(server.requests(path()).last().query.queryItemValue("page"), "1");

  // Away and back: page 1 again, through the same holder.
  zunaro::AuditLogsTabProvider* logs = screen->auditLogs();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->segmentRect(0).center());
  QTest::mouseClick(bar, Qt::LeftButton, {},
                    bar->segmentRect(zunaro::OrderViewScreen::kAuditLogTab).center());
  ASSERT_TRUE(testing_support::waitUntil([&] { return fetches() == 2; }, 4000));
  EXPECT_EQ(screen->auditLogs(), logs);
  // The second load has to end before the view is closed, so the closing is tested with nothing in
  // flight.
  ASSERT_TRUE(testing_support::waitUntil([&] { return !logs->isInFlight(); }, 4000));

  // Closing the view disposes the holder.
  QPointer<zunaro::AuditLogsTabProvider> kept(logs);
  screen.reset();
  EXPECT_TRUE(kept.isNull() || kept->isDisposed());

  // Rendered for a look: ZUNARO_AUDIT_PNG names the file.
  if (const QByteArray out = qgetenv("ZUNARO_AUDIT_PNG"); !out.isEmpty()) {
    // Switches the texts to Brazilian Portuguese for the picture. The checks above ran before this
    // scope exists.
    zunaro::LocalizationScope l10n;
    l10n.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    l10n.setContextProbe([] { return true; });
    server.orders().addAuditEntries(kCounter1, 3);
    // This fills the fixture's own holder, so settle() can be used from here on.
    AuditLogsTabProvider& shown = make();
    widget = std::make_unique<AuditLogsTabWidget>(&shown);
    widget->resize(720, 900);
    widget->show();
    fireAndForget(shown.refreshOnEnter());
    settle();
    QCoreApplication::processEvents();
    widget->grab().save(QString::fromUtf8(out));
    // Destroyed while the localization scope still exists, not later in TearDown.
    widget.reset();
  }
}

// ---- grouping and hidden entries ---------------------------------------------------

TEST(AuditLogGrouping, OnlyNeighboursOfOneActorAndSecondShareACard) {
  // The first two lie in second 00 and join, although .100 and .900 are 0.8 s apart. The third,
  // only 0.1 s later, falls in second 01 and starts a new group. The next two go back to second 00
  // but differ in their actor. The last two have no actor, once by a missing key and once by null,
  // and join.
  std::vector<AuditLog> entries = {
      entryOf(R"({"created_at":"2024-05-01T12:00:00.100Z","actor":{"id":1}})"),
      entryOf(R"({"created_at":"2024-05-01T12:00:00.900Z","actor":{"id":1}})"),
      entryOf(R"({"created_at":"2024-05-01T12:00:01.000Z","actor":{"id":1}})"),
      entryOf(R"({"created_at":"2024-05-01T12:00:00.500Z","actor":{"id":1}})"),
      entryOf(R"({"created_at":"2024-05-01T12:00:00.500Z","actor":{"id":2}})"),
      entryOf(R"({"created_at":"2024-05-01T12:00:05.100Z"})"),
      entryOf(R"({"created_at":"2024-05-01T12:00:05.700Z","actor":null})"),
  };
  const auto groups = zunaro::groupAuditLogs(entries);
  QList<int> sizes;
  for (const auto& group : groups) sizes.append(int(group.size()));
  // Same second and actor further down starts anew; another actor in the
  // same second is its own card; actor-less entries share id 0.
  EXPECT_EQ(sizes, (QList<int>{2, 1, 1, 1, 2}));
  // An empty list gives no group, not one empty group.
  EXPECT_TRUE(zunaro::groupAuditLogs({}).isEmpty());
}

TEST(AuditLogGrouping, OnlyUpdatesOfOrderIdAloneAreHidden) {
  // An entry is hidden when its action is "updated" and order_id is its one changed field. A
  // second field, another action or no changes at all keeps it visible, whether "changes" is an
  // empty list or missing.
  struct Case {
    const char* json;
    bool hidden;
  } cases[] = {
      {R"({"action":"updated","changes":{"order_id":{"before":1,"after":2}}})", true},
      {R"({"action":"updated","changes":{"order_id":{"after":2},"name":{"after":"x"}}})", false},
      {R"({"action":"updated","changes":[]})", false},
      {R"({"action":"updated"})", false},
      {R"({"action":"created","changes":{"order_id":{"after":2}}})", false},
      {R"({"action":"transferred_in","changes":{"order_id":{"after":2}}})", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wording::shouldSuppress(entryOf(c.json)), c.hidden) << c.json;
  }
}

// ---- wording (TZ America/Sao_Paulo, fixed by the test main) -------------------------

TEST(AuditLogWording, TitlesByEntityActionAndTransfer) {
  // A transfer title names the other order when the snapshot has a name for it: from_order_name
  // for lines that came in, to_order_name for lines that left. An empty or missing name leads to
  // the title without one.
  struct Case {
    const char* json;
    // Empty when no title fits: a transfer of something other than an order item, an unknown
    // action or a missing entity type.
    QString title;
  } cases[] = {
      {R"({"entity_type":"order","action":"created"})", tr("audit_log_title_order_created")},
      {R"({"entity_type":"order_item","action":"updated"})", tr("audit_log_title_item_updated")},
      {R"({"entity_type":"additional","action":"deleted"})",
       tr("audit_log_title_additional_deleted")},
      {R"({"entity_type":"flavor","action":"created"})", tr("audit_log_title_flavor_created")},
      {R"({"entity_type":"option","action":"updated"})", tr("audit_log_title_option_updated")},
      {R"({"entity_type":"payment","action":"deleted"})", tr("audit_log_title_payment_deleted")},
      {R"({"entity_type":"order_item","action":"transferred_in",
           "snapshot":{"from_order_name":"Mesa 3"}})",
       tr("audit_log_title_item_transferred_in_from").replace('#', "Mesa 3")},
      {R"({"entity_type":"order_item","action":"transferred_out",
           "snapshot":{"to_order_name":"Balcão 2"}})",
       tr("audit_log_title_item_transferred_out_to").replace('#', "Balcão 2")},
      {R"({"entity_type":"order_item","action":"transferred_in",
           "snapshot":{"from_order_name":""}})",
       tr("audit_log_title_item_transferred_in")},
      {R"({"entity_type":"order_item","action":"transferred_out"})",
       tr("audit_log_title_item_transferred_out")},
      {R"({"entity_type":"additional","action":"transferred_in"})", QString()},
      {R"({"entity_type":"order","action":"archived"})", QString()},
      {R"({"action":"created"})", QString()},
  };
  for (const Case& c : cases) EXPECT_EQ(wording::titleFor(entryOf(c.json)), c.title) << c.json;
}

TEST(AuditLogWording, DetailLinesFromSnapshotsAndChanges) {
  // An amount of 1 is not written, 2 becomes "2x" and 2.5 becomes "2,5x" with a decimal comma.
  // Values may come as numbers or as text: "10.5" reads as 10.5, while "doze" is no number and
  // gives no line.
  struct Case {
    // In an option the group and option names are joined by a colon, and the extra value is added
    // with a plus sign. An extra value of 0 is left out, and without an option name only "Ponto:"
    // remains.
    const char* json;
    // An empty list means that the entry shows no details, as with an empty or missing snapshot,
    // an unknown action or an entity type that is not given.
    QStringList lines;
  } cases[] = {
      {R"({"entity_type":"order_item","action":"created",
           "snapshot":{"amount":2,"name":"Coca-Cola","value":10}})",
       {"2x Coca-Cola (" + money(10) + ")"}},
      {R"({"entity_type":"order_item","action":"deleted",
           "snapshot":{"amount":1,"name":"Coca-Cola","value":"10.5"}})",
       {"Coca-Cola (" + money(10.5) + ")"}},
      {R"({"entity_type":"flavor","action":"created","snapshot":{"amount":2.5,"name":"Calabresa"}})",
       {"2,5x Calabresa"}},
      {R"({"entity_type":"additional","action":"created","snapshot":{"value":3}})",
       {"(" + money(3) + ")"}},
      {R"({"entity_type":"additional","action":"created","snapshot":{"amount":"abc","name":""}})",
       {}},
      {R"({"entity_type":"additional","action":"created","snapshot":{}})", {}},
      {R"({"entity_type":"option","action":"created",
           "snapshot":{"amount":2,"group_name":"Ponto","option_name":"Mal passada","extra_value":1.5}})",
       {"2x Ponto: Mal passada (+" + money(1.5) + ")"}},
      {R"({"entity_type":"option","action":"created",
           "snapshot":{"amount":1,"group_name":"Ponto","extra_value":0}})",
       {"Ponto:"}},
      {R"({"entity_type":"payment","action":"created","snapshot":{"value":"12.50"}})",
       {money(12.5)}},
      {R"({"entity_type":"payment","action":"created","snapshot":{"value":"doze"}})", {}},
      {R"({"entity_type":"order","action":"created","snapshot":{"name":"Mesa 4","id":"x"}})",
       {"Mesa 4"}},
      {R"({"entity_type":"order","action":"deleted","snapshot":{"name":"","id":42}})", {"#42"}},
      {R"({"entity_type":"order","action":"deleted","snapshot":{}})", {}},
      {R"({"entity_type":"order","action":"created"})", {}},
      {R"({"action":"created","snapshot":{"name":"x"}})", {}},
      {R"({"entity_type":"order_item","action":"transferred_in",
           "snapshot":{"items":[{"amount":3,"name":"Pastel"},7,{},{"name":"Suco","value":5}]}})",
       {"3x Pastel", "Suco (" + money(5) + ")"}},
      {R"({"entity_type":"order_item","action":"transferred_out","snapshot":{"items":[]}})", {}},
      {R"({"entity_type":"order","action":"updated","changes":{
           "status":{"before":"opened","after":"closed"},
           "discount":{"before":null,"after":"5"},
           "is_locked":{"before":false,"after":true},
           "mystery":{"before":1,"after":2.0}}})",
       {tr("audit_log_field_status") + ": " + tr("aberto") + " → " + tr("fechado"),
        tr("audit_log_field_discount") + ": — → " + money(5),
        tr("audit_log_field_is_locked") + ": " + tr("nao") + " → " + tr("sim"), "mystery: 1 → 2"}},
      {R"({"entity_type":"order","action":"whatever","changes":{"name":{"after":"x"}}})", {}},
  };
  // Two rules are easy to miss in the table. Of the four items in the transfer, 7 and {} give no
  // line, so two lines remain. An order without a name falls back to its numeric id, as in "#42",
  // but not to a text id such as "x".
  for (const Case& c : cases) {
    EXPECT_EQ(wording::buildDetails(entryOf(c.json)), c.lines) << c.json;
  }
}

TEST(AuditLogWording, InPortugueseTheWordsReadAsSentences) {
  // Lasts for this test only, so the real words can be compared here while the other tests compare
  // through translation keys.
  zunaro::LocalizationScope l10n;
  l10n.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
  l10n.setContextProbe([] { return true; });
  EXPECT_EQ(wording::titleFor(entryOf(R"({"entity_type":"order_item","action":"transferred_in",
                                         "snapshot":{"from_order_name":"Mesa 3"}})")),
            QStringLiteral("Itens recebidos de Mesa 3"));
  // The lines follow the order of the changes in the entry: status first, then is_open.
  EXPECT_EQ(wording::buildDetails(entryOf(R"({"entity_type":"order","action":"updated",
      "changes":{"status":{"before":"opened","after":"closed"},"is_open":{"before":true,"after":false}}})")),
            (QStringList{QStringLiteral("Status: Aberto → Fechado"),
                         wording::fieldLabel("is_open") + QStringLiteral(": Sim → Não")}));
}

TEST(AuditLogWording, FieldLabels) {
  EXPECT_EQ(wording::fieldLabel("is_credit"), tr("audit_log_field_is_credit"));
  // Two field names share one label, so a change of either reads the same.
  EXPECT_EQ(wording::fieldLabel("is_credit_paid"), tr("audit_log_field_is_credit"));
  EXPECT_EQ(wording::fieldLabel("kds_status"), tr("audit_log_field_kds_status"));
  EXPECT_EQ(wording::fieldLabel("cash_change_value"), tr("audit_log_field_cash_change_value"));
  // Comparing with the translation alone would also pass if both sides gave back the raw name, so
  // this makes sure a real label was found.
  EXPECT_NE(wording::fieldLabel("cash_change_value"), QStringLiteral("cash_change_value"));
  // A field without a label keeps its raw name. The lookup minds upper and lower case, so "Status"
  // is not taken for "status".
  EXPECT_EQ(wording::fieldLabel("order_id"), QStringLiteral("order_id"));
  EXPECT_EQ(wording::fieldLabel("Status"), QStringLiteral("Status"));
}

TEST(AuditLogWording, ValuesByFieldWithDatesReadAsUtc) {
  // The expected hours hold only in this zone, three hours behind UTC on the dates used, so the
  // test stops at once if the run was set up differently.
  ASSERT_EQ(qgetenv("TZ"), QByteArray("America/Sao_Paulo"));
  // The field decides how a value reads. "opened" is translated under status but stays raw under
  // kds_status, and so does "Opened", because the case differs. Text without a translation is
  // shown unchanged.
  struct Case {
    const char* field;
    // Dates without a zone are read as UTC: 12:00 becomes 09:00. With -03:00 the same hour is
    // 15:00 UTC and shows as 12:00. A date alone is not shifted and shows 00:00. An impossible
    // date such as month 13, or one without a day, comes back as it was written.
    const char* json;
    // Money fields accept numbers and numeric text. Other text is not turned into 0: "abc" stays
    // as it is, and a date in delivery_value still reads as a date. A plain 2.0 becomes "2", and
    // 2.5 keeps its point, unlike the amounts in the detail lines. Objects are written as compact
    // JSON.
    QString text;
  } cases[] = {
      {"name", "null", QStringLiteral("—")},
      {"is_open", "true", tr("sim")},
      {"needs_cleaning", "false", tr("nao")},
      {"discount", "5.5", money(5.5)},
      {"cost", "\"7.25\"", money(7.25)},
      {"cash_change_value", "0", money(0)},
      {"discount", "\"abc\"", "abc"},
      {"delivery_value", "\"2024-05-01T12:00:00\"", "01/05/2024 09:00"},
      {"value", "\"local\"", "local"},
      {"status", "\"opened\"", tr("aberto")},
      {"status", "\"Opened\"", "Opened"},
      {"status", "\"pending\"", tr("pendente")},
      {"kds_status", "\"preparing\"", tr("preparando")},
      {"kds_status", "\"opened\"", "opened"},
      {"order_type", "\"withdrawal\"", tr("retirada")},
      {"order_type", "\"table\"", tr("mesa")},
      {"discount_type", "\"percent\"", tr("audit_log_value_percent")},
      {"origin", "\"online_menu\"", tr("cardapio_digital")},
      {"event_date", "\"2024-05-01T12:00:00\"", "01/05/2024 09:00"},
      {"event_date", "\"2024-05-01 12:00:00\"", "01/05/2024 09:00"},
      {"event_date", "\"2024-05-01T12:00:00.000000Z\"", "01/05/2024 09:00"},
      {"event_date", "\"2024-05-01T12:00:00-03:00\"", "01/05/2024 12:00"},
      {"event_date", "\"2024-05-01T15:00:00Z\"", "01/05/2024 12:00"},
      {"event_date", "\"2024-05-01T15:00:00+0000\"", "01/05/2024 12:00"},
      {"event_date", "\"2024-05-01\"", "01/05/2024 00:00"},
      {"event_date", "\"2024-13-45T00:00:00\"", "2024-13-45T00:00:00"},
      {"event_date", "\"2024-05\"", "2024-05"},
      {"amount", "2.0", "2"},
      {"amount", "2.5", "2.5"},
      {"peoples_couvert", "3", "3"},
      {"observations", "\"<b>sem</b> cebola\"", "<b>sem</b> cebola"},
      {"address", "{\"street\":\"A\"}", "{\"street\":\"A\"}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wording::formatChangeValue(c.field, jsonOf(c.json)), c.text)
        << c.field << " " << c.json;
  }
}

TEST(AuditLogWording, ActionColoursAndAvatarAddresses) {
  using zunaro::AuditLogActionEnum;
  EXPECT_EQ(wording::actionColor(AuditLogActionEnum::created), 0xFF2E7D32u);
  EXPECT_EQ(wording::actionColor(AuditLogActionEnum::updated), 0xFFB26A00u);
  EXPECT_EQ(wording::actionColor(AuditLogActionEnum::deleted), 0xFFC62828u);
  EXPECT_EQ(wording::actionColor(AuditLogActionEnum::transferredOut), 0xFF1565C0u);
  // An entry whose action is missing or unknown has a colour of its own.
  EXPECT_EQ(wording::actionColor(std::nullopt), 0xFF757575u);

  // The thumbnail wins over the photo as soon as it is given: an empty one leads to the icon even
  // with a usable photo beside it. The addresses that pass begin with http or https; javascript,
  // file and data addresses and a path without a host give none.
  struct Case {
    // One actor uses a raw string with its own delimiter, because its text contains a closing
    // bracket followed by a quote, which would end an ordinary raw string early.
    const char* actor;
    QString url;  // empty: the person icon
  } cases[] = {
      {R"({"id":1,"photo":"https://cdn.x/p.png","photo_thumb":"https://cdn.x/t.png"})",
       "https://cdn.x/t.png"},
      {R"({"id":1,"photo":"http://cdn.x/p.png"})", "http://cdn.x/p.png"},
      {R"({"id":1,"photo":"https://cdn.x/p.png","photo_thumb":""})", ""},
      {R"j({"id":1,"photo":"javascript:alert(1)"})j", ""},
      {R"({"id":1,"photo":"file:///etc/passwd"})", ""},
      {R"({"id":1,"photo":"data:image/png;base64,AAAA"})", ""},
      {R"({"id":1,"photo":"/storage/p.png"})", ""},
      {R"({"id":1,"photo":null})", ""},
  };
  for (const Case& c : cases) {
    const AuditLog entry = entryOf(("{\"actor\":" + QByteArray(c.actor) + "}").constData());
    const auto url = zunaro::auditLogAvatarUrl(entry);
    // No address is compared as an empty text, so one column of the table serves both outcomes.
    EXPECT_EQ(url ? url->toString() : QString(), c.url) << c.actor;
  }
  // An entry without any actor must be handled as well, not only an actor without a photo.
  EXPECT_FALSE(zunaro::auditLogAvatarUrl(entryOf("{}")).has_value());
}

}  // namespace
}  // namespace audit_log_test
