#pragma once

#include "utils/json.h"

#include <QDateTime>

#include <optional>

namespace zunaro {

// The user's own display switches, saved per user on the server.
class UserPreferences {
 public:
  qint64 id{};
  qint64 usersId{};
  bool hideEditOrderButton{false};
  bool hideRetroactiveFields{false};
  bool hideQuickSaleButton{false};
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;

  static UserPreferences fromMap(const Json& map);
  Json toMap() const;
};

}  // namespace zunaro
