#pragma once

#include <QList>

#include "pages/reports/report_page.h"
#include "widgets/categories/category_filter_widget.h"

namespace zunaro {

class Api;
class AppScope;
class Feedback;
class FilterStartEndDate;
class FilterStartEndDateProvider;
class ReportCardProfitByItem;
class ReportProfitByItemScreenProvider;

// Profit by item (route "/reports/profitByItem"): the period and the
// categories, then per product its quantity, unit value, total value, cost
// and net profit, and the total row over the rows loaded so far.
class ReportProfitByItemScreen : public ReportPage {
  Q_OBJECT

 public:
  explicit ReportProfitByItemScreen(AppScope& scope, QWidget* parent = nullptr);
  ReportProfitByItemScreen(Api& api, Feedback* feedback, ToolbarDeps toolbar,
                           OpenCategoryPicker openCategories, QWidget* parent = nullptr);
  ~ReportProfitByItemScreen() override;

  ReportProfitByItemScreenProvider& provider() const { return *provider_; }
  FilterStartEndDate* period() const { return period_; }
  CategoryFilterWidget* categories() const { return categories_; }
  const QList<ReportCardProfitByItem*>& rowCards() const { return rows_; }
  ReportCardProfitByItem* totalCard() const { return total_; }

 protected:
  bool hasContent() const override;
  void refreshContent() override;

 private:
  ReportProfitByItemScreenProvider* provider_{};
  FilterStartEndDateProvider* periodProvider_{};
  FilterStartEndDate* period_{};
  CategoryFilterWidget* categories_{};
  OpenCategoryPicker openCategories_;
  QWidget* list_{};
  QList<ReportCardProfitByItem*> rows_;
  ReportCardProfitByItem* total_{};
  quint64 shownGeneration_{0};
};

}  // namespace zunaro
