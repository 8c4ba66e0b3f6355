#pragma once

#include <QHash>
#include <QPointer>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "models/order.h"
#include "widgets/kit/kit_dialog.h"
#include "provider/order_payments_widget_provider.h"
#include "widgets/payments/order_payments_deps.h"
#include "widgets/payments/order_payment_form.h"

class QBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace zunaro {

class PendingPayments;

class Api;
class ButtonApp;
class DialogService;
class InputApp;
class KitIconButton;
class PaymentCardOrderPayd;
class RetroactiveDatePickerField;
class SwitchApp;
class TotalOrderWidget;

namespace order_payments {
class BodyLayout;
}

// The payment and closing dialog of one order: the totals on top; on the
// left the payment being entered and the closing options, on the right the
// payments already made. It shows what its holder says and hands every
// action to it; Esc and the close buttons hand the order back through the
// holder (after a running request ended).
class OrderPaymentsWidget : public KitDialog {
  Q_OBJECT

 public:
  static constexpr int kWidth = 1100;
  static constexpr int kSideBySideWidth = 700;

  // Takes nothing over: the holder outlives the dialog.
  explicit OrderPaymentsWidget(OrderPaymentsWidgetProvider* provider, QWidget* parent = nullptr);

  OrderPaymentsWidgetProvider* provider() const { return provider_; }

  // Shows the dialog over the main window and completes with the order as
  // the server has it once the dialog closed (the order the dialog handed
  // back when it cannot be read). `deps.pending`: the scope's payments of
  // unknown outcome, so a payment whose reply and re-read were lost is not
  // taken again by a later dialog on the order. `deps.api` must be set.
  [[nodiscard]] static QCoro::Task<std::optional<Order>> open(OrderPaymentsDeps deps,
                                                              DialogService& dialogs, Order order);

  // Parts, for tests (null when not built).
  KitIconButton* pixButton() const { return pix_; }
  KitIconButton* closeButton() const { return close_; }
  ButtonApp* backButton() const { return back_; }
  ButtonApp* payByItemButton() const { return form_->payByItemButton(); }
  QWidget* methodField() const { return form_->methodField(); }
  QLabel* methodText() const { return form_->methodText(); }
  InputApp* valueInput() const { return form_->valueInput(); }
  InputApp* observationsInput() const { return form_->observationsInput(); }
  QWidget* prepaidBox() const { return form_->prepaidBox(); }
  QWidget* taxBox() const { return form_->taxBox(); }
  QLabel* taxFigure() const { return form_->taxFigure(); }
  SwitchApp* noTaxSwitch() const { return form_->noTaxSwitch(); }
  QLabel* withIncreaseLine() const { return form_->withIncreaseLine(); }
  QWidget* selectedItemsBox() const { return form_->selectedItemsBox(); }
  SwitchApp* creditSwitch() const { return form_->creditSwitch(); }
  SwitchApp* cleaningSwitch() const { return form_->cleaningSwitch(); }
  RetroactiveDatePickerField* closeDateField() const { return form_->closeDateField(); }
  ButtonApp* closeOrderButton() const { return form_->closeOrderButton(); }
  ButtonApp* insertButton() const { return form_->insertButton(); }
  ButtonApp* creditButton() const { return form_->creditButton(); }
  TotalOrderWidget* totals() const { return totals_; }
  QList<PaymentCardOrderPayd*> paymentCards() const;
  QWidget* emptyPayments() const { return empty_; }
  QWidget* leftSide() const { return left_; }
  QWidget* rightSide() const { return right_; }
  // Whether the two sides stand next to each other.
  bool sideBySide() const;
  // Whether they do in a body of that width.
  static bool sidesBesideAt(int bodyWidth) { return bodyWidth >= kSideBySideWidth; }

 public Q_SLOTS:
  void reject() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void refresh();
  void rebuildPayments();
  QWidget* buildRight();

  QPointer<OrderPaymentsWidgetProvider> provider_;
  KitIconButton* pix_{};
  KitIconButton* close_{};
  ButtonApp* back_{};
  // The left side.
  std::unique_ptr<OrderPaymentForm> form_;
  TotalOrderWidget* totals_{};
  QWidget* left_{};
  QWidget* right_{};
  order_payments::BodyLayout* body_{};
  QWidget* viewport_{};
  QVBoxLayout* paymentsColumn_{};
  QWidget* empty_{};
  QHash<qint64, PaymentCardOrderPayd*> cards_;
  QHash<qint64, QString> cardKeys_;
};

}  // namespace zunaro
