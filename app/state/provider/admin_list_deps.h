#pragma once

#include <QString>

#include <functional>

namespace zunaro {

class Api;
class Feedback;

// What a back-office holder is given whatever its records: the REST client,
// the feedback and the signed-in user's hasAdminPermission.
struct AdminListDeps {
  Api* api{};
  Feedback* feedback{};
  std::function<bool(const QString& alias)> can{};
};

}  // namespace zunaro
