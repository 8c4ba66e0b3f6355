#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "models/payment_method.h"
#include "utils/enum/prepaid_movement_type_enum.h"
#include "utils/json.h"

namespace zunaro {

// Who made a prepaid movement.
class ClientPrepaidMovementUser {
 public:
  QString name;

  static ClientPrepaidMovementUser fromMap(const Json& map);
};

// One entry of a client's prepaid statement.
class ClientPrepaidMovement {
 public:
  PrepaidMovementTypeEnum type{PrepaidMovementTypeEnum::other};
  double value{};
  double balanceAfter{};
  bool isCredit{true};
  std::optional<QString> orderId;
  std::optional<QString> observations;
  std::optional<QDateTime> eventDate;
  std::optional<PaymentMethod> paymentMethod;
  std::optional<ClientPrepaidMovementUser> user;

  static ClientPrepaidMovement fromMap(const Json& map);

  bool hasOrder() const { return orderId && !orderId->isEmpty(); }
};

// A client's prepaid balance and its movements.
class ClientPrepaidStatement {
 public:
  double balance{};
  std::vector<ClientPrepaidMovement> movements;

  // "movements" may be a plain list or a paged object holding it in "data".
  static ClientPrepaidStatement fromMap(const Json& map);
};

}  // namespace zunaro
