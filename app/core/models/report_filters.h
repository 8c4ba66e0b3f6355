#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "models/category.h"
#include "models/client.h"
#include "models/payment_method.h"
#include "models/user.h"
#include "utils/enum/order_origin_enum.h"
#include "utils/enum/order_status_enum.h"
#include "utils/json.h"

namespace zunaro {

// What the user chose on a report screen; its toMap joins the request.
class ReportFilters {
 public:
  // The period runs from the first day of the current month to the end of today.
  ReportFilters();

  QString startDate;  // local "dd/MM/yyyy HH:mm:ss"
  QString endDate;
  std::vector<Category> categories;
  std::vector<PaymentMethod> paymentMethods;
  std::optional<std::vector<QString>> clientIds;
  std::optional<std::vector<qint64>> attendantIds;
  std::optional<OrderStatusEnum> status;
  bool onlyOpenedOrders{};
  bool considersItemDate{};
  std::optional<OrderOriginEnum> origin;

  const std::optional<std::vector<Client>>& clients() const { return clients_; }
  const std::optional<std::vector<User>>& employees() const { return employees_; }
  // Keep the chosen records and set clientIds / attendantIds to their ids.
  void setClients(std::optional<std::vector<Client>> clients);
  void setEmployees(std::optional<std::vector<User>> employees);

  // start_date, end_date (UTC), status, only_opened_orders, origin,
  // client_ids, attendant_ids, considers_item_date, then categories and
  // payment_methods when chosen; nulls and empty texts left out.
  JsonObject toMap() const;

 private:
  std::optional<std::vector<Client>> clients_;
  std::optional<std::vector<User>> employees_;
};

}  // namespace zunaro
