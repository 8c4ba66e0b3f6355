// Lost replies never charge twice and never hide a payment: an unknown
// outcome outlives the dialog, a key names one payment, and what the server
// applied is what the staff see. Each case drives the stand-in's fault
// switches and counts what it stored.
#include "order_payments_holder_fixture.h"
#include "service/api/order_service.h"
#include "service/api/payment_service.h"
#include "utils/pending_payments.h"

namespace payments_test {
namespace {

using standin::StandinFault;
using zunaro::PaymentAttempt;
using zunaro::PendingPayments;

class PaymentLostReplyTest : public OrderPaymentsProviderTest {
 protected:
  std::unique_ptr<OrderPaymentsWidgetProvider> dialog(Order order) {
    auto holder =
        make(std::move(order), [this](OrderPaymentsSession& s) { s.pendingPayments = &pending; });
    holder->setSelectedPaymentMethod(p_method(1, 0));
    return holder;
  }
  // The keys of the payments sent, in order.
  QStringList sentKeys() {
    QStringList keys;
    for (const auto& request : server.requests(QStringLiteral("payments/"))) {
      keys << request.field(QStringLiteral("local_id")).toString();
    }
    return keys;
  }
  void failOrderReads(const QString& id, int times) {
    server.setFault(QStringLiteral("GET orders/%1").arg(id),
                    StandinFault::error(502, "<html><body>Bad Gateway</body></html>", "text/html")
                        .repeat(times));
  }

  PendingPayments pending;
};

TEST_F(PaymentLostReplyTest, AnUnknownOutcomeOutlivesTheDialogAndNothingIsPaidTwice) {
  const QString id = server.orders().addPaymentShapes(1).back();  // 32,50 to pay
  const Order loaded = load(id);
  Order handedBack;
  {
    auto first = dialog(loaded);
    EXPECT_TRUE(first->valueController().text().endsWith(QStringLiteral("32,50")));
    server.setFault(QStringLiteral("POST payments/"), StandinFault::truncate().once());
    failOrderReads(id, 2);
    run(first->payOrder());
    EXPECT_EQ(serverPayments(id), 1) << "the server registered it";
    EXPECT_TRUE(first->order().payments.empty()) << "the dialog could not learn it";
    EXPECT_TRUE(pending.unknown(id).has_value());
    EXPECT_TRUE(feedback.toastTexts().contains(p_tr("pagamento_sem_confirmacao_falhou")));
    handedBack = first->order();  // the dialog closes with the stale order
  }

  // A new dialog on the stale order takes no payment while the read fails.
  feedback.toasts.clear();
  auto second = dialog(handedBack);
  run(second->payOrder());
  EXPECT_EQ(server.requestCount(QStringLiteral("payments/")), 1) << "nothing sent";
  EXPECT_TRUE(feedback.toastTexts().contains(p_tr("pagamento_sem_confirmacao")));
  EXPECT_TRUE(feedback.toastTexts().contains(p_tr("pagamento_sem_confirmacao_falhou")));
  EXPECT_TRUE(pending.unknown(id).has_value());
  // Nor a close, which would book the stale pending amount.
  feedback.alertAnswers = {AlertAnswer::Confirmed};
  failOrderReads(id, 1);
  run(second->closeOrder());
  EXPECT_EQ(server.requestCount(QStringLiteral("orders/close")), 0);

  // Once a read succeeds, the payment shows as registered and is not sent.
  feedback.toasts.clear();
  run(second->payOrder());
  EXPECT_EQ(server.requestCount(QStringLiteral("payments/")), 1);
  EXPECT_FALSE(pending.unknown(id).has_value());
  ASSERT_EQ(second->order().payments.size(), 1u);
  EXPECT_LT(second->order().pendingTotal(), 0.005);
  EXPECT_TRUE(feedback.toastTexts().contains(p_tr("pagamento_confirmado_apos_falha")));
  EXPECT_TRUE(second->valueController().text().isEmpty());
  run(second->payOrder());  // an empty amount: refused before anything goes out
  EXPECT_EQ(serverPayments(id), 1);
}

TEST_F(PaymentLostReplyTest, AnAttemptThatDidNotGoThroughIsSaidSoAndTheSamePaymentKeepsItsKey) {
  const QString id = server.orders().addPaymentShapes(1).back();
  auto first = dialog(load(id));
  first->valueController().setText(QStringLiteral("10,00"));
  // Refused by a proxy before the server did anything, then no read either.
  server.setFault(QStringLiteral("POST payments/"),
                  StandinFault::error(502, "<html>Bad Gateway</html>", "text/html").once());
  failOrderReads(id, 1);
  run(first->payOrder());
  ASSERT_TRUE(pending.unknown(id).has_value());
  const QString key = pending.unknown(id)->localId;

  auto second = dialog(first->order());
  second->valueController().setText(QStringLiteral("10,00"));
  feedback.toasts.clear();
  run(second->payOrder());  // the read shows no such payment
  EXPECT_TRUE(feedback.toastTexts().contains(p_tr("pagamento_nao_registrado")));
  EXPECT_EQ(serverPayments(id), 0);
  run(second->payOrder());  // the same payment again: the same key
  EXPECT_EQ(sentKeys(), (QStringList{key, key}));
  EXPECT_EQ(serverPayments(id), 1);
  EXPECT_EQ(second->order().payments.size(), 1u);
}

TEST_F(PaymentLostReplyTest, AKeyNamesOnePayment) {
  const QString id = server.orders().addPaymentShapes(1).back();
  auto holder = dialog(load(id));
  holder->valueController().setText(QStringLiteral("10,00"));
  server.setFault(QStringLiteral("POST payments/"), StandinFault::truncate().once());
  run(holder->payOrder());
  // The read shows the 10: done, the key spent.
  ASSERT_EQ(holder->order().payments.size(), 1u);
  EXPECT_TRUE(holder->pendingLocalId().isEmpty());
  EXPECT_TRUE(holder->valueController().text().isEmpty());

  // The rest goes out as its own payment, under its own key.
  holder->setSelectedPaymentMethod(p_method(1, 0));
  holder->valueController().setText(QStringLiteral("22,50"));
  feedback.toasts.clear();
  run(holder->payOrder());
  const QStringList keys = sentKeys();
  ASSERT_EQ(keys.size(), 2);
  EXPECT_NE(keys[0], keys[1]);
  EXPECT_EQ(serverPayments(id), 2);
  ASSERT_EQ(holder->order().payments.size(), 2u);
  EXPECT_LT(holder->order().pendingTotal(), 0.005);

  // A changed amount after a refused attempt is another payment too.
  const QString other = server.orders().addPaymentShapes(1).back();
  auto next = dialog(load(other));
  next->valueController().setText(QStringLiteral("10,00"));
  server.setFault(QStringLiteral("POST payments/"),
                  StandinFault::error(201, QJsonObject{{"code", 201}, {"data", "ok"}}).once());
  run(next->payOrder());
  const QString firstKey = next->pendingLocalId();
  ASSERT_FALSE(firstKey.isEmpty());
  next->valueController().setText(QStringLiteral("5,00"));
  run(next->payOrder());
  EXPECT_NE(next->pendingLocalId(), firstKey);
  EXPECT_EQ(serverPayments(other), 1);
}

TEST_F(PaymentLostReplyTest, ACreatingRequestWhoseReplyIsLostIsStoredOnce) {
  // A first call leaves the kept-alive connection the next one reuses.
  ASSERT_TRUE(run(OrderService::getById(*api, openOrderId())).ok());
  const int ordersBefore = server.orders().count();
  server.setFault(QStringLiteral("POST orders/"), StandinFault::applyThenDrop().once());
  Json order = JsonObject{{"name", "Balcão perdido"}, {"order_type", "local"}};
  const auto created = run(OrderService::save(*api, order));
  EXPECT_FALSE(created.ok());
  EXPECT_EQ(created.error().kind, zunaro::ApiErrorKind::Transport);
  EXPECT_EQ(server.orders().count(), ordersBefore + 1) << "one order for one press";

  const auto lines = [&] {
    return server.orders().order(openOrderId()).value(QStringLiteral("items")).toArray().size();
  };
  const qsizetype linesBefore = lines();
  server.setFault(QStringLiteral("POST order-items/save-batch/{id}"),
                  StandinFault::applyThenDrop().once());
  JsonObject line{{"product_id", 11}, {"name", "X-Burguer"}, {"value", 25.0}, {"amount", 1}};
  Json batch = JsonObject{{"items", zunaro::JsonArray{line}}};
  const auto saved = run(zunaro::OrderItemService::saveBatch(*api, batch, openOrderId()));
  EXPECT_FALSE(saved.ok());
  EXPECT_EQ(lines(), linesBefore + 1) << "one line for one press";
  EXPECT_EQ(server.requestCount(QStringLiteral("order-items/save-batch/%1").arg(openOrderId())), 1);
}

TEST(PaymentAttemptAnswer, ADuplicatedAnswerCountsOnlyForThePaymentSent) {
  PaymentAttempt attempt;
  attempt.localId = QStringLiteral("k");
  attempt.amount = 68;
  attempt.methodId = 1;
  attempt.knownPayments = {7};
  auto payment = [](qint64 id, double value, qint64 method) {
    zunaro::Payment p;
    p.id = id;
    p.value = value;
    p.paymentMethodId = method;
    return p;
  };
  struct Row {
    const char* name;
    zunaro::PaymentResult result;
    bool answered;
  };
  zunaro::Order withEarlier;
  withEarlier.payments = {payment(7, 10, 1)};
  zunaro::Order withThis;
  withThis.payments = {payment(7, 10, 1), payment(8, 68, 1)};
  const Row rows[] = {
      {"the same payment", {std::nullopt, payment(8, 68, 1), true}, true},
      {"another amount", {std::nullopt, payment(8, 10, 1), true}, false},
      {"another method", {std::nullopt, payment(8, 68, 2), true}, false},
      {"an order holding only the earlier payment", {withEarlier, std::nullopt, true}, false},
      {"an order holding this payment", {withThis, std::nullopt, true}, true},
      {"nothing to compare", {std::nullopt, std::nullopt, true}, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(attempt.answeredBy(row.result), row.answered) << row.name;
  }
}

}  // namespace
}  // namespace payments_test
