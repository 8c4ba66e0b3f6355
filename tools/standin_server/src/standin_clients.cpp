/*
 * Serves a company's clients: a filtered list that can also leave as a spreadsheet, create, update
 * and delete, and a profile computed from the orders. Requests enter through onCall, which turns
 * the session into a user and a company, checks the permission and hands both to the handler as a
 * Caller. Handlers then work on the store's clients collection and touch only rows of that
 * company. The profile and addClientsOfOrders also read the server's orders. Routes are registered
 * by the constructor and keep a pointer to the object, so it has to live as long as the server
 * answers requests.
 */
#include "standin_clients.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <QFile>
#include <QSet>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>

#include <xlsxwriter.h>

#include "standin_orders.h"
#include "standin_reply.h"
#include "standin_request.h"
#include "standin_server.h"
#include "standin_session.h"
#include "standin_store.h"

namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace {

// Drops accents and case so that a search for "joao" finds "João"; filtered applies it to both
// sides.
QString folded(const QString& text) {
  const QString decomposed = text.normalized(QString::NormalizationForm_D);
  QString out;
  out.reserve(decomposed.size());
  for (const QChar c : decomposed) {
    if (c.category() != QChar::Mark_NonSpacing) out.append(c.toLower());
  }
  return out;
}

// Phones are stored and compared as bare digits, so punctuation does not matter: "(11) 91000-0001"
// becomes "11910000001".
QString digitsOf(const QString& text) {
  QString out;
  for (const QChar c : text) {
    if (c.isDigit()) out.append(c);
  }
  return out;
}

// Who is asking. A handler receives it only after onCall has checked it, so userId is not 0 and
// companyId is above 0. The user row is the one read for this request, so a changed permission
// counts from the next request on.
struct Caller {
  qint64 userId{};
  qint64 companyId{};
  QJsonObject user;
};

// An empty alias asks for no permission beyond being signed in. The three types named here pass
// for any alias; other users need an entry in permissions with exactly this alias.
bool allows(const QJsonObject& user, const QString& alias) {
  const QString type = user.value("type"_L1).toString();
  if (alias.isEmpty() || type == u"owner" || type == u"admin" || type == u"admin_app") return true;
  for (const QJsonValue& permission : user.value("permissions"_L1).toArray()) {
    if (permission.toObject().value("permission_alias"_L1).toString() == alias) return true;
  }
  return false;
}

using Handler = std::function<StandinReply(const StandinRequest&, const Caller&)>;

// Registers a route whose handler runs only for a signed-in user with a company and the
// permission. The refusals come in a fixed order: 401 without a user, 404 without a company, 403
// without the permission. The alias and handler are stored inside the route, the server only by
// reference.
void onCall(StandinServer& server, const QByteArray& method, const QString& pattern,
            const QString& alias, Handler handler) {
  server.route(method, pattern,
               [&server, alias, handler = std::move(handler)](const StandinRequest& request) {
                 auto* sessions = server.findChild<StandinSessions*>();
                 Caller caller;
                 // The sessions object is searched for at each request, so it may be created after
                 // the routes; while it is absent, callers count as signed out.
                 caller.userId = sessions ? sessions->userFor(request) : 0;
                 if (caller.userId == 0) return StandinReply::error(401, u"Unauthenticated."_s);
                 caller.user = server.store().row(u"users"_s, caller.userId);
                 caller.companyId = caller.user.value("company_id"_L1).toInteger();
                 // Also catches a user row that has no company_id, since a missing number reads as
                 // 0.
                 if (caller.companyId <= 0)
                   return StandinReply::error(404, u"Empresa não encontrada"_s);
                 if (!allows(caller.user, alias))
                   return StandinReply::error(403, u"Sem permissão"_s);
                 return handler(request, caller);
               });
}

// Where the client with this uuid is in the collection; -1 when absent or
// another company's.
qsizetype indexOfClient(const QJsonArray& rows, const QString& uuid, qint64 companyId) {
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const QJsonObject row = rows.at(i).toObject();
    // Both must match, so another company's client gets the same 404 as one that does not exist.
    if (row.value("uuid"_L1).toString() == uuid &&
        row.value("company_id"_L1).toInteger() == companyId) {
      return i;
    }
  }
  return -1;
}

// Copies the client body's fields onto the row; the refusal's text when a
// field is wrong (422).
QString applyClientFields(QJsonObject& row, const QJsonObject& body) {
  // The checks come before the first insert, so a refusal leaves the row unchanged. They stop at
  // the first wrong field, and an empty result means the fields were written.
  const QString name = body.value("name"_L1).toString().trimmed();
  if (name.isEmpty()) return u"O nome é obrigatório"_s;
  const QJsonValue email = body.value("email"_L1);
  // Only text is checked. An empty text is refused, while a null or missing e-mail passes and is
  // stored as null.
  if (email.isString() &&
      !QRegularExpression(u"^[\\w.+-]+@[\\w-]+\\.[\\w.-]+$"_s).match(email.toString()).hasMatch()) {
    return u"O e-mail informado é inválido"_s;
  }
  const QJsonValue limit = body.value("credit_limit"_L1);
  // Null or missing means no limit and is stored as null; 0 is a valid limit. A number sent as
  // text is refused.
  if (!limit.isNull() && !limit.isUndefined() && (!limit.isDouble() || limit.toDouble() < 0)) {
    return u"O limite de crédito é inválido"_s;
  }
  row.insert(u"name"_s, name);
  // The country fields travel with the phone: they are taken from the body only when it has a
  // phone key. Without that key the phone is emptied and the row's country fields stay.
  if (body.contains("phone"_L1)) {
    row.insert(u"phone"_s, digitsOf(body.value("phone"_L1).toString()));
    row.insert(u"country_code"_s, body.value("country_code"_L1).toString());
    row.insert(u"phone_country_iso"_s, body.value("phone_country_iso"_L1).toString());
  } else {
    row.insert(u"phone"_s, QString());
  }
  // The body stands for the whole client, on update too: a missing cpf or e-mail becomes null,
  // accept_order falls back to true and allow_credit to false.
  row.insert(u"cpf"_s, body.value("cpf"_L1).isString() ? body.value("cpf"_L1) : QJsonValue());
  row.insert(u"email"_s, email.isString() ? email : QJsonValue());
  row.insert(u"accept_order"_s, body.value("accept_order"_L1).toBool(true));
  row.insert(u"allow_credit"_s, body.value("allow_credit"_L1).toBool(false));
  row.insert(u"credit_limit"_s, limit.isDouble() ? limit : QJsonValue());
  return {};
}

// What the profile reports of a client's orders in the last 12 months:
// the orders not deleted, what they came to, and the credit orders still
// owed.
struct ClientActivity {
  qint64 orders{};
  double spent{};
  // Not bound to the 12 months: a debt counts whatever the order's age.
  qint64 unpaidCredit{};
  // This and last stay invalid when no counted order has a readable date, and the profile then
  // sends null.
  QDateTime first;
  QDateTime last;
};

// Goes through the company's orders once and picks those whose client_id is the uuid. The sums are
// unrounded; the profile handler rounds them.
ClientActivity activityOf(StandinServer& server, qint64 companyId, const QString& uuid) {
  ClientActivity out;
  const QDateTime since = QDateTime::currentDateTimeUtc().addMonths(-12);
  StandinOrders& orders = server.orders();
  for (const QString& id : orders.ids(companyId)) {
    const QJsonObject order = orders.order(id);
    // The deleted_at key must be present and null: a missing key reads as undefined, for which
    // isNull is false, and the order would be left out.
    if (order.value("client_id"_L1).toString() != uuid || !order.value("deleted_at"_L1).isNull())
      continue;
    double paid = 0;
    for (const QJsonValue& payment : order.value("payments"_L1).toArray())
      paid += payment.toObject().value("value"_L1).toDouble();
    const double open = StandinOrders::openAmount(order);
    // Half a cent is the threshold because sums of doubles can leave a tiny remainder: 0.004 open
    // counts as settled, 0.01 as owed.
    if (order.value("is_credit"_L1).toBool() && !order.value("is_credit_paid"_L1).toBool() &&
        open >= 0.005) {
      ++out.unpaidCredit;
    }
    const QDateTime created = standinDate(order.value("created_at"_L1).toString());
    // Has to stay below the credit count, or older debts would be lost. An order whose date cannot
    // be read is kept and counted, but moves neither first nor last.
    if (created.isValid() && created < since) continue;
    ++out.orders;
    // What is still open plus what was paid gives the order's worth: 20 open and 30 paid add 50.
    out.spent += open + paid;
    if (created.isValid()) {
      if (!out.first.isValid() || created < out.first) out.first = created;
      if (!out.last.isValid() || created > out.last) out.last = created;
    }
  }
  return out;
}

}  // namespace

// Passing the server as QObject parent gives it ownership, so this object is deleted along with
// it. The object name lets findChild tell it by name.
StandinClients::StandinClients(StandinServer& server) : QObject(&server), server_(server) {
  setObjectName(u"clients"_s);
  addRoutes();
}

// Appends count clients to company 1 and writes the collection back in one go. The numbering
// restarts at 1 on each call, so names, phones and e-mails repeat between calls while uuids are
// new. For i = 7 the row is "Cliente 00007" with phone 11910000007 and credit allowed; every
// eleventh row has two unpaid credit orders.
void StandinClients::generateClients(int count) {
  QJsonArray rows = server_.store().rows(u"clients"_s);
  qint64 next = server_.store().nextId(u"clients"_s);
  const QString now = standinDateText(QDateTime::currentDateTimeUtc());
  for (int i = 1; i <= count; ++i, ++next) {
    const QString number = QString::number(i).rightJustified(5, u'0');
    rows.append(QJsonObject{
        {u"id"_s, next},
        {u"uuid"_s, QUuid::createUuid().toString(QUuid::WithoutBraces)},
        {u"name"_s, u"Cliente "_s + number},
        {u"phone"_s, u"119"_s + QString::number(10000000 + i)},
        {u"country_code"_s, u"+55"_s},
        {u"phone_country_iso"_s, u"BR"_s},
        {u"email"_s, u"cliente"_s + number + u"@exemplo.com.br"_s},
        {u"cpf"_s, QJsonValue()},
        {u"accept_order"_s, true},
        {u"company_id"_s, 1},
        {u"allow_credit"_s, i % 7 == 0},
        {u"credit_limit"_s, QJsonValue()},
        {u"unpaid_credit_orders_count"_s, i % 11 == 0 ? 2 : 0},
        {u"prepaid_balance"_s, 0},
        {u"addresses"_s, QJsonArray()},
        {u"created_at"_s, now},
        {u"updated_at"_s, now},
    });
  }
  server_.store().set(u"clients"_s, rows);
}

// Creates a client row for each client that appears in the company's orders but not yet in the
// collection, and returns how many were added.
int StandinClients::addClientsOfOrders(qint64 companyId) {
  QSet<QString> known;
  // Takes the uuids of every company's clients, so a uuid already held elsewhere is not added
  // again.
  for (const QJsonValue& value : server_.store().rows(u"clients"_s))
    known.insert(value.toObject().value("uuid"_L1).toString());
  int added = 0;
  const QString now = standinDateText(QDateTime::currentDateTimeUtc());
  for (const QString& id : server_.orders().ids(companyId)) {
    const QJsonObject client = server_.orders().order(id).value("client"_L1).toObject();
    const QString uuid = client.value("uuid"_L1).toString();
    if (uuid.isEmpty() || known.contains(uuid)) continue;
    // Marks the uuid at once, so a client with several orders gets one row, filled from the first
    // of those orders met.
    known.insert(uuid);
    // An order's client without an e-mail yields a row without that key, because QJsonObject drops
    // undefined values.
    QJsonObject row{{u"uuid"_s, uuid},
                    {u"company_id"_s, companyId},
                    {u"name"_s, client.value("name"_L1).toString()},
                    {u"phone"_s, digitsOf(client.value("phone"_L1).toString())},
                    {u"country_code"_s, u"+55"_s},
                    {u"phone_country_iso"_s, u"BR"_s},
                    {u"email"_s, client.value("email"_L1)},
                    {u"cpf"_s, QJsonValue()},
                    {u"accept_order"_s, true},
                    {u"allow_credit"_s, false},
                    {u"credit_limit"_s, QJsonValue()},
                    {u"prepaid_balance"_s, 0},
                    {u"addresses"_s, QJsonArray()},
                    {u"created_at"_s, now},
                    {u"updated_at"_s, now}};
    server_.store().insertRow(u"clients"_s, row);
    ++added;
  }
  return added;
}

// Returns the company's clients that pass both the name and the phone filter, in stored sequence.
// Both match anywhere in the field, and the phone filter looks at phone alone, not at
// country_code.
QJsonArray StandinClients::filtered(qint64 companyId, const QJsonObject& body) const {
  const QString name = folded(body.value("name"_L1).toString().trimmed());
  const QString phone = digitsOf(body.value("phone"_L1).toString());
  // Tells "no phone filter" from "a filter without digits", since digitsOf gives an empty text for
  // both: blanks filter nothing, while "abc" has to match nothing.
  const bool phoneAsked = !body.value("phone"_L1).toString().trimmed().isEmpty();
  QJsonArray out;
  for (const QJsonValue& value : server_.store().rows(u"clients"_s)) {
    const QJsonObject row = value.toObject();
    if (row.value("company_id"_L1).toInteger() != companyId) continue;
    if (!name.isEmpty() && !folded(row.value("name"_L1).toString()).contains(name)) continue;
    // A phone search without a digit matches nothing.
    if (phoneAsked &&
        (phone.isEmpty() || !digitsOf(row.value("phone"_L1).toString()).contains(phone))) {
      continue;
    }
    out.append(row);
  }
  return out;
}

// Builds the spreadsheet as a file in a temporary folder and returns its bytes. An empty result
// means a failure, since even an empty client list gives a file with the header row.
QByteArray StandinClients::workbook(const QJsonArray& clients) {
  QTemporaryDir dir;
  if (!dir.isValid()) return {};
  const QByteArray path = dir.filePath(u"clientes.xlsx"_s).toLocal8Bit();
  lxw_workbook* book = workbook_new(path.constData());
  if (book == nullptr) return {};
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Clientes");
  // The sequence here must match that of texts below, as both are written by column number.
  const char* headers[] = {"Nome", "Telefone", "E-mail", "CPF/CNPJ"};
  for (lxw_col_t col = 0; col < 4; ++col)
    worksheet_write_string(sheet, 0, col, headers[col], nullptr);
  lxw_row_t at = 1;
  for (const QJsonValue& value : clients) {
    const QJsonObject row = value.toObject();
    // Every cell is written as text, so a leading zero or the plus sign of the country code is
    // kept. A null e-mail or cpf becomes empty text.
    const QString texts[] = {
        row.value("name"_L1).toString(),
        row.value("country_code"_L1).toString() + row.value("phone"_L1).toString(),
        row.value("email"_L1).toString(), row.value("cpf"_L1).toString()};
    for (lxw_col_t col = 0; col < 4; ++col) {
      // Held in a variable because constData points into it, and encoded as UTF-8, which
      // libxlsxwriter expects.
      const QByteArray text = texts[col].toUtf8();
      worksheet_write_string(sheet, at, col, text.constData(), nullptr);
    }
    ++at;
  }
  // The file is only put together and written by workbook_close, so reading it has to wait until
  // here. The read must also finish before the function returns, when dir deletes the folder.
  if (workbook_close(book) != LXW_NO_ERROR) return {};
  QFile file(dir.filePath(u"clientes.xlsx"_s));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void StandinClients::addRoutes() {
  // Needs a session but no permission, hence the empty alias.
  onCall(server_, "POST", u"clients/list"_s, {},
         [this](const StandinRequest& request, const Caller& caller) {
           const QJsonValue body = request.json();
           if (!body.isObject())
             return StandinReply::validation(u"Envie os filtros como JSON"_s,
                                             {u"Envie os filtros como JSON"_s});
           const QJsonArray rows = filtered(caller.companyId, body.toObject());
           // The export covers all the filtered clients and ignores the paging fields.
           if (body.toObject().value("export"_L1).toBool()) {
             // A set exportRefusal_ makes the export answer 422 with that text, while the paged
             // list keeps working.
             if (exportRefusal_) return StandinReply::error(422, *exportRefusal_);
             const QByteArray bytes = workbook(rows);
             if (bytes.isEmpty()) return StandinReply::error(500, u"Falha ao gerar a planilha"_s);
             StandinReply reply = StandinReply::raw(
                 200, bytes, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
             reply.headers.append(qMakePair(QByteArray("Content-Disposition"),
                                            QByteArray("attachment; filename=clientes.xlsx")));
             return reply;
           }
           return StandinReply::envelope(pagedData(rows, PageRequest::fromBody(body)));
         });

  onCall(server_, "POST", u"clients/save"_s, u"manage_registrations"_s,
         [this](const StandinRequest& request, const Caller& caller) {
           if (!request.json().isObject()) {
             return StandinReply::validation(u"Envie o cliente como JSON"_s,
                                             {u"Envie o cliente como JSON"_s});
           }
           const QString now = standinDateText(QDateTime::currentDateTimeUtc());
           // Identity and company come from the server, not from the body, as applyClientFields
           // does not copy them. The country defaults last only if the body has no phone key.
           QJsonObject row{{u"uuid"_s, QUuid::createUuid().toString(QUuid::WithoutBraces)},
                           {u"company_id"_s, caller.companyId},
                           {u"country_code"_s, u"+55"_s},
                           {u"phone_country_iso"_s, u"BR"_s},
                           {u"unpaid_credit_orders_count"_s, 0},
                           {u"prepaid_balance"_s, 0},
                           {u"addresses"_s, QJsonArray()},
                           {u"created_at"_s, now},
                           {u"updated_at"_s, now}};
           const QString wrong = applyClientFields(row, request.json().toObject());
           if (!wrong.isEmpty()) return StandinReply::validation(wrong, {wrong});
           // The reply carries the row as insertRow returns it, not the local one.
           return StandinReply::envelope(server_.store().insertRow(u"clients"_s, row), 201,
                                         u"Cliente cadastrado"_s);
         });

  onCall(server_, "PUT", u"clients/update/{uuid}"_s, u"manage_registrations"_s,
         [this](const StandinRequest& request, const Caller& caller) {
           const QJsonArray rows = server_.store().rows(u"clients"_s);
           const qsizetype at = indexOfClient(rows, request.args.value(0), caller.companyId);
           // Decided before the body is looked at, so an unknown client gives 404 even with a
           // malformed body.
           if (at < 0) return StandinReply::error(404, u"Cliente não encontrado"_s);
           if (!request.json().isObject()) {
             return StandinReply::validation(u"Envie o cliente como JSON"_s,
                                             {u"Envie o cliente como JSON"_s});
           }
           // Starting from the stored row keeps what the form does not carry, such as id, uuid,
           // prepaid_balance, addresses and created_at.
           QJsonObject row = rows.at(at).toObject();
           const QString wrong = applyClientFields(row, request.json().toObject());
           if (!wrong.isEmpty()) return StandinReply::validation(wrong, {wrong});
           // Set here because applyClientFields leaves the dates alone.
           row.insert(u"updated_at"_s, standinDateText(QDateTime::currentDateTimeUtc()));
           server_.store().replaceRow(u"clients"_s, row);
           return StandinReply::envelope(row, 200, u"Cliente atualizado"_s);
         });

  onCall(server_, "DELETE", u"clients/{uuid}"_s, u"manage_registrations"_s,
         [this](const StandinRequest& request, const Caller& caller) {
           const QJsonArray rows = server_.store().rows(u"clients"_s);
           const qsizetype at = indexOfClient(rows, request.args.value(0), caller.companyId);
           if (at < 0) return StandinReply::error(404, u"Cliente não encontrado"_s);
           // The request names the client by uuid, but the store removes by id, so the id is read
           // from the row found.
           server_.store().removeRow(u"clients"_s,
                                     rows.at(at).toObject().value("id"_L1).toInteger());
           return StandinReply::envelope(QJsonValue::Null, 200, u"Cliente excluído"_s);
         });

  onCall(
      server_, "GET", u"clients/{uuid}/profile"_s, {},
      [this](const StandinRequest& request, const Caller& caller) {
        const QJsonArray rows = server_.store().rows(u"clients"_s);
        const qsizetype at = indexOfClient(rows, request.args.value(0), caller.companyId);
        if (at < 0) return StandinReply::error(404, u"Cliente não encontrado"_s);
        const QJsonObject row = rows.at(at).toObject();
        const ClientActivity activity =
            activityOf(server_, caller.companyId, row.value("uuid"_L1).toString());
        // Takes the larger of the count from the orders and the one stored in the row, so a
        // generated client without orders still shows its debt: 0 and 2 give 2.
        const qint64 unpaid = std::max<qint64>(
            activity.unpaidCredit, row.value("unpaid_credit_orders_count"_L1).toInteger());
        // Amounts are rounded to cents only here: 100 spent over 3 orders gives an average of
        // 33.33. Without orders the average is 0, which avoids a division by zero. A field the row
        // lacks, such as last_login_at, is left out of the reply, because QJsonObject drops
        // undefined values.
        QJsonObject profile{
            {u"uuid"_s, row.value("uuid"_L1)},
            {u"name"_s, row.value("name"_L1)},
            {u"email"_s, row.value("email"_L1)},
            {u"phone"_s, row.value("phone"_L1)},
            {u"country_code"_s, row.value("country_code"_L1).toString(u"+55"_s)},
            {u"cpf"_s, row.value("cpf"_L1)},
            {u"registered_at"_s, row.value("created_at"_L1)},
            {u"last_login_at"_s, row.value("last_login_at"_L1)},
            {u"email_verified"_s, row.value("email_verified"_L1).toBool()},
            {u"whatsapp_verified"_s, row.value("whatsapp_verified"_L1).toBool()},
            {u"period_months"_s, 12},
            {u"orders_count"_s, activity.orders},
            {u"total_spent"_s, std::round(activity.spent * 100.0) / 100.0},
            {u"average_ticket"_s, activity.orders > 0
                                      ? std::round(activity.spent / activity.orders * 100.0) / 100.0
                                      : 0.0},
            {u"first_order_at"_s,
             activity.first.isValid() ? QJsonValue(standinDateText(activity.first)) : QJsonValue()},
            {u"last_order_at"_s,
             activity.last.isValid() ? QJsonValue(standinDateText(activity.last)) : QJsonValue()},
            {u"unpaid_credit_orders_count"_s, unpaid},
            {u"has_pending_credit"_s, unpaid > 0},
            {u"prepaid_balance"_s, row.value("prepaid_balance"_L1)},
        };
        return StandinReply::envelope(profile);
      });
}

// The pointer is not kept because the constructor makes the server the parent, and so the owner.
// Calling this twice would create a second object and register the routes again.
void addClientRoutes(StandinServer& server) {
  new StandinClients(server);
}

}  // namespace standin
