// The closed and archived order lists' holders against the stand-in's own
// order store: the request bodies, the date checks, the order view's
// hand-back, delete, paging, a superseded reply and a refused permission.
#include <gtest/gtest.h>

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

#include "feedback/feedback.h"
#include "provider/order_list_screen_provider.h"
#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "standin_fault.h"
#include "standin_orders.h"
#include "standin_request.h"
#include "standin_server.h"
#include "support/fake_feedback.h"
#include "support/standin_api_fixture.h"
#include "support/test_support.h"
#include "utils/logging/error_logger.h"

namespace {

using zunaro::ArchivedOrdersScreenProvider;
using zunaro::ClosedOrdersScreenProvider;
using zunaro::Order;
using zunaro::OrderListScreenProvider;

// Selects the concrete holder that make() builds; the parameterised cases below carry it so one
// test body can serve both lists.
enum class ListKind { closed, archived };

// Pads n with zeros to the twelve digits of an id's last group, so 900 gives
// 9b1c0d3e-0000-4000-8000-000000000900.
QString orderListId(int n) {
  return QStringLiteral("9b1c0d3e-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

// Closed orders today, archived open orders today, one closed yesterday.
QJsonArray orderListSeed(int closedToday, int archivedToday) {
  QJsonArray seed;
  // One counter runs through both loops and the final order, which keeps the ids unique. With 3
  // closed and 2 archived, the closed ones get 900 to 902, the archived ones 903 and 904, and
  // yesterday's gets 905.
  int n = 900;
  for (int i = 0; i < closedToday; ++i, ++n)
    seed.append(QJsonObject{{"id", orderListId(n)},
                            {"name", QStringLiteral("Fechado %1").arg(i)},
                            {"order_type", "local"},
                            {"status", "closed"},
                            {"is_open", false},
                            {"created_at", "today-2m"},
                            {"close_date", "today-1m"}});
  // These stay in status opened and carry the archived flag, so it is the flag that puts them in
  // the archived list.
  for (int i = 0; i < archivedToday; ++i, ++n)
    seed.append(QJsonObject{{"id", orderListId(n)},
                            {"name", QStringLiteral("Arquivado %1").arg(i)},
                            {"order_type", "local"},
                            {"status", "opened"},
                            {"archived", true},
                            {"created_at", "today-1m"}});
  // Its dates lie a full day back, outside today's range, so it should never show up in a list
  // opened with the default dates.
  seed.append(QJsonObject{{"id", orderListId(n)},
                          {"name", "Fechado ontem"},
                          {"order_type", "local"},
                          {"status", "closed"},
                          {"is_open", false},
                          {"created_at", "now-1d"},
                          {"close_date", "now-1d"}});
  return seed;
}

// Tests call make() to build a holder on the seeded server, act on it, then wait on a running
// count of finished loads. Only one holder exists at a time, and the helpers read whichever one is
// current.
class OrderListFixture : public testing_support::StandinApiFixture {
 protected:
  void SetUp() override {
    // A fatal failure inside the base SetUp only returns from that function; the macro stops this
    // one too, before it touches the server.
    ASSERT_NO_FATAL_FAILURE(StandinApiFixture::SetUp());
    // Tests that do not reseed count on these numbers: three closed orders and two archived ones.
    seed(3, 2);
  }

  void TearDown() override {
    // The holder goes before the base fixture is torn down, because it was built on that fixture's
    // api, store and logger. The check covers a test that never called make().
    if (holder) holder->dispose();
    holder.reset();
    StandinApiFixture::TearDown();
  }

  void seed(int closedToday, int archivedToday) {
    // The seed's dates are relative, such as today-2m, so the current time is handed over along
    // with them.
    server.orders().loadSeed(orderListSeed(closedToday, archivedToday),
                             QDateTime::currentDateTime());
  }

  // Replaces any earlier holder. Pass wait as false when the opening request is not going to be
  // answered; otherwise the call returns once the opening load has ended, well or badly.
  OrderListScreenProvider& make(ListKind kind, bool wait = true) {
    zunaro::OrderListDeps deps{*api, *store, feedback,
                               [this](const Order&, int index, std::function<void()> onConfirm) {
                                 // Stands in for the confirmation dialog: it notes the index and
                                 // agrees at once, so a delete goes ahead within the same
                                 // popUpMenuClick() call.
                                 askedIndex = index;
                                 onConfirm();
                               },
                               logger.get()};
    if (kind == ListKind::closed) {
      holder = std::make_unique<ClosedOrdersScreenProvider>(std::move(deps));
    } else {
      holder = std::make_unique<ArchivedOrdersScreenProvider>(std::move(deps));
    }
    // The count restarts with each holder. The signal is connected only after construction, so
    // waiting for one load relies on the opening load ending later than the constructor.
    loadsEnded = 0;
    QObject::connect(holder.get(), &OrderListScreenProvider::loadEnded, [this] { ++loadsEnded; });
    if (wait) waitForLoads(1);
    return *holder;
  }

  // The total counts from make(), not from the previous wait: the opening load is 1, so a test
  // that filters once waits for 2. A time-out records a failure but leaves only this helper, so
  // the calling test runs on.
  void waitForLoads(int total) {
    ASSERT_TRUE(testing_support::waitUntil([&] { return loadsEnded >= total; }))
        << "loads ended: " << loadsEnded;
  }

  int listRequests() const { return int(server.requests(QStringLiteral("orders/list")).size()); }
  // Gives an empty body when no list request has been sent, so a comparison fails instead of
  // reading past the end.
  QByteArray lastListBody() const {
    const auto requests = server.requests(QStringLiteral("orders/list"));
    return requests.isEmpty() ? QByteArray() : requests.last().body;
  }
  QStringList names() const {
    QStringList out;
    for (const Order& order : holder->items()) out << order.name;
    return out;
  }
  QStringList toastTexts() const {
    QStringList texts;
    for (const auto& toast : feedback.toasts) texts << toast.message;
    return texts;
  }

  // Today's local day, 00:00:00 to 23:59:59, in UTC (São Paulo: UTC-3).
  static QString todayStartUtc() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + " 03:00:00";
  }
  static QString todayEndUtc() {
    // The end of the local day falls on the next UTC date: 23:59:59 plus three hours is 02:59:59 a
    // day later.
    return QDate::currentDate().addDays(1).toString(QStringLiteral("yyyy-MM-dd")) + " 02:59:59";
  }
  // The day in the form the filter's date fields are typed in, unlike the yyyy-MM-dd form of the
  // request body.
  static QString todayLocal() {
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
  }

  testing_support::FakeFeedback feedback;
  std::unique_ptr<OrderListScreenProvider> holder;
  int loadsEnded{0};
  // Stays at -1 until a confirmation is asked for.
  int askedIndex{-1};
};

// The stored sort is in the preferences before the holder opens; the description plays the text
// typed in the name filter, and an empty one means that no filter is applied.
struct BodyCase {
  const char* name;
  ListKind kind;
  const char* storedSort;  // "" none
  const char* description;
  const char* expected;  // %1 start, %2 end
};

class OrderListBody : public OrderListFixture, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(OrderListBody, KeysInOrder) {
  const BodyCase& c = GetParam();
  // This has to come before make(), because the opening request already carries the sort order.
  if (*c.storedSort) store->setString(QStringLiteral("orderSortType"), c.storedSort);
  OrderListScreenProvider& list = make(c.kind);
  if (*c.description) {
    // The test does the trimming itself. Three spaces become an empty text, then no name at all,
    // and the body must then have no name key rather than an empty one.
    list.filter().name = QString::fromUtf8(c.description).trimmed();
    if (list.filter().name->isEmpty()) list.filter().name.reset();
    // Filtering sends a second request, and waiting for it makes lastListBody() return the
    // filtered body instead of the opening one.
    list.onFilter(list.filter());
    waitForLoads(2);
  }
  // The raw text is compared, so the order of the keys and the number formatting count as well as
  // the values.
  EXPECT_EQ(QString::fromUtf8(lastListBody()),
            QString::fromUtf8(c.expected).arg(todayStartUtc(), todayEndUtc()));
}

// The closed list sorts by closeDateDesc even with createdAtDesc stored, while the archived list
// follows the stored sort and falls back to alphabetical when there is none.
INSTANTIATE_TEST_SUITE_P(
    Bodies, OrderListBody,
    ::testing::Values(
        BodyCase{
            "closed_opening", ListKind::closed, "createdAtDesc", "",
            R"({"page":1,"per_page":45,"status":"closed","date_ini":"%1","date_end":"%2","sort_by":"closeDateDesc"})"},
        BodyCase{
            "closed_with_name", ListKind::closed, "", "Mesa",
            R"({"page":1,"per_page":45,"status":"closed","name":"Mesa","date_ini":"%1","date_end":"%2","sort_by":"closeDateDesc"})"},
        BodyCase{
            "closed_spaces_only_name", ListKind::closed, "", "   ",
            R"({"page":1,"per_page":45,"status":"closed","date_ini":"%1","date_end":"%2","sort_by":"closeDateDesc"})"},
        BodyCase{
            "archived_stored_sort", ListKind::archived, "createdAtDesc", "",
            R"({"page":1,"per_page":45,"status":"archived","date_ini":"%1","date_end":"%2","sort_by":"createdAtDesc"})"},
        BodyCase{
            "archived_default_sort", ListKind::archived, "", "",
            R"({"page":1,"per_page":45,"status":"archived","date_ini":"%1","date_end":"%2","sort_by":"alphabetical"})"}),
    [](const auto& info) { return std::string(info.param.name); });

struct DateCase {
  const char* name;
  const char* start;  // %1: today dd/MM/yyyy
  const char* end;
  const char* warning;
};

class ClosedDateCheck : public OrderListFixture, public ::testing::WithParamInterface<DateCase> {};

// A refused date still ends the load, which is why the second wait succeeds although no request
// goes out. The earlier orders stay on screen, with a warning toast and no error state.
TEST_P(ClosedDateCheck, RefusedBeforeSending) {
  const DateCase& c = GetParam();
  OrderListScreenProvider& list = make(ListKind::closed);
  const QStringList before = names();
  const int sent = listRequests();
  // Texts without a %1 pass through arg() unchanged, so the 31 February cases keep their fixed
  // date while the others get today's.
  list.filter().dateIni = QString::fromUtf8(c.start).arg(todayLocal());
  list.filter().dateEnd = QString::fromUtf8(c.end).arg(todayLocal());
  list.onFilter(list.filter());
  waitForLoads(2);
  // The count taken before filtering must not move, which proves that the check happens before
  // anything is sent.
  EXPECT_EQ(listRequests(), sent);
  ASSERT_FALSE(feedback.toasts.empty());
  EXPECT_EQ(feedback.toasts.back().message, QString::fromUtf8(c.warning));
  EXPECT_EQ(feedback.toasts.back().options.type, zunaro::ToastOverlayTypeEnum::warn);
  EXPECT_EQ(names(), before);
  EXPECT_FALSE(list.isLoading());
  EXPECT_FALSE(list.hasError());
}

// When both dates are bad, only the start is reported as the latest toast, so the start is checked
// first. An empty end is refused just like an impossible hour.
INSTANTIATE_TEST_SUITE_P(
    Dates, ClosedDateCheck,
    ::testing::Values(
        DateCase{"no_31_february", "31/02/2026 10:00:00", "%1 23:59:59",
                 "Informe a data inicial válida"},
        DateCase{"hour_25_start", "%1 25:00:00", "%1 23:59:59", "Informe a data inicial válida"},
        DateCase{"start_checked_first", "%1 25:00:00", "31/02/2026 10:00:00",
                 "Informe a data inicial válida"},
        DateCase{"bad_end", "%1 00:00:00", "%1 25:00:59", "Informe a data final válida"},
        DateCase{"empty_end", "%1 00:00:00", "", "Informe a data final válida"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the closed list, the archived one does not refuse a bad date: the start goes out
// untouched and without a warning, while the valid end is still converted to UTC.
TEST_F(OrderListFixture, ArchivedSendsAnUnparsableStartAsTyped) {
  OrderListScreenProvider& list = make(ListKind::archived);
  // A time with no date before it, which cannot be read as a date and time.
  list.filter().dateIni = QStringLiteral(" 00:00:00");
  list.onFilter(list.filter());
  waitForLoads(2);
  const QJsonObject body = QJsonDocument::fromJson(lastListBody()).object();
  EXPECT_EQ(body.value("date_ini").toString(), " 00:00:00");
  EXPECT_EQ(body.value("date_end").toString(), todayEndUtc());
  EXPECT_TRUE(feedback.toasts.empty());
}

TEST_F(OrderListFixture, OpensOnTodaysOrdersMostRecentlyClosedFirst) {
  OrderListScreenProvider& closed = make(ListKind::closed);
  EXPECT_EQ(closed.items().size(), 3);
  EXPECT_FALSE(names().contains("Fechado ontem"));
  // The first holder is shut down before make() replaces it with the archived one.
  holder->dispose();
  make(ListKind::archived);
  EXPECT_EQ(names(), (QStringList{"Arquivado 0", "Arquivado 1"}));
}

// The close date, the flag and the status are what the order comes back with; stays says whether
// its list should still show it.
struct ReturnCase {
  const char* name;
  ListKind kind;
  bool closeDate;
  bool archived;
  const char* status;
  bool stays;
};

class ReturnedOrder : public OrderListFixture, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnedOrder, KeepRule) {
  const ReturnCase& c = GetParam();
  OrderListScreenProvider& list = make(c.kind);
  // The case works on index 1, so that a kept order can be seen to hold its place behind another.
  ASSERT_GE(list.items().size(), 2);
  // This is a copy, so the edits below reach the list only through replaceItem().
  Order returned = list.items().at(1);
  const qsizetype count = list.items().size();
  returned.name = QStringLiteral("Devolvido");
  returned.closeDate =
      c.closeDate ? std::optional<QDateTime>(QDateTime::currentDateTime()) : std::nullopt;
  returned.archived = c.archived;
  returned.status = QString::fromUtf8(c.status);
  list.replaceItem(returned);
  if (c.stays) {
    ASSERT_EQ(list.items().size(), count);
    EXPECT_EQ(list.items().at(1).name, "Devolvido");
  } else {
    EXPECT_EQ(list.items().size(), count - 1);
    EXPECT_FALSE(names().contains("Devolvido"));
  }
}

// A closed order leaves its list once its close date is gone. An archived one leaves when the flag
// is cleared, but also when it is closed or canceled with the flag still set.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReturnedOrder,
    ::testing::Values(
        ReturnCase{"closed_still_closed", ListKind::closed, true, false, "closed", true},
        ReturnCase{"closed_reopened", ListKind::closed, false, false, "opened", false},
        ReturnCase{"archived_still_archived_open", ListKind::archived, false, true, "opened", true},
        ReturnCase{"archived_unarchived", ListKind::archived, false, false, "opened", false},
        ReturnCase{"archived_closed", ListKind::archived, true, true, "closed", false},
        ReturnCase{"archived_canceled", ListKind::archived, false, true, "canceled", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrderListFixture, UnknownReturnedOrderChangesNothing) {
  OrderListScreenProvider& list = make(ListKind::closed);
  const QStringList before = names();
  Order stranger = list.items().first();
  stranger.id = QStringLiteral("nobody");
  // Without a close date a known order would be removed from this list. With an unknown id,
  // nothing may be removed and nothing added.
  stranger.closeDate.reset();
  list.replaceItem(stranger);
  EXPECT_EQ(names(), before);
}

// onSaved() skips the keep rule that replaceItem() applies: this order is closed and no longer
// archived, yet its card is updated in place instead of leaving the list.
TEST_F(OrderListFixture, ArchivedEditReplacesTheCardWhateverItsState) {
  // The cast holds because ListKind::archived makes the fixture build an
  // ArchivedOrdersScreenProvider.
  auto& list = static_cast<ArchivedOrdersScreenProvider&>(make(ListKind::archived));
  Order saved = list.items().first();
  saved.closeDate = QDateTime::currentDateTime();
  saved.archived = false;
  saved.name = QStringLiteral("Salvo");
  list.onSaved(saved);
  ASSERT_EQ(list.items().size(), 2);
  EXPECT_EQ(list.items().first().name, "Salvo");
}

TEST_F(OrderListFixture, ArchivedMenuUpdateOpensTheSheetAndOthersAreNotImplemented) {
  auto& list = static_cast<ArchivedOrdersScreenProvider&>(make(ListKind::archived));
  QStringList opened;
  // The callback replaces the edit sheet and records the id it was asked to open, so the check
  // below also proves that it ran exactly once.
  list.setOpenRegister([&opened](const Order& order) { opened << order.id; });
  list.popUpMenuClick(list.items().first(), 0, QStringLiteral("update"));
  EXPECT_EQ(opened, QStringList{list.items().first().id});
  list.popUpMenuClick(list.items().first(), 0, QStringLiteral("print"));
  ASSERT_FALSE(feedback.toasts.empty());
  EXPECT_EQ(feedback.toasts.back().message, "Método não implementado ainda");
  EXPECT_EQ(feedback.toasts.back().options.type, zunaro::ToastOverlayTypeEnum::error);
}

TEST_F(OrderListFixture, DeleteAfterConfirmationRemovesTheOrderAtTheServer) {
  OrderListScreenProvider& list = make(ListKind::closed);
  // Copied, because the list drops its own element during the click and the id is still needed
  // afterwards.
  const Order victim = list.items().at(1);
  list.popUpMenuClick(victim, 1, QStringLiteral("delete"));
  EXPECT_EQ(askedIndex, 1);
  EXPECT_EQ(list.items().size(), 2);  // removed at once
  // The card goes before the server has answered, so the request has to be waited for separately.
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return !server.requests(QStringLiteral("orders/") + victim.id).isEmpty(); }));
  EXPECT_EQ(server.requests(QStringLiteral("orders/") + victim.id).first().method, "DELETE");
  EXPECT_EQ(list.items().size(), 2);
  EXPECT_TRUE(feedback.toasts.empty());
}

struct DeleteFailure {
  const char* name;
  int status;
  const char* body;  // JSON
  const char* toast;
};

class DeleteFails : public OrderListFixture, public ::testing::WithParamInterface<DeleteFailure> {};

// deleteOrder() is called directly, skipping the confirmation, and driven to its end so the
// failure has been handled before the checks. A failed delete appends the order again, so choosing
// the last one lets the list return to its original order.
TEST_P(DeleteFails, LastOrderComesBackAtTheEndWithAToast) {
  const DeleteFailure& c = GetParam();
  OrderListScreenProvider& list = make(ListKind::closed);
  const QStringList before = names();
  const Order last = list.items().last();
  // The fault is tied to this one method and id, so the list requests still get normal answers.
  server.setFault(
      QStringLiteral("DELETE orders/") + last.id,
      standin::StandinFault::error(c.status, QJsonDocument::fromJson(QByteArray(c.body)).object()));
  testing_support::drive(list.deleteOrder(last));
  EXPECT_EQ(names(), before);
  ASSERT_EQ(feedback.toasts.size(), 1u);
  EXPECT_EQ(feedback.toasts.back().message, QString::fromUtf8(c.toast));
  // This toast leaves its type unset, unlike the warn and error toasts of the other tests.
  EXPECT_FALSE(feedback.toasts.back().options.type.has_value());
}

// The server's own message is shown when there is one; without it the user gets a fixed fallback
// text.
INSTANTIATE_TEST_SUITE_P(
    Failures, DeleteFails,
    ::testing::Values(DeleteFailure{"server_message", 422,
                                    R"({"code":422,"message":"Pedido com pagamento"})",
                                    "Pedido com pagamento"},
                      DeleteFailure{"no_message", 500, R"({"code":500})",
                                    "Não foi possível excluir o pedido, tente mais tarde"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrderListFixture, ScrollingLoadsTheSecondPageAndAFailedPageKeepsTheFirst) {
  // With 45 orders to a page, 50 make two pages of 45 and 5. Yesterday's order lies outside the
  // date range and is not counted.
  seed(50, 0);
  OrderListScreenProvider& list = make(ListKind::closed);
  ASSERT_EQ(list.items().size(), 45);
  EXPECT_EQ(list.pagination().lastPage, 2);

  // The fault plays once, so the first loadMore() fails and the next one gets a real answer.
  server.setFault(
      QStringLiteral("POST orders/list"),
      standin::StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "Lento"}}).once());
  list.loadMore();
  waitForLoads(2);
  EXPECT_EQ(list.items().size(), 45);
  // A failure on a later page is only a warning toast; the error view is not used, as there are
  // still orders to show.
  EXPECT_FALSE(list.hasError());
  EXPECT_EQ(toastTexts(), QStringList{"Lento"});
  EXPECT_EQ(feedback.toasts.back().options.type, zunaro::ToastOverlayTypeEnum::warn);

  // The failed attempt did not advance the page, so this asks for page 2 again and brings the list
  // to 45 + 5 = 50.
  list.loadMore();
  waitForLoads(3);
  EXPECT_EQ(list.items().size(), 50);
  EXPECT_EQ(QJsonDocument::fromJson(lastListBody()).object().value("page").toInt(), 2);
  // Nothing further to ask for.
  const int sent = listRequests();
  list.loadMore();
  EXPECT_EQ(listRequests(), sent);
}

TEST_F(OrderListFixture, ASupersededReplyIsDropped) {
  server.setFault(QStringLiteral("POST orders/list"), standin::StandinFault::hang().once());
  // The opening request will hang, so waiting for its load here would time out.
  OrderListScreenProvider& list = make(ListKind::closed, false);
  // The server must hold the first request before the filter sends another; otherwise the one-time
  // fault could strike the second.
  ASSERT_TRUE(testing_support::waitUntil([&] { return listRequests() == 1; }));
  list.filter().name = QStringLiteral("Fechado 2");
  list.onFilter(list.filter());
  // This is the filter's load: the superseded one does not report an end.
  waitForLoads(1);
  EXPECT_EQ(names(), QStringList{"Fechado 2"});
  // The held first request now fails; its answer must not touch the list.
  server.releaseHung();
  // One more full round trip gives the released reply time to arrive and do harm, if it were going
  // to.
  list.reload();
  waitForLoads(2);
  EXPECT_FALSE(list.hasError());
  EXPECT_EQ(names(), QStringList{"Fechado 2"});
  // Exactly two ends, from the filter and the reload, so the dropped request added none.
  EXPECT_EQ(loadsEnded, 2);
}

struct PermissionCase {
  const char* name;
  ListKind kind;
  bool refused;
};

class WaiterPermission : public OrderListFixture,
                         public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(WaiterPermission, RefusalShowsTheErrorView) {
  const PermissionCase& c = GetParam();
  signInAs(3);  // a waiter holding access_closed_orders only
  // The client reads the stored session when it starts.
  api = std::make_unique<zunaro::Api>(*store, *logger);
  // The new client is in place before make(), since the holder is handed whichever api exists at
  // that moment.
  api->initialize();
  // A refused load also ends, so the wait inside make() works for both cases.
  OrderListScreenProvider& list = make(c.kind);
  EXPECT_EQ(list.hasError(), c.refused);
  EXPECT_EQ(list.items().isEmpty(), c.refused);
  EXPECT_FALSE(list.isLoading());
}

INSTANTIATE_TEST_SUITE_P(
    Waiter, WaiterPermission,
    ::testing::Values(PermissionCase{"closed_allowed", ListKind::closed, false},
                      PermissionCase{"archived_refused", ListKind::archived, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
