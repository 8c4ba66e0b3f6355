/*
 * Registers the HTTP routes of two catalogues, delivery prices by neighbourhood and permissions
 * with their groups, on a server whose store keeps the rows as JSON objects. Apart from the two
 * `_test/` generators, the handlers run behind a wrapper that first resolves the caller from the
 * request and refuses with 401, 403 or 404. A create or change then works on a copy of a row: an
 * apply function checks the body, collects the messages and touches the copy only when there are
 * none, after which the handler hands the copy to the store. The handlers hold the server by
 * reference, so it has to outlive its routes.
 */
#include "standin_record_catalogues.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUuid>

#include <optional>

#include "standin_server.h"
#include "standin_session.h"

namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace {

// Names of the row sets inside the store, not route paths: groups are stored under
// `permission_groups` but served under `permission-groups`.
const QString kCataloguePriceRows = u"delivery-neighborhood-prices"_s;
const QString kCatalogueGroupRows = u"permission_groups"_s;
const QString kCataloguePermissionRows = u"permissions"_s;

// UTC with milliseconds, so the text does not depend on the time zone of the machine.
QString catalogueNow() {
  return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// The signed-in user of the request; none without a valid token.
std::optional<QJsonObject> catalogueCaller(StandinServer& server, const StandinRequest& request) {
  // Looked up again on each request among the server's child objects; with no sessions object
  // there the id stays 0 and the caller counts as not signed in.
  auto* sessions = server.findChild<StandinSessions*>();
  const qint64 userId = sessions ? sessions->userFor(request) : 0;
  if (userId == 0) return std::nullopt;
  // A user id whose row comes back empty still yields a set optional. The wrappers' next checks
  // then refuse it: company 0 gives 404 on the price routes, an empty type gives 403 on the
  // permission routes.
  return server.store().row(u"users"_s, userId);
}

// Decides who may write prices. A missing type reads as an empty string and is refused.
bool catalogueManager(const QJsonObject& user) {
  const QString type = user.value("type"_L1).toString();
  return type == u"owner" || type == u"admin" || type == u"admin_app";
}

// Narrower than catalogueManager: an `owner` or `admin` of a company does not pass, because the
// permission catalogue is shared by all companies.
bool catalogueStaff(const QJsonObject& user) {
  return user.value("type"_L1).toString() == u"admin_app";
}

// A number sent as a number; text is no price.
std::optional<double> neighborhoodPriceOf(const QJsonValue& value) {
  // isDouble() holds for whole numbers too, so 5 and 5.25 both pass, while "5.25", null and a
  // missing field give no value.
  if (!value.isDouble()) return std::nullopt;
  return value.toDouble();
}

// Returns a position in the given array, not a row id, so it is valid just for that same array. An
// entry of another company gives -1 exactly like an unknown uuid, and the routes answer 404 for
// both.
qsizetype indexOfPrice(const QJsonArray& rows, const QString& uuid, qint64 companyId) {
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const QJsonObject row = rows.at(i).toObject();
    // An empty uuid matches nothing; otherwise it would hit a row that has no uuid, since that
    // also reads as an empty string.
    if (!uuid.isEmpty() && row.value("uuid"_L1).toString() == uuid &&
        row.value("company_id"_L1).toInteger() == companyId) {
      return i;
    }
  }
  return -1;
}

// A number, null or missing field gives an empty string, so the length checks of the callers treat
// a wrong type like an absent value. Trimming comes first, so blanks do not count towards a
// length.
QString catalogueText(const QJsonObject& body, QLatin1StringView key) {
  return body.value(key).toString().trimmed();
}

// What is wrong with a price entry's body, or nothing; `entry` gets the
// fields.
QStringList applyPriceFields(QJsonObject& entry, const QJsonObject& body, const QJsonArray& rows,
                             qint64 companyId) {
  // Messages are collected rather than returned one at a time, so a form can show all its mistakes
  // from one reply.
  QStringList errors;
  // Upper case before the checks, so "br" meets the rule for BR below and is stored as "BR".
  const QString country = catalogueText(body, "country"_L1).toUpper();
  const QString state = catalogueText(body, "state"_L1).toUpper();
  const QString city = catalogueText(body, "city"_L1);
  const QString neighborhood = catalogueText(body, "neighborhood"_L1);
  if (country.size() != 2) errors << u"Informe o país"_s;
  // Two to 20 characters, but exactly two for Brazil: "SP" passes with BR, "São Paulo" does not,
  // though its nine characters would pass with another country.
  if (state.size() < 2 || (country == u"BR" && state.size() != 2) || state.size() > 20) {
    errors << u"Informe o estado"_s;
  }
  if (city.isEmpty()) errors << u"Informe a cidade"_s;
  if (neighborhood.isEmpty()) errors << u"Informe o bairro"_s;
  const std::optional<double> price = neighborhoodPriceOf(body.value("price"_L1));
  // The test for a missing price comes first, since dereferencing an empty optional is undefined.
  // 0 and -1 get the first message, 100000 the second, and 99999.99 still passes.
  if (!price || *price <= 0) {
    errors << u"Informe um valor válido"_s;
  } else if (*price > 99999.99) {
    errors << u"O valor máximo é 99.999,99"_s;
  }
  // The entry's own uuid, which has to be set before this call: a changed entry skips its own
  // stored row below, so saving it unchanged is no duplicate, while a new one carries a fresh uuid
  // and is compared with all rows of the company.
  const QString uuid = entry.value("uuid"_L1).toString();
  for (const QJsonValue& value : rows) {
    const QJsonObject row = value.toObject();
    if (row.value("company_id"_L1).toInteger() != companyId) continue;
    if (row.value("uuid"_L1).toString() == uuid) continue;
    // A duplicate is the same country, state, city and neighbourhood, ignoring case: "centro"
    // clashes with "Centro" of the same city. The price plays no part, and other companies may
    // price the same place.
    if (row.value("country"_L1).toString().compare(country, Qt::CaseInsensitive) == 0 &&
        row.value("state"_L1).toString().compare(state, Qt::CaseInsensitive) == 0 &&
        row.value("city"_L1).toString().compare(city, Qt::CaseInsensitive) == 0 &&
        row.value("neighborhood"_L1).toString().compare(neighborhood, Qt::CaseInsensitive) == 0) {
      errors << u"Este bairro já tem um preço cadastrado"_s;
      // One clash is enough; further matches would repeat the same message.
      break;
    }
  }
  // Nothing has been written to `entry` up to here, so a refused body leaves it as it was. Passing
  // this line also proves that `price` holds a value for the dereference below.
  if (!errors.isEmpty()) return errors;
  entry.insert(u"country"_s, country);
  entry.insert(u"state"_s, state);
  entry.insert(u"city"_s, city);
  entry.insert(u"neighborhood"_s, neighborhood);
  entry.insert(u"price"_s, *price);
  entry.insert(u"updated_at"_s, catalogueNow());
  return errors;
}

// Starts an entry without place or price, which the caller fills in. The uuid is made here because
// applyPriceFields compares by it, and the null `deleted_at` is what lets the list route show the
// row.
QJsonObject newPriceEntry(qint64 companyId, qint64 userId) {
  const QString now = catalogueNow();
  return QJsonObject{{u"uuid"_s, QUuid::createUuid().toString(QUuid::WithoutBraces)},
                     {u"company_id"_s, companyId},
                     {u"users_id"_s, userId},
                     {u"created_at"_s, now},
                     {u"updated_at"_s, now},
                     {u"deleted_at"_s, QJsonValue::Null}};
}

// The permission as the lists answer it: with its group's map.
QJsonObject permissionWithGroup(StandinServer& server, QJsonObject permission) {
  // `permission` is a copy, so the group map goes into the reply and not into the stored row,
  // which keeps just the group's id. A null id and an id without a group row both answer a null
  // `permission_group`.
  const QJsonValue groupId = permission.value("permission_group_id"_L1);
  const QJsonObject group = groupId.isDouble()
                                ? server.store().row(kCatalogueGroupRows, groupId.toInteger())
                                : QJsonObject{};
  permission.insert(u"permission_group"_s, group.isEmpty() ? QJsonValue() : QJsonValue(group));
  return permission;
}

// Same contract as applyPriceFields: the messages come back, and `group` changes only when there
// are none. Fields not named here, such as `order` and `created_at`, survive a change. `language`
// is not checked; a missing one is stored as an empty string.
QStringList applyGroupFields(QJsonObject& group, const QJsonObject& body) {
  QStringList errors;
  const QString description = catalogueText(body, "description"_L1);
  if (description.size() < 5) errors << u"Informe a descrição"_s;
  if (!errors.isEmpty()) return errors;
  group.insert(u"description"_s, description);
  group.insert(u"language"_s, body.value("language"_L1).toString());
  group.insert(u"updated_at"_s, catalogueNow());
  return errors;
}

// Checks a permission's body against the store as well as by itself, and writes to `permission`
// only when no message was added. All the fields are written each time, so a PUT body has to bring
// the whole form, not just the part that changed.
QStringList applyPermissionFields(StandinServer& server, QJsonObject& permission,
                                  const QJsonObject& body) {
  QStringList errors;
  const QString title = catalogueText(body, "title"_L1);
  const QString alias = catalogueText(body, "alias"_L1);
  const QString description = catalogueText(body, "description"_L1);
  if (title.size() < 5) errors << u"Informe o título"_s;
  // The chain adds at most one message about the alias: "a b" is reported as too short and not
  // also for its blank. The store is searched only for an alias that is otherwise well formed.
  if (alias.size() < 5 || alias.size() > 50) {
    errors << u"O alias deve ter de 5 a 50 caracteres"_s;
  } else if (alias.contains(QRegularExpression(u"\\s"_s))) {
    errors << u"O alias não pode conter espaços"_s;
  } else {
    for (const QJsonValue& value : server.store().rows(kCataloguePermissionRows)) {
      const QJsonObject row = value.toObject();
      // The comparison respects case, so "Orders" and "orders" are different aliases. The id test
      // lets a permission keep its own alias on a change; a new one has no id yet, which reads as
      // 0, so it is compared with each row whose id is not 0.
      if (row.value("alias"_L1).toString() == alias &&
          row.value("id"_L1).toInteger() != permission.value("id"_L1).toInteger()) {
        errors << u"Este alias já está em uso"_s;
        break;
      }
    }
  }
  if (description.size() < 15) errors << u"Informe a descrição"_s;
  const QJsonValue groupId = body.value("permission_group_id"_L1);
  // The group is optional: null or a missing field passes. Anything else has to be a number naming
  // an existing group, so the text "3" is refused even if group 3 exists.
  if (!groupId.isNull() && !groupId.isUndefined() &&
      (!groupId.isDouble() ||
       server.store().row(kCatalogueGroupRows, groupId.toInteger()).isEmpty())) {
    errors << u"Grupo de permissão inválido"_s;
  }
  if (!errors.isEmpty()) return errors;
  permission.insert(u"title"_s, title);
  permission.insert(u"alias"_s, alias);
  permission.insert(u"description"_s, description);
  permission.insert(u"language"_s, body.value("language"_L1).toString());
  // Stores null when no group was sent, so a PUT without the field takes the permission out of its
  // group.
  permission.insert(u"permission_group_id"_s,
                    groupId.isDouble() ? QJsonValue(groupId.toInteger()) : QJsonValue());
  permission.insert(u"updated_at"_s, catalogueNow());
  return errors;
}

}  // namespace

// Each handler receives the already resolved user and takes the company from that row, not from
// the body, which keeps one company from reaching another's entries.
void addNeighborhoodPriceRoutes(StandinServer& server) {
  using Handler = std::function<StandinReply(const StandinRequest&, const QJsonObject& user)>;
  // A signed-in user of a company; writes also need the manager check.
  auto call = [&server](bool write, Handler handler) {
    // The returned closure runs long after `call` has ended, so it owns `write` and the handler;
    // just the server is held by reference.
    return [&server, write, handler = std::move(handler)](const StandinRequest& request) {
      const std::optional<QJsonObject> user = catalogueCaller(server, request);
      if (!user) return StandinReply::error(401, u"Unauthenticated."_s);
      // Covers a null or missing company as well, since both read as 0. This test precedes the
      // manager check, so a waiter without a company gets 404 rather than 403.
      if (user->value("company_id"_L1).toInteger() <= 0) {
        return StandinReply::error(404, u"Empresa não encontrada"_s);
      }
      if (write && !catalogueManager(*user)) return StandinReply::error(403, u"Sem permissão"_s);
      return handler(request, *user);
    };
  };

  server.route(
      "POST", u"delivery-neighborhood-prices/list"_s,
      call(false, [&server](const StandinRequest& request, const QJsonObject& user) {
        const qint64 company = user.value("company_id"_L1).toInteger();
        // A body that is no JSON object gives an empty query here and the default page below, so
        // listing works without any body.
        const QString query = request.field(u"query"_s).toString().trimmed();
        QJsonArray rows;
        for (const QJsonValue& value : server.store().rows(kCataloguePriceRows)) {
          const QJsonObject row = value.toObject();
          if (row.value("company_id"_L1).toInteger() != company) continue;
          // A row is live when `deleted_at` is null or absent; any other value hides it.
          if (!row.value("deleted_at"_L1).isNull() && !row.value("deleted_at"_L1).isUndefined()) {
            continue;
          }
          // An empty query keeps all rows. Otherwise a part of the city or of the neighbourhood is
          // enough: "cent" finds "Centro".
          if (!query.isEmpty() &&
              !row.value("city"_L1).toString().contains(query, Qt::CaseInsensitive) &&
              !row.value("neighborhood"_L1).toString().contains(query, Qt::CaseInsensitive)) {
            continue;
          }
          rows.append(row);
        }
        // Filtering comes before paging, so `total` and `last_page` count the matching rows of
        // this company and not the whole store.
        return StandinReply::envelope(pagedData(rows, PageRequest::fromBody(request.json())));
      }));
  server.route(
      "POST", u"delivery-neighborhood-prices/"_s,
      call(true, [&server](const StandinRequest& request, const QJsonObject& user) {
        // Refuses arrays and unreadable JSON with one clear message; toObject() would turn them
        // into an empty object and report each field as missing.
        if (!request.json().isObject()) {
          return StandinReply::validation(u"Dados inválidos"_s, {u"Envie o preço como JSON"_s});
        }
        const qint64 company = user.value("company_id"_L1).toInteger();
        QJsonObject entry = newPriceEntry(company, user.value("id"_L1).toInteger());
        const QStringList errors = applyPriceFields(
            entry, request.json().toObject(), server.store().rows(kCataloguePriceRows), company);
        if (!errors.isEmpty()) return StandinReply::validation(u"Dados inválidos"_s, errors);
        // Answers the row that the store returns, not the local `entry`.
        return StandinReply::envelope(server.store().insertRow(kCataloguePriceRows, entry), 201,
                                      u"Criado"_s);
      }));
  server.route("PUT", u"delivery-neighborhood-prices/{uuid}"_s,
               call(true, [&server](const StandinRequest& request, const QJsonObject& user) {
                 const qint64 company = user.value("company_id"_L1).toInteger();
                 // One snapshot serves both the lookup and the duplicate check, and `at` is an
                 // index into it.
                 QJsonArray rows = server.store().rows(kCataloguePriceRows);
                 const qsizetype at = indexOfPrice(rows, request.args.value(0), company);
                 if (at < 0) return StandinReply::error(404, u"Preço não encontrado"_s);
                 if (!request.json().isObject()) {
                   return StandinReply::validation(u"Dados inválidos"_s,
                                                   {u"Envie o preço como JSON"_s});
                 }
                 // Starting from the stored row keeps its id, uuid, creator and `created_at`; the
                 // body overwrites just the place, the price and `updated_at`.
                 QJsonObject entry = rows.at(at).toObject();
                 const QStringList errors =
                     applyPriceFields(entry, request.json().toObject(), rows, company);
                 if (!errors.isEmpty())
                   return StandinReply::validation(u"Dados inválidos"_s, errors);
                 server.store().replaceRow(kCataloguePriceRows, entry);
                 return StandinReply::envelope(entry);
               }));
  server.route("DELETE", u"delivery-neighborhood-prices/{uuid}"_s,
               call(true, [&server](const StandinRequest& request, const QJsonObject& user) {
                 const QJsonArray rows = server.store().rows(kCataloguePriceRows);
                 const qsizetype at = indexOfPrice(rows, request.args.value(0),
                                                   user.value("company_id"_L1).toInteger());
                 if (at < 0) return StandinReply::error(404, u"Preço não encontrado"_s);
                 // The path carries the uuid but the store removes by numeric id, so the id is
                 // read from the row found above.
                 server.store().removeRow(kCataloguePriceRows,
                                          rows.at(at).toObject().value("id"_L1).toInteger());
                 return StandinReply::envelope(QJsonValue::Null, 200, u"Registro excluído"_s);
               }));

  // Registered without the `call` wrapper, so it needs no token, and the rows skip
  // applyPriceFields with its duplicate check.
  server.route("POST", u"_test/delivery-neighborhood-prices/generate"_s,
               [&server](const StandinRequest& request) {
                 // A missing or non-numeric `count` reads as 0: nothing is inserted and the reply
                 // says 0. The company defaults to 1.
                 const int count = request.field(u"count"_s).toInt();
                 const qint64 company = request.field(u"company_id"_s).toInteger(1);
                 for (int i = 1; i <= count; ++i) {
                   QJsonObject entry = newPriceEntry(company, 1);
                   entry.insert(u"country"_s, u"BR"_s);
                   entry.insert(u"state"_s, u"SP"_s);
                   entry.insert(u"city"_s, u"São Paulo"_s);
                   // Padded to four digits, so 7 becomes "Bairro 0007" and names sort in number
                   // order up to 9999. Numbering starts at 1 on each call.
                   entry.insert(u"neighborhood"_s, u"Bairro %1"_s.arg(i, 4, 10, QChar(u'0')));
                   // Prices cycle in steps of 0.25: 5.25 for entry 1, 14.75 for entry 39, then
                   // 5.00 for entry 40.
                   entry.insert(u"price"_s, 5 + (i % 40) * 0.25);
                   server.store().insertRow(kCataloguePriceRows, entry);
                 }
                 return StandinReply::envelope(QJsonObject{{u"count"_s, count}});
               });
}

void addPermissionCatalogueRoutes(StandinServer& server) {
  using Handler = std::function<StandinReply(const StandinRequest&)>;
  // Counterpart of the price routes' `call`: no company is required, reads need the same right as
  // writes, and the handler does not get the user.
  auto staff = [&server](Handler handler) {
    return [&server, handler = std::move(handler)](const StandinRequest& request) {
      const std::optional<QJsonObject> user = catalogueCaller(server, request);
      if (!user) return StandinReply::error(401, u"Unauthenticated."_s);
      if (!catalogueStaff(*user)) return StandinReply::error(403, u"Sem permissão"_s);
      return handler(request);
    };
  };
  // Captures nothing, so the handlers below can each keep their own copy after this function
  // returns.
  auto bodyRefusal = [] {
    return StandinReply::validation(u"Dados inválidos"_s, {u"Envie os dados como JSON"_s});
  };

  server.route("POST", u"permission-groups/list"_s, staff([&server](const StandinRequest& request) {
                 const QJsonArray rows = server.store().rows(kCatalogueGroupRows);
                 const QJsonObject body = request.json().toObject();
                 // Without paging asked for, every group on one page.
                 PageRequest page = PageRequest::fromBody(request.json());
                 if (!body.contains(u"page"_s) && !body.contains(u"per_page"_s)) {
                   // The lower bound of 1 matters for an empty store, because pagedData divides by
                   // perPage. With 60 groups the page holds all 60 instead of the default 45.
                   page.perPage = std::max<int>(1, int(rows.size()));
                 }
                 return StandinReply::envelope(pagedData(rows, page));
               }));
  server.route("POST", u"permission-groups/"_s,
               staff([&server, bodyRefusal](const StandinRequest& request) {
                 if (!request.json().isObject()) return bodyRefusal();
                 const QString now = catalogueNow();
                 // `order` is set once, here, from the store's next id; applyGroupFields never
                 // touches it.
                 QJsonObject group{{u"order"_s, server.store().nextId(kCatalogueGroupRows)},
                                   {u"created_at"_s, now}};
                 const QStringList errors = applyGroupFields(group, request.json().toObject());
                 if (!errors.isEmpty())
                   return StandinReply::validation(u"Dados inválidos"_s, errors);
                 return StandinReply::envelope(server.store().insertRow(kCatalogueGroupRows, group),
                                               201, u"Criado"_s);
               }));
  server.route("PUT", u"permission-groups/{id}"_s,
               staff([&server, bodyRefusal](const StandinRequest& request) {
                 QJsonObject group =
                     server.store().row(kCatalogueGroupRows, request.args.value(0).toLongLong());
                 // A path segment that is not a number becomes 0 and is looked up as id 0. The
                 // lookup comes before the body check, so an unknown group answers 404 whatever
                 // was sent.
                 if (group.isEmpty()) return StandinReply::error(404, u"Grupo não encontrado"_s);
                 if (!request.json().isObject()) return bodyRefusal();
                 const QStringList errors = applyGroupFields(group, request.json().toObject());
                 if (!errors.isEmpty())
                   return StandinReply::validation(u"Dados inválidos"_s, errors);
                 server.store().replaceRow(kCatalogueGroupRows, group);
                 return StandinReply::envelope(group);
               }));
  server.route("DELETE", u"permission-groups/{id}"_s,
               staff([&server](const StandinRequest& request) {
                 const qint64 id = request.args.value(0).toLongLong();
                 if (server.store().row(kCatalogueGroupRows, id).isEmpty()) {
                   return StandinReply::error(404, u"Grupo não encontrado"_s);
                 }
                 for (const QJsonValue& value : server.store().rows(kCataloguePermissionRows)) {
                   // The default of -1 keeps permissions without a group apart: a null id would
                   // otherwise read as 0. The search protects permissions from being left with the
                   // id of a removed group.
                   if (value.toObject().value("permission_group_id"_L1).toInteger(-1) == id) {
                     return StandinReply::validation(u"Grupo em uso"_s,
                                                     {u"O grupo possui permissões vinculadas"_s});
                   }
                 }
                 server.store().removeRow(kCatalogueGroupRows, id);
                 return StandinReply::envelope(QJsonValue::Null, 200, u"Grupo excluído"_s);
               }));

  server.route(
      "POST", u"permissions/list"_s, staff([&server](const StandinRequest& request) {
        QJsonArray rows;
        for (const QJsonValue& value : server.store().rows(kCataloguePermissionRows)) {
          // The group is joined to each row before paging, so this costs a store lookup for each
          // permission that has a group, also for those outside the requested page.
          rows.append(permissionWithGroup(server, value.toObject()));
        }
        return StandinReply::envelope(pagedData(rows, PageRequest::fromBody(request.json())));
      }));
  server.route(
      "POST", u"permissions/"_s, staff([&server, bodyRefusal](const StandinRequest& request) {
        if (!request.json().isObject()) return bodyRefusal();
        // No id yet, which is how the alias check knows that there is no own row to skip.
        QJsonObject permission{{u"created_at"_s, catalogueNow()}};
        const QStringList errors =
            applyPermissionFields(server, permission, request.json().toObject());
        if (!errors.isEmpty()) return StandinReply::validation(u"Dados inválidos"_s, errors);
        const QJsonObject stored = server.store().insertRow(kCataloguePermissionRows, permission);
        // The group map is added after storing, so it appears in the reply without being saved.
        return StandinReply::envelope(permissionWithGroup(server, stored), 201, u"Criado"_s);
      }));
  server.route(
      "PUT", u"permissions/{id}"_s, staff([&server, bodyRefusal](const StandinRequest& request) {
        QJsonObject permission =
            server.store().row(kCataloguePermissionRows, request.args.value(0).toLongLong());
        if (permission.isEmpty()) {
          return StandinReply::error(404, u"Permissão não encontrada"_s);
        }
        if (!request.json().isObject()) return bodyRefusal();
        const QStringList errors =
            applyPermissionFields(server, permission, request.json().toObject());
        if (!errors.isEmpty()) return StandinReply::validation(u"Dados inválidos"_s, errors);
        server.store().replaceRow(kCataloguePermissionRows, permission);
        // As on creation, the map is added to a copy after the row was replaced.
        return StandinReply::envelope(permissionWithGroup(server, permission));
      }));
  server.route("DELETE", u"permissions/{id}"_s, staff([&server](const StandinRequest& request) {
                 const qint64 id = request.args.value(0).toLongLong();
                 // The result of removeRow tells whether there was such a row, so no lookup is
                 // needed first.
                 if (!server.store().removeRow(kCataloguePermissionRows, id)) {
                   return StandinReply::error(404, u"Permissão não encontrada"_s);
                 }
                 return StandinReply::envelope(QJsonValue::Null, 200, u"Permissão excluída"_s);
               }));

  // Open without a token like the price generator. It skips applyPermissionFields, so aliases such
  // as "generated_0001" are not checked for being in use, and the null group makes the list answer
  // a null `permission_group`.
  server.route("POST", u"_test/permissions/generate"_s, [&server](const StandinRequest& request) {
    const int count = request.field(u"count"_s).toInt();
    for (int i = 1; i <= count; ++i) {
      const QString n = u"%1"_s.arg(i, 4, 10, QChar(u'0'));
      server.store().insertRow(
          kCataloguePermissionRows,
          QJsonObject{{u"title"_s, u"Permissão gerada "_s + n},
                      {u"description"_s, u"Permissão gerada para testes "_s + n},
                      {u"alias"_s, u"generated_"_s + n},
                      {u"language"_s, u"pt_BR"_s},
                      {u"permission_group_id"_s, QJsonValue()},
                      {u"created_at"_s, catalogueNow()},
                      {u"updated_at"_s, catalogueNow()}});
    }
    return StandinReply::envelope(QJsonObject{{u"count"_s, count}});
  });
}

}  // namespace standin
