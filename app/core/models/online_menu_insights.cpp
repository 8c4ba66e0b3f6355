/*
 * Reads the online menu's view and order counts from server maps and derives figures from them.
 * The report and each month fill the shared counts through readCounts, then add their own fields.
 * The evolution collects the months and can tell whether they hold any activity.
 */
#include "models/online_menu_insights.h"

#include <QStringList>

#include "models/record_rules.h"
#include "utils/convert.h"
#include "utils/server_date.h"

namespace zunaro {

using record_fields::amountAt;
using record_fields::intAt;
using record_fields::textAt;

namespace {

// Nothing for empty text, trailing letters such as "5a" or a value too big for qint64; "05" gives
// 5.
std::optional<qint64> decimal(const QString& text) {
  bool ok = false;
  const qint64 value = text.toLongLong(&ok, 10);
  return ok ? std::optional<qint64>(value) : std::nullopt;
}

}  // namespace

std::optional<double> OnlineMenuCounts::conversion() const {
  if (totalViews <= 0) return std::nullopt;
  // The casts keep the fraction: 5 orders over 200 views give 2.5, where integer division would
  // give 0.
  return static_cast<double>(totalOrders) / static_cast<double>(totalViews) * 100.0;
}

void OnlineMenuCounts::readCounts(const Json& map) {
  totalViews = intAt(map, "total_views");
  viewsMenu = intAt(map, "views_menu");
  viewsDelivery = intAt(map, "views_delivery");
  viewsTable = intAt(map, "views_table");
  totalOrders = intAt(map, "total_orders");
  const Json* byType = record_fields::mapAt(map, "orders_by_type");
  // Without the map the three per-type counts stay at 0. Anything read after this return would be
  // skipped as well.
  if (!byType) return;
  delivery = intAt(*byType, "delivery");
  withdrawal = intAt(*byType, "withdrawal");
  local = intAt(*byType, "local");
}

OnlineMenuInsights OnlineMenuInsights::fromMap(const Json& map) {
  OnlineMenuInsights r;
  r.readCounts(map);
  r.totalSalesValue = amountAt(map, "total_sales_value");
  return r;
}

MonthData MonthData::fromMap(const Json& map) {
  MonthData m;
  m.readCounts(map);
  m.month = textAt(map, "month");
  m.label = textAt(map, "label");
  m.canceledOrders = intAt(map, "canceled_orders");
  m.averageTicket = amountAt(map, "average_ticket");
  m.newClients = intAt(map, "new_clients");
  return m;
}

std::optional<QDateTime> MonthData::monthDate() const {
  const QStringList pieces = month.split(QLatin1Char('-'));
  // "2024-05" gives 2024 and 5; a third piece, as in "2024-05-17", is ignored.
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

// The average ticket and the per-type counts are not consulted.
bool OnlineMenuEvolution::isEmpty() const {
  for (const MonthData& m : months) {
    if (m.totalOrders != 0 || m.canceledOrders != 0 || m.totalViews != 0 || m.newClients != 0) {
      return false;
    }
  }
  return true;
}

}  // namespace zunaro
