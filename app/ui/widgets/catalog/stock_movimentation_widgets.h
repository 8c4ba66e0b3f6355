#pragma once

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

#include "models/product.h"
#include "provider/movimentations_history_screeen_provider.h"
#include "widgets/kit/form_frame.h"
#include "widgets/kit/holder_link.h"

class QLabel;
class QPushButton;

namespace zunaro {

class AppScope;
class BottomSheetDialog;
class ButtonApp;
class FilterStartEndDate;
class FilterStartEndDateProvider;
class InputApp;
class StockMovimentationFilterWidgetProvider;
class StockMovimentationRegisterWidgetProvider;

// The entry and exit colours of the movement screens.
inline const QColor kStockEntryColor = QColor::fromRgba(0xFF01D595);
QColor stockExitColor();
// A quantity or stock as its plain decimal text in the interface language:
// 5,0 and 12,5 (5.0 and 12.5 in English).
QString stockNumberText(double value);

// The movement form: type, product (with its stock), quantity and reason,
// and the frame's "salvar", 250 px wide in the middle.
class StockMovimentationRegisterWidget : public FormFrame {
  Q_OBJECT

 public:
  // The widget takes the holder over.
  explicit StockMovimentationRegisterWidget(StockMovimentationRegisterWidgetProvider* provider,
                                            QWidget* parent = nullptr);

  StockMovimentationRegisterWidgetProvider& provider() const { return *provider_; }
  QPushButton* entryChip() const { return entry_; }
  QPushButton* exitChip() const { return exit_; }
  QWidget* productField() const { return productSlot_; }
  QLabel* productError() const { return productError_; }
  QLabel* stockText() const { return stock_; }
  InputApp* quantityField() const { return quantity_; }
  InputApp* reasonField() const { return reason_; }
  QLabel* reasonLabel() const { return reasonLabel_; }
  QLabel* notice() const { return notice_; }

 private:
  void refresh();

  StockMovimentationRegisterWidgetProvider* provider_{};
  QPushButton* entry_{};
  QPushButton* exit_{};
  QWidget* productSlot_{};
  QString shownProduct_;
  bool productShown_{false};
  QLabel* productError_{};
  QWidget* stockBox_{};
  QLabel* stock_{};
  InputApp* quantity_{};
  QLabel* reasonLabel_{};
  InputApp* reason_{};
  QLabel* notice_{};
  HolderLink holderLink_;
};

// The product picker in its single-product mode over `context`; each
// tapped product goes to `onPick`, whose answer closes the picker.
void pickStockProduct(AppScope& scope, QWidget* context,
                      std::function<bool(const Product&)> onPick);

class StockMovimentationsUtils {
 public:
  // Opens the movement form in a bottom sheet ("movimentacoes_de_estoque")
  // over the window of `context`, for `product` when given; each saved
  // movement goes to `onSaved` (none: saved without a record) and a lost
  // reply to `onUnknown`. The form never closes itself: the caller closes
  // the returned sheet.
  static BottomSheetDialog* addStock(AppScope& scope, QWidget* context, StockMovementSaved onSaved,
                                     std::optional<Product> product,
                                     std::function<void()> onUnknown = {});
};

// The history's filter sheet: the type chips, the product and the period.
class StockMovimentationFilterWidget : public QWidget {
  Q_OBJECT

 public:
  // The widget takes the holder over; `close` runs once "buscar" applied.
  StockMovimentationFilterWidget(StockMovimentationFilterWidgetProvider* provider,
                                 std::function<void()> close, QWidget* parent = nullptr);

  StockMovimentationFilterWidgetProvider& provider() const { return *provider_; }
  // "todos", "entrada_de_estoque", "baixa_de_estoque".
  const QList<QPushButton*>& typeChips() const { return chips_; }
  QWidget* productField() const { return productSlot_; }
  FilterStartEndDate* period() const { return period_; }
  ButtonApp* searchButton() const { return search_; }

 private:
  void refresh();

  StockMovimentationFilterWidgetProvider* provider_{};
  std::function<void()> close_;
  QList<QPushButton*> chips_;
  QWidget* productSlot_{};
  FilterStartEndDateProvider* periodProvider_{};
  FilterStartEndDate* period_{};
  ButtonApp* search_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
