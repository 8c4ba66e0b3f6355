/*
 * Keeps the cart and payment choices of a counter sale in memory and registers them with a single
 * request. The dialogs are injected functions that answer through callbacks, and those callbacks
 * feed the setters and cart methods, which notify the view. submit runs refuse first, then sends
 * buildBody and reports the outcome, using isThisSale to tell a repeated send from a different
 * earlier sale. One _localId serves every send of the provider, so a retry carries the same key.
 * Callbacks and coroutines may finish after the provider is gone, so they check a guarded pointer
 * before using it.
 */
#include "provider/quick_sale_screen_provider.h"

#include <QPointer>
#include <QTimeZone>

#include <algorithm>
#include <exception>
#include <memory>

#include "feedback/feedback.h"
#include "payment/payment_utils.h"
#include "service/api/api.h"
#include "service/api/order_service.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/uuid_generator.h"

namespace zunaro {
namespace {

QString saleText(const char* key) {
  return Translations::tr(QString::fromUtf8(key));
}

// The keys of a line's stored form that a sale's lines leave out: what the
// server gives a line once it exists.
constexpr const char* kDroppedLineKeys[] = {
    "id",         "order_id",         "users_id",       "created_at",    "updated_at",
    "deleted_at", "product",          "user",           "payment_items", "ticket_id",
    "kds_status", "kds_print_locale", "kds_started_at", "kds_ready_at"};

// Copied key by key: erasing from a JSON object would move its last key
// into the gap, and the order of the keys is part of the body.
Json saleLine(const OrderItem& item) {
  const Json map = item.toMap();
  JsonObject kept;
  for (const auto& field : map.as_object()) {
    bool dropped = false;
    // Only the line's own top-level keys are tested; an "id" nested inside a kept value is copied
    // along with it.
    for (const char* key : kDroppedLineKeys) dropped = dropped || field.key() == key;
    if (!dropped) kept[field.key()] = field.value();
  }
  return kept;
}

// Wraps a value that is already known in a task, because the edit sheet's onSave has to return
// one.
QCoro::Task<bool> answered(bool value) {
  co_return value;
}

bool isPrepaid(const std::optional<PaymentMethod>& method) {
  return method && method->type == PaymentMethodTypeEnum::prepaidCredit;
}

}  // namespace

// The key is generated once here and is const, so it cannot change between a failed send and its
// retry. The base class takes the feedback's address before deps is moved.
QuickSaleScreenProvider::QuickSaleScreenProvider(QuickSaleDeps deps, QObject* parent)
    : NotifierDefault(&deps.feedback, parent),
      deps_(std::move(deps)),
      _localId(UuidGenerator::v4()) {}

QuickSaleScreenProvider::~QuickSaleScreenProvider() = default;

void QuickSaleScreenProvider::dispose() {
  description_.clear();
  NotifierDefault::dispose();
}

// ---- the cart ----------------------------------------------------------------

double QuickSaleScreenProvider::total() const {
  double sum = 0;
  for (const OrderItem& item : items_) sum += item.totalItem();
  return sum;
}

void QuickSaleScreenProvider::showOpenError(const std::exception& error) {
  deps_.feedback.toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
}

void QuickSaleScreenProvider::openProductPicker() {
  if (!deps_.dialogs.productPicker) return;
  // The picker answers after this method has returned, possibly when the screen is gone; the
  // guarded pointer then turns the callback into a no-op.
  QPointer<QuickSaleScreenProvider> self(this);
  try {
    deps_.dialogs.productPicker([self](const QList<OrderItem>& lines) {
      if (self) self->appendItems(lines);
    });
  } catch (const std::exception& error) {
    showOpenError(error);
  }
}

// Lines of the same product are not merged; each one stays a separate cart entry. An empty list
// causes no notification.
void QuickSaleScreenProvider::appendItems(const QList<OrderItem>& lines) {
  if (lines.isEmpty()) return;
  items_.append(lines);
  notifyListeners();
}

// Replaces the whole line, and is the common way back into the cart for the edit sheet,
// addAdditional and deleteAdditional. The index must lie within the cart: with two lines, 0 and 1
// are accepted and 2 is ignored.
void QuickSaleScreenProvider::updateAmountCart(const OrderItem& line, int index) {
  if (index < 0 || index >= items_.size()) return;
  items_[index] = line;
  notifyListeners();
}

void QuickSaleScreenProvider::cartDelete(int index) {
  if (index < 0 || index >= items_.size()) return;
  items_.removeAt(index);
  notifyListeners();
}

void QuickSaleScreenProvider::editItem(const OrderItem& line, int index) {
  if (!deps_.dialogs.editSheet) return;
  QPointer<QuickSaleScreenProvider> self(this);
  try {
    deps_.dialogs.editSheet(line, [self, index](OrderItem edited) {
      // Closes the sheet in every case: a line that left the cart meanwhile
      // has nothing to go back to.
      if (self) self->updateAmountCart(edited, index);
      return answered(true);
    });
  } catch (const std::exception& error) {
    showOpenError(error);
  }
}

// The picker's category comes from the product: the full category if loaded, else one carrying
// only the id, else none, which leaves the picker unrestricted.
void QuickSaleScreenProvider::addAdditional(const OrderItem& line, int index) {
  if (!deps_.dialogs.additionalPicker) return;
  std::optional<Category> category;
  if (line.product) {
    if (line.product->category) {
      category = line.product->category;
    } else if (line.product->categoryId > 0) {
      Category byId;
      byId.id = line.product->categoryId;
      category = byId;
    }
  }
  QPointer<QuickSaleScreenProvider> self(this);
  try {
    // The line is captured by value, since the caller's reference may no longer be valid when the
    // picker answers.
    deps_.dialogs.additionalPicker(category, [self, line, index](const QList<Additional>& chosen) {
      if (!self || chosen.isEmpty()) return;
      // Only the first chosen add-on is used, with an amount of 1. Its catalogue id goes into
      // additionalId, while the ids of the new entry itself stay 0 because neither it nor the line
      // is saved yet.
      const Additional& first = chosen.first();
      OrderItemAdditional added;
      added.name = first.name;
      added.value = first.value;
      added.cost = first.cost;
      added.additionalId = first.id;
      added.amount = 1;
      added.id = 0;
      added.orderItemsId = 0;
      added.usersId = 0;
      OrderItem changed = line;
      changed.additionals.push_back(std::move(added));
      self->updateAmountCart(changed, index);
    });
  } catch (const std::exception& error) {
    showOpenError(error);
  }
}

// The parameters are taken by value so that they survive the wait for the confirmation. The add-on
// is erased from this copy of the line, which then replaces the cart line through
// updateAmountCart.
QCoro::Task<void> QuickSaleScreenProvider::deleteAdditional(OrderItem line, int index,
                                                            OrderItemAdditional additional,
                                                            int additionalIndex) {
  QPointer<QuickSaleScreenProvider> self(this);
  QString message = saleText("confirmar_exclusao_adicional");
  // The translated text marks the place of the add-on's name with '#'.
  message.replace(QLatin1Char('#'), additional.name);
  QCoro::Task<AlertAnswer> asked = deps_.feedback.confirm(
      message, saleText("excluir"), saleText("cancelar"), saleText("excluir_adicional"),
      /*destructive=*/true);
  const AlertAnswer answer = co_await std::move(asked);
  if (!self || answer != AlertAnswer::Confirmed) co_return;
  // The index is checked against the copied line, as erasing past its end would be undefined
  // behaviour.
  if (additionalIndex < 0 || additionalIndex >= int(line.additionals.size())) co_return;
  line.additionals.erase(line.additionals.begin() + additionalIndex);
  updateAmountCart(line, index);
}

// ---- the payment choices -------------------------------------------------------

void QuickSaleScreenProvider::openPaymentSheet() {
  if (!hasItems()) {
    deps_.feedback.toast(saleText("nenhum_produto_no_carrinho"), ToastOverlayTypeEnum::warn);
    return;
  }
  if (!deps_.dialogs.paymentSheet) return;
  try {
    deps_.dialogs.paymentSheet();
  } catch (const std::exception& error) {
    showOpenError(error);
  }
}

bool QuickSaleScreenProvider::isPayingWithPrepaid() const {
  return isPrepaid(method_);
}

double QuickSaleScreenProvider::increaseValue() const {
  if (noTax_ || !method_) return 0;
  return PaymentUtils::calculateIncrease(total(), &*method_);
}

// With a total of 100 and a surcharge of 5 this gives 105, or 100 when the method's surcharge is
// only for accounting. refuse() compares this amount with the prepaid balance.
double QuickSaleScreenProvider::totalWithIncrease() const {
  if (method_ && method_->taxForAccounting) return total();
  return total() + increaseValue();
}

bool QuickSaleScreenProvider::showsIncreaseRows() const {
  return method_ && method_->increase > 0 && !noTax_ && !method_->taxForAccounting;
}

QList<PaymentMethodTypeEnum> QuickSaleScreenProvider::hiddenPaymentTypes() const {
  // A prepaid payment needs a client, and a sale on credit has no payment.
  if (!client_ || sellAsCredit_) return {PaymentMethodTypeEnum::prepaidCredit};
  return {};
}

bool QuickSaleScreenProvider::mayChooseClient() const {
  return deps_.can && deps_.can(QStringLiteral("allow_credit_sales"));
}

void QuickSaleScreenProvider::selectPaymentMethod() {
  if (!deps_.dialogs.paymentMethodPicker) return;
  QPointer<QuickSaleScreenProvider> self(this);
  try {
    // The hidden types are worked out when the picker opens, from the client and credit choice of
    // that moment.
    deps_.dialogs.paymentMethodPicker(hiddenPaymentTypes(),
                                      [self](const QList<PaymentMethod>& chosen) {
                                        if (self && !chosen.isEmpty()) {
                                          self->setSelectedPaymentMethod(chosen.first());
                                        }
                                      });
  } catch (const std::exception& error) {
    showOpenError(error);
  }
}

void QuickSaleScreenProvider::setSelectedPaymentMethod(std::optional<PaymentMethod> method) {
  // Compared before method is moved from. The has_value test comes first, so the fields are read
  // only when both sides hold a method.
  const bool same =
      method.has_value() == method_.has_value() &&
      (!method || (method->id == method_->id && method->name == method_->name &&
                   method->increase == method_->increase && method->type == method_->type &&
                   method->taxForAccounting == method_->taxForAccounting));
  // Stored even when equal in the compared fields, so any other field is still brought up to date
  // without a notification.
  method_ = std::move(method);
  if (!same) notifyListeners();
}

void QuickSaleScreenProvider::clearPaymentMethod() {
  method_.reset();
  notifyListeners();
}

void QuickSaleScreenProvider::selectClient() {
  if (!deps_.dialogs.clientPicker) return;
  QPointer<QuickSaleScreenProvider> self(this);
  try {
    deps_.dialogs.clientPicker([self](const Client& client) {
      if (self) self->setSelectedClient(client);
    });
  } catch (const std::exception& error) {
    showOpenError(error);
  }
}

void QuickSaleScreenProvider::setSelectedClient(std::optional<Client> client) {
  client_ = std::move(client);
  // Both resets keep the choices consistent with the new client: credit needs one with
  // allowCredit, and a prepaid method needs any client at all. Other methods survive a change of
  // client.
  if (!client_ || !client_->allowCredit) sellAsCredit_ = false;
  if (!client_ && isPrepaid(method_)) method_.reset();
  notifyListeners();
}

void QuickSaleScreenProvider::setNoTax(bool value) {
  if (noTax_ == value) return;
  noTax_ = value;
  notifyListeners();
}

// Looks at neither the client nor the permission; refuse() checks both before a send.
void QuickSaleScreenProvider::setSellAsCredit(bool value) {
  if (sellAsCredit_ == value) return;
  sellAsCredit_ = value;
  notifyListeners();
}

void QuickSaleScreenProvider::setCloseDate(std::optional<QDateTime> value) {
  // An invalid date counts as no date, so buildBody leaves out event_date instead of sending a
  // malformed one.
  if (value && !value->isValid()) value.reset();
  closeDate_ = std::move(value);
  notifyListeners();
}

// ---- the sale ------------------------------------------------------------------

QString QuickSaleScreenProvider::eventDateText(const QDateTime& moment) {
  // Converting first may change the day as well: 21:07:09 at UTC-3 becomes 00:07:09 on the
  // following day. The helper below pads each part to two digits, so 7 is written as 07.
  const QDateTime utc = moment.toUTC();
  const QDate day = utc.date();
  const QTime time = utc.time();
  auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
  return QString::number(day.year()) + QLatin1Char('-') + two(day.month()) + QLatin1Char('-') +
         two(day.day()) + QLatin1Char(' ') + two(time.hour()) + QLatin1Char(':') +
         two(time.minute()) + QLatin1Char(':') + two(time.second());
}

// Optional keys are left out rather than sent empty or false, so the body names only what was
// chosen. It reads the current state and changes nothing, which lets submit build it anew for each
// try.
Json QuickSaleScreenProvider::buildBody() const {
  JsonObject body;
  body["local_id"] = _localId.toStdString();
  JsonArray lines;
  lines.reserve(std::size_t(items_.size()));
  for (const OrderItem& item : items_) lines.push_back(saleLine(item));
  body["items"] = std::move(lines);
  if (method_) {
    body["payment_method_id"] = method_->id;
    // Passing increaseValue() gives the payload the same surcharge that the screen shows. The
    // resulting fields are merged into the top level of the body.
    const JsonObject fees = PaymentUtils::buildTaxPayload(noTax_, &*method_, increaseValue());
    for (const auto& fee : fees) body[fee.key()] = fee.value();
  }
  if (sellAsCredit_) body["is_credit"] = true;
  if (client_) body["client_id"] = client_->uuid.toStdString();
  const QString name = description_.trimmed();
  if (!name.isEmpty()) body["name"] = name.toStdString();
  if (closeDate_) body["event_date"] = eventDateText(*closeDate_).toStdString();
  return body;
}

namespace {

// "product x amount x value" per line, sorted: the sale's lines in any order.
QStringList quickSaleLineKeys(const auto& lines) {
  QStringList keys;
  for (const OrderItem& line : lines) {
    if (line.deletedAt) continue;
    // Amounts are compared in thousandths and values in cents, as whole numbers, so floating-point
    // noise cannot make equal lines differ. Product 12 with amount 1.5 and value 9.90 gives
    // "12x1500x990".
    keys << QStringLiteral("%1x%2x%3")
                .arg(line.productId)
                .arg(qRound64(line.amount * 1000))
                .arg(qRound64(line.value * 100));
  }
  // Sorting removes the effect of line order, while repeated lines stay in the list, so two equal
  // lines do not match a single one.
  keys.sort();
  return keys;
}

}  // namespace

// Without a chosen method the lines alone decide. With one, a single payment of the order using
// that method is enough.
bool QuickSaleScreenProvider::isThisSale(const Order& order) const {
  if (quickSaleLineKeys(order.items) != quickSaleLineKeys(items_)) return false;
  if (!method_) return true;
  return std::any_of(order.payments.begin(), order.payments.end(),
                     [this](const Payment& paid) { return paid.paymentMethodId == method_->id; });
}

// Returns true when the sale must not go, and stops at the first failed check so that only one
// toast appears.
bool QuickSaleScreenProvider::refuse() {
  Feedback& feedback = deps_.feedback;
  if (!hasItems()) {
    feedback.toast(saleText("nenhum_produto_no_carrinho"), ToastOverlayTypeEnum::warn);
    return true;
  }
  // A sale on credit is exempt from the required method.
  if (deps_.paymentMethodRequired && deps_.paymentMethodRequired() && !sellAsCredit_ && !method_) {
    feedback.toast(saleText("forma_pagamento_obrigatoria_mensagem"), ToastOverlayTypeEnum::warn);
    return true;
  }
  if (isPrepaid(method_)) {
    if (!client_) {
      feedback.toast(saleText("cliente_necessario_pre_pago"), ToastOverlayTypeEnum::error);
      return true;
    }
    const double due = totalWithIncrease();
    // Half a cent of tolerance absorbs rounding noise: with a balance of 50.00, an amount of
    // 50.004 passes and 50.01 is refused.
    if (due > client_->prepaidBalance + 0.005) {
      QString text = saleText("saldo_pre_pago_insuficiente");
      text.replace(QStringLiteral("{balance}"),
                   CurrencyInputMask::formatDouble(client_->prepaidBalance));
      text.replace(QStringLiteral("{value}"), CurrencyInputMask::formatDouble(due));
      feedback.toast(text, ToastOverlayTypeEnum::error);
      return true;
    }
  }
  if (sellAsCredit_) {
    // An unset permission function counts as no permission, the same reading as in
    // mayChooseClient.
    if (!(deps_.can && deps_.can(QStringLiteral("allow_credit_sales")))) {
      feedback.toast(saleText("sem_permissao_vender_fiado"), ToastOverlayTypeEnum::error);
      return true;
    }
    if (!client_) {
      feedback.toast(saleText("cliente_necessario_fiado"), ToastOverlayTypeEnum::error);
      return true;
    }
    // setSelectedClient clears the credit flag for such a client, but setSellAsCredit can set it
    // again afterwards, so it is checked here too.
    if (!client_->allowCredit) {
      feedback.toast(saleText("cliente_nao_habilitado_fiado"), ToastOverlayTypeEnum::error);
      return true;
    }
  }
  return false;
}

void QuickSaleScreenProvider::showReplyErrors(const ApiError& error) {
  if (error.handled) return;
  if (!deps_.replyErrors) {
    deps_.feedback.toast(error.message, ToastOverlayTypeEnum::error);
    return;
  }
  // Only a refused reply with an object body is passed on whole, since that body can hold the list
  // of errors.
  if (error.body.is_object() && error.kind == ApiErrorKind::Refused) {
    deps_.replyErrors(error.body);
    return;
  }
  // No reply to list (lost, timed out, unreadable): its message, the same way.
  JsonObject reply;
  // Wraps the plain message in an object with a "message" key, so the same alert can show it.
  reply["message"] = error.message.toStdString();
  deps_.replyErrors(Json(std::move(reply)));
}

QCoro::Task<void> QuickSaleScreenProvider::submit() {
  // There is no co_await between this test and setIsLoading(true), so a second press during a send
  // finds the flag set and leaves.
  if (isLoading() || isDisposed()) co_return;
  if (refuse()) co_return;
  QPointer<QuickSaleScreenProvider> self(this);
  // Everything the reply needs once the screen may be gone.
  Feedback& feedback = deps_.feedback;
  std::unique_ptr<OrderViewLoading> loading;
  try {
    setIsLoading(true);
    notifyListeners();
    if (deps_.showLoading) loading = deps_.showLoading(false, {});
    QCoro::Task<ApiReply<QuickSaleResult>> sent =
        OrderService::quickSale(deps_.api, buildBody(), ApiCallOptions{});
    ApiReply<QuickSaleResult> reply = co_await std::move(sent);
    // Closed before the provider is checked, so the indicator goes away even if the screen was
    // left during the request. The reset keeps the catch block from closing it a second time.
    if (loading) loading->close();
    loading.reset();
    if (!self || self->isDisposed()) {
      // The screen was left meanwhile: the sale is registered all the same.
      if (reply.ok()) {
        feedback.toast(
            saleText(reply.value().duplicated ? "venda_ja_registrada"
                                              : "venda_registrada_com_sucesso"),
            reply.value().duplicated ? ToastOverlayTypeEnum::warn : ToastOverlayTypeEnum::ok);
      }
      co_return;
    }
    if (!reply.ok()) {
      // The payment sheet, the choices and _localId all stay, so the cashier can correct and
      // confirm again under the same key.
      showReplyErrors(reply.error());
      setIsLoading(false);
      notifyListeners();
      co_return;
    }
    QuickSaleResult sale = std::move(reply).value();
    if (sale.duplicated && !isThisSale(sale.order)) {
      // The key named an earlier cart whose reply was lost: that sale is
      // registered, this one is not.
      feedback.toast(saleText("venda_registrada_difere"), ToastOverlayTypeEnum::error);
    } else if (sale.duplicated) {
      feedback.toast(saleText("venda_ja_registrada"), ToastOverlayTypeEnum::warn);
    } else {
      feedback.toast(saleText("venda_registrada_com_sucesso"), ToastOverlayTypeEnum::ok);
    }
    // Runs for all three outcomes above, the differing sale included, because each of them has a
    // registered order to show.
    if (deps_.dialogs.closePaymentSheet) deps_.dialogs.closePaymentSheet();
    if (deps_.openOrder) deps_.openOrder(sale.order);
    // openOrder puts another view in place of this screen and may destroy the provider, so members
    // are off limits until this test.
    if (!self) co_return;
    setIsLoading(false);
    notifyListeners();
  } catch (const std::exception& error) {
    // Only the indicator closes: the sheet stays with every choice.
    if (loading) loading->close();
    // Uses the local reference taken at the start, which stays usable even when the provider and
    // its deps_ are gone.
    feedback.toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    if (!self) co_return;
    setIsLoading(false);
    notifyListeners();
  }
}

}  // namespace zunaro
