/*
 * Holds a client's credit debt and settles the ticked unpaid orders. loadProfile fills profile_
 * and drops ticks that no longer match; the ticks give the total, which becomes the payment value
 * unless the user has typed an amount. payOrders checks the input and asks for confirmation, then
 * executePay sends payBody through postOnce, with posting_ carrying state from one press to the
 * next. While posting_ asks for a read-back, a press skips the checks and sends no new settlement.
 * The chat reminder is built from the same profile but ignores the ticks.
 */
#include "provider/client_credit_profile_screen_provider.h"

#include <QPointer>
#include <QUrl>

#include <cmath>
#include <exception>
#include <stdexcept>

#include "provider/ask_confirmation.h"
#include "provider/refusal_alert.h"
#include "interface/platform_plugins.h"
#include "payment/payment_utils.h"
#include "service/api/api.h"
#include "service/api/client_credit_service.h"
#include "service/api/reply_outcome.h"
#include "translations/translations.h"
#include "utils/chat_links.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "utils/money.h"

namespace zunaro {
namespace {

// The lowest amount a settlement may carry.
constexpr double kMinimumAmount = 0.01;
// How far an amount may pass the ticked total (half a cent of rounding).
constexpr double kCentTolerance = 0.005;

}  // namespace

ClientCreditProfileScreenProvider::ClientCreditProfileScreenProvider(Client client, Deps deps,
                                                                     QObject* parent)
    : NotifierDefault(deps.feedback, parent), client_(std::move(client)), deps_(std::move(deps)) {
  amountText_ = CurrencyInputMask::format(QStringLiteral("0"));
  fireAndForget(loadProfile());
}

bool ClientCreditProfileScreenProvider::canSettle() const {
  return deps_.can && deps_.can(QStringLiteral("allow_credit_sales"));
}

// Walking the ids on the outside keeps tick order; an id without a record among the unpaid orders
// is skipped, and without a profile the result is empty, so selectedTotal is 0.
std::vector<Order> ClientCreditProfileScreenProvider::selectedOrders() const {
  std::vector<Order> out;
  if (!profile_) return out;
  for (const QString& id : selectedIds_) {
    for (const Order& order : profile_->unpaidOrders) {
      if (order.id == id) {
        out.push_back(order);
        break;
      }
    }
  }
  return out;
}

void ClientCreditProfileScreenProvider::toggleOrderSelection(const Order& order) {
  // An order without an id could not be told apart from another such order in selectedIds_.
  if (order.id.isEmpty()) return;
  if (selectedIds_.contains(order.id)) {
    selectedIds_.removeAll(order.id);
  } else {
    selectedIds_.append(order.id);
  }
  updateManualValue();
  notifyListeners();
}

// Rebuilds the ticks against the newly loaded profile: with A, B, B ticked and A since paid, the
// loop keeps one B. The amount is then recomputed, because pending totals may have changed even
// where the ticks have not.
void ClientCreditProfileScreenProvider::reconcileTicks() {
  QStringList kept;
  if (profile_) {
    for (const QString& id : selectedIds_) {
      if (kept.contains(id)) continue;
      for (const Order& order : profile_->unpaidOrders) {
        if (order.id == id) {
          kept.append(id);
          break;
        }
      }
    }
  }
  selectedIds_ = kept;
  updateManualValue();
}

void ClientCreditProfileScreenProvider::setUnpaidTab(int value) {
  if (unpaidTab_ == value) return;
  unpaidTab_ = value;
  notifyListeners();
}

void ClientCreditProfileScreenProvider::editAmount(const QString& text) {
  amountText_ = text;
  // From here updateManualValue leaves the text alone, so ticking another order does not overwrite
  // what the user typed; clearPayment lifts this.
  useManualValue_ = true;
  notifyListeners();
}

void ClientCreditProfileScreenProvider::updateManualValue() {
  if (useManualValue_) return;
  amountText_ = CurrencyInputMask::format(QString::number(selectedTotal(), 'f', 2));
}

double ClientCreditProfileScreenProvider::selectedTotal() const {
  double sum = 0;
  for (const Order& order : selectedOrders()) sum += order.pendingTotal();
  return roundMoney(sum);
}

// Text that does not parse to a finite number counts as 0.0, which payOrders then refuses as below
// the minimum amount.
double ClientCreditProfileScreenProvider::manualValue() const {
  bool ok = false;
  const double value = CurrencyInputMask::unformat(amountText_).toDouble(&ok);
  return ok && std::isfinite(value) ? value : 0.0;
}

double ClientCreditProfileScreenProvider::paymentValue() const {
  return useManualValue_ ? manualValue() : selectedTotal();
}

bool ClientCreditProfileScreenProvider::hasIncrease() const {
  return method_ && method_->increase > 0;
}

double ClientCreditProfileScreenProvider::taxValue() const {
  if (noTax_ || !method_) return 0.0;
  return PaymentUtils::calculateIncrease(paymentValue(), &*method_);
}

// The surcharge is left out of the total when the method sets taxForAccounting. With a payment of
// 100.00 and a surcharge of 5.00 the result is 100.00 for such a method and 105.00 otherwise.
double ClientCreditProfileScreenProvider::totalWithTax() const {
  if (method_ && method_->taxForAccounting) return paymentValue();
  return roundMoney(paymentValue() + taxValue());
}

Json ClientCreditProfileScreenProvider::payBody() const {
  JsonObject body;
  JsonArray ids;
  for (const QString& id : selectedIds_) ids.push_back(jsonString(id));
  body["order_ids"] = std::move(ids);
  body["payment_method_id"] = method_ ? Json(method_->id) : Json(nullptr);
  const JsonObject tax =
      PaymentUtils::buildTaxPayload(noTax_, method_ ? &*method_ : nullptr, taxValue());
  for (const auto& entry : tax) body[entry.key()] = entry.value();
  const double manual = manualValue();
  // The typed amount travels only when it differs from the ticked total by at least half a cent:
  // with 50.00 ticked, 30.00 typed adds a value of 30.00, while 50.00 typed adds no key.
  if (useManualValue_ && std::abs(manual - selectedTotal()) >= kCentTolerance) {
    body["value"] = manual;
  }
  return Json(std::move(body));
}

// Joins order id and method id with the control character U+001F, which executePay splits on to
// get the order id back, so the id itself must not contain it.
QString ClientCreditProfileScreenProvider::paymentOf(const QString& orderId, qint64 methodId) {
  return orderId + QChar(0x1F) + QString::number(methodId);
}

// Flattens the payments of the unpaid and the paid orders into traces for postOnce to compare.
// Both lists are read since a settled order may have moved to the paid one. A missing api throws;
// a refused read comes back as a failure.
QCoro::Task<ApiReply<PostingPage>> ClientCreditProfileScreenProvider::readPayments() {
  if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
  QCoro::Task<ApiReply<ClientCreditProfile>> sent =
      ClientCreditService::getCreditProfile(*deps_.api, client_.uuid);
  const ApiReply<ClientCreditProfile> reply = co_await std::move(sent);
  if (!reply.ok()) co_return ApiReply<PostingPage>::failure(reply.error());
  PostingPage read;
  for (const std::vector<Order>* orders : {&reply->unpaidOrders, &reply->paidOrders}) {
    for (const Order& order : *orders) {
      for (const Payment& payment : order.payments) {
        read.traces.append(PostingTrace{payment.id > 0 ? QString::number(payment.id) : QString(),
                                        paymentOf(order.id, payment.paymentMethodId),
                                        payment.value});
      }
    }
  }
  co_return ApiReply<PostingPage>::success(std::move(read));
}

void ClientCreditProfileScreenProvider::clearPayment() {
  selectedIds_.clear();
  method_.reset();
  noTax_ = false;
  // Must precede updateManualValue, which returns early while the amount is manual; with no ticks
  // left the field then shows zero.
  useManualValue_ = false;
  updateManualValue();
}

QCoro::Task<void> ClientCreditProfileScreenProvider::loadProfile() {
  QPointer<ClientCreditProfileScreenProvider> self(this);
  setIsLoading(true);
  try {
    if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<ClientCreditProfile>> sent =
        ClientCreditService::getCreditProfile(*deps_.api, client_.uuid);
    ApiReply<ClientCreditProfile> reply = co_await std::move(sent);
    // The screen may have closed during the request, so the guarded pointer is tested before a
    // member is touched.
    if (!self || isDisposed()) co_return;
    if (reply.ok()) {
      profile_ = std::move(reply).value();
      ++profileVersion_;
      // Runs after profile_ is replaced, as it matches the ticks against the new unpaid orders.
      reconcileTicks();
    } else if (!reply.error().handled && !reply.cancelled()) {
      // A refusal is not "owes nothing": the profile shown stays.
      if (reply.error().body.is_object() && deps_.feedback != nullptr) {
        fireAndForget(deps_.feedback->alertErrors(reply.error().body));
      } else {
        toast(Translations::tr("erro_carregar_dados_tentar_novamente"),
              ToastOverlayTypeEnum::error);
      }
    }
  } catch (const std::exception&) {
    if (!self) co_return;
    toast(Translations::tr("erro_carregar_dados_tentar_novamente"), ToastOverlayTypeEnum::error);
  }
  if (!self) co_return;
  setIsLoading(false);
}

void ClientCreditProfileScreenProvider::selectMethodType() {
  if (!deps_.pickMethod) return;
  try {
    QPointer<ClientCreditProfileScreenProvider> self(this);
    deps_.pickMethod([self](const PaymentMethod& method) {
      if (self && !self->isDisposed()) self->setSelectedPaymentMethod(method);
    });
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<void> ClientCreditProfileScreenProvider::payOrders() {
  if (!canSettle() || isPaying_) co_return;
  if (posting_.mustReadBack()) {
    // The last settlement may have gone through: read the debt first.
    toast(Translations::tr("quitacao_pode_ter_sido_registrada"), ToastOverlayTypeEnum::warn);
    // With posting_ in this state executePay fills in no send step, so this call can read but not
    // post.
    co_await executePay();
    co_return;
  }
  if (selectedIds_.isEmpty()) {
    toast(Translations::tr("selecione_pedidos_pagar"), ToastOverlayTypeEnum::error);
    co_return;
  }
  if (deps_.paymentMethodRequired && deps_.paymentMethodRequired() && !method_) {
    toast(Translations::tr("forma_pagamento_obrigatoria_mensagem"), ToastOverlayTypeEnum::warn);
    co_return;
  }
  if (useManualValue_) {
    const double manual = manualValue();
    if (manual < kMinimumAmount) {
      toast(Translations::tr("informe_um_valor_maior_que_zero"), ToastOverlayTypeEnum::error);
      co_return;
    }
    // The tolerance lets rounding pass: against 50.00 ticked, 50.00 is accepted and 50.01 refused,
    // being above 50.005. Less than the total is allowed, as a part payment.
    if (manual > selectedTotal() + kCentTolerance) {
      toast(Translations::tr("informe_um_valor_valido"), ToastOverlayTypeEnum::error);
      co_return;
    }
  }
  QCoro::Task<bool> asked =
      confirmedFor(*this, deps_.feedback, Translations::tr("confirmar_pagamento_fiado"),
                   Translations::tr("confirmar"), Translations::tr("cancelar"));
  if (!co_await std::move(asked)) co_return;
  co_await executePay();
}

// Runs one settlement or, after an unknown outcome, just its read-back, and turns the result into
// messages. A done or recorded settlement clears the payment section; a refusal or an exception
// keeps the ticks and the amount for another try.
QCoro::Task<void> ClientCreditProfileScreenProvider::executePay() {
  if (isPaying_) co_return;
  QPointer<ClientCreditProfileScreenProvider> self(this);
  PostOnce steps;
  steps.alive = [self] { return self && !self->isDisposed(); };
  const bool readOnly = posting_.mustReadBack();
  if (!readOnly) {
    wasRecorded_ = false;
    // The body, ids, method and cents are taken before the first suspension, so a tick or edit
    // made while the request is under way can't change what is sent or what the read-back is
    // compared with.
    const Json sending = payBody();
    const QStringList sentIds = selectedIds_;
    const qint64 methodId = method_ ? method_->id : 0;
    // Whole cents avoid comparing sums of doubles for equality: 50.00 becomes 5000.
    const qint64 cents = qRound64(paymentValue() * 100);
    steps.send = [this, sending]() -> QCoro::Task<ApiReply<Json>> {
      if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
      return ClientCreditService::payCredit(*deps_.api, sending, client_.uuid);
    };
    steps.readPage = [this](int) { return readPayments(); };
    // The server splits one settlement over the orders sent: its payments
    // are the new ones on those orders, all in the method sent, adding up
    // to the amount sent.
    steps.shows = [sentIds, methodId, cents](const QList<PostingTrace>& fresh) {
      double sum = 0;
      bool any = false;
      for (const PostingTrace& payment : fresh) {
        const QString orderId = payment.what.section(QChar(0x1F), 0, 0);
        if (!sentIds.contains(orderId)) continue;
        // A new payment on a sent order in another method means these traces aren't this
        // settlement, so the match fails outright; payments on other orders are passed over above.
        if (payment.what != paymentOf(orderId, methodId)) return false;
        sum += payment.amount;
        any = true;
      }
      // Two new payments of 30.00 and 20.00 match a sent 5000 cents; finding no payment at all
      // fails even for an amount of zero.
      return any && qRound64(sum * 100) == cents;
    };
  }
  // Set before the await so that a second press returns at the guard in payOrders or executePay.
  isPaying_ = true;
  notifyListeners();
  QCoro::Task<PostResult> posting = postOnce(&posting_, std::move(steps));
  const PostResult result = co_await std::move(posting);
  if (!self || isDisposed() || result.gone) co_return;
  bool reload = false;
  if (result.outcome == PostOutcome::done) {
    toast(Translations::tr("pagamento_realizado_sucesso"), ToastOverlayTypeEnum::ok);
    clearPayment();
    reload = true;
  } else if (!result.exception.isEmpty()) {
    toast(Translations::tr("falha_ao_executar_operacao") + QStringLiteral(" \n") + result.exception,
          ToastOverlayTypeEnum::error);
  } else if (result.outcome == PostOutcome::refused) {
    if (result.reply && !result.reply->error().handled) {
      alertRefusal(deps_.feedback, result.reply->error().body, result.reply->message());
    }
  } else {
    // One message per outcome: what the profile read back shows, not the
    // transport failure that led to it. Found, the success says it below.
    if (!readOnly && result.outcome == PostOutcome::unknown) {
      toast(Translations::tr("quitacao_pode_ter_sido_registrada"), ToastOverlayTypeEnum::warn);
    } else if (readOnly && posting_.mustReadBack() && result.reply &&
               !result.reply->error().handled) {
      // The profile could not be read.
      toast(Translations::tr("erro_carregar_dados_tentar_novamente"), ToastOverlayTypeEnum::error);
    }
    if (result.outcome == PostOutcome::recorded) {
      // The profile shows it: done, and nothing left to press twice.
      wasRecorded_ = true;
      clearPayment();
      toast(Translations::tr("pagamento_realizado_sucesso"), ToastOverlayTypeEnum::ok);
    }
    reload = true;
  }
  // The paying flag drops before the reload, which reports through the loading flag instead.
  isPaying_ = false;
  notifyListeners();
  if (reload) co_await loadProfile();
}

// The sum adds the pending totals as they are and is rounded once for the last line. Without a
// loaded profile the text has just the greeting lines and a total of zero.
QString ClientCreditProfileScreenProvider::generateWhatsAppMessage() const {
  QString message;
  const auto line = [&message](const QString& text) { message += text + u'\n'; };
  line(Translations::tr(QStringLiteral("ola_nome"),
                        Placeholders{{QStringLiteral("{nome}"), client_.name}}));
  line(QString());
  line(Translations::tr("voce_possui_pedidos_aberto_fiado"));
  line(QString());
  double sum = 0;
  if (profile_) {
    for (const Order& order : profile_->unpaidOrders) {
      const double pending = order.pendingTotal();
      sum += pending;
      line(Translations::tr("pedido_numero") + order.name + QStringLiteral(" → ") +
           CurrencyInputMask::format(QString::number(pending, 'f', 2)));
    }
  }
  line(QString());
  line(Translations::tr("total") + QStringLiteral(" → ") +
       CurrencyInputMask::format(QString::number(roundMoney(sum), 'f', 2)));
  return message;
}

void ClientCreditProfileScreenProvider::sendWhatsAppMessage() {
  if (client_.maskPhone().isEmpty()) return;
  if (!profile_ || profile_->unpaidOrders.empty()) {
    toast(Translations::tr("nenhum_pedido_fiado_pendente"), ToastOverlayTypeEnum::warn);
    return;
  }
  try {
    const QString text = generateWhatsAppMessage();
    UrlLauncherPlugin* launcher = deps_.launcher;
    if (launcher == nullptr) throw std::runtime_error("nenhum aplicativo abre o link");
    // The short link is tried first; the API link follows when the short one is invalid, can't be
    // launched or fails to launch. If the second fails too, the thrown error becomes the toast
    // below.
    const QUrl shortLink = ChatLinks::shortLink(client_.countryCode, client_.phone, text);
    if (shortLink.isValid() && launcher->canLaunch(shortLink) && launcher->launch(shortLink)) {
      return;
    }
    const QUrl apiLink = ChatLinks::apiLink(client_.countryCode, client_.phone, text);
    if (!apiLink.isValid() || !launcher->launch(apiLink)) {
      throw std::runtime_error("nenhum aplicativo abre o link");
    }
  } catch (const std::exception& error) {
    toast(Translations::tr("falha_ao_executar_operacao") + QStringLiteral(": ") +
              QString::fromUtf8(error.what()),
          ToastOverlayTypeEnum::error);
  }
}

}  // namespace zunaro
