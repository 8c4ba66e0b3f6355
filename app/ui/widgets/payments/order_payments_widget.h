#pragma once

#include <QHash>
#include <QPointer>

#include <QCoroTask>

#include <optional>

#include "models/order.h"
#include "widgets/kit/kit_dialog.h"
#include "provider/order_payments_widget_provider.h"
#include "widgets/payments/order_payments_deps.h"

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
  ButtonApp* payByItemButton() const { return payByItem_; }
  QWidget* methodField() const { return methodField_; }
  QLabel* methodText() const { return methodText_; }
  InputApp* valueInput() const { return value_; }
  InputApp* observationsInput() const { return observations_; }
  QWidget* prepaidBox() const { return prepaid_; }
  QWidget* taxBox() const { return taxBox_; }
  QLabel* taxFigure() const { return taxFigure_; }
  SwitchApp* noTaxSwitch() const { return noTax_; }
  QLabel* withIncreaseLine() const { return withIncrease_; }
  QWidget* selectedItemsBox() const { return selectedItems_; }
  SwitchApp* creditSwitch() const { return credit_; }
  SwitchApp* cleaningSwitch() const { return cleaning_; }
  RetroactiveDatePickerField* closeDateField() const { return closeDate_; }
  ButtonApp* closeOrderButton() const { return closeOrder_; }
  ButtonApp* insertButton() const { return insert_; }
  ButtonApp* creditButton() const { return creditClose_; }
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
  void rebuildSelectedItems();
  QWidget* buildLeft();
  QWidget* buildRight();

  QPointer<OrderPaymentsWidgetProvider> provider_;
  KitIconButton* pix_{};
  KitIconButton* close_{};
  ButtonApp* back_{};
  ButtonApp* payByItem_{};
  QWidget* partA_{};
  QWidget* methodField_{};
  QLabel* methodText_{};
  QWidget* prepaid_{};
  QLabel* prepaidFigure_{};
  InputApp* value_{};
  QWidget* taxBox_{};
  QLabel* taxFigure_{};
  QWidget* noTaxRow_{};
  SwitchApp* noTax_{};
  QLabel* withIncrease_{};
  QWidget* selectedItems_{};
  QVBoxLayout* selectedRows_{};
  InputApp* observations_{};
  QWidget* creditRow_{};
  SwitchApp* credit_{};
  QWidget* cleaningRow_{};
  SwitchApp* cleaning_{};
  RetroactiveDatePickerField* closeDate_{};
  QWidget* twoButtons_{};
  ButtonApp* closeOrder_{};
  ButtonApp* insert_{};
  ButtonApp* creditClose_{};
  TotalOrderWidget* totals_{};
  QWidget* left_{};
  QWidget* right_{};
  order_payments::BodyLayout* body_{};
  QWidget* viewport_{};
  QVBoxLayout* paymentsColumn_{};
  QWidget* empty_{};
  QHash<qint64, PaymentCardOrderPayd*> cards_;
  QHash<qint64, QString> cardKeys_;
  QString itemsShown_;
};

}  // namespace zunaro
