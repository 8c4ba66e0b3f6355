/*
 * Holds the choices made on an order list and turns them into request fields. Dates are kept as
 * local text and converted to UTC only in toMap, which then drops unset entries.
 */
#include "models/order_filter.h"

#include "models/record_rules.h"
#include "utils/date_utils_app.h"
#include "utils/utils.h"

namespace zunaro {

namespace {

Json utcText(const std::optional<QString>& date) {
  // An unset date becomes empty text, which dropNullAndEmpty later removes with its key.
  if (!date || date->isEmpty()) return jsonString(QString());
  return jsonString(DateUtilsApp::convertToUtc(*date));
}

template <class T>
bool nullOrEmpty(const std::optional<T>& value) {
  return !value || value->empty();
}

bool nullOrEmptyText(const std::optional<QString>& value) {
  return !value || value->isEmpty();
}

}  // namespace

OrderFilter::OrderFilter(const std::optional<QString>& storedSort)
    : sortBy(resolveStoredSort(storedSort).sort) {}

OrderFilter::StoredSort OrderFilter::resolveStoredSort(const std::optional<QString>& stored) {
  if (!stored) return {};
  const std::optional<OrderSortType> named = enum_table::byName(kOrderSortTypeTable, *stored);
  // No stored text asks for no write-back; an unknown name gives alphabetical with both flags set.
  return {named.value_or(OrderSortType::alphabetical), true, !named.has_value()};
}

void OrderFilter::setClients(std::optional<std::vector<Client>> clients) {
  clients_ = std::move(clients);
  // Read from clients_, because the parameter has been moved from by now.
  clientIds = record::idsOf(clients_, &Client::uuid);
}

JsonObject OrderFilter::toMap() const {
  JsonObject map;
  map["name"] = record_fields::textJson(name);
  map["date_ini"] = utcText(dateIni);
  map["date_end"] = utcText(dateEnd);
  map["category_ids"] = record::optionalListJson(categoryIds);
  map["payment_ids"] = record::optionalListJson(paymentIds);
  map["client_ids"] = record::optionalListJson(clientIds);
  map["sort_by"] = jsonString(toWire(sortBy));
  map["attendant_ids"] = record::optionalListJson(attendantIds);
  record::dropNullAndEmpty(map);
  return map;
}

bool OrderFilter::isEmpty() const {
  return nullOrEmptyText(name) && nullOrEmptyText(dateIni) && nullOrEmptyText(dateEnd) &&
         nullOrEmpty(clientIds) && nullOrEmpty(categoryIds) && nullOrEmpty(paymentIds) &&
         nullOrEmpty(attendantIds);
}

void OrderFilter::setDateInMonth() {
  const QString today = Utils::currentDate(QStringLiteral("dd/MM/yyyy"));
  // Without a current date the earlier range is kept.
  if (today.isEmpty()) return;
  dateIni = today + QStringLiteral(" 00:00:00");
  dateEnd = today + QStringLiteral(" 23:59:59");
}

}  // namespace zunaro
