/*
 * Lists deleted orders page by page and opens one of them read-only. The search body merges the
 * report's period and trimmed text with the order filter given at construction. Opening a card
 * runs as a detached coroutine that may outlive this provider, so it checks that the provider
 * still exists before it reports a failure.
 */
#include "provider/reports/report_orders_deleted_screen_provider.h"

#include <QPointer>
#include <QVariantMap>

#include <exception>
#include <optional>

#include "feedback/feedback.h"
#include "service/api/order_service.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

ReportOrdersDeletedScreenProvider::ReportOrdersDeletedScreenProvider(Api& api, Feedback* feedback,
                                                                     OrderFilter orderFilter,
                                                                     QObject* parent)
    : PagedReportProvider(api, feedback, policyOf(), &OrderService::listDeletedReply, parent),
      orderFilter_(std::move(orderFilter)) {}

ReportPolicy ReportOrdersDeletedScreenProvider::policyOf() {
  return {.periodMessage = ReportPolicy::PeriodMessage::Translated,
          .laterPage = ReportPolicy::LaterPageFailure::ErrorView,
          .alertRefusals = false};
}

JsonObject ReportOrdersDeletedScreenProvider::searchBody() const {
  JsonObject body;
  body["page"] = 1;
  body["per_page"] = policy().perPage;
  body["name"] = jsonString(searchText_.trimmed());
  // Works on a copy: the method is const, and orderFilter_ keeps its own dates while the report's
  // period replaces them in the body.
  OrderFilter filter = orderFilter_;
  filter.dateIni = filters().startDate;
  filter.dateEnd = filters().endDate;
  // Written last, so a filter key named like one of those above would replace its value.
  for (const auto& entry : filter.toMap()) body[entry.key()] = entry.value();
  return body;
}

void ReportOrdersDeletedScreenProvider::openOrder(const Order& order) {
  fireAndForget(openOrderAndWait(order));
}

// The order is taken by value so that the coroutine frame owns it; a reference could dangle once
// openOrder has returned.
QCoro::Task<void> ReportOrdersDeletedScreenProvider::openOrderAndWait(Order order) {
  // The user can leave the report while the order is open; this pointer turns null if the provider
  // is destroyed meanwhile.
  QPointer<ReportOrdersDeletedScreenProvider> self(this);
  Feedback* out = feedback();
  if (!out || isDisposed()) co_return;
  QVariantMap arguments{{QStringLiteral("order"), QVariant::fromValue(order)},
                        {QStringLiteral("readOnly"), true}};
  std::optional<QString> failure;
  try {
    QCoro::Task<QVariant> opened = out->openRoute(QStringLiteral("/order"), arguments);
    co_await std::move(opened);
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  // self is tested before isDisposed(), which must not be called on a destroyed provider.
  if (failure && self && !self->isDisposed()) out->toast(*failure);
}

}  // namespace zunaro
