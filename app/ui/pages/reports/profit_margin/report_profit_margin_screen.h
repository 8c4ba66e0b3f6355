#pragma once

#include <QHash>
#include <QString>

#include "pages/reports/report_page.h"
#include "widgets/categories/category_filter_widget.h"

namespace zunaro {

class Api;
class AppScope;
class AuthProvider;
class Feedback;
class KitIconButton;
class PaymentMethodFilterWidget;
class ReportChoiceRow;
class ReportProfitMarginScreenProvider;
class ReportSectionCard;
class ReportStatCard;

// Profit margin (route "/reports/profitMargin"): period, order status
// (closed at first), payment methods and categories; then the pending
// banner while the online fees are not final, the net profit on a filled
// card, "Resumo Financeiro" with the gross profit and "Custos e Taxas" with
// costs, the service charge (titled by the company's name for it), taxes
// and discounts. The top bar's help action explains the formula.
class ReportProfitMarginScreen : public ReportPageOf<ReportProfitMarginScreenProvider> {
  Q_OBJECT

 public:
  explicit ReportProfitMarginScreen(AppScope& scope, QWidget* parent = nullptr);
  ReportProfitMarginScreen(Api& api, Feedback* feedback, AuthProvider* auth, ToolbarDeps toolbar,
                           OpenCategoryPicker openCategories, QWidget* parent = nullptr);

  ReportChoiceRow* statusRow() const { return statusRow_; }
  PaymentMethodFilterWidget* methods() const { return methods_; }
  CategoryFilterWidget* categories() const { return categories_; }
  KitIconButton* helpButton() const { return help_; }
  QWidget* pendingBanner() const { return banner_; }
  // The cards: "lucro_liquido", "lucro_bruto", "custos", "service", "taxas",
  // "descontos".
  ReportStatCard* card(const QString& name) const { return cards_.value(name); }

 protected:
  void refreshContent() override;

 private:
  void refreshControls();

  KitIconButton* help_{};
  ReportChoiceRow* statusRow_{};
  PaymentMethodFilterWidget* methods_{};
  CategoryFilterWidget* categories_{};
  QWidget* banner_{};
  QHash<QString, ReportStatCard*> cards_;
};

}  // namespace zunaro
