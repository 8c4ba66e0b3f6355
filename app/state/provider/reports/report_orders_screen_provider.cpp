/*
 * Builds the orders report's request from the shared filters and a product text of its own; paging
 * and sending are left to the base class. Changing the origin notifies listeners but starts no
 * search.
 */
#include "provider/reports/report_orders_screen_provider.h"

namespace zunaro {

ReportOrdersScreenProvider::ReportOrdersScreenProvider(Api& api, Feedback* feedback,
                                                       QObject* parent)
    : PagedReportProvider(api, feedback, policyOf(), &ReportService::getOrders, parent) {}

ReportPolicy ReportOrdersScreenProvider::policyOf() {
  return {.periodMessage = ReportPolicy::PeriodMessage::Translated};
}

void ReportOrdersScreenProvider::setOriginEnum(std::optional<OrderOriginEnum> origin) {
  filters().origin = origin;
  notifyListeners();
}

JsonObject ReportOrdersScreenProvider::searchBody() const {
  JsonObject body;
  // The status key is present either way: no choice is sent as an explicit null, not left out.
  if (filters().status) {
    body["status"] = jsonString(toWire(*filters().status));
  } else {
    body["status"] = nullptr;
  }
  body["page"] = 1;
  body["per_page"] = policy().perPage;
  body["product_query"] = jsonString(productText_.trimmed());
  // The filter's entries come last and would overwrite an equal key set above.
  for (const auto& entry : filters().toMap()) body[entry.key()] = entry.value();
  return body;
}

}  // namespace zunaro
