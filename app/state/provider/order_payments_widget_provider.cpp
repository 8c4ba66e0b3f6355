/*
 * Runs the payment dialog of an order: it keeps the order, the entered amount and the method, and
 * sends payments, while closing_ and changes_ close the order and change existing payments through
 * this same object. inFlight_ counts the requests under way; when it falls to zero after the
 * dialog was asked to close, onConfirm_ gets the order, once. A payment goes out under a key kept
 * in attempt_. If its outcome stays unknown, the attempt is kept in pending() under the order's
 * id, and refusedForUnknownPayment() holds back further payments and closes until a fresh order
 * settles it.
 */
#include "provider/order_payments_widget_provider.h"

#include <QPointer>

#include <algorithm>
#include <exception>

#include "feedback/feedback.h"
#include "payment/payment_utils.h"
#include "provider/auth_provider.h"
#include "service/api/order_service.h"
#include "service/api/reply_outcome.h"
#include "service/api/payment_service.h"
#include "utils/convert.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "utils/money.h"
#include "utils/uuid_generator.h"
#include "utils/validations.h"

namespace zunaro {
namespace {

double payByItemNumber(const JsonObject& map, const char* key) {
  const auto* found = map.if_contains(key);
  return found ? Convert::toDoubleOrZero(*found) : 0.0;
}

}  // namespace

OrderPaymentsSession OrderPaymentsSession::fromAuth(const AuthProvider& auth, Feedback* feedback) {
  OrderPaymentsSession session;
  const User& user = auth.user();
  const Configuration& configuration = user.company.configuration;
  session.paymentMethodRequired = configuration.paymentMethodRequired;
  session.hasPixKey = configuration.pixKey && !configuration.pixKey->trimmed().isEmpty();
  session.hideServicePercentage = configuration.hideServicePercentage;
  session.servicePercentageDescription =
      configuration.servicePercentageDescription.value_or(QString());
  session.allowCreditSales = auth.hasAdminPermission(QStringLiteral("allow_credit_sales"));
  session.deletePartialPayments =
      auth.hasAdminPermission(QStringLiteral("delete_partial_payments"));
  session.refundOnlinePayment = auth.hasAdminPermission(QStringLiteral("refund_online_payment"));
  session.launchRetroactiveOrder =
      auth.hasAdminPermission(QStringLiteral("launch_retroactive_order"));
  session.hideRetroactiveFields = user.preferences.hideRetroactiveFields;
  session.feedback = feedback;
  return session;
}

// The base reads session.feedback before session is moved into session_. partDeps() reads api_ and
// session_, and closing_ keeps a reference to closeDate_, so those members must be initialised
// before the parts.
OrderPaymentsWidgetProvider::OrderPaymentsWidgetProvider(Api& api, OnConfirm onConfirm, Order order,
                                                         OrderPaymentsSession session,
                                                         QObject* parent)
    : NotifierDefault(session.feedback, parent),
      api_(api),
      onConfirm_(std::move(onConfirm)),
      order_(std::move(order)),
      session_(std::move(session)),
      token_(CancelToken()),
      closeDate_(session_.clock, *this),
      closing_(partDeps(), closeDate_),
      changes_(partDeps()) {
  // Captures only the feedback pointer; setOpeners() carries this presenter over when the new set
  // has none.
  openers_.errorPresenter = [feedback = session_.feedback](const Json& reply) {
    if (feedback) fireAndForget(feedback->alertErrors(reply));
  };
  // Written before the connection below, so the first amount neither runs the handler nor
  // notifies.
  writeAmount(order_.pendingTotal());
  connect(&valueController_, &TextEditingController::textChanged, this, [this] {
    if (isSettingValue_) return;
    // Typing an amount by hand turns a share chosen item by item into an
    // ordinary payment.
    payByItemData_.reset();
    checkIncrease();
  });
}

OrderPaymentsWidgetProvider::~OrderPaymentsWidgetProvider() {
  // Cancels the request that carries the shared token. A reading started by reloadOrder() has a
  // token of its own and stops at its QPointer check instead.
  if (token_) token_->cancel();
}

OrderPaymentsPartDeps OrderPaymentsWidgetProvider::partDeps() {
  return OrderPaymentsPartDeps{*this, api_, session_.feedback};
}

void OrderPaymentsWidgetProvider::setOpeners(Openers openers) {
  if (!openers.errorPresenter) openers.errorPresenter = openers_.errorPresenter;
  changes_.setOpenLink(openers.openLink);
  openers_ = std::move(openers);
}

// A share without items, or with null ones, is sent as an ordinary payment of the amount in the
// field.
bool OrderPaymentsWidgetProvider::hasSelectedItems() const {
  return payByItemData_ && payByItemData_->contains("items") &&
         !payByItemData_->at("items").is_null();
}

bool OrderPaymentsWidgetProvider::isPayingWithPrepaid() const {
  return selectedPaymentMethod_ &&
         selectedPaymentMethod_->type == PaymentMethodTypeEnum::prepaidCredit;
}

double OrderPaymentsWidgetProvider::clientPrepaidBalance() const {
  return order_.client ? order_.client->prepaidBalance : 0.0;
}

bool OrderPaymentsWidgetProvider::canUsePrepaidCredit() const {
  return order_.client.has_value();
}

double OrderPaymentsWidgetProvider::fieldAmount() const {
  return Convert::toDoubleOrZero(
      jsonString(CurrencyInputMask::unformat(valueController_.text().trimmed())));
}

// An amount of 100 with a surcharge of 3 gives 103. With taxForAccounting the surcharge is not
// added, so it stays 100. noTax_ is not looked at here; showPix() checks it before calling.
double OrderPaymentsWidgetProvider::valueWithIncrease() const {
  const double amount = fieldAmount();
  if (selectedPaymentMethod_ && selectedPaymentMethod_->taxForAccounting) return amount;
  return roundMoney(amount + increaseValue_);
}

// The surcharge as far as it counts against the prepaid balance. It differs from the tax_value of
// putTaxAndMethod(), which is sent for a taxForAccounting method too.
double OrderPaymentsWidgetProvider::chargedSurcharge() const {
  if (noTax_ || (selectedPaymentMethod_ && selectedPaymentMethod_->taxForAccounting)) return 0;
  return increaseValue_;
}

void OrderPaymentsWidgetProvider::setIsCreditMode(bool value) {
  isCreditMode_ = value;
  // The field is written anew (0, then the pending total): a share chosen
  // item by item no longer stands behind it.
  payByItemData_.reset();
  if (value) {
    writeAmount(0);
    increaseValue_ = 0;
  } else {
    writeAmount(order_.pendingTotal());
    checkIncrease();
  }
  notifyListeners();
}

void OrderPaymentsWidgetProvider::setSelectedPaymentMethod(const PaymentMethod& method) {
  selectedPaymentMethod_ = method;
  checkIncrease();
}

void OrderPaymentsWidgetProvider::setOrder(Order order) {
  replaceOrder(std::move(order));
  notifyListeners();
}

// writeAmount() does not run the typing handler, so the data stored here survives it; for the same
// reason checkIncrease() has to be called by hand.
void OrderPaymentsWidgetProvider::applyPayByItem(const JsonObject& data) {
  payByItemData_ = data;
  writeAmount(payByItemNumber(data, "value"));
  checkIncrease();
}

void OrderPaymentsWidgetProvider::checkIncrease() {
  increaseValue_ = PaymentUtils::calculateIncreaseFromString(
      valueController_.text(), selectedPaymentMethod_ ? &*selectedPaymentMethod_ : nullptr);
  notifyListeners();
}

// The handler connected in the constructor returns early while the flag is set. Without it,
// writing a share's amount would at once throw away the share behind it.
void OrderPaymentsWidgetProvider::setValueText(const QString& text) {
  isSettingValue_ = true;
  valueController_.setText(text);
  isSettingValue_ = false;
}

void OrderPaymentsWidgetProvider::writeAmount(double amount) {
  setValueText(CurrencyInputMask::format(QString::number(amount, 'f', 2)));
}

// The text is cleared without the handler, so the surcharge and the share are reset here. A new
// attempt_ means the next payment gets its own key; noTax_ and needsCleaning_ keep their values.
void OrderPaymentsWidgetProvider::cleanFields() {
  selectedPaymentMethod_.reset();
  setValueText(QString());
  observationsController_.clear();
  increaseValue_ = 0;
  payByItemData_.reset();
  attempt_ = PaymentAttempt();
  notifyListeners();
}

void OrderPaymentsWidgetProvider::clearSelectedItems() {
  payByItemData_.reset();
  writeAmount(order_.pendingTotal());
  checkIncrease();
}

void OrderPaymentsWidgetProvider::toast(const QString& message, std::optional<int> type) {
  Feedback* out = feedback();
  if (!out) return;
  ToastOptions options;
  if (type) options.type = ToastOverlayTypeEnum(*type);
  out->toast(message, std::move(options));
}

// True means refused, with the error set and the field focused. The error is not cleared on
// success; payOrder() and showPix() do that themselves.
bool OrderPaymentsWidgetProvider::refuseAmount() {
  const QString text = CurrencyInputMask::unformat(valueController_.text().trimmed());
  if (Validations::isValidValue(text, std::nullopt, 0.01) == Validations::valueOk) return false;
  valueError_ = orderPaymentsText("informe_um_valor_valido");
  notifyListeners();
  valueFocusNode_.requestFocus();
  return true;
}

bool OrderPaymentsWidgetProvider::blockedByPrepaidRules(double amount, double surcharge) {
  if (!isPayingWithPrepaid()) return false;
  if (!order_.client) {
    toast(orderPaymentsText("cliente_necessario_pre_pago"), int(ToastOverlayTypeEnum::error));
    return true;
  }
  // The balance pays the surcharge too.
  const double charged = roundMoney(amount + surcharge);
  const double balance = clientPrepaidBalance();
  // A balance of 50 with an amount of 48 and a surcharge of 3 compares 51 with 50 plus
  // kPrepaidTolerance, so the surcharge alone can cause a refusal.
  if (charged > balance + kPrepaidTolerance) {
    QString text = orderPaymentsText("saldo_pre_pago_insuficiente");
    text.replace(QStringLiteral("{balance}"), CurrencyInputMask::formatDouble(balance));
    text.replace(QStringLiteral("{value}"), CurrencyInputMask::formatDouble(charged));
    toast(text, int(ToastOverlayTypeEnum::error));
    return true;
  }
  return false;
}

void OrderPaymentsWidgetProvider::showRefusal(const ApiError& error) {
  if (error.handled) return;
  if (error.body.is_object() && openers_.errorPresenter) {
    openers_.errorPresenter(error.body);
  } else {
    toast(error.message, int(ToastOverlayTypeEnum::error));
  }
}

void OrderPaymentsWidgetProvider::replaceOrder(Order order) {
  order_ = std::move(order);
}

CancelToken OrderPaymentsWidgetProvider::newToken() {
  // Requests share the token while it is live, so one cancel() reaches them. A cancelled token is
  // replaced, or the next request would start out cancelled.
  if (!token_ || token_->isCancelled()) token_ = CancelToken();
  return *token_;
}

void OrderPaymentsWidgetProvider::finishBusy() {
  --inFlight_;
  notifyListeners();
  if (inFlight_ > 0) return;
  Q_EMIT settled();
  // Only the last request to end gets here. handedBack_ is set before the call, so closeWidget()
  // reached from inside the callback returns at once and the order is not handed over twice.
  if (closeRequested_ && !handedBack_) {
    handedBack_ = true;
    if (onConfirm_) onConfirm_(order_);
  }
}

void OrderPaymentsWidgetProvider::endBusy() {
  setIsLoading(false);
  finishBusy();
}

void OrderPaymentsWidgetProvider::putTaxAndMethod(JsonObject& body) const {
  // noTax_ alone turns the tax off; a taxForAccounting surcharge is still sent, although
  // valueWithIncrease() leaves it out. Without a method the id goes out as an explicit null.
  if (noTax_) {
    body["tax_value"] = 0;
  } else {
    body["tax_value"] = increaseValue_;
  }
  if (selectedPaymentMethod_) {
    body["payment_method_id"] = selectedPaymentMethod_->id;
  } else {
    body["payment_method_id"] = nullptr;
  }
}

bool OrderPaymentsWidgetProvider::closeLacksMethod() const {
  return !isCreditMode_ && session_.paymentMethodRequired && !selectedPaymentMethod_;
}

QString OrderPaymentsWidgetProvider::observations() const {
  return observationsController_.text().trimmed();
}

bool OrderPaymentsWidgetProvider::putPaidOffFields(JsonObject& body) {
  double pending = order_.pendingTotal();
  // The field now shows the whole pending total: a share chosen item by item
  // no longer stands behind it, should the close be refused and "inserir"
  // pressed next.
  payByItemData_.reset();
  writeAmount(pending);
  checkIncrease();
  // An overpaid order, for example with -5 pending, is closed with 0 to pay, and a surcharge
  // worked out on the negative amount must not remain.
  if (pending < 0) {
    increaseValue_ = 0;
    notifyListeners();
    pending = 0;
  }
  if (blockedByPrepaidRules(pending, chargedSurcharge())) return false;
  body["observations"] = jsonString(observations());
  body["value"] = jsonString(closeValueText(pending));
  putTaxAndMethod(body);
  body["needs_cleaning"] = order_.orderType == OrderTypeEnum::table && needsCleaning_;
  return true;
}

bool OrderPaymentsWidgetProvider::ensureCanPayOrClose() {
  if (order_.canPayOrClose()) return true;
  toast(orderPaymentsText("pedido_fechado_nao_pode_ser_alterado"), int(ToastOverlayTypeEnum::warn));
  return false;
}

void OrderPaymentsWidgetProvider::closeWidget() {
  if (handedBack_) return;
  closeRequested_ = true;
  // Cancelling is meant to end the request early; the count then falls in finishBusy(), which
  // hands the order back in place of this function.
  if (inFlight_ > 0) {
    // The order goes back once the server was heard or the order read again.
    if (token_) token_->cancel();
    return;
  }
  handedBack_ = true;
  if (onConfirm_) onConfirm_(order_);
}

QCoro::Task<std::optional<Order>> OrderPaymentsWidgetProvider::reloadOrder() {
  QPointer<OrderPaymentsWidgetProvider> self(this);
  ++reloading_;
  notifyListeners();
  ApiCallOptions options;
  // A token of its own, so closing the dialog does not cancel the reading that must tell what the
  // lost request did.
  options.cancelToken = CancelToken();
  QCoro::Task<ApiReply<Order>> reading = OrderService::getById(api_, order_.id, options);
  ApiReply<Order> fresh = co_await std::move(reading);
  if (!self) co_return std::nullopt;
  --reloading_;
  if (!fresh) {
    notifyListeners();
    co_return std::nullopt;
  }
  replaceOrder(fresh.value());
  notifyListeners();
  // A copy: QCoro's return_value moves from what it is given, even a member.
  std::optional<Order> read(order_);
  co_return read;
}

QCoro::Task<void> OrderPaymentsWidgetProvider::payOrder() {
  if (isBusy() || closeRequested_) co_return;
  QPointer<OrderPaymentsWidgetProvider> self(this);
  // Raised before the first wait, so another press finds the dialog busy. The breaks in the
  // do-while below lead to the single endBusy() at the end, which gives the count back.
  ++inFlight_;
  setIsLoading(true);
  try {
    do {
      // An open attempt from an earlier payment is dealt with first; this press then sends
      // nothing, whatever came of it.
      QCoro::Task<bool> gate = refusedForUnknownPayment();
      const bool refused = co_await std::move(gate);
      if (!self) co_return;
      if (refused) break;
      if (session_.paymentMethodRequired && !selectedPaymentMethod_) {
        toast(orderPaymentsText("forma_pagamento_obrigatoria_mensagem"),
              int(ToastOverlayTypeEnum::warn));
        break;
      }
      if (refuseAmount()) break;
      valueError_.clear();
      notifyListeners();
      // Read now, because cleanFields() clears the share before the success toast needs to know
      // about it.
      const bool byItem = hasSelectedItems();
      const double amount = byItem ? payByItemNumber(*payByItemData_, "value") : fieldAmount();
      if (blockedByPrepaidRules(amount, chargedSurcharge())) break;

      JsonObject body;
      body["order_id"] = jsonString(order_.id);
      body["value"] = amount;
      putTaxAndMethod(body);
      body["observations"] = jsonString(observations());
      if (byItem) {
        // Keys the share lacks are sent as null.
        for (const char* key : {"items", "subtotal", "service_value", "couvert_value"}) {
          const auto* found = payByItemData_->if_contains(key);
          body[key] = found ? *found : Json(nullptr);
        }
      }
      // The date goes in before the fingerprint is taken and local_id after it, since the key is
      // chosen by comparing fingerprints.
      if (!closeDate_.put(body)) break;
      // The same key for every retry of this payment: a repeat after a lost
      // reply gets the first payment back instead of a second one. Another
      // payment gets another key.
      const QString fingerprint = PaymentAttempt::fingerprintOf(body);
      if (attempt_.localId.isEmpty() || fingerprint != attempt_.fingerprint) {
        attempt_ = PaymentAttempt();
        attempt_.localId = UuidGenerator::v4();
        attempt_.fingerprint = fingerprint;
        // The attempt also notes the amount, the method (0 for none) and the ids of the payments
        // already held; settleAttempt() later checks it against a fresh order.
        attempt_.amount = amount;
        attempt_.methodId = selectedPaymentMethod_ ? selectedPaymentMethod_->id : 0;
        for (const Payment& held : order_.payments) attempt_.knownPayments.insert(held.id);
      }
      body["local_id"] = jsonString(attempt_.localId);

      ApiCallOptions options;
      options.cancelToken = newToken();
      QCoro::Task<ApiReply<PaymentResult>> sent = PaymentService::save(api_, Json(body), options);
      ApiReply<PaymentResult> reply = co_await std::move(sent);
      if (!self) co_return;
      if (reply && reply->duplicated && !attempt_.answeredBy(reply.value())) {
        // The key had gone out with another payment, which the server
        // answered: this one is not registered. The key is spent.
        attempt_ = PaymentAttempt();
        toast(orderPaymentsText("pagamento_duplicado_diferente"), int(ToastOverlayTypeEnum::error));
        QCoro::Task<std::optional<Order>> reading = reloadOrder();
        co_await std::move(reading);
        if (!self) co_return;
      } else if (reply) {
        PaymentResult result = std::move(reply).value();
        if (result.order) {
          replaceOrder(std::move(*result.order));
        } else if (result.payment) {
          Payment payment = std::move(*result.payment);
          if (selectedPaymentMethod_) payment.paymentMethod = selectedPaymentMethod_;
          // A repeated key can bring back a payment the list already shows; it is not added a
          // second time.
          const bool listed =
              std::any_of(order_.payments.begin(), order_.payments.end(),
                          [&](const Payment& held) { return held.id == payment.id; });
          if (!listed) order_.payments.push_back(std::move(payment));
        }
        notifyListeners();
        cleanFields();
        if (byItem)
          toast(orderPaymentsText("pagamento_realizado_com_sucesso"),
                int(ToastOverlayTypeEnum::ok));
      } else if (outcomeUnknown(reply.error())) {
        QCoro::Task<void> settling = settleLostPayment(reply.message());
        co_await std::move(settling);
        if (!self) co_return;
      } else {
        showRefusal(reply.error());
      }
    } while (false);
  } catch (const std::exception& error) {
    if (!self) co_return;
    toast(QString::fromUtf8(error.what()));
  }
  endBusy();
}

void OrderPaymentsWidgetProvider::selectMethodType() {
  if (!openers_.methodPicker) return;
  QPointer<OrderPaymentsWidgetProvider> self(this);
  // The first argument is true when the order has no client, as prepaid credit needs one. The
  // picker may answer after the dialog is gone, hence the QPointer.
  openers_.methodPicker(!canUsePrepaidCredit(), [self](const PaymentMethod& method) {
    if (self) self->setSelectedPaymentMethod(method);
  });
}

void OrderPaymentsWidgetProvider::showPix() {
  if (refuseAmount()) return;
  valueError_.clear();
  notifyListeners();
  // With a surcharge the customer pays, the code asks for what "inserir"
  // books.
  const bool charged = selectedPaymentMethod_ && selectedPaymentMethod_->increase > 0 &&
                       !selectedPaymentMethod_->taxForAccounting && !noTax_;
  // With 100 typed and a surcharge of 3 the code asks for 103; with noTax_, a taxForAccounting
  // method or one without an increase it asks for 100.
  const double amount = charged ? valueWithIncrease() : fieldAmount();
  if (openers_.pix) openers_.pix(order_, amount);
}

void OrderPaymentsWidgetProvider::showPayByItem() {
  if (!openers_.payByItem) return;
  QPointer<OrderPaymentsWidgetProvider> self(this);
  openers_.payByItem(order_, [self](const JsonObject& data) {
    if (self) self->applyPayByItem(data);
  });
}

QCoro::Task<void> OrderPaymentsWidgetProvider::settleLostPayment(QString lostMessage) {
  QPointer<OrderPaymentsWidgetProvider> self(this);
  const QString orderId = order_.id;
  // Copied before the wait, so the fresh order is compared with the attempt that was sent even if
  // attempt_ changes meanwhile.
  const PaymentAttempt attempt = attempt_;
  QCoro::Task<std::optional<Order>> reading = reloadOrder();
  const std::optional<Order> fresh = co_await std::move(reading);
  if (!self) co_return;
  if (!fresh) {
    // It is still open whether the payment exists, so the attempt is stored under the order's id
    // and the next payment or close asks about it first.
    pending().markUnknown(orderId, attempt);
    toast(lostMessage, int(ToastOverlayTypeEnum::error));
    toast(orderPaymentsText("pagamento_sem_confirmacao_falhou"), int(ToastOverlayTypeEnum::error));
    co_return;
  }
  settleAttempt(*fresh, attempt, lostMessage);
}

QCoro::Task<bool> OrderPaymentsWidgetProvider::refusedForUnknownPayment() {
  const std::optional<PaymentAttempt> attempt = pending().unknown(order_.id);
  if (!attempt) co_return false;
  QPointer<OrderPaymentsWidgetProvider> self(this);
  // This dialog takes the attempt over: a retry of the same payment reuses
  // its key.
  attempt_ = *attempt;
  toast(orderPaymentsText("pagamento_sem_confirmacao"), int(ToastOverlayTypeEnum::warn));
  QCoro::Task<std::optional<Order>> reading = reloadOrder();
  const std::optional<Order> fresh = co_await std::move(reading);
  if (!self) co_return true;
  if (!fresh) {
    // The attempt is not settled here, so the next press tries the reading again.
    toast(orderPaymentsText("pagamento_sem_confirmacao_falhou"), int(ToastOverlayTypeEnum::error));
    co_return true;
  }
  settleAttempt(*fresh, *attempt, orderPaymentsText("pagamento_nao_registrado"));
  // Still a refusal after the attempt was settled: the user sees what became of the old payment
  // and presses again if needed.
  co_return true;
}

void OrderPaymentsWidgetProvider::settleAttempt(const Order& fresh, const PaymentAttempt& attempt,
                                                const QString& absentMessage) {
  // A fresh order answers the question either way, so the attempt is settled before the outcome is
  // told.
  pending().settle(fresh.id);
  if (attempt.registeredIn(fresh)) {
    // Registered: the attempt is done, as if its reply had arrived.
    cleanFields();
    toast(orderPaymentsText("pagamento_confirmado_apos_falha"), int(ToastOverlayTypeEnum::ok));
    return;
  }
  // Not registered: the fields stay, and the same payment sent again keeps
  // its key.
  toast(absentMessage, int(ToastOverlayTypeEnum::error));
}

}  // namespace zunaro
