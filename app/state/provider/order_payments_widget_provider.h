#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/order.h"
#include "models/payment_method.h"
#include "provider/notifier_default.h"
#include "provider/order_payments_changes.h"
#include "provider/order_payments_close_date.h"
#include "provider/order_payments_closing.h"
#include "provider/order_payments_on_screen.h"
#include "service/api/api_reply.h"
#include "service/api/cancel_token.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/pending_payments.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class AuthProvider;
class Feedback;

// What the payment dialog needs of the signed-in session: the company's
// settings and the user's rights, read once when the dialog opens.
struct OrderPaymentsSession {
  bool paymentMethodRequired{false};  // "payment_method_required"
  bool hasPixKey{false};              // a `pix_key` that is not empty
  bool hideServicePercentage{false};
  QString servicePercentageDescription;
  bool allowCreditSales{false};        // "allow_credit_sales"
  bool deletePartialPayments{false};   // "delete_partial_payments"
  bool refundOnlinePayment{false};     // "refund_online_payment"
  bool launchRetroactiveOrder{false};  // "launch_retroactive_order"
  bool hideRetroactiveFields{false};   // the user's preference
  Feedback* feedback{};
  Clock clock;
  // Payments of unknown outcome kept beyond the dialog (the scope's); none:
  // kept by this dialog only.
  PendingPayments* pendingPayments{};

  static OrderPaymentsSession fromAuth(const AuthProvider& auth, Feedback* feedback);
};

// The state of the payment and closing dialog of one order: the payment being
// entered (method, amount, surcharge, observations, a share chosen item by
// item), the closing options, and the calls that register, refund and delete
// payments and close the order. The order handed back by closeWidget is the
// order as the server last answered it.
//
// No payment is registered twice: each attempt carries a `local_id` that
// stands for that one payment (dropped on success, when a read shows it
// registered, or when amount, method or items change). When a reply is lost
// (transport failure, time-out, cancel, unreadable success) the order is read
// again before the buttons react once more, so staff see what the server
// holds; when that read fails too, the attempt is kept with the order
// (PendingPayments) and no payment or close is taken on the order, in this
// dialog or a later one, until a read tells whether it was registered.
//
// The holder keeps the order, the payment being entered and the requests
// under way; its parts are the launch date (OrderPaymentsCloseDate), the
// closing (OrderPaymentsClosing) and the refunds and deletions
// (OrderPaymentsChanges), which see it through OrderPaymentsOnScreen.
class OrderPaymentsWidgetProvider : public NotifierDefault, private OrderPaymentsOnScreen {
  Q_OBJECT

 public:
  using OnConfirm = std::function<void(const Order&)>;
  // The dialogs the holder opens; each may be left unset (nothing opens).
  struct Openers {
    // The method picker (one method); prepaid credit hidden when asked.
    std::function<void(bool hidePrepaid, std::function<void(const PaymentMethod&)> onPick)>
        methodPicker;
    // The pay-by-item panel for the order; its confirmation hands the map.
    std::function<void(const Order&, std::function<void(const JsonObject&)> onConfirm)> payByItem;
    // The Pix code for an amount.
    std::function<void(const Order&, double amount)> pix;
    // A refusal's errors (default: the alert listing them).
    std::function<void(const Json& reply)> errorPresenter;
    // An address in the system browser.
    std::function<void(const QUrl&)> openLink;
  };

  static constexpr double kPrepaidTolerance = 0.005;

  OrderPaymentsWidgetProvider(Api& api, OnConfirm onConfirm, Order order,
                              OrderPaymentsSession session, QObject* parent = nullptr);
  ~OrderPaymentsWidgetProvider() override;

  void setOpeners(Openers openers);
  void setOnConfirm(OnConfirm onConfirm) { onConfirm_ = std::move(onConfirm); }
  // The address opened after an Asaas refund (a deployment setting).
  void setProviderPanelUrl(QUrl url) { changes_.setProviderPanel(std::move(url)); }

  const Order& order() const override { return order_; }
  const OrderPaymentsSession& session() const { return session_; }
  TextEditingController& valueController() { return valueController_; }
  TextEditingController& observationsController() { return observationsController_; }
  FocusNode& valueFocusNode() { return valueFocusNode_; }
  FocusNode& observationsFocusNode() { return observationsFocusNode_; }
  const std::optional<PaymentMethod>& selectedPaymentMethod() const {
    return selectedPaymentMethod_;
  }
  double increaseValue() const { return increaseValue_; }
  bool noTax() const { return noTax_; }
  bool isCreditMode() const { return isCreditMode_; }
  bool needsCleaning() const { return needsCleaning_; }
  const QString& valueError() const { return valueError_; }
  const std::optional<JsonObject>& payByItemData() const { return payByItemData_; }
  const QDateTime& retroactiveCloseDate() const { return closeDate_.date(); }
  // The `local_id` the next payment attempt carries (empty before the first).
  const QString& pendingLocalId() const { return attempt_.localId; }
  // A request or the reading of the order after a lost reply is under way:
  // the buttons do not react.
  bool isBusy() const override { return isLoading() || reloading_ > 0; }
  // Requests (and confirmations) under way, refunds and deletions included.
  int inFlight() const { return inFlight_; }

  bool hasSelectedItems() const;
  bool isPayingWithPrepaid() const;
  double clientPrepaidBalance() const;
  bool canUsePrepaidCredit() const;
  // The amount plus the surcharge (the amount alone for a method whose
  // surcharge is for accounting); 0 when the field does not read.
  double valueWithIncrease() const;
  // The amount the field reads as (0 when it does not).
  double fieldAmount() const;

  void setNoTax(bool value) { setAndNotify(noTax_, value); }
  void setIsCreditMode(bool value);
  void setNeedsCleaning(bool value) { setAndNotify(needsCleaning_, value); }
  void setRetroactiveCloseDate(const QDateTime& value) {
    closeDate_.setDate(value);
    notifyListeners();
  }
  // The picker's choice.
  void setSelectedPaymentMethod(const PaymentMethod& method);
  // Puts an order the server answered in place of the held one.
  void setOrder(Order order);
  // The pay-by-item panel's confirmation.
  void applyPayByItem(const JsonObject& data);

  [[nodiscard]] QCoro::Task<void> payOrder();
  [[nodiscard]] QCoro::Task<void> closeOrder() { return closing_.closeOrder(); }
  [[nodiscard]] QCoro::Task<void> closeAsCredit() { return closing_.closeAsCredit(); }
  [[nodiscard]] QCoro::Task<void> alertRefund(Payment payment, int index) {
    return changes_.alertRefund(std::move(payment), index);
  }
  [[nodiscard]] QCoro::Task<void> alertDelete(Payment payment, int index) {
    return changes_.alertDelete(std::move(payment), index);
  }
  void selectMethodType();
  void showPix();
  void showPayByItem();
  void clearSelectedItems();
  void checkIncrease();
  void cleanFields();
  // Whether the order may still be paid or closed; otherwise the warning
  // toast "pedido_fechado_nao_pode_ser_alterado".
  bool ensureCanPayOrClose();
  // Hands the order to the opener. While a request runs, the request is
  // cancelled first and the order is handed over once it was read again.
  void closeWidget();

  // The body helpers, public for their tests.
  static QString eventDateText(const QDateTime& date) {
    return OrderPaymentsCloseDate::eventDateText(date);
  }
  static QString closeValueText(double pendingTotal) {
    return OrderPaymentsClosing::closeValueText(pendingTotal);
  }

 Q_SIGNALS:
  // Every request and the reading after it ended.
  void settled();

 private:
  OrderPaymentsPartDeps partDeps();
  // The dialog as its parts see it.
  Order& changeOrder() override { return order_; }
  void orderChanged() override { notifyListeners(); }
  void replaceOrder(Order order) override;
  [[nodiscard]] QCoro::Task<std::optional<Order>> reloadOrder() override;
  bool closeRequested() const override { return closeRequested_; }
  void closeDone() override { closeRequested_ = true; }
  void countRequest() override { ++inFlight_; }
  void finishBusy() override;
  void startLoading() override { setIsLoading(true); }
  void endBusy() override;
  CancelToken newToken() override;
  [[nodiscard]] QCoro::Task<bool> refusedForUnknownPayment() override;
  void toast(const QString& message, std::optional<int> type = std::nullopt) override;
  void showRefusal(const ApiError& error) override;
  bool closeLacksMethod() const override;
  bool putPaidOffFields(JsonObject& body) override;
  QString observations() const override;

  bool blockedByPrepaidRules(double amount, double surcharge);
  double chargedSurcharge() const;
  void setValueText(const QString& text);
  void writeAmount(double amount);
  bool refuseAmount();
  // "tax_value" and "payment_method_id" as the fields hold them.
  void putTaxAndMethod(JsonObject& body) const;
  PendingPayments& pending() {
    return session_.pendingPayments ? *session_.pendingPayments : ownPending_;
  }
  // After a lost payment reply: reads the order and says what happened to
  // the attempt; a failed read keeps the attempt as of unknown outcome.
  [[nodiscard]] QCoro::Task<void> settleLostPayment(QString lostMessage);
  void settleAttempt(const Order& fresh, const PaymentAttempt& attempt,
                     const QString& absentMessage);

  Api& api_;
  OnConfirm onConfirm_;
  Order order_;
  OrderPaymentsSession session_;
  Openers openers_;
  TextEditingController valueController_;
  TextEditingController observationsController_;
  FocusNode valueFocusNode_;
  FocusNode observationsFocusNode_;
  std::optional<PaymentMethod> selectedPaymentMethod_;
  double increaseValue_{0};
  bool noTax_{false};
  bool isCreditMode_{false};
  bool needsCleaning_{false};
  QString valueError_;
  std::optional<JsonObject> payByItemData_;
  bool isSettingValue_{false};
  // The payment the key stands for; no key while `localId` is empty.
  PaymentAttempt attempt_;
  PendingPayments ownPending_;
  int inFlight_{0};
  int reloading_{0};
  bool closeRequested_{false};
  bool handedBack_{false};
  std::optional<CancelToken> token_;
  // The parts: declared last, so they go before what they use.
  OrderPaymentsCloseDate closeDate_;
  OrderPaymentsClosing closing_;
  OrderPaymentsChanges changes_;
};

}  // namespace zunaro
