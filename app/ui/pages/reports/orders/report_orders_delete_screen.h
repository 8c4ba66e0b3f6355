#pragma once

#include "models/order_filter.h"
#include "pages/reports/report_page.h"
#include "utils/clock.h"
#include "widgets/reports/report_card_list_orders.h"

namespace zunaro {

class Api;
class AppScope;
class Feedback;
class InputApp;
class KitIconButton;
class ReportOrdersDeletedScreenProvider;
class ReportPaintedGrid;

// The deleted orders report (route "reports/ordersDeleted"): the period and
// a search text, then the deleted orders as cards three to a row; a card
// opens its order read-only from the record loaded. The top bar's
// information button tells how long deleted orders are kept.
class ReportOrdersDeleteScreen : public ReportPageOf<ReportOrdersDeletedScreenProvider> {
  Q_OBJECT

 public:
  explicit ReportOrdersDeleteScreen(AppScope& scope, QWidget* parent = nullptr);
  // `orderFilter`: the order lists' filter with the stored sort order.
  ReportOrdersDeleteScreen(Api& api, Feedback* feedback, ToolbarDeps toolbar,
                           OrderFilter orderFilter, Clock clock = {}, QWidget* parent = nullptr);

  InputApp* searchField() const { return search_; }
  KitIconButton* infoButton() const { return info_; }
  ReportPaintedGrid* grid() const { return grid_; }

 protected:
  void refreshContent() override;

 private:
  void showExpiryNotice();

  Feedback* feedback_{};
  Clock clock_;
  KitIconButton* info_{};
  InputApp* search_{};
  ReportPaintedGrid* grid_{};
  ReportOrderCardLayouts cardLayouts_;
};

}  // namespace zunaro
