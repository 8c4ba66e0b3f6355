// Prepaid balances against the stand-in: top-ups and debits with their
// rules, texts and balances read back, a lost reply that is stored once and
// read again, the statement as a page object or a plain list, the profile's
// last movements and method check, and the balances list's totals.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

#include "client_fixture.h"
#include "provider/client_prepaid_change_provider.h"
#include "provider/client_prepaid_profile_screen_provider.h"
#include "provider/client_prepaid_statement_screen_provider.h"
#include "provider/prepaid_balances_list_screen_provider.h"
#include "standin_credit.h"
#include "standin_fault.h"
#include "standin_store.h"
#include "translations/localization_scope.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/json.h"

namespace clients_test {
namespace {

using testing_support::waitUntil;
using zunaro::Client;
using zunaro::ClientPrepaidChangeProvider;
using zunaro::PaymentMethod;

const QString kPrepaidDiego = QStringLiteral("8b2f5d31-4c6e-4a7b-9d0f-1e2a3b4c5d04");  // balance 50
const QString kPrepaidCarla = QStringLiteral("7a1e4c20-3b5d-4f6a-8c9e-0d1f2a3b4c03");  // balance 80

QString prepaidMoney(double value) {
  return zunaro::CurrencyInputMask::formatDouble(value);
}

// The value field as typed, digit by digit (cents fill from the right).
QString typed(double value) {
  return zunaro::CurrencyInputMask::format(QString::number(value, 'f', 2));
}

PaymentMethod cash() {
  PaymentMethod m;
  m.id = 1;
  m.name = QStringLiteral("Dinheiro");
  return m;
}

class PrepaidTest : public ClientFixture {
 protected:
  standin::StandinCredit& credit() { return *server.findChild<standin::StandinCredit*>(); }

  double serverBalance(const QString& uuid) {
    for (const QJsonValue& row : server.store().rows(QStringLiteral("clients"))) {
      if (row.toObject().value("uuid").toString() == uuid)
        return row.toObject().value("prepaid_balance").toDouble();
    }
    return -1;
  }

  Client client(const QString& uuid, double balance) {
    Client c;
    c.uuid = uuid;
    c.name = QStringLiteral("Diego Alves");
    c.prepaidBalance = balance;
    return c;
  }

  // Confirms and waits until the request (and any read after it) is over.
  void confirm(ClientPrepaidChangeProvider& holder) {
    feedback.alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
    run(holder.confirm());
    ASSERT_TRUE(waitUntil([&] { return !holder.isLoading(); }));
  }
};

// A debit of exactly the balance passes and leaves 0; one cent above is
// refused with the balance and value in the text, and never sent.
TEST_F(PrepaidTest, DebitUpToTheBalanceAndNotACentMore) {
  struct Row {
    const char* name;
    double value;
    bool sent;
  };
  for (const Row& row :
       {Row{"one cent above", 50.01, false}, Row{"exactly the balance", 50.0, true}}) {
    SCOPED_TRACE(row.name);
    zunaro::ClientPrepaidDebitScreenProvider holder(api.get(), &feedback, client(kPrepaidDiego, 50),
                                                    50);
    std::optional<double> done;
    holder.setOnDone([&](double balance) { done = balance; });
    holder.setValueText(typed(row.value));
    holder.setSecondText(QStringLiteral("Devolução"));
    holder.setSelectedPaymentMethod(cash());
    EXPECT_EQ(holder.exceedsBalance(), !row.sent);
    const int before = server.requestCount(QStringLiteral("clients/") + kPrepaidDiego +
                                           QStringLiteral("/prepaid/debit"));
    confirm(holder);
    const int after = server.requestCount(QStringLiteral("clients/") + kPrepaidDiego +
                                          QStringLiteral("/prepaid/debit"));
    if (!row.sent) {
      EXPECT_EQ(after, before);
      ASSERT_TRUE(holder.valueError());
      EXPECT_EQ(*holder.valueError(),
                zunaro::Translations::tr(
                    QStringLiteral("saldo_pre_pago_insuficiente"),
                    zunaro::Placeholders{{QStringLiteral("{balance}"), prepaidMoney(50)},
                                         {QStringLiteral("{value}"), prepaidMoney(50.01)}}));
      continue;
    }
    EXPECT_EQ(after, before + 1);
    EXPECT_EQ(server.lastRequest().body,
              QByteArray(R"({"value":"50.00","observations":"Devolução","payment_method_id":1})"));
    ASSERT_TRUE(done);
    EXPECT_DOUBLE_EQ(*done, 0.0);
    EXPECT_DOUBLE_EQ(holder.client().prepaidBalance, 0.0);
    EXPECT_DOUBLE_EQ(serverBalance(kPrepaidDiego), 0.0);
    EXPECT_EQ(feedback.toastTexts().last(),
              zunaro::Translations::tr(
                  QStringLiteral("debito_realizado_com_sucesso"),
                  zunaro::Placeholders{{QStringLiteral("{balance}"), prepaidMoney(0)}}));
  }
  // The server holds the same line: a debit above the balance is refused.
  zunaro::ClientPrepaidDebitScreenProvider stale(api.get(), &feedback, client(kPrepaidDiego, 50),
                                                 50);
  stale.setValueText(typed(10));
  stale.setSecondText(QStringLiteral("Devolução"));
  stale.setSelectedPaymentMethod(cash());
  confirm(stale);
  EXPECT_FALSE(feedback.errorAlerts.empty());
  EXPECT_DOUBLE_EQ(serverBalance(kPrepaidDiego), 0.0);
}

// Every faulty field shows its error at once, and nothing is sent.
TEST_F(PrepaidTest, AllRulesAtOnce) {
  zunaro::ClientPrepaidDebitScreenProvider holder(api.get(), &feedback, client(kPrepaidDiego, 50),
                                                  50);
  holder.setSecondText(QStringLiteral("  ab  "));
  confirm(holder);
  EXPECT_EQ(holder.valueError(), zunaro::Translations::tr("informe_um_valor_maior_que_zero"));
  EXPECT_EQ(holder.reasonError(), zunaro::Translations::tr("motivo_do_debito_obrigatorio"));
  EXPECT_EQ(holder.methodError(), zunaro::Translations::tr("forma_pagamento_obrigatoria_mensagem"));
  holder.setSelectedPaymentMethod(cash());
  EXPECT_FALSE(holder.methodError());
  EXPECT_EQ(server.requestCount(QStringLiteral("clients/") + kPrepaidDiego +
                                QStringLiteral("/prepaid/debit")),
            0);
}

// The new balance a reply carries: a number or a numeric text; anything
// else gives the fallback.
TEST_F(PrepaidTest, BalanceReadFromTheReply) {
  struct Row {
    const char* name;
    const char* data;
    std::optional<double> balance;
  };
  const std::vector<Row> rows{
      {"number", R"({"balance":12.5})", 12.5},
      {"numeric text", R"({"balance":"15.5"})", 15.5},
      {"zero counts", R"({"balance":0})", 0.0},
      {"text that is no number", R"({"balance":"abc"})", std::nullopt},
      {"null", R"({"balance":null})", std::nullopt},
      {"absent", R"({})", std::nullopt},
      {"not a map", R"([1])", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(
        ClientPrepaidChangeProvider::readBalance(*zunaro::parseJson(std::string_view(row.data))),
        row.balance);
  }
  // Through the screen: "abc" falls back to the balance plus the top-up.
  server.setFault(QStringLiteral("POST clients/{uuid}/prepaid/deposit"),
                  standin::StandinFault::error(
                      201, QJsonObject{{"code", 201}, {"data", QJsonObject{{"balance", "abc"}}}})
                      .once());
  zunaro::ClientPrepaidDepositScreenProvider holder(api.get(), &feedback,
                                                    client(kPrepaidDiego, 50));
  std::optional<double> done;
  holder.setOnDone([&](double balance) { done = balance; });
  holder.setValueText(typed(12.5));
  holder.setSecondText(QStringLiteral("   "));
  holder.setSelectedPaymentMethod(cash());
  confirm(holder);
  ASSERT_TRUE(done);
  EXPECT_DOUBLE_EQ(*done, 62.5);
  // Observations of blanks are not sent.
  EXPECT_EQ(server.lastRequest().body, QByteArray(R"({"value":"12.50","payment_method_id":1})"));
}

// The top-up's texts with their placeholders filled.
TEST_F(PrepaidTest, TopUpConfirmationText) {
  zunaro::ClientPrepaidDepositScreenProvider holder(api.get(), &feedback,
                                                    client(kPrepaidDiego, 50));
  holder.setValueText(typed(12.5));
  holder.setSelectedPaymentMethod(cash());
  run(holder.confirm());
  ASSERT_FALSE(feedback.alerts.empty());
  EXPECT_EQ(feedback.alerts.back().message,
            zunaro::Translations::tr(
                QStringLiteral("confirmar_carga_de_credito"),
                zunaro::Placeholders{{QStringLiteral("{value}"), prepaidMoney(12.5)},
                                     {QStringLiteral("{client}"), QStringLiteral("Diego Alves")},
                                     {QStringLiteral("{balance}"), prepaidMoney(62.5)}}));
  // Cancelled: nothing sent.
  EXPECT_EQ(server.requestCount(QStringLiteral("clients/") + kPrepaidDiego +
                                QStringLiteral("/prepaid/deposit")),
            0);
}

// The server stores a top-up and its reply is lost: one movement is
// stored, the screen says it may have gone through and reads the balance,
// and the next press is not sent until that read succeeded.
TEST_F(PrepaidTest, LostTopUpReplyIsStoredOnceAndReadBack) {
  zunaro::LocalizationScope language;
  language.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
  language.setContextProbe([] { return true; });
  const int movementsBefore = credit().movements(kPrepaidDiego).size();
  server.setFault(QStringLiteral("POST clients/{uuid}/prepaid/deposit"),
                  standin::StandinFault::applyThenDrop().once());
  // The look before sending passes; the read after the lost reply fails.
  server.setFault(
      QStringLiteral("GET clients/{uuid}/prepaid/statement"),
      standin::StandinFault::error(500, QJsonObject{{"message", "fora"}}).after(1).once());
  zunaro::ClientPrepaidDepositScreenProvider holder(api.get(), &feedback,
                                                    client(kPrepaidDiego, 50));
  bool closed = false;
  holder.setOnDone([&](double) { closed = true; });
  holder.setValueText(typed(20));
  holder.setSelectedPaymentMethod(cash());
  confirm(holder);
  const QString path =
      QStringLiteral("clients/") + kPrepaidDiego + QStringLiteral("/prepaid/deposit");
  EXPECT_EQ(server.requestCount(path), 1);
  EXPECT_EQ(credit().movements(kPrepaidDiego).size(), movementsBefore + 1);
  EXPECT_FALSE(closed);
  EXPECT_TRUE(feedback.toastTexts().contains(
      zunaro::Translations::tr("movimento_pre_pago_pode_ter_sido_registrado")));
  // The first read failed: the next press reads again instead of sending.
  EXPECT_TRUE(holder.mustReread());
  confirm(holder);
  EXPECT_EQ(server.requestCount(path), 1);
  EXPECT_FALSE(holder.mustReread());
  EXPECT_DOUBLE_EQ(holder.balance(), 70.0);
  // The statement lists the top-up: told done, the form cleared.
  EXPECT_TRUE(holder.wasRecorded());
  EXPECT_TRUE(holder.valueText().isEmpty());
  EXPECT_DOUBLE_EQ(holder.resultingBalance(), 70.0);
  EXPECT_EQ(feedback.toastTexts().last(),
            QStringLiteral("Crédito adicionado. Novo saldo: ") + prepaidMoney(70));
  EXPECT_EQ(credit().movements(kPrepaidDiego).size(), movementsBefore + 1);
}

// A statement whose movements are a plain list shows them all and never
// asks for a second page; a page object pages.
TEST_F(PrepaidTest, StatementAsPlainListOrPages) {
  credit().addMovements(kPrepaidCarla, 50);
  {
    zunaro::ClientPrepaidStatementScreenProvider holder(api.get(), &feedback,
                                                        client(kPrepaidCarla, 1));
    ASSERT_TRUE(waitUntil([&] { return !holder.isLoading(); }));
    EXPECT_EQ(holder.movements().size(), 45);
    EXPECT_DOUBLE_EQ(holder.balance(), 130.0);
    EXPECT_DOUBLE_EQ(holder.client().prepaidBalance, 130.0);
    EXPECT_EQ(holder.pagination().lastPage, 2);
    holder.loadMore();
    ASSERT_TRUE(
        waitUntil([&] { return holder.movements().size() == 51 && !holder.isLoadingMore(); }));
    EXPECT_EQ(server.lastRequest().query.queryItemValue("page"), QStringLiteral("2"));
    EXPECT_EQ(server.lastRequest().query.queryItemValue("per_page"), QStringLiteral("45"));
  }
  credit().setPlainStatement(true);
  server.clearRequests();
  zunaro::ClientPrepaidStatementScreenProvider plain(api.get(), &feedback,
                                                     client(kPrepaidCarla, 1));
  ASSERT_TRUE(waitUntil([&] { return !plain.isLoading(); }));
  EXPECT_EQ(plain.movements().size(), 51);
  plain.loadMore();
  EXPECT_EQ(server.requests().size(), 1);
}

// The profile shows the last 12 movements and the server's balance; the
// missing-method warning shows only once every method was read and none is
// prepaid.
TEST_F(PrepaidTest, ProfileReadsTwelveMovementsAndEveryMethod) {
  credit().addMovements(kPrepaidCarla, 12);
  zunaro::ClientPrepaidProfileScreenProvider holder(api.get(), &feedback, client(kPrepaidCarla, 1));
  ASSERT_TRUE(waitUntil([&] { return !holder.isLoading() && holder.methodsChecked(); }));
  EXPECT_EQ(holder.movements().size(), 12u);
  EXPECT_DOUBLE_EQ(holder.balance(), 92.0);
  EXPECT_TRUE(holder.hasPrepaidPaymentMethod());

  // No prepaid method on the first page of 100, one on the second.
  QJsonArray methods;
  qint64 id = 1000;
  for (int i = 0; i < 120; ++i) {
    methods.append(QJsonObject{{"id", ++id},
                               {"name", QStringLiteral("Dinheiro %1").arg(i)},
                               {"type", i == 110 ? "prepaid_credit" : "cash"},
                               {"company_id", 1},
                               {"increase", 0},
                               {"tax_for_accounting", false},
                               {"deleted_at", QJsonValue()}});
  }
  server.store().set(QStringLiteral("payment_methods"), methods);
  zunaro::ClientPrepaidProfileScreenProvider later(api.get(), &feedback, client(kPrepaidCarla, 1));
  ASSERT_TRUE(waitUntil([&] { return later.methodsChecked(); }));
  EXPECT_TRUE(later.hasPrepaidPaymentMethod());
  EXPECT_EQ(server.requestCount(QStringLiteral("payment-method/list")), 3);

  methods.removeAt(110);
  server.store().set(QStringLiteral("payment_methods"), methods);
  zunaro::ClientPrepaidProfileScreenProvider none(api.get(), &feedback, client(kPrepaidCarla, 1));
  ASSERT_TRUE(waitUntil([&] { return none.methodsChecked(); }));
  EXPECT_FALSE(none.hasPrepaidPaymentMethod());

  // A failed check shows no warning.
  server.setFault(QStringLiteral("POST payment-method/list"),
                  standin::StandinFault::error(500, QJsonObject{{"message", "fora"}}).once());
  zunaro::ClientPrepaidProfileScreenProvider failed(api.get(), &feedback, client(kPrepaidCarla, 1));
  ASSERT_TRUE(waitUntil([&] { return !failed.isLoading(); }));
  QTest::qWait(50);
  EXPECT_TRUE(failed.hasPrepaidPaymentMethod());
}

// The balances list's totals: read from each successful reply, kept when a
// reply has none; the clients with a balance only.
TEST_F(PrepaidTest, BalancesListTotals) {
  zunaro::PrepaidBalancesListScreenProvider holder(api.get(), &feedback);
  ASSERT_TRUE(waitUntil([&] { return !holder.isLoading(); }));
  ASSERT_EQ(holder.items().size(), 2);
  EXPECT_EQ(holder.totalsCount(), 2);
  EXPECT_DOUBLE_EQ(holder.totalsBalance(), 130.0);

  server.setFault(
      QStringLiteral("POST clients/prepaid-balances"),
      standin::StandinFault::error(
          200, QJsonObject{{"code", 200},
                           {"data", QJsonObject{{"clients", QJsonObject{{"data", QJsonArray{}},
                                                                        {"current_page", 1},
                                                                        {"last_page", 1}}}}}})
          .once());
  run(holder.refresh());
  EXPECT_TRUE(holder.items().isEmpty());
  EXPECT_EQ(holder.totalsCount(), 2);

  holder.onSearchChanged(QStringLiteral("diego"));
  ASSERT_TRUE(waitUntil([&] {
    return server.requestCount(QStringLiteral("clients/prepaid-balances")) == 3 &&
           !holder.isLoading();
  }));
  ASSERT_EQ(holder.items().size(), 1);
  EXPECT_EQ(holder.totalsCount(), 1);
  EXPECT_DOUBLE_EQ(holder.totalsBalance(), 50.0);

  // Back from a profile after a top-up: page 1 again with the new balance.
  feedback.routeResult = QVariant(70.0);
  zunaro::ClientPrepaidDepositScreenProvider topUp(api.get(), &feedback, holder.items().at(0));
  topUp.setValueText(typed(20));
  topUp.setSelectedPaymentMethod(cash());
  confirm(topUp);
  run(holder.openPrepaidProfile(holder.items().at(0)));
  EXPECT_EQ(feedback.routes.back().name, QStringLiteral("/clients/prepaid-profile"));
  ASSERT_EQ(holder.items().size(), 1);
  EXPECT_DOUBLE_EQ(holder.items().at(0).prepaidBalance, 70.0);
  EXPECT_DOUBLE_EQ(holder.totalsBalance(), 70.0);
}

// Without manage_registrations the server refuses a top-up.
TEST_F(PrepaidTest, WaiterTopUpRefused) {
  signInAs(3);
  zunaro::ClientPrepaidDepositScreenProvider holder(api.get(), &feedback,
                                                    client(kPrepaidDiego, 50));
  holder.setValueText(typed(5));
  holder.setSelectedPaymentMethod(cash());
  confirm(holder);
  EXPECT_FALSE(feedback.errorAlerts.empty());
  EXPECT_DOUBLE_EQ(serverBalance(kPrepaidDiego), 50.0);
}

}  // namespace
}  // namespace clients_test
