#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "utils/json.h"

namespace zunaro {

// Views of the online menu and the orders they brought, by order type;
// the report and each month of its evolution count them alike.
class OnlineMenuCounts {
 public:
  qint64 totalViews{};
  qint64 viewsMenu{};
  qint64 viewsDelivery{};
  qint64 viewsTable{};
  qint64 totalOrders{};
  // Read only from an "orders_by_type" map.
  qint64 delivery{};
  qint64 withdrawal{};
  qint64 local{};

  // Orders per 100 views; none without views.
  std::optional<double> conversion() const;

 protected:
  void readCounts(const Json& map);
};

// The online-menu insights report, from the reply's data object.
class OnlineMenuInsights : public OnlineMenuCounts {
 public:
  double totalSalesValue{};

  // Views came in and no order did.
  bool viewsWithoutOrders() const { return totalViews > 0 && totalOrders == 0; }

  static OnlineMenuInsights fromMap(const Json& map);
};

// One month of the online menu's evolution.
class MonthData : public OnlineMenuCounts {
 public:
  QString month;  // "2024-05"
  QString label;
  qint64 canceledOrders{};
  double averageTicket{};
  qint64 newClients{};

  static MonthData fromMap(const Json& map);

  // Local midnight of the month's first day; null when `month` is no
  // "year-month" text.
  std::optional<QDateTime> monthDate() const;
};

// The twelve-month evolution of the online menu.
class OnlineMenuEvolution {
 public:
  std::vector<MonthData> months;

  static OnlineMenuEvolution fromMap(const Json& map);

  // No month, or no orders, cancellations, views or new clients in any.
  bool isEmpty() const;
};

}  // namespace zunaro
