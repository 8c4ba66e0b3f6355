#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace zunaro {

// A product category.
class Category {
 public:
  qint64 id{};
  QString name;
  QString icon;  // one emoji shown beside the name
  qint64 order{};
  qint64 companyId{};
  qint64 usersId{};
  QDateTime createdAt{QDateTime::currentDateTime()};
  QDateTime updatedAt{QDateTime::currentDateTime()};
  std::optional<QDateTime> deletedAt;
  // A new category shows everywhere; a read one only where the server says.
  bool showOnOnlineMenu{true};
  bool showOnMenuTable{true};
  bool activeOnMenu{true};

  // Tick in the multiple-choice category filter; never in JSON.
  bool isSelected{};

  static Category fromMap(const Json& map);
  Json toMap() const;
};

}  // namespace zunaro
