#include "models/report_filters.h"

#include "models/record_rules.h"
#include "utils/date_utils_app.h"
#include "utils/utils.h"

namespace zunaro {

namespace {

Json textList(const std::optional<std::vector<QString>>& values) {
  if (!values) return nullptr;
  JsonArray list;
  for (const QString& v : *values) list.push_back(jsonString(v));
  return list;
}

Json idList(const std::optional<std::vector<qint64>>& values) {
  if (!values) return nullptr;
  JsonArray list;
  for (const qint64 v : *values) list.emplace_back(v);
  return list;
}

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
  if (!clients_) {
    clientIds.reset();
    return;
  }
  std::vector<QString> ids;
  for (const Client& c : *clients_) ids.push_back(c.uuid);
  clientIds = std::move(ids);
}

void ReportFilters::setEmployees(std::optional<std::vector<User>> employees) {
  employees_ = std::move(employees);
  if (!employees_) {
    attendantIds.reset();
    return;
  }
  std::vector<qint64> ids;
  for (const User& u : *employees_) ids.push_back(u.id);
  attendantIds = std::move(ids);
}

JsonObject ReportFilters::toMap() const {
  JsonObject map;
  map["start_date"] = jsonString(DateUtilsApp::convertToUtc(startDate));
  map["end_date"] = jsonString(DateUtilsApp::convertToUtc(endDate));
  map["status"] = status ? jsonString(toWire(*status)) : Json(nullptr);
  map["only_opened_orders"] = onlyOpenedOrders;
  map["origin"] = origin ? jsonString(toWire(*origin)) : Json(nullptr);
  map["client_ids"] = textList(clientIds);
  map["attendant_ids"] = idList(attendantIds);
  map["considers_item_date"] = considersItemDate;
  if (!categories.empty()) map["categories"] = recordIds(categories);
  if (!paymentMethods.empty()) map["payment_methods"] = recordIds(paymentMethods);
  record::dropNullAndEmpty(map);
  return map;
}

}  // namespace zunaro
