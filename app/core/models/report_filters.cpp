/*
 * Holds the choices of a report screen and turns them into a request map. The setters keep the
 * chosen records and derive the id lists from them; toMap reads those public id lists and not the
 * records, so the lists decide what is sent. Choices that were not made are first written as null
 * and then dropped at the end.
 */
#include "models/report_filters.h"

#include "models/record_rules.h"
#include "utils/date_utils_app.h"
#include "utils/utils.h"

namespace zunaro {

namespace {

template <class T>
JsonArray recordIds(const std::vector<T>& records) {
  JsonArray list;
  for (const T& r : records) list.emplace_back(r.id);
  return list;
}

}  // namespace

ReportFilters::ReportFilters()
    : startDate(Utils::getFirstDayOfMonth() + QStringLiteral(" 00:00:00")),
      endDate(Utils::currentDate(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 23:59:59")) {}

void ReportFilters::setClients(std::optional<std::vector<Client>> clients) {
  clients_ = std::move(clients);
  // No choice gives no ids, whereas an empty choice gives an empty list, which toMap still sends.
  clientIds = record::idsOf(clients_, &Client::uuid);
}

void ReportFilters::setEmployees(std::optional<std::vector<User>> employees) {
  employees_ = std::move(employees);
  attendantIds = record::idsOf(employees_, &User::id);
}

JsonObject ReportFilters::toMap() const {
  JsonObject map;
  // The stored texts are in local time and are converted here, so the members keep what the screen
  // shows.
  map["start_date"] = jsonString(DateUtilsApp::convertToUtc(startDate));
  map["end_date"] = jsonString(DateUtilsApp::convertToUtc(endDate));
  map["status"] = status ? jsonString(toWire(*status)) : Json(nullptr);
  map["only_opened_orders"] = onlyOpenedOrders;
  map["origin"] = origin ? jsonString(toWire(*origin)) : Json(nullptr);
  map["client_ids"] = record::optionalListJson(clientIds);
  map["attendant_ids"] = record::optionalListJson(attendantIds);
  map["considers_item_date"] = considersItemDate;
  if (!categories.empty()) map["categories"] = recordIds(categories);
  if (!paymentMethods.empty()) map["payment_methods"] = recordIds(paymentMethods);
  // Drops status, origin and the id lists when null; the two flags are sent even when false.
  record::dropNullAndEmpty(map);
  return map;
}

}  // namespace zunaro
