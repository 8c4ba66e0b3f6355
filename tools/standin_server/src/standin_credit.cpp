/*
 * Answers the credit and prepaid calls for a company's clients, keeping its data in the server's
 * store and order list. The client routes pass through onCreditCall, which settles user, company
 * and permission before a handler runs. Debt is not stored: profile works it out from the client's
 * orders and their payments. A prepaid balance is stored on the client row, and recordMovement
 * changes it together with a movement row. Paying, depositing and debiting finish their checks
 * before the first write, so a refused call changes nothing. The constructor reads the client
 * rows, so these must be in the store before it runs.
 */
#include "standin_credit.h"

#include <QDateTime>
#include <QSet>

#include <cmath>

#include "standin_orders.h"
#include "standin_reply.h"
#include "standin_request.h"
#include "standin_server.h"
#include "standin_session.h"
#include "standin_store.h"

namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace {

// Filled in by onCreditCall. By the time a handler gets it, userId is not 0 and companyId is above
// 0, so handlers use both without checking again.
struct CreditCaller {
  qint64 userId{};
  qint64 companyId{};
  QJsonObject user;
};

// An empty alias lets every signed-in user of a company through. The three types named here pass
// whatever their permission list holds; other users need an entry whose alias is exactly equal,
// and a missing list reads as empty and refuses.
bool creditAllows(const QJsonObject& user, const QString& alias) {
  const QString type = user.value("type"_L1).toString();
  if (alias.isEmpty() || type == u"owner" || type == u"admin" || type == u"admin_app") return true;
  for (const QJsonValue& permission : user.value("permissions"_L1).toArray()) {
    if (permission.toObject().value("permission_alias"_L1).toString() == alias) return true;
  }
  return false;
}

using CreditHandler = std::function<StandinReply(const StandinRequest&, const CreditCaller&)>;

// Wraps a handler in checks that build on each other: the user id gives the user row, and that row
// gives the company and the permissions. The route holds the server by reference, so the server
// must outlive it, while alias and handler are kept by value.
void onCreditCall(StandinServer& server, const QByteArray& method, const QString& pattern,
                  const QString& alias, CreditHandler handler) {
  server.route(method, pattern,
               [&server, alias, handler = std::move(handler)](const StandinRequest& request) {
                 // Looked up on each request rather than at registration, so the sessions object
                 // may be added after these routes. Without one, the caller counts as not signed
                 // in and gets 401.
                 auto* sessions = server.findChild<StandinSessions*>();
                 CreditCaller caller;
                 caller.userId = sessions ? sessions->userFor(request) : 0;
                 if (caller.userId == 0) return StandinReply::error(401, u"Unauthenticated."_s);
                 caller.user = server.store().row(u"users"_s, caller.userId);
                 caller.companyId = caller.user.value("company_id"_L1).toInteger();
                 if (caller.companyId <= 0)
                   return StandinReply::error(404, u"Empresa não encontrada"_s);
                 if (!creditAllows(caller.user, alias))
                   return StandinReply::error(403, u"Sem permissão"_s);
                 return handler(request, caller);
               });
}

double creditCents(double value) {
  return std::round(value * 100.0) / 100.0;
}

// Form D splits an accented letter into its base letter and a mark; dropping the marks and the
// case makes "João" and "joao" equal. Both sides of a comparison must be folded.
QString creditFolded(const QString& text) {
  const QString decomposed = text.normalized(QString::NormalizationForm_D);
  QString out;
  for (const QChar c : decomposed) {
    if (c.category() != QChar::Mark_NonSpacing) out.append(c.toLower());
  }
  return out;
}

// A number, or a text that reads as one; none otherwise.
std::optional<double> creditNumber(const QJsonValue& value) {
  if (value.isDouble()) return value.toDouble();
  if (value.isString()) {
    bool ok = false;
    const double read = value.toString().trimmed().toDouble(&ok);
    if (ok && std::isfinite(read)) return read;
  }
  return std::nullopt;
}

// The page object the prepaid replies use.
QJsonObject pageObject(const QJsonArray& all, int page, int perPage) {
  // Both are raised to at least 1, which keeps the division below from dividing by zero and the
  // first index from being negative.
  perPage = std::max(1, perPage);
  page = std::max(1, page);
  const int total = int(all.size());
  // Division rounded up: 91 rows at 45 a page give (91 + 44) / 45 = 3 pages. An empty list still
  // has one page.
  const int last = std::max(1, (total + perPage - 1) / perPage);
  QJsonArray rows;
  // A page past the last gives empty `data`, and current_page still repeats the page asked for.
  for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i)
    rows.append(all.at(i));
  return {{u"data"_s, rows},
          {u"current_page"_s, page},
          {u"last_page"_s, last},
          {u"per_page"_s, perPage},
          {u"total"_s, total}};
}

// Gives an empty object when nothing matches, which callers test with isEmpty. A method row
// without a company_id counts as the asking company's, because that company is the fallback of
// toInteger.
QJsonObject methodOf(StandinStore& store, qint64 companyId, qint64 id) {
  for (const QJsonValue& value : store.rows(u"payment_methods"_s)) {
    const QJsonObject row = value.toObject();
    if (row.value("id"_L1).toInteger() == id &&
        row.value("company_id"_L1).toInteger(companyId) == companyId) {
      return row;
    }
  }
  return {};
}

}  // namespace

// The server becomes the QObject parent, so it deletes this object and findChild can reach it. The
// routes capture `this`, so the object must not be deleted earlier.
StandinCredit::StandinCredit(StandinServer& server) : QObject(&server), server_(server) {
  setObjectName(u"credit"_s);
  // Every seeded balance starts with the top-up that made it.
  for (const QJsonValue& value : server_.store().rows(u"clients"_s)) {
    const QJsonObject client = value.toObject();
    const double balance = client.value("prepaid_balance"_L1).toDouble();
    if (balance <= 0) continue;
    // Inserted directly instead of through recordMovement, because the balance is already on the
    // client row: recording a deposit of 50.00 there would turn a seeded 50.00 into 100.00.
    QJsonObject movement{
        {u"client_uuid"_s, client.value("uuid"_L1)},
        {u"type"_s, u"deposit"_s},
        {u"value"_s, balance},
        {u"balance_after"_s, balance},
        {u"is_credit"_s, true},
        {u"order_id"_s, QJsonValue()},
        {u"observations"_s, u"Saldo inicial"_s},
        {u"event_date"_s, standinDateText(QDateTime::currentDateTimeUtc())},
        {u"payment_method"_s, QJsonObject{{u"id"_s, 1}, {u"name"_s, u"Dinheiro"_s}}},
        {u"user"_s, QJsonObject{{u"name"_s, u"Dono"_s}}}};
    server_.store().insertRow(u"prepaid_movements"_s, movement);
  }
  addRoutes();
}

// Matches uuid and company together, so another company's client looks just like an unknown one:
// an empty object, which the handlers answer with 404.
QJsonObject StandinCredit::clientRow(qint64 companyId, const QString& uuid) const {
  for (const QJsonValue& value : server_.store().rows(u"clients"_s)) {
    const QJsonObject row = value.toObject();
    if (row.value("uuid"_L1).toString() == uuid &&
        row.value("company_id"_L1).toInteger() == companyId) {
      return row;
    }
  }
  return {};
}

// Keeps the client's credit orders, paid or not, in the order that ids() gives. `deleted_at` has
// to be present as null: a missing key is undefined, which isNull does not accept, and the order
// would be left out.
QJsonArray StandinCredit::creditOrders(qint64 companyId, const QString& uuid) const {
  QJsonArray out;
  StandinOrders& orders = server_.orders();
  for (const QString& id : orders.ids(companyId)) {
    const QJsonObject order = orders.order(id);
    if (order.value("client_id"_L1).toString() != uuid || !order.value("is_credit"_L1).toBool() ||
        !order.value("deleted_at"_L1).isNull()) {
      continue;
    }
    out.append(order);
  }
  return out;
}

// Splits the client's credit orders into unpaid and paid and adds up what is open on the unpaid
// ones. It is computed afresh on each call, so it reflects payments as soon as the order is
// stored.
QJsonObject StandinCredit::profile(qint64 companyId, const QJsonObject& client) const {
  QJsonArray unpaid;
  QJsonArray paid;
  double debt = 0;
  for (const QJsonValue& value : creditOrders(companyId, client.value("uuid"_L1).toString())) {
    QJsonObject order = value.toObject();
    // Takes the dates off the payments in the reply only: `order` is a copy, and the stored order
    // keeps its dates.
    if (server_.undatedPostings()) {
      QJsonArray payments;
      for (const QJsonValue& entry : order.value("payments"_L1).toArray()) {
        QJsonObject payment = entry.toObject();
        for (const char* key : {"created_at", "updated_at", "event_date"}) {
          payment.remove(QLatin1String(key));
        }
        payments.append(payment);
      }
      order.insert(u"payments"_s, payments);
    }
    const double open = creditCents(StandinOrders::openAmount(order));
    // The flag wins over the amount: an order marked paid adds no debt even if something is still
    // open. As `open` is already in whole cents, below 0.005 means zero or less.
    if (order.value("is_credit_paid"_L1).toBool() || open < 0.005) {
      paid.append(order);
    } else {
      unpaid.append(order);
      debt += open;
    }
  }
  return {{u"total_debt"_s, creditCents(debt)},
          {u"credit_limit"_s, client.value("credit_limit"_L1).toDouble()},
          {u"total_credit_orders"_s, unpaid.size() + paid.size()},
          {u"unpaid_orders_count"_s, unpaid.size()},
          {u"paid_orders_count"_s, paid.size()},
          {u"unpaid_orders"_s, unpaid},
          {u"paid_orders"_s, paid}};
}

// Does not check that the client exists; an unknown uuid stores an order with an empty `client`
// object. That object is a copy of the row as it is now, so later changes to the client do not
// reach it.
QString StandinCredit::addCreditOrder(qint64 companyId, const QString& clientUuid,
                                      const QString& name, const QJsonArray& lines) {
  const QJsonObject client = clientRow(companyId, clientUuid);
  // Dated one hour back by the system clock, whereas payments and movements are stamped with
  // server_.now().
  const QString now = standinDateText(QDateTime::currentDateTimeUtc().addSecs(-3600));
  QJsonObject order{{u"name"_s, name},
                    {u"order_type"_s, u"local"_s},
                    {u"status"_s, u"closed"_s},
                    {u"is_open"_s, false},
                    {u"is_credit"_s, true},
                    {u"is_credit_paid"_s, false},
                    {u"company_id"_s, companyId},
                    {u"created_at"_s, now},
                    {u"close_date"_s, now},
                    {u"client_id"_s, clientUuid},
                    {u"client"_s, client},
                    {u"items"_s, lines}};
  // The order goes in without an id, so the id has to be read back afterwards. That works only
  // while ids() lists the newest order last and nothing else is stored in between.
  server_.orders().replace(order);
  // The stored order is the newest of the company.
  const QStringList ids = server_.orders().ids(companyId);
  return ids.isEmpty() ? QString() : ids.last();
}

// The braces evaluate from left to right, so the ids come back as Carla's three and then Elisa's.
// Value times amount gives 77.00, 25.00 and 29.70 for Carla and 32.50 for Elisa.
QStringList StandinCredit::addCreditDebts(qint64 companyId) {
  const auto line = [](const QString& name, double value, int amount) {
    return QJsonObject{{u"name"_s, name}, {u"value"_s, value}, {u"amount"_s, amount}};
  };
  // Both texts must equal the `uuid` of a client row of this company; otherwise the orders are
  // stored but no credit profile shows them.
  const QString carla = u"7a1e4c20-3b5d-4f6a-8c9e-0d1f2a3b4c03"_s;
  const QString elisa = u"9c3a6e42-5d7f-4b8c-8e1a-2f3b4c5d6e05"_s;
  return {addCreditOrder(companyId, carla, u"Fiado Carla 1"_s,
                         {line(u"Marmita"_s, 32.5, 2), line(u"Refrigerante"_s, 6.0, 2)}),
          addCreditOrder(companyId, carla, u"Fiado Carla 2"_s, {line(u"X-Burguer"_s, 25.0, 1)}),
          addCreditOrder(companyId, carla, u"Fiado Carla 3"_s, {line(u"Suco"_s, 9.9, 3)}),
          addCreditOrder(companyId, elisa, u"Fiado Elisa"_s, {line(u"Marmita"_s, 32.5, 1)})};
}

// Walks the rows backwards, so "newest first" rests on the store keeping insertion order;
// event_date is not compared. The company is not checked here, so a route must first find the
// client through clientRow.
QJsonArray StandinCredit::movements(const QString& clientUuid) const {
  QJsonArray out;
  const QJsonArray rows = server_.store().rows(u"prepaid_movements"_s);
  for (qsizetype i = rows.size() - 1; i >= 0; --i) {
    const QJsonObject row = rows.at(i).toObject();
    if (row.value("client_uuid"_L1).toString() == clientUuid) out.append(row);
  }
  return out;
}

// Changes the balance and writes the matching movement. The new balance starts from the `client`
// passed in, so that row must be freshly read: a stale copy would overwrite a newer balance.
// `value` is positive and isCredit gives the sign: 50.00 less a debit of 12.30 stores 37.70. It
// does not check for enough balance; the debit handler does that first.
QJsonObject StandinCredit::recordMovement(QJsonObject client, const QString& type, double value,
                                          bool isCredit, const QJsonObject& method,
                                          const QString& observations, qint64 userId) {
  const double balance =
      creditCents(client.value("prepaid_balance"_L1).toDouble() + (isCredit ? value : -value));
  client.insert(u"prepaid_balance"_s, balance);
  server_.store().replaceRow(u"clients"_s, client);
  const QJsonObject user = server_.store().row(u"users"_s, userId);
  // Empty observations and an empty method are stored as null. The method's id, name and type and
  // the user's name are copied in, so renaming either later leaves old movements as they were.
  QJsonObject movement{
      {u"client_uuid"_s, client.value("uuid"_L1)},
      {u"type"_s, type},
      {u"value"_s, value},
      {u"balance_after"_s, balance},
      {u"is_credit"_s, isCredit},
      {u"order_id"_s, QJsonValue()},
      {u"observations"_s, observations.isEmpty() ? QJsonValue() : QJsonValue(observations)},
      {u"event_date"_s, standinDateText(server_.now())},
      {u"payment_method"_s, method.isEmpty()
                                ? QJsonValue()
                                : QJsonValue(QJsonObject{{u"id"_s, method.value("id"_L1)},
                                                         {u"name"_s, method.value("name"_L1)},
                                                         {u"type"_s, method.value("type"_L1)}})},
      {u"user"_s, QJsonObject{{u"name"_s, user.value("name"_L1).toString()}}}};
  return server_.store().insertRow(u"prepaid_movements"_s, movement);
}

// Reads the client again in each round, because recordMovement updates the store and not this
// copy. Starting from 10.00, three rounds leave 11.00, 12.00 and 13.00 as balance_after; reusing
// the first copy would give 11.00 three times. An unknown uuid adds nothing.
void StandinCredit::addMovements(const QString& clientUuid, int count) {
  for (int i = 0; i < count; ++i) {
    QJsonObject client;
    for (const QJsonValue& value : server_.store().rows(u"clients"_s)) {
      if (value.toObject().value("uuid"_L1).toString() == clientUuid) client = value.toObject();
    }
    if (client.isEmpty()) return;
    recordMovement(client, u"deposit"_s, 1.0, true, {}, QString(), 1);
  }
}

void StandinCredit::addRoutes() {
  // The two aliases guard the credit routes and the prepaid changes. The prepaid balances and the
  // statement pass an empty alias, so users without either permission can read them.
  const QString credit = u"allow_credit_sales"_s;
  const QString registrations = u"manage_registrations"_s;

  onCreditCall(server_, "GET", u"clients/{uuid}/credit-profile"_s, credit,
               [this](const StandinRequest& request, const CreditCaller& caller) {
                 const QJsonObject client = clientRow(caller.companyId, request.args.value(0));
                 if (client.isEmpty()) return StandinReply::error(404, u"Cliente não encontrado"_s);
                 return StandinReply::envelope(profile(caller.companyId, client));
               });

  onCreditCall(
      server_, "POST", u"clients/credit-debtors"_s, credit,
      [this](const StandinRequest& request, const CreditCaller& caller) {
        const QJsonValue body = request.json();
        if (!body.isObject())
          return StandinReply::validation(u"Envie os filtros como JSON"_s,
                                          {u"Envie os filtros como JSON"_s});
        // The search is for part of a name, without accents or case: "jo" finds "João". A missing
        // or blank name keeps all of the company's clients.
        const QString name = creditFolded(body.toObject().value("name"_L1).toString().trimmed());
        QJsonArray rows;
        for (const QJsonValue& value : server_.store().rows(u"clients"_s)) {
          QJsonObject client = value.toObject();
          if (client.value("company_id"_L1).toInteger() != caller.companyId) continue;
          if (!name.isEmpty() && !creditFolded(client.value("name"_L1).toString()).contains(name))
            continue;
          // Builds a whole profile, going through the company's orders, for each client left. The
          // cheaper company and name tests therefore come first.
          const QJsonObject summary = profile(caller.companyId, client);
          const qint64 unpaid = summary.value("unpaid_orders_count"_L1).toInteger();
          if (unpaid <= 0) continue;
          // Added to the copy that goes into the reply; the stored client has no such count.
          client.insert(u"unpaid_credit_orders_count"_s, unpaid);
          rows.append(client);
        }
        return StandinReply::envelope(pagedData(rows, PageRequest::fromBody(body)));
      });

  // Works in two passes: the first checks the named orders and adds up what is due, the second
  // spreads the amount over them and stores the payments.
  onCreditCall(
      server_, "POST", u"clients/{uuid}/credit/pay"_s, credit,
      [this](const StandinRequest& request, const CreditCaller& caller) {
        const QJsonObject client = clientRow(caller.companyId, request.args.value(0));
        if (client.isEmpty()) return StandinReply::error(404, u"Cliente não encontrado"_s);
        const QJsonValue bodyValue = request.json();
        if (!bodyValue.isObject())
          return StandinReply::validation(u"Envie o pagamento como JSON"_s,
                                          {u"Envie o pagamento como JSON"_s});
        const QJsonObject body = bodyValue.toObject();
        const QJsonArray ids = body.value("order_ids"_L1).toArray();
        if (ids.isEmpty())
          return StandinReply::validation(u"Informe os pedidos"_s, {u"Informe os pedidos"_s});
        // Every named order must be one of this client's unpaid credit orders.
        StandinOrders& orders = server_.orders();
        QList<QJsonObject> chosen;
        QSet<QString> seen;
        QStringList errors;
        double due = 0;
        // Goes on after a bad order so that `errors` lists every problem at once. A repeated id is
        // refused, since counting it twice would double its share of `due`. Ids must be texts: a
        // number reads as an empty one.
        for (const QJsonValue& id : ids) {
          const QString text = id.toString();
          const QJsonObject order = orders.order(text);
          if (seen.contains(text)) {
            errors << u"Pedido repetido: "_s + text;
            continue;
          }
          seen.insert(text);
          if (order.isEmpty() || order.value("company_id"_L1).toInteger() != caller.companyId ||
              order.value("client_id"_L1).toString() != client.value("uuid"_L1).toString() ||
              !order.value("is_credit"_L1).toBool()) {
            errors << u"Pedido não é fiado deste cliente: "_s + text;
            continue;
          }
          const double open = creditCents(StandinOrders::openAmount(order));
          // The same test as in profile, so an order listed there as unpaid is accepted here.
          if (order.value("is_credit_paid"_L1).toBool() || open < 0.005) {
            errors << u"Pedido já pago: "_s + order.value("name"_L1).toString();
            continue;
          }
          due += open;
          chosen.append(order);
        }
        if (!errors.isEmpty()) return StandinReply::validation(errors.first(), errors);
        const QJsonValue methodId = body.value("payment_method_id"_L1);
        QJsonObject method;
        // The method is optional: null or a missing key leaves it empty and the payments store
        // null. An id that is given must belong to the company.
        if (!methodId.isNull() && !methodId.isUndefined()) {
          method = methodOf(server_.store(), caller.companyId, methodId.toInteger());
          if (method.isEmpty())
            return StandinReply::validation(u"Forma de pagamento inválida"_s,
                                            {u"Forma de pagamento inválida"_s});
        }
        double amount = creditCents(due);
        // Without `value` the whole debt of the named orders is paid. A smaller value is a part
        // payment, and the extra half cent absorbs rounding noise in `due`. A key that is present
        // but null or unreadable is refused, not taken as missing.
        if (body.contains("value"_L1)) {
          const std::optional<double> value = creditNumber(body.value("value"_L1));
          if (!value || *value < 0.01 || *value > due + 0.005)
            return StandinReply::validation(u"Valor inválido"_s, {u"Valor inválido"_s});
          amount = creditCents(*value);
        }
        // A missing apply_tax counts as true, and a missing or unreadable tax_value as 0. The tax
        // is recorded beside the payment and does not use up any of the amount.
        const double tax = body.value("apply_tax"_L1).toBool(true)
                               ? creditNumber(body.value("tax_value"_L1)).value_or(0)
                               : 0.0;
        // The amount pays the orders in the order given; an order paid in
        // full is settled.
        const QString now = standinDateText(server_.now());
        // With 77.00 and 25.00 open and 80.00 paid, the first order gets 77.00 and is settled; the
        // second gets 3.00 and keeps 22.00 open. Orders reached after the money has run out get no
        // payment.
        double left = amount;
        bool first = true;
        for (QJsonObject order : chosen) {
          if (left < 0.005) break;
          const double open = creditCents(StandinOrders::openAmount(order));
          const double part = creditCents(std::min(open, left));
          left = creditCents(left - part);
          // Payment ids come from a counter in this object, not from the store. Only the first
          // payment carries the tax, so paying several orders does not record it several times.
          QJsonObject payment{
              {u"id"_s, nextPaymentId_++},
              {u"order_id"_s, order.value("id"_L1)},
              {u"value"_s, part},
              {u"tax_value"_s, first ? tax : 0.0},
              {u"tax_for_accounting"_s, body.value("tax_for_accounting"_L1).toBool()},
              {u"payment_method_id"_s, method.isEmpty() ? QJsonValue() : method.value("id"_L1)},
              {u"payment_method"_s, method.isEmpty() ? QJsonValue() : method},
              {u"observations"_s, u"Pagamento de fiado"_s},
              {u"users_id"_s, caller.userId},
              {u"is_online"_s, false},
              {u"created_at"_s, now},
              {u"updated_at"_s, now},
              {u"event_date"_s, now},
              {u"deleted_at"_s, QJsonValue()}};
          first = false;
          QJsonArray payments = order.value("payments"_L1).toArray();
          payments.append(payment);
          order.insert(u"payments"_s, payments);
          // A part payment leaves the flag alone, so the order stays among the unpaid ones.
          // `order` is a copy, so nothing is booked until replace stores it.
          if (part >= open - 0.005) order.insert(u"is_credit_paid"_s, true);
          orders.replace(order);
        }
        // The profile is read again from the stored orders, so the reply already shows the reduced
        // debt. Paying does not touch the client row, so the copy read at the start still holds.
        return StandinReply::envelope(profile(caller.companyId, client), 200,
                                      u"Pagamento registrado"_s);
      });

  onCreditCall(
      server_, "POST", u"clients/prepaid-balances"_s, {},
      [this](const StandinRequest& request, const CreditCaller& caller) {
        const QJsonValue body = request.json();
        if (!body.isObject())
          return StandinReply::validation(u"Envie os filtros como JSON"_s,
                                          {u"Envie os filtros como JSON"_s});
        const QString name = creditFolded(body.toObject().value("name"_L1).toString().trimmed());
        QJsonArray rows;
        double sum = 0;
        for (const QJsonValue& value : server_.store().rows(u"clients"_s)) {
          const QJsonObject client = value.toObject();
          if (client.value("company_id"_L1).toInteger() != caller.companyId) continue;
          const double balance = client.value("prepaid_balance"_L1).toDouble();
          // Leaves out balances that are zero, negative or under half a cent. The totals below
          // cover all the clients that pass the filters, not just those on the page returned.
          if (balance < 0.005) continue;
          if (!name.isEmpty() && !creditFolded(client.value("name"_L1).toString()).contains(name))
            continue;
          rows.append(client);
          sum += balance;
        }
        const PageRequest page = PageRequest::fromBody(body);
        return StandinReply::envelope(QJsonObject{
            {u"clients"_s, pageObject(rows, page.page, page.perPage)},
            {u"totals"_s,
             QJsonObject{{u"count"_s, rows.size()}, {u"balance"_s, creditCents(sum)}}}});
      });

  onCreditCall(
      server_, "GET", u"clients/{uuid}/prepaid/statement"_s, {},
      [this](const StandinRequest& request, const CreditCaller& caller) {
        const QJsonObject client = clientRow(caller.companyId, request.args.value(0));
        if (client.isEmpty()) return StandinReply::error(404, u"Cliente não encontrado"_s);
        QJsonArray all = movements(client.value("uuid"_L1).toString());
        // Strips the dates from the local list only; the stored movements keep them. The changed
        // object must be assigned back to `entry`, because toObject gives a copy.
        if (server_.undatedPostings()) {
          for (QJsonValueRef entry : all) {
            QJsonObject movement = entry.toObject();
            movement.remove(u"event_date"_s);
            entry = movement;
          }
        }
        // A missing or unreadable number reads as 0: pageObject raises the page to 1, and per_page
        // falls back to 45. With the plain statement on, both are ignored.
        const int page = request.query.queryItemValue(u"page"_s).toInt();
        const int perPage = request.query.queryItemValue(u"per_page"_s).toInt();
        return StandinReply::envelope(QJsonObject{
            {u"client_id"_s, client.value("uuid"_L1)},
            {u"client_name"_s, client.value("name"_L1)},
            {u"balance"_s, client.value("prepaid_balance"_L1).toDouble()},
            {u"movements"_s, plainStatement_
                                 ? QJsonValue(all)
                                 : QJsonValue(pageObject(all, page, perPage > 0 ? perPage : 45))}});
      });

  // Builds the handler for both directions; isDebit picks the sign, the texts and the extra
  // checks. The inner lambda keeps its own copy of isDebit and `this`, so it stays valid after
  // addRoutes returns and `change` is gone.
  const auto change = [this](bool isDebit) {
    return [this, isDebit](const StandinRequest& request, const CreditCaller& caller) {
      const QJsonObject client = clientRow(caller.companyId, request.args.value(0));
      if (client.isEmpty()) return StandinReply::error(404, u"Cliente não encontrado"_s);
      const QJsonValue bodyValue = request.json();
      if (!bodyValue.isObject())
        return StandinReply::validation(u"Envie a operação como JSON"_s,
                                        {u"Envie a operação como JSON"_s});
      const QJsonObject body = bodyValue.toObject();
      QStringList errors;
      const std::optional<double> value = creditNumber(body.value("value"_L1));
      if (!value || *value < 0.01) errors << u"Informe um valor maior que zero"_s;
      // Unlike in credit/pay, a method is required here: a missing or unknown id ends in an error.
      const QJsonObject method = methodOf(server_.store(), caller.companyId,
                                          body.value("payment_method_id"_L1).toInteger());
      if (method.isEmpty()) {
        errors << u"Forma de pagamento inválida"_s;
      } else if (method.value("type"_L1).toString() == u"prepaid_credit") {
        errors << u"A forma pré-paga não pode ser usada aqui"_s;
      }
      const QString observations = body.value("observations"_L1).toString().trimmed();
      // The text is trimmed first, so three blanks do not count as a reason for a debit. size()
      // counts UTF-16 units, so an emoji can take two of the 200.
      if (observations.size() > 200) errors << u"Observações com mais de 200 caracteres"_s;
      if (isDebit && observations.size() < 3) errors << u"Informe o motivo do débito"_s;
      const double balance = client.value("prepaid_balance"_L1).toDouble();
      // With a balance of 10.00 a debit of 10.00 passes and 10.01 is refused. `value` is tested
      // first because it may be empty here; after the return below it is known to be set.
      if (isDebit && value && *value > balance + 0.005) errors << u"Saldo insuficiente"_s;
      if (!errors.isEmpty()) return StandinReply::validation(errors.first(), errors);
      const QJsonObject movement =
          recordMovement(client, isDebit ? u"debit"_s : u"deposit"_s, creditCents(*value), !isDebit,
                         method, observations, caller.userId);
      return StandinReply::envelope(QJsonObject{{u"balance"_s, movement.value("balance_after"_L1)},
                                                {u"movement"_s, movement}},
                                    201, isDebit ? u"Saldo debitado"_s : u"Crédito adicionado"_s);
    };
  };
  onCreditCall(server_, "POST", u"clients/{uuid}/prepaid/deposit"_s, registrations, change(false));
  onCreditCall(server_, "POST", u"clients/{uuid}/prepaid/debit"_s, registrations, change(true));

  // For the demo run and the tests: credit debts of the demo clients.
  server_.route("POST", u"_test/credit/debts"_s, [this](const StandinRequest&) {
    QJsonArray ids;
    for (const QString& id : addCreditDebts(1)) ids.append(id);
    return StandinReply::envelope(ids);
  });
  server_.route("POST", u"_test/prepaid/plain-statement"_s, [this](const StandinRequest& request) {
    // The switch stays on for later statements until another call turns it off; a body without
    // `on` turns it off too.
    plainStatement_ = request.field(u"on"_s).toBool();
    return StandinReply::envelope(QJsonObject{{u"on"_s, plainStatement_}});
  });
}

// The pointer is not kept because the constructor hands the object to the server. Call it once per
// server, after the clients are seeded: a second call would write another opening movement for
// each client with a balance.
void addCreditRoutes(StandinServer& server) {
  new StandinCredit(server);
}

}  // namespace standin
