/*
 * Builds the filtered, paged answers of two reports, one listing orders and one listing payments
 * on orders with a balance left, and fills the store with sample orders. Both reports read the
 * JSON body into a period and id sets, walk summaries_ and orders_ by the same index, sort what
 * passes newest first and leave the paging to pagedData. The two vectors must therefore stay in
 * step: entry i of one describes entry i of the other. The seeding methods hand each sample to
 * insert rather than filling the vectors themselves.
 */
#include <QSet>
#include <QTimeZone>

#include <algorithm>

#include "standin_orders.h"

namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace {

// "yyyy-MM-dd HH:mm:ss" in UTC; any other text is no bound.
QDateTime reportBound(const QJsonValue& value) {
  // The text carries no zone, so it is first read as local time; setTimeZone then keeps the clock
  // reading and relabels it as UTC. Converting with toUTC instead would shift each bound by the
  // machine's offset.
  QDateTime moment = QDateTime::fromString(value.toString(), u"yyyy-MM-dd HH:mm:ss"_s);
  if (!moment.isValid()) return {};
  moment.setTimeZone(QTimeZone::utc());
  return moment;
}

struct ReportPeriod {
  QDateTime from;
  QDateTime until;

  static ReportPeriod fromBody(const QJsonObject& body) {
    ReportPeriod period{reportBound(body.value("start_date"_L1)),
                        reportBound(body.value("end_date"_L1))};
    // The end is inclusive to its whole second.
    if (period.until.isValid()) period.until = period.until.addMSecs(999);
    return period;
  }
  // A moment that can't be read passes only when neither bound is set. With an end of 10:00:00,
  // held as 10:00:00.999, a moment of 10:00:00.500 is in and 10:00:01 is out.
  bool holds(const QDateTime& moment) const {
    if (from.isValid() && (!moment.isValid() || moment < from)) return false;
    if (until.isValid() && (!moment.isValid() || moment > until)) return false;
    return true;
  }
};

// Accepts numbers and numeric strings alike, so 7 and "7" end up as one id. Other kinds, such as
// null, are passed over, and a value that is not an array gives an empty set, which both reports
// take as no filter.
QSet<qint64> reportIds(const QJsonValue& list) {
  QSet<qint64> ids;
  for (const QJsonValue& id : list.toArray()) {
    if (id.isDouble()) ids.insert(id.toInteger());
    if (id.isString()) ids.insert(id.toString().toLongLong());
  }
  return ids;
}

QDateTime reportEventDate(const QJsonObject& order) {
  const QDateTime event = standinDate(order.value("event_date"_L1).toString());
  return event.isValid() ? event : standinDate(order.value("created_at"_L1).toString());
}

}  // namespace

// A filter left empty lets all rows through, and a row must pass all the others. The tests on the
// summary come first because they need no JSON; the attendant and product tests open the order
// itself and run only on rows still standing.
QJsonObject StandinOrders::reportOrders(qint64 companyId, const QJsonObject& body) const {
  const ReportPeriod period = ReportPeriod::fromBody(body);
  const QString status = body.value("status"_L1).toString().toLower();
  const QString origin = body.value("origin"_L1).toString().toLower();
  QSet<QString> clients;
  for (const QJsonValue& id : body.value("client_ids"_L1).toArray()) {
    if (id.isString()) clients.insert(id.toString());
  }
  const QSet<qint64> attendants = reportIds(body.value("attendant_ids"_L1));
  const QSet<qint64> methods = reportIds(body.value("payment_methods"_L1));
  const QString product = body.value("product_query"_L1).toString().trimmed().toLower();

  std::vector<std::pair<QDateTime, size_t>> found;
  for (size_t i = 0; i < summaries_.size(); ++i) {
    const Summary& row = summaries_[i];
    if (row.companyId != companyId || row.deleted) continue;
    // Closed and archived are flags of their own, not status values to compare: "closed" also
    // returns closed rows that are archived, while "opened" returns only rows with that status and
    // neither flag.
    if (status == u"closed") {
      if (!row.closed) continue;
    } else if (status == u"archived") {
      if (!row.archived) continue;
    } else if (!status.isEmpty() && (row.status != status || row.closed || row.archived)) {
      continue;
    }
    if (!origin.isEmpty() && row.origin != origin) continue;
    if (!clients.isEmpty() && !clients.contains(row.clientId)) continue;
    if (!methods.isEmpty()) {
      bool paidWith = false;
      for (const qint64 method : row.paymentMethodIds) paidWith |= methods.contains(method);
      if (!paidWith) continue;
    }
    const QJsonObject& order = orders_[i];
    if (!attendants.isEmpty()) {
      const qint64 attendant = order.value("attendant_id"_L1).toInteger();
      const qint64 author = order.value("users_id"_L1).toInteger();
      if (!attendants.contains(attendant) && !attendants.contains(author)) continue;
    }
    if (!product.isEmpty()) {
      bool hasLine = false;
      for (const QJsonValue& line : order.value("items"_L1).toArray()) {
        hasLine |= line.toObject().value("name"_L1).toString().toLower().contains(product);
      }
      if (!hasLine) continue;
    }
    const QDateTime event = reportEventDate(order);
    if (!period.holds(event)) continue;
    found.emplace_back(event, i);
  }
  // Orders with the same moment keep their storage order, so the pages do not reshuffle between
  // two identical requests.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  QJsonArray all;
  for (const auto& entry : found) all.append(orders_[entry.second]);
  return pagedData(all, PageRequest::fromBody(body));
}

// Gives one row per payment, not per order: an order with two payments and a balance left can
// yield two rows. The period and method filters look at the payment, while company, deletion and
// only_opened look at the order.
QJsonObject StandinOrders::partialPayments(qint64 companyId, const QJsonObject& body) const {
  const ReportPeriod period = ReportPeriod::fromBody(body);
  const bool notReported = body.value("not_reported"_L1).toBool();
  const bool onlyOpened = body.value("only_opened"_L1).toBool();
  const QSet<qint64> methods = reportIds(body.value("payment_methods"_L1));
  std::vector<std::pair<QDateTime, QJsonObject>> found;
  for (size_t i = 0; i < summaries_.size(); ++i) {
    const Summary& summary = summaries_[i];
    if (summary.companyId != companyId || summary.deleted) continue;
    if (onlyOpened && summary.closed) continue;
    const QJsonObject& order = orders_[i];
    // Half a cent of tolerance: a balance left over from binary rounding, such as 0.0000001,
    // counts as paid in full.
    if (openAmount(order) <= 0.005) continue;
    for (const QJsonValue& value : order.value("payments"_L1).toArray()) {
      const QJsonObject payment = value.toObject();
      if (!payment.value("deleted_at"_L1).isNull() &&
          !payment.value("deleted_at"_L1).isUndefined()) {
        continue;
      }
      const qint64 method = payment.value("payment_method_id"_L1).toInteger();
      // A missing or null method reads as 0. Such payments need not_reported, and their row
      // carries null for the method id and name.
      if (method <= 0 && !notReported) continue;
      if (!methods.isEmpty() && !methods.contains(method)) continue;
      const QString dateText = payment.value("event_date"_L1).toString();
      const QDateTime date = standinDate(dateText);
      if (!period.holds(date)) continue;
      const QJsonValue observations = payment.value("observations"_L1);
      found.emplace_back(
          date,
          QJsonObject{{u"order_id"_s, order.value("id"_L1)},
                      {u"order_name"_s, order.value("name"_L1)},
                      {u"payment_method_id"_s, method > 0 ? QJsonValue(method) : QJsonValue()},
                      {u"payment_method_name"_s,
                       method > 0 ? paymentMethod(method).value("name"_L1) : QJsonValue()},
                      {u"value"_s, payment.value("value"_L1)},
                      {u"date"_s, dateText},
                      {u"observations"_s, observations.isString() ? observations : QJsonValue()}});
    }
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  QJsonArray all;
  for (const auto& entry : found) all.append(entry.second);
  return pagedData(all, PageRequest::fromBody(body));
}

// Creates two table orders that are paid in part and returns their ids, Mesa 12 first, since a
// braced list is evaluated left to right.
QStringList StandinOrders::addPartialPayments(qint64 companyId) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  const QString opened = standinDateText(now.addSecs(-90 * 60));
  auto paidInPart = [&](const QString& name, const QJsonArray& items, const QJsonArray& payments) {
    QJsonObject order{
        {u"name"_s, name},          {u"order_type"_s, u"table"_s}, {u"is_open"_s, true},
        {u"status"_s, u"opened"_s}, {u"company_id"_s, companyId},  {u"users_id"_s, 1},
        {u"created_at"_s, opened},  {u"items"_s, items},           {u"payments"_s, payments}};
    return insert(order).value("id"_L1).toString();
  };
  const QString first = standinDateText(now.addSecs(-40 * 60));
  const QString second = standinDateText(now.addSecs(-20 * 60));
  // Mesa 12 adds up to 2 x 89.90 = 179.80 with 60.00 + 25.00 paid, leaving 94.80; its second
  // payment has no method, so partialPayments needs not_reported to list it. Mesa 14 owes 72.00 -
  // 30.00 = 42.00.
  return {
      paidInPart(u"Mesa 12 (parcial)"_s,
                 QJsonArray{QJsonObject{{u"name"_s, u"Picanha na chapa"_s},
                                        {u"value"_s, 89.9},
                                        {u"amount"_s, 2},
                                        {u"product_id"_s, 11}}},
                 QJsonArray{QJsonObject{{u"value"_s, 60.0},
                                        {u"payment_method_id"_s, 1},
                                        {u"observations"_s, u"Primeira pessoa da mesa"_s},
                                        {u"created_at"_s, first}},
                            QJsonObject{{u"value"_s, 25.0},
                                        {u"payment_method_id"_s, QJsonValue()},
                                        {u"created_at"_s, second}}}),
      paidInPart(u"Mesa 14 (parcial)"_s,
                 QJsonArray{QJsonObject{{u"name"_s, u"Pizza grande"_s},
                                        {u"value"_s, 72.0},
                                        {u"amount"_s, 1},
                                        {u"product_id"_s, 21}}},
                 QJsonArray{QJsonObject{
                     {u"value"_s, 30.0}, {u"payment_method_id"_s, 2}, {u"created_at"_s, second}}})};
}

// The variations follow the running orderCounter_, not n, so a second call carries on the pattern
// instead of starting it over. A count of zero or less creates nothing and returns 0.
int StandinOrders::addReportOrders(qint64 companyId, int count) {
  static const QString types[] = {u"local"_s, u"withdrawal"_s, u"delivery"_s, u"table"_s};
  static const QString states[] = {u"pending"_s,  u"opened"_s, u"delivering"_s, u"withdrawal"_s,
                                   u"canceled"_s, u"closed"_s, u"archived"_s};
  static const QString products[] = {u"X-Burguer"_s, u"Pizza Calabresa"_s, u"Suco de Laranja"_s,
                                     u"Batata Frita"_s, u"Água sem gás"_s};
  static const QString clients[][2] = {
      {u"5f0c1a2b-0000-4000-8000-0000000000c1"_s, u"Maria Souza"_s},
      {u"5f0c1a2b-0000-4000-8000-0000000000c2"_s, u"Pedro Lima"_s},
      {u"5f0c1a2b-0000-4000-8000-0000000000c3"_s, u"Juliana Reis"_s}};
  const QDateTime now = QDateTime::currentDateTimeUtc();
  orders_.reserve(orders_.size() + size_t(std::max(0, count)));
  summaries_.reserve(orders_.size() + size_t(std::max(0, count)));
  for (int n = 0; n < count; ++n) {
    ++orderCounter_;
    const int k = orderCounter_;
    const QString type = types[k % 4];
    const QString state = states[k % 7];
    // Spreads creation over the last 48 hours, one minute per step: k = 90 is an hour and a half
    // ago, and k = 2880 starts again at now.
    const QDateTime created = now.addSecs(-60 * (k % 2880));
    QJsonArray lines;
    // Adds k % 4 + 1 lines, with name and product_id taken from the same remainder so that they
    // agree. For k = 7 the first of four lines is Suco de Laranja, product 13, at 6.5 + 7 = 13.50;
    // the second has the fractional amount 1.5.
    for (int line = 0; line <= k % 4; ++line) {
      lines.append(QJsonObject{{u"name"_s, products[(k + line) % 5]},
                               {u"value"_s, 6.5 + (k + line) % 30},
                               {u"amount"_s, line == 1 ? 1.5 : 1.0 + line},
                               {u"product_id"_s, 11 + (k + line) % 5}});
    }
    // Archived is not stored as a status: such an order gets status closed, and the archived flag
    // is added below.
    QJsonObject order{
        {u"name"_s, type == u"table" ? u"Mesa R%1"_s.arg(k) : u"Pedido %1"_s.arg(30000 + k)},
        {u"order_type"_s, type},
        {u"origin"_s, k % 3 == 0 ? u"online_menu"_s : u"system"_s},
        {u"status"_s, state == u"archived"_s ? u"closed"_s : state},
        {u"is_open"_s, state != u"closed"_s && state != u"archived"_s && state != u"canceled"_s},
        {u"company_id"_s, companyId},
        {u"users_id"_s, 1},
        {u"created_at"_s, standinDateText(created)},
        {u"items"_s, lines}};
    // A retroactive sale every ninth: its event two days before it was made.
    if (k % 9 == 0) order.insert(u"event_date"_s, standinDateText(created.addDays(-2)));
    if (state == u"closed"_s || state == u"archived"_s) {
      order.insert(u"close_date"_s, standinDateText(created.addSecs(30 * 60)));
      order.insert(u"archived"_s, state == u"archived"_s);
    }
    if (k % 4 == 0) {
      order.insert(u"discount"_s, k % 8 == 0 ? 10.0 : 2.5);
      order.insert(u"discount_type"_s, k % 8 == 0 ? u"percent"_s : u"fixed"_s);
    }
    if (type == u"table"_s && k % 2 == 0) order.insert(u"service_percentage"_s, 10);
    if (type == u"delivery"_s) {
      order.insert(u"delivery_value"_s, 6.0 + k % 4);
      order.insert(u"address"_s, u"Rua das Flores, %1"_s.arg(k % 500 + 1));
    }
    if (k % 5 != 0) {
      const auto& client = clients[k % 3];
      order.insert(u"client_id"_s, client[0]);
      order.insert(u"client"_s, QJsonObject{{u"uuid"_s, client[0]},
                                            {u"name"_s, client[1]},
                                            {u"company_id"_s, companyId}});
    }
    insert(order);
  }
  return std::max(0, count);
}

}  // namespace standin
