// The decline dialog, driven as a user would against the stand-in.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QPlainTextEdit>
#include <QTest>

#include <optional>
#include <vector>

#include "order_api_fixture.h"
#include "support/fake_feedback.h"
#include "support/kit_pair.h"
#include "translations/localization_scope.h"
#include "translations/translations.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_text.h"
#include "widgets/orders/cancel_order_widget.h"
#include "widgets/payments/order_payments_widget.h"
#include "service/api/order_service.h"
#include "widgets/kit/dialog_service.h"

namespace orders_test {
namespace {

using zunaro::ButtonApp;
using zunaro::CancelOrderWidget;
using zunaro::CancelOrderWidgetProvider;
using zunaro::Order;

// Each test opens the dialog on a made-up or fetched order, types and presses through the helpers,
// then looks at what reached the server, the declined callback or the error counter.
class DeclineDialogTest : public OrderApiFixture {
 protected:
  void SetUp() override {
    OrderApiFixture::SetUp();
    api->initialize();
    // The handler reads `refuse` at each request, so a test may set it after SetUp. On success it
    // echoes the id from the path and the reason it received.
    server.route(
        "POST", QStringLiteral("orders/{id}/decline"),
        [this](const standin::StandinRequest& request) {
          if (refuse) {
            return standin::StandinReply::validation(
                QStringLiteral("Não foi possível recusar"),
                {QStringLiteral("Pedido já aceito pela cozinha")});
          }
          return standin::StandinReply::envelope(QJsonObject{
              {"id", request.args.value(0)},
              {"name", "Pedido 12"},
              {"status", "canceled"},
              {"is_open", false},
              {"cancel_observations", request.field(QStringLiteral("cancel_observations"))}});
        });
  }
  // A test that deletes the dialog itself must set the pointer to null, which makes this delete do
  // nothing.
  void TearDown() override { delete widget; }

  // Overwrites `widget`, so an earlier dialog must be deleted before opening another.
  void open(Order order) {
    auto* provider = new CancelOrderWidgetProvider(
        *api, std::move(order),
        [this](const Order& declined) { declinedOrders.push_back(declined); }, &feedback);
    // Counts the failures instead of presenting them, so a test can wait on the number.
    provider->setErrorPresenter([this](const zunaro::Json&) { ++errorAlerts; });
    widget = new CancelOrderWidget(provider);
    widget->resize(700, 400);
    widget->show();
  }

  // A null `client` leaves the order without any client, which is not the same as one with an
  // empty name.
  static Order onlineOrder(bool paidOnline, const char* client = "Marina") {
    Order order;
    order.id = QStringLiteral("ord-12");
    order.name = QStringLiteral("Pedido 12");
    order.origin = QStringLiteral("online_menu");
    order.isOnlinePaid = paidOnline;
    if (client) {
      zunaro::Client who;
      who.name = QString::fromUtf8(client);
      order.client = who;
    }
    return order;
  }

  void typeReason(const QString& text) {
    auto* editor = widget->findChild<zunaro::InputApp*>(QStringLiteral("reason"))->textEdit();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    editor->clear();
    // Typed as one paste: the test keyboard knows only ASCII keys.
    editor->insertPlainText(text);
  }
  ButtonApp* button(const char* name) const {
    return widget->findChild<ButtonApp*>(QString::fromLatin1(name));
  }
  // A failed ASSERT here leaves only this helper; the calling test goes on with its next line.
  void press(const char* name) {
    ButtonApp* target = button(name);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  }
  QString reasonError() const { return widget->provider()->reasonError(); }

  testing_support::FakeFeedback feedback;
  CancelOrderWidget* widget{};
  std::vector<Order> declinedOrders;
  int errorAlerts{0};
  bool refuse{false};
};

// Length is counted after trimming, with inner spaces included: "   frio   " comes down to 4
// characters and is refused, while " a b c " comes down to "a b c", exactly 5, and is sent. A
// trailing newline is trimmed as well.
TEST_F(DeclineDialogTest, TheReasonNeedsFiveCharactersAfterTrimming) {
  struct Case {
    QString typed;
    std::optional<QString> sent;  // nothing: refused before any request
  } cases[] = {
      {QStringLiteral("   frio   "), std::nullopt},
      {QStringLiteral("    "), std::nullopt},
      {QStringLiteral(" a b c "), QStringLiteral("a b c")},
      {QStringLiteral("  Sem entregador disponível \n"),
       QStringLiteral("Sem entregador disponível")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    open(onlineOrder(false));
    // Requests and declined orders pile up in the fixture, so both are emptied for each case;
    // otherwise an earlier success would satisfy the wait below.
    server.clearRequests();
    declinedOrders.clear();
    typeReason(c.typed);
    press("recusar");
    // A refused reason shows its error as soon as the click returns, so this branch does not wait.
    if (!c.sent) {
      EXPECT_EQ(reasonError(),
                zunaro::Translations::tr(QStringLiteral("informe_descricao_valida")));
      EXPECT_EQ(server.requestCount(QStringLiteral("orders/ord-12/decline")), 0);
      EXPECT_TRUE(declinedOrders.empty());
    } else {
      // An accepted reason makes a round trip to the server, so the callback comes later, through
      // the event loop.
      ASSERT_TRUE(testing_support::waitUntil([&] { return !declinedOrders.empty(); }));
      EXPECT_EQ(server.lastRequest().field("cancel_observations").toString(), *c.sent);
      EXPECT_EQ(declinedOrders.front().status, QStringLiteral("canceled"));
      EXPECT_TRUE(reasonError().isEmpty());
    }
    // The next open would lose this dialog, and the null keeps TearDown from deleting it twice.
    delete widget;
    widget = nullptr;
  }
}

// After the server refuses, the callback must not run and the typed text must survive, so that the
// user can try again.
TEST_F(DeclineDialogTest, ARefusalShowsItsErrorsAndKeepsTheReason) {
  refuse = true;
  open(onlineOrder(false));
  typeReason(QStringLiteral("Cliente pediu para cancelar"));
  press("recusar");
  ASSERT_TRUE(testing_support::waitUntil([&] { return errorAlerts == 1; }));
  EXPECT_TRUE(declinedOrders.empty());
  EXPECT_EQ(widget->provider()->reason().text(), QStringLiteral("Cliente pediu para cancelar"));
  // Waited for separately, because the alert may be counted before the button stops loading.
  ASSERT_TRUE(testing_support::waitUntil([&] { return !button("recusar")->options().isLoading; }));
}

TEST_F(DeclineDialogTest, BothButtonsShowTheDeclineUnderWay) {
  // The 300 ms delay keeps the request in flight long enough to see the loading state and to press
  // again.
  server.setFault(QStringLiteral("POST orders/ord-12/decline"), standin::StandinFault::delay(300));
  open(onlineOrder(false));
  typeReason(QStringLiteral("Fechamos mais cedo hoje"));
  press("recusar");
  ASSERT_TRUE(testing_support::waitUntil([&] { return button("recusar")->options().isLoading; }));
  EXPECT_TRUE(button("voltar")->options().isLoading);
  // A second press while it runs sends nothing more.
  press("recusar");
  ASSERT_TRUE(testing_support::waitUntil([&] { return !declinedOrders.empty(); }));
  EXPECT_EQ(server.requestCount(QStringLiteral("orders/ord-12/decline")), 1);
  // Read without a further wait: the loading has to be over by the time the wait above sees the
  // declined order.
  EXPECT_FALSE(button("voltar")->options().isLoading);
}

// While the order is paid online the dialog shows a notice in place of the reason field, and the
// confirm button opens the payments. The button keeps its object name "recusar" and only its text
// changes, so the helpers find it in both states.
TEST_F(DeclineDialogTest, AnOrderPaidOnlineIsRefundedFirst) {
  open(onlineOrder(true));
  EXPECT_FALSE(widget->findChild<zunaro::InputApp*>(QStringLiteral("reason"))->isVisible());
  EXPECT_TRUE(widget->findChild<QWidget*>(QStringLiteral("refundNotice"))->isVisible());
  EXPECT_EQ(button("recusar")->options().text,
            zunaro::Translations::tr(QStringLiteral("pagamentos")));
  // The kit's pair, the refund in its orange.
  EXPECT_TRUE(
      testing_support::isKitPair(button("voltar"), button("recusar"), QColor(0xFF, 0xAE, 0x71)));

  int opened = 0;
  // Stands in for the payments dialog. The order it returns becomes the dialog's own, and its
  // cleared isOnlinePaid is what brings the reason field back.
  widget->provider()->setPaymentsOpener(
      [&opened](Order order) -> QCoro::Task<std::optional<Order>> {
        ++opened;
        order.isOnlinePaid = false;  // refunded in the payments dialog
        co_return order;
      });
  press("recusar");
  ASSERT_TRUE(testing_support::waitUntil([&] { return opened == 1; }));
  // The first press only opens the payments; no decline may be sent yet.
  EXPECT_EQ(server.requestCount(QStringLiteral("orders/ord-12/decline")), 0);
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return widget->findChild<zunaro::InputApp*>(QStringLiteral("reason"))->isVisible(); }));
  EXPECT_FALSE(widget->findChild<QWidget*>(QStringLiteral("refundNotice"))->isVisible());
  EXPECT_EQ(button("recusar")->options().text, zunaro::Translations::tr(QStringLiteral("recusar")));
  // Refunded: the refusal takes the pair's own confirm colour.
  EXPECT_TRUE(testing_support::isKitPair(button("voltar"), button("recusar")));

  // The same button now declines, with the usual check on the reason.
  typeReason(QStringLiteral("Estornado a pedido do cliente"));
  press("recusar");
  ASSERT_TRUE(testing_support::waitUntil([&] { return !declinedOrders.empty(); }));
}

// The order's name and the client's go into a translated sentence. Without a client the gap stays
// empty, which gives "cliente ?" with the space kept.
TEST_F(DeclineDialogTest, TheConfirmationNamesTheOrderAndTheClient) {
  zunaro::LocalizationScope portuguese;
  portuguese.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
  portuguese.setContextProbe([] { return true; });
  // The translations now point at a local object, so the pointer has to be reset before the test
  // returns.
  zunaro::Translations::setLocalization(&portuguese);
  struct Case {
    const char* client;
    const char* name;
    const char* expected;
  } cases[] = {
      {"Marina", "Pedido 12",
       "Deseja realmente cancelar o pedido Pedido 12, realizado pelo cliente Marina? Essa ação "
       "não poderá ser desfeita."},
      {nullptr, "Pedido 12",
       "Deseja realmente cancelar o pedido Pedido 12, realizado pelo cliente ? Essa ação não "
       "poderá ser desfeita."},
      // Names holding the markers are not replaced again.
      {"Ana @ Bia", "Mesa #3",
       "Deseja realmente cancelar o pedido Mesa #3, realizado pelo cliente Ana @ Bia? Essa ação "
       "não poderá ser desfeita."},
  };
  // The checks in this loop are EXPECTs, so a mismatch does not skip the reset after it.
  for (const Case& c : cases) {
    Order order = onlineOrder(false, c.client);
    order.name = QString::fromUtf8(c.name);
    EXPECT_EQ(CancelOrderWidgetProvider::confirmationText(order), QString::fromUtf8(c.expected));
  }
  zunaro::Translations::setLocalization(nullptr);
}

}  // namespace
}  // namespace orders_test

namespace orders_test {
namespace {

// The refund-first face against the stand-in's seeded order paid online: the
// payments dialog hands back the order as the server has it when it closes.
TEST_F(DeclineDialogTest, ARefundMadeWhileThePaymentsAreOpenUnlocksTheReason) {
  const QString paidOnline = QStringLiteral("9b1c0d3e-0000-4000-8000-000000000116");
  // A bare answer is enough here, as the test only looks at whether a declined order arrives.
  server.route("POST", QStringLiteral("orders/{id}/decline"), [](const standin::StandinRequest&) {
    return standin::StandinReply::envelope(
        QJsonObject{{"id", "x"}, {"status", "canceled"}, {"is_open", false}});
  });
  // This fetch is the first of the two requests for the order that the test counts further down.
  auto fetched = testing_support::drive(zunaro::OrderService::getById(*api, paidOnline));
  ASSERT_TRUE(fetched.ok()) << fetched.message().toStdString();
  // The rest depends on the seeded order still being paid online, so the test stops here if it is
  // not.
  ASSERT_TRUE(fetched->isOnlinePaid);

  zunaro::DialogService dialogs;
  int shown = 0;
  // Answers each dialog at once instead of waiting for a user, and counts how many were asked for.
  dialogs.setPreAnswer([&shown](QDialog&) -> std::optional<int> {
    ++shown;
    return QDialog::Accepted;  // the user closes the payments at once
  });
  open(fetched.value());
  // Uses the real payments dialog, unlike the test above, so the order that comes back is the
  // server's. The opener holds `dialogs` by reference, so it may only run while this test body
  // does.
  widget->provider()->setPaymentsOpener([this, &dialogs](Order order) {
    zunaro::OrderPaymentsDeps deps;
    deps.api = api.get();
    return zunaro::OrderPaymentsWidget::open(deps, dialogs, std::move(order));
  });

  // Closed without a refund: still paid online.
  press("recusar");
  ASSERT_TRUE(testing_support::waitUntil([&] { return shown == 1; }));
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return server.requestCount(QStringLiteral("orders/") + paidOnline) == 2; }));
  // The count goes up when the server gets the request, before the dialog has handled the reply.
  // The flag was true already, so there is no change to wait for, and the short pause gives a
  // wrong update time to show.
  QTest::qWait(20);
  EXPECT_TRUE(widget->provider()->order().isOnlinePaid);

  // The gateway refunds; the next close brings the reason field.
  zunaro::JsonObject refund;
  refund["order_id"] = paidOnline.toStdString();
  // Changes the order on the server only; the dialog still holds it as paid online until the
  // payments close again.
  testing_support::drive(api->post(QStringLiteral("_test/orders/refund"), zunaro::Json(refund)));
  press("recusar");
  ASSERT_TRUE(
      testing_support::waitUntil([&] { return !widget->provider()->order().isOnlinePaid; }));
  // One opening for each press so far: the first without a refund, the second after it.
  EXPECT_EQ(shown, 2);
  typeReason(QStringLiteral("Estornado a pedido do cliente"));
  press("recusar");
  // With the refund known, the third press sends the decline instead of opening the payments.
  ASSERT_TRUE(testing_support::waitUntil([&] { return !declinedOrders.empty(); }));
}

}  // namespace
}  // namespace orders_test
