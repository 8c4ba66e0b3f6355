/*
 * Builds the tables and online orders holders on top of the open orders fixture, along with the
 * JSON rows a test can serve to them. Each make function creates a holder, connects its loadEnded
 * signal to the inherited load counter and waits for a load before returning it. Teardown disposes
 * of the holders before the base fixture's own teardown runs, since they work on the inherited
 * api, store and streams.
 */
#pragma once

#include "opened_orders_fixture.h"

#include "provider/online_order_widget_provider.h"
#include "provider/tables_order_widget_provider.h"

namespace orders_test {

// A free table as the server lists it.
inline QJsonObject tableRow(const QString& id, const QString& name, QJsonObject extra = {}) {
  QJsonObject row = orderRow(id, "table",
                             {{QStringLiteral("name"), name},
                              {QStringLiteral("origin"), QStringLiteral("system")},
                              {QStringLiteral("is_open"), false}});
  // Inserted last, so a key in `extra` replaces the default of the same name, such as is_open.
  for (auto it = extra.begin(); it != extra.end(); ++it) row.insert(it.key(), it.value());
  return row;
}

// A pending online-menu order as the server lists it.
inline QJsonObject onlineRow(const QString& id, const char* type, QJsonObject extra = {}) {
  QJsonObject row = orderRow(id, type,
                             {{QStringLiteral("name"), QStringLiteral("Online ") + id},
                              {QStringLiteral("origin"), QStringLiteral("online_menu")},
                              {QStringLiteral("status"), QStringLiteral("pending")}});
  for (auto it = extra.begin(); it != extra.end(); ++it) row.insert(it.key(), it.value());
  return row;
}

// Keeps the order and any duplicates of the list, so a test can compare sorting as well as
// content.
inline QStringList namesOf(const QList<zunaro::Order>& orders) {
  QStringList names;
  for (const zunaro::Order& order : orders) names << order.name;
  return names;
}

// The tables and online orders holders against the same in-process stand-in
// as the open orders tests (orders/list filtered by `name`, DELETE
// orders/{id}).
class BoardTabsFixture : public OpenedOrdersFixture {
 protected:
  void TearDown() override {
    if (tables) tables->dispose();
    tables.reset();
    if (online) online->dispose();
    online.reset();
    OpenedOrdersFixture::TearDown();
  }

  // The reference is good until teardown or the next call, which replaces the holder.
  zunaro::TablesOrderWidgetProvider& makeTables() {
    tables = std::make_unique<zunaro::TablesOrderWidgetProvider>(
        zunaro::TablesOrderDeps{*api, streams, feedback});
    // The connection has to stand before the wait, which depends on the counter it raises.
    QObject::connect(tables.get(), &zunaro::TablesOrderWidgetProvider::loadEnded,
                     [this] { ++loadsEnded; });
    waitForLoads(1);
    return *tables;
  }

  // onlineAccess: whether the user holds the online orders permission.
  zunaro::OnlineOrderWidgetProvider& makeOnline(bool onlineAccess) {
    // The holder asks through a callback that reads this list on each call, so a test can change
    // it after the holder is made.
    permissions =
        onlineAccess ? QStringList{QStringLiteral("access_online_orders")} : QStringList{};
    zunaro::OnlineOrderDeps deps{
        *api,
        *store,
        streams,
        feedback,
        [this] { ++songStops; },
        [this](const QString& alias) { return permissions.contains(alias); },
        logger.get()};
    online = std::make_unique<zunaro::OnlineOrderWidgetProvider>(std::move(deps));
    QObject::connect(online.get(), &zunaro::OnlineOrderWidgetProvider::loadEnded,
                     [this] { ++loadsEnded; });
    waitForLoads(1);
    return *online;
  }

  // Parsing and writing the body again makes comparisons independent of its spacing. The body must
  // be valid JSON.
  static QString bodyOf(const standin::StandinRequest& request) {
    return QString::fromStdString(zunaro::writeJson(*zunaro::parseJson(request.body)));
  }

  QStringList permissions;
  std::unique_ptr<zunaro::TablesOrderWidgetProvider> tables;
  std::unique_ptr<zunaro::OnlineOrderWidgetProvider> online;
};

}  // namespace orders_test
