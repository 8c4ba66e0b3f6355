#pragma once

#include <QPointer>

#include <optional>
#include <vector>

#include "models/client.h"
#include "models/report_payments_per_method.h"
#include "models/user.h"
#include "provider/printer_selection_modal_provider.h"
#include "provider/reports/report_chart_palette.h"
#include "provider/reports/report_provider.h"
#include "utils/charts/report_chart_data.h"
#include "utils/print/report_printouts.h"

namespace zunaro {

class AuthProvider;

// Payments per method: the money and count of payments of each method in
// the period, as a ring and a legend, and the printout. The reply's methods
// and their sum are read whole before anything changes (elements that are
// not maps are skipped); each method's share is worked out then. A sum that
// is not above 0 gives every method 0 %, no ring sections and no printout.
// The colours are drawn around 0xFF01D595.
class ReportPaymentPerMethodScreenProvider : public OneShotReportProvider {
  Q_OBJECT

 public:
  // `auth`: the session the printout names (none: printing refused).
  ReportPaymentPerMethodScreenProvider(Api& api, Feedback* feedback, AuthProvider* auth,
                                       ReportChartPalette palette = {}, QObject* parent = nullptr);

  static ReportPolicy policyOf();
  static QColor baseColour() { return QColor::fromRgba(0xFF01D595); }

  const std::vector<ReportPaymentsPerMethod>& items() const { return items_; }
  double total() const { return total_; }
  // The ring's sections of the methods on screen; empty while total() ≤ 0.
  const std::vector<ReportChartData::PieSection>& pieData() const { return sections_; }
  // Changes whenever a reply replaces the methods.
  quint64 itemsGeneration() const { return itemsGeneration_; }
  bool canPrint() const { return total_ > 0 && !items_.empty(); }

  bool onlyClosed() const { return onlyClosed_; }
  bool considerOrderDate() const { return considerOrderDate_; }
  void setOnlyClosed(bool value) { setAndNotify(onlyClosed_, value); }
  void setConsiderOrderDate(bool value) { setAndNotify(considerOrderDate_, value); }

  // The section under the pointer (-1: none); its legend row is tinted.
  int touchedIndex() const { return touchedIndex_; }
  void setTouchedIndex(int index);

  // "page" 1, "per_page" 1000, "only_closed", "date_param", then the filter.
  JsonObject searchBody() const override;

  // The printout's methods in order: "name", "value", "count", "percentage".
  ReportPrintouts::Rows printRows() const;
  qint64 paymentCount() const;
  // The document for the printer the user picks, or nothing (after the
  // toast "erro_nao_foi_possivel_carregar") without a signed-in session or
  // without figures to print.
  std::optional<PrintBuilder> printBuilder();

 private:
  void clearResult() override;
  void apply(const Json& reply) override;

  QPointer<AuthProvider> auth_;
  ReportChartPalette palette_;
  std::vector<ReportPaymentsPerMethod> items_;
  std::vector<ReportChartData::PieSection> sections_;
  double total_{};
  quint64 itemsGeneration_{0};
  bool onlyClosed_{true};
  bool considerOrderDate_{true};
  int touchedIndex_{-1};
};

}  // namespace zunaro
