// The order view's side dialogs and panels against the stand-in: accepting
// and declining pending online-menu orders (both panels), archiving, the
// delivery status change and the coupon details.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

#include <memory>
#include <optional>

#include "models/order.h"
#include "order_view_fixture.h"
#include "provider/accept_or_decline_online_order_widget_provider.h"
#include "provider/archive_order_widget_provider.h"
#include "provider/coupon_details_modal_provider.h"
#include "provider/dashboard_streams.h"
#include "provider/online_order_widget_provider.h"
#include "provider/order_status_change_widget_provider.h"
#include "service/api/order_service.h"
#include "standin_fault.h"
#include "standin_orders.h"
#include "standin_request.h"
#include "standin_server.h"
#include "support/kit_pair.h"
#include "support/fake_feedback.h"
#include "support/test_support.h"
#include "translations/localization_scope.h"
#include "translations/translations.h"
#include "utils/json.h"
#include "widgets/coupon/coupon_details_modal.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/order_view/accept_or_decline_online_order_widget.h"
#include "widgets/order_view/archive_order_widget.h"
#include "widgets/order_view/order_status_change_widget.h"

namespace order_online_panels_test {
namespace {

using testing_support::drive;
using zunaro::Order;

// Completes the id's last group: nine zeros and a three-digit number make the twelve digits, so
// 114 ends in 000000000114. A shorter number would give an id of the wrong length.
QString panelSeedId(int n) {
  return QStringLiteral("9b1c0d3e-0000-4000-8000-000000000%1").arg(n);
}

class OnlinePanelsFixture : public order_view_support::StandinClientFixture {
 protected:
  Order seeded(int n) {
    const QJsonObject map = server.orders().order(panelSeedId(n));
    return Order::fromMap(*zunaro::parseJson(QJsonDocument(map).toJson()));
  }

  // Refused replies are counted instead of shown. The callback holds the fixture, so the providers
  // made from these must not outlive the test.
  zunaro::AcceptOrDeclineOrderProviderBase::Deps deps() {
    zunaro::AcceptOrDeclineOrderProviderBase::Deps made{*api, &feedback, {}};
    made.replyErrors = [this](const zunaro::Json&) { ++errorAlerts; };
    return made;
  }

  int requestsTo(const QString& path) const { return int(server.requests(path).size()); }

  // Without any request it gives an empty object, so a comparison fails with a readable difference
  // instead of reading past an empty list.
  QJsonObject lastBody(const QString& path) const {
    const auto received = server.requests(path);
    return received.isEmpty() ? QJsonObject() : received.last().json().toObject();
  }

  // The ASSERT leaves only this helper, not the calling test: on a null button the failure is
  // recorded and the test runs on.
  void click(zunaro::ButtonApp* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }

  testing_support::FakeFeedback feedback;
  int errorAlerts{0};
};

// ---- accept ---------------------------------------------------------------------

TEST_F(OnlinePanelsFixture, AcceptReplacesTheOrderOnceEvenOnADoubleClick) {
  const Order pending = seeded(114);
  std::vector<Order> accepted;
  auto* provider = new zunaro::AcceptOrDeclineOnlineOrderWidgetProvider(
      deps(), pending, [&](Order order) { accepted.push_back(std::move(order)); }, {},
      [](Order) -> QCoro::Task<std::optional<Order>> { co_return std::nullopt; });
  zunaro::AcceptOrDeclineOnlineOrderWidget panel(provider);
  panel.resize(400, 60);
  panel.show();
  // The delay keeps the first request open long enough for the second click to arrive while the
  // panel is still loading.
  server.setFault(QStringLiteral("POST orders/{id}/accept"), standin::StandinFault::delay(300));
  click(panel.acceptButton());
  EXPECT_TRUE(provider->isLoading());
  EXPECT_TRUE(panel.acceptButton()->options().isLoading);
  // Both buttons turn busy, since declining while an accept is under way would send two
  // contradictory requests.
  EXPECT_TRUE(panel.declineButton()->options().isLoading);
  click(panel.acceptButton());
  ASSERT_TRUE(testing_support::waitUntil([&] { return !accepted.empty(); }, 5000));
  // A second accept would report shortly after the first, so the counts are taken only after a
  // short pause.
  QTest::qWait(50);
  EXPECT_EQ(accepted.size(), 1u);
  EXPECT_EQ(requestsTo(QStringLiteral("orders/") + pending.id + QStringLiteral("/accept")), 1);
  EXPECT_EQ(accepted[0].status.value_or(QString()), QStringLiteral("opened"));
  // The provider swaps its own held order as well, so a panel that stays open continues from the
  // accepted state.
  EXPECT_EQ(provider->order().status.value_or(QString()), QStringLiteral("opened"));
  EXPECT_FALSE(panel.acceptButton()->options().isLoading);
}

TEST_F(OnlinePanelsFixture, RefusedAcceptShowsTheServersAlertAndKeepsThePanel) {
  const Order pending = seeded(115);
  int accepted = 0;
  zunaro::AcceptOrDeclineOnlineTableOrderWidgetProvider provider(deps(), pending,
                                                                 [&](Order) { ++accepted; }, {});
  server.setFault(
      QStringLiteral("POST orders/{id}/accept"),
      standin::StandinFault::error(
          422, QJsonObject{{"code", 422}, {"message", "Pedido já aceito"}, {"data", QJsonValue()}})
          .once());
  drive(provider.acceptOrder());
  EXPECT_EQ(accepted, 0);
  // The refusal reaches replyErrors exactly once, and the success callback is not called for it.
  EXPECT_EQ(errorAlerts, 1);
  EXPECT_FALSE(provider.isLoading());
  EXPECT_EQ(provider.order().id, pending.id);
}

// ---- decline ------------------------------------------------------------------

TEST_F(OnlinePanelsFixture, TableDeclineAsksWithTheTablesNameAndSendsAnEmptyReason) {
  // The table panel asks in an alert, where the online one opens a form. The fake feedback takes
  // its answers from a queue, so each answer has to be pushed before the decline that uses it.
  const Order pending = seeded(115);
  std::vector<Order> declined;
  zunaro::AcceptOrDeclineOnlineTableOrderWidgetProvider provider(
      deps(), pending, {}, [&](Order order) { declined.push_back(std::move(order)); });
  const QString path = QStringLiteral("orders/") + pending.id + QStringLiteral("/decline");

  // Cancelled: nothing sent.
  feedback.alertAnswers.push_back(zunaro::AlertAnswer::Cancelled);
  drive(provider.declineOrder());
  ASSERT_EQ(feedback.alerts.size(), 1u);
  EXPECT_EQ(feedback.alerts[0].message,
            QStringLiteral("Deseja realmente recusar o pedido da mesa Mesa 6? Essa ação não "
                           "poderá ser desfeita."));
  EXPECT_EQ(feedback.alerts[0].options.title, zunaro::Translations::tr(QStringLiteral("atencao")));
  // The question comes before the request, so cancelling leaves no trace on the server.
  EXPECT_EQ(requestsTo(path), 0);
  EXPECT_TRUE(declined.empty());

  feedback.alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
  drive(provider.declineOrder());
  ASSERT_EQ(requestsTo(path), 1);
  // The reason's key is sent even though it is empty; leaving the field out would fail this
  // comparison.
  EXPECT_EQ(lastBody(path), (QJsonObject{{"cancel_observations", ""}}));
  ASSERT_EQ(declined.size(), 1u);
  // The reply's order, so whoever lists it finds it by id.
  EXPECT_EQ(declined[0].id, pending.id);
  EXPECT_TRUE(declined[0].isCanceled());
}

// A successful reply may carry no order. The provider then hands on the order it already held with
// its status set to canceled, so the caller still learns which one went.
TEST_F(OnlinePanelsFixture, TableDeclineWithoutAnOrderInTheReplyHandsTheHeldOneCanceled) {
  const Order pending = seeded(115);
  std::vector<Order> declined;
  zunaro::AcceptOrDeclineOnlineTableOrderWidgetProvider provider(
      deps(), pending, {}, [&](Order order) { declined.push_back(std::move(order)); });
  // The fault is used here just to replace the body: its code is 200, so the client sees a success
  // without data.
  server.setFault(
      QStringLiteral("POST orders/{id}/decline"),
      standin::StandinFault::error(200, QJsonObject{{"code", 200}, {"message", "ok"}}).once());
  // Calls the sending step directly and so skips the question; that is why no alert answer is
  // queued.
  drive(provider._declineOrder());
  ASSERT_EQ(declined.size(), 1u);
  EXPECT_EQ(declined[0].id, pending.id);
  EXPECT_EQ(declined[0].status.value_or(QString()), QStringLiteral("canceled"));
}

TEST_F(OnlinePanelsFixture, ADeclinedTableLeavesTheOnlineBoard) {
  zunaro::DashboardStreams streams;
  zunaro::OnlineOrderDeps boardDeps{*api,     *store, streams,
                                    feedback, {},     [](const QString&) { return true; }};
  zunaro::OnlineOrderWidgetProvider board(boardDeps);
  // The board loads by itself after it is built, so the test waits for its first orders before
  // looking for one.
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return !board.isLoading() && !board.orders().isEmpty(); }, 5000));
  const Order pending = seeded(115);
  auto listed = [&] {
    for (const Order& order : board.orders()) {
      if (order.id == pending.id) return true;
    }
    return false;
  };
  // Without this the last check would also pass for an order that was never on the board.
  ASSERT_TRUE(listed());
  // The declined order goes straight to the board's checkAfterOpen, which has to recognise it by
  // id and take it off the list.
  zunaro::AcceptOrDeclineOnlineTableOrderWidgetProvider provider(
      deps(), pending, {}, [&](Order order) { board.checkAfterOpen(order); });
  feedback.alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
  drive(provider.declineOrder());
  EXPECT_FALSE(listed());
}

TEST_F(OnlinePanelsFixture, OnlineDeclineGoesThroughTheFormAndHandsItsOrderOn) {
  const Order pending = seeded(114);
  std::vector<Order> declined;
  int formsOpened = 0;
  // A copy with only the status changed, playing the order that the form would return.
  Order canceled = pending;
  canceled.status = QStringLiteral("canceled");
  // The last argument opens the decline form. Replacing it with a coroutine that answers at once
  // lets the provider's path be tested without a dialog: the shown order goes in, and the returned
  // one goes to the declined callback.
  zunaro::AcceptOrDeclineOnlineOrderWidgetProvider provider(
      deps(), pending, {}, [&](Order order) { declined.push_back(std::move(order)); },
      [&](Order shown) -> QCoro::Task<std::optional<Order>> {
        ++formsOpened;
        EXPECT_EQ(shown.id, pending.id);
        co_return canceled;
      });
  drive(provider.declineOrder());
  EXPECT_EQ(formsOpened, 1);
  ASSERT_EQ(declined.size(), 1u);
  EXPECT_TRUE(declined[0].isCanceled());
}

TEST_F(OnlinePanelsFixture, OnlineDeclineSheetHoldsTheDeclineForm) {
  QWidget host;
  host.resize(900, 700);
  host.show();
  const Order pending = seeded(114);
  zunaro::OrderPaymentsDeps payments;
  payments.api = api.get();
  payments.feedback = &feedback;
  // The task stays open until the sheet is closed, so it is kept and not driven yet: waiting for
  // it here would never end, as nobody would close the sheet.
  auto form = zunaro::AcceptOrDeclineOnlineOrderWidget::openDeclineForm(payments, &host, pending);
  QCoreApplication::processEvents();
  QDialog* sheet = nullptr;
  // The sheet is not returned to the caller, so it is looked up among the visible top-level
  // windows.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
      sheet = dialog;
  }
  ASSERT_NE(sheet, nullptr);
  EXPECT_NE(sheet->findChild<QWidget*>(), nullptr);
  // Closing the sheet is what lets the task finish, with no order as its result and no decline
  // sent.
  sheet->reject();
  const std::optional<Order> result = drive(std::move(form));
  EXPECT_FALSE(result.has_value());
  EXPECT_EQ(requestsTo(QStringLiteral("orders/") + pending.id + QStringLiteral("/decline")), 0);
}

// ---- archive ------------------------------------------------------------------

TEST_F(OnlinePanelsFixture, ArchiveSendsTheOppositeOfTheFlagAndHandsTheReplysOrder) {
  struct Case {
    const char* name;
    int seed;
    // The flag that must be sent: the opposite of what the seeded order has now, so 118 sends true
    // and 125 sends false.
    bool value;
  } cases[] = {{"not archived: archives", 118, true}, {"archived: brings back", 125, false}};
  for (const Case& c : cases) {
    const Order order = seeded(c.seed);
    std::vector<Order> handed;
    zunaro::ArchiveOrderWidgetProvider provider(*api, &feedback, order,
                                                [&](Order changed) { handed.push_back(changed); });
    EXPECT_EQ(provider.isArchived(), !c.value) << c.name;
    drive(provider.callFunction());
    const QString path = QStringLiteral("orders/archive/") + order.id;
    EXPECT_EQ(lastBody(path), (QJsonObject{{"value", c.value}})) << c.name;
    ASSERT_EQ(handed.size(), 1u) << c.name;
    EXPECT_EQ(handed[0].archived, c.value) << c.name;
    EXPECT_FALSE(provider.hasError()) << c.name;
  }
}

// When the reply holds no order, the provider flips the flag on its own copy: 118 starts
// unarchived and is handed on as archived, with the same id.
TEST_F(OnlinePanelsFixture, ArchiveReplyWithoutAnOrderFlipsTheHeldOne) {
  const Order order = seeded(118);
  std::vector<Order> handed;
  zunaro::ArchiveOrderWidgetProvider provider(*api, &feedback, order,
                                              [&](Order changed) { handed.push_back(changed); });
  server.setFault(
      QStringLiteral("POST orders/archive/{id}"),
      standin::StandinFault::error(200, QJsonObject{{"code", 200}, {"message", "ok"}}).once());
  drive(provider.callFunction());
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_TRUE(handed[0].archived);
  EXPECT_EQ(handed[0].id, order.id);
}

TEST_F(OnlinePanelsFixture, RefusedArchiveShowsItsMessageInsideTheDialog) {
  struct Case {
    const char* name;
    // Serves as the reply's body and, through its code field, as the HTTP status, so the two
    // cannot disagree.
    QJsonObject reply;
    QString expected;
  } cases[] = {
      {"with a message", QJsonObject{{"code", 422}, {"message", "Pedido em uso"}},
       QStringLiteral("Pedido em uso")},
      {"without a message", QJsonObject{{"code", 410}},
       zunaro::Translations::tr(QStringLiteral("erro_acao_tente_novamente"))},
  };
  for (const Case& c : cases) {
    const Order order = seeded(118);
    int handed = 0;
    auto* provider =
        new zunaro::ArchiveOrderWidgetProvider(*api, &feedback, order, [&](Order) { ++handed; });
    zunaro::ArchiveOrderWidget widget(provider, {});
    // As a child the provider is deleted together with the dialog, so each turn of the loop cleans
    // up after itself.
    provider->setParent(&widget);
    // The dialog must be shown first: isVisible() is false for a label inside a hidden window,
    // whatever the label's own state.
    widget.show();
    server.setFault(QStringLiteral("POST orders/archive/{id}"),
                    standin::StandinFault::error(c.reply.value("code").toInt(), c.reply).once());
    drive(provider->callFunction());
    QCoreApplication::processEvents();
    // The order is not handed on after a refusal. The server's message appears in the dialog
    // itself, and a reply without one gets the general translated text.
    EXPECT_EQ(handed, 0) << c.name;
    EXPECT_TRUE(provider->hasError()) << c.name;
    EXPECT_TRUE(widget.message()->isVisible()) << c.name;
    EXPECT_EQ(widget.message()->text(), c.expected) << c.name;
  }
}

TEST_F(OnlinePanelsFixture, ArchiveDoubleClickSendsOneRequest) {
  const Order order = seeded(118);
  int handed = 0;
  auto* provider =
      new zunaro::ArchiveOrderWidgetProvider(*api, &feedback, order, [&](Order) { ++handed; });
  zunaro::ArchiveOrderWidget widget(provider, {});
  provider->setParent(&widget);
  widget.resize(420, 220);
  widget.show();
  server.setFault(QStringLiteral("POST orders/archive/{id}"), standin::StandinFault::delay(300));
  // This pointer is good for the first click only. Going busy replaces the buttons, so the second
  // click asks the dialog for its current one.
  zunaro::ButtonApp* confirm = widget.buttons()->confirmButton();
  click(confirm);
  // Lets the dialog put its busy buttons in place before the second click looks for them.
  QCoreApplication::processEvents();
  // The busy buttons are made afresh: press whichever is shown now, too.
  click(widget.buttons()->confirmButton());
  ASSERT_TRUE(testing_support::waitUntil([&] { return handed > 0; }, 5000));
  QTest::qWait(50);
  EXPECT_EQ(handed, 1);
  EXPECT_EQ(requestsTo(QStringLiteral("orders/archive/") + order.id), 1);
}

// ---- delivery status --------------------------------------------------------------

TEST_F(OnlinePanelsFixture, StatusChangeByTypeClosesFirstThenHandsTheOrder) {
  struct Case {
    const char* name;
    int seed;
    const char* question;
    const char* status;
  } cases[] = {{"delivery goes out", 116, "mudarParaSaiuParaEntrega", "delivering"},
               {"take-away waits for pick-up", 117, "mudarParaAguardandoRetirada", "withdrawal"}};
  for (const Case& c : cases) {
    // The order's type picks both sides: a delivery asks about going out and ends as delivering, a
    // take-away asks about pick-up and ends as withdrawal. Both use the same start-delivery
    // request.
    const Order order = seeded(c.seed);
    EXPECT_EQ(zunaro::OrderStatusChangeWidgetProvider::questionKey(order),
              QString::fromUtf8(c.question))
        << c.name;
    // Both callbacks write into one list, so comparing it checks their order and not just that
    // each was called. Closing has to come first.
    std::vector<QString> steps;
    zunaro::OrderStatusChangeWidgetProvider provider(
        *api, &feedback, order,
        [&](Order changed) { steps.push_back(changed.status.value_or(QString())); },
        [&] { steps.push_back(QStringLiteral("closed")); });
    drive(provider.setStatus());
    const QString path = QStringLiteral("orders/") + order.id + QStringLiteral("/start-delivery");
    ASSERT_EQ(requestsTo(path), 1) << c.name;
    EXPECT_TRUE(server.requests(path).last().body.isEmpty()) << c.name;
    EXPECT_EQ(steps, (std::vector<QString>{QStringLiteral("closed"), QString::fromUtf8(c.status)}))
        << c.name;
  }
}

TEST_F(OnlinePanelsFixture, RefusedStatusChangeKeepsTheDialogOpen) {
  // A pending order is not being prepared: the stand-in refuses.
  const Order order = seeded(114);
  int closed = 0;
  int handed = 0;
  auto* provider = new zunaro::OrderStatusChangeWidgetProvider(
      *api, &feedback, order, [&](Order) { ++handed; }, [&] { ++closed; },
      [this](const zunaro::Json&) { ++errorAlerts; });
  zunaro::OrderStatusChangeWidget widget(provider, {});
  provider->setParent(&widget);
  widget.show();
  click(widget.changeButton());
  // This relies on the click having set the loading flag before it returns; otherwise the wait
  // would end before the reply had arrived.
  ASSERT_TRUE(testing_support::waitUntil([&] { return !provider->isLoading(); }, 5000));
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(handed, 0);
  EXPECT_EQ(errorAlerts, 1);
  // The button has to come out of its busy state, or the user could not try again in the dialog
  // that stayed open.
  EXPECT_FALSE(widget.changeButton()->options().isLoading);
}

// ---- coupon ---------------------------------------------------------------------

TEST_F(OnlinePanelsFixture, CouponDetailsLoadByIdAndFailQuietly) {
  // The request count tells the failures apart: id 0 is turned down before anything is sent, while
  // an unknown id and another company's coupon each cost one request. The four lines of coupon 2
  // are its percentage, cap, minimum and first-purchase rule.
  struct Case {
    const char* name;
    qint64 id;
    bool loaded;
    int requests;
    int lines;
  } cases[] = {{"percent coupon with cap, minimum and first purchase", 2, true, 1, 4},
               {"id 0: error without a request", 0, false, 0, 0},
               {"unknown id: error", 99, false, 1, 0},
               {"another company's coupon: error", 4, false, 1, 0}};
  for (const Case& c : cases) {
    // Requests add up over the whole test, so each row starts from an empty record and can expect
    // its own count.
    server.clearRequests();
    auto* provider = new zunaro::CouponDetailsModalProvider(*api, c.id);
    zunaro::CouponDetailsModal modal(QStringLiteral("BEMVINDO10"), 2.5, provider);
    drive(provider->load());
    QCoreApplication::processEvents();
    EXPECT_EQ(provider->coupon().has_value(), c.loaded) << c.name;
    // An error and a loaded coupon exclude each other in every row, and loading has ended in both
    // cases.
    EXPECT_EQ(provider->hasError(), !c.loaded) << c.name;
    EXPECT_FALSE(provider->isLoading()) << c.name;
    EXPECT_EQ(int(server.requests().size()), c.requests) << c.name;
    EXPECT_EQ(modal.benefitLines().size(), c.lines) << c.name;
  }
}

// A broken percentage is read in the interface language, as the coupon's
// card writes it.
TEST_F(OnlinePanelsFixture, CouponDetailsWriteTheBrokenPercentageInTheInterfaceLanguage) {
  const struct {
    const char* language;
    const char* country;
    const char* line;
  } rows[] = {
      {"pt", "BR", "Desconto de 12,5%"},
      {"es", "", "Descuento del 12,5%"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.line);
    // The scope is made anew for each row, so one row's language does not carry over into the
    // next.
    zunaro::LocalizationScope language;
    language.setLocale({QString::fromLatin1(row.language), QString::fromLatin1(row.country)});
    language.setContextProbe([] { return true; });
    auto* provider = new zunaro::CouponDetailsModalProvider(*api, 5);  // 12.5 percent
    zunaro::CouponDetailsModal modal(QStringLiteral("NATAL2099"), 2.5, provider);
    drive(provider->load());
    QCoreApplication::processEvents();
    ASSERT_TRUE(provider->coupon().has_value());
    // Both languages write 12.5 with a decimal comma. Only this line is looked for, since the
    // coupon may list other benefits; on failure all the lines are printed.
    EXPECT_TRUE(modal.benefitLines().contains(QString::fromUtf8(row.line)))
        << modal.benefitLines().join(QStringLiteral(" | ")).toStdString();
  }
}

// Pictures of the dialogs' contents in the temporary folder
// (order_view_dialog_*.png), with the texts they must show.
TEST_F(OnlinePanelsFixture, DialogContentsShowTheirTexts) {
  const Order archived = seeded(125);
  auto* archive = new zunaro::ArchiveOrderWidgetProvider(*api, &feedback, archived, {});
  zunaro::ArchiveOrderWidget archiveWidget(archive, {});
  archive->setParent(&archiveWidget);
  // A refusal without a message puts the dialog into its error state, so the picture shows the
  // general error text too.
  server.setFault(QStringLiteral("POST orders/archive/{id}"),
                  standin::StandinFault::error(422, QJsonObject{{"code", 422}}).once());
  drive(archive->callFunction());
  // The height is asked for after the failed call, so the hint is taken with the error already in
  // place.
  archiveWidget.resize(420, archiveWidget.sizeHint().height());
  archiveWidget.show();
  QCoreApplication::processEvents();
  archiveWidget.grab().save(QDir::temp().filePath("order_view_dialog_archive.png"));
  QStringList texts;
  for (QLabel* label : archiveWidget.findChildren<QLabel*>()) texts << label->text();
  // The seeded order is archived, so the title and the question must be the ones for bringing it
  // back.
  EXPECT_TRUE(texts.contains(zunaro::Translations::tr(QStringLiteral("desarquivar_pedido"))));
  EXPECT_TRUE(
      texts.contains(zunaro::Translations::tr(QStringLiteral("confirmar_desarquivar_pedido"))));

  // The callbacks are left empty because nothing is pressed here; only the take-away question and
  // the two buttons are looked at.
  auto* status = new zunaro::OrderStatusChangeWidgetProvider(*api, &feedback, seeded(117), {}, {});
  zunaro::OrderStatusChangeWidget statusWidget(status, {});
  status->setParent(&statusWidget);
  statusWidget.resize(420, statusWidget.sizeHint().height());
  statusWidget.show();
  QCoreApplication::processEvents();
  statusWidget.grab().save(QDir::temp().filePath("order_view_dialog_status.png"));
  EXPECT_EQ(statusWidget.findChild<QLabel*>(QStringLiteral("statusQuestion"))->text(),
            zunaro::Translations::tr(QStringLiteral("mudarParaAguardandoRetirada")));
  // Cancel and change are the kit's pair.
  EXPECT_TRUE(testing_support::isKitPair(
      statusWidget.findChild<QAbstractButton*>(QStringLiteral("statusCancel")),
      statusWidget.changeButton()));

  auto* coupon = new zunaro::CouponDetailsModalProvider(*api, 2);
  zunaro::CouponDetailsModal modal(QStringLiteral("BEMVINDO10"), 3.0, coupon);
  // Loading comes before the resize, so the hinted height is taken with the coupon's lines already
  // known.
  drive(coupon->load());
  modal.resize(480, modal.sizeHint().height());
  modal.show();
  QCoreApplication::processEvents();
  modal.grab().save(QDir::temp().filePath("order_view_dialog_coupon.png"));
  EXPECT_EQ(modal.benefitLines().size(), 4);
}

}  // namespace
}  // namespace order_online_panels_test
