#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/order.h"
#include "models/payment_method.h"
#include "provider/notifier_default.h"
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
class OrderPaymentsWidgetProvider : public NotifierDefault {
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
  void setProviderPanelUrl(QUrl url) { providerPanelUrl_ = std::move(url); }

  const Order& order() const { return order_; }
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
  const QDateTime& retroactiveCloseDate() const { return retroactiveCloseDate_; }
  // The `local_id` the next payment attempt carries (empty before the first).
  const QString& pendingLocalId() const { return attempt_.localId; }
  // A request or the reading of the order after a lost reply is under way:
  // the buttons do not react.
  bool isBusy() const { return isLoading() || reloading_ > 0; }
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
    setAndNotify(retroactiveCloseDate_, value);
  }
  // The picker's choice.
  void setSelectedPaymentMethod(const PaymentMethod& method);
  // Puts an order the server answered in place of the held one.
  void setOrder(Order order);
  // The pay-by-item panel's confirmation.
  void applyPayByItem(const JsonObject& data);

  [[nodiscard]] QCoro::Task<void> payOrder();
  [[nodiscard]] QCoro::Task<void> closeOrder();
  [[nodiscard]] QCoro::Task<void> closeAsCredit();
  [[nodiscard]] QCoro::Task<void> alertRefund(Payment payment, int index);
  [[nodiscard]] QCoro::Task<void> alertDelete(Payment payment, int index);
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
  // The close date as sent ("yyyy-MM-dd HH:mm:ss", UTC).
  static QString eventDateText(const QDateTime& date);
  // `value` of a close: the pending total rounded to cents with two
  // decimals; "0.00" when nothing is left to pay.
  static QString closeValueText(double pendingTotal);

 Q_SIGNALS:
  // Every request and the reading after it ended.
  void settled();

 private:
  enum class DateRule { none, add, outside };
  DateRule applyRetroactiveCloseDate(JsonObject& body) const;
  bool blockedByPrepaidRules(double amount, double surcharge);
  double chargedSurcharge() const;
  void setValueText(const QString& text);
  void writeAmount(double amount);
  bool refuseAmount();
  void toast(const QString& message, std::optional<int> type = std::nullopt);
  void showRefusal(const ApiError& error);
  void replaceOrder(Order order);
  void finishBusy();
  // Loading off and the request's count given back.
  void endBusy();
  // "tax_value" and "payment_method_id" as the fields hold them.
  void putTaxAndMethod(JsonObject& body) const;
  // The retroactive close date into the body; false, after telling the user,
  // when it falls outside the window.
  bool putCloseDate(JsonObject& body);
  static QString holderText(const char* key);
  CancelToken newToken();
  // Reads the order again after a lost reply; answers the order read.
  [[nodiscard]] QCoro::Task<std::optional<Order>> reloadOrder();
  [[nodiscard]] QCoro::Task<void> sendClose(JsonObject body, bool credit);
  // Asks first (once per payment at a time), then refunds or deletes.
  [[nodiscard]] QCoro::Task<void> confirmThenChange(Payment payment, int index, bool refund);
  [[nodiscard]] QCoro::Task<void> changePayment(Payment payment, int index, bool refund);
  [[nodiscard]] QCoro::Task<void> tellAsaasRefund();
  PendingPayments& pending() {
    return session_.pendingPayments ? *session_.pendingPayments : ownPending_;
  }
  // After a lost payment reply: reads the order and says what happened to
  // the attempt; a failed read keeps the attempt as of unknown outcome.
  [[nodiscard]] QCoro::Task<void> settleLostPayment(QString lostMessage);
  // True (and the order read again) while a payment of this order has an
  // unknown outcome: nothing new may be sent.
  [[nodiscard]] QCoro::Task<bool> refusedForUnknownPayment();
  [[nodiscard]] QCoro::Task<bool> closeConfirmed(QString question, QString confirmLabel);
  void settleAttempt(const Order& fresh, const PaymentAttempt& attempt,
                     const QString& absentMessage);
  Payment* heldPayment(qint64 id);

  Api& api_;
  OnConfirm onConfirm_;
  Order order_;
  OrderPaymentsSession session_;
  Openers openers_;
  QUrl providerPanelUrl_;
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
  QDateTime retroactiveCloseDate_;
  bool isSettingValue_{false};
  // The payment the key stands for; no key while `localId` is empty.
  PaymentAttempt attempt_;
  PendingPayments ownPending_;
  int inFlight_{0};
  int reloading_{0};
  bool closeRequested_{false};
  bool handedBack_{false};
  std::optional<CancelToken> token_;
  // Payments whose refund or deletion is being confirmed or sent.
  QSet<qint64> asking_;
};

}  // namespace zunaro
