/*
 * Sends one deposit or debit of a client's prepaid balance and settles what happened when the
 * reply is lost. The path is confirm(), which validates and asks, then save(), which hands
 * postOnce the sending and the statement reading as callbacks. The operation being sent and the
 * movements read back both go through postingOf, so the two can be compared as equal texts. The
 * posting state outlives a press: while it owes a read-back, the next press reads the statement
 * and sends nothing. readStatement leaves the server's balance in a member, and save() takes it
 * from there.
 */
#include "provider/client_prepaid_change_provider.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/ask_confirmation.h"
#include "provider/refusal_alert.h"
#include "service/api/client_prepaid_service.h"
#include "service/api/reply_outcome.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "utils/money.h"

namespace zunaro {
namespace {

QString money(double value) {
  return CurrencyInputMask::formatDouble(value);
}

// Doubles cannot hold most cent amounts exactly, so this is both the slack allowed over the
// balance and the smallest amount that counts as above zero.
constexpr double kHalfCent = 0.005;
// Compared with the trimmed length, so "  ab " counts as 2 and is refused.
constexpr int kMinimumReason = 3;
// As many movements as a statement page shows.
constexpr int kStatementPage = 45;

// The movements of a statement reply, as they came: the list itself or the
// page object's `data`; the page object's `last_page` (1 without one).
const Json& movementsOf(const Json& data, int* lastPage) {
  // A pointer, because it may be moved one level down below. The reference returned can point into
  // `data`, which therefore has to outlive its use.
  const Json* movements = &Convert::valueAt(data, "movements");
  *lastPage = 1;
  if (movements->is_object()) {
    *lastPage = int(Convert::toIntOrZero(Convert::valueAt(*movements, "last_page")));
    // `last_page` is read before this step because the pointer leaves the page object here.
    movements = &Convert::valueAt(*movements, "data");
  }
  return *movements;
}

// Adds nothing when the movements are not an array, and skips elements that are not objects, so an
// odd entry does not stop the rest from being compared.
void appendTraces(const Json& movements, QList<PostingTrace>* traces) {
  if (!movements.is_array()) return;
  for (const Json& map : movements.as_array()) {
    if (!map.is_object()) continue;
    const ClientPrepaidMovement movement = ClientPrepaidMovement::fromMap(map);
    const qint64 id = Convert::toIntOrZero(Convert::valueAt(map, "id"));
    // A missing id becomes an empty text rather than a shared "0". Missing observations count as
    // empty and a missing method as 0, the same values save() uses for an operation without them.
    traces->append(
        PostingTrace{id > 0 ? QString::number(id) : QString(),
                     ClientPrepaidChangeProvider::postingOf(
                         movement.type, movement.value, movement.observations.value_or(QString()),
                         movement.paymentMethod ? movement.paymentMethod->id : 0),
                     movement.value});
  }
}

}  // namespace

ClientPrepaidChangeProvider::ClientPrepaidChangeProvider(Kind kind, Api* api, Feedback* feedback,
                                                         Client client, double givenBalance,
                                                         QObject* parent)
    : NotifierDefault(feedback, parent),
      kind_(kind),
      api_(api),
      client_(std::move(client)),
      givenBalance_(givenBalance) {}

// The deposit class passes 0.0 as the given balance, so a deposit has to use the client's own
// figure.
double ClientPrepaidChangeProvider::balance() const {
  return isDebit() ? givenBalance_ : client_.prepaidBalance;
}

// Stores the text without notifying listeners, unlike setValueText; the checks and the body read
// the field when they run.
void ClientPrepaidChangeProvider::setSecondText(const QString& text) {
  secondText_ = text;
}

// Empty, unreadable or non-finite text gives 0.0, which validate() then refuses as an amount.
double ClientPrepaidChangeProvider::value() const {
  bool ok = false;
  const double read = CurrencyInputMask::unformat(valueText_).toDouble(&ok);
  return ok && std::isfinite(read) ? read : 0.0;
}

// Not clamped: a debit of 30.00 from 20.00 gives -10.00 here, and exceedsBalance() is what stops
// it.
double ClientPrepaidChangeProvider::resultingBalance() const {
  return roundMoney(isDebit() ? balance() - value() : balance() + value());
}

// With a balance of 50.00, a debit of 50.00 passes and 50.01 exceeds it. A deposit never does.
bool ClientPrepaidChangeProvider::exceedsBalance() const {
  return isDebit() && value() > givenBalance_ + kHalfCent;
}

void ClientPrepaidChangeProvider::setSelectedPaymentMethod(std::optional<PaymentMethod> method) {
  method_ = std::move(method);
  methodError_.reset();
  notifyListeners();
}

void ClientPrepaidChangeProvider::selectPaymentMethod() {
  if (!pickMethod_) return;
  try {
    // The picker may answer after this object is deleted or disposed. The QPointer covers the
    // first case and isDisposed() the second; a late choice is dropped.
    QPointer<ClientPrepaidChangeProvider> self(this);
    pickMethod_([self](const PaymentMethod& method) {
      if (self && !self->isDisposed()) self->setSelectedPaymentMethod(method);
    });
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

Json ClientPrepaidChangeProvider::body() const {
  JsonObject out;
  // Sent as text with a dot and two decimals whatever the locale: 1234.5 becomes "1234.50".
  out["value"] = jsonString(QString::number(value(), 'f', 2));
  const qint64 methodId = method_ ? method_->id : 0;
  const QString text = secondText_.trimmed();
  // A debit sends its reason even when empty, while a deposit leaves the key out when the trimmed
  // text is empty.
  if (isDebit()) {
    out["observations"] = jsonString(text);
    out["payment_method_id"] = methodId;
  } else {
    out["payment_method_id"] = methodId;
    if (!text.isEmpty()) out["observations"] = jsonString(text);
  }
  return Json(std::move(out));
}

// Trims the text because body() sends it trimmed; otherwise a trailing space would keep the sent
// operation from matching its own movement.
QString ClientPrepaidChangeProvider::postingOf(PrepaidMovementTypeEnum type, double value,
                                               const QString& observations, qint64 methodId) {
  return postingWhat(toString(type), value, {observations.trimmed(), QString::number(methodId)});
}

QString ClientPrepaidChangeProvider::confirmationText() const {
  return Translations::tr(
      QString::fromLatin1(isDebit() ? "confirmar_debito_de_saldo" : "confirmar_carga_de_credito"),
      Placeholders{{QStringLiteral("{value}"), money(value())},
                   {QStringLiteral("{client}"), client_.name},
                   {QStringLiteral("{balance}"), money(resultingBalance())}});
}

QString ClientPrepaidChangeProvider::insufficientText() const {
  return Translations::tr(QStringLiteral("saldo_pre_pago_insuficiente"),
                          Placeholders{{QStringLiteral("{balance}"), money(givenBalance_)},
                                       {QStringLiteral("{value}"), money(value())}});
}

QString ClientPrepaidChangeProvider::successText(double newBalance) const {
  return Translations::tr(QString::fromLatin1(isDebit() ? "debito_realizado_com_sucesso"
                                                        : "carga_realizada_com_sucesso"),
                          Placeholders{{QStringLiteral("{balance}"), money(newBalance)}});
}

// Old errors are cleared first and the three fields are checked independently, so one press can
// mark them all. The amount gets one message at most: 0.00 is refused as too small before the
// balance is considered.
bool ClientPrepaidChangeProvider::validate() {
  valueError_.reset();
  reasonError_.reset();
  methodError_.reset();
  if (value() < kHalfCent) {
    valueError_ = Translations::tr("informe_um_valor_maior_que_zero");
  } else if (exceedsBalance()) {
    valueError_ = insufficientText();
  }
  if (isDebit() && secondText_.trimmed().size() < kMinimumReason) {
    reasonError_ = Translations::tr("motivo_do_debito_obrigatorio");
  }
  if (!method_) methodError_ = Translations::tr("forma_pagamento_obrigatoria_mensagem");
  notifyListeners();
  return !valueError_ && !reasonError_ && !methodError_;
}

QCoro::Task<void> ClientPrepaidChangeProvider::confirm() {
  if (isLoading()) co_return;
  if (posting_.mustReadBack()) {
    // The last request may have gone through: the balance is read first.
    toast(Translations::tr("movimento_pre_pago_pode_ter_sido_registrado"),
          ToastOverlayTypeEnum::warn);
    // Validation and the confirmation are skipped because save() only reads while a read-back is
    // owed.
    co_await save();
    co_return;
  }
  if (!validate()) co_return;
  QCoro::Task<bool> asked =
      confirmedFor(*this, feedback(), confirmationText(), Translations::tr("confirmar"),
                   Translations::tr("cancelar"),
                   Translations::tr(isDebit() ? "debitar_saldo" : "adicionar_credito"));
  if (!co_await std::move(asked)) co_return;
  co_await save();
}

std::optional<double> ClientPrepaidChangeProvider::readBalance(const Json& data) {
  if (!data.is_object()) return std::nullopt;
  const Json& balance = Convert::valueAt(data, "balance");
  if (balance.is_null()) return std::nullopt;
  if (balance.is_number()) {
    const double read = balance.to_number<double>();
    return std::isfinite(read) ? std::optional<double>(read) : std::nullopt;
  }
  if (balance.is_string()) {
    bool ok = false;
    const double read =
        QString::fromUtf8(balance.as_string().data(), qsizetype(balance.as_string().size()))
            .trimmed()
            .toDouble(&ok);
    if (ok && std::isfinite(read)) return read;
  }
  return std::nullopt;
}

QCoro::Task<ApiReply<PostingPage>> ClientPrepaidChangeProvider::readStatement(int page) {
  if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
  QCoro::Task<ApiReply<Json>> sent =
      ClientPrepaidService::getStatement(*api_, client_.uuid, page, kStatementPage);
  const ApiReply<Json> reply = co_await std::move(sent);
  if (!reply.ok()) co_return ApiReply<PostingPage>::failure(reply.error());
  // Reported as a failure, since an empty page would pass for a statement that was read and does
  // not show the operation.
  if (!reply.value().is_object()) {
    ApiError error;
    error.kind = ApiErrorKind::Malformed;
    error.message = Translations::tr("erro_carregar_dados_tentar_novamente");
    co_return ApiReply<PostingPage>::failure(std::move(error));
  }
  // Later pages leave the balance from page 1 untouched.
  if (page == 1) {
    statementBalance_ = Convert::toDoubleOrZero(Convert::valueAt(reply.value(), "balance"));
  }
  PostingPage read;
  appendTraces(movementsOf(reply.value(), &read.lastPage), &read.traces);
  // A page object without `last_page` reads as 0 and is raised to 1, the page just read.
  read.lastPage = std::max(1, read.lastPage);
  co_return ApiReply<PostingPage>::success(std::move(read));
}

QCoro::Task<void> ClientPrepaidChangeProvider::save() {
  if (isLoading()) co_return;
  QPointer<ClientPrepaidChangeProvider> self(this);
  PostOnce steps;
  steps.alive = [self] { return self && !self->isDisposed(); };
  // Taken before postOnce runs, since that call can change the posting state and the messages
  // below depend on how this press began.
  const bool readOnly = posting_.mustReadBack();
  if (!readOnly) {
    wasRecorded_ = false;
    // The body and its comparison text are taken together before the wait, so edits made while the
    // request runs change neither.
    const Json sending = body();
    steps.what =
        postingOf(isDebit() ? PrepaidMovementTypeEnum::debit : PrepaidMovementTypeEnum::deposit,
                  value(), secondText_, method_ ? method_->id : 0);
    steps.send = [this, sending]() -> QCoro::Task<ApiReply<Json>> {
      if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
      return isDebit() ? ClientPrepaidService::debit(*api_, sending, client_.uuid)
                       : ClientPrepaidService::deposit(*api_, sending, client_.uuid);
    };
    steps.readPage = [this](int page) { return readStatement(page); };
  }
  // Set before the first wait, so a second press returns at the top of save() or confirm().
  setIsLoading(true);
  QCoro::Task<PostResult> posting = postOnce(&posting_, std::move(steps));
  const PostResult result = co_await std::move(posting);
  // `self` is tested first: after the wait the object may be deleted, and no member may be touched
  // then.
  if (!self || isDisposed() || result.gone) co_return;
  if (result.outcome == PostOutcome::done) {
    // Computed before the client's balance is overwritten, because it derives from it: 100.00 plus
    // a deposit of 20.00 gives 120.00 when the reply carries no balance.
    const double fallback = resultingBalance();
    const double fresh = readBalance(result.reply->value()).value_or(fallback);
    client_.prepaidBalance = fresh;
    if (isDebit()) givenBalance_ = fresh;
    toast(successText(fresh), ToastOverlayTypeEnum::ok);
    setIsLoading(false);
    // Comes last because the callback may close the screen that uses this object; no member is
    // used afterwards.
    if (onDone_) onDone_(fresh);
    co_return;
  }
  const bool lost =
      result.outcome == PostOutcome::recorded || result.outcome == PostOutcome::unknown;
  // One chain, so at most one of these messages appears. An exception comes first, errors marked
  // as handled stay silent, and the "may have gone through" warning is left out on a read-only
  // press because confirm() has already shown it.
  if (!result.exception.isEmpty()) {
    toast(result.exception, ToastOverlayTypeEnum::error);
  } else if (result.outcome == PostOutcome::refused && result.reply) {
    if (!result.reply->error().handled) {
      alertRefusal(feedback(), result.reply->error().body, result.reply->message());
    }
  } else if (result.outcome == PostOutcome::unknown && !readOnly) {
    // One message per outcome: what the statement read back shows, not the
    // transport failure that led to it. Found, the success says it below.
    toast(Translations::tr("movimento_pre_pago_pode_ter_sido_registrado"),
          ToastOverlayTypeEnum::warn);
  } else if (lost && posting_.mustReadBack() && result.reply && !result.reply->error().handled) {
    // The statement could not be read.
    toast(result.reply->message(), ToastOverlayTypeEnum::error);
  }
  // Only once no read is owed any more is the statement's balance taken over; until then the old
  // figures stay.
  if (lost && !posting_.mustReadBack() && statementBalance_) {
    // Read back: the server's balance.
    client_.prepaidBalance = *statementBalance_;
    if (isDebit()) givenBalance_ = *statementBalance_;
  }
  // Runs after the balance is replaced, so the message names the server's figure. The done
  // callback is not called on this path.
  if (result.outcome == PostOutcome::recorded) showDone(balance());
  setIsLoading(false);
}

// Emptying the amount also guards against a repeat: another press reads 0.0 and fails validation.
// The flag stays set until save() next sends an operation.
void ClientPrepaidChangeProvider::showDone(double newBalance) {
  wasRecorded_ = true;
  valueText_.clear();
  secondText_.clear();
  method_.reset();
  valueError_.reset();
  reasonError_.reset();
  methodError_.reset();
  toast(successText(newBalance), ToastOverlayTypeEnum::ok);
}

}  // namespace zunaro
