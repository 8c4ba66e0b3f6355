// Sales on credit against the stand-in: the credit profile's totals and
// settle body for each kind of method and amount, the ticks across
// reloads, refusals that keep the form, a lost reply that is never booked
// twice, the chat reminder, and the debtors list.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QUrlQuery>

#include <memory>
#include <optional>
#include <vector>

#include "client_fixture.h"
#include "provider/client_credit_profile_screen_provider.h"
#include "provider/credit_debtors_list_screen_provider.h"
#include "standin_credit.h"
#include "standin_fault.h"
#include "standin_orders.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/json.h"

namespace clients_test {
namespace {

using testing_support::waitUntil;
using zunaro::Client;
using zunaro::ClientCreditProfileScreenProvider;
using zunaro::PaymentMethod;

const QString kCreditCarla = QStringLiteral("7a1e4c20-3b5d-4f6a-8c9e-0d1f2a3b4c03");
const QString kCreditElisa = QStringLiteral("9c3a6e42-5d7f-4b8c-8e1a-2f3b4c5d6e05");

QJsonArray oneLine(double value) {
  return {QJsonObject{{QStringLiteral("name"), QStringLiteral("Marmita")},
                      {QStringLiteral("value"), value},
                      {QStringLiteral("amount"), 1}}};
}

// A launcher that records what it was given and answers as told.
class CreditFakeLauncher : public zunaro::UrlLauncherPlugin {
 public:
  bool can{true};
  bool opens{true};
  std::vector<QUrl> asked;
  std::vector<QUrl> launched;
  bool launch(const QUrl& url) override {
    launched.push_back(url);
    return opens;
  }
  bool canLaunch(const QUrl& url) override {
    asked.push_back(url);
    return can;
  }
};

PaymentMethod creditMethod(qint64 id, double increase, bool forAccounting = false) {
  PaymentMethod m;
  m.id = id;
  m.name = QStringLiteral("Forma %1").arg(id);
  m.increase = increase;
  m.taxForAccounting = forAccounting;
  return m;
}

QString creditMoney(double value) {
  return zunaro::CurrencyInputMask::formatDouble(value);
}

class CreditProfileTest : public ClientFixture {
 protected:
  standin::StandinCredit& credit() { return *server.findChild<standin::StandinCredit*>(); }

  Client client(const QString& uuid, const QString& name = QStringLiteral("Carla Mendes"),
                const QString& phone = QStringLiteral("11955550003")) {
    Client c;
    c.uuid = uuid;
    c.name = name;
    c.phone = phone;
    return c;
  }

  std::unique_ptr<ClientCreditProfileScreenProvider> open(const Client& who,
                                                          bool methodRequired = false) {
    ClientCreditProfileScreenProvider::Deps deps;
    deps.api = api.get();
    deps.feedback = &feedback;
    deps.launcher = &launcher;
    const std::string type = userType;
    deps.can = [type](const QString&) { return type != "waiter"; };
    deps.paymentMethodRequired = [methodRequired] { return methodRequired; };
    deps.pickMethod = [this](std::function<void(const PaymentMethod&)> picked) {
      if (toPick) picked(*toPick);
    };
    auto holder = std::make_unique<ClientCreditProfileScreenProvider>(who, deps);
    EXPECT_TRUE(waitUntil([&] { return !holder->isLoading(); }));
    return holder;
  }

  const zunaro::Order* unpaid(const ClientCreditProfileScreenProvider& holder, const QString& id) {
    if (!holder.profile()) return nullptr;
    for (const zunaro::Order& order : holder.profile()->unpaidOrders) {
      if (order.id == id) return &order;
    }
    return nullptr;
  }

  void tick(ClientCreditProfileScreenProvider& holder, const QString& id) {
    const zunaro::Order* order = unpaid(holder, id);
    ASSERT_NE(order, nullptr) << id.toStdString();
    holder.toggleOrderSelection(*order);
  }

  // Settles as a user does: confirm, then wait for the settle and reload.
  void settle(ClientCreditProfileScreenProvider& holder) {
    feedback.alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
    run(holder.payOrders());
    ASSERT_TRUE(waitUntil([&] { return !holder.isLoading() && !holder.isPaying(); }));
  }

  QJsonObject lastPayBody(const QString& uuid) {
    const auto sent =
        server.requests(QStringLiteral("clients/") + uuid + QStringLiteral("/credit/pay"));
    return sent.isEmpty() ? QJsonObject() : sent.last().json().toObject();
  }

  CreditFakeLauncher launcher;
  std::optional<PaymentMethod> toPick;
};

// The summary and the body for each kind of method and amount, over two
// orders of 30.00 and 20.00 ticked (50.00).
TEST_F(CreditProfileTest, TotalsAndBodyByMethodAndAmount) {
  struct Row {
    const char* name;
    std::optional<PaymentMethod> method;
    bool waive;
    std::optional<QString> typed;  // the amount as typed, in cents' digits
    double tax;
    double total;
    std::optional<double> sentValue;  // `value` in the body; none: absent
    const char* refusal;              // toast key; null: the settlement goes
  };
  const std::vector<Row> rows{
      {"no method", std::nullopt, false, std::nullopt, 0, 50, std::nullopt, nullptr},
      {"surcharge of 10%", creditMethod(6, 10), false, std::nullopt, 5, 55, std::nullopt, nullptr},
      {"surcharge booked for accounting", creditMethod(6, 10, true), false, std::nullopt, 5, 50,
       std::nullopt, nullptr},
      {"surcharge waived", creditMethod(6, 10), true, std::nullopt, 0, 50, std::nullopt, nullptr},
      {"surcharge of 2.5% rounded once", creditMethod(2, 2.5), false, std::nullopt, 1.25, 51.25,
       std::nullopt, nullptr},
      {"typed amount equal to the total", creditMethod(1, 0), false, QStringLiteral("5000"), 0, 50,
       std::nullopt, nullptr},
      {"typed amount below the total", creditMethod(6, 10), false, QStringLiteral("2000"), 2, 22,
       20.0, nullptr},
      {"typed zero", creditMethod(1, 0), false, QStringLiteral("0"), 0, 0, std::nullopt,
       "informe_um_valor_maior_que_zero"},
      {"typed above the total", creditMethod(1, 0), false, QStringLiteral("5001"), 0, 50.01,
       std::nullopt, "informe_um_valor_valido"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QString first =
        credit().addCreditOrder(1, kCreditElisa, QStringLiteral("A"), oneLine(30));
    const QString second =
        credit().addCreditOrder(1, kCreditElisa, QStringLiteral("B"), oneLine(20));
    auto holder = open(client(kCreditElisa));
    tick(*holder, first);
    tick(*holder, second);
    EXPECT_EQ(holder->amountText(), creditMoney(50));
    toPick = row.method;
    holder->selectMethodType();
    if (row.waive) holder->setNoTax(true);
    if (row.typed)
      holder->editAmount(zunaro::CurrencyInputMask::format(
          QString::number(row.typed->toDouble() / 100.0, 'f', 2)));
    EXPECT_DOUBLE_EQ(holder->selectedTotal(), 50.0);
    EXPECT_DOUBLE_EQ(holder->taxValue(), row.tax);
    EXPECT_DOUBLE_EQ(holder->totalWithTax(), row.total);
    const int before = server.requestCount(QStringLiteral("clients/") + kCreditElisa +
                                           QStringLiteral("/credit/pay"));
    feedback.toasts.clear();
    settle(*holder);
    const int after = server.requestCount(QStringLiteral("clients/") + kCreditElisa +
                                          QStringLiteral("/credit/pay"));
    if (row.refusal) {
      EXPECT_EQ(after, before);
      EXPECT_TRUE(feedback.toastTexts().contains(
          zunaro::Translations::tr(QString::fromLatin1(row.refusal))));
      continue;
    }
    ASSERT_EQ(after, before + 1);
    const QJsonObject body = lastPayBody(kCreditElisa);
    EXPECT_EQ(body.value("order_ids").toArray(), (QJsonArray{first, second}));
    EXPECT_EQ(body.value("apply_tax").toBool(), !row.waive);
    EXPECT_DOUBLE_EQ(body.value("tax_value").toDouble(), row.waive ? 0.0 : row.tax);
    EXPECT_DOUBLE_EQ(body.value("tax_percentage").toDouble(),
                     row.method ? row.method->increase : 0.0);
    EXPECT_EQ(body.value("tax_for_accounting").toBool(),
              row.method && row.method->taxForAccounting);
    if (row.method) {
      EXPECT_EQ(body.value("payment_method_id").toInteger(), row.method->id);
    } else {
      EXPECT_TRUE(body.value("payment_method_id").isNull());
    }
    EXPECT_EQ(body.contains("value"), row.sentValue.has_value());
    if (row.sentValue) {
      EXPECT_DOUBLE_EQ(body.value("value").toDouble(), *row.sentValue);
    }
    // Accepted: the form starts over and the debt is read again.
    EXPECT_TRUE(holder->selectedIds().isEmpty());
    EXPECT_FALSE(holder->selectedPaymentMethod());
    EXPECT_FALSE(holder->noTax());
    EXPECT_FALSE(holder->useManualValue());
    EXPECT_EQ(holder->amountText(), creditMoney(0));
    // Pay off what a partial settlement left, for the next row.
    for (const zunaro::Order& order : holder->profile()->unpaidOrders) {
      QJsonObject stored = server.orders().order(order.id);
      stored.insert(QStringLiteral("is_credit_paid"), true);
      server.orders().replace(stored);
    }
  }
}

// The body's keys in the Part's order, the ticks in tick order, and the
// debt that drops once the server booked it.
TEST_F(CreditProfileTest, SettlementSendsKeysInOrderAndTheDebtDrops) {
  const QStringList ids = credit().addCreditDebts(1);
  auto holder = open(client(kCreditCarla));
  ASSERT_TRUE(holder->profile());
  ASSERT_EQ(holder->profile()->unpaidOrders.size(), 3u);
  const double debt = holder->profile()->totalDebt;
  EXPECT_DOUBLE_EQ(debt, 65 + 12 + 25 + 29.7);
  tick(*holder, ids.at(2));
  tick(*holder, ids.at(0));
  toPick = creditMethod(2, 2.5);
  holder->selectMethodType();
  settle(*holder);

  const auto sent =
      server.requests(QStringLiteral("clients/") + kCreditCarla + QStringLiteral("/credit/pay"));
  ASSERT_EQ(sent.size(), 1);
  const QJsonDocument raw = QJsonDocument::fromJson(sent.last().body);
  QStringList keys;
  // QJsonObject sorts keys: read the order from the bytes.
  const QByteArray bytes = sent.last().body;
  for (const char* key : {"order_ids", "payment_method_id", "apply_tax", "tax_for_accounting",
                          "tax_value", "tax_percentage"}) {
    keys << QString::number(bytes.indexOf(QByteArray("\"") + key + "\""));
  }
  for (int i = 1; i < keys.size(); ++i) EXPECT_LT(keys.at(i - 1).toInt(), keys.at(i).toInt());
  EXPECT_FALSE(bytes.contains("\"value\""));
  EXPECT_EQ(raw.object().value("order_ids").toArray(), (QJsonArray{ids.at(2), ids.at(0)}));
  EXPECT_TRUE(
      feedback.toastTexts().contains(zunaro::Translations::tr("pagamento_realizado_sucesso")));
  ASSERT_TRUE(holder->profile());
  EXPECT_NEAR(holder->profile()->totalDebt, 25.0, 0.001);
  EXPECT_EQ(holder->profile()->unpaidOrders.size(), 1u);
  EXPECT_EQ(holder->profile()->paidOrdersCount, 2);
  EXPECT_TRUE(server.orders().order(ids.at(0)).value("is_credit_paid").toBool());
}

// A refusal shows the server's list and keeps ticks, method, waiver and the
// typed amount; a payment the server calls paid is refused and nothing is
// booked.
TEST_F(CreditProfileTest, RefusalKeepsTheForm) {
  const QStringList ids = credit().addCreditDebts(1);
  auto holder = open(client(kCreditCarla));
  tick(*holder, ids.at(0));
  tick(*holder, ids.at(1));
  toPick = creditMethod(6, 5);
  holder->selectMethodType();
  holder->setNoTax(true);
  holder->editAmount(creditMoney(50));
  // Another device settled the first order meanwhile.
  QJsonObject stored = server.orders().order(ids.at(0));
  stored.insert(QStringLiteral("is_credit_paid"), true);
  server.orders().replace(stored);

  settle(*holder);
  ASSERT_EQ(feedback.errorAlerts.size(), 1u);
  EXPECT_EQ(holder->selectedIds(), (QStringList{ids.at(0), ids.at(1)}));
  ASSERT_TRUE(holder->selectedPaymentMethod());
  EXPECT_EQ(holder->selectedPaymentMethod()->id, 6);
  EXPECT_TRUE(holder->noTax());
  EXPECT_TRUE(holder->useManualValue());
  EXPECT_EQ(holder->amountText(), creditMoney(50));
  EXPECT_FALSE(server.orders().order(ids.at(1)).value("is_credit_paid").toBool());
  EXPECT_TRUE(server.orders().order(ids.at(1)).value("payments").toArray().isEmpty());
}

// A reload keeps only the ticks of orders still unpaid, with the new
// records' amounts; ticking again after a reload never sends an id twice.
TEST_F(CreditProfileTest, ReloadKeepsOnlyUnpaidTicks) {
  const QStringList ids = credit().addCreditDebts(1);
  auto holder = open(client(kCreditCarla));
  tick(*holder, ids.at(0));
  tick(*holder, ids.at(1));
  EXPECT_DOUBLE_EQ(holder->selectedTotal(), 77 + 25);
  QJsonObject paid = server.orders().order(ids.at(0));
  paid.insert(QStringLiteral("is_credit_paid"), true);
  server.orders().replace(paid);
  run(holder->loadProfile());
  EXPECT_EQ(holder->selectedIds(), QStringList{ids.at(1)});
  EXPECT_DOUBLE_EQ(holder->selectedTotal(), 25.0);
  EXPECT_EQ(holder->amountText(), creditMoney(25));
  ASSERT_NE(unpaid(*holder, ids.at(1)), nullptr);
  EXPECT_TRUE(holder->isOrderSelected(*unpaid(*holder, ids.at(1))));
  run(holder->loadProfile());
  tick(*holder, ids.at(2));
  EXPECT_EQ(holder->selectedIds(), (QStringList{ids.at(1), ids.at(2)}));
}

// A reply that refuses with `data.errors` is never read as a profile of
// zero debt: with nothing loaded yet no profile exists (the error page);
// with one shown, it stays.
TEST_F(CreditProfileTest, ErrorReplyIsNotAZeroDebt) {
  credit().addCreditDebts(1);
  const QJsonObject refusal{{"code", 422},
                            {"message", "Falha"},
                            {"data", QJsonObject{{"errors", QJsonArray{"Cliente bloqueado"}}}}};
  server.setFault(QStringLiteral("GET clients/{uuid}/credit-profile"),
                  standin::StandinFault::error(200, refusal).once());
  auto holder = open(client(kCreditCarla));
  EXPECT_FALSE(holder->profile());
  EXPECT_EQ(feedback.errorAlerts.size(), 1u);

  run(holder->loadProfile());
  ASSERT_TRUE(holder->profile());
  const double debt = holder->profile()->totalDebt;
  EXPECT_GT(debt, 0.0);
  server.setFault(QStringLiteral("GET clients/{uuid}/credit-profile"),
                  standin::StandinFault::error(200, refusal).once());
  run(holder->loadProfile());
  ASSERT_TRUE(holder->profile());
  EXPECT_DOUBLE_EQ(holder->profile()->totalDebt, debt);
}

// The server books a settlement and its reply is lost: the client says so,
// reads the profile again, and the one request stays the only one.
TEST_F(CreditProfileTest, LostSettlementReplyIsReadBackNotResent) {
  const QStringList ids = credit().addCreditDebts(1);
  auto holder = open(client(kCreditCarla));
  tick(*holder, ids.at(1));
  server.setFault(QStringLiteral("POST clients/{uuid}/credit/pay"),
                  standin::StandinFault::applyThenDrop().once());
  settle(*holder);
  const QString path = QStringLiteral("clients/") + kCreditCarla + QStringLiteral("/credit/pay");
  EXPECT_EQ(server.requestCount(path), 1);
  // Said once: the profile read back shows the settlement.
  EXPECT_EQ(feedback.toastTexts(),
            QStringList{zunaro::Translations::tr("pagamento_realizado_sucesso")});
  // The profile was read again: the order is paid, its tick gone.
  ASSERT_TRUE(holder->profile());
  EXPECT_EQ(unpaid(*holder, ids.at(1)), nullptr);
  EXPECT_TRUE(holder->selectedIds().isEmpty());
  EXPECT_EQ(server.orders().order(ids.at(1)).value("payments").toArray().size(), 1);
  settle(*holder);
  EXPECT_EQ(server.requestCount(path), 1);
}

// While the profile could not be read after a lost reply, nothing is sent.
TEST_F(CreditProfileTest, NoSecondSettlementUntilTheProfileIsReadAgain) {
  const QStringList ids = credit().addCreditDebts(1);
  auto holder = open(client(kCreditCarla));
  tick(*holder, ids.at(0));
  server.setFault(QStringLiteral("POST clients/{uuid}/credit/pay"),
                  standin::StandinFault::drop().once());
  // The look before sending passes; the next three reads fail: the read
  // back, the profile shown, the read of the next press.
  server.setFault(
      QStringLiteral("GET clients/{uuid}/credit-profile"),
      standin::StandinFault::error(500, QJsonObject{{"message", "fora"}}).after(1).repeat(3));
  settle(*holder);
  feedback.alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
  run(holder->payOrders());
  ASSERT_TRUE(waitUntil([&] { return !holder->isLoading() && !holder->isPaying(); }));
  const QString path = QStringLiteral("clients/") + kCreditCarla + QStringLiteral("/credit/pay");
  EXPECT_EQ(server.requestCount(path), 1);
  // The next press reads the profile: the settlement is not there, the tick
  // of the still unpaid order stays, nothing is sent.
  feedback.alertAnswers.clear();
  settle(*holder);
  EXPECT_EQ(server.requestCount(path), 1);
  EXPECT_EQ(holder->selectedIds(), QStringList{ids.at(0)});
  // Read: the press after it sends.
  feedback.alertAnswers.clear();
  settle(*holder);
  EXPECT_EQ(server.requestCount(path), 2);
}

// The reminder lists each unpaid order and the total, one line each; a
// launcher that cannot open the short link gets the send address.
TEST_F(CreditProfileTest, ReminderFallsBackToTheSendAddress) {
  credit().addCreditOrder(1, kCreditElisa, QStringLiteral("Mesa 4"), oneLine(10));
  credit().addCreditOrder(1, kCreditElisa, QStringLiteral("Balcão"), oneLine(5.5));
  auto holder =
      open(client(kCreditElisa, QStringLiteral("Elisa Prado"), QStringLiteral("11955550005")));
  launcher.can = false;
  holder->sendWhatsAppMessage();
  ASSERT_EQ(launcher.launched.size(), 1u);
  const QUrl sent = launcher.launched.front();
  const QUrlQuery query(sent);
  EXPECT_EQ(query.queryItemValue(QStringLiteral("phone")), QStringLiteral("5511955550005"));
  const QString text = query.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded);
  const QString expected =
      zunaro::Translations::tr(
          QStringLiteral("ola_nome"),
          zunaro::Placeholders{{QStringLiteral("{nome}"), QStringLiteral("Elisa Prado")}}) +
      QStringLiteral("\n\n") + zunaro::Translations::tr("voce_possui_pedidos_aberto_fiado") +
      QStringLiteral("\n\n") + zunaro::Translations::tr("pedido_numero") +
      QStringLiteral("Mesa 4 → ") + zunaro::CurrencyInputMask::format(QStringLiteral("10.00")) +
      QStringLiteral("\n") + zunaro::Translations::tr("pedido_numero") +
      QStringLiteral("Balcão → ") + zunaro::CurrencyInputMask::format(QStringLiteral("5.50")) +
      QStringLiteral("\n\n") + zunaro::Translations::tr("total") + QStringLiteral(" → ") +
      zunaro::CurrencyInputMask::format(QStringLiteral("15.50")) + QStringLiteral("\n");
  EXPECT_EQ(text, expected);

  // Nothing opens at all: an error toast.
  launcher.opens = false;
  holder->sendWhatsAppMessage();
  EXPECT_TRUE(feedback.toastTexts().last().startsWith(
      zunaro::Translations::tr("falha_ao_executar_operacao") + QStringLiteral(": ")));

  // No phone: nothing; no unpaid orders: a warning.
  auto noPhone = open(client(kCreditElisa, QStringLiteral("Elisa"), QString()));
  const size_t launches = launcher.launched.size();
  noPhone->sendWhatsAppMessage();
  EXPECT_EQ(launcher.launched.size(), launches);
  auto owesNothing = open(client(QStringLiteral("0b7c3a52-1d7e-4c61-9a55-3f1f6f0c2a01")));
  owesNothing->sendWhatsAppMessage();
  EXPECT_EQ(feedback.toastTexts().last(), zunaro::Translations::tr("nenhum_pedido_fiado_pendente"));
}

// Without allow_credit_sales nothing is settled, and the server refuses
// the profile with 403.
TEST_F(CreditProfileTest, WaiterCannotSettle) {
  const QStringList ids = credit().addCreditDebts(1);
  signInAs(3);
  auto holder = open(client(kCreditCarla));
  EXPECT_FALSE(holder->canSettle());
  EXPECT_FALSE(holder->profile());
  EXPECT_EQ(server.lastRequest().path,
            QStringLiteral("clients/") + kCreditCarla + QStringLiteral("/credit-profile"));
  run(holder->payOrders());
  EXPECT_EQ(server.requestCount(QStringLiteral("clients/") + kCreditCarla +
                                QStringLiteral("/credit/pay")),
            0);
}

using DebtorsTest = CreditProfileTest;

// The debtors, their unpaid counts, the name search and the paging body.
TEST_F(DebtorsTest, ListsClientsWhoOweAndSearchesByName) {
  credit().addCreditDebts(1);
  zunaro::CreditDebtorsListScreenProvider holder(api.get(), &feedback);
  ASSERT_TRUE(waitUntil([&] { return !holder.isLoading(); }));
  ASSERT_EQ(holder.items().size(), 2);
  EXPECT_EQ(holder.items().at(0).name, QStringLiteral("Carla Mendes"));
  EXPECT_EQ(holder.items().at(0).unpaidCreditOrdersCount, 3);
  EXPECT_EQ(holder.items().at(1).unpaidCreditOrdersCount, 1);
  const QJsonObject first = server.lastRequest().json().toObject();
  EXPECT_EQ(first, (QJsonObject{{"page", 1}, {"per_page", 45}}));

  holder.onSearchChanged(QStringLiteral("  elisa "));
  ASSERT_TRUE(waitUntil([&] {
    return server.requestCount(QStringLiteral("clients/credit-debtors")) == 2 &&
           !holder.isLoading();
  }));
  EXPECT_EQ(server.lastRequest().json().toObject().value("name").toString(),
            QStringLiteral("elisa"));
  ASSERT_EQ(holder.items().size(), 1);
  holder.openCreditProfile(holder.items().at(0));
  ASSERT_EQ(feedback.routes.size(), 1u);
  EXPECT_EQ(feedback.routes.front().name, QStringLiteral("/clients/credit-profile"));
  EXPECT_EQ(feedback.routes.front().arguments.toMap().value("client").value<Client>().uuid,
            kCreditElisa);
}

}  // namespace
}  // namespace clients_test
