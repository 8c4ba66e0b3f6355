#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "utils/files/file_utils.h"

namespace zunaro {

class Api;
class Feedback;

// What the client list, its form and its pickers use.
struct ClientListDeps {
  Api* api{};
  Feedback* feedback{};
  // hasAdminPermission of the signed-in user.
  std::function<bool(const QString& alias)> can{};
  // The signed-in user's company (the form's `company_id`).
  std::optional<qint64> companyId{};
  // Where exports are saved.
  FileAccess files{};
};

}  // namespace zunaro
