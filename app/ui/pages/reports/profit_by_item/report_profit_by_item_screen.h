#pragma once

#include <QList>
#include <QStringList>

#include "pages/reports/report_page.h"
#include "widgets/categories/category_filter_widget.h"

namespace zunaro {

class Api;
class AppScope;
class Feedback;
class ReportCardProfitByItem;
class ReportPaintedList;
class ReportProfitByItemScreenProvider;

// Profit by item (route "/reports/profitByItem"): the period and the
// categories, then per product its quantity, unit value, total value, cost
// and net profit, and the total row over the rows loaded so far.
class ReportProfitByItemScreen : public ReportPageOf<ReportProfitByItemScreenProvider> {
  Q_OBJECT

 public:
  explicit ReportProfitByItemScreen(AppScope& scope, QWidget* parent = nullptr);
  ReportProfitByItemScreen(Api& api, Feedback* feedback, ToolbarDeps toolbar,
                           OpenCategoryPicker openCategories, QWidget* parent = nullptr);

  CategoryFilterWidget* categories() const { return categories_; }
  // The rows as painted, and the texts of one of them.
  ReportPaintedList* rowList() const { return list_; }
  QStringList rowTexts(int index) const;
  ReportCardProfitByItem* totalCard() const { return total_; }

 protected:
  void refreshContent() override;

 private:
  CategoryFilterWidget* categories_{};
  ReportPaintedList* list_{};
  ReportCardProfitByItem* total_{};
};

}  // namespace zunaro
