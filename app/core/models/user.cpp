/*
 * Converts a user between its JSON record and the typed object, and turns its type into a label.
 * Reading and writing use the same keys, so a record written here can be read back, and the nested
 * company, permissions and preferences go through their own conversions. The label is found in two
 * steps: type to translation key, then key to text.
 */
#include "models/user.h"

#include "models/record_rules.h"
#include "translations/translations.h"
#include "utils/convert.h"

namespace zunaro {

User User::fromMap(const Json& map) {
  MapFields at(map);
  User u;
  u.id = Convert::toIntOrZero(at("id"));
  u.name = Convert::toStringOrEmpty(at("name"));
  u.email = Convert::toStringOrEmpty(at("email"));
  u.photo = Convert::toStringOrNull(at("photo"));
  u.photoThumb = Convert::toStringOrNull(at("photo_thumb"));
  u.companyId = Convert::toIntOrZero(at("company_id"));
  u.type = Convert::toStringOrEmpty(at("type"));
  u.emailVerifiedAt = Convert::toStringOrNull(at("email_verified_at"));
  u.status = Convert::toIntOrZero(at("status"));
  // These two dates fall back to the current time, while the deletion date may stay empty, so a
  // user without one is not given one.
  u.createdAt = Convert::toDateTimeOrNow(at("created_at"));
  u.updatedAt = Convert::toDateTimeOrNow(at("updated_at"));
  u.deletedAt = Convert::toDateTimeOrNull(at("deleted_at"));
  // Anything but a JSON object here leaves the default-constructed company in place; preferences
  // below follow the same rule.
  if (const Json& company = at("company"); company.is_object()) {
    u.company = Company::fromMap(company);
  }
  record::readListInto(u.permissions, at("permissions"));
  if (const Json& preferences = at("preferences"); preferences.is_object()) {
    u.preferences = UserPreferences::fromMap(preferences);
  }
  return u;
}

Json User::toMap() const {
  using namespace record_fields;
  JsonObject m;
  m["id"] = id;
  m["name"] = textJson(name);
  m["email"] = textJson(email);
  m["photo"] = textJson(photo);
  m["photo_thumb"] = textJson(photoThumb);
  m["company_id"] = companyId;
  m["type"] = textJson(type);
  m["email_verified_at"] = textJson(emailVerifiedAt);
  m["status"] = status;
  m["created_at"] = dateJson(createdAt);
  m["updated_at"] = dateJson(updatedAt);
  m["deleted_at"] = dateJson(deletedAt);
  m["company"] = company.toMap();
  m["permissions"] = record::writeList(permissions);
  m["preferences"] = preferences.toMap();
  return m;
}

QString User::typeDescriptionKey() const {
  // The comparison is case-sensitive: "admin" gives "administrador", but "Admin" falls through to
  // "nao_definido", as an empty type does.
  if (type == QLatin1String("owner")) return QStringLiteral("proprietario");
  if (type == QLatin1String("admin")) return QStringLiteral("administrador");
  if (type == QLatin1String("waiter")) return QStringLiteral("garcom");
  if (type == QLatin1String("admin_app")) return QStringLiteral("adm_tarvix");
  return QStringLiteral("nao_definido");
}

QString User::typeDescription() const {
  return Translations::tr(typeDescriptionKey());
}

}  // namespace zunaro
