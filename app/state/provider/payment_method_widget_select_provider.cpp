#include "provider/payment_method_widget_select_provider.h"

#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/payment_method_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

namespace {

// A failed page 1 is the error page; a failed later page keeps the rows and
// warns with the reply's message or "falha_ao_executar_operacao". The
// paging stays as it was, so the same page is asked for again.
PagedListRules paymentMethodPickerRules() {
  PagedListRules rules;
  rules.laterPageText = Translations::tr(QStringLiteral("falha_ao_executar_operacao"));
  return rules;
}

}  // namespace

PaymentMethodWidgetSelectProvider::PaymentMethodWidgetSelectProvider(
    Api* api, Feedback* feedback, OnSelect onSelect, QString requestAction,
    QList<PaymentMethodTypeEnum> hiddenTypes, QObject* parent)
    : PagedListHolder(
          feedback, parent, [this](int page) { return fetchPage(page); },
          [this](QList<PaymentMethod> rows, bool replace) { applyPage(std::move(rows), replace); },
          paymentMethodPickerRules()),
      api_(api),
      onSelect_(std::move(onSelect)),
      requestAction_(std::move(requestAction)),
      hiddenTypes_(std::move(hiddenTypes)) {
  fireAndForget(loadPage());
}

QCoro::Task<ApiReply<ApiPage<PaymentMethod>>> PaymentMethodWidgetSelectProvider::fetchPage(
    int page) {
  if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
  return PaymentMethodService::listPage(*api_, page, kPageSize);
}

void PaymentMethodWidgetSelectProvider::applyPage(QList<PaymentMethod> rows, bool replace) {
  if (replace) items_.clear();
  // Per page: a page can add fewer rows than it read, or none.
  for (PaymentMethod& method : rows) {
    if (!hiddenTypes_.contains(method.type)) items_.append(std::move(method));
  }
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
