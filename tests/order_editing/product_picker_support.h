/*
 * Connects a product picker holder to a test server and to callbacks that record what the picker
 * asks for and hands back. The flags answer its configuration query, the two queues answer its
 * prompts, and the vectors collect the results. A test sets flags and queues answers, calls
 * make(), drives the holder and then reads the vectors. The callbacks capture the fixture itself,
 * so the holder must not outlive it.
 */
#pragma once

// The stand-in with its catalogue and a REST client signed in to it as the
// seeded owner, and a picker holder built over them with recording
// prompts: what the picker's tests start from.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTest>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>

#include "models/configuration.h"
#include "provider/product_select_widget_provider.h"
#include "standin_catalog.h"
#include "support/fake_feedback.h"
#include "support/standin_api_fixture.h"

namespace product_picker_test {

inline const QString kOpenOrder = QStringLiteral("9b1c0d3e-0000-4000-8000-000000000101");

class PickerFixture : public testing_support::StandinApiFixture {
 protected:
  // Set in the constructor so that it is in place before the base SetUp runs. Three seconds is
  // longer than the 300 and 400 ms delays the tests inject and shorter than their 5-second waits.
  PickerFixture() { options.timeout = std::chrono::milliseconds(3000); }

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StandinApiFixture::SetUp());
    // The catalogue is found as a child of the server, so the pointer is borrowed and is not
    // deleted here.
    catalog = server.findChild<standin::StandinCatalog*>();
    ASSERT_NE(catalog, nullptr);
  }

  void TearDown() override {
    // The holder keeps a raw pointer to the client, so it goes before the base fixture is torn
    // down.
    holder.reset();
    StandinApiFixture::TearDown();
  }

  zunaro::ProductPickerDeps deps() {
    zunaro::ProductPickerDeps made;
    made.api = api.get();
    made.feedback = &feedback;
    // Reads the flags when it is called, not when it is made. Without a signed-in user there is no
    // configuration at all, which differs from one with stock control switched off.
    made.configuration = [this]() -> std::optional<zunaro::Configuration> {
      if (!signedIn) return std::nullopt;
      zunaro::Configuration config;
      config.useStock = useStock;
      config.selectMultipleProducts = multiple;
      return config;
    };
    made.replyErrors = [this](const zunaro::Json& reply) { replyErrors.push_back(reply); };
    made.promptOptions =
        [this](
            zunaro::Product product) -> QCoro::Task<std::optional<QList<zunaro::OrderItemOption>>> {
      // The product is noted even when the answer is a cancel. An empty queue and a queued nullopt
      // both come out as one.
      optionPrompts.push_back(product.id);
      std::optional<QList<zunaro::OrderItemOption>> answer;
      if (!optionAnswers.empty()) {
        answer = optionAnswers.front();
        optionAnswers.pop_front();
      }
      co_return answer;
    };
    // Works like the option prompt, with its own queue; the bool argument is ignored.
    made.chooseFlavors =
        [this](zunaro::Product product,
               bool) -> QCoro::Task<std::optional<QList<zunaro::OrderItemProductFlavor>>> {
      flavorPrompts.push_back(product.id);
      std::optional<QList<zunaro::OrderItemProductFlavor>> answer;
      if (!flavorAnswers.empty()) {
        answer = flavorAnswers.front();
        flavorAnswers.pop_front();
      }
      co_return answer;
    };
    return made;
  }

  // A holder in the given mode; page 1 loaded unless `load` is off.
  zunaro::ProductSelectWidgetProvider& make(QString orderId, bool quickSale = false,
                                            bool justSelect = false, bool load = true) {
    zunaro::ProductSelectWidgetProvider::Options options;
    options.quickSaleMode = quickSale;
    options.justSelectProduct = justSelect;
    options.onSelectProduct = [this](const zunaro::Product& p) { pickedProducts.push_back(p); };
    options.startAtOnce = false;
    // The assignment destroys the previous holder, so a reference returned by an earlier make() is
    // dead from here on.
    holder = std::make_unique<zunaro::ProductSelectWidgetProvider>(
        deps(), [this](const QList<zunaro::OrderItem>& items) { handed.push_back(items); },
        std::move(orderId), std::move(options));
    if (load) testing_support::drive(holder->init());
    return *holder;
  }

  // Position in the products loaded so far, or -1 when the product is not among them. It is good
  // only until the list is loaded again.
  int indexOfProduct(qint64 id) const {
    for (int i = 0; i < holder->products().size(); ++i) {
      if (holder->products()[i]->id == id) return i;
    }
    return -1;
  }

  std::vector<QString> toastTexts() const {
    std::vector<QString> out;
    for (const auto& toast : feedback.toasts) out.push_back(toast.message);
    return out;
  }

  // The names are derived from the ids, so option(11, 112, 0, 1) is "O112" in group "G11", free of
  // charge, once.
  static zunaro::OrderItemOption option(qint64 group, qint64 id, double extra, qint64 amount) {
    zunaro::OrderItemOption made;
    made.groupId = group;
    made.optionId = id;
    made.groupName = QStringLiteral("G%1").arg(group);
    made.optionName = QStringLiteral("O%1").arg(id);
    made.extraValue = extra;
    made.amount = amount;
    return made;
  }

  standin::StandinCatalog* catalog{};
  testing_support::FakeFeedback feedback;
  std::unique_ptr<zunaro::ProductSelectWidgetProvider> holder;

  bool signedIn{true};
  bool useStock{true};
  bool multiple{false};
  // Answers are used up from the front, one per prompt, so they must be queued in the order the
  // prompts will come.
  std::deque<std::optional<QList<zunaro::OrderItemOption>>> optionAnswers;
  std::deque<std::optional<QList<zunaro::OrderItemProductFlavor>>> flavorAnswers;
  std::vector<qint64> optionPrompts;
  std::vector<qint64> flavorPrompts;
  std::vector<zunaro::Json> replyErrors;
  std::vector<QList<zunaro::OrderItem>> handed;
  std::vector<zunaro::Product> pickedProducts;
};

}  // namespace product_picker_test
