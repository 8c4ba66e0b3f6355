#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

#include "models/client.h"
#include "utils/enum/order_sort_type.h"
#include "utils/json.h"

namespace zunaro {

// What the user chose on an order list; its toMap joins the list request.
// The board's sort order survives restarts in the preferences store.
class OrderFilter {
 public:
  // Reads the stored sort order (key "orderSortType").
  OrderFilter();

  std::optional<QString> name;
  std::optional<QString> dateIni;  // local "dd/MM/yyyy HH:mm:ss"
  std::optional<QString> dateEnd;
  std::optional<std::vector<qint64>> categoryIds;
  std::optional<std::vector<qint64>> paymentIds;
  std::optional<std::vector<QString>> clientIds;
  OrderSortType sortBy{OrderSortType::alphabetical};
  std::optional<std::vector<qint64>> attendantIds;

  const std::optional<std::vector<Client>>& clients() const { return clients_; }
  // Keeps the clients and sets clientIds to their ids, in order.
  void setClients(std::optional<std::vector<Client>> clients);

  // name, date_ini, date_end (UTC), category_ids, payment_ids, client_ids,
  // sort_by, attendant_ids; nulls and empty texts left out, empty lists kept.
  JsonObject toMap() const;

  // No filter chosen at all (the sort order does not count). The board keeps
  // its offline copy only while this holds.
  bool isEmpty() const;

  // The closed and archived lists open on the current day.
  void setDateInMonth();

  // Stores the sort order under "orderSortType"; a failure is ignored.
  void _saveFilter() const;

  // The sort order for a stored text, and whether it must be written back
  // (a text that names no member is replaced by `alphabetical`).
  static std::pair<OrderSortType, bool> resolveStoredSort(const std::optional<QString>& stored);

 private:
  std::optional<std::vector<Client>> clients_;
};

}  // namespace zunaro
