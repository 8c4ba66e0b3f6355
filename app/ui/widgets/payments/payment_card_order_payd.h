#pragma once

#include <QWidget>

#include <functional>

#include "models/payment.h"
#include "widgets/kit/pressable.h"

class QLabel;

namespace zunaro {

class KitFlatButton;
class KitIconButton;

// One payment registered on an order, as the payment dialog lists it: the
// method, the amount, the surcharge, the observations, an online charge's
// fees and id, who registered it and when, and the delete or refund action
// the user's rights allow. The card acts only through its callbacks.
class PaymentCardOrderPayd : public Hoverable<QWidget> {
  Q_OBJECT

 public:
  using Action = std::function<void(const Payment&, int index)>;
  struct Rights {
    bool deletePartialPayments{false};  // "delete_partial_payments"
    bool refundOnlinePayment{false};    // "refund_online_payment"
  };

  PaymentCardOrderPayd(int index, Payment payment, Rights rights, Action onDelete, Action onRefund,
                       QWidget* parent = nullptr);

  const Payment& payment() const { return payment_; }
  int index() const { return index_; }

  // The amount shown: an online payment's value; otherwise value plus
  // surcharge, or the value alone when the surcharge is for accounting.
  static double shownAmount(const Payment& payment);
  // value − gateway fee − platform fee (absent: 0); nothing without a
  // gateway fee.
  static std::optional<double> netAmount(const Payment& payment);

  // Parts, null when not shown.
  QLabel* amountLabel() const { return amount_; }
  QLabel* taxLine() const { return tax_; }
  KitIconButton* deleteButton() const { return delete_; }
  KitFlatButton* refundButton() const { return refund_; }
  QWidget* progress() const { return progress_; }
  QWidget* gatewayBox() const { return gateway_; }
  QLabel* dateLabel() const { return date_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int index_;
  Payment payment_;
  QLabel* amount_{};
  QLabel* tax_{};
  KitIconButton* delete_{};
  KitFlatButton* refund_{};
  QWidget* progress_{};
  QWidget* gateway_{};
  QLabel* date_{};
};

// The pill under a receipt line whose units are paid in whole or in part:
// "item_pago", or "item_parcial" with the paid and total quantities; nothing
// (and no space) otherwise.
class PaymentStatusPill : public QWidget {
  Q_OBJECT

 public:
  enum class State { none, paid, partial };

  PaymentStatusPill(double amount, double amountPaid, QWidget* parent = nullptr);

  State state() const { return state_; }
  QString text() const { return text_; }

  static State stateOf(double amount, double amountPaid);
  // A whole number without decimals ("2"), otherwise two decimals with a
  // point ("1.50").
  static QString formatQuantity(double value);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  State state_{State::none};
  QString text_;
};

}  // namespace zunaro
