/*
 * Answers the calls that list, save, switch on or off, delete and promote a company's users, and
 * fills the demo company with generated ones. Requests pass through onEmployeeCall, which turns
 * the session into an EmployeeCaller and refuses callers without the right, so the handlers start
 * from a known user with a company. The handlers then look up their target with employeeOf and
 * test it with untouchable before writing. State lives in the store: handlers copy a JSON row,
 * change the copy and put it back, and publicEmployee strips the password from the users they send
 * out. Seeding runs when the routes are added; generateEmployees is a separate call that adds its
 * rows on top.
 */
#include "standin_employees.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>

#include "standin_reply.h"
#include "standin_request.h"
#include "standin_server.h"
#include "standin_session.h"
#include "standin_store.h"

namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kEmployeeRows = u"users"_s;
constexpr qint64 kEmployeeCompany = 1;
// A total, not a number to generate: rows the company already has count towards it.
constexpr int kEmployeesInDemoCompany = 60;

// The permission catalogue is the one the staff keep on the groups and
// permissions screens (the "permission_groups" and "permissions" rows).
const QString kEmployeeGroupRows = u"permission_groups"_s;
const QString kEmployeePermissionRows = u"permissions"_s;

// UTC in ISO form with milliseconds, so the text ends in Z like the fixed dates of the generated
// rows.
QString employeeNow() {
  return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// Generated admins and waiters until the demo company has sixty users: every
// seventh inactive, every fifth an admin.
void seedDemoEmployees(StandinStore& store) {
  // The 14 first names and 8 last names are picked with n % 14 and n % 8 below, so a change in
  // either list needs the same change in its modulus. The pairs repeat after 56 rows; the number
  // at the end of the name keeps them distinct.
  static const char* const first[] = {"Lucas",  "Marina", "Rafael",  "Juliana", "Pedro",
                                      "Camila", "Tiago",  "Beatriz", "Gustavo", "Larissa",
                                      "Felipe", "Aline",  "Diego",   "Patrícia"};
  static const char* const last[] = {"Souza", "Oliveira", "Lima",    "Pereira",
                                     "Costa", "Rocha",    "Almeida", "Ribeiro"};
  // Users of other companies are in the same collection, so the demo company's own are counted
  // first.
  int inCompany = 0;
  for (const QJsonValue& row : store.rows(kEmployeeRows)) {
    if (row.toObject().value("company_id"_L1).toInteger() == kEmployeeCompany) ++inCompany;
  }
  // n numbers the generated rows from 0 while inCompany runs up to the total. With four users
  // present, n goes from 0 to 55; with sixty or more, nothing is inserted. n = 0 is an active
  // admin, n = 6 an inactive waiter, and n = 20 fits both rules and is an inactive admin.
  for (int n = 0; inCompany < kEmployeesInDemoCompany; ++n, ++inCompany) {
    const qint64 id = store.nextId(kEmployeeRows);
    const QString name = QString::fromUtf8(first[n % 14]) + u' ' + QString::fromUtf8(last[n % 8]) +
                         u' ' + QString::number(n + 1);
    store.insertRow(kEmployeeRows,
                    QJsonObject{{u"id"_s, id},
                                {u"name"_s, name},
                                {u"email"_s, u"funcionario%1@zunaro.test"_s.arg(n + 1)},
                                {u"password"_s, u"Senha123"_s},
                                {u"photo"_s, QJsonValue()},
                                {u"photo_thumb"_s, QJsonValue()},
                                {u"company_id"_s, kEmployeeCompany},
                                {u"type"_s, n % 5 == 0 ? u"admin"_s : u"waiter"_s},
                                {u"email_verified_at"_s, QJsonValue()},
                                {u"status"_s, n % 7 == 6 ? 2 : 1},
                                {u"created_at"_s, u"2025-04-01T12:00:00.000000Z"_s},
                                {u"updated_at"_s, u"2026-11-20T15:30:00.000000Z"_s},
                                {u"deleted_at"_s, QJsonValue()},
                                {u"permissions"_s, QJsonArray()}});
  }
}

// Who is calling, built anew for each request by onEmployeeCall. The user is a copy of the stored
// row, password included, so it must go through publicEmployee before it is sent.
struct EmployeeCaller {
  qint64 id{};
  qint64 companyId{};
  QJsonObject user;
  QString type() const { return user.value("type"_L1).toString(); }
  // Owners, admins and staff: may create admins and touch their rows.
  bool isAdmin() const {
    return type() == u"owner" || type() == u"admin" || type() == u"admin_app";
  }
};

// Grants are objects inside the user's own row, matched on the exact alias, case included. A user
// without a permissions array holds nothing.
bool holdsAlias(const QJsonObject& user, const QString& alias) {
  for (const QJsonValue& permission : user.value("permissions"_L1).toArray()) {
    if (permission.toObject().value("permission_alias"_L1).toString() == alias) return true;
  }
  return false;
}

using EmployeeHandler = std::function<StandinReply(const StandinRequest&, const EmployeeCaller&)>;

// Registers a route whose handler runs only after the session, company and permission checks,
// answered in that order with 401, 404 and 403. The lambda keeps a reference to the server, which
// must therefore outlive the route.
void onEmployeeCall(StandinServer& server, const QByteArray& method, const QString& pattern,
                    EmployeeHandler handler) {
  server.route(method, pattern,
               [&server, handler = std::move(handler)](const StandinRequest& request) {
                 // Looked up at request time, so the sessions object need not exist yet when the
                 // routes are added. Without one the id stays 0 and the call ends in 401.
                 auto* sessions = server.findChild<StandinSessions*>();
                 EmployeeCaller caller;
                 caller.id = sessions ? sessions->userFor(request) : 0;
                 if (caller.id == 0) return StandinReply::error(401, u"Unauthenticated."_s);
                 // Read from the store on every call, so a changed type or grant counts from the
                 // user's next request.
                 caller.user = server.store().row(kEmployeeRows, caller.id);
                 caller.companyId = caller.user.value("company_id"_L1).toInteger();
                 // A missing or null company_id reads as 0 and stops here. employeeOf relies on
                 // the company being above 0.
                 if (caller.companyId <= 0) {
                   return StandinReply::error(404, u"Empresa não encontrada"_s);
                 }
                 // A waiter holding the alias gets through as well; what such a caller may not do
                 // to admins is decided later, in saveEmployee and untouchable.
                 if (!caller.isAdmin() && !holdsAlias(caller.user, u"manage_registrations"_s)) {
                   return StandinReply::error(403, u"Sem permissão"_s);
                 }
                 return handler(request, caller);
               });
}

// Takes the row by value, so the password is removed from the copy and stays in the store.
QJsonObject publicEmployee(QJsonObject row) {
  row.remove(u"password"_s);
  return row;
}

// The row of `id` when it belongs to the caller's company.
QJsonObject employeeOf(StandinServer& server, const EmployeeCaller& caller, const QString& id) {
  // Route ids arrive as text. Text that is no number, an unknown id and another company's user all
  // give an empty object, which callers answer as not found, so the reply doesn't reveal that the
  // id exists elsewhere.
  bool ok = false;
  const qint64 value = id.toLongLong(&ok);
  if (!ok) return {};
  QJsonObject row = server.store().row(kEmployeeRows, value);
  if (row.value("company_id"_L1).toInteger() != caller.companyId) return {};
  return row;
}

// A waiter may not act on the owner, the staff or (without admin rights) an
// admin.
bool untouchable(const EmployeeCaller& caller, const QJsonObject& row) {
  // Rows of type owner and admin_app are closed to every caller, the owner included; the caller's
  // own rights matter only for admin rows.
  const QString type = row.value("type"_L1).toString();
  if (type == u"owner" || type == u"admin_app") return true;
  return type == u"admin" && !caller.isAdmin();
}

// Builds the grants stored in a user's row. Ids come from the user id and the position: user 7
// gets 701, 702 and so on. Up to 100 grants fit before the numbers reach those of user 8, which
// start at 801. The ids are worked out again whenever a list is saved, so they follow the order of
// that list.
QJsonArray permissionRows(qint64 userId, const QJsonArray& aliases) {
  QJsonArray out;
  qint64 next = userId * 100;
  for (const QJsonValue& alias : aliases) {
    out.append(QJsonObject{
        {u"id"_s, ++next}, {u"users_id"_s, userId}, {u"permission_alias"_s, alias.toString()}});
  }
  return out;
}

// Scans the stored catalogue on each call, so an alias added to or removed from it counts at once.
bool knownAlias(StandinServer& server, const QString& alias) {
  for (const QJsonValue& row : server.store().rows(kEmployeePermissionRows)) {
    if (row.toObject().value("alias"_L1).toString() == alias) return true;
  }
  return false;
}

// Checks the shape only: no spaces, a single @ and a dot with text on both sides after it. The
// caller trims the text first, since outer spaces would fail the match.
bool employeeMailOk(const QString& email) {
  static const QRegularExpression mail(u"^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"_s);
  return mail.match(email).hasMatch();
}

// Creates or changes a user, depending on whether the body has an id. Problems with rights or with
// the target row return at once, while faulty fields are gathered and answered together. The store
// is written only after all checks have passed.
StandinReply saveEmployee(StandinServer& server, const StandinRequest& request,
                          const EmployeeCaller& caller) {
  const QJsonObject body = request.json().toObject();
  const QString type = body.value("type"_L1).toString();
  // Looks at the type asked for, which stops a waiter from creating an admin or promoting someone.
  // The type the row already has is tested by untouchable further down, which stops the same
  // waiter from turning an admin into a waiter. Both tests are needed.
  if (type == u"admin" && !caller.isAdmin()) {
    return StandinReply::error(403, u"Apenas administradores cadastram administradores"_s);
  }
  QStringList errors;
  const QString name = body.value("name"_L1).toString().trimmed();
  const QString email = body.value("email"_L1).toString().trimmed();
  if (name.size() < 3) errors << u"O nome é obrigatório"_s;
  if (!employeeMailOk(email)) errors << u"Informe um e-mail válido"_s;
  if (type != u"admin" && type != u"waiter") errors << u"Tipo de funcionário inválido"_s;
  const QJsonValue permissions = body.value("permissions"_L1);
  // Absent and null differ here: a body without the key passes and leaves the grants alone, while
  // an explicit null is present but no array, and is refused.
  if (!permissions.isUndefined()) {
    if (!permissions.isArray()) {
      errors << u"Permissões inválidas"_s;
    } else {
      // Each bad alias adds its own message, so one reply names them all.
      for (const QJsonValue& alias : permissions.toArray()) {
        if (!alias.isString() || !knownAlias(server, alias.toString())) {
          errors << u"Permissão desconhecida: %1"_s.arg(alias.toString());
        }
      }
    }
  }
  // The key alone decides. An id that is null or not a number still means a change, and reads as 0
  // in the lookup instead of creating a user.
  const bool editing = body.contains("id"_L1);
  QJsonObject row;
  if (editing) {
    row = employeeOf(server, caller, QString::number(body.value("id"_L1).toInteger()));
    // These two replies drop any field errors gathered so far.
    if (row.isEmpty()) return StandinReply::error(404, u"Funcionário não encontrado"_s);
    if (untouchable(caller, row)) return StandinReply::error(403, u"Sem permissão"_s);
  }
  // E-mails are unique across all companies, ignoring case. When changing, the user's own row is
  // skipped by its id; when creating, row is still empty and its id reads 0, so stored users with
  // a real id are all compared.
  for (const QJsonValue& other : server.store().rows(kEmployeeRows)) {
    const QJsonObject user = other.toObject();
    if (user.value("id"_L1).toInteger() != row.value("id"_L1).toInteger() &&
        user.value("email"_L1).toString().compare(email, Qt::CaseInsensitive) == 0) {
      errors << u"Este e-mail já está em uso"_s;
      break;
    }
  }
  const QJsonValue password = body.value("password"_L1);
  // Required for a new user only; a change without a password keeps the stored one.
  if (!editing && !password.isString()) errors << u"Informe a senha"_s;
  if (!errors.isEmpty()) return StandinReply::validation(u"Dados inválidos"_s, errors);

  // Settled before the row is filled, because the grant ids are derived from it.
  const qint64 id = editing ? row.value("id"_L1).toInteger() : server.store().nextId(kEmployeeRows);
  if (!editing) {
    // Fields the body can't set. The empty permissions array is what a waiter created without a
    // list ends up with.
    row = QJsonObject{{u"id"_s, id},
                      {u"photo"_s, QJsonValue()},
                      {u"photo_thumb"_s, QJsonValue()},
                      {u"company_id"_s, caller.companyId},
                      {u"email_verified_at"_s, QJsonValue()},
                      {u"created_at"_s, employeeNow()},
                      {u"deleted_at"_s, QJsonValue()},
                      {u"permissions"_s, QJsonArray()}};
  }
  row.insert(u"name"_s, name);
  row.insert(u"email"_s, email);
  if (password.isString()) row.insert(u"password"_s, password.toString());
  row.insert(u"type"_s, type);
  // Without an integer status in the body the user becomes active (1), on a change as well as on a
  // creation.
  row.insert(u"status"_s, body.value("status"_L1).toInt(1));
  row.insert(u"updated_at"_s, employeeNow());
  // Admins pass by their type and carry no grants, so saving one empties the list; an admin
  // changed back to waiter starts with none unless the body brings them. For a waiter, a list
  // replaces the old grants and a missing one leaves them as they are.
  if (type != u"waiter") {
    row.insert(u"permissions"_s, QJsonArray());
  } else if (permissions.isArray()) {
    row.insert(u"permissions"_s, permissionRows(id, permissions.toArray()));
  }
  if (editing) {
    server.store().replaceRow(kEmployeeRows, row);
  } else {
    server.store().insertRow(kEmployeeRows, row);
  }
  return StandinReply::envelope(publicEmployee(row), editing ? 200 : 201,
                                u"Funcionário salvo com sucesso"_s);
}

// Shared by the active (1) and inactive (2) routes. The caller's own row is refused too, so nobody
// can lock themselves out through it.
StandinReply setEmployeeStatus(StandinServer& server, const EmployeeCaller& caller,
                               const QString& id, int status) {
  QJsonObject row = employeeOf(server, caller, id);
  if (row.isEmpty()) return StandinReply::error(404, u"Funcionário não encontrado"_s);
  if (untouchable(caller, row) || row.value("id"_L1).toInteger() == caller.id) {
    return StandinReply::error(403, u"Sem permissão"_s);
  }
  row.insert(u"status"_s, status);
  server.store().replaceRow(kEmployeeRows, row);
  return StandinReply::envelope(QJsonValue(), 200, u"Status atualizado"_s);
}

// Swaps the roles of the calling owner and an admin of the same company. Everything is checked
// before either row is written, so a refused transfer changes nothing.
StandinReply transferOwnership(StandinServer& server, const StandinRequest& request,
                               const EmployeeCaller& caller) {
  // Needed besides the check in onEmployeeCall, which also lets admins, staff and waiters with the
  // alias through.
  if (caller.type() != u"owner") {
    return StandinReply::error(403, u"Apenas o proprietário pode transferir a empresa"_s);
  }
  const QJsonValue password = request.field(u"password"_s);
  if (!password.isString() || password.toString() != caller.user.value("password"_L1).toString()) {
    return StandinReply::error(422, u"Senha incorreta"_s);
  }
  QJsonObject target = employeeOf(server, caller, request.args.value(0));
  // Requiring an admin also rules out the owner as target, so the two rows written below are never
  // the same one.
  if (target.isEmpty() || target.value("type"_L1).toString() != u"admin") {
    return StandinReply::error(422, u"A empresa só pode ser transferida a um administrador"_s);
  }
  // The former owner stays in the company as an admin. The new owner's grants are emptied, as an
  // owner passes by type.
  QJsonObject owner = caller.user;
  owner.insert(u"type"_s, u"admin"_s);
  owner.insert(u"updated_at"_s, employeeNow());
  target.insert(u"type"_s, u"owner"_s);
  target.insert(u"permissions"_s, QJsonArray());
  target.insert(u"updated_at"_s, employeeNow());
  server.store().replaceRow(kEmployeeRows, owner);
  server.store().replaceRow(kEmployeeRows, target);
  // Read after both writes: the transfer has taken place even when the reply carries no owners.
  if (server.store().value(u"transfer_without_owners"_s).toBool()) {
    return StandinReply::envelope(QJsonObject{}, 200, u"Empresa transferida"_s);
  }
  return StandinReply::envelope(QJsonObject{{u"previous_owner"_s, publicEmployee(owner)},
                                            {u"new_owner"_s, publicEmployee(target)}},
                                200, u"Empresa transferida"_s);
}

// The stored groups by their `order` (then id), each with its stored
// permissions by id, marked with user_permission_for_user where the user
// holds the alias. Permissions without a group belong to no group here.
QJsonArray permissionGroupsFor(StandinServer& server, const QJsonObject& user) {
  QList<QJsonObject> groups;
  for (const QJsonValue& row : server.store().rows(kEmployeeGroupRows)) {
    groups.append(row.toObject());
  }
  // A lower order comes first and the id breaks ties: order 1 with id 9 goes before order 2 with
  // id 3. A group without an order reads as 0.
  std::stable_sort(groups.begin(), groups.end(), [](const QJsonObject& a, const QJsonObject& b) {
    const qint64 orderA = a.value("order"_L1).toInteger();
    const qint64 orderB = b.value("order"_L1).toInteger();
    if (orderA != orderB) return orderA < orderB;
    return a.value("id"_L1).toInteger() < b.value("id"_L1).toInteger();
  });
  // Sorted once, ahead of the loop over the groups; picking a group's permissions out of this list
  // keeps them in id order.
  QList<QJsonObject> stored;
  for (const QJsonValue& row : server.store().rows(kEmployeePermissionRows)) {
    stored.append(row.toObject());
  }
  std::stable_sort(stored.begin(), stored.end(), [](const QJsonObject& a, const QJsonObject& b) {
    return a.value("id"_L1).toInteger() < b.value("id"_L1).toInteger();
  });
  // With an empty user there are no grants, so the whole catalogue comes back unmarked.
  const QJsonArray held = user.value("permissions"_L1).toArray();
  QJsonArray out;
  for (const QJsonObject& group : groups) {
    const qint64 groupId = group.value("id"_L1).toInteger();
    QJsonArray permissions;
    for (const QJsonObject& permission : stored) {
      if (permission.value("permission_group_id"_L1).toInteger() != groupId) continue;
      const qint64 permissionId = permission.value("id"_L1).toInteger();
      const QString alias = permission.value("alias"_L1).toString();
      // The mark starts as null, so the key is present whether or not the user holds the
      // permission.
      QJsonObject map{{u"id"_s, permissionId},
                      {u"title"_s, permission.value("title"_L1)},
                      {u"description"_s, permission.value("description"_L1)},
                      {u"alias"_s, alias},
                      {u"language"_s, permission.value("language"_L1)},
                      {u"permission_group_id"_s, groupId},
                      {u"user_permission_for_user"_s, QJsonValue()}};
      // The loop runs to the end, so if an alias was granted twice the later grant is the one
      // shown.
      for (const QJsonValue& grantValue : held) {
        const QJsonObject grant = grantValue.toObject();
        if (grant.value("permission_alias"_L1).toString() == alias) {
          // The id here is that of the grant, such as 701, while permission_id refers to the
          // catalogue row.
          map.insert(u"user_permission_for_user"_s,
                     QJsonObject{{u"id"_s, grant.value("id"_L1)},
                                 {u"users_id"_s, user.value("id"_L1)},
                                 {u"permission_id"_s, permissionId}});
        }
      }
      permissions.append(map);
    }
    out.append(QJsonObject{{u"id"_s, groupId},
                           {u"description"_s, group.value("description"_L1)},
                           {u"language"_s, group.value("language"_L1)},
                           {u"order"_s, group.value("order"_L1)},
                           {u"permissions"_s, permissions}});
  }
  return out;
}

}  // namespace

// Adds to whatever is stored, without looking at the total of sixty that seedDemoEmployees fills
// up to.
void generateEmployees(StandinStore& store, int count) {
  // One store write: inserting row by row copies the collection each time.
  QJsonArray rows = store.rows(kEmployeeRows);
  // Asked for once and then counted up by hand, because the store doesn't see the new rows until
  // the final set.
  qint64 next = store.nextId(kEmployeeRows);
  for (int i = 1; i <= count; ++i, ++next) {
    // Padded to five digits so that names sort in number order: 7 becomes 00007. Longer numbers
    // are not cut, so 123456 stays whole.
    const QString number = QString::number(i).rightJustified(5, u'0');
    rows.append(QJsonObject{{u"id"_s, next},
                            {u"name"_s, u"Funcionário "_s + number},
                            {u"email"_s, u"funcionario"_s + number + u"@escala.zunaro.test"_s},
                            {u"password"_s, u"Senha123"_s},
                            {u"photo"_s, QJsonValue()},
                            {u"photo_thumb"_s, QJsonValue()},
                            {u"company_id"_s, kEmployeeCompany},
                            {u"type"_s, u"waiter"_s},
                            {u"email_verified_at"_s, QJsonValue()},
                            {u"status"_s, 1},
                            {u"created_at"_s, u"2025-04-01T12:00:00.000000Z"_s},
                            {u"updated_at"_s, u"2026-11-20T15:30:00.000000Z"_s},
                            {u"deleted_at"_s, QJsonValue()},
                            {u"permissions"_s, QJsonArray()}});
  }
  store.set(kEmployeeRows, rows);
}

// Seeds first, then registers the routes. The handlers hold the server by reference and read the
// store anew on each call.
void addEmployeeRoutes(StandinServer& server) {
  seedDemoEmployees(server.store());
  onEmployeeCall(
      server, "POST", u"users/employee/list"_s,
      [&server](const StandinRequest& request, const EmployeeCaller& caller) {
        // Filtered by company before paging, so the pages are cut from the caller's own users
        // alone.
        QJsonArray rows;
        for (const QJsonValue& row : server.store().rows(kEmployeeRows)) {
          const QJsonObject user = row.toObject();
          if (user.value("company_id"_L1).toInteger() == caller.companyId) {
            rows.append(publicEmployee(user));
          }
        }
        return StandinReply::envelope(pagedData(rows, PageRequest::fromBody(request.json())));
      });
  onEmployeeCall(server, "POST", u"users/employee"_s,
                 [&server](const StandinRequest& request, const EmployeeCaller& caller) {
                   return saveEmployee(server, request, caller);
                 });
  onEmployeeCall(server, "POST", u"users/employee/active/{id}"_s,
                 [&server](const StandinRequest& request, const EmployeeCaller& caller) {
                   return setEmployeeStatus(server, caller, request.args.value(0), 1);
                 });
  onEmployeeCall(server, "POST", u"users/employee/inactive/{id}"_s,
                 [&server](const StandinRequest& request, const EmployeeCaller& caller) {
                   return setEmployeeStatus(server, caller, request.args.value(0), 2);
                 });
  onEmployeeCall(server, "DELETE", u"users/employee/{id}"_s,
                 [&server](const StandinRequest& request, const EmployeeCaller& caller) {
                   // Same refusals as in setEmployeeStatus: unknown or foreign id 404, protected
                   // row or the caller's own 403.
                   const QJsonObject row = employeeOf(server, caller, request.args.value(0));
                   if (row.isEmpty()) {
                     return StandinReply::error(404, u"Funcionário não encontrado"_s);
                   }
                   if (untouchable(caller, row) || row.value("id"_L1).toInteger() == caller.id) {
                     return StandinReply::error(403, u"Sem permissão"_s);
                   }
                   // Takes the row out of the store altogether instead of filling in deleted_at,
                   // which also frees its e-mail for a new user.
                   server.store().removeRow(kEmployeeRows, row.value("id"_L1).toInteger());
                   return StandinReply::envelope(QJsonValue(), 200, u"Funcionário excluído"_s);
                 });
  onEmployeeCall(server, "POST", u"users/transfer-ownership/{id}"_s,
                 [&server](const StandinRequest& request, const EmployeeCaller& caller) {
                   return transferOwnership(server, request, caller);
                 });
  onEmployeeCall(server, "POST", u"permission-groups/list-with-my-permissions"_s,
                 [&server](const StandinRequest& request, const EmployeeCaller& caller) {
                   // A missing user_id reads as 0 and leaves user empty, which suits a form for a
                   // new employee: the catalogue comes without marks. It does not fall back to the
                   // caller's own grants.
                   const qint64 userId = request.field(u"user_id"_s).toInteger();
                   QJsonObject user;
                   if (userId > 0) {
                     user = employeeOf(server, caller, QString::number(userId));
                     if (user.isEmpty())
                       return StandinReply::error(404, u"Funcionário não encontrado"_s);
                   }
                   // Pages count groups; a group always comes with all its permissions.
                   return StandinReply::envelope(pagedData(permissionGroupsFor(server, user),
                                                           PageRequest::fromBody(request.json())));
                 });
}

}  // namespace standin
