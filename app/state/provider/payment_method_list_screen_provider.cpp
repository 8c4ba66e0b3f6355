#include "provider/payment_method_list_screen_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/payment_method_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

PaymentMethodListScreenProvider::PaymentMethodListScreenProvider(
    Api* api, Feedback* feedback, std::optional<QString> requestAction, Permission can,
    QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
      requestAction_(std::move(requestAction)),
      can_(std::move(can)) {
  fireAndForget(loadPaymentsMethods());
}

bool PaymentMethodListScreenProvider::canManage() const {
  return can_ && can_(QStringLiteral("manage_registrations"));
}

void PaymentMethodListScreenProvider::failureToast(const QString& text) {
  if (Feedback* out = feedback()) out->toast(text, ToastOverlayTypeEnum::error);
}

QCoro::Task<void> PaymentMethodListScreenProvider::loadPaymentsMethods() {
  QPointer<PaymentMethodListScreenProvider> self(this);
  const quint64 generation = ++loadGeneration_;
  const int page = pagination().page;
  std::optional<QString> failure;
  try {
    if (page == 1) {
      setIsLoading(true);
    } else {
      setIsLoadingMore(true);
    }
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    JsonObject body;
    body["page"] = page;
    body["per_page"] = 45;
    body["query"] = "";
    QCoro::Task<ApiReply<ApiPage<PaymentMethod>>> sent =
        PaymentMethodService::list(*api_, Json(std::move(body)));
    ApiReply<ApiPage<PaymentMethod>> reply = co_await std::move(sent);
    // A reply of a load that a refresh superseded changes nothing.
    if (!self || generation != loadGeneration_) co_return;
    if (reply.ok()) {
      setHasError(false);
      if (page == 1) items_.clear();
      items_.append(reply.value().rows);
      updatePaginationFrom(reply->pagination);
    } else {
      if (page == 1) {
        setHasError(true);
      } else if (Feedback* out = feedback(); out && !reply.handled()) {
        out->toast(reply.error().serverMessage ? reply.message()
                                               : QStringLiteral("Não foi possivel carregar"),
                   ToastOverlayTypeEnum::warn);
      }
      if (reply.error().body.is_object()) updatePagination(reply.error().body);
    }
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  if (!self || generation != loadGeneration_) co_return;
  if (failure) {
    failureToast(*failure);
    if (page == 1) setHasError(true);
  }
  setIsLoadingMore(false);
  setIsLoading(false);
}

void PaymentMethodListScreenProvider::loadMore() {
  if (isLoading() || isLoadingMore()) return;
  if (pagination().page <= pagination().currentPage) return;
  fireAndForget(loadPaymentsMethods());
}

void PaymentMethodListScreenProvider::refresh() {
  resetPagination();
  fireAndForget(loadPaymentsMethods());
}

void PaymentMethodListScreenProvider::checkItem(bool value, int index) {
  if (index < 0 || index >= items_.size()) return;
  items_[index].isSelected = value;
  notifyListeners();
}

void PaymentMethodListScreenProvider::popUpMenuClick(const PaymentMethod& method, int index,
                                                     const QString& action) {
  if (!canManage()) return;
  if (action == QLatin1String("delete")) {
    fireAndForget(alertDelete(method, index));
  } else if (action == QLatin1String("update")) {
    updatePaymentMethod(method, index);
  }
}

void PaymentMethodListScreenProvider::updatePaymentMethod(
    const std::optional<PaymentMethod>& method, std::optional<int> index) {
  if (!canManage() || !openForm_) return;
  Feedback* out = feedback();
  if (out != nullptr && !out->hasContext()) return;
  QPointer<PaymentMethodListScreenProvider> self(this);
  openForm_(method, index, [self](const PaymentMethod& saved, std::optional<int> at) {
    if (self) self->onSaved(saved, at);
  });
}

void PaymentMethodListScreenProvider::onSaved(const PaymentMethod& method,
                                              std::optional<int> index) {
  if (!index) {
    items_.append(method);
  } else if (*index >= 0 && *index < items_.size()) {
    items_[*index] = method;
  } else {
    return;
  }
  notifyListeners();
}

QCoro::Task<void> PaymentMethodListScreenProvider::alertDelete(PaymentMethod method, int index) {
  if (!canManage()) co_return;
  Feedback* out = feedback();
  if (out == nullptr) co_return;
  QPointer<PaymentMethodListScreenProvider> self(this);
  QString message = Translations::tr(QStringLiteral("confirmar_exclusao_forma_de_pagamento"));
  message.replace(u'#', method.name);
  QCoro::Task<AlertAnswer> asked =
      out->confirm(message, Translations::tr(QStringLiteral("excluir")),
                   Translations::tr(QStringLiteral("cancelar")),
                   Translations::tr(QStringLiteral("excluir_forma_de_pagamento")));
  const AlertAnswer answer = co_await std::move(asked);
  if (!self || answer != AlertAnswer::Confirmed) co_return;
  co_await deletePaymentMethod(std::move(method), index);
}

QCoro::Task<void> PaymentMethodListScreenProvider::deletePaymentMethod(PaymentMethod method,
                                                                       int index) {
  if (index < 0 || index >= items_.size() || items_.at(index).id != method.id) co_return;
  QPointer<PaymentMethodListScreenProvider> self(this);
  items_.removeAt(index);
  notifyListeners();
  std::optional<QString> failure;
  bool restore = false;
  QString refusal;
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = PaymentMethodService::remove(*api_, method.id);
    ApiReply<Json> reply = co_await std::move(sent);
    if (!self) co_return;
    if (!reply.ok()) {
      restore = true;
      const ApiError& error = reply.error();
      if (!reply.handled()) {
        refusal = error.serverMessage || error.kind != ApiErrorKind::Refused
                      ? reply.message()
                      : Translations::tr(QStringLiteral("erro_excluir_tente_mais_tarde"));
      }
    }
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
    restore = true;
  }
  if (!self) co_return;
  if (restore) {
    items_.insert(qMin(qsizetype(index), items_.size()), method);
    notifyListeners();
  }
  if (Feedback* out = feedback()) {
    if (failure) {
      out->toast(*failure);
    } else if (!refusal.isEmpty()) {
      out->toast(refusal, ToastOverlayTypeEnum::warn);
    }
  }
}

}  // namespace zunaro
