/*
 * Gives the payment tests a ready holder and records what leaves it. A test loads an order over
 * the API, passes it to make, drives the holder and then checks the recorded feedback, handed-back
 * orders, refusals and links, or the requests and orders the server keeps. The holder's callbacks
 * write into fixture members through this, so it must not be used after its test has ended. The
 * clock is fixed, which keeps the close-date checks independent of the day the tests run.
 */
#pragma once

// The payment dialog's holder against the stand-in, signed in as the demo
// owner, with a recording feedback and the dialogs it opens recorded.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <boost/json.hpp>

#include <functional>
#include <memory>
#include <vector>

#include "payment_api_fixture.h"
#include "service/api/order_service.h"
#include "support/fake_feedback.h"
#include "translations/translations.h"
#include "utils/json.h"
#include "provider/order_payments_widget_provider.h"

namespace payments_test {

using zunaro::AlertAnswer;
using zunaro::Json;
using zunaro::JsonObject;
using zunaro::Order;
using zunaro::OrderPaymentsSession;
using zunaro::OrderPaymentsWidgetProvider;
using zunaro::OrderService;
using zunaro::PaymentMethod;
using zunaro::PaymentMethodTypeEnum;

inline QString p_tr(const char* key) {
  return zunaro::Translations::tr(QString::fromUtf8(key));
}

inline PaymentMethod p_method(qint64 id, double increase, bool forAccounting = false,
                              PaymentMethodTypeEnum type = PaymentMethodTypeEnum::creditCard) {
  PaymentMethod m;
  m.id = id;
  m.name = QStringLiteral("Método %1").arg(id);
  m.increase = increase;
  m.taxForAccounting = forAccounting;
  m.type = type;
  return m;
}

// "Now" for the close-date window: 15/12/2026 12:00 in São Paulo.
inline QDateTime p_saoPaulo(int day, int hour, int minute = 0) {
  // Year and month are fixed. São Paulo is three hours behind UTC here, so day 13 at 21:30 is
  // 00:30 UTC on day 14.
  return QDateTime(QDate(2026, 12, day), QTime(hour, minute),
                   QTimeZone(QByteArrayLiteral("America/Sao_Paulo")));
}

class OrderPaymentsProviderTest : public PaymentApiFixture {
 protected:
  Order load(const QString& id) {
    // A failed load marks the test as failed but does not stop it; the caller goes on with a
    // default Order.
    auto reply = run(OrderService::getById(*api, id));
    EXPECT_TRUE(reply.ok()) << reply.message().toStdString();
    return reply.ok() ? reply.value() : Order();
  }

  std::unique_ptr<OrderPaymentsWidgetProvider> make(
      Order order, const std::function<void(OrderPaymentsSession&)>& tweak = {}) {
    OrderPaymentsSession session;
    session.feedback = &feedback;
    session.clock = [] { return p_saoPaulo(15, 12); };
    // Runs after the defaults, so a test can override them, and before the session is moved into
    // the holder.
    if (tweak) tweak(session);
    auto holder = std::make_unique<OrderPaymentsWidgetProvider>(
        *api, [this](const Order& order) { handed.push_back(order); }, std::move(order),
        std::move(session));
    OrderPaymentsWidgetProvider::Openers openers;
    openers.errorPresenter = [this](const Json& reply) { refusals.push_back(reply); };
    openers.openLink = [this](const QUrl& url) { links.push_back(url); };
    holder->setOpeners(std::move(openers));
    holder->setProviderPanelUrl(QUrl(QStringLiteral("https://painel.exemplo.test/")));
    return holder;
  }

  // The body of the last request to `path`, without its `local_id`, as the
  // client's own writer prints it.
  QString lastBody(const QString& path, QString* localId = nullptr) {
    // Takes local_id out so that the rest compares as one fixed string. The key goes to localId
    // when asked for, and localId stays untouched if the body has none.
    const auto received = server.requests(path);
    if (received.isEmpty()) return QStringLiteral("<none>");
    Json body = boost::json::parse(received.last().body.toStdString());
    if (body.is_object()) {
      if (auto* id = body.as_object().if_contains("local_id")) {
        if (localId) *localId = QString::fromStdString(std::string(id->as_string()));
        body.as_object().erase("local_id");
      }
    }
    return zunaro::writeJsonString(body);
  }

  int serverPayments(const QString& id) {
    // Reads the server's own order, not the holder's copy; a missing payments list counts as 0.
    return int(server.orders().order(id).value(QStringLiteral("payments")).toArray().size());
  }

  void typeAmount(OrderPaymentsWidgetProvider& holder, const QString& text) {
    holder.valueController().setText(text);
  }

  testing_support::FakeFeedback feedback;
  std::vector<Order> handed;
  std::vector<Json> refusals;
  std::vector<QUrl> links;
};

}  // namespace payments_test
