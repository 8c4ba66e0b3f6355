// The till: cash-register/summary, cash-register/{id}/summary,
// cash-register/opening-context, cash-register/list, cash-register/open and
// cash-register/close, with the seeded history of closed shifts; cash-in
// entries and withdrawals (cash-deposit/…, cash-withdrawal/…) and the cash
// fund (cash-flow/fund).
#include "standin_cash_routes.h"

#include <QJsonValue>
#include <QStringList>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <optional>

#include "standin_auth.h"
#include "standin_orders.h"
#include "standin_reply.h"
#include "standin_request.h"
#include "standin_server.h"
#include "standin_session.h"
#include "standin_store.h"

namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace {

// Days of history that reset() gives company 1, one shift for each day.
constexpr int kSeededShifts = 60;

// Rounds an amount to two decimals, halves away from zero. Sums go through it so that binary
// fractions don't pile up: 0.1 + 0.2 is stored as 0.3.
double cents(double value) {
  return std::round(value * 100.0) / 100.0;
}

// The three listed user types pass outright; other users need a permission whose alias is
// manage_cash_flow. A user without a permissions array is refused, since a missing value reads as
// an empty array.
bool allowsCashFlow(const QJsonObject& user) {
  const QString type = user.value("type"_L1).toString();
  if (type == u"owner" || type == u"admin" || type == u"admin_app") return true;
  for (const QJsonValue& permission : user.value("permissions"_L1).toArray()) {
    if (permission.toObject().value("permission_alias"_L1).toString() == u"manage_cash_flow") {
      return true;
    }
  }
  return false;
}

// A number of the request body: a JSON number of 0 or more.
bool readAmount(const QJsonValue& value, double* amount) {
  // Text such as "10" is refused, not converted, and *amount is left as it was on failure. Zero is
  // accepted, so a till may open or close with nothing in it.
  if (!value.isDouble() || !std::isfinite(value.toDouble()) || value.toDouble() < 0) return false;
  *amount = value.toDouble();
  return true;
}

}  // namespace

// The server is the QObject parent and so owns this object, which keeps the `this` captured by the
// route handlers alive with it. The state is seeded before the routes that read it are added.
StandinCash::StandinCash(StandinServer& server) : QObject(&server), server_(server) {
  setObjectName(u"cash"_s);
  reset();
  addRoutes();
}

QJsonObject StandinCash::userRef(qint64 userId) const {
  const QJsonObject user = server_.store().row(u"users"_s, userId);
  // An unknown user gives an empty object, not one with an id and no name.
  if (user.isEmpty()) return {};
  return QJsonObject{{u"id"_s, userId}, {u"name"_s, user.value("name"_L1)}};
}

// Closed shifts vary in a fixed way by their place: most match, some have
// a surplus or a shortage, some carry notes.
QJsonObject StandinCash::closedShift(qint64 id, const QDateTime& openedAt, int index,
                                     qint64 userId) const {
  // All figures come from index alone, so the same place in the history gets the same amounts on
  // every run. Index 1: opening 150, cash sales 180 + 37 + 0.35 = 217.35, expected 367.35, surplus
  // 1.50, counted 368.85.
  const double opening = 100.0 + double(index % 5) * 50.0;
  const double cashSales = cents(180.0 + double((index * 37) % 400) + double(index % 7) * 0.35);
  const double expected = cents(opening + cashSales);
  double difference = 0.0;
  // Even indexes keep a difference of 0. A remainder of 1 gives a surplus and 3 a shortage: index
  // 3 is short by 3 + 1.25 = 4.25.
  if (index % 4 == 1) difference = cents(double(index % 9) + 0.5);
  if (index % 4 == 3) difference = -cents(double(index % 6) + 1.25);
  // A shift lasts 9, 9.5 or 10 hours, so one opened at 11:00 closes by 21:00 on the same day and
  // doesn't overlap the next one.
  const QDateTime closedAt = openedAt.addSecs(9 * 3600 + (index % 3) * 1800);
  QJsonObject shift{{u"id"_s, id},
                    {u"opened_at"_s, standinDateText(openedAt)},
                    {u"closed_at"_s, standinDateText(closedAt)},
                    {u"opening_amount"_s, opening},
                    {u"counted_amount"_s, cents(expected + difference)},
                    {u"expected_amount"_s, expected},
                    {u"difference"_s, difference},
                    {u"opened_by"_s, userRef(userId)},
                    {u"closed_by"_s, userRef(userId)},
                    {u"cash_sales"_s, cashSales},
                    {u"other_sales"_s, cents(220.0 + double((index * 53) % 700))}};
  if (index % 5 == 2) shift.insert(u"opening_notes"_s, u"Troco conferido"_s);
  if (index % 6 == 4) shift.insert(u"closing_notes"_s, u"Fechamento sem ocorrências"_s);
  return shift;
}

void StandinCash::reset() {
  // Drops the data of every company, not just the demo one, along with the summary override and
  // the open-shift requirement. Ids start again at 1, so ids a test kept from before may now name
  // other rows.
  tills_.clear();
  open_.clear();
  funds_.clear();
  summaryOverride_ = {};
  requireOpenShift_ = false;
  nextId_ = 1;
  nextEntryId_ = 1;
  // The demo company's history: one shift a day, the newest yesterday.
  const QDate today = QDateTime::currentDateTimeUtc().date();
  Till& till = tills_[1];
  for (int index = 0; index < kSeededShifts; ++index) {
    const QDateTime openedAt(today.addDays(-(index + 1)), QTime(11, 0), QTimeZone::utc());
    // Pushed from newest to oldest, the order the list route and opening-context rely on. Ids
    // therefore run against time here: id 1 is yesterday's shift and id 60 the oldest.
    till.closed.push_back(closedShift(nextId_++, openedAt, index, 1));
  }
  // A fund last changed two days ago, and a few movements of earlier days.
  setFund(1, 500.0);
  funds_[1].insert(u"updated_at"_s,
                   standinDateText(QDateTime::currentDateTimeUtc().addDays(-2).addSecs(-3600)));
  const struct {
    Kind kind;
    double value;
    const char* description;
    bool removeCashier;
    int daysAgo;
  } seeded[] = {
      {Kind::Deposit, 50.0, "Troco trazido do banco", false, 3},
      {Kind::Deposit, 120.0, "Reforço de caixa para o fim de semana", false, 2},
      {Kind::Deposit, 35.5, "Devolução de adiantamento do motoboy", false, 1},
      {Kind::Withdrawal, 80.0, "Pagamento do fornecedor de gelo", false, 2},
      {Kind::Withdrawal, 200.0, "Depósito bancário do fundo de caixa", true, 1},
  };
  // open_ is empty at this point, so addEntry ties none of these rows to a shift and adds nothing
  // to the till's movements.
  for (const auto& entry : seeded) {
    QJsonObject row = addEntry(1, entry.kind, entry.value, QString::fromUtf8(entry.description),
                               entry.removeCashier);
    const QString at =
        standinDateText(QDateTime::currentDateTimeUtc().addDays(-entry.daysAgo).addSecs(-2 * 3600));
    QList<QJsonObject>& list = till.entries[int(entry.kind)];
    // addEntry stamps the current time and appends the row, so the last element is the one just
    // made. The dates are moved back in the stored row, because the returned one is a copy.
    list.last().insert(u"created_at"_s, at);
    list.last().insert(u"updated_at"_s, at);
  }
  // The seeded withdrawal from the fund is already in the fund's balance.
  setFund(1, 500.0, true);
  // setFund builds the whole object anew, which drops the updated_at set earlier. It is dated
  // again here to match the seeded withdrawal from the fund, one day and two hours ago.
  funds_[1].insert(u"updated_at"_s,
                   standinDateText(QDateTime::currentDateTimeUtc().addDays(-1).addSecs(-2 * 3600)));
}

const char* StandinCash::resourceOf(Kind kind) {
  return kind == Kind::Deposit ? "cash-deposit" : "cash-withdrawal";
}

// Replaces the company's fund object entirely; nothing from the old one is carried over. The
// company id doubles as the fund's id, so there is one fund per company. Without withUpdatedAt the
// key is left out, not set to null.
void StandinCash::setFund(qint64 companyId, double value, bool withUpdatedAt) {
  QJsonObject fund{{u"id"_s, companyId},
                   {u"company_id"_s, companyId},
                   {u"users_id"_s, 1},
                   {u"value"_s, cents(value)},
                   {u"created_at"_s, u"2024-01-10T12:00:00.000000Z"_s},
                   {u"deleted_at"_s, QJsonValue()}};
  if (withUpdatedAt) {
    fund.insert(u"updated_at"_s, standinDateText(QDateTime::currentDateTimeUtc()));
  }
  funds_.insert(companyId, fund);
}

// Records one movement and carries it to up to two balances: the open shift's deposits or
// withdrawals, and the fund when a withdrawal has removeCashier set. The DELETE route undoes the
// same steps, so a change to one has to be made in the other. Values are not checked here; the
// POST route does that before calling.
QJsonObject StandinCash::addEntry(qint64 companyId, Kind kind, double value,
                                  const QString& description, bool removeCashier) {
  const QString now = standinDateText(server_.now());
  QJsonObject row{
      {u"id"_s, nextEntryId_++},  {u"company_id"_s, companyId},    {u"users_id"_s, 1},
      {u"value"_s, cents(value)}, {u"description"_s, description}, {u"created_at"_s, now},
      {u"updated_at"_s, now}};
  if (kind == Kind::Withdrawal) {
    // Only withdrawals carry these two keys. The DELETE route depends on it: a deposit has no
    // remove_cashier, reads as false there and leaves the fund alone.
    row.insert(u"remove_cashier"_s, removeCashier);
    row.insert(u"deleted_at"_s, QJsonValue());
  }
  // What a movement adds or takes counts in the shift open when it was made.
  const QJsonObject shift = open_.value(companyId);
  if (!shift.isEmpty()) {
    // With no shift open the key is missing, and the DELETE route then knows that there is no
    // shift total to correct.
    row.insert(u"cash_register_id"_s, shift.value("id"_L1));
    if (kind == Kind::Deposit) {
      addMovement(companyId, value, 0);
    } else {
      addMovement(companyId, 0, value);
    }
  }
  if (kind == Kind::Withdrawal && removeCashier) {
    // A company without a fund reads as 0 here, and setFund creates one. For a fund of 500 and a
    // withdrawal of 200, 300 is stored.
    const double fund = funds_.value(companyId).value("value"_L1).toDouble();
    setFund(companyId, fund - value);
  }
  // Appended at the end, so entries are kept oldest first, the reverse of the closed shifts.
  tills_[companyId].entries[int(kind)].append(row);
  return row;
}

// Fills a list for paging tests. Unlike addEntry, it writes rows straight into the list, so
// neither the open shift nor the fund changes, and the rows carry no cash_register_id.
void StandinCash::generateEntries(qint64 companyId, Kind kind, int count) {
  QList<QJsonObject>& list = tills_[companyId].entries[int(kind)];
  QList<QJsonObject> older;
  const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-30);
  for (int index = 0; index < count; ++index) {
    // Ten minutes apart from 30 days ago, so 144 entries fill a day and up to 4320 stay in the
    // past.
    const QString at = standinDateText(start.addSecs(qint64(index) * 600));
    // The value depends on index only: index 10 gives 5 + 370 + 0.50 = 375.50.
    QJsonObject row{{u"id"_s, nextEntryId_++},
                    {u"company_id"_s, companyId},
                    {u"users_id"_s, 1},
                    {u"value"_s, cents(5.0 + double((index * 37) % 500) + 0.25 * (index % 4))},
                    {u"description"_s, u"Lançamento gerado número %1"_s.arg(index + 1)},
                    {u"created_at"_s, at},
                    {u"updated_at"_s, at}};
    if (kind == Kind::Withdrawal) {
      row.insert(u"remove_cashier"_s, index % 3 == 0);
      row.insert(u"deleted_at"_s, QJsonValue());
    }
    older.append(row);
  }
  // The generated rows go in front to keep the list oldest first, although their ids are higher
  // than those of the rows after them.
  list = older + list;
}

QJsonArray StandinCash::entries(qint64 companyId, Kind kind) const {
  QJsonArray out;
  const auto found = tills_.constFind(companyId);
  // constFind doesn't create a till, so asking about an unknown company gives an empty array and
  // leaves tills_ unchanged.
  if (found == tills_.constEnd()) return out;
  for (const QJsonObject& row : found->entries[int(kind)]) out.append(row);
  return out;
}

// Extends the history backwards, one day per shift, from the oldest one kept, or from now if there
// is none. Returns the new number of closed shifts, not the number added.
int StandinCash::generate(qint64 companyId, int count) {
  Till& till = tills_[companyId];
  QDateTime oldest =
      till.closed.empty()
          ? QDateTime::currentDateTimeUtc()
          : QDateTime::fromString(till.closed.back().value("opened_at"_L1).toString(), Qt::ISODate);
  for (int index = 0; index < count; ++index) {
    oldest = oldest.addDays(-1);
    // The current size serves as index, so the pattern of amounts goes on where it stopped: after
    // the 60 seeded shifts the first new one has index 60 and opens 61 days back. Adding at the
    // end keeps the newest-first order.
    till.closed.push_back(closedShift(nextId_++, oldest, int(till.closed.size()), 0));
  }
  return int(till.closed.size());
}

// Stores a new open shift and returns a copy of it. A shift already open for the company is
// replaced, which is why the cash-register/open route checks for one first.
QJsonObject StandinCash::openShift(qint64 companyId, double openingAmount, qint64 userId,
                                   const QDateTime& openedAt) {
  // 0 means that no user was named: the first owner found for the company is taken. If there is
  // none, userId stays 0 and is looked up as such.
  if (userId == 0) {
    for (const QJsonValue& row : server_.store().rows(u"users"_s)) {
      const QJsonObject user = row.toObject();
      if (user.value("company_id"_L1).toInteger() == companyId &&
          user.value("type"_L1).toString() == u"owner") {
        userId = user.value("id"_L1).toInteger();
        break;
      }
    }
  }
  QJsonObject shift{{u"id"_s, nextId_++},
                    {u"opened_at"_s, standinDateText(openedAt)},
                    {u"closed_at"_s, QJsonValue()},
                    {u"opening_amount"_s, openingAmount},
                    {u"opened_by"_s, userRef(userId)}};
  open_.insert(companyId, shift);
  Till& till = tills_[companyId];
  // The till holds movement totals for the current shift only. Without this, deposits and
  // withdrawals of the previous shift would count in the new one's open_amount.
  till.deposits = 0;
  till.withdrawals = 0;
  return shift;
}

// Takes negative amounts too: the DELETE route passes them to undo an entry. Both totals are
// rounded at each step, so adding a value and taking it back returns to the same figure.
void StandinCash::addMovement(qint64 companyId, double deposit, double withdrawal) {
  Till& till = tills_[companyId];
  till.deposits = cents(till.deposits + deposit);
  till.withdrawals = cents(till.withdrawals + withdrawal);
}

QJsonArray StandinCash::closedShifts(qint64 companyId) const {
  QJsonArray out;
  const auto found = tills_.constFind(companyId);
  if (found == tills_.constEnd()) return out;
  for (const QJsonObject& shift : found->closed) out.append(shift);
  return out;
}

// Works the open shift's figures out afresh from the orders' payments on each call, so nothing has
// to be updated when a payment is made. Only deposits and withdrawals are running totals, kept in
// the till. Gives an empty object when no shift is open.
QJsonObject StandinCash::openSummary(qint64 companyId) const {
  const QJsonObject shift = open_.value(companyId);
  if (shift.isEmpty()) return {};
  const QDateTime since =
      QDateTime::fromString(shift.value("opened_at"_L1).toString(), Qt::ISODate);
  struct Method {
    QString name;
    QString type;
    qint64 count{};
    double total{};
  };
  std::vector<Method> methods;
  double cashSales = 0;
  double otherSales = 0;
  const StandinOrders& orders = server_.orders();
  for (const QString& id : orders.ids(companyId)) {
    const QJsonObject order = orders.order(id);
    // The key has to be present and null for an order to count. A missing key reads as undefined,
    // which isn't null, and the order would be skipped like a deleted one.
    if (!order.value("deleted_at"_L1).isNull()) continue;
    for (const QJsonValue& value : order.value("payments"_L1).toArray()) {
      const QJsonObject payment = value.toObject();
      const QDateTime at =
          QDateTime::fromString(payment.value("created_at"_L1).toString(), Qt::ISODate);
      // The payment's own time decides, not the order's: an order begun before the shift counts
      // for what was paid since it opened. A payment made at the opening moment is included, one
      // without a readable date is left out.
      if (!at.isValid() || at < since) continue;
      const QJsonObject method = payment.value("payment_method"_L1).toObject();
      // A payment without a method is grouped under these defaults. Its type isn't cash, so it
      // goes to other_sales and doesn't raise the amount expected in the till.
      const QString name = method.value("name"_L1).toString(u"Outros"_s);
      const QString type = method.value("type"_L1).toString(u"other"_s);
      const double amount = payment.value("value"_L1).toDouble();
      (type == u"cash" ? cashSales : otherSales) += amount;
      // Name and type together make the group, so two card methods with different names get a row
      // each. Rows come out in the order in which the methods were first met.
      auto it = std::find_if(methods.begin(), methods.end(),
                             [&](const Method& m) { return m.name == name && m.type == type; });
      if (it == methods.end()) {
        methods.push_back({name, type, 0, 0});
        // push_back may move the vector's elements, so the iterator has to be taken again before
        // it is used.
        it = std::prev(methods.end());
      }
      it->count += 1;
      it->total += amount;
    }
  }
  QJsonArray methodRows;
  for (const Method& method : methods) {
    methodRows.append(QJsonObject{{u"name"_s, method.name},
                                  {u"type"_s, method.type},
                                  {u"count"_s, method.count},
                                  {u"total"_s, cents(method.total)}});
  }
  // value() gives a till with no entries for an unknown company, where operator[] would not
  // compile in this const method.
  const Till till = tills_.value(companyId);
  const double opening = shift.value("opening_amount"_L1).toDouble();
  // open_amount is the cash that should be in the till, so other_sales stays out of it. Opening
  // 150, cash sales 80, deposits 50 and withdrawals 30 give 250, whatever was paid by card.
  return QJsonObject{
      {u"opening_amount"_s, opening},
      {u"cash_sales"_s, cents(cashSales)},
      {u"other_sales"_s, cents(otherSales)},
      {u"deposits"_s, till.deposits},
      {u"withdrawals"_s, till.withdrawals},
      {u"open_amount"_s, cents(opening + cashSales + till.deposits - till.withdrawals)},
      {u"payment_methods"_s, methodRows},
  };
}

// A closed shift's summary from what was kept of it.
QJsonObject StandinCash::storedSummary(const QJsonObject& shift) const {
  const double cashSales = shift.value("cash_sales"_L1).toDouble();
  const double otherSales = shift.value("other_sales"_L1).toDouble();
  const double difference = shift.value("difference"_L1).toDouble();
  // The result has the same keys as openSummary(), so a client reads open and closed shifts alike.
  // A closed shift keeps two sales totals and no payment list, hence one row for each total, with
  // fixed counts.
  QJsonObject summary{
      {u"opening_amount"_s, shift.value("opening_amount"_L1)},
      {u"cash_sales"_s, cashSales},
      {u"other_sales"_s, otherSales},
      {u"deposits"_s, 0},
      {u"withdrawals"_s, 0},
      {u"open_amount"_s, shift.value("expected_amount"_L1)},
      {u"payment_methods"_s, QJsonArray{QJsonObject{{u"name"_s, u"Dinheiro"_s},
                                                    {u"type"_s, u"cash"_s},
                                                    {u"count"_s, 12},
                                                    {u"total"_s, cashSales}},
                                        QJsonObject{{u"name"_s, u"Cartão de crédito"_s},
                                                    {u"type"_s, u"credit_card"_s},
                                                    {u"count"_s, 9},
                                                    {u"total"_s, otherSales}}}},
  };
  // The key is present only when the count was off. Its amount is positive and the type carries
  // the sign: a difference of -4.25 becomes a shortage of 4.25. The exact comparison works because
  // differences are stored already rounded.
  if (difference != 0.0) {
    summary.insert(u"closing_adjustment"_s,
                   QJsonObject{{u"type"_s, difference > 0 ? u"surplus"_s : u"shortage"_s},
                               {u"amount"_s, std::abs(difference)}});
  }
  return summary;
}

// Wraps a route that is already registered: its handler is fetched, then a new one is registered
// that checks for an open shift before calling it. A route that doesn't exist yet is silently left
// unguarded, so the routes to guard must be added before this object is constructed.
void StandinCash::guardRoute(const QByteArray& method, const QString& pattern) {
  StandinServer::Handler inner = server_.routeHandler(method, pattern);
  if (!inner) return;
  server_.route(method, pattern, [this, inner = std::move(inner)](const StandinRequest& request) {
    // Read at each request, not when wrapping, so the requirement can be switched on and off while
    // the server runs.
    if (requireOpenShift_) {
      auto* sessions = server_.findChild<StandinSessions*>();
      const qint64 userId = sessions ? sessions->userFor(request) : 0;
      const qint64 companyId =
          server_.store().row(u"users"_s, userId).value("company_id"_L1).toInteger();
      // A request with no known user goes through to the inner handler, which gives its own
      // answer. Only a known user whose company has no open shift is stopped here.
      if (userId != 0 && !open_.contains(companyId)) {
        return StandinReply::error(422, u"Caixa fechado"_s,
                                   QJsonObject{{u"error"_s, u"cash_register_required"_s}});
      }
    }
    return inner(request);
  });
}

void StandinCash::addRoutes() {
  // Who calls and for which company; a refusal when they may not.
  struct Caller {
    qint64 userId{};
    qint64 companyId{};
    std::optional<StandinReply> refusal;
  };
  // The handlers below call this first and return the refusal if there is one. They capture it by
  // copy, because they outlive addRoutes(). The checks run in order: no session 401, no company
  // 404, no permission 403.
  auto callerOf = [this](const StandinRequest& request) {
    Caller caller;
    auto* sessions = server_.findChild<StandinSessions*>();
    caller.userId = sessions ? sessions->userFor(request) : 0;
    if (caller.userId == 0) {
      caller.refusal = StandinReply::error(401, u"Unauthenticated."_s);
      // Returns early because the checks below need a user row.
      return caller;
    }
    const QJsonObject user = server_.store().row(u"users"_s, caller.userId);
    caller.companyId = user.value("company_id"_L1).toInteger();
    if (caller.companyId <= 0) {
      caller.refusal = StandinReply::error(404, u"Empresa não encontrada"_s);
    } else if (!allowsCashFlow(user)) {
      caller.refusal = StandinReply::error(403, u"Sem permissão"_s);
    }
    return caller;
  };

  server_.route("GET", u"cash-register/summary"_s, [this, callerOf](const StandinRequest& request) {
    const Caller caller = callerOf(request);
    if (caller.refusal) return *caller.refusal;
    const QJsonObject shift = open_.value(caller.companyId);
    // With no shift open, cash_register is sent as null and not left out. The summary key, by
    // contrast, is missing then unless an override is set.
    QJsonObject data{{u"cash_register"_s, shift.isEmpty() ? QJsonValue() : QJsonValue(shift)}};
    // The override wins even with no shift open, so a test can serve any summary without setting
    // up orders or payments.
    if (!summaryOverride_.isEmpty()) {
      data.insert(u"summary"_s, summaryOverride_);
    } else if (!shift.isEmpty()) {
      data.insert(u"summary"_s, openSummary(caller.companyId));
    }
    return StandinReply::envelope(data);
  });

  server_.route("GET", u"cash-register/opening-context"_s,
                [this, callerOf](const StandinRequest& request) {
                  const Caller caller = callerOf(request);
                  if (caller.refusal) return *caller.refusal;
                  const Till till = tills_.value(caller.companyId);
                  QJsonObject context{{u"suggested_amount"_s, 150.0}};
                  if (!till.closed.empty()) {
                    // The front is the shift closed last. A company without history gets only
                    // suggested_amount, with the two last_ keys missing.
                    const QJsonObject last = till.closed.front();
                    context.insert(u"last_closing_amount"_s, last.value("counted_amount"_L1));
                    context.insert(u"last_closed_at"_s, last.value("closed_at"_L1));
                  }
                  return StandinReply::envelope(context);
                });

  server_.route(
      "GET", u"cash-register/{id}/summary"_s, [this, callerOf](const StandinRequest& request) {
        const Caller caller = callerOf(request);
        if (caller.refusal) return *caller.refusal;
        bool number = false;
        // A non-numeric id leaves number false, matches neither the open shift nor a closed one,
        // and ends in the 404. So does the id of another company's shift, as only the caller's
        // company is searched.
        const qint64 id = request.args.value(0).toLongLong(&number);
        const QJsonObject open = open_.value(caller.companyId);
        if (number && !open.isEmpty() && open.value("id"_L1).toInteger() == id) {
          // The open shift's summary is worked out live; a closed one below is built from the
          // stored figures, since payments made later would otherwise change it.
          return StandinReply::envelope(
              QJsonObject{{u"cash_register"_s, open},
                          {u"summary"_s, summaryOverride_.isEmpty() ? openSummary(caller.companyId)
                                                                    : summaryOverride_}});
        }
        for (const QJsonObject& shift : tills_.value(caller.companyId).closed) {
          if (!number || shift.value("id"_L1).toInteger() != id) continue;
          return StandinReply::envelope(
              QJsonObject{{u"cash_register"_s, shift},
                          {u"summary"_s,
                           summaryOverride_.isEmpty() ? storedSummary(shift) : summaryOverride_}});
        }
        return StandinReply::error(404, u"Caixa não encontrado"_s);
      });

  server_.route("POST", u"cash-register/list"_s, [this, callerOf](const StandinRequest& request) {
    const Caller caller = callerOf(request);
    if (caller.refusal) return *caller.refusal;
    // A missing or non-numeric page reads as 1 and per_page as 45; per_page is then held within 1
    // to 200, which also keeps the division below away from zero.
    const int page = std::max(1, request.field(u"page"_s).toInt(1));
    const int perPage = std::clamp(request.field(u"per_page"_s).toInt(45), 1, 200);
    const std::vector<QJsonObject>& closed = tills_[caller.companyId].closed;
    const int total = int(closed.size());
    QJsonArray rows;
    // With 60 shifts and 45 per page, page 2 holds positions 45 to 59. A page past the end gives
    // no rows, not an error.
    for (int at = (page - 1) * perPage; at < std::min(total, page * perPage); ++at) {
      rows.append(closed[size_t(at)]);
    }
    // Rounds up: (60 + 44) / 45 is 2. An empty list still reports one page.
    const int lastPage = std::max(1, (total + perPage - 1) / perPage);
    return StandinReply::envelope(
        QJsonObject{{u"data"_s, rows},
                    {u"pagination"_s, QJsonObject{{u"total"_s, total},
                                                  {u"per_page"_s, perPage},
                                                  {u"current_page"_s, page},
                                                  {u"last_page"_s, lastPage}}}});
  });

  server_.route("POST", u"cash-register/open"_s, [this, callerOf](const StandinRequest& request) {
    const Caller caller = callerOf(request);
    if (caller.refusal) return *caller.refusal;
    // Checked before the amount, so a second opening gets 409 with the current shift even if its
    // amount is invalid.
    if (open_.contains(caller.companyId)) {
      return StandinReply::error(409, u"Já existe um caixa aberto"_s,
                                 QJsonObject{{u"cash_register"_s, open_.value(caller.companyId)}});
    }
    double amount = 0;
    if (!readAmount(request.field(u"opening_amount"_s), &amount)) {
      return StandinReply::validation(u"Valor de abertura inválido"_s,
                                      {u"O valor de abertura deve ser 0 ou mais"_s});
    }
    QJsonObject shift = openShift(caller.companyId, amount, caller.userId);
    const QString notes = request.field(u"opening_notes"_s).toString().trimmed();
    if (!notes.isEmpty()) {
      shift.insert(u"opening_notes"_s, notes);
      // openShift() has already stored the shift without notes and returned a copy, so the
      // extended copy has to be stored again. Blank notes add no key.
      open_.insert(caller.companyId, shift);
    }
    return StandinReply::envelope(shift, 201, u"Caixa aberto"_s);
  });

  server_.route("POST", u"cash-register/close"_s, [this, callerOf](const StandinRequest& request) {
    const Caller caller = callerOf(request);
    if (caller.refusal) return *caller.refusal;
    QJsonObject shift = open_.value(caller.companyId);
    if (shift.isEmpty()) return StandinReply::error(422, u"Nenhum caixa aberto"_s);
    double counted = 0;
    if (!readAmount(request.field(u"counted_amount"_s), &counted)) {
      return StandinReply::validation(u"Valor contado inválido"_s,
                                      {u"O valor contado deve ser 0 ou mais"_s});
    }
    // Must come before open_.remove() below: without an open shift openSummary() is empty, and the
    // expected amount would read as 0.
    const QJsonObject summary = openSummary(caller.companyId);
    const double expected = summary.value("open_amount"_L1).toDouble();
    shift.insert(u"closed_at"_s, standinDateText(QDateTime::currentDateTimeUtc()));
    shift.insert(u"closed_by"_s, userRef(caller.userId));
    shift.insert(u"counted_amount"_s, counted);
    shift.insert(u"expected_amount"_s, expected);
    // Counted minus expected, so a shortage is negative: 245 counted against 250 expected gives
    // -5. storedSummary() reads the sign.
    shift.insert(u"difference"_s, cents(counted - expected));
    // Both totals are frozen in the shift here, because storedSummary() takes them from it and
    // doesn't go back to the orders.
    shift.insert(u"cash_sales"_s, summary.value("cash_sales"_L1));
    shift.insert(u"other_sales"_s, summary.value("other_sales"_L1));
    const QString notes = request.field(u"closing_notes"_s).toString().trimmed();
    if (!notes.isEmpty()) shift.insert(u"closing_notes"_s, notes);
    open_.remove(caller.companyId);
    Till& till = tills_[caller.companyId];
    // Put at the front to keep the newest first; opening-context takes the front as the last
    // closing.
    till.closed.insert(till.closed.begin(), shift);
    return StandinReply::envelope(shift, 200, u"Caixa fechado"_s);
  });

  // Cash-in entries and withdrawals: the same three routes each.
  for (const Kind kind : {Kind::Deposit, Kind::Withdrawal}) {
    // base and kind vary together, and each handler captures its own kind, which also picks the
    // list inside the till's entries.
    const QString base = QString::fromLatin1(resourceOf(kind));
    server_.route("POST", base + u"/list"_s, [this, callerOf, kind](const StandinRequest& request) {
      const Caller caller = callerOf(request);
      if (caller.refusal) return *caller.refusal;
      const int page = std::max(1, request.field(u"page"_s).toInt(1));
      const int perPage = std::clamp(request.field(u"per_page"_s).toInt(45), 1, 200);
      const QList<QJsonObject>& list = tills_[caller.companyId].entries[int(kind)];
      const int total = int(list.size());
      QJsonArray rows;
      for (int at = (page - 1) * perPage; at < std::min(total, page * perPage); ++at) {
        // A copy, so leaving out the dates changes this reply only and the stored entry keeps
        // them.
        QJsonObject row = list.at(at);
        if (server_.undatedPostings()) {
          row.remove(u"created_at"_s);
          row.remove(u"updated_at"_s);
        }
        rows.append(row);
      }
      const int lastPage = std::max(1, (total + perPage - 1) / perPage);
      return StandinReply::envelope(
          QJsonObject{{u"data"_s, rows},
                      {u"pagination"_s, QJsonObject{{u"total"_s, total},
                                                    {u"per_page"_s, perPage},
                                                    {u"current_page"_s, page},
                                                    {u"last_page"_s, lastPage}}}});
    });
    server_.route("POST", base + u"/"_s, [this, callerOf, kind](const StandinRequest& request) {
      const Caller caller = callerOf(request);
      if (caller.refusal) return *caller.refusal;
      QStringList errors;
      const QJsonValue value = request.field(u"value"_s);
      // One cent is the least accepted, so a stored value can't round to 0. Text is refused even
      // if it holds a number.
      if (!value.isDouble() || !std::isfinite(value.toDouble()) || value.toDouble() < 0.01) {
        errors << u"O valor deve ser de pelo menos 0,01"_s;
      }
      const QJsonValue description = request.field(u"description"_s);
      if (!description.isString() || description.toString().trimmed().isEmpty()) {
        errors << u"O motivo é obrigatório"_s;
      }
      const QJsonValue removeCashier = request.field(u"remove_cashier"_s);
      // Withdrawals must say true or false outright. For a deposit the field isn't checked, and
      // addEntry() ignores it.
      if (kind == Kind::Withdrawal && !removeCashier.isBool()) {
        errors << u"remove_cashier deve ser verdadeiro ou falso"_s;
      }
      // The checks gather their messages first, so one reply names all the invalid fields, and
      // nothing is recorded unless all pass.
      if (!errors.isEmpty()) return StandinReply::validation(u"Dados inválidos"_s, errors);
      const QJsonObject row = addEntry(caller.companyId, kind, value.toDouble(),
                                       description.toString().trimmed(), removeCashier.toBool());
      return StandinReply::envelope(row, 201, u"Registro salvo"_s);
    });
    server_.route(
        "DELETE", base + u"/{id}"_s, [this, callerOf, kind](const StandinRequest& request) {
          const Caller caller = callerOf(request);
          if (caller.refusal) return *caller.refusal;
          bool number = false;
          const qint64 id = request.args.value(0).toLongLong(&number);
          QList<QJsonObject>& list = tills_[caller.companyId].entries[int(kind)];
          for (qsizetype at = 0; number && at < list.size(); ++at) {
            if (list.at(at).value("id"_L1).toInteger() != id) continue;
            // Taking the row out shifts the later ones, which does no harm because the handler
            // returns within this same pass. The row is kept for the corrections that follow.
            const QJsonObject row = list.takeAt(at);
            const double value = row.value("value"_L1).toDouble();
            const QJsonObject shift = open_.value(caller.companyId);
            // Only an entry made in the shift still open lowers its totals. Entries of closed
            // shifts, or made with none open, leave the current till as it is.
            if (!shift.isEmpty() && row.value("cash_register_id"_L1) == shift.value("id"_L1)) {
              if (kind == Kind::Deposit) {
                addMovement(caller.companyId, -value, 0);
              } else {
                addMovement(caller.companyId, 0, -value);
              }
            }
            // Independent of the shift: a withdrawal that reduced the fund gives its value back
            // even if its shift has since closed. A fund of 300 and a deleted withdrawal of 200
            // give 500.
            if (row.value("remove_cashier"_L1).toBool()) {
              setFund(caller.companyId,
                      funds_.value(caller.companyId).value("value"_L1).toDouble() + value);
            }
            return StandinReply::envelope(QJsonObject{{u"id"_s, id}}, 200, u"Registro excluído"_s);
          }
          return StandinReply::error(404, u"Registro não encontrado"_s);
        });
  }

  server_.route("GET", u"cash-flow/fund"_s, [this, callerOf](const StandinRequest& request) {
    const Caller caller = callerOf(request);
    if (caller.refusal) return *caller.refusal;
    // The first request creates a fund of 0, so a company that never had one gets a full object in
    // reply.
    if (!funds_.contains(caller.companyId)) setFund(caller.companyId, 0.0);
    return StandinReply::envelope(funds_.value(caller.companyId));
  });

  // These two routes must already be on the server at this point, since guardRoute() skips those
  // it can't find.
  guardRoute("POST", u"payments/"_s);
  guardRoute("POST", u"orders/close"_s);

  // Control calls for tests and the demo.
  server_.route("POST", u"_test/cash-register/open"_s, [this](const StandinRequest& request) {
    // The control calls take the company from the body, 1 by default, and don't go through
    // callerOf, so a test needs no session to use them.
    const qint64 company = request.field(u"company_id"_s).toInteger(1);
    return StandinReply::envelope(
        openShift(company, request.field(u"opening_amount"_s).toDouble(150.0)));
  });
  server_.route("POST", u"_test/cash-register/summary-override"_s,
                [this](const StandinRequest& request) {
                  // An empty object, or a body that isn't an object, clears the override, because
                  // the routes test it with isEmpty().
                  setSummaryOverride(request.json().toObject());
                  return StandinReply::envelope(QJsonObject{});
                });
  server_.route("POST", u"_test/cash-register/require-open"_s,
                [this](const StandinRequest& request) {
                  setRequireOpenShift(request.field(u"on"_s).toBool());
                  return StandinReply::envelope(QJsonObject{});
                });
  server_.route("POST", u"_test/cash-register/reset"_s, [this](const StandinRequest&) {
    reset();
    return StandinReply::envelope(QJsonObject{});
  });
  server_.route(
      "POST", u"_test/cash-flow/generate-entries"_s, [this](const StandinRequest& request) {
        generateEntries(
            request.field(u"company_id"_s).toInteger(1),
            request.field(u"kind"_s).toString() == u"withdrawal" ? Kind::Withdrawal : Kind::Deposit,
            request.field(u"count"_s).toInt());
        return StandinReply::envelope(QJsonObject{});
      });
  server_.route("POST", u"_test/cash-register/generate"_s, [this](const StandinRequest& request) {
    const int total =
        generate(request.field(u"company_id"_s).toInteger(1), request.field(u"count"_s).toInt());
    return StandinReply::envelope(QJsonObject{{u"total"_s, total}});
  });
}

void addCashRoutes(StandinServer& server) {
  // Not a leak: the constructor makes the server its QObject parent, and the server deletes it.
  new StandinCash(server);
}

}  // namespace standin
