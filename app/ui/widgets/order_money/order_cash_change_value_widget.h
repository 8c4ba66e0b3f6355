#pragma once

#include <QWidget>

#include <functional>

#include "models/order.h"
#include "provider/order_dialog_deps.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/holder_view.h"

namespace zunaro {

class BottomSheetDialog;
class ButtonApp;
class InputApp;
class KitText;
class OrderCashChangeValueWidgetProvider;

// The cash change sheet's content: the cash handed over, the change beside
// it (read only) and "salvar".
class OrderCashChangeValueWidget : public HolderView<QWidget, OrderCashChangeValueWidgetProvider> {
  Q_OBJECT

 public:
  explicit OrderCashChangeValueWidget(OrderCashChangeValueWidgetProvider* provider,
                                      QWidget* parent = nullptr);

  // Opens the sheet "valor_do_troco" over `context`'s window; the order with
  // the new change goes to `onUpdate`, which closes it.
  static BottomSheetDialog* openSheet(QWidget* context, Order order, OrderDialogDeps deps,
                                      std::function<void(Order)> onUpdate);

  InputApp* cashField() const { return cash_; }
  InputApp* changeField() const { return change_; }
  ButtonApp* saveButton() const { return save_; }

 private:
  void refresh();

  InputApp* cash_{};
  InputApp* change_{};
  ButtonApp* save_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
