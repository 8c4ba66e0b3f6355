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
class ServicePercentageWidgetProvider;

// The service percentage dialog's content: the field (at most four
// characters) and "confirmar".
class ServicePercentageWidget : public HolderView<QWidget, ServicePercentageWidgetProvider> {
  Q_OBJECT

 public:
  explicit ServicePercentageWidget(ServicePercentageWidgetProvider* provider,
                                   QWidget* parent = nullptr);

  // The dialog "porcentagem_do_servico" over `context`'s window, not shown
  // yet; the updated order goes to `onConfirm`, which closes it.
  static KitDialog* create(QWidget* context, Order order, OrderDialogDeps deps,
                           std::function<void(Order)> onConfirm);

  InputApp* field() const { return field_; }
  ButtonApp* confirmButton() const { return confirm_; }

 private:
  void refresh();

  InputApp* field_{};
  ButtonApp* confirm_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
