#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "models/client.h"
#include "utils/enum/order_sort_type.h"
#include "utils/json.h"

namespace zunaro {

// What the user chose on an order list; its toMap joins the list request.
// The board's sort order survives restarts in the preferences store under
// kSortKey; the holder that owns the filter reads and writes it there
// (state's filter_preferences), the record only interprets the text.
class OrderFilter {
 public:
  static constexpr const char* kSortKey = "orderSortType";

  // Sorted alphabetically, everything else unset.
  OrderFilter() = default;
  // The sort order from the text stored under kSortKey (see resolveStoredSort).
  explicit OrderFilter(const std::optional<QString>& storedSort);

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

  // What a stored sort text means. Whenever a text was stored the result is
  // written back at once; a text that names no member (exact comparison)
  // gives `alphabetical` and `unknown`, which the caller reports.
  struct StoredSort {
    OrderSortType sort{OrderSortType::alphabetical};
    bool writeBack{};
    bool unknown{};
  };
  static StoredSort resolveStoredSort(const std::optional<QString>& stored);

 private:
  std::optional<std::vector<Client>> clients_;
};

}  // namespace zunaro
