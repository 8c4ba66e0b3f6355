#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "utils/json.h"

namespace zunaro {

// The online-menu insights report, from the reply's data object.
class OnlineMenuInsights {
 public:
  qint64 totalViews{};
  qint64 viewsMenu{};
  qint64 viewsDelivery{};
  qint64 viewsTable{};
  qint64 totalOrders{};
  double totalSalesValue{};
  qint64 delivery{};
  qint64 withdrawal{};
  qint64 local{};

  // Orders per 100 views; none without views.
  std::optional<double> conversion() const;
  // Views came in and no order did.
  bool viewsWithoutOrders() const { return totalViews > 0 && totalOrders == 0; }

  static OnlineMenuInsights fromMap(const Json& map);
};

// One month of the online menu's evolution.
class MonthData {
 public:
  QString month;  // "2024-05"
  QString label;
  qint64 totalOrders{};
  qint64 canceledOrders{};
  double averageTicket{};
  qint64 totalViews{};
  qint64 viewsMenu{};
  qint64 viewsDelivery{};
  qint64 viewsTable{};
  qint64 newClients{};
  qint64 delivery{};
  qint64 withdrawal{};
  qint64 local{};

  static MonthData fromMap(const Json& map);

  // Orders per 100 views; none without views.
  std::optional<double> conversion() const;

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
