#include "models/online_menu_insights.h"

#include <QStringList>

#include "models/record_rules.h"
#include "utils/convert.h"
#include "utils/server_date.h"

namespace zunaro {

namespace {

qint64 integer(const Json& map, std::string_view key) {
  return Convert::toIntOrZero(Convert::valueAt(map, key));
}

// Counts by order type, read only from an "orders_by_type" map.
void readOrdersByType(const Json& map, qint64& delivery, qint64& withdrawal, qint64& local) {
  const Json* byType = record_fields::mapAt(map, "orders_by_type");
  if (!byType) return;
  delivery = integer(*byType, "delivery");
  withdrawal = integer(*byType, "withdrawal");
  local = integer(*byType, "local");
}

std::optional<qint64> decimal(const QString& text) {
  bool ok = false;
  const qint64 value = text.toLongLong(&ok, 10);
  return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<double> onlineMenuConversion(qint64 orders, qint64 views) {
  if (views <= 0) return std::nullopt;
  return static_cast<double>(orders) / static_cast<double>(views) * 100.0;
}

}  // namespace

std::optional<double> OnlineMenuInsights::conversion() const {
  return onlineMenuConversion(totalOrders, totalViews);
}

std::optional<double> MonthData::conversion() const {
  return onlineMenuConversion(totalOrders, totalViews);
}

OnlineMenuInsights OnlineMenuInsights::fromMap(const Json& map) {
  OnlineMenuInsights r;
  r.totalViews = integer(map, "total_views");
  r.viewsMenu = integer(map, "views_menu");
  r.viewsDelivery = integer(map, "views_delivery");
  r.viewsTable = integer(map, "views_table");
  r.totalOrders = integer(map, "total_orders");
  r.totalSalesValue = Convert::toDoubleOrZero(Convert::valueAt(map, "total_sales_value"));
  readOrdersByType(map, r.delivery, r.withdrawal, r.local);
  return r;
}

MonthData MonthData::fromMap(const Json& map) {
  MonthData m;
  m.month = Convert::toStringOrEmpty(Convert::valueAt(map, "month"));
  m.label = Convert::toStringOrEmpty(Convert::valueAt(map, "label"));
  m.totalOrders = integer(map, "total_orders");
  m.canceledOrders = integer(map, "canceled_orders");
  m.averageTicket = Convert::toDoubleOrZero(Convert::valueAt(map, "average_ticket"));
  m.totalViews = integer(map, "total_views");
  m.viewsMenu = integer(map, "views_menu");
  m.viewsDelivery = integer(map, "views_delivery");
  m.viewsTable = integer(map, "views_table");
  m.newClients = integer(map, "new_clients");
  readOrdersByType(map, m.delivery, m.withdrawal, m.local);
  return m;
}

std::optional<QDateTime> MonthData::monthDate() const {
  const QStringList pieces = month.split(QLatin1Char('-'));
  if (pieces.size() < 2) return std::nullopt;
  const auto year = decimal(pieces[0]);
  const auto monthNumber = decimal(pieces[1]);
  if (!year || !monthNumber) return std::nullopt;
  return localDateTimeRolledOver(*year, *monthNumber, 1);
}

OnlineMenuEvolution OnlineMenuEvolution::fromMap(const Json& map) {
  OnlineMenuEvolution e;
  e.months = record::listOf<MonthData>(Convert::valueAt(map, "months"));
  return e;
}

bool OnlineMenuEvolution::isEmpty() const {
  for (const MonthData& m : months) {
    if (m.totalOrders != 0 || m.canceledOrders != 0 || m.totalViews != 0 || m.newClients != 0) {
      return false;
    }
  }
  return true;
}

}  // namespace zunaro
