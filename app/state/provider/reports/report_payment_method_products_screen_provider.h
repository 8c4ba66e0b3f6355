#pragma once

#include <QColor>
#include <QHash>
#include <QList>

#include <optional>
#include <vector>

#include "models/category.h"
#include "models/payment_method.h"
#include "models/product.h"
#include "models/report_payments_per_method.h"
#include "provider/reports/report_chart_palette.h"
#include "provider/reports/report_provider.h"
#include "utils/charts/report_chart_data.h"

namespace zunaro {

// Products per payment method: the products sold in a period of at most
// six months, grouped by the method that paid them, shown as one list of
// lines sorted by value with a chip of each line's method. The chips'
// colours are drawn once per successful search around the theme's primary
// colour (the palette's base), so repaints keep them.
class ReportPaymentMethodProductsScreenProvider : public OneShotReportProvider {
  Q_OBJECT

 public:
  ReportPaymentMethodProductsScreenProvider(Api& api, Feedback* feedback,
                                            ReportChartPalette palette = {},
                                            QObject* parent = nullptr);

  static ReportPolicy policyOf();
  static QColor fallbackBase() { return QColor::fromRgba(0xFF1E487B); }

  const std::optional<PaymentMethodProductsReport>& report() const { return report_; }
  // Every line of the last report, largest value first, with its chip.
  const std::vector<ReportChartData::FlatRow>& rows() const { return rows_; }
  double totalValue() const { return report_ ? report_->totals.totalValue : 0.0; }
  // Changes whenever a reply replaces the report.
  quint64 reportGeneration() const { return reportGeneration_; }

  bool considerOrderDate() const { return considerOrderDate_; }
  void setConsiderOrderDate(bool value) { setAndNotify(considerOrderDate_, value); }
  const std::vector<Product>& products() const { return products_; }
  void setProducts(std::vector<Product> products);

  // "start_date", "end_date" (UTC), "date_param", then "payment_methods",
  // "categories" and "product_ids" when any are chosen.
  JsonObject searchBody() const override;
  // The body, or nothing after the period's toast (impossible dates, an
  // end before the start, more than six months).
  std::optional<JsonObject> _buildPayload();

  [[nodiscard]] QCoro::Task<bool> getReportAndWait() override;

 private:
  void clearResult() override;
  void apply(const Json& reply) override;

  ReportChartPalette palette_;
  std::optional<PaymentMethodProductsReport> report_;
  std::vector<ReportChartData::FlatRow> rows_;
  quint64 reportGeneration_{0};
  bool considerOrderDate_{false};
  std::vector<Product> products_;
};

}  // namespace zunaro
