#pragma once

// The stand-in on a free port, a REST client signed in to it, and a quick
// sale holder whose dialogs are recorders: what the quick sale's tests start
// from.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "models/payment_method.h"
#include "provider/quick_sale_screen_provider.h"
#include "support/fake_feedback.h"
#include "support/standin_api_fixture.h"

namespace quick_sale_test {

// Text that can't be parsed gives an empty Json instead of a failure, so a typo in a test's
// literal shows up later as missing fields.
inline zunaro::Json jsonOf(const char* text) {
  const std::optional<zunaro::Json> parsed = zunaro::parseJson(std::string_view(text));
  return parsed ? *parsed : zunaro::Json();
}

inline zunaro::OrderItem line(const char* json) {
  return zunaro::OrderItem::fromMap(jsonOf(json));
}

// The seed's methods, as the picker would hand them over.
inline zunaro::PaymentMethod method(qint64 id, const char* name, const char* type, double increase,
                                    bool taxForAccounting = false) {
  zunaro::PaymentMethod made;
  made.id = id;
  made.name = QString::fromUtf8(name);
  // The starting value for a wire name that matches none of the comparisons below, so an unknown
  // type becomes other instead of failing.
  made.type = zunaro::PaymentMethodTypeEnum::other;
  const QString wire = QString::fromUtf8(type);
  if (wire == QLatin1String("cash")) made.type = zunaro::PaymentMethodTypeEnum::cash;
  if (wire == QLatin1String("credit_card")) made.type = zunaro::PaymentMethodTypeEnum::creditCard;
  if (wire == QLatin1String("prepaid_credit")) {
    made.type = zunaro::PaymentMethodTypeEnum::prepaidCredit;
  }
  made.increase = increase;
  made.taxForAccounting = taxForAccounting;
  return made;
}
inline zunaro::PaymentMethod cash() {
  return method(1, "Dinheiro", "cash", 0);
}
inline zunaro::PaymentMethod creditCard() {
  return method(2, "Cartão de crédito", "credit_card", 2.5);
}
inline zunaro::PaymentMethod prepaid() {
  return method(5, "Crédito pré-pago", "prepaid_credit", 0);
}

// The seed's clients.
inline zunaro::Client client(const char* uuid, const char* name, bool allowCredit, double balance) {
  zunaro::Client made;
  made.uuid = QString::fromUtf8(uuid);
  made.name = QString::fromUtf8(name);
  made.allowCredit = allowCredit;
  made.prepaidBalance = balance;
  return made;
}
inline zunaro::Client carla() {  // credit allowed, 80 prepaid
  return client("7a1e4c20-3b5d-4f6a-8c9e-0d1f2a3b4c03", "Carla Mendes", true, 80);
}
inline zunaro::Client diego() {  // 50 prepaid, no credit
  return client("8b2f5d31-4c6e-4a7b-9d0f-1e2a3b4c5d04", "Diego Alves", false, 50);
}

// A loading indicator that counts how it was closed.
struct LoadingLog {
  int shown{0};
  int closed{0};
};
class FakeLoading : public zunaro::OrderViewLoading {
 public:
  explicit FakeLoading(std::shared_ptr<LoadingLog> log) : log_(std::move(log)) {}
  // Counts calls, not objects: closing twice adds two, and an indicator destroyed without close()
  // adds none.
  void close() override { ++log_->closed; }

 private:
  std::shared_ptr<LoadingLog> log_;
};

// What the holder's dialogs were asked, and their callbacks to answer with.
struct DialogLog {
  int productPickers{0};
  // Empty until the provider has opened the picker; calling it earlier throws
  // std::bad_function_call. The same goes for the other stored callbacks.
  std::function<void(const QList<zunaro::OrderItem>&)> onItems;
  std::function<QCoro::Task<bool>(zunaro::OrderItem)> onSave;
  zunaro::OrderItem edited;
  std::optional<zunaro::Category> category;
  // Needed beside the category, since a line without one also leaves that empty and couldn't be
  // told from a picker that wasn't opened.
  bool additionalAsked{false};
  std::function<void(const QList<zunaro::Additional>&)> onAdditional;
  QList<zunaro::PaymentMethodTypeEnum> hidden;
  std::function<void(const QList<zunaro::PaymentMethod>&)> onMethod;
  std::function<void(const zunaro::Client&)> onClient;
  int sheets{0};
  int sheetCloses{0};
  std::vector<zunaro::Order> opened;
  std::vector<zunaro::Json> replyErrors;
  bool throwOnOpen{false};
};

class QuickSaleFixture : public testing_support::StandinApiFixture {
 protected:
  // Set in the constructor, which GoogleTest runs before SetUp().
  QuickSaleFixture() { options.timeout = std::chrono::milliseconds(2000); }

  // A holder whose dialogs record into `dialogs`; `aliases` are the user's
  // permissions.
  std::unique_ptr<zunaro::QuickSaleScreenProvider> holder(
      QStringList aliases = {QStringLiteral("allow_credit_sales")}) {
    zunaro::QuickSaleDeps deps{*api, feedback};
    deps.can = [aliases](const QString& alias) { return aliases.contains(alias); };
    // Reads the member on each call, so a test may change it after the provider was made.
    deps.paymentMethodRequired = [this] { return methodRequired; };
    deps.replyErrors = [this](const zunaro::Json& reply) { dialogs.replyErrors.push_back(reply); };
    // The lambda and each indicator share ownership of the counts, so these stay valid however
    // long an indicator is kept.
    auto log = loading;
    deps.showLoading = [log](bool, std::function<void()>) {
      ++log->shown;
      return std::unique_ptr<zunaro::OrderViewLoading>(std::make_unique<FakeLoading>(log));
    };
    // The order is recorded before the hook runs, so onOpen already finds it in the log.
    deps.openOrder = [this](const zunaro::Order& order) {
      dialogs.opened.push_back(order);
      if (onOpen) onOpen();
    };
    zunaro::QuickSaleDialogs& d = deps.dialogs;
    // A plain pointer to the fixture's member, without ownership; the lambdas below are valid only
    // as long as the fixture is.
    DialogLog* log2 = &dialogs;
    d.productPicker = [log2](std::function<void(const QList<zunaro::OrderItem>&)> onItems) {
      // Throws before counting, so a picker that failed to open leaves productPickers and the
      // stored callback unchanged.
      if (log2->throwOnOpen) throw std::runtime_error("picker broke");
      ++log2->productPickers;
      log2->onItems = std::move(onItems);
    };
    d.editSheet = [log2](zunaro::OrderItem item,
                         std::function<QCoro::Task<bool>(zunaro::OrderItem)> onSave) {
      log2->edited = std::move(item);
      log2->onSave = std::move(onSave);
    };
    d.additionalPicker = [log2](std::optional<zunaro::Category> category,
                                std::function<void(const QList<zunaro::Additional>&)> onPick) {
      log2->additionalAsked = true;
      log2->category = std::move(category);
      log2->onAdditional = std::move(onPick);
    };
    d.paymentMethodPicker = [log2](
                                QList<zunaro::PaymentMethodTypeEnum> hidden,
                                std::function<void(const QList<zunaro::PaymentMethod>&)> onPick) {
      log2->hidden = std::move(hidden);
      log2->onMethod = std::move(onPick);
    };
    d.clientPicker = [log2](std::function<void(const zunaro::Client&)> onPick) {
      log2->onClient = std::move(onPick);
    };
    d.paymentSheet = [log2] { ++log2->sheets; };
    d.closePaymentSheet = [log2] { ++log2->sheetCloses; };
    // Moving comes last because d refers into deps: dialogs assigned after this would no longer
    // reach the provider.
    return std::make_unique<zunaro::QuickSaleScreenProvider>(std::move(deps));
  }

  // The JSON bodies the stand-in received on the quick-sale route.
  QList<QJsonObject> saleBodies() const {
    QList<QJsonObject> bodies;
    // One entry for each request received, so an attempt whose reply was cut counts too. A body
    // that isn't a JSON object appears as an empty one.
    for (const auto& request : server.requests(QStringLiteral("orders/quick-sale"))) {
      bodies.append(QJsonDocument::fromJson(request.body).object());
    }
    return bodies;
  }

  QStringList toastTexts() const {
    QStringList texts;
    for (const auto& toast : feedback.toasts) texts.append(toast.message);
    return texts;
  }

  testing_support::FakeFeedback feedback;
  DialogLog dialogs;
  std::shared_ptr<LoadingLog> loading = std::make_shared<LoadingLog>();
  bool methodRequired{false};
  std::function<void()> onOpen;
};

}  // namespace quick_sale_test
