#pragma once

#include "pages/reports/report_page.h"

namespace zunaro {

class Api;
class AppScope;
class Feedback;
class KitText;
class ReportAverageValuationScreenProvider;

// Average ticket (route "/reports/averageTicket"): the period, then the
// total value of the period's closed orders, their count and the average,
// with the note that only closed orders count. The skeleton shows while
// every page of the period is read.
class ReportAverageValuationScreen : public ReportPageOf<ReportAverageValuationScreenProvider> {
  Q_OBJECT

 public:
  explicit ReportAverageValuationScreen(AppScope& scope, QWidget* parent = nullptr);
  ReportAverageValuationScreen(Api& api, Feedback* feedback, ToolbarDeps toolbar,
                               QWidget* parent = nullptr);

  KitText* totalValue() const { return total_; }
  KitText* ordersValue() const { return orders_; }
  KitText* averageValue() const { return average_; }

 protected:
  void refreshContent() override;

 private:
  KitText* total_{};
  KitText* orders_{};
  KitText* average_{};
};

}  // namespace zunaro
