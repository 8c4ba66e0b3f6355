#pragma once

// The stand-in with a signed-in client and a recording feedback, and orders
// built by hand, for the money dialogs and the transfer dialog.
#include <QString>

#include <optional>
#include <vector>

#include "models/order.h"
#include "order_view/order_view_fixture.h"
#include "service/api/order_service.h"
#include "support/fake_feedback.h"
#include "support/test_support.h"
#include "translations/translations.h"
#include "utils/json.h"
#include "provider/order_dialog_deps.h"

namespace order_money_test {

inline QString tr(const char* key) {
  return zunaro::Translations::tr(QLatin1String(key));
}

inline QString seedId(int n) {
  return QStringLiteral("9b1c0d3e-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

// An order read from JSON text, as the server sends it.
inline zunaro::Order orderFrom(const char* json) {
  const std::optional<zunaro::Json> parsed = zunaro::parseJson(std::string_view(json));
  return zunaro::Order::fromMap(parsed ? *parsed : zunaro::Json());
}

class MoneyFixture : public order_view_support::StandinClientFixture {
 protected:
  zunaro::OrderDialogDeps deps() {
    zunaro::OrderDialogDeps made;
    made.api = api.get();
    made.feedback = &feedback;
    made.replyErrors = [this](const zunaro::Json& reply) { errorReplies.push_back(reply); };
    made.companyCouvertValue = companyCouvert;
    return made;
  }

  // The order as the stand-in holds it now.
  zunaro::Order load(const QString& id) {
    zunaro::ApiReply<zunaro::Order> reply =
        testing_support::drive(zunaro::OrderService::getById(*api, id));
    EXPECT_TRUE(reply.ok()) << reply.error().message.toStdString();
    return reply.ok() ? reply.value() : zunaro::Order();
  }

  int count(const QString& path) const { return server.requestCount(path); }
  QByteArray lastBody(const QString& path) const {
    const QList<standin::StandinRequest> sent = server.requests(path);
    return sent.isEmpty() ? QByteArray() : sent.back().body;
  }

  testing_support::FakeFeedback feedback;
  std::vector<zunaro::Json> errorReplies;
  double companyCouvert{0};
};

}  // namespace order_money_test
