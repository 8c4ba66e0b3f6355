#pragma once

#include "pages/reports/report_page.h"
#include "provider/reports/report_chart_palette.h"
#include "widgets/categories/category_filter_widget.h"

namespace zunaro {

class Api;
class AppScope;
class Feedback;
class KitText;
class PaymentMethodFilterWidget;
class PaymentMethodProductLines;
class ProductMultiSelectFilterWidget;
class ReportCardPair;
class ReportPaymentMethodProductsScreenProvider;
class SwitchApp;

// Products per payment method (route "/reports/paymentMethodProducts"): a
// period of at most six months, payment methods, categories, products and
// the order-date switch; then every product line sorted by value with its
// method's chip, and the total. Before the first search a prompt asks for
// one (the frame's empty view). The method and category filters stand side by side above 1,000
// pixels of filter width.
class ReportPaymentMethodProductsScreen
    : public ReportPageOf<ReportPaymentMethodProductsScreenProvider> {
  Q_OBJECT

 public:
  static constexpr int kBesideAbove = 1000;

  explicit ReportPaymentMethodProductsScreen(AppScope& scope, QWidget* parent = nullptr);
  // `palette`: its base is the theme's primary colour.
  ReportPaymentMethodProductsScreen(Api& api, Feedback* feedback, ToolbarDeps toolbar,
                                    OpenCategoryPicker openCategories, ReportChartPalette palette,
                                    QWidget* parent = nullptr);

  PaymentMethodFilterWidget* methods() const { return methods_; }
  CategoryFilterWidget* categories() const { return categories_; }
  ProductMultiSelectFilterWidget* products() const { return products_; }
  SwitchApp* orderDateSwitch() const { return orderDate_; }
  ReportCardPair* filterPair() const { return filterPair_; }
  // The empty view's prompt before the first search.
  ErrorPage* prompt() const { return promptView(); }
  PaymentMethodProductLines* resultList() const { return lines_; }
  QWidget* totalCard() const { return totalCard_; }
  KitText* totalText() const { return totalValue_; }

  // The quantity of a line: 3.0 → "3", 2.5 → "2.5", 1.333 → "1.33".
  static QString _formatQty(double quantity);

 protected:
  bool hasContent() const override;
  void refreshContent() override;

 private:
  PaymentMethodFilterWidget* methods_{};
  CategoryFilterWidget* categories_{};
  ProductMultiSelectFilterWidget* products_{};
  ReportCardPair* filterPair_{};
  SwitchApp* orderDate_{};
  QWidget* listCard_{};
  PaymentMethodProductLines* lines_{};
  QWidget* totalCard_{};
  KitText* totalValue_{};
  quint64 shownGeneration_{0};
};

}  // namespace zunaro
