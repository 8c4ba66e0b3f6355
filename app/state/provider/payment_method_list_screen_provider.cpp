#include "provider/payment_method_list_screen_provider.h"

#include <QPointer>

#include <algorithm>
#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/payment_method_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

PaymentMethodListScreenProvider::PaymentMethodListScreenProvider(
    Api* api, Feedback* feedback, std::optional<QString> requestAction, Permission can,
    QObject* parent)
    // A failed page 1 is the error page; a failed later page keeps the rows
    // and warns with the reply's message or the list's own text; the paging
    // is read from a failure too.
    : PagedListHolder(
          feedback, parent, [this](int page) { return fetchPage(page); },
          [this](QList<PaymentMethod> rows, bool replace) {
            if (replace) {
              items_.clear();
              ++rowsRevision_;
            }
            items_.append(std::move(rows));
          },
          PagedListRules::warnOnLaterPage(QStringLiteral("Não foi possivel carregar"))),
      api_(api),
      requestAction_(std::move(requestAction)),
      can_(std::move(can)),
      removal_(items_, [](const PaymentMethod& method) { return method.id; }) {
  fireAndForget(loadPage());
}

bool PaymentMethodListScreenProvider::canManage() const {
  return can_ && can_(QStringLiteral("manage_registrations"));
}

QCoro::Task<ApiReply<ApiPage<PaymentMethod>>> PaymentMethodListScreenProvider::fetchPage(int page) {
  if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
  return PaymentMethodService::listPage(*api_, page, kPageSize);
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
  openForm_(method, index,
            [self](const std::optional<PaymentMethod>& saved, std::optional<int> at) {
              if (self) self->onSaved(saved, at);
            });
}

void PaymentMethodListScreenProvider::onSaved(const std::optional<PaymentMethod>& saved,
                                              std::optional<int> index) {
  if (!saved) {
    reload();
    return;
  }
  const PaymentMethod& method = *saved;
  // An edit replaces its method's row, found by id: a deleted row put back
  // while the form was open has moved the rows below it since.
  const auto sameId = [&method](const PaymentMethod& held) { return held.id == method.id; };
  const auto found = std::find_if(items_.begin(), items_.end(), sameId);
  if (!index) {
    items_.append(method);
  } else if (found != items_.end()) {
    *found = method;
  } else if (*index >= 0 && *index < items_.size()) {
    items_[*index] = method;
  } else {
    return;
  }
  ++rowsRevision_;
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
                   Translations::tr(QStringLiteral("excluir_forma_de_pagamento")),
                   /*destructive=*/true);
  const AlertAnswer answer = co_await std::move(asked);
  if (!self || answer != AlertAnswer::Confirmed) co_return;
  co_await deletePaymentMethod(std::move(method), index);
}

QCoro::Task<void> PaymentMethodListScreenProvider::deletePaymentMethod(PaymentMethod method,
                                                                       int index) {
  // The row is found by id: the list may have changed since the menu opened.
  Q_UNUSED(index);
  auto taken = removal_.take(method.id);
  if (!taken) co_return;
  QPointer<PaymentMethodListScreenProvider> self(this);
  ++rowsRevision_;
  notifyListeners();
  std::optional<ToastOverlayTypeEnum> type;
  QString message;
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = PaymentMethodService::remove(*api_, taken->row.id);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || reply.ok()) co_return;
    const ApiError& error = reply.error();
    if (!error.handled) {
      type = ToastOverlayTypeEnum::warn;
      message = error.serverMessage || error.kind != ApiErrorKind::Refused
                    ? error.message
                    : Translations::tr(QStringLiteral("erro_excluir_tente_mais_tarde"));
    }
  } catch (const std::exception& error) {
    // A toast without a kind.
    message = QString::fromUtf8(error.what());
  }
  if (!self || isDisposed()) co_return;
  // Back on a refusal and on an exception alike: the server may still hold
  // it. A reload that brought it back meanwhile keeps it once.
  if (removal_.putBack(std::move(*taken))) {
    ++rowsRevision_;
    notifyListeners();
  }
  if (Feedback* out = feedback(); out && !message.isEmpty()) {
    ToastOptions options;
    options.type = type;
    out->toast(message, std::move(options));
  }
}

}  // namespace zunaro
