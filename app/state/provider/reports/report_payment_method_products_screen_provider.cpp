/*
 * Loads the products sold per payment method in one request and turns the reply into coloured,
 * flat rows. A search goes from _buildPayload, which checks the period, to runReport; apply then
 * reads the reply, draws the colours and replaces report and rows together. The generation counter
 * moves on each apply and each clear, so a view can tell that its data changed.
 */
#include "provider/reports/report_payment_method_products_screen_provider.h"

#include "translations/translations.h"
#include "utils/date_utils_app.h"

namespace zunaro {

ReportPaymentMethodProductsScreenProvider::ReportPaymentMethodProductsScreenProvider(
    Api& api, Feedback* feedback, ReportChartPalette palette, QObject* parent)
    : OneShotReportProvider(api, feedback, policyOf(), &ReportService::paymentMethodProducts,
                            parent),
      palette_(std::move(palette)) {}

ReportPolicy ReportPaymentMethodProductsScreenProvider::policyOf() {
  return {.perPage = ReportPolicy::kNoPaging,
          .periodMessage = ReportPolicy::PeriodMessage::Translated,
          .rangeRule = ReportPolicy::RangeRule::SixMonths};
}

void ReportPaymentMethodProductsScreenProvider::setProducts(std::vector<Product> products) {
  products_ = std::move(products);
}

JsonObject ReportPaymentMethodProductsScreenProvider::searchBody() const {
  const ReportFilters& chosen = filters();
  JsonObject body;
  body["start_date"] = jsonString(DateUtilsApp::convertToUtc(chosen.startDate));
  body["end_date"] = jsonString(DateUtilsApp::convertToUtc(chosen.endDate));
  // Chooses which date the period is matched against: "order" with the switch on, "payments" with
  // it off, which is the initial state.
  body["date_param"] = considerOrderDate_ ? "order" : "payments";
  // Reduces records to their ids in the order chosen: records with ids 3 and 7 become [3, 7].
  const auto ids = [](const auto& records) {
    JsonArray list;
    for (const auto& record : records) list.emplace_back(record.id);
    return list;
  };
  // An empty choice leaves its key out of the body; no empty list is sent. The same holds for the
  // two keys below.
  if (!chosen.paymentMethods.empty()) body["payment_methods"] = ids(chosen.paymentMethods);
  if (!chosen.categories.empty()) body["categories"] = ids(chosen.categories);
  // Products are kept in this class and not in filters(), so they have to be added separately.
  if (!products_.empty()) body["product_ids"] = ids(products_);
  return body;
}

std::optional<JsonObject> ReportPaymentMethodProductsScreenProvider::_buildPayload() {
  if (!validatePeriod()) return std::nullopt;
  return searchBody();
}

QCoro::Task<bool> ReportPaymentMethodProductsScreenProvider::getReportAndWait() {
  if (isDisposed()) co_return false;
  std::optional<JsonObject> body = _buildPayload();
  // A refused period ends here without a request; this method neither marks the search as made nor
  // notifies.
  if (!body) co_return false;
  QCoro::Task<bool> sent = runReport(Json(std::move(*body)));
  co_return co_await std::move(sent);
}

void ReportPaymentMethodProductsScreenProvider::clearResult() {
  report_.reset();
  rows_.clear();
  // Clearing counts as a change too, so a view keyed on the generation drops the old rows.
  ++reportGeneration_;
}

void ReportPaymentMethodProductsScreenProvider::apply(const Json& reply) {
  // A `data` that is not a map reads as an empty report.
  static const Json kEmptyReport = JsonObject{};
  // Stays null when the reply is not a map or has no `data`; both cases then read as the empty
  // report.
  const Json* data = nullptr;
  if (const JsonObject* envelope = reply.if_object()) data = envelope->if_contains("data");
  PaymentMethodProductsReport read =
      PaymentMethodProductsReport::fromMap(data && data->is_object() ? *data : kEmptyReport);
  // A method's chip takes the colour its category has in every chart.
  QStringList methods;
  // The names are collected in group order, and the colours drawn for them are matched back to the
  // groups below.
  for (const PaymentMethodProductsGroup& group : read.groups) methods << group.paymentMethodName;
  const QList<QColor> palette =
      palette_.coloursFor(methods, ReportChartData::kPaymentMethods, fallbackBase());
  // The base may be unset, or set and yield no colour; both end in fallbackBase().
  const QColor fallback = palette_.base ? palette_.base().value_or(fallbackBase()) : fallbackBase();
  // Must run before `read` is moved into report_, since the rows are flattened from it. Lines
  // without a payment method get the translated label.
  rows_ = ReportChartData::flatten(read, ReportChartData::methodColours(read, palette), fallback,
                                   Translations::tr(QStringLiteral("sem_forma_pagamento")));
  report_ = std::move(read);
  ++reportGeneration_;
  // The state is complete before this point, so listeners notified below never see new rows beside
  // an old report.
  markSearched();
  notifyListeners();
}

}  // namespace zunaro
