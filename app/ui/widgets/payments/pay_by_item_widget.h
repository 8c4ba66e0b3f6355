#pragma once

#include <QHash>
#include <QWidget>

#include <functional>

#include "models/order.h"
#include "utils/json.h"
#include "provider/pay_by_item_widget_provider.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/holder_view.h"

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace zunaro {

class ButtonApp;
class KitDialog;

namespace pay_by_item {
class ItemCard;
}

// The pay-by-item panel: the lines still to pay on the left (tick, quantity),
// the selected ones with the share's totals on the right, and "cancelar" /
// "confirmar". Confirming closes the panel first, then hands the payment
// data to the callback.
class PayByItemWidget : public HolderView<QWidget, PayByItemWidgetProvider> {
  Q_OBJECT

 public:
  using OnConfirm = std::function<void(const JsonObject& paymentData)>;

  // The widget takes the provider over. With `hideServicePercentage` the
  // service switch and row are not shown (the service still counts).
  PayByItemWidget(PayByItemWidgetProvider* provider, OnConfirm onConfirm,
                  bool hideServicePercentage, QWidget* parent = nullptr);

  ButtonApp* confirmButton() const { return confirm_; }
  ButtonApp* cancelButton() const { return cancel_; }

  // The panel in a 1200-wide dialog over `context`'s window, for `order`;
  // `hideService`: the company's configuration hides the service.
  static KitDialog* open(QWidget* context, const Order& order, bool hideService,
                         OnConfirm onConfirm);

 Q_SIGNALS:
  void closeRequested();

 private:
  void refresh();
  void rebuildSelected();

  OnConfirm onConfirm_;
  bool hideServicePercentage_{};
  QHash<qint64, pay_by_item::ItemCard*> cards_;
  QVBoxLayout* selectedLayout_{};
  QWidget* selectedEmpty_{};
  QLabel* subtotal_{};
  QCheckBox* serviceSwitch_{};
  QWidget* serviceRow_{};
  QLabel* serviceLabel_{};
  QLabel* service_{};
  QWidget* couvertRow_{};
  QLabel* couvert_{};
  QLabel* total_{};
  ButtonApp* cancel_{};
  ButtonApp* confirm_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
