#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace zunaro {

// One row of the company's delivery fees by neighbourhood. An empty `uuid`
// is a row not yet saved.
class NeighborhoodDeliveryPrice {
 public:
  QString uuid;
  qint64 companyId{};
  qint64 usersId{};
  QString country;
  QString state;
  QString city;
  QString neighborhood;
  double price{};
  QDateTime createdAt{QDateTime::currentDateTime()};
  QDateTime updatedAt{QDateTime::currentDateTime()};
  std::optional<QDateTime> deletedAt;

  static NeighborhoodDeliveryPrice fromMap(const Json& map);
  Json toMap() const;
};

}  // namespace zunaro
