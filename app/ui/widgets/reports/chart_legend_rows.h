#pragma once

#include "models/report_payments_per_method.h"
#include "widgets/charts/legend_row.h"

namespace zunaro {

// A legend line of the sales-by-hour chart: "<hour> horas" and the count.
class CardSalesByHourListSubtitle : public LegendRow {
  Q_OBJECT
 public:
  explicit CardSalesByHourListSubtitle(const ReportSalesByHour& row, QWidget* parent = nullptr);
};

// A legend line of the sales-by-weekday chart: the day, its money and under
// it "<count> itens".
class CardSalesByDayOfWeekListSubtitle : public LegendRow {
  Q_OBJECT
 public:
  explicit CardSalesByDayOfWeekListSubtitle(const SalesByDayOfWeek& row, QWidget* parent = nullptr);
};

// A legend line of the payments ring: "<name> (<count>x)", the money and
// under it the share with a decimal point ("12.50%").
class CardPaymentPerMethodListSubtitle : public LegendRow {
  Q_OBJECT
 public:
  explicit CardPaymentPerMethodListSubtitle(const ReportPaymentsPerMethod& row,
                                            QWidget* parent = nullptr);
};

}  // namespace zunaro
