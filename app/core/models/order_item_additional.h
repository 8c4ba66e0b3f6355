#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>

namespace zunaro {

// One chosen additional of an order line.
class OrderItemAdditional {
 public:
  OrderItemAdditional() = default;

  QString name;
  double value{};  // price per unit
  double cost{};
  qint64 additionalId{};
  qint64 orderItemsId{};
  qint64 usersId{};
  QDateTime updatedAt{QDateTime::currentDateTime()};
  QDateTime createdAt{QDateTime::currentDateTime()};
  qint64 id{};
  qint64 amount{1};  // 0 or absent reads as 1

  static OrderItemAdditional fromMap(const Json& map);
  Json toMap() const;

 private:
  // fromMap sets every date itself: it skips the clock reads of the public
  // constructor.
  struct Unset {};
  explicit OrderItemAdditional(Unset) : updatedAt(), createdAt() {}
};

}  // namespace zunaro
