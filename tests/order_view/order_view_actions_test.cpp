// The order view's actions on the order and on its lines, against the
// stand-in: what each sends, what lands on screen after a success, a
// refusal or a reply for a line that is gone, and which dialogs open.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <chrono>
#include <memory>

#include "models/order.h"
#include "provider/dashboard_streams.h"
#include "provider/order_view_screen_provider.h"
#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "standin_fault.h"
#include "standin_orders.h"
#include "standin_store.h"
#include "order_view_fixture.h"
#include "standin_server.h"
#include "standin_session.h"
#include "support/fake_feedback.h"
#include "support/test_support.h"
#include "translations/localization_scope.h"
#include "translations/translations.h"
#include "utils/json.h"
#include "utils/logging/error_logger.h"

namespace order_view_actions_test {
namespace {

using namespace std::chrono_literals;
using standin::StandinFault;
using testing_support::drive;
using zunaro::AlertAnswer;
using zunaro::Order;
using zunaro::OrderItem;
using zunaro::OrderViewDialog;
using zunaro::OrderViewDialogRequest;
using zunaro::OrderViewScreenProvider;

// The fixed part ends in nine zeros, so n must have exactly three digits to fill the last group of
// twelve: 101 gives "000000000101". Nothing pads a shorter number.
QString actionSeed(int n) {
  return QStringLiteral("9b1c0d3e-0000-4000-8000-000000000%1").arg(n);
}

const QString kCounter = actionSeed(101);  // lines 1001 (add-on 5001) and 1002
const QString kTable3 = actionSeed(109);   // open table, lines 1008 and 1009
const QString kTable4 = actionSeed(110);   // waiter call 701
// Its service has not started: the tests rely on isOpen being false right after loading.
const QString kClosedTable = actionSeed(107);
// Loads with a close date, which reopening has to clear.
const QString kClosed = actionSeed(118);
// Loads locked and with a single line, which both the unlock test and the refused line change
// count on.
const QString kLocked = actionSeed(130);

// A body that is not a JSON object yields an empty object, so a malformed request shows up as a
// failed comparison of the expected field.
QJsonObject bodyOf(const standin::StandinRequest& request) {
  return QJsonDocument::fromJson(request.body).object();
}

// A loading dialog that records its life and can be dismissed by the test.
struct LoadingLog {
  int shown{0};
  // Equal to shown when no dialog was left open, which is how the tests check that every path
  // closes its loading.
  int closed{0};
  bool lastDismissible{false};
  // The callback of the latest dialog only, as each new one overwrites it. Calling it plays the
  // user dismissing that dialog.
  std::function<void()> dismiss;
};

// Writes to the log by reference, so the log must outlive the dialog. It counts a dialog as closed
// once, whether it is closed explicitly, merely destroyed, or both.
class RecordedLoading : public zunaro::OrderViewLoading {
 public:
  explicit RecordedLoading(LoadingLog& log) : log_(log) {}
  void close() override {
    // The destructor calls close() again after an explicit close. Without this guard that dialog
    // would be counted twice and closed would run ahead of shown.
    if (!closed_) ++log_.closed;
    closed_ = true;
  }
  ~RecordedLoading() override { close(); }

 private:
  LoadingLog& log_;
  bool closed_{false};
};

class OrderViewActionsFixture : public order_view_support::StandinClientFixture {
 protected:
  void SetUp() override {
    StandinClientFixture::SetUp();
    // Portuguese texts, so the filled-in messages can be read back.
    localization.setContextProbe([] { return true; });
    localization.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    // Hands over a pointer to a member of this fixture, so TearDown has to take it back before the
    // fixture is destroyed.
    zunaro::Translations::setLocalization(&localization);
  }

  void TearDown() override {
    // The provider goes first, while the server and the API client it was built on are still up.
    // It is null if a test never called open().
    if (holder) holder->dispose();
    holder.reset();
    StandinClientFixture::TearDown();
    // Clears the global pointer, which would otherwise point into a destroyed fixture when the
    // next test starts.
    zunaro::Translations::setLocalization(nullptr);
  }

  // The holder of a seeded order, loaded.
  OrderViewScreenProvider& open(const QString& id) {
    // One provider lives at a time. Opening another order disposes of the previous one, so a
    // reference returned by an earlier open() must not be used afterwards.
    if (holder) holder->dispose();
    zunaro::OrderViewDeps deps{*api, streams, feedback, {}};
    // Counts the error alerts instead of showing them, so a test can tell a refusal that raised
    // one from a refusal shown as a toast.
    deps.replyErrors = [this](const zunaro::Json&) { ++replyAlerts; };
    // Records the request first and then lets the test's answer act on the recorded copy. Without
    // an answer the dialog returns nothing, as if it had been closed without a choice.
    deps.dialogs = [this](OrderViewDialogRequest request) -> QCoro::Task<std::optional<Order>> {
      requests.push_back(request);
      if (answer) co_return co_await answer(requests.back());
      co_return std::nullopt;
    };
    // Keeps the dismiss callback in the log, so a test can trigger it while the request is still
    // running.
    deps.showLoading =
        [this](bool dismissible,
               std::function<void()> onDismissed) -> std::unique_ptr<zunaro::OrderViewLoading> {
      ++loading.shown;
      loading.lastDismissible = dismissible;
      loading.dismiss = std::move(onDismissed);
      return std::make_unique<RecordedLoading>(loading);
    };
    // Reads the flag at each call, so a test can switch the kitchen display on or off after the
    // order was opened.
    deps.useKds = [this] { return kds; };
    holder = std::make_unique<OrderViewScreenProvider>(std::move(deps), id, std::nullopt, false);
    // A load error ends the wait too, so an order that cannot be loaded does not have to run into
    // the timeout.
    EXPECT_TRUE(
        testing_support::waitUntil([&] { return holder->loaded() || holder->hasError(); }, 8000));
    // The loading flag may drop after the order has arrived. Waiting for it lets tests check
    // isLoading() after an action without catching the tail of the first load.
    EXPECT_TRUE(testing_support::waitUntil([&] { return !holder->isLoading(); }, 8000));
    return *holder;
  }

  int sent(const QString& path) const { return server.requestCount(path); }

  // Empty when no toast was shown, so a comparison fails normally instead of reading the back of
  // an empty list.
  QString lastToast() const {
    return feedback.toasts.empty() ? QString() : feedback.toasts.back().message;
  }

  zunaro::LocalizationScope localization;
  zunaro::DashboardStreams streams;
  testing_support::FakeFeedback feedback;
  std::unique_ptr<OrderViewScreenProvider> holder;
  // Grows over the whole test, across several calls of open(), so a test that checks for "no
  // dialog" must clear it first or not have opened one.
  std::vector<OrderViewDialogRequest> requests;
  // Stays in force until it is replaced, so later dialogs in the same test get the same answer.
  std::function<QCoro::Task<std::optional<Order>>(OrderViewDialogRequest&)> answer;
  LoadingLog loading;
  int replyAlerts{0};
  bool kds{false};
};

// ---- the order as a whole -------------------------------------------------------

TEST_F(OrderViewActionsFixture, TableServiceReplacesTheOrderOrReloadsIt) {
  // Covers the three outcomes of a service change in turn: a reply with an order, a success
  // without one, and a refusal.
  auto& view = open(kClosedTable);
  ASSERT_FALSE(view.order().isOpen);
  drive(view.orderActions().startService());
  EXPECT_TRUE(view.order().isOpen);
  EXPECT_FALSE(view.isLoading());
  EXPECT_EQ(sent(QStringLiteral("orders/") + kClosedTable + "/open"), 1);

  // A success without an order in `data`: the order is fetched again.
  server.setFault(
      QStringLiteral("POST orders/{id}/close-table"),
      StandinFault::error(200, QJsonObject{{"code", 200}, {"data", QJsonValue::Null}}).once());
  // Taken before the action because opening the order already requested this path. Only the one
  // request on top of it is the reload.
  const int loads = sent(QStringLiteral("orders/") + kClosedTable);
  drive(view.orderActions().stopService());
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return sent(QStringLiteral("orders/") + kClosedTable) == loads + 1; }));

  // A refusal: the alert with the reply's errors, the order unchanged.
  server.setFault(
      QStringLiteral("POST orders/{id}/open"),
      StandinFault::error(422, QJsonObject{{"code", 422}, {"message", "Mesa ocupada"}}).once());
  // A copy, since the comparison needs the state from before the refused call.
  const Order before = view.order();
  drive(view.orderActions().startService());
  // Exactly one alert by now, so the two successful calls before raised none.
  EXPECT_EQ(replyAlerts, 1);
  EXPECT_EQ(view.order().isOpen, before.isOpen);
  EXPECT_FALSE(view.isLoading());
}

TEST_F(OrderViewActionsFixture, UnlockTakesOnlyThePrintFieldsFromTheReply) {
  auto& view = open(kLocked);
  ASSERT_TRUE(view.order().isLocked);
  const QString name = view.order().name;
  // The fault serves as a canned success here. Its name and its empty list of lines differ from
  // the loaded order on purpose: if the reply replaced the whole order, the name and the line
  // would be lost.
  server.setFault(QStringLiteral("POST orders/{id}/unlock"),
                  StandinFault::error(
                      200, QJsonObject{{"code", 200},
                                       {"data", QJsonObject{{"id", kLocked},
                                                            {"name", "Outro nome"},
                                                            {"is_locked", false},
                                                            {"is_printed", true},
                                                            {"printed_at", "2026-12-15T09:00:00Z"},
                                                            {"items", QJsonArray{}}}}})
                      .once());
  drive(view.orderActions().unlockOrder());
  EXPECT_FALSE(view.order().isLocked);
  EXPECT_TRUE(view.order().isPrinted);
  EXPECT_TRUE(view.order().printedAt.has_value());
  EXPECT_EQ(view.order().name, name);
  EXPECT_EQ(view.order().items.size(), 1u);
  EXPECT_EQ(lastToast(), zunaro::Translations::tr("pedido_desbloqueado"));
}

// Two requests in order: claim, then done. A 409 on the claim means someone else has already taken
// the call, so closing goes on. Any other refusal of the claim stops before done is sent, and the
// call stays on the order.
TEST_F(OrderViewActionsFixture, AWaiterCallIsClaimedThenClosed) {
  struct Case {
    const char* name;
    std::optional<StandinFault> claim;
    std::optional<StandinFault> done;
    bool cleared;
    int doneRequests;
  } cases[] = {
      {"claimed and closed", std::nullopt, std::nullopt, true, 1},
      {"claimed elsewhere (409) still closes",
       StandinFault::error(409, QJsonObject{{"code", 409}, {"message", "Já atendido"}}),
       std::nullopt, true, 1},
      {"a refused claim stops",
       StandinFault::error(422, QJsonObject{{"code", 422}, {"message", "Não"}}), std::nullopt,
       false, 0},
      {"a refused close keeps the call", std::nullopt,
       StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "Erro"}}), false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    // Each fault applies to one request only, so it does not leak into the next case.
    if (c.claim)
      server.setFault(QStringLiteral("POST waiter-calls/{callId}/claim"), c.claim->once());
    if (c.done) server.setFault(QStringLiteral("POST waiter-calls/{callId}/done"), c.done->once());
    auto& view = open(kTable4);
    ASSERT_TRUE(view.order().waiterCallPending);
    drive(view.orderActions().confirmWaiterCall());
    EXPECT_EQ(!view.order().waiterCallPending, c.cleared);
    // The pending flag and the call id must change together: both gone after a close, both kept
    // after a refusal.
    EXPECT_EQ(!view.order().waiterCallId.has_value(), c.cleared);
    EXPECT_EQ(sent(QStringLiteral("waiter-calls/701/done")), c.doneRequests);
    EXPECT_FALSE(view.isLoading());
    // Puts the seeded orders back, because a closed call would be missing from the order when the
    // next case opens it.
    server.orders().loadSeed(server.store().value(QStringLiteral("orders")).toArray(),
                             QDateTime::currentDateTimeUtc());
  }
  // No call on the order: nothing is sent.
  server.clearRequests();
  auto& plain = open(kCounter);
  drive(plain.orderActions().confirmWaiterCall());
  EXPECT_EQ(sent(QStringLiteral("waiter-calls/701/claim")), 0);
}

TEST_F(OrderViewActionsFixture, DeliveryIsConfirmedForTheMarkedLinesOrAll) {
  auto& view = open(kCounter);
  struct Case {
    const char* name;
    std::vector<int> marked;
    QString wording;
    QJsonArray ids;
  } cases[] = {
      {"nothing marked: every line", {}, "confirmar_entrega_todos_os_itens", {1001, 1002}},
      {"one marked: that line", {1}, "confirmar_entrega_itens_selecionados", {1002}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Marks survive from the previous case, so both lines are unmarked first. Marks go by index:
    // index 1 is the line with id 1002.
    for (int i = 0; i < 2; ++i) view.checkItem(i, false);
    for (int i : c.marked) view.checkItem(i, true);
    server.clearRequests();
    feedback.alertAnswers = {AlertAnswer::Confirmed};
    drive(view.orderActions().alertConfirmDelevery());
    ASSERT_FALSE(feedback.alerts.empty());
    // Only the beginning is compared, so the message may go on after the wording.
    EXPECT_TRUE(feedback.alerts.back().message.startsWith(zunaro::Translations::tr(c.wording)));
    const auto posts = server.requests(QStringLiteral("orders/confirm-delivery/") + kCounter);
    // Requests were cleared for this case, so one post is exactly what this confirmation sent.
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(bodyOf(posts.front()).value("ids").toArray(), c.ids);
    EXPECT_EQ(loading.closed, loading.shown);
  }
  // Cancelled: nothing sent.
  server.clearRequests();
  feedback.alertAnswers = {AlertAnswer::Cancelled};
  drive(view.orderActions().alertConfirmDelevery());
  EXPECT_EQ(sent(QStringLiteral("orders/confirm-delivery/") + kCounter), 0);

  // An order without lines.
  Order empty = view.order();
  empty.items.clear();
  view.setOrder(empty);
  // Calls the step behind the alert directly. With no lines to deliver it must stop with a toast,
  // send nothing and leave no loading dialog open.
  drive(view.orderActions().confirmDelivery({}));
  EXPECT_EQ(lastToast(), zunaro::Translations::tr("pedido_sem_produtos_para_entrega"));
  EXPECT_EQ(sent(QStringLiteral("orders/confirm-delivery/") + kCounter), 0);
  EXPECT_EQ(loading.closed, loading.shown);
}

TEST_F(OrderViewActionsFixture, TheAttendantIsSetAsTextAndItsLoadingCancelsOnlyItsOwnRequest) {
  auto& view = open(kCounter);
  // The picker closed without a choice: nothing is sent.
  drive(view.orderActions().changeAttendant());
  EXPECT_EQ(sent(QStringLiteral("orders/") + kCounter + "/set-attendant"), 0);

  // The choice arrives through the employeeChosen callback. The dialog's return value stays empty,
  // so the request has to be started by the callback alone.
  answer = [](OrderViewDialogRequest& request) -> QCoro::Task<std::optional<Order>> {
    request.employeeChosen(2);
    co_return std::nullopt;
  };
  drive(view.orderActions().changeAttendant());
  const auto puts = server.requests(QStringLiteral("orders/") + kCounter + "/set-attendant");
  ASSERT_EQ(puts.size(), 1);
  // The chosen id 2 is a number in the dialog but travels as the string "2".
  EXPECT_EQ(bodyOf(puts.front()).value("attendant_id"), QJsonValue("2"));
  EXPECT_TRUE(loading.lastDismissible);
  EXPECT_EQ(loading.closed, loading.shown);

  // Dismissed while the request hangs: only that request ends; a reload
  // running at the same time still lands.
  server.setFault(QStringLiteral("PUT orders/{id}/set-attendant"), StandinFault::hang().once());
  server.setFault(QStringLiteral("GET orders/{id}"), StandinFault::delay(300).once());
  // QCoro tasks start running when they are called, so the change and the reload are both under
  // way before either is driven to its end.
  auto attending = view.orderActions().changeAttendant();
  auto reloading = view.loadOrder();
  // The count of 2 is the earlier change plus this one. Dismissing before the second request is
  // out would not test cancelling a running request.
  ASSERT_TRUE(testing_support::waitUntil([&] {
    return server.requestCount(QStringLiteral("orders/") + kCounter + "/set-attendant") == 2;
  }));
  loading.dismiss();
  drive(std::move(attending));
  drive(std::move(reloading));
  // Had the dismissal aborted the reload as well, the view would show an error or fall back to
  // offline data.
  EXPECT_FALSE(view.isOfflineData());
  EXPECT_FALSE(view.hasError());
}

TEST_F(OrderViewActionsFixture, ReopeningAsksFirstThenReplacesTheOrder) {
  auto& view = open(kClosed);
  ASSERT_TRUE(view.order().closeDate.has_value());
  // The cancelled answer comes first, to show that the question guards the request: zero posts
  // after it, one after the confirmation.
  feedback.alertAnswers = {AlertAnswer::Cancelled};
  drive(view.orderActions().alertConfirmReopen());
  EXPECT_EQ(sent(QStringLiteral("orders/re-open/") + kClosed), 0);
  feedback.alertAnswers = {AlertAnswer::Confirmed};
  drive(view.orderActions().alertConfirmReopen());
  EXPECT_EQ(sent(QStringLiteral("orders/re-open/") + kClosed), 1);
  EXPECT_FALSE(view.order().closeDate.has_value());
  EXPECT_EQ(lastToast(), zunaro::Translations::tr("pedido_reaberto_com_sucesso"));
}

TEST_F(OrderViewActionsFixture, ADeclinedOrderClosesTheViewWithIt) {
  auto& view = open(kCounter);
  answer = [](OrderViewDialogRequest& request) -> QCoro::Task<std::optional<Order>> {
    Order declined = request.order;
    declined.status = QStringLiteral("canceled");
    co_return declined;
  };
  // Must be attached before the action runs, as a spy only sees signals emitted after its
  // creation.
  QSignalSpy closing(&view, &OrderViewScreenProvider::closeRequested);
  drive(view.orderActions().declineOrderModal());
  ASSERT_EQ(closing.size(), 1);
  // The signal carries the order returned by the dialog, so whoever closes the view gets the
  // canceled status without another request.
  EXPECT_EQ(closing.front().front().value<Order>().status, QStringLiteral("canceled"));
  EXPECT_TRUE(view.order().isCanceled());
}

// ---- lines ------------------------------------------------------------------------

TEST_F(OrderViewActionsFixture, ProductsAreAddedAtOnceThenTheOrderIsReloaded) {
  // A table without started service is turned away before the dialog opens, so the list of
  // requests stays empty.
  auto& closed = open(kClosedTable);
  drive(closed.lineActions().selectProduct());
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(lastToast(), zunaro::Translations::tr("inicie_atendimento_para_adicionar_produtos"));
  EXPECT_EQ(feedback.toasts.back().options.position, zunaro::ToastPosition::bottom);

  auto& view = open(kCounter);
  std::size_t linesWhenAdded = 0;
  answer = [&](OrderViewDialogRequest& request) -> QCoro::Task<std::optional<Order>> {
    OrderItem line;
    line.id = 99001;
    line.name = QStringLiteral("Pudim");
    // Hands the new line over while the dialog is still open, which lets the next line observe the
    // order before any reload.
    request.linesAdded({line});
    linesWhenAdded = holder->order().items.size();
    co_return std::nullopt;
  };
  QSignalSpy added(&view.lineActions(), &zunaro::OrderViewLineActions::linesAdded);
  const int loads = sent(QStringLiteral("orders/") + kCounter);
  drive(view.lineActions().selectProduct());
  EXPECT_EQ(linesWhenAdded, 3u);
  EXPECT_EQ(added.size(), 1);
  // One extra load after the dialog has ended. The count goes 2 lines, 3 with the added one, then
  // 2 again from the server.
  EXPECT_EQ(sent(QStringLiteral("orders/") + kCounter), loads + 1);
  // The reload brought the server's lines (the stand-in never saw Pudim).
  EXPECT_EQ(view.order().items.size(), 2u);
}

TEST_F(OrderViewActionsFixture, ALineSaveLandsOnItsLineByIdWhateverHappenedMeanwhile) {
  auto& view = open(kCounter);
  OrderItem edited = view.order().items[1];
  edited.amount = 5;
  bool closedSheet = false;
  // The callback that closes the sheet runs on success. After the refusal further down it must not
  // run, so the sheet stays open for a correction.
  EXPECT_TRUE(drive(view.lineActions().updateItem(edited, [&] { closedSheet = true; })));
  EXPECT_TRUE(closedSheet);
  EXPECT_DOUBLE_EQ(view.order().items[1].amount, 5);
  EXPECT_FALSE(view.order().items[1].isBusy);

  // Refused with the server's version of the line: that version shows.
  QJsonObject serverLine{
      {"id", 1002}, {"name", "Refrigerante lata"}, {"value", 6.5}, {"amount", 3}};
  server.setFault(
      QStringLiteral("PUT order-items/{itemId}"),
      StandinFault::error(
          422, QJsonObject{{"code", 422}, {"message", "Quantidade inválida"}, {"data", serverLine}})
          .once());
  // Asks for 50 while the line stands at 5 and the server's reply says 3. Ending at 3 shows that
  // the reply's line was used, not a rollback to 5.
  edited.amount = 50;
  closedSheet = false;
  EXPECT_FALSE(drive(view.lineActions().updateItem(edited, [&] { closedSheet = true; })));
  EXPECT_FALSE(closedSheet);
  EXPECT_DOUBLE_EQ(view.order().items[1].amount, 3);
  EXPECT_EQ(lastToast(), "Quantidade inválida");

  // Removed by a reload while its save ran: not brought back.
  server.setFault(QStringLiteral("PUT order-items/{itemId}"), StandinFault::delay(300).once());
  auto saving = view.lineActions().updateItem(edited);
  // Waiting for the busy flag makes sure the save has started before the line is taken away.
  ASSERT_TRUE(testing_support::waitUntil([&] { return view.order().items[1].isBusy; }));
  Order without = view.order();
  without.items.erase(without.items.begin() + 1);
  view.setOrder(without);
  drive(std::move(saving));
  // The late reply finds no line with its id and is dropped, so the other line is neither
  // overwritten nor joined by the removed one.
  ASSERT_EQ(view.order().items.size(), 1u);
  EXPECT_EQ(view.order().items[0].id, 1001);
}

TEST_F(OrderViewActionsFixture, ARefusedLineChangeKeepsTheLineAndTheTotals) {
  // The stand-in refuses every line change of a printed order; its reply's
  // data holds the message and errors, not a line.
  auto& view = open(kLocked);
  ASSERT_TRUE(view.order().isLocked);
  ASSERT_FALSE(view.order().items.empty());
  // A copy, because the save works on the order's own lines and the comparison needs the old
  // values.
  const OrderItem before = view.order().items[0];
  const double total = view.order().total();
  // Without this, the equal totals at the end could simply be 0 and 0.
  ASSERT_GT(total, 0);
  OrderItem raised = before;
  raised.amount += 1;
  EXPECT_FALSE(drive(view.lineActions().updateItem(raised)));
  const OrderItem& after = view.order().items[0];
  EXPECT_EQ(after.id, before.id);
  EXPECT_EQ(after.name, before.name);
  EXPECT_DOUBLE_EQ(after.amount, before.amount);
  EXPECT_DOUBLE_EQ(after.value, before.value);
  EXPECT_FALSE(after.isBusy);
  // A reply whose data is no line must not be read as one: that would blank the name and value and
  // pull the total down.
  EXPECT_DOUBLE_EQ(view.order().total(), total);
  EXPECT_EQ(lastToast(), QStringLiteral("Este pedido foi impresso e está bloqueado"));
}

TEST_F(OrderViewActionsFixture, DeletingALineAsksByTheKitchenState) {
  auto& view = open(kCounter);
  // Copies that get their kitchen state here, so the view's own line is left untouched. The
  // warning depends on the item passed in and on the kds flag.
  OrderItem cooking = view.order().items[0];
  cooking.ticketId = 77;
  cooking.kdsStatus = QStringLiteral("preparing");
  OrderItem queued = cooking;
  queued.kdsStatus = QStringLiteral("pending");
  struct Case {
    const char* name;
    bool kds;
    OrderItem item;
    bool kitchenWarning;
  } cases[] = {
      {"kitchen display on, being prepared", true, cooking, true},
      {"kitchen display on, still queued", true, queued, false},
      {"kitchen display off", false, cooking, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kds = c.kds;
    feedback.alertAnswers = {AlertAnswer::Cancelled};
    drive(view.lineActions().alertDeleteItem(c.item));
    const auto& alert = feedback.alerts.back();
    if (c.kitchenWarning) {
      EXPECT_EQ(alert.options.title, zunaro::Translations::tr("atencao_maiusculo"));
      EXPECT_TRUE(alert.message.contains("X-Burguer"));
      // The message has the status word filled in, in lower case, in place of its #STATUS# marker.
      EXPECT_TRUE(alert.message.contains(zunaro::Translations::tr("preparando").toLower()));
      EXPECT_FALSE(alert.message.contains("#STATUS#"));
    } else {
      EXPECT_EQ(alert.options.title, zunaro::Translations::tr("excluir_item"));
    }
  }
  // All three questions were cancelled, so no delete may have gone out.
  EXPECT_EQ(sent(QStringLiteral("order-items/1001")), 0);

  // Refused: the line stays; accepted: it goes.
  server.setFault(QStringLiteral("DELETE order-items/{itemId}"),
                  StandinFault::error(422, QJsonObject{{"code", 422}, {"message", ""}}).once());
  // The refusal has an empty message, so the toast falls back to the general text for a failed
  // delete.
  drive(view.lineActions().deleteItem(view.order().items[1]));
  EXPECT_EQ(view.order().items.size(), 2u);
  EXPECT_FALSE(view.order().items[1].isBusy);
  EXPECT_EQ(lastToast(), zunaro::Translations::tr("erro_excluir_tente_mais_tarde"));
  drive(view.lineActions().deleteItem(view.order().items[1]));
  EXPECT_EQ(view.order().items.size(), 1u);
}

TEST_F(OrderViewActionsFixture, AnAddOnGoesAtOnceAndComesBackWhenRefused) {
  auto& view = open(kTable3);
  // A copy that keeps both add-ons, so it can still tell which one was removed after the view has
  // changed.
  const OrderItem line = view.order().items[0];
  ASSERT_EQ(line.additionals.size(), 2u);
  server.setFault(
      QStringLiteral("DELETE order-items-additionals/{addOnId}"),
      StandinFault::error(422, QJsonObject{{"code", 422}, {"message", "Não pode"}}).once());
  // The task runs up to its first wait at once, so the add-on is already hidden before the server
  // has answered.
  auto removing = view.lineActions().deleteAdditionalItem(line, line.additionals[0]);
  EXPECT_EQ(view.order().items[0].additionals.size(), 1u);  // hidden at once
  drive(std::move(removing));
  ASSERT_EQ(view.order().items[0].additionals.size(), 2u);
  // The restored add-on returns to its old place at the front instead of being appended.
  EXPECT_EQ(view.order().items[0].additionals[0].id, line.additionals[0].id);
  EXPECT_EQ(lastToast(), "Não pode");

  // Adding one: under a loading dialog that cannot be dismissed.
  zunaro::Additional extra;
  extra.id = 3;
  extra.name = QStringLiteral("Queijo");
  extra.value = 4;
  drive(view.lineActions().addAdditionalToItem(extra, line));
  EXPECT_FALSE(loading.lastDismissible);
  EXPECT_EQ(loading.closed, loading.shown);
  // The two restored add-ons plus the new one, which is placed last.
  ASSERT_EQ(view.order().items[0].additionals.size(), 3u);
  EXPECT_EQ(view.order().items[0].additionals.back().name, "Queijo");
}

TEST_F(OrderViewActionsFixture, TransferOffersTheMarkedOrEveryLine) {
  auto& view = open(kTable3);
  // Nothing marked: straight to the destination with every line.
  drive(view.lineActions().transferItems());
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests.back().which, OrderViewDialog::transferDestination);
  EXPECT_EQ(requests.back().lineIds, (QList<qint64>{1008, 1009}));

  // One marked: the choice, "only the marked ones" answered.
  view.checkItem(1, true);
  // The alert's two buttons are both real choices: its cancel button stands for "only the marked
  // ones" and its OK button for every line. That is why the count 1 is expected in the cancel text
  // and 2 in the OK text.
  feedback.alertAnswers = {AlertAnswer::Cancelled};
  // Plays a finished transfer: the dialog returns the source order with one line fewer, and the
  // view must take that order over.
  answer = [](OrderViewDialogRequest& request) -> QCoro::Task<std::optional<Order>> {
    Order source = request.order;
    source.items.pop_back();
    co_return source;
  };
  drive(view.lineActions().transferItems());
  EXPECT_TRUE(feedback.alerts.back().options.cancelText.contains("1"));
  EXPECT_TRUE(feedback.alerts.back().options.titleOk.contains("2"));
  EXPECT_EQ(requests.back().lineIds, (QList<qint64>{1009}));
  EXPECT_EQ(view.order().items.size(), 1u);
  // Marks go by line index, so keeping them after the lines have changed could mark a different
  // line.
  EXPECT_FALSE(view.hasMarkedItems());

  // No lines at all.
  Order empty = view.order();
  empty.items.clear();
  view.setOrder(empty);
  // Drops the dialogs recorded above, so an empty list afterwards proves that none was opened for
  // the order without lines.
  requests.clear();
  drive(view.lineActions().transferItems());
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(lastToast(), zunaro::Translations::tr("pedido_sem_itens_para_transferir"));
}

}  // namespace
}  // namespace order_view_actions_test
