#pragma once

#include "models/company.h"
#include "models/user_permission_for_user.h"
#include "models/user_preferences.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace zunaro {

// A person who signs in: the owner, an employee or a member of the maker's
// staff. The signed-in user carries the whole company; toMap is the stored
// form kept under the preferences key "user".
class User {
 public:
  qint64 id{};  // 0: nobody is signed in
  QString name;
  QString email;
  std::optional<QString> photo;
  std::optional<QString> photoThumb;
  qint64 companyId{};
  QString type;                            // "owner", "admin", "waiter" or "admin_app"
  std::optional<QString> emailVerifiedAt;  // the server's text, carried
  qint64 status{};                         // 1 active, 2 inactive
  QDateTime createdAt{QDateTime::currentDateTime()};
  QDateTime updatedAt{QDateTime::currentDateTime()};
  std::optional<QDateTime> deletedAt;
  Company company;
  QList<UserPermissionForUser> permissions;
  UserPreferences preferences;

  static User fromMap(const Json& map);
  Json toMap() const;

  // Translation key of `typeDescription`: exact match of `type`.
  QString typeDescriptionKey() const;
  // The translated label of `type`.
  QString typeDescription() const;
};

}  // namespace zunaro
