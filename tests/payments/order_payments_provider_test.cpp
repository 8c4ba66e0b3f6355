// The payment and closing dialog's holder against the stand-in: the bodies
// it sends (key order, 0 versus 0.0, null method, the close date in UTC),
// the prepaid rules, the refusals and bad amounts, and that no lost or
// repeated reply ever registers a payment twice.
#include "order_payments_holder_fixture.h"

namespace payments_test {
namespace {

// Compares whole bodies as text, so a number written as 0 and one written as 0.0 are different
// results. Each row sets its own amount, so the bodies do not depend on what earlier rows left
// pending on the same order.
TEST_F(OrderPaymentsProviderTest, PaymentBodies) {
  struct Row {
    const char* name;
    std::function<void(OrderPaymentsWidgetProvider&)> setUp;
    const char* body;  // with "#" for the order's id
  };
  // A share as the pay-by-item panel hands it over: 6.5 for the can plus 31.0 couvert and no
  // service make the 37.5 in value.
  JsonObject byItem;
  {
    boost::json::array items;
    items.push_back(boost::json::object{{"order_item_id", 1002},
                                        {"amount_paid", 1},
                                        {"name", "Refrigerante lata"},
                                        {"quantity", 1},
                                        {"value", 6.5}});
    byItem["items"] = std::move(items);
    byItem["value"] = 37.5;
    byItem["subtotal"] = 6.5;
    // Written as a double on purpose of the comparison: the expected body has 0.0 here, and an
    // integer would print as 0.
    byItem["service_value"] = 0.0;
    byItem["couvert_value"] = 31.0;
  }
  const Row rows[] = {
      {"no method: a null method and a surcharge of 0.0",
       [this](OrderPaymentsWidgetProvider& h) { typeAmount(h, QStringLiteral("R$ 12,50")); },
       R"({"order_id":"#","value":12.5,"tax_value":0.0,"payment_method_id":null,"observations":""})"},
      {"a method of 3.5 % on 100,00",
       [this](OrderPaymentsWidgetProvider& h) {
         // 3.5 % of 100.00 gives the 3.5 in tax_value; value itself stays 100.0, without the
         // surcharge added.
         h.setSelectedPaymentMethod(p_method(2, 3.5));
         typeAmount(h, QStringLiteral("R$ 100,00"));
       },
       R"({"order_id":"#","value":100.0,"tax_value":3.5,"payment_method_id":2,"observations":""})"},
      {"the surcharge waived: the integer 0",
       [this](OrderPaymentsWidgetProvider& h) {
         h.setSelectedPaymentMethod(p_method(2, 3.5));
         typeAmount(h, QStringLiteral("R$ 100,00"));
         // Waiving changes the type as well as the amount: this row expects 0, while the row with
         // no method expects 0.0. The method's id is still sent.
         h.setNoTax(true);
       },
       R"({"order_id":"#","value":100.0,"tax_value":0,"payment_method_id":2,"observations":""})"},
      {"the surcharge rounded to cents (10,99 × 3.5 %)",
       [this](OrderPaymentsWidgetProvider& h) {
         // 10.99 × 0.035 is 0.38465, which goes out as 0.38. The amount is typed without the
         // currency sign here, and the spaces around the observations are trimmed.
         h.setSelectedPaymentMethod(p_method(2, 3.5));
         typeAmount(h, QStringLiteral("10,99"));
         h.observationsController().setText(QStringLiteral("  mesa do canto  "));
       },
       R"({"order_id":"#","value":10.99,"tax_value":0.38,"payment_method_id":2,"observations":"mesa do canto"})"},
      {"by item: the panel's keys after the observations",
       [byItem](OrderPaymentsWidgetProvider& h) { h.applyPayByItem(byItem); },
       R"({"order_id":"#","value":37.5,"tax_value":0.0,"payment_method_id":null,"observations":"","items":[{"order_item_id":1002,"amount_paid":1,"name":"Refrigerante lata","quantity":1,"value":6.5}],"subtotal":6.5,"service_value":0.0,"couvert_value":31.0})"},
      {"a close date two days back, in UTC",
       [this](OrderPaymentsWidgetProvider& h) {
         typeAmount(h, QStringLiteral("5,00"));
         // 13 December 21:30 in São Paulo becomes 00:30 on the 14th in UTC, so the date changes
         // too. It lies within the window, as the fixture's clock stands at noon on the 15th.
         h.setRetroactiveCloseDate(p_saoPaulo(13, 21, 30));
       },
       R"({"order_id":"#","value":5.0,"tax_value":0.0,"payment_method_id":null,"observations":"","event_date":"2026-12-14 00:30:00"})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Only the requests are cleared. The toasts pile up over the rows, because the check after the
    // loop counts the success toast over the whole table.
    server.clearRequests();
    auto holder = make(load(openOrderId()));
    row.setUp(*holder);
    run(holder->payOrder());
    QString localId;
    EXPECT_EQ(lastBody(QStringLiteral("payments/"), &localId),
              QString::fromUtf8(row.body).replace(u'#', openOrderId()));
    // 36 characters is the length of a UUID written with hyphens and without braces.
    EXPECT_EQ(localId.size(), 36);
    EXPECT_FALSE(holder->isBusy());
    // A success empties the fields and forgets the key.
    EXPECT_TRUE(holder->valueController().text().isEmpty());
    // The next payment must not reuse this key, or it could be taken for a repeat of the one just
    // made.
    EXPECT_TRUE(holder->pendingLocalId().isEmpty());
    EXPECT_FALSE(holder->selectedPaymentMethod().has_value());
  }
  // Only the payment by item says so.
  EXPECT_EQ(feedback.toastTexts().count(p_tr("pagamento_realizado_com_sucesso")), 1);
}

// Here value is text with two decimals, unlike the number in a payment body, except for a close on
// credit, which sends the number 0.
TEST_F(OrderPaymentsProviderTest, CloseBodies) {
  struct Row {
    const char* name;
    // Its keys overwrite those of the stored order, so a row names only what matters to its case.
    QJsonObject order;  // put on the stand-in's open order
    std::function<void(OrderPaymentsWidgetProvider&)> setUp;
    bool credit;
    const char* body;
  };
  const QJsonArray line45{
      QJsonObject{{"id", 1001}, {"name", "Prato"}, {"value", 45.9}, {"amount", 1}}};
  const QJsonArray line10{
      QJsonObject{{"id", 1001}, {"name", "Prato"}, {"value", 10.0}, {"amount", 1}}};
  // 13.2 paid on an order of 10.0 leaves a pending total of -3.2, which the close has to send as
  // 0.00.
  const QJsonArray overpaid{QJsonObject{{"id", 7001}, {"value", 13.2}, {"tax_value", 0}}};
  const Row rows[] = {
      {"45.9 left: the text 45.90, no method", QJsonObject{{"items", line45}}, nullptr, false,
       R"({"order_id":"#","observations":"","value":"45.90","tax_value":0.0,"payment_method_id":null,"needs_cleaning":false})"},
      {"the surcharge of the whole pending total, whatever was typed",
       QJsonObject{{"items", line45}},
       [](OrderPaymentsWidgetProvider& h) {
         // 2.5 % of 45.90 is 1.1475, sent as 1.15. Taken from the typed 1,00 it would come to no
         // more than 0.03, so the result shows which amount was used.
         h.setSelectedPaymentMethod(p_method(7, 2.5));
         h.valueController().setText(QStringLiteral("1,00"));
       },
       false,
       R"({"order_id":"#","observations":"","value":"45.90","tax_value":1.15,"payment_method_id":7,"needs_cleaning":false})"},
      {"overpaid by 3.20: 0.00 and no surcharge",
       QJsonObject{{"items", line10}, {"payments", overpaid}},
       [](OrderPaymentsWidgetProvider& h) { h.setSelectedPaymentMethod(p_method(7, 2.5)); }, false,
       R"({"order_id":"#","observations":"","value":"0.00","tax_value":0.0,"payment_method_id":7,"needs_cleaning":false})"},
      {"a table asks for cleaning", QJsonObject{{"items", line10}, {"order_type", "table"}},
       [](OrderPaymentsWidgetProvider& h) {
         // The cleaning flag reaches the body for a table; the next row sets the same flag on a
         // counter order and expects false.
         h.setNeedsCleaning(true);
         h.setNoTax(true);
       },
       false,
       R"({"order_id":"#","observations":"","value":"10.00","tax_value":0,"payment_method_id":null,"needs_cleaning":true})"},
      {"a counter order never does", QJsonObject{{"items", line10}, {"order_type", "local"}},
       [](OrderPaymentsWidgetProvider& h) { h.setNeedsCleaning(true); }, false,
       R"({"order_id":"#","observations":"","value":"10.00","tax_value":0.0,"payment_method_id":null,"needs_cleaning":false})"},
      {"on credit: 0, is_credit, the observations and the date", QJsonObject{{"items", line10}},
       [](OrderPaymentsWidgetProvider& h) {
         // A credit close sends neither method, surcharge nor cleaning flag. 11:59 in São Paulo is
         // 14:59 UTC, one minute before the fixture's clock and so still accepted.
         h.observationsController().setText(QStringLiteral(" paga sexta "));
         h.setRetroactiveCloseDate(p_saoPaulo(15, 11, 59));
       },
       true,
       R"({"order_id":"#","value":0,"is_credit":true,"observations":"paga sexta","event_date":"2026-12-15 14:59:00"})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    server.clearRequests();
    handed.clear();
    const QString id = openOrderId();
    QJsonObject stored = server.orders().order(id);
    if (stored.isEmpty()) {
      // Closed by an earlier row: a fresh stand-in order of the same shape.
      stored = server.orders().order(server.orders().addPaymentShapes(1).first());
    }
    for (auto it = row.order.begin(); it != row.order.end(); ++it) stored.insert(it.key(), *it);
    // For a row without payments the value is undefined, and inserting that into a QJsonObject
    // removes the key. Payments left from an earlier row therefore cannot lower this row's pending
    // total.
    stored.insert(QStringLiteral("payments"), row.order.value(QStringLiteral("payments")));
    // From here on the id comes from the stored order, as the fallback above may have picked a
    // different one from openOrderId().
    const QString target = stored.value(QStringLiteral("id")).toString();
    server.orders().replace(stored);
    auto holder = make(load(target));
    if (row.setUp) row.setUp(*holder);
    // Assigning the whole list, rather than appending, drops any answer an earlier row did not
    // use.
    feedback.alertAnswers = {AlertAnswer::Confirmed};
    run(row.credit ? holder->closeAsCredit() : holder->closeOrder());
    EXPECT_EQ(lastBody(QStringLiteral("orders/close")),
              QString::fromUtf8(row.body).replace(u'#', target));
    // Has to be fatal: handed.front() on an empty vector is undefined behaviour.
    ASSERT_EQ(handed.size(), 1u) << "a successful close hands the closed order back";
    EXPECT_TRUE(handed.front().closeDate.has_value());
    // Reopen for the next row.
    QJsonObject reopened = server.orders().order(target);
    // The server keeps the closed order between rows, so both the date and the status have to be
    // put back.
    reopened.insert(QStringLiteral("close_date"), QJsonValue::Null);
    reopened.insert(QStringLiteral("status"), QStringLiteral("opened"));
    server.orders().replace(reopened);
  }
  // Toasts are not cleared in the loop, so this also shows that the ordinary closes did not use
  // the credit text.
  EXPECT_EQ(feedback.toastTexts().count(p_tr("pedido_fechado_como_fiado")), 1);
}

// A check that fails has to stop the action before any request, leave the holder idle and hand
// nothing back. Payment, close and credit close each have a row with a date outside the window.
TEST_F(OrderPaymentsProviderTest, ChecksBeforeSending) {
  struct Row {
    const char* name;
    std::function<void(OrderPaymentsWidgetProvider&)> setUp;
    // These lambdas hand on the holder's own task and are not coroutines themselves, so the
    // waiting task does not rely on their captures.
    std::function<QCoro::Task<void>(OrderPaymentsWidgetProvider&)> press;
    const char* toast;  // empty: none
    // True when the amount field carries the error; false also demands that the field has none.
    bool valueError;
  };
  auto pay = [](OrderPaymentsWidgetProvider& h) { return h.payOrder(); };
  auto close = [](OrderPaymentsWidgetProvider& h) { return h.closeOrder(); };
  auto credit = [](OrderPaymentsWidgetProvider& h) { return h.closeAsCredit(); };
  // Builds a set-up step from a text. Keeping the bare pointer works because string literals live
  // as long as the program.
  auto amount = [](const char* text) {
    return [text](OrderPaymentsWidgetProvider& h) {
      h.valueController().setText(QString::fromUtf8(text));
    };
  };
  // With the clock at noon on the 15th, the 7th at 11:00 is eight days and one hour back, and
  // 12:02 is two minutes ahead. The date rows leave the field at the pending total, so it is the
  // date and not the amount that stops them.
  const Row rows[] = {
      {"0,00", amount("R$ 0,00"), pay, "", true},
      {"empty", amount(""), pay, "", true},
      {"letters", amount("abc"), pay, "", true},
      {"a close date eight days back (payment)",
       [](OrderPaymentsWidgetProvider& h) { h.setRetroactiveCloseDate(p_saoPaulo(7, 11)); }, pay,
       "data_lancamento_fora_janela", false},
      {"a close date two minutes ahead (close)",
       [](OrderPaymentsWidgetProvider& h) { h.setRetroactiveCloseDate(p_saoPaulo(15, 12, 2)); },
       close, "data_lancamento_fora_janela", false},
      {"a close date eight days back (credit)",
       [](OrderPaymentsWidgetProvider& h) { h.setRetroactiveCloseDate(p_saoPaulo(7, 11)); }, credit,
       "data_lancamento_fora_janela", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    server.clearRequests();
    feedback.toasts.clear();
    // With a confirmation at hand, a check that let the close through would end in a request and
    // fail the counts below.
    feedback.alertAnswers = {AlertAnswer::Confirmed};
    auto holder = make(load(openOrderId()));
    row.setUp(*holder);
    // Read back from the field after the set-up, so the later comparison uses the text exactly as
    // the field held it before the press.
    const QString typed = holder->valueController().text();
    run(row.press(*holder));
    EXPECT_EQ(server.requestCount(QStringLiteral("payments/")), 0);
    EXPECT_EQ(server.requestCount(QStringLiteral("orders/close")), 0);
    EXPECT_EQ(holder->valueError().isEmpty(), !row.valueError);
    if (row.valueError) {
      EXPECT_EQ(holder->valueError(), p_tr("informe_um_valor_valido"));
      EXPECT_EQ(holder->valueController().text(), typed) << "the field keeps what was typed";
    }
    // An empty string marks a row without an expected toast, so the first character decides.
    if (*row.toast) {
      EXPECT_EQ(feedback.toastTexts(), QStringList{p_tr(row.toast)});
    }
    EXPECT_FALSE(holder->isBusy());
    EXPECT_TRUE(handed.empty());
  }
}

TEST_F(OrderPaymentsProviderTest, AMethodRequiredStopsPaymentAndCloseButNotTheCreditClose) {
  // No method is chosen and the amount is left as loaded, so the required method is what holds
  // back the first two presses.
  auto holder =
      make(load(openOrderId()), [](OrderPaymentsSession& s) { s.paymentMethodRequired = true; });
  run(holder->payOrder());
  run(holder->closeOrder());
  // Two equal texts: one from the payment and one from the close.
  EXPECT_EQ(feedback.toastTexts(), QStringList(2, p_tr("forma_pagamento_obrigatoria_mensagem")));
  EXPECT_TRUE(feedback.alerts.empty()) << "no confirmation before the method is chosen";
  feedback.alertAnswers = {AlertAnswer::Confirmed};
  run(holder->closeAsCredit());
  EXPECT_EQ(server.requestCount(QStringLiteral("orders/close")), 1);
}

// Brackets the tolerance from both sides. 50.00 against 49.996 is 0.004 short and goes through;
// against 49.99 it is 0.01 short and is refused.
TEST_F(OrderPaymentsProviderTest, PrepaidBalanceEitherSideOfTheTolerance) {
  struct Row {
    const char* name;
    double balance;
    const char* amount;
    // Left empty, the row uses a prepaid method without a surcharge, so the amount alone is
    // compared with the balance.
    std::optional<PaymentMethod> extra;  // a second, surcharged prepaid method
    bool sent;
  };
  // 49.00 plus 2 % is 49.98, more than 49.50, so the third row is refused. In the fourth the same
  // surcharge is for accounting, the client is charged 49.00, and the payment is sent.
  const Row rows[] = {
      {"50,00 against 49.996", 49.996, "50,00", std::nullopt, true},
      {"50,00 against 49.99", 49.99, "50,00", std::nullopt, false},
      {"the surcharge counts: 49,00 + 2 % against 49.50", 49.5, "49,00",
       p_method(5, 2, false, PaymentMethodTypeEnum::prepaidCredit), false},
      {"unless it is for accounting", 49.5, "49,00",
       p_method(5, 2, true, PaymentMethodTypeEnum::prepaidCredit), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    feedback.toasts.clear();
    server.clearRequests();
    // A new order with its own balance for each row, so that a payment sent by one row is not on
    // the order of the next.
    const QString id = server.orders().addPaymentShapes(1, row.balance).first();
    auto holder = make(load(id));
    holder->setSelectedPaymentMethod(
        row.extra ? *row.extra : p_method(5, 0, false, PaymentMethodTypeEnum::prepaidCredit));
    holder->valueController().setText(QString::fromUtf8(row.amount));
    run(holder->payOrder());
    EXPECT_EQ(server.requestCount(QStringLiteral("payments/")), row.sent ? 1 : 0);
    if (!row.sent) {
      // Fatal, because the next line reads the first toast.
      ASSERT_EQ(feedback.toasts.size(), 1u);
      EXPECT_EQ(feedback.toasts.front().options.type, zunaro::ToastOverlayTypeEnum::error);
      EXPECT_FALSE(holder->valueController().text().isEmpty()) << "the fields are kept";
    }
  }
  // Without a client the prepaid method is refused by name.
  feedback.toasts.clear();
  // This order has no client, and so no balance to compare; the refusal must come from that and
  // not from the tolerance.
  auto holder = make(load(openOrderId()));
  holder->setSelectedPaymentMethod(p_method(5, 0, false, PaymentMethodTypeEnum::prepaidCredit));
  run(holder->payOrder());
  EXPECT_EQ(feedback.toastTexts(), QStringList{p_tr("cliente_necessario_pre_pago")});
}

// After a reply it cannot use, the holder reads the order again and lets the server's list decide:
// a payment found there completes the action, and a missing one leaves the fields and the key
// ready for another press.
TEST_F(OrderPaymentsProviderTest, ALostReplyReloadsAndTheRetryAddsNoSecondPayment) {
  using standin::StandinFault;
  struct Row {
    const char* name;
    StandinFault fault;
    int storedAfterFirst;  // what the server holds after the lost reply
  };
  // In the first three rows the server stores the payment and only the reply is lost. The last one
  // answers 201 but stores nothing, so the status alone must not count as a payment made.
  const Row rows[] = {
      {"a cut reply", StandinFault::truncate().once(), 1},
      {"a reply later than the time-out", StandinFault::delay(900).once(), 1},
      {"closed before any reply byte (Qt may not send it again)",
       StandinFault::applyThenDrop().once(), 1},
      {"a success without a data map",
       StandinFault::error(201, QJsonObject{{"code", 201}, {"data", "ok"}}).once(), 0},
  };
  // Shorter than the 900 ms delay in the second row, so the client gives up there while the server
  // still stores the payment.
  api->setTimeouts({400ms, 400ms, 400ms});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    feedback.toasts.clear();
    const QString id = server.orders().addPaymentShapes(1).back();
    auto holder = make(load(id));
    holder->setSelectedPaymentMethod(p_method(1, 0));
    holder->valueController().setText(QStringLiteral("10,00"));
    // Each fault applies once, so the second press further down gets an ordinary reply.
    server.setFault(QStringLiteral("POST payments/"), row.fault);
    run(holder->payOrder());
    EXPECT_EQ(server.requestCount(QStringLiteral("payments/")), 1) << "sent once";
    EXPECT_EQ(serverPayments(id), row.storedAfterFirst);
    // One read is the test's own load, the other is the holder's after the lost reply.
    EXPECT_EQ(server.requests(QStringLiteral("orders/%1").arg(id)).size(), 2)
        << "the order is read again";
    EXPECT_EQ(int(holder->order().payments.size()), row.storedAfterFirst)
        << "staff see what the server holds";
    // Taken before the second press, since a success there clears it from the holder.
    const QString key = holder->pendingLocalId();
    if (row.storedAfterFirst == 1) {
      // The read shows the payment: done, as if its reply had come.
      EXPECT_TRUE(key.isEmpty()) << "the key stood for that payment only";
      EXPECT_TRUE(holder->valueController().text().isEmpty());
      EXPECT_TRUE(feedback.toastTexts().contains(p_tr("pagamento_confirmado_apos_falha")));
    } else {
      EXPECT_FALSE(key.isEmpty()) << "the key is kept for the retry";
      EXPECT_FALSE(feedback.toasts.empty());
      EXPECT_EQ(holder->valueController().text(), QStringLiteral("10,00"));
      // The second press carries the same key: one payment in the end.
      run(holder->payOrder());
      QString second;
      lastBody(QStringLiteral("payments/"), &second);
      // The same key is what lets the server recognise a repeat; a new one on each press could
      // register a second payment if the first had been stored after all.
      EXPECT_EQ(second, key);
    }
    // Both branches must end here with one payment, on the server and in the holder.
    EXPECT_EQ(serverPayments(id), 1);
    EXPECT_EQ(holder->order().payments.size(), 1u);
    EXPECT_FALSE(holder->isBusy());
    // Puts the count of payment requests back to zero for the next row's "sent once" check.
    server.clearRequests();
  }
}

TEST_F(OrderPaymentsProviderTest, ABarePaymentIsAddedOnlyWhenNotListed) {
  // Switches the server to answering with the payment alone, so the holder has to put it into its
  // own order.
  run(api->post(QStringLiteral("_test/payments/reply-shape"),
                Json(JsonObject{{"shape", "payment"}})));
  auto holder = make(load(openOrderId()));
  const PaymentMethod card = p_method(2, 2.5);
  holder->setSelectedPaymentMethod(card);
  holder->valueController().setText(QStringLiteral("20,00"));
  run(holder->payOrder());
  ASSERT_EQ(holder->order().payments.size(), 1u);
  const zunaro::Payment& added = holder->order().payments.front();
  ASSERT_TRUE(added.paymentMethod.has_value());
  EXPECT_EQ(added.paymentMethod->name, card.name) << "the bare payment carries the chosen method";
  // 2.5 % of 20.00 is 0.50.
  EXPECT_DOUBLE_EQ(added.taxValue, 0.5);
}

TEST_F(OrderPaymentsProviderTest, DoublePressesSendOnce) {
  // The delay keeps the first payment under way while the second press arrives; with an instant
  // reply the two might not overlap.
  server.setFault(QStringLiteral("POST payments/"), standin::StandinFault::delay(300).once());
  auto holder = make(load(openOrderId()));
  holder->valueController().setText(QStringLiteral("5,00"));
  // A QCoro task starts running when it is called, not when it is awaited, so the first press is
  // already under way before the second begins.
  auto first = holder->payOrder();
  auto second = holder->payOrder();
  // The second is awaited first: it must return by itself while the first is still waiting for its
  // reply.
  run(std::move(second));
  run(std::move(first));
  EXPECT_EQ(server.requestCount(QStringLiteral("payments/")), 1);

  // Two answers, so that a second close that wrongly reached the confirmation would be confirmed
  // and show up in the request count.
  feedback.alertAnswers = {AlertAnswer::Confirmed, AlertAnswer::Confirmed};
  server.setFault(QStringLiteral("POST orders/close"), standin::StandinFault::delay(300).once());
  auto close1 = holder->closeOrder();
  auto close2 = holder->closeOrder();
  run(std::move(close2));
  run(std::move(close1));
  EXPECT_EQ(server.requestCount(QStringLiteral("orders/close")), 1);
  EXPECT_EQ(handed.size(), 1u);
}

TEST_F(OrderPaymentsProviderTest, ClosingTheDialogMidRequestHandsBackTheOrderAsTheServerHasIt) {
  // The reply is held back, so the payment is still open when the dialog is closed.
  server.setFault(QStringLiteral("POST payments/"), standin::StandinFault::hang().once());
  auto holder = make(load(openOrderId()));
  holder->valueController().setText(QStringLiteral("7,00"));
  auto paying = holder->payOrder();
  // Without this wait the dialog could be closed before the request reached the server, which
  // would be a different case.
  ASSERT_TRUE(testing_support::waitUntil([&] { return server.hungCount() == 1; }, 5000));
  holder->closeWidget();
  EXPECT_TRUE(handed.empty()) << "nothing goes back before the order was read again";
  // The order goes back once the payment task has ended, because only the new read can tell
  // whether the payment was stored.
  run(std::move(paying));
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(server.requests(QStringLiteral("orders/%1").arg(openOrderId())).size(), 2)
      << "loaded, then read again";
  EXPECT_EQ(server.requestCount(QStringLiteral("payments/")), 1);
  // A second close of the same dialog must not hand the order over again.
  holder->closeWidget();
  EXPECT_EQ(handed.size(), 1u) << "handed back once";
}

// The holder cannot tell from a broken reply whether the close took effect. The rows cover both
// outcomes, and the result has to follow what the server holds.
TEST_F(OrderPaymentsProviderTest, ALostCloseReplyHandsBackTheClosedOrder) {
  using standin::StandinFault;
  struct Row {
    const char* name;
    StandinFault fault;
    // Whether the server carries out the close in spite of the lost reply.
    bool closes;
  };
  const Row rows[] = {
      {"a cut reply", StandinFault::truncate().once(), true},
      {"closed before any reply byte", StandinFault::applyThenDrop().once(), true},
      {"dropped before the server did anything", StandinFault::drop().once(), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    handed.clear();
    feedback.toasts.clear();
    server.clearRequests();
    const QString id = server.orders().addPaymentShapes(1).back();
    server.setFault(QStringLiteral("POST orders/close"), row.fault);
    auto holder = make(load(id));
    feedback.alertAnswers = {AlertAnswer::Confirmed};
    run(holder->closeOrder());
    EXPECT_EQ(server.requestCount(QStringLiteral("orders/close")), 1) << "sent once";
    // A null or missing close_date reads as an empty string, so a non-empty one means the order is
    // closed on the server.
    EXPECT_EQ(!server.orders().order(id).value(QStringLiteral("close_date")).toString().isEmpty(),
              row.closes);
    bool errorShown = false;
    // Looks for the error type only, so other toasts shown along the way do not matter.
    for (const auto& toast : feedback.toasts) {
      errorShown = errorShown || toast.options.type == zunaro::ToastOverlayTypeEnum::error;
    }
    if (row.closes) {
      // The ordinary closed outcome: the closed order goes back, no
      // connection message over it.
      ASSERT_EQ(handed.size(), 1u);
      EXPECT_TRUE(handed.front().closeDate.has_value());
      EXPECT_FALSE(errorShown);
    } else {
      // The order is still open, so the dialog keeps it and staff can try again.
      EXPECT_TRUE(handed.empty());
      EXPECT_FALSE(holder->order().closeDate.has_value());
      EXPECT_TRUE(errorShown) << "the connection message stays";
    }
  }
}

TEST_F(OrderPaymentsProviderTest, RefusalsKeepTheFields) {
  auto holder = make(load(openOrderId()));
  holder->setSelectedPaymentMethod(p_method(999999, 0));  // not the company's
  holder->valueController().setText(QStringLiteral("3,00"));
  run(holder->payOrder());
  // The server's answer goes to the error presenter, and the amount and the method stay as chosen,
  // whereas a success empties both.
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(holder->valueController().text(), QStringLiteral("3,00"));
  EXPECT_TRUE(holder->selectedPaymentMethod().has_value());
  EXPECT_TRUE(holder->order().payments.empty());
}

// A share chosen by item must be dropped whenever the field goes back to the whole pending total.
// Otherwise the field would show one amount while the next payment sent the 6.5 of the share.
TEST_F(OrderPaymentsProviderTest, NoShareStaysBehindAPendingTotalWrittenBack) {
  JsonObject share;
  share["items"] = boost::json::array{boost::json::object{{"order_item_id", 1002},
                                                          {"amount_paid", 1},
                                                          {"name", "Refrigerante lata"},
                                                          {"quantity", 1},
                                                          {"value", 6.5}}};
  share["value"] = 6.5;
  share["subtotal"] = 6.5;
  share["service_value"] = 0.0;
  share["couvert_value"] = 0.0;
  struct Case {
    const char* name;
    std::function<void(OrderPaymentsWidgetProvider&)> writeBack;
  };
  const Case cases[] = {
      {"a close the server refuses",
       [this](OrderPaymentsWidgetProvider& h) {
         // Refused once, with a proper reply, so the order stays open and can still be paid below.
         server.setFault(
             QStringLiteral("POST orders/close"),
             standin::StandinFault::error(422, QJsonObject{{"code", 422}, {"message", "Recusado"}})
                 .once());
         feedback.alertAnswers = {AlertAnswer::Confirmed};
         run(h.closeOrder());
         EXPECT_EQ(refusals.size(), 1u);
       }},
      {"credit mode turned on and off",
       [](OrderPaymentsWidgetProvider& h) {
         // Turning credit on sets the field to 0,00 and turning it off writes the pending total
         // back, with the share already applied before.
         h.setIsCreditMode(true);
         h.setIsCreditMode(false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case expects exactly one refusal, so earlier ones must not be left in the list.
    refusals.clear();
    // An order of its own: the case pays it.
    const QString id = server.orders().addPaymentShapes(1).back();
    auto holder = make(load(id));
    const double pending = holder->order().pendingTotal();
    // If the order were worth no more than the share, paying the share and paying the total could
    // not be told apart.
    ASSERT_GT(pending, 6.5);
    holder->applyPayByItem(share);
    ASSERT_TRUE(holder->hasSelectedItems());
    // The field shows the whole pending total again.
    c.writeBack(*holder);
    EXPECT_DOUBLE_EQ(holder->fieldAmount(), pending);
    EXPECT_FALSE(holder->hasSelectedItems());
    // "inserir" pays what the field shows, not the share chosen before.
    server.clearRequests();
    run(holder->payOrder());
    // The body must have none of the share's keys, such as items or subtotal. The pending total
    // goes through the client's own JSON writer, so its digits match those sent.
    EXPECT_EQ(lastBody(QStringLiteral("payments/")).toStdString(),
              QStringLiteral(R"({"order_id":"%1","value":%2,"tax_value":0.0,)"
                             R"("payment_method_id":null,"observations":""})")
                  .arg(id, zunaro::writeJsonString(Json(pending)))
                  .toStdString());
  }
}

TEST_F(OrderPaymentsProviderTest, RefundsAndDeletions) {
  // An Asaas payment: the provider's alert, whose confirm opens its panel.
  auto online = make(load(onlinePaidOrderId()));
  ASSERT_FALSE(online->order().payments.empty());
  // The first answer confirms the refund, the second the provider's alert that opens the panel.
  feedback.alertAnswers = {AlertAnswer::Confirmed, AlertAnswer::Confirmed};
  run(online->alertRefund(online->order().payments.front(), 0));
  EXPECT_TRUE(online->order().payments.empty());
  ASSERT_EQ(feedback.alerts.size(), 2u);
  EXPECT_EQ(feedback.alerts[0].options.title, p_tr("estornar_pagamento"));
  EXPECT_EQ(feedback.alerts[1].options.title, p_tr("estorno_aceito_confirmar_asaas"));
  // The provider's alert takes the place of the usual refund toast, as the refund still has to be
  // confirmed on its panel.
  EXPECT_FALSE(feedback.toastTexts().contains(p_tr("pagamento_estornado")));
  // The address is the one make sets on the holder.
  EXPECT_EQ(links, std::vector<QUrl>{QUrl(QStringLiteral("https://painel.exemplo.test/"))});

  // A payment of an open order is deleted; cancelling the confirmation sends nothing.
  auto open = make(load(openOrderId()));
  // Makes the payment that the rest of this part tries to delete.
  open->valueController().setText(QStringLiteral("4,00"));
  run(open->payOrder());
  ASSERT_EQ(open->order().payments.size(), 1u);
  feedback.alertAnswers = {AlertAnswer::Cancelled};
  run(open->alertDelete(open->order().payments.front(), 0));
  // The payment is still in the holder's order after the cancel, so its id can be used to look for
  // a request.
  EXPECT_EQ(
      server.requestCount(QStringLiteral("payments/%1").arg(open->order().payments.front().id)), 0);
  feedback.alertAnswers = {AlertAnswer::Confirmed};
  run(open->alertDelete(open->order().payments.front(), 0));
  EXPECT_TRUE(open->order().payments.empty());
  // Checked on the server too, since the holder's list alone would not show that the deletion
  // arrived.
  EXPECT_EQ(serverPayments(openOrderId()), 0);

  // A closed order: refused before any confirmation.
  const size_t alerts = feedback.alerts.size();
  Order closed = load(onlinePaidOrderId());
  // Closed in this local copy only, so the refusal has to come from the holder's own order. The
  // payment passed in is made up as well and is not needed for the check.
  closed.closeDate = QDateTime::currentDateTime();
  auto done = make(closed);
  zunaro::Payment some;
  some.id = 1;
  run(done->alertDelete(some, 0));
  EXPECT_EQ(feedback.alerts.size(), alerts);
  EXPECT_EQ(feedback.toastTexts().last(), p_tr("pedido_fechado_nao_pode_ser_alterado"));
}

TEST_F(OrderPaymentsProviderTest, FieldRules) {
  auto holder = make(load(openOrderId()));
  // The escape is a no-break space, which the field puts between the sign and the amount; an
  // ordinary space would not compare equal.
  EXPECT_EQ(holder->valueController().text(), QStringLiteral("R$\u00a078,00"))
      << "the pending total to start with";
  holder->setSelectedPaymentMethod(p_method(2, 2.5));
  // 2.5 % of 78.00 is 1.95, which makes 79.95 in all.
  EXPECT_DOUBLE_EQ(holder->increaseValue(), 1.95);
  EXPECT_DOUBLE_EQ(holder->valueWithIncrease(), 79.95);
  holder->setIsCreditMode(true);
  EXPECT_EQ(holder->valueController().text(), QStringLiteral("R$\u00a00,00"));
  // The method is still chosen in credit mode but adds nothing. Leaving the mode brings back the
  // total and with it the 1.95.
  EXPECT_DOUBLE_EQ(holder->increaseValue(), 0);
  holder->setIsCreditMode(false);
  EXPECT_DOUBLE_EQ(holder->increaseValue(), 1.95);

  // The list of items is empty, yet the holder counts as paying by item: applying the panel's data
  // sets the mode, not the number of items.
  JsonObject data{{"items", boost::json::array{}}, {"value", 37.5}};
  holder->applyPayByItem(data);
  EXPECT_TRUE(holder->hasSelectedItems());
  EXPECT_EQ(holder->valueController().text(), QStringLiteral("R$\u00a037,50"));
  // Typing by hand leaves pay-by-item mode.
  holder->valueController().setText(QStringLiteral("R$\u00a037,5"));
  EXPECT_FALSE(holder->hasSelectedItems());
  holder->applyPayByItem(data);
  holder->clearSelectedItems();
  EXPECT_FALSE(holder->hasSelectedItems());
  // Clearing the items writes back the whole pending total, not the 37,50 of the share.
  EXPECT_EQ(holder->valueController().text(), QStringLiteral("R$\u00a078,00"));

  // The Pix code asks for the surcharge the customer pays.
  std::vector<double> pix;
  OrderPaymentsWidgetProvider::Openers openers;
  openers.pix = [&pix](const Order&, double amount) { pix.push_back(amount); };
  holder->setOpeners(std::move(openers));
  holder->showPix();
  holder->setNoTax(true);
  holder->showPix();
  // 5 % of 78.00 would add 3.90, but a surcharge for accounting is not asked of the customer. The
  // waiver is lifted before the next call, so the flag alone keeps the amount at 78.00.
  holder->setSelectedPaymentMethod(p_method(12, 5, true));
  holder->setNoTax(false);
  holder->showPix();
  EXPECT_EQ(pix, (std::vector<double>{79.95, 78.0, 78.0}));
  // An empty field must set the field's error and request no code, so the count stays at three.
  holder->valueController().setText(QString());
  holder->showPix();
  EXPECT_EQ(pix.size(), 3u);
  EXPECT_EQ(holder->valueError(), p_tr("informe_um_valor_valido"));
}

TEST(OrderPaymentsTexts, CloseValueAndEventDate) {
  EXPECT_EQ(OrderPaymentsWidgetProvider::closeValueText(45.9), QStringLiteral("45.90"));
  // An overpaid order has a negative pending total, and the close sends zero for it.
  EXPECT_EQ(OrderPaymentsWidgetProvider::closeValueText(-3.2), QStringLiteral("0.00"));
  EXPECT_EQ(OrderPaymentsWidgetProvider::closeValueText(0.004), QStringLiteral("0.00"));
  // 10.125 is exact in binary and so a true tie; 10.13 shows it is rounded up, where rounding half
  // to even would give 10.12.
  EXPECT_EQ(OrderPaymentsWidgetProvider::closeValueText(10.125), QStringLiteral("10.13"));
  // 22:05 on the 1st is 01:05 on the 2nd in UTC, so the day moves on with the hour.
  EXPECT_EQ(OrderPaymentsWidgetProvider::eventDateText(p_saoPaulo(1, 22, 5)),
            QStringLiteral("2026-12-02 01:05:00"));
}

}  // namespace
}  // namespace payments_test
