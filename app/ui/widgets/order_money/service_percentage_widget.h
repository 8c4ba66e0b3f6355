#pragma once

#include <QWidget>

#include <functional>

#include "models/order.h"
#include "provider/order_dialog_deps.h"

namespace zunaro {

class ButtonApp;
class InputApp;
class KitDialog;
class ServicePercentageWidgetProvider;

// The service percentage dialog's content: the field (at most four
// characters) and "confirmar".
class ServicePercentageWidget : public QWidget {
  Q_OBJECT

 public:
  explicit ServicePercentageWidget(ServicePercentageWidgetProvider* provider,
                                   QWidget* parent = nullptr);

  // The dialog "porcentagem_do_servico" over `context`'s window, not shown
  // yet; the updated order goes to `onConfirm`, which closes it.
  static KitDialog* create(QWidget* context, Order order, OrderDialogDeps deps,
                           std::function<void(Order)> onConfirm);

  ServicePercentageWidgetProvider* provider() const { return provider_; }
  InputApp* field() const { return field_; }
  ButtonApp* confirmButton() const { return confirm_; }

 private:
  void refresh();

  ServicePercentageWidgetProvider* provider_{};
  InputApp* field_{};
  ButtonApp* confirm_{};
};

}  // namespace zunaro
