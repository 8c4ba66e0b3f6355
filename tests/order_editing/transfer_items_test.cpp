// The transfer dialog: the destination list (search, paging, the origin
// left out, late replies dropped) and the transfer with its loading dialog.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "order_money_test_support.h"
#include "standin_fault.h"
#include "standin_orders.h"
#include "support/manual_timer.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/search_box.h"
#include "widgets/order_transfer/transfer_items_widget.h"
#include "provider/transfer_items_widget_provider.h"

namespace order_money_test {
namespace {

using zunaro::Order;
using zunaro::OrderViewLoading;
using zunaro::TransferItemsDeps;
using zunaro::TransferItemsWidget;
using zunaro::TransferItemsWidgetProvider;

using ManualDebounce = testing_support::ManualTimer;

void fire(ManualDebounce::State& state) {
  state.fire();
}

// A loading dialog that records being shown and closed; the test dismisses it.
struct LoadingLog {
  int shown{0};
  int closed{0};
  // Filled by showLoading when the provider opens the dialog and empty until then. Calling an
  // empty std::function throws, so a test checks it first.
  std::function<void()> dismiss;
};

// The counts live in a shared log, because the provider receives this dialog as a unique_ptr and
// may destroy it before the test reads them.
class RecordedLoading : public OrderViewLoading {
 public:
  explicit RecordedLoading(std::shared_ptr<LoadingLog> log) : log_(std::move(log)) {}
  // Only counts. It does not run the dismiss callback, so a close made by the provider is not
  // mistaken for the user dismissing the dialog.
  void close() override { ++log_->closed; }

 private:
  std::shared_ptr<LoadingLog> log_;
};

// In each test the origin is order seedId(101), and the results end up in three places: the
// loading log, transferred and reloads.
class TransferItems : public MoneyFixture {
 protected:
  const QString listPath = QStringLiteral("orders/list");
  QString transferPath() const {
    return QStringLiteral("orders/%1/transfer-items").arg(seedId(101));
  }

  // The loading callback holds its own reference to the log, while reloadOrder captures the
  // fixture itself, so a provider must not outlive the fixture.
  TransferItemsDeps transferDeps() {
    TransferItemsDeps made;
    made.dialog = deps();
    made.showLoading = [log = loading](bool, std::function<void()> onDismissed) {
      ++log->shown;
      log->dismiss = std::move(onDismissed);
      return std::make_unique<RecordedLoading>(log);
    };
    made.reloadOrder = [this] { ++reloads; };
    return made;
  }

  // The default ids are the two lines of the origin order. Moving 1002 alone, as a later test
  // does, leaves 1001 behind.
  std::unique_ptr<TransferItemsWidgetProvider> provider(QList<qint64> ids = {1001, 1002}) {
    return std::make_unique<TransferItemsWidgetProvider>(
        std::move(ids), [this](Order origin) { transferred = std::move(origin); },
        load(seedId(101)), transferDeps());
  }

  QStringList names(const TransferItemsWidgetProvider& held) const {
    QStringList out;
    for (const Order& order : held.orders()) out << order.name;
    return out;
  }

  std::shared_ptr<LoadingLog> loading = std::make_shared<LoadingLog>();
  // Stays empty until the provider hands the origin back, so having a value also tells that the
  // callback ran.
  std::optional<Order> transferred;
  int reloads{0};
};

TEST_F(TransferItems, ListsTheOtherOpenOrdersButNeverTheOrigin) {
  auto held = provider();
  testing_support::drive(held->loadOrders(true));
  // Without this check the loop below would pass on an empty list and prove nothing about the
  // origin.
  ASSERT_FALSE(held->orders().empty());
  for (const Order& order : held->orders()) EXPECT_NE(order.id, seedId(101));
  EXPECT_TRUE(names(*held).contains(QStringLiteral("Mesa 3")));
  EXPECT_FALSE(held->isLoading());
  // The body is compared byte by byte, so the key order counts too. Without a search there is no
  // "name" key at all.
  EXPECT_EQ(
      lastBody(listPath),
      QByteArray(R"({"class":"opened_order","page":1,"per_page":45,"status":"opened",)"
                 R"("order_types":["withdrawal","delivery","local","table"],"is_open":true})"));
}

TEST_F(TransferItems, ASearchSendsTheTrimmedNameOnlyWhenThereIsOne) {
  auto held = provider();
  testing_support::drive(held->searchByName(QStringLiteral("  Mesa ")));
  // The name is the last key of the body, so comparing the end is enough. "  Mesa " goes out as
  // "Mesa".
  EXPECT_TRUE(lastBody(listPath).endsWith(R"("is_open":true,"name":"Mesa"})"))
      << lastBody(listPath).toStdString();
  // Three spaces trim to nothing, so the key is left out instead of being sent empty, and the body
  // ends at is_open again.
  testing_support::drive(held->searchByName(QStringLiteral("   ")));
  EXPECT_TRUE(lastBody(listPath).endsWith(R"("is_open":true})"));
}

TEST_F(TransferItems, ALateReplyOfAnEarlierSearchIsDropped) {
  auto held = provider();
  // The delay holds for one request only: the first search waits 400 ms while the second is
  // answered straight away and overtakes it.
  server.setFault(QStringLiteral("POST orders/list"), standin::StandinFault::delay(400).once());
  QCoro::Task<void> first = held->searchByName(QStringLiteral("Balcão"));
  // The first request must have reached the server, and used up the delay, before the second is
  // sent. Otherwise the second could be the slow one.
  ASSERT_TRUE(QTest::qWaitFor([&] { return count(listPath) == 1; }, 3000));
  testing_support::drive(held->searchByName(QStringLiteral("Mesa")));
  // Taken after the second search has landed and before the first one does, so any change below
  // comes from the late reply.
  const QStringList after = names(*held);
  testing_support::drive(std::move(first));
  EXPECT_EQ(names(*held), after);
  for (const QString& name : names(*held)) EXPECT_TRUE(name.contains(QStringLiteral("Mesa")));
  EXPECT_FALSE(held->isLoading());
}

TEST_F(TransferItems, ANextPageIsAskedForOnlyWhileThereIsOne) {
  auto held = provider();
  testing_support::drive(held->loadOrders(true));
  // The rest of the test only means something when the seeded orders fit on one page, so this is a
  // precondition rather than a result.
  ASSERT_EQ(held->pagination().currentPage, held->pagination().lastPage);
  const int before = count(listPath);
  testing_support::drive(held->loadOrders(false));
  EXPECT_EQ(count(listPath), before);
}

TEST_F(TransferItems, AFailedListShowsWhyAsAWarning) {
  auto held = provider();
  // The refusal carries a code but no message, which is why the toast falls back to the translated
  // text.
  server.setFault(
      QStringLiteral("POST orders/list"),
      standin::StandinFault::error(500, QJsonObject{{QStringLiteral("code"), 500}}).once());
  testing_support::drive(held->searchByName(QStringLiteral("x")));
  EXPECT_TRUE(held->hasError());
  EXPECT_FALSE(held->isLoading());
  EXPECT_TRUE(held->orders().empty());
  ASSERT_FALSE(feedback.toasts.empty());
  EXPECT_EQ(feedback.toasts.back().message, tr("erro_ao_carregar_pedidos"));
  EXPECT_EQ(feedback.toasts.back().options.type, zunaro::ToastOverlayTypeEnum::warn);
}

// Any failed page, the first or a later one, sets the error flag and warns
// with the reply's message, or "erro_ao_carregar_pedidos" for a refusal
// without one; the list stays as it was and so does the paging, so the same
// page is asked for again.
TEST_F(TransferItems, AFailedPageWarnsAndIsAskedForAgain) {
  // The list asks for 45 orders a page, so 60 more cannot fit on the first one.
  server.orders().generate(1, 60);  // two pages of open orders
  const QString noServer = QStringLiteral("Erro de conexão com o servidor.");
  const standin::StandinFault refused = standin::StandinFault::error(
      500, QJsonObject{{QStringLiteral("code"), 500},
                       {QStringLiteral("message"), QStringLiteral("Pedidos indisponíveis")}});
  const standin::StandinFault bare =
      standin::StandinFault::error(500, QJsonObject{{QStringLiteral("code"), 500}});
  // One failing load: which page it hits, how it fails and what the toast says.
  struct Case {
    const char* name;
    bool laterPage;
    standin::StandinFault fault;
    QString toast;  // first line
  };
  const Case cases[] = {
      {"page 1 refused", false, refused, QStringLiteral("Pedidos indisponíveis")},
      {"page 1 bare refusal", false, bare, tr("erro_ao_carregar_pedidos")},
      {"page 1 no server", false, standin::StandinFault::drop(), noServer},
      {"page 2 refused", true, refused, QStringLiteral("Pedidos indisponíveis")},
      {"page 2 bare refusal", true, bare, tr("erro_ao_carregar_pedidos")},
      {"page 2 no server", true, standin::StandinFault::drop(), noServer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Feedback and server are shared by all cases. Clearing both lets the toast count below belong
    // to this case alone.
    feedback.toasts.clear();
    server.clearFaults();
    auto held = provider();
    // The later-page cases first load page 1 without a fault, so that the failing request is the
    // one for page 2.
    if (c.laterPage) {
      testing_support::drive(held->loadOrders(true));
      ASSERT_GT(held->pagination().lastPage, 1);
    }
    // Zero in the page 1 cases, the size of the first page in the others. The failure must leave
    // exactly this many.
    const size_t listed = held->orders().size();
    server.setFault(QStringLiteral("POST orders/list"), c.fault);
    // True starts over at page 1, false asks for the next page.
    testing_support::drive(held->loadOrders(!c.laterPage));
    server.clearFaults();
    EXPECT_TRUE(held->hasError());
    EXPECT_FALSE(held->isLoading());
    EXPECT_FALSE(held->isLoadingMore());
    EXPECT_EQ(held->orders().size(), listed);
    // The paging already points at the page to ask for, so after page 1 has landed it reads 2, and
    // a failed page 2 leaves it there.
    EXPECT_EQ(held->pagination().page, c.laterPage ? 2 : 1);
    ASSERT_EQ(feedback.toasts.size(), 1u);
    // section() keeps the text before the first line break. Further lines of the toast, if there
    // are any, are not compared.
    EXPECT_EQ(feedback.toasts[0].message.section(QLatin1Char('\n'), 0, 0), c.toast);
    EXPECT_EQ(feedback.toasts[0].options.type, zunaro::ToastOverlayTypeEnum::warn);

    // The fault is gone by now, so the same call succeeds: exactly one more request, for the same
    // page number, and the list grows.
    const int asked = count(listPath);
    testing_support::drive(held->loadOrders(!c.laterPage));
    EXPECT_EQ(count(listPath), asked + 1);
    EXPECT_TRUE(lastBody(listPath).contains(c.laterPage ? R"("page":2)" : R"("page":1)"));
    EXPECT_FALSE(held->hasError());
    EXPECT_GT(held->orders().size(), listed);
  }
}

// Closed while a page is on its way: the page, landing afterwards, changes
// nothing and nothing is asked for any more.
TEST_F(TransferItems, APageAfterTheDialogClosedIsDropped) {
  server.orders().generate(1, 60);
  auto held = provider();
  server.setFault(QStringLiteral("POST orders/list"), standin::StandinFault::delay(300).once());
  // The task is kept so it can be driven later. Its name hides the fixture's loading log in this
  // test.
  QCoro::Task<void> loading = held->loadOrders(true);
  // Closing has to fall between request and reply, so the test waits until the server has seen the
  // request.
  ASSERT_TRUE(QTest::qWaitFor([&] { return count(listPath) == 1; }, 3000));
  held->dispose();
  int changes = 0;
  // Connected after dispose(), so a notice sent by the closing itself would not be counted.
  QObject::connect(held.get(), &zunaro::NotifierDefault::changed, [&] { ++changes; });
  // Runs the load to its end. The provider is disposed but still exists, so the coroutine can
  // resume in it.
  testing_support::drive(std::move(loading));
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(held->orders().empty());
  testing_support::drive(held->loadOrders(false));
  EXPECT_EQ(count(listPath), 1);
}

TEST_F(TransferItems, AsksWithTheCountAndTheDestinationsNameBeforeMoving) {
  auto held = provider({1001, 1002, 1009});
  Order destination;
  destination.id = seedId(110);
  destination.name = QStringLiteral("Mesa 4");
  // The answer is queued before the question is asked, because confirmTransfer is driven to its
  // end in one go.
  feedback.alertAnswers.push_back(zunaro::AlertAnswer::Cancelled);
  testing_support::drive(held->confirmTransfer(destination));
  ASSERT_EQ(feedback.alerts.size(), 1u);
  // The translated text holds '#' for the number of lines and '@' for the destination. Three ids
  // give "3".
  QString expected = tr("confirmar_transferencia_msg");
  expected.replace(QLatin1Char('#'), QStringLiteral("3"));
  expected.replace(QLatin1Char('@'), QStringLiteral("Mesa 4"));
  EXPECT_EQ(feedback.alerts[0].message, expected);
  EXPECT_EQ(feedback.alerts[0].options.title, tr("transferir_itens"));
  EXPECT_EQ(count(transferPath()), 0) << "cancelar leaves everything as it was";
}

TEST_F(TransferItems, MovesTheLinesAndHandsBackTheOrigin) {
  auto held = provider({1002});
  // Loaded before the move, since its number of lines is the baseline for the check after it.
  Order destination = load(seedId(110));
  feedback.alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
  testing_support::drive(held->confirmTransfer(destination));
  // The target id goes out as a string, the line ids as numbers.
  EXPECT_EQ(lastBody(transferPath()),
            QByteArray(QStringLiteral(R"({"target_order_id":"%1","item_ids":[1002]})")
                           .arg(seedId(110))
                           .toUtf8()));
  ASSERT_TRUE(transferred);
  EXPECT_EQ(transferred->id, seedId(101));
  ASSERT_EQ(transferred->items.size(), 1u);
  EXPECT_EQ(transferred->items[0].id, 1001);
  EXPECT_EQ(load(seedId(110)).items.size(), destination.items.size() + 1);
  // The dialog opened for the move must also be closed by it, once each.
  EXPECT_EQ(loading->shown, 1);
  EXPECT_EQ(loading->closed, 1);
  EXPECT_EQ(feedback.toastTexts().back(), tr("itens_transferidos_com_sucesso"));
  EXPECT_FALSE(held->isTransferring());
  // The reply brought the origin along, so there is nothing to reload.
  EXPECT_EQ(reloads, 0);
}

TEST_F(TransferItems, ASuccessWithoutTheOriginReloadsTheOrder) {
  server.orders().setTransferWithoutOrigin(true);
  auto held = provider({1002});
  // transferTo skips the question that confirmTransfer asks, so no alert answer is queued here.
  testing_support::drive(held->transferTo(load(seedId(110))));
  EXPECT_FALSE(transferred);
  // Without an origin in the reply the callback has nothing to hand over, so the order is reloaded
  // instead, and the success toast still shows.
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(feedback.toastTexts().back(), tr("itens_transferidos_com_sucesso"));
}

TEST_F(TransferItems, ASecondTapWhileMovingIsIgnored) {
  server.setFault(QStringLiteral("POST ") + transferPath(), standin::StandinFault::delay(300));
  auto held = provider({1002});
  const Order destination = load(seedId(110));
  QCoro::Task<void> first = held->transferTo(destination);
  // The coroutine runs up to its first wait before the call returns, so the flag is already set
  // and guards against the second tap.
  EXPECT_TRUE(held->isTransferring());
  // Returns while the first transfer is still delayed, without a request or a second dialog.
  testing_support::drive(held->transferTo(destination));
  testing_support::drive(std::move(first));
  EXPECT_EQ(count(transferPath()), 1);
  EXPECT_EQ(loading->shown, 1);
}

TEST_F(TransferItems, DismissingTheLoadingCancelsOnlyThisRequestAndReloads) {
  // The transfer is left unanswered, so only the dismissal can end it.
  server.setFault(QStringLiteral("POST ") + transferPath(), standin::StandinFault::hang());
  // Slowed down so that this request is still under way when the dialog is dismissed.
  server.setFault(QStringLiteral("GET orders/") + seedId(109),
                  standin::StandinFault::delay(300).once());
  auto held = provider({1002});
  QCoro::Task<void> moving = held->transferTo(load(seedId(110)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return count(transferPath()) == 1; }, 3000));
  // Another request of the screen is on its way when the user dismisses.
  QCoro::Task<zunaro::ApiReply<Order>> other = zunaro::OrderService::getById(*api, seedId(109));
  ASSERT_TRUE(loading->dismiss);
  // Stands for the user closing the dialog. It must cancel the hanging transfer, or driving it
  // below would not finish.
  loading->dismiss();
  testing_support::drive(std::move(moving));
  EXPECT_FALSE(transferred);
  // After a cancel the client cannot know whether the server moved the lines, so the order is read
  // again.
  EXPECT_EQ(reloads, 1);
  EXPECT_TRUE(errorReplies.empty()) << "a cancel is no error to list";
  EXPECT_FALSE(held->isTransferring());
  // The other request ends normally, which shows that the cancel reached the transfer alone.
  const zunaro::ApiReply<Order> untouched = testing_support::drive(std::move(other));
  EXPECT_TRUE(untouched.ok());
}

TEST_F(TransferItems, ARefusalListsTheErrorsAndTheDialogStays) {
  auto held = provider({1008});  // a line of another order
  testing_support::drive(held->transferTo(load(seedId(110))));
  EXPECT_FALSE(transferred);
  EXPECT_EQ(errorReplies.size(), 1u);
  EXPECT_EQ(reloads, 0);
}

TEST_F(TransferItems, TheSearchWaitsForTheLastKeyAndTheClearReloadsAtOnce) {
  // The test and the timer inside the view share this state, so the wait can be ended by hand
  // instead of by the clock.
  auto debounce = std::make_shared<ManualDebounce::State>();
  // The view takes a raw pointer, so the provider is released to it. The test keeps the pointer
  // only for looking at the state while the view lives.
  auto* held = provider().release();
  TransferItemsWidget view(held, nullptr, nullptr, std::make_unique<ManualDebounce>(debounce));
  view.resize(900, 600);
  view.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return count(listPath) == 1 && !held->isLoading(); }, 5000));
  EXPECT_FALSE(view.emptyText()->isVisible());
  const QByteArray dir = qgetenv("ZUNARO_RENDER_DIR");
  if (!dir.isEmpty()) view.grab().save(QString::fromUtf8(dir) + QStringLiteral("/transfer.png"));
  QLineEdit* edit = view.searchBox()->input()->lineEdit();
  ASSERT_NE(edit, nullptr);
  QTest::keyClicks(edit, QStringLiteral("Me"));
  // Each key starts the wait anew, so "Me" gives two starts of 500 ms but later a single request.
  EXPECT_EQ(debounce->starts, 2);
  EXPECT_EQ(debounce->lastMs, 500);
  EXPECT_EQ(count(listPath), 1) << "nothing before the wait ends";
  fire(*debounce);
  ASSERT_TRUE(QTest::qWaitFor([&] { return count(listPath) == 2 && !held->isLoading(); }, 5000));
  EXPECT_TRUE(lastBody(listPath).endsWith(R"("name":"Me"})"));

  QTest::keyClicks(edit, QStringLiteral("s"));
  // A search has to be waiting here, or the check after the click would pass without the clear
  // doing anything.
  ASSERT_TRUE(debounce->pending);
  ASSERT_NE(view.searchBox()->clearButton(), nullptr);
  QTest::mouseClick(view.searchBox()->clearButton(), Qt::LeftButton);
  EXPECT_FALSE(debounce->pending) << "the clear cancels the pending search";
  // The third request arrives without the timer being fired, so the clear does not go through the
  // wait.
  ASSERT_TRUE(QTest::qWaitFor([&] { return count(listPath) == 3 && !held->isLoading(); }, 5000));
  EXPECT_TRUE(lastBody(listPath).endsWith(R"("is_open":true})"));
  EXPECT_TRUE(held->search().isEmpty());
}

TEST_F(TransferItems, ClosingTheViewCancelsThePendingSearch) {
  auto debounce = std::make_shared<ManualDebounce::State>();
  {
    // The inner scope destroys the view, while the shared timer state outlives it and can be read
    // afterwards.
    TransferItemsWidget view(provider().release(), nullptr, nullptr,
                             std::make_unique<ManualDebounce>(debounce));
    view.show();
    QTest::keyClicks(view.searchBox()->input()->lineEdit(), QStringLiteral("x"));
    ASSERT_TRUE(debounce->pending);
  }
  EXPECT_FALSE(debounce->pending);
}

}  // namespace
}  // namespace order_money_test
