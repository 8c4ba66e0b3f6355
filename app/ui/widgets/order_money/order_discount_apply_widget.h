#pragma once

#include <QWidget>

#include <functional>

#include "models/order.h"
#include "provider/order_dialog_deps.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/holder_view.h"

namespace zunaro {

class ButtonApp;
class InputApp;
class KitDialog;
class KitFlatButton;
class OrderDiscountApplyWidgetProvider;

// The discount dialog's content: the two kind chips, the value field (a
// percentage, or money typed as cents) and "confirmar".
class OrderDiscountApplyWidget : public HolderView<QWidget, OrderDiscountApplyWidgetProvider> {
  Q_OBJECT

 public:
  // Shows the state of `provider`, which it takes over.
  explicit OrderDiscountApplyWidget(OrderDiscountApplyWidgetProvider* provider,
                                    QWidget* parent = nullptr);

  // The dialog "descontos" over `context`'s window, not shown yet; the
  // updated order goes to `onConfirm`, which closes it.
  static KitDialog* create(QWidget* context, Order order, OrderDialogDeps deps,
                           std::function<void(Order)> onConfirm);

  KitFlatButton* fixedChip() const { return fixed_; }
  KitFlatButton* percentChip() const { return percent_; }
  InputApp* field() const { return field_; }
  ButtonApp* confirmButton() const { return confirm_; }

 private:
  void refresh();
  void typeChip(KitFlatButton* chip, bool selected);

  KitFlatButton* fixed_{};
  KitFlatButton* percent_{};
  InputApp* field_{};
  ButtonApp* confirm_{};
  bool fieldIsPercent_{false};
  HolderLink holderLink_;
};

}  // namespace zunaro
