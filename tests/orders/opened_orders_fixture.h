#pragma once

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStringList>

#include <memory>
#include <vector>

#include "feedback/feedback.h"
#include "models/order.h"
#include "provider/dashboard_streams.h"
#include "provider/opened_orders_widget_provider.h"
#include "standin_fault.h"
#include "standin_reply.h"
#include "standin_request.h"
#include "support/fake_feedback.h"
#include "support/standin_api_fixture.h"
#include "translations/localization_scope.h"
#include "utils/convert.h"
#include "utils/json.h"

namespace orders_test {

// An order row as the server lists it: the keys the open orders tab decides
// on, with a table free and a counter order open by default.
inline QJsonObject orderRow(const QString& id, const char* type = "local", QJsonObject extra = {}) {
  QJsonObject row{{QStringLiteral("id"), id},
                  {QStringLiteral("name"), QStringLiteral("Pedido ") + id},
                  {QStringLiteral("order_type"), QString::fromLatin1(type)},
                  {QStringLiteral("origin"), QStringLiteral("app")},
                  {QStringLiteral("status"), QStringLiteral("opened")},
                  {QStringLiteral("is_open"), true},
                  {QStringLiteral("needs_cleaning"), false}};
  for (auto it = extra.begin(); it != extra.end(); ++it) row.insert(it.key(), it.value());
  return row;
}

inline zunaro::Order orderOf(const QJsonObject& row) {
  return zunaro::Order::fromMap(*zunaro::parseJson(QJsonDocument(row).toJson()));
}

inline QStringList idsOf(const QList<zunaro::Order>& orders) {
  QStringList ids;
  for (const zunaro::Order& order : orders) ids << order.id;
  return ids;
}

// The open orders holder against the stand-in in this process: its own
// orders/list (the rows of `serverRows`, paged, filtered by `name`) and
// DELETE orders/{id}, a preferences store in a private folder with a signed-in
// user of company 1, and a clock the test moves.
class OpenedOrdersFixture : public testing_support::StandinApiFixture {
 protected:
  OpenedOrdersFixture() { options.user = std::nullopt; }

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StandinApiFixture::SetUp());
    setCompany(1);
    now = QDateTime(QDate(2024, 5, 10), QTime(12, 0));
    // Brazilian Portuguese, so translated toasts read as the user sees them.
    localization.setContextProbe([] { return true; });
    localization.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    server.route("POST", QStringLiteral("orders/list"), [this](const standin::StandinRequest& r) {
      const QString name = r.field(QStringLiteral("name")).toString();
      QJsonArray rows;
      for (const QJsonValue& row : serverRows)
        if (name.isEmpty() || row[QStringLiteral("name")].toString().contains(name))
          rows.append(row);
      return standin::StandinReply::envelope(
          standin::pagedData(rows, standin::PageRequest::fromBody(r.json())));
    });
    server.route("DELETE", QStringLiteral("orders/{id}"), [](const standin::StandinRequest&) {
      return standin::StandinReply::envelope(QJsonValue::Null);
    });
  }

  void TearDown() override {
    if (holder) holder->dispose();
    holder.reset();
    StandinApiFixture::TearDown();
  }

  // A signed-in user of that company (0: a user without one).
  void setCompany(qint64 id) {
    store->setString(QStringLiteral("user"),
                     QStringLiteral(R"({"id":7,"name":"Dono","company":{"id":%1}})").arg(id));
  }

  // The list request's connection closes unanswered (the network client
  // retries a dropped request once by itself, so a one-shot drop would not do).
  void serverDown() {
    server.setFault(QStringLiteral("POST orders/list"), standin::StandinFault::drop());
  }
  void serverUp() { server.clearFault(QStringLiteral("POST orders/list")); }

  void setServerOrders(int count, const char* type = "local") {
    serverRows = {};
    for (int i = 1; i <= count; ++i)
      serverRows.append(orderRow(QStringLiteral("o%1").arg(i), type));
  }

  // A holder; its first load runs to its end unless told otherwise.
  zunaro::OpenedOrdersWidgetProvider& make(bool waitForLoad = true) {
    zunaro::OpenedOrdersDeps deps{
        *api,        *store, streams, feedback, [this] { ++songStops; }, [this] { return now; },
        logger.get()};
    holder = std::make_unique<zunaro::OpenedOrdersWidgetProvider>(std::move(deps));
    // A load always waits for its reply, so nothing ended before this.
    QObject::connect(holder.get(), &zunaro::OpenedOrdersWidgetProvider::loadEnded,
                     [this] { ++loadsEnded; });
    if (waitForLoad) waitForLoads(1);
    return *holder;
  }

  // Waits until `total` applied loads have ended since the holder was made.
  void waitForLoads(int total) {
    ASSERT_TRUE(testing_support::waitUntil([&] { return loadsEnded >= total; }))
        << "loads ended: " << loadsEnded;
  }

  // Delivers one event of the dashboard's streams to the holder.
  template <class Signal, class Publish>
  void deliver(Signal signal, Publish publish) {
    QSignalSpy delivered(&streams, signal);
    publish();
    ASSERT_TRUE(delivered.wait(2000));
  }

  // The stored offline copy, or nothing.
  // Pending writes are made first: the holder writes a burst of changes once.
  std::optional<zunaro::Json> cacheEntry(qint64 company = 1) const {
    if (holder) holder->flushCache();
    const zunaro::Json* stored =
        store->getJson(QStringLiteral("openedOrdersCache_%1").arg(company));
    if (!stored) return std::nullopt;
    if (stored->is_string()) {
      const auto& text = stored->as_string();
      return zunaro::parseJson(std::string_view(text.data(), text.size()));
    }
    return *stored;
  }
  QStringList cachedIds(qint64 company = 1) const {
    QStringList ids;
    const auto entry = cacheEntry(company);
    if (!entry) return ids;
    for (const zunaro::Json& row : zunaro::Convert::valueAt(*entry, "orders").as_array())
      ids << zunaro::Convert::toStringOrEmpty(zunaro::Convert::valueAt(row, "id"));
    return ids;
  }

  QStringList toastTexts() const {
    QStringList texts;
    for (const auto& toast : feedback.toasts) texts << toast.message;
    return texts;
  }

  zunaro::LocalizationScope localization;
  zunaro::DashboardStreams streams;
  testing_support::FakeFeedback feedback;
  QJsonArray serverRows;
  QDateTime now;
  int songStops{0};
  int loadsEnded{0};
  std::unique_ptr<zunaro::OpenedOrdersWidgetProvider> holder;
};

}  // namespace orders_test
