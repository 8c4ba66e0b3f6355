#pragma once

#include <QList>
#include <QStringList>

#include "models/report_current_stock.h"
#include "pages/reports/report_page.h"
#include "utils/text_editing_controller.h"
#include "widgets/categories/category_filter_widget.h"

namespace zunaro {

class Api;
class AppScope;
class ButtonApp;
class Feedback;
class InputApp;
class KitText;
class ReportCurrentStockScreenProvider;
class ReportPaintedList;
class SwitchApp;

// Current stock (route "/reports/currentStock"): the product name and the
// categories; the include-not-considered switch; "buscar" and "exportar"
// (with rows, no confirmation); three total cards after the first reply;
// then the seven-column table (widths 3, 14, 4, 7, 7, 8, 8) with its
// totals row.
class ReportCurrentStockScreen : public ReportPageOf<ReportCurrentStockScreenProvider> {
  Q_OBJECT

 public:
  // Relative widths of the table's columns.
  static constexpr int kColumnWidths[7] = {3, 14, 4, 7, 7, 8, 8};

  explicit ReportCurrentStockScreen(AppScope& scope, QWidget* parent = nullptr);
  ReportCurrentStockScreen(Api& api, Feedback* feedback, ToolbarDeps toolbar,
                           OpenCategoryPicker openCategories, QWidget* parent = nullptr);

  InputApp* searchField() const { return search_; }
  CategoryFilterWidget* categories() const { return categories_; }
  SwitchApp* includeNotConsideredSwitch() const { return include_; }
  ButtonApp* exportButton() const { return export_; }
  QWidget* totalCards() const { return cards_; }
  // "quantidade_total", "total_venda", "total_custo" as shown.
  QStringList totalCardTexts() const;
  ReportPaintedList* rowList() const { return list_; }
  QWidget* totalsRow() const { return totals_; }

  // The texts of a row, and of the totals row, column by column.
  QStringList rowTexts(int index) const;
  QStringList totalsTexts() const;
  static QStringList textsFor(const ReportCurrentStock& row);

 protected:
  bool hasContent() const override;
  void refreshContent() override;

 private:
  void refreshControls();

  TextEditingController searchText_;
  InputApp* search_{};
  CategoryFilterWidget* categories_{};
  SwitchApp* include_{};
  ButtonApp* export_{};
  QWidget* cards_{};
  QList<KitText*> cardValues_;
  ReportPaintedList* list_{};
  QWidget* totals_{};
};

}  // namespace zunaro
