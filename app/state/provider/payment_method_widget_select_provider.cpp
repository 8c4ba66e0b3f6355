#include "provider/payment_method_widget_select_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/payment_method_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

PaymentMethodWidgetSelectProvider::PaymentMethodWidgetSelectProvider(
    Api* api, Feedback* feedback, OnSelect onSelect, QString requestAction,
    QList<PaymentMethodTypeEnum> hiddenTypes, QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
      onSelect_(std::move(onSelect)),
      requestAction_(std::move(requestAction)),
      hiddenTypes_(std::move(hiddenTypes)) {
  fireAndForget(loadItems());
}

QCoro::Task<void> PaymentMethodWidgetSelectProvider::loadItems() {
  QPointer<PaymentMethodWidgetSelectProvider> self(this);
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
    if (!self || generation != loadGeneration_) co_return;
    if (reply.ok()) {
      setHasError(false);
      if (page == 1) items_.clear();
      // Per page: a page can add fewer rows than it read, or none.
      for (PaymentMethod& method : reply.value().rows) {
        if (!hiddenTypes_.contains(method.type)) items_.append(std::move(method));
      }
      updatePaginationFrom(reply->pagination);
    } else if (page == 1) {
      setHasError(true);
    } else if (Feedback* out = feedback(); out && !reply.handled()) {
      out->toast(reply.error().serverMessage
                     ? reply.message()
                     : Translations::tr(QStringLiteral("falha_ao_executar_operacao")),
                 ToastOverlayTypeEnum::warn);
    }
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  if (!self || generation != loadGeneration_) co_return;
  if (failure) {
    if (Feedback* out = feedback()) out->toast(*failure, ToastOverlayTypeEnum::error);
    if (page == 1) setHasError(true);
  }
  setIsLoading(false);
  setIsLoadingMore(false);
  notifyListeners();
}

void PaymentMethodWidgetSelectProvider::loadMore() {
  if (isLoading() || isLoadingMore()) return;
  if (pagination().page <= pagination().currentPage) return;
  fireAndForget(loadItems());
}

void PaymentMethodWidgetSelectProvider::retry() {
  resetPagination();
  fireAndForget(loadItems());
}

void PaymentMethodWidgetSelectProvider::onSelected(const std::optional<PaymentMethod>& tapped) {
  if (!onSelect_) return;
  if (!isMultiple()) {
    if (tapped) onSelect_({*tapped});
    return;
  }
  QList<PaymentMethod> ticked;
  for (const PaymentMethod& method : items_) {
    if (method.isSelected) ticked.append(method);
  }
  onSelect_(ticked);
}

void PaymentMethodWidgetSelectProvider::selectCatgeory(bool value, int index) {
  if (index < 0 || index >= items_.size()) return;
  items_[index].isSelected = value;
  notifyListeners();
}

void PaymentMethodWidgetSelectProvider::openMethods() {
  if (Feedback* out = feedback()) {
    QCoro::Task<QVariant> opened = out->openRoute(QStringLiteral("/paymentMethod/list"));
    fireAndForget(std::move(opened));
  }
}

}  // namespace zunaro
