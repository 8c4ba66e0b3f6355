#pragma once

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

#include "utils/json.h"

namespace zunaro {

// One payment method of the payments-per-method report. `color` and
// `percentage` are set by the report screen when it draws the chart.
class ReportPaymentsPerMethod {
 public:
  QString name{QStringLiteral("Não informada")};
  qint64 totalPayments{};
  double totalValue{};
  QColor color;
  double percentage{};

  static ReportPaymentsPerMethod fromMap(const Json& map);
};

// One weekday of the sales-by-weekday report.
class SalesByDayOfWeek {
 public:
  QString dayOfWeek;
  qint64 totalSales{};
  double totalSalesValue{};
  QColor color;

  static SalesByDayOfWeek fromMap(const Json& map);
};

// One hour of the sales-by-hour report.
class ReportSalesByHour {
 public:
  QString hour;
  qint64 totalSales{};
  QColor color;

  static ReportSalesByHour fromMap(const Json& map);
};

// One product paid with one method.
class PaymentMethodProductEntry {
 public:
  QString productName;
  double quantity{};
  double totalValue{};

  static PaymentMethodProductEntry fromMap(const Json& map);
};

// The products paid with one method.
class PaymentMethodProductsGroup {
 public:
  std::optional<qint64> paymentMethodId;
  QString paymentMethodName;
  std::vector<PaymentMethodProductEntry> products;

  static PaymentMethodProductsGroup fromMap(const Json& map);
};

class PaymentMethodProductsTotals {
 public:
  double totalValue{};

  static PaymentMethodProductsTotals fromMap(const Json& map);
};

// The products-per-payment-method report, from the reply's data object.
class PaymentMethodProductsReport {
 public:
  std::vector<PaymentMethodProductsGroup> groups;
  PaymentMethodProductsTotals totals;

  static PaymentMethodProductsReport fromMap(const Json& map);
};

}  // namespace zunaro
