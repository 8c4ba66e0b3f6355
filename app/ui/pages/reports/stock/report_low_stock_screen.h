#pragma once

#include <QList>
#include <QPointer>

#include <functional>

#include "models/product.h"
#include "pages/reports/report_page.h"
#include "provider/movimentations_history_screeen_provider.h"
#include "provider/printer_selection_modal_provider.h"
#include "utils/text_editing_controller.h"
#include "widgets/categories/category_filter_widget.h"
#include "widgets/kit/dynamic_bottom_sheet.h"

class QVBoxLayout;

namespace zunaro {

class Api;
class AppScope;
class AuthProvider;
class BottomSheetDialog;
class ButtonApp;
class CardListProductStock;
class ErrorLogger;
class Feedback;
class InputApp;
class KitIconButton;
class ReportLowStockScreenProvider;
class SwitchApp;

// Low stock (route "/reports/lowStock"): the minimum stock (help icon, at
// most 3 characters) and the categories; the two switches; "buscar" and
// "imprimir" (with rows); then one CardListProductStock per product, whose
// "add_estoque" opens the stock entry form for it in a sheet
// ("movimentacoes_de_estoque"). A saved entry sets the row's stock in place
// and closes the sheet.
class ReportLowStockScreen : public ReportPageOf<ReportLowStockScreenProvider> {
  Q_OBJECT

 public:
  struct Deps {
    Api* api{};
    Feedback* feedback{};
    AuthProvider* auth{};
    ErrorLogger* errorLog{};
    ToolbarDeps toolbar{};
    OpenCategoryPicker openCategories{};
    PrinterPickerDeps printers{};

    static Deps fromScope(AppScope& scope);
  };

  explicit ReportLowStockScreen(AppScope& scope, QWidget* parent = nullptr);
  explicit ReportLowStockScreen(const Deps& deps, QWidget* parent = nullptr);

  InputApp* minStockField() const { return minStock_; }
  KitIconButton* helpButton() const { return help_; }
  CategoryFilterWidget* categories() const { return categories_; }
  SwitchApp* stockZeroSwitch() const { return stockZero_; }
  SwitchApp* notConsideredSwitch() const { return notConsidered_; }
  ButtonApp* printButton() const { return print_; }
  const QList<CardListProductStock*>& rowCards() const { return cards_; }
  // The stock entry sheet open now (null once it closed).
  BottomSheetDialog* stockSheet() const { return stockSheet_; }
  BottomSheetDialog* printSheet() const { return printSheet_; }

  void showPrintDialog();
  // "add_estoque" on the row at `index`.
  void addStock(int index, const Product& product);

 protected:
  bool hasContent() const override;
  void refreshContent() override;

 private:
  void refreshControls();

  Deps deps_;
  TextEditingController minStockText_;
  InputApp* minStock_{};
  KitIconButton* help_{};
  CategoryFilterWidget* categories_{};
  SwitchApp* stockZero_{};
  SwitchApp* notConsidered_{};
  ButtonApp* print_{};
  QVBoxLayout* rowsLayout_{};
  QList<CardListProductStock*> cards_;
  QPointer<BottomSheetDialog> stockSheet_;
  QPointer<BottomSheetDialog> printSheet_;
  quint64 shownGeneration_{0};
  QString shownError_;
};

}  // namespace zunaro
