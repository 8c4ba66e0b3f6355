#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "utils/json.h"

namespace zunaro {

// One row of the best-seller reports; `id` is the product's, else the row's.
class ReportBestSeller {
 public:
  qint64 id{};
  QString name;
  double value{};
  double amount{};
  std::optional<QDateTime> date;

  static ReportBestSeller fromMap(const Json& map);
};

// One row of the best-selling options report.
class ReportBestSellerOption {
 public:
  QString groupName;
  QString name;
  double amount{};
  double totalValue{};

  static ReportBestSellerOption fromMap(const Json& map);
};

// One row of the client ranking.
class ReportClientRanking {
 public:
  QString clientId;
  QString clientName;
  qint64 totalOrders{};
  double totalValue{};

  static ReportClientRanking fromMap(const Json& map);
};

// Totals of the credit orders report.
class CreditOrdersTotals {
 public:
  qint64 count{};
  double total{};
  double totalPaid{};
  double totalPending{};
  qint64 paidCount{};
  qint64 openCount{};

  static CreditOrdersTotals fromMap(const Json& map);
};

// One product of the profit-by-item report.
class ReportProfitByItem {
 public:
  QString name;
  double totalProfit{};
  double totalAmount{};
  double totalValue{};
  double totalCost{};

  static ReportProfitByItem fromMap(const Json& map);
};

// One payment of the partial payments report; `date` stays the server's text.
class ReportPartialPayments {
 public:
  QString orderId;
  QString orderName;
  QString paymentMethodName;
  double value{};
  QString date;
  std::optional<QString> observations;

  static ReportPartialPayments fromMap(const Json& map);
};

}  // namespace zunaro
