#pragma once

#include <QPointer>
#include <QWidget>

#include "provider/cancel_order_widget_provider.h"
#include "widgets/payments/order_payments_deps.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/holder_view.h"

namespace zunaro {

class BottomSheetDialog;
class ButtonApp;
class InputApp;
class KitText;

// The decline dialog's content: the confirmation text, then either the
// refund notice (an order paid online) or the reason field, and the
// "voltar" / "recusar" (or "pagamentos") buttons. It is rebuilt from its
// provider on every change.
class CancelOrderWidget : public HolderView<QWidget, CancelOrderWidgetProvider> {
  Q_OBJECT

 public:
  // The widget takes the provider over.
  explicit CancelOrderWidget(CancelOrderWidgetProvider* provider, QWidget* parent = nullptr);

  // Opens the dialog in a bottom sheet over the window of `context`, titled
  // "Recusar Pedido". Closing the sheet after a decline is the callback's.
  // The payment dialog it may open works with `deps` (its api must be set).
  static BottomSheetDialog* open(QWidget* context, OrderPaymentsDeps deps, Order order,
                                 CancelOrderWidgetProvider::OnCancelOrder onCancelOrder);

 private:
  void refresh();
  void closeSheet();

  KitText* text_{};
  QWidget* notice_{};
  InputApp* reason_{};
  ButtonApp* back_{};
  ButtonApp* main_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
