#include "provider/reports/report_orders_screen_provider.h"

namespace zunaro {

ReportOrdersScreenProvider::ReportOrdersScreenProvider(Api& api, Feedback* feedback,
                                                       QObject* parent)
    : PagedReportProvider(api, feedback, policyOf(), &ReportService::getOrders, parent) {}

ReportPolicy ReportOrdersScreenProvider::policyOf() {
  ReportPolicy policy;
  policy.perPage = 45;
  policy.periodMessage = ReportPolicy::PeriodMessage::Translated;
  policy.laterPage = ReportPolicy::LaterPageFailure::Alert;
  return policy;
}

void ReportOrdersScreenProvider::setStatusEnum(std::optional<OrderStatusEnum> status) {
  filters().status = status;
  notifyListeners();
}

void ReportOrdersScreenProvider::setOriginEnum(std::optional<OrderOriginEnum> origin) {
  filters().origin = origin;
  notifyListeners();
}

void ReportOrdersScreenProvider::setClients(std::vector<Client> clients) {
  filters().setClients(std::move(clients));
}

void ReportOrdersScreenProvider::setEmployees(std::vector<User> employees) {
  filters().setEmployees(std::move(employees));
}

void ReportOrdersScreenProvider::setPaymentMethods(const QList<PaymentMethod>& methods) {
  filters().paymentMethods.assign(methods.begin(), methods.end());
}

JsonObject ReportOrdersScreenProvider::searchBody() const {
  JsonObject body;
  if (filters().status) {
    body["status"] = jsonString(toWire(*filters().status));
  } else {
    body["status"] = nullptr;
  }
  body["page"] = 1;
  body["per_page"] = policy().perPage;
  body["product_query"] = jsonString(productText_.trimmed());
  for (const auto& entry : filters().toMap()) body[entry.key()] = entry.value();
  return body;
}

}  // namespace zunaro
