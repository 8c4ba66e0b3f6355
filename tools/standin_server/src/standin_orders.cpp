#include "standin_orders.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUuid>

#include <algorithm>
#include <cmath>

#include "standin_server.h"

namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace {

// "now", "now-90m", "now+2h", "now-3d": that far from the start. "today-2h":
// the same, but never before today's local midnight, so an order "closed
// today" is today whenever the stand-in starts.
QJsonValue resolveSeedDates(const QJsonValue& value, const QDateTime& now) {
  // Arrays and objects are copied and resolved element by element, so the store's own seed keeps
  // its relative texts and every later call works them out against its own now.
  if (value.isArray()) {
    QJsonArray resolved;
    for (const QJsonValue& element : value.toArray()) {
      resolved.append(resolveSeedDates(element, now));
    }
    return resolved;
  }
  if (value.isObject()) {
    QJsonObject resolved = value.toObject();
    for (auto it = resolved.begin(); it != resolved.end(); ++it) {
      it.value() = resolveSeedDates(it.value(), now);
    }
    return resolved;
  }
  if (!value.isString()) return value;
  // The pattern is anchored, so only a whole text counts: "now-90m" captures "now", "-", "90" and
  // "m". The key plays no part, so a name that is exactly "now" or "today" becomes a date as well.
  static const QRegularExpression relative(u"^(now|today)(?:([+-])(\\d+)([mhd]))?$"_s);
  const QRegularExpressionMatch match = relative.match(value.toString());
  if (!match.hasMatch()) return value;
  qint64 seconds = 0;
  // A bare "now" or "today" has no third capture and keeps an offset of 0. For "now-90m" the
  // offset is 90 * 60 = 5400 seconds, negated to -5400.
  if (match.hasCaptured(3)) {
    const qint64 unit = match.captured(4) == u"m" ? 60 : match.captured(4) == u"h" ? 3600 : 86400;
    seconds = match.captured(3).toLongLong() * unit;
    if (match.captured(2) == u"-") seconds = -seconds;
  }
  QDateTime moment = now.addSecs(seconds);
  if (match.captured(1) == u"today") {
    const QDateTime midnight = QDateTime(now.toLocalTime().date(), QTime(0, 0));
    // Both ends hold: at 01:30 local time "today-2h" gives 00:00 rather than 23:30 of the day
    // before, and "today+2h" gives 01:30. Midnight is never later than now, which std::clamp
    // requires.
    moment = std::clamp(moment, midnight, now);
  }
  return standinDateText(moment);
}

// Rows without a usable id count as 0, and so does an empty list, so callers that add 1 to the
// result get at least 1.
qint64 highestId(const QJsonArray& rows) {
  qint64 highest = 0;
  for (const QJsonValue& row : rows) {
    highest = std::max(highest, row.toObject().value("id"_L1).toInteger());
  }
  return highest;
}

// The payment methods the seed's payments point at, when the store has none.
QJsonObject builtInPaymentMethod(qint64 id) {
  static const QHash<qint64, QPair<QString, QString>> methods = {
      {1, {u"Dinheiro"_s, u"cash"_s}},
      {2, {u"Cartão de crédito"_s, u"credit_card"_s}},
      {3, {u"Cartão de débito"_s, u"debit_card"_s}},
      {4, {u"Pix"_s, u"pix"_s}},
  };
  const auto it = methods.find(id);
  // An unknown id gives an empty object, which completeOrder tests for before it embeds the
  // method.
  if (it == methods.end()) return {};
  return {{u"id"_s, id},
          {u"name"_s, it->first},
          {u"type"_s, it->second},
          {u"is_cash"_s, it->second == u"cash"},
          {u"increase"_s, 0},
          {u"tax_for_accounting"_s, false},
          {u"show_on_menu"_s, true},
          {u"requires_online_payment"_s, false},
          {u"company_id"_s, 1}};
}

// Presence decides, not the value: a key that holds an explicit null keeps it. Code that wants a
// default to apply has to remove the key first, as addLines does.
void setDefault(QJsonObject& object, const QString& key, const QJsonValue& value) {
  if (!object.contains(key)) object.insert(key, value);
}

}  // namespace

// Milliseconds are padded to six digits with fixed zeros, always in UTC: 14:05:09.042 ends in
// "T14:05:09.042000Z". The fixed width makes these texts sort in time order.
QString standinDateText(const QDateTime& moment) {
  return moment.toUTC().toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz'000Z'"_s);
}

QDateTime standinDate(const QString& text) {
  // The server's own texts: read the clock part, whatever the fraction's length.
  if (text.size() >= 20 && text.endsWith(u'Z') && text.at(10) == u'T') {
    QTime time = QTime::fromString(text.mid(11, 8), u"HH:mm:ss"_s);
    // Only the first three digits of the fraction are read, so ".678000Z" adds 678 ms. A text
    // needs at least 24 characters for that, and a shorter fraction is dropped.
    if (text.size() >= 24 && text.at(19) == u'.') time = time.addMSecs(text.mid(20, 3).toInt());
    return QDateTime(QDate::fromString(text.left(10), u"yyyy-MM-dd"_s), time, QTimeZone::utc());
  }
  // Other ISO texts land here, including those with an offset. An empty text gives an invalid
  // date, which is what summarise stores for an order that is not closed or deleted.
  return QDateTime::fromString(text, Qt::ISODateWithMs).toUTC();
}

// The seed is read from the server's store right here, so the store must hold its rows before this
// object is built. Orders are in place before any route is added.
StandinOrders::StandinOrders(StandinServer& server) : server_(server) {
  loadSeed(server_.store().value(u"orders"_s).toArray(), QDateTime::currentDateTimeUtc());
  addRoutes();
  addLineRoutes();
  addControlRoutes();
  addPaymentRoutes();
  addQuickSaleRoutes();
  addSettingsRoutes();
  addDeliveryRoutes();
  addPrinterRoutes();
  addAuditRoutes();
  addKdsRoutes();
}

// Replaces every order with the seed. The id counters are not reset, only raised, so a reload does
// not hand out a line, add-on, payment or call id that was already given before it.
void StandinOrders::loadSeed(const QJsonArray& seed, const QDateTime& now) {
  orders_.clear();
  summaries_.clear();
  index_.clear();
  lineOrder_.clear();
  addOnLine_.clear();
  callOrder_.clear();
  claimedCalls_.clear();
  finishedCalls_.clear();
  quickSales_.clear();
  skipReasons_.clear();
  paymentReplies_.clear();
  const QJsonArray resolved = resolveSeedDates(seed, now).toArray();
  // Given ids are kept, so the fresh ones start above the seed's highest.
  for (const QJsonValue& value : resolved) {
    const QJsonObject order = value.toObject();
    const QJsonArray items = order.value("items"_L1).toArray();
    // With 57 as the highest line id in the seed, the next fresh line gets 58. The same rule
    // follows for add-ons, payments and waiter calls.
    nextLineId_ = std::max(nextLineId_, highestId(items) + 1);
    for (const QJsonValue& item : items) {
      nextAddOnId_ =
          std::max(nextAddOnId_, highestId(item.toObject().value("additionals"_L1).toArray()) + 1);
    }
    nextPaymentId_ = std::max(nextPaymentId_, highestId(order.value("payments"_L1).toArray()) + 1);
    nextCallId_ = std::max(nextCallId_, order.value("waiter_call_id"_L1).toInteger() + 1);
  }
  audits_.clear();
  // This is a second pass because insert hands out ids. In a single pass, a line without an id in
  // the first order could take a number that a later order brings with it.
  for (const QJsonValue& value : resolved) seedAuditTrail(insert(value.toObject()));
}

// Adds the first row of its seed list as an order of the given company and returns the order's id,
// or an empty string when the list is empty.
QString StandinOrders::addLineShapes(qint64 companyId) {
  const QJsonArray seed = server_.store().value(u"order_line_shapes"_s).toArray();
  if (seed.isEmpty()) return {};
  QJsonObject shapes = resolveSeedDates(seed.first(), QDateTime::currentDateTimeUtc()).toObject();
  // The seed's id for the demo company, a fresh one for any other.
  const QString id = companyId == 1 ? shapes.value("id"_L1).toString() : newOrderId();
  // The demo company's id is fixed, so a second call finds the order and returns it with whatever
  // changes it has had since. Any other company gets another new order on each call.
  if (indexOf(id) >= 0) return id;
  shapes.insert(u"id"_s, id);
  shapes.insert(u"company_id"_s, companyId);
  insert(shapes);
  return id;
}

// Works as addLineShapes does, with the kitchen seed, and also moves the ticket counter on.
QString StandinOrders::addKitchenOrder(qint64 companyId) {
  const QJsonArray seed = server_.store().value(u"kitchen_order"_s).toArray();
  if (seed.isEmpty()) return {};
  QJsonObject kitchen = resolveSeedDates(seed.first(), QDateTime::currentDateTimeUtc()).toObject();
  const QString id = companyId == 1 ? kitchen.value("id"_L1).toString() : newOrderId();
  if (indexOf(id) >= 0) return id;
  kitchen.insert(u"id"_s, id);
  kitchen.insert(u"company_id"_s, companyId);
  // The lines bring their own ticket ids. Raising the counter above the highest keeps a ticket
  // numbered from it later from sharing an id with one of these.
  for (const QJsonValue& line : kitchen.value("items"_L1).toArray()) {
    nextTicketId_ = std::max(nextTicketId_, line.toObject().value("ticket_id"_L1).toInteger() + 1);
  }
  insert(kitchen);
  return id;
}

// Adds every order of the online menu seed to the company and returns their ids in seed order,
// including those that were already present.
QStringList StandinOrders::addOnlineMenuOrders(qint64 companyId) {
  const QJsonArray seed = resolveSeedDates(server_.store().value(u"online_menu_orders"_s),
                                           QDateTime::currentDateTimeUtc())
                              .toArray();
  QStringList ids;
  for (const QJsonValue& value : seed) {
    QJsonObject order = value.toObject();
    // The seed's ids for the demo company, fresh ones for any other.
    const QString id = companyId == 1 ? order.value("id"_L1).toString() : newOrderId();
    ids.append(id);
    // The id is already in the result at this point, so the caller gets it even though the
    // existing order is left untouched.
    if (indexOf(id) >= 0) continue;
    order.insert(u"id"_s, id);
    order.insert(u"company_id"_s, companyId);
    insert(order);
  }
  return ids;
}

// Returns a copy, or an empty object for an unknown id. Changing the copy does nothing to the
// stored order until it is passed to put.
QJsonObject StandinOrders::order(const QString& id) const {
  const qsizetype at = indexOf(id);
  return at < 0 ? QJsonObject() : orders_[size_t(at)];
}

// Filters by company alone, so closed, archived and deleted orders are included, in the order they
// were inserted.
QStringList StandinOrders::ids(qint64 companyId) const {
  QStringList found;
  for (const Summary& row : summaries_) {
    if (row.companyId == companyId) found.append(row.id);
  }
  return found;
}

// An empty reason takes the order off the skip list; any other text sets or replaces its reason.
void StandinOrders::setCloseBatchSkip(const QString& orderId, const QString& reason) {
  if (reason.isEmpty()) {
    skipReasons_.remove(orderId);
  } else {
    skipReasons_.insert(orderId, reason);
  }
}

// The id is checked against the index but not reserved: it counts as taken only once insert has
// stored the order.
QString StandinOrders::newOrderId() {
  QString id;
  do {
    id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  } while (index_.contains(id));
  return id;
}

// A row in the store wins, and the built-in methods serve only for ids the store lacks. An id
// found in neither gives an empty object.
QJsonObject StandinOrders::paymentMethod(qint64 id) const {
  const QJsonObject stored = server_.store().row(u"payment_methods"_s, id);
  return stored.isEmpty() ? builtInPaymentMethod(id) : stored;
}

QJsonObject StandinOrders::publicUser(qint64 id) const {
  QJsonObject user = server_.store().row(u"users"_s, id);
  // The user is embedded in orders, and whole orders go out in events, so the password is taken
  // off this copy first.
  user.remove(u"password"_s);
  return user;
}

// Gives an order every field the rest of the code reads, leaving those already present as they
// are. It needs created_at to be set beforehand, because event_date and updated_at take their
// defaults from it; insert sees to that.
QJsonObject StandinOrders::completeOrder(QJsonObject order) const {
  const QString created = order.value("created_at"_L1).toString();
  // Read before the defaults go in: an order without a type is not a table here, becomes "local"
  // below, and so starts with is_open true.
  const bool table = order.value("order_type"_L1).toString() == u"table";
  const std::initializer_list<QPair<QString, QJsonValue>> defaults = {
      {u"name"_s, u""_s},
      {u"close_date"_s, QJsonValue::Null},
      {u"service_percentage"_s, 0},
      {u"peoples_couvert"_s, 0},
      {u"couvert_value"_s, 0},
      {u"discount"_s, 0},
      {u"discount_type"_s, u"fixed"_s},
      {u"coupon_id"_s, QJsonValue::Null},
      {u"coupon_code"_s, QJsonValue::Null},
      {u"archived"_s, false},
      {u"order_type"_s, u"local"_s},
      {u"address"_s, u""_s},
      {u"delivery_value"_s, 0},
      {u"cash_change_value"_s, 0},
      {u"company_id"_s, 1},
      {u"users_id"_s, 1},
      {u"event_date"_s, created},
      {u"updated_at"_s, created},
      {u"deleted_at"_s, QJsonValue::Null},
      {u"items"_s, QJsonArray()},
      {u"payments"_s, QJsonArray()},
      {u"payment_method_id"_s, QJsonValue::Null},
      {u"payment_method_delivery"_s, QJsonValue::Null},
      {u"client_id"_s, QJsonValue::Null},
      {u"client"_s, QJsonValue::Null},
      {u"status"_s, u"opened"_s},
      {u"cancel_observations"_s, QJsonValue::Null},
      {u"origin"_s, u"system"_s},
      // A counter order is in use from the start; a table only once opened.
      {u"is_open"_s, !table},
      {u"table_ref"_s, u""_s},
      {u"attendant_id"_s, QJsonValue::Null},
      {u"attendant"_s, QJsonValue::Null},
      {u"is_credit"_s, false},
      {u"is_credit_paid"_s, false},
      {u"is_online_paid"_s, false},
      {u"needs_cleaning"_s, false},
      {u"waiter_call_pending"_s, false},
      {u"waiter_call_id"_s, QJsonValue::Null},
      {u"waiter_call_created_at"_s, QJsonValue::Null},
      {u"is_printed"_s, false},
      {u"printed_at"_s, QJsonValue::Null},
      {u"is_locked"_s, false},
  };
  for (const auto& entry : defaults) setDefault(order, entry.first, entry.second);
  // The default above leaves the attendant null when only the id was given. Here the id is turned
  // into the embedded user, while an attendant that came with the order is kept.
  if (order.value("attendant"_L1).isNull() && order.value("attendant_id"_L1).toInteger() > 0) {
    order.insert(u"attendant"_s, publicUser(order.value("attendant_id"_L1).toInteger()));
  }
  const qint64 deliveryMethod = order.value("payment_method_id"_L1).toInteger();
  if (order.value("order_type"_L1).toString() == u"delivery" && deliveryMethod > 0 &&
      order.value("payment_method_delivery"_L1).isNull()) {
    const QJsonObject method = paymentMethod(deliveryMethod);
    // If the id is known neither to the store nor to the built-in list, the field stays null
    // instead of becoming an empty object.
    if (!method.isEmpty()) order.insert(u"payment_method_delivery"_s, method);
  }
  return order;
}

// The line's id must be final before this runs, since it is written into order_items_id over
// whatever the add-on carried. A positive id of its own is kept, and a missing, zero or negative
// one is replaced from the counter.
QJsonObject StandinOrders::completeAddOn(QJsonObject addOn, qint64 lineId, qint64 usersId,
                                         const QString& createdAt) {
  if (addOn.value("id"_L1).toInteger() <= 0) addOn.insert(u"id"_s, nextAddOnId_++);
  addOn.insert(u"order_items_id"_s, lineId);
  setDefault(addOn, u"name"_s, u""_s);
  setDefault(addOn, u"value"_s, 0);
  setDefault(addOn, u"cost"_s, 0);
  setDefault(addOn, u"additional_id"_s, 0);
  setDefault(addOn, u"users_id"_s, usersId);
  setDefault(addOn, u"amount"_s, 1);
  setDefault(addOn, u"created_at"_s, createdAt);
  setDefault(addOn, u"updated_at"_s, createdAt);
  return addOn;
}

// Completes a line of an order that already has its own id, user and date, which the line takes
// over. Fields the line brings win over the defaults, except order_id, which is always set to the
// given order.
QJsonObject StandinOrders::completeLine(QJsonObject line, const QJsonObject& order) {
  // Comes first because the add-ons further down are tied to this id.
  if (line.value("id"_L1).toInteger() <= 0) line.insert(u"id"_s, nextLineId_++);
  const qint64 lineId = line.value("id"_L1).toInteger();
  line.insert(u"order_id"_s, order.value("id"_L1));
  setDefault(line, u"users_id"_s, order.value("users_id"_L1));
  setDefault(line, u"created_at"_s, order.value("created_at"_L1));
  // Read back after the default, so a line with its own date passes that date on to its event and
  // update dates and its add-ons, and one without passes on the order's.
  const QString created = line.value("created_at"_L1).toString();
  const std::initializer_list<QPair<QString, QJsonValue>> defaults = {
      {u"name"_s, u""_s},
      {u"value"_s, 0},
      {u"amount"_s, 1},
      {u"amount_paid"_s, 0},
      {u"observations"_s, QJsonValue::Null},
      {u"cost"_s, 0},
      {u"delivery_date"_s, QJsonValue::Null},
      {u"product_id"_s, QJsonValue::Null},
      {u"event_date"_s, created},
      {u"updated_at"_s, created},
      {u"deleted_at"_s, QJsonValue::Null},
      {u"flavors"_s, QJsonArray()},
      {u"combo_items"_s, QJsonArray()},
      {u"options"_s, QJsonArray()},
      {u"payment_items"_s, QJsonArray()},
      {u"user"_s, QJsonValue::Null},
      {u"product"_s, QJsonValue::Null},
      {u"ticket_id"_s, QJsonValue::Null},
      {u"kds_status"_s, QJsonValue::Null},
      {u"kds_print_locale"_s, QJsonValue::Null},
      {u"kds_started_at"_s, QJsonValue::Null},
      {u"kds_ready_at"_s, QJsonValue::Null},
  };
  for (const auto& entry : defaults) setDefault(line, entry.first, entry.second);
  line.remove(u"option_groups"_s);  // a save-only key, not part of the stored line
  QJsonArray addOns;
  const qint64 usersId = line.value("users_id"_L1).toInteger();
  // Entries that are not objects are dropped. The list is rebuilt even when absent, so a stored
  // line always has an additionals array.
  for (const QJsonValue& addOn : line.value("additionals"_L1).toArray()) {
    if (addOn.isObject()) addOns.append(completeAddOn(addOn.toObject(), lineId, usersId, created));
  }
  line.insert(u"additionals"_s, addOns);
  return line;
}

// Flattens the fields used to find and sort orders, with texts lower-cased for comparison. The
// order must have been through completeOrder. The result is a snapshot, which is why put builds it
// anew on every change.
StandinOrders::Summary StandinOrders::summarise(const QJsonObject& order) {
  Summary row;
  row.companyId = order.value("company_id"_L1).toInteger();
  row.id = order.value("id"_L1).toString();
  row.nameKey = order.value("name"_L1).toString().toLower();
  // Tables sort as people count them: accents dropped, numbers by value.
  static const QRegularExpression numbers(u"\\d+"_s);
  static const QRegularExpression marks(u"\\p{Mn}"_s);
  // Decomposition splits "á" into "a" and a separate accent mark, so removing the marks leaves the
  // plain letter.
  row.sortKey = row.nameKey.normalized(QString::NormalizationForm_D);
  row.sortKey.remove(marks);
  QString padded;
  qsizetype from = 0;
  // Each run of digits is padded to 12 places, so "mesa 2" becomes "mesa 000000000002" and sorts
  // before "mesa 000000000010". Without it, plain text order would put 10 before 2. A run longer
  // than 12 digits is left at its length.
  for (auto match = numbers.globalMatch(row.sortKey); match.hasNext();) {
    const QRegularExpressionMatch found = match.next();
    padded += row.sortKey.mid(from, found.capturedStart() - from);
    padded += found.captured().rightJustified(12, u'0');
    from = found.capturedEnd();
  }
  // Adds the text after the last number. A name without digits has an empty padded part and from
  // at 0, so its whole key is kept.
  row.sortKey = padded + row.sortKey.mid(from);
  row.clientNameKey = order.value("client"_L1).toObject().value("name"_L1).toString().toLower();
  row.clientId = order.value("client_id"_L1).toString();
  row.status = order.value("status"_L1).toString().toLower();
  row.origin = order.value("origin"_L1).toString().toLower();
  row.orderType = order.value("order_type"_L1).toString();
  row.isOpen = order.value("is_open"_L1).toBool();
  row.needsCleaning = order.value("needs_cleaning"_L1).toBool();
  row.archived = order.value("archived"_L1).toBool();
  // Only an explicit null means not deleted. A missing key is undefined rather than null and would
  // count as deleted, so the defaults must be in place; close_date on the next line works the same
  // way.
  row.deleted = !order.value("deleted_at"_L1).isNull();
  row.closed = !order.value("close_date"_L1).isNull();
  row.createdAt = standinDate(order.value("created_at"_L1).toString());
  row.closeDate = standinDate(order.value("close_date"_L1).toString());
  row.deletedAt = standinDate(order.value("deleted_at"_L1).toString());
  for (const QJsonValue& payment : order.value("payments"_L1).toArray()) {
    const qint64 method = payment.toObject().value("payment_method_id"_L1).toInteger();
    // One entry per payment, so an order paid twice by the same method lists it twice.
    if (method > 0) row.paymentMethodIds.append(method);
  }
  return row;
}

// Records which order holds each line and waiter call, and which line holds each add-on. It only
// adds or overwrites: the id of a line since removed, or of a call that has ended, still leads to
// its old order here.
void StandinOrders::indexLines(const QJsonObject& order) {
  const QString id = order.value("id"_L1).toString();
  for (const QJsonValue& value : order.value("items"_L1).toArray()) {
    const QJsonObject line = value.toObject();
    const qint64 lineId = line.value("id"_L1).toInteger();
    lineOrder_.insert(lineId, id);
    for (const QJsonValue& addOn : line.value("additionals"_L1).toArray()) {
      addOnLine_.insert(addOn.toObject().value("id"_L1).toInteger(), lineId);
    }
  }
  const qint64 callId = order.value("waiter_call_id"_L1).toInteger();
  if (callId > 0) callOrder_.insert(callId, id);
}

// Completes a new order, stores it and returns the stored form with its ids. The steps depend on
// each other: the order's id and date come first, then its defaults, then the lines and payments
// that copy from them. The id must not be in use yet, because index_ would move to the new row
// while the old one stayed in the vectors; put and the seed functions look it up beforehand.
QJsonObject StandinOrders::insert(QJsonObject order) {
  if (order.value("id"_L1).toString().isEmpty()) order.insert(u"id"_s, newOrderId());
  setDefault(order, u"created_at"_s, standinDateText(QDateTime::currentDateTimeUtc()));
  order = completeOrder(order);
  QJsonArray lines;
  // Lines that are not objects are dropped here, so the stored items are all complete lines.
  for (const QJsonValue& line : order.value("items"_L1).toArray()) {
    if (line.isObject()) lines.append(completeLine(line.toObject(), order));
  }
  order.insert(u"items"_s, lines);
  QJsonArray payments;
  for (const QJsonValue& value : order.value("payments"_L1).toArray()) {
    QJsonObject payment = value.toObject();
    if (payment.value("id"_L1).toInteger() <= 0) payment.insert(u"id"_s, nextPaymentId_++);
    payment.insert(u"order_id"_s, order.value("id"_L1));
    setDefault(payment, u"tax_value"_s, 0);
    setDefault(payment, u"observations"_s, QJsonValue::Null);
    setDefault(payment, u"users_id"_s, order.value("users_id"_L1));
    setDefault(payment, u"is_online"_s, order.value("is_online_paid"_L1).toBool());
    // A payment without a date is taken to be made when the order closed, or when it was created
    // if it is still open. The update and event dates copy this value, so it has to be settled
    // before them.
    setDefault(payment, u"created_at"_s,
               order.value("close_date"_L1).isString() ? order.value("close_date"_L1)
                                                       : order.value("created_at"_L1));
    setDefault(payment, u"updated_at"_s, payment.value("created_at"_L1));
    setDefault(payment, u"event_date"_s, payment.value("created_at"_L1));
    setDefault(payment, u"deleted_at"_s, QJsonValue::Null);
    const qint64 method = payment.value("payment_method_id"_L1).toInteger();
    // A method that came embedded with the payment is kept. Otherwise it is looked up by id, and
    // an unknown id embeds an empty object.
    if (!payment.contains(u"payment_method"_s) && method > 0) {
      payment.insert(u"payment_method"_s, paymentMethod(method));
    }
    payments.append(payment);
  }
  order.insert(u"payments"_s, payments);
  const QString id = order.value("id"_L1).toString();
  // Taken before the push, when the size equals the position the order is about to get. The same
  // position serves both vectors, so they must always grow together.
  index_.insert(id, qsizetype(orders_.size()));
  orders_.push_back(order);
  summaries_.push_back(summarise(order));
  indexLines(order);
  // The empty first argument stands for the state before: there was none.
  recordAudit({}, order);
  return order;
}

// Replaces the stored order as a whole, so the argument must be the complete order and not just
// the changed fields; a key left out is lost. An unknown id is inserted instead. Callers should go
// on with the returned order, which has the new update date.
QJsonObject StandinOrders::put(QJsonObject order) {
  const qsizetype at = indexOf(order.value("id"_L1).toString());
  if (at < 0) return insert(std::move(order));
  // Strictly later than the stored value, so a client comparing the two
  // always sees the change, even within one millisecond.
  QDateTime now = QDateTime::currentDateTimeUtc();
  const QDateTime before = standinDate(orders_[size_t(at)].value("updated_at"_L1).toString());
  // A stored time of 12:00:00.120 with the clock still at .120 gives .121. A stored date that
  // can't be read leaves the clock's time as it is.
  if (before.isValid() && now <= before) now = before.addMSecs(1);
  order.insert(u"updated_at"_s, standinDateText(now));
  // Must run before the next line overwrites the old order, since it is given both versions.
  recordAudit(orders_[size_t(at)], order);
  orders_[size_t(at)] = order;
  summaries_[size_t(at)] = summarise(order);
  indexLines(order);
  return order;
}

// Works out what is still to be paid. Take one line of 3 at 10.00 with two add-ons of 2.00: (10 +
// 4) * 3 = 42. A service of 10 percent adds 4.20 and a couvert of 5.00 for 2 people adds 10,
// making 56.20. A discount of 10 percent takes off 4.20, and 20 already paid leaves 32.00.
double StandinOrders::openAmount(const QJsonObject& order) {
  double items = 0;
  for (const QJsonValue& value : order.value("items"_L1).toArray()) {
    const QJsonObject line = value.toObject();
    double unit = line.value("value"_L1).toDouble();
    // Add-ons belong to the unit price, so they are multiplied by the line's amount as well. An
    // add-on with a missing or zero amount counts once.
    for (const QJsonValue& addOn : line.value("additionals"_L1).toArray()) {
      unit += addOn.toObject().value("value"_L1).toDouble() *
              std::max<qint64>(1, addOn.toObject().value("amount"_L1).toInteger());
    }
    items += unit * line.value("amount"_L1).toDouble();
  }
  const double discount = order.value("discount"_L1).toDouble();
  // A percentage is taken of the items alone, not of service, couvert or delivery. Any type other
  // than "percent" is an amount of money.
  const double discountValue = order.value("discount_type"_L1).toString() == u"percent"
                                   ? items * discount / 100.0
                                   : discount;
  double total =
      items + items * order.value("service_percentage"_L1).toDouble() / 100.0 +
      order.value("couvert_value"_L1).toDouble() * order.value("peoples_couvert"_L1).toDouble() +
      order.value("delivery_value"_L1).toDouble() - discountValue;
  for (const QJsonValue& payment : order.value("payments"_L1).toArray()) {
    total -= payment.toObject().value("value"_L1).toDouble();
  }
  // Rounding to cents removes the small remainders that sums of doubles leave, so a fully paid
  // order gives exactly 0. An overpaid one gives 0 too, not a negative amount.
  return std::max(0.0, std::round(total * 100.0) / 100.0);
}

// Only what identifies the place is carried over. The id, lines, payments and dates are left out
// on purpose, so that insert gives the table fresh ones.
QJsonObject StandinOrders::newFreeTable(const QJsonObject& closedTable, bool needsCleaning) {
  QJsonObject table{{u"name"_s, closedTable.value("name"_L1)},
                    {u"order_type"_s, u"table"_s},
                    {u"origin"_s, u"system"_s},
                    {u"status"_s, u"opened"_s},
                    {u"is_open"_s, false},
                    {u"needs_cleaning"_s, needsCleaning},
                    {u"table_ref"_s, closedTable.value("table_ref"_L1)},
                    {u"company_id"_s, closedTable.value("company_id"_L1)},
                    {u"users_id"_s, closedTable.value("users_id"_L1)}};
  return insert(table);
}

// Finds the order that now stands for the place of a closed table, or gives an empty object if
// there is none. The closed order can't match itself, because its close_date is set.
QJsonObject StandinOrders::placeOf(const QJsonObject& closedTable) const {
  const QString ref = closedTable.value("table_ref"_L1).toString();
  const QString name = closedTable.value("name"_L1).toString();
  // Goes from newest to oldest, because the free table that follows a closing is appended at the
  // end.
  for (auto it = orders_.rbegin(); it != orders_.rend(); ++it) {
    const QJsonObject& candidate = *it;
    if (candidate.value("company_id"_L1) != closedTable.value("company_id"_L1) ||
        candidate.value("order_type"_L1).toString() != u"table" ||
        candidate.value("origin"_L1).toString() != u"system" ||
        !candidate.value("close_date"_L1).isNull() || !candidate.value("deleted_at"_L1).isNull() ||
        candidate.value("status"_L1).toString() == u"canceled") {
      continue;
    }
    // The reference decides whenever the closed table has one, so a renamed table is still found.
    // The name is compared only when there is no reference.
    const bool samePlace = ref.isEmpty() ? candidate.value("name"_L1).toString() == name
                                         : candidate.value("table_ref"_L1).toString() == ref;
    if (samePlace) return candidate;
  }
  return {};
}

// Closes the order as passed in, so changes the caller made to the copy are saved in the same put.
// An empty payment closes it without adding one. Returns the closed order, not the table that
// takes its place.
QJsonObject StandinOrders::closeOrder(QJsonObject order, const QJsonObject& payment, bool isCredit,
                                      bool needsCleaning, bool announce) {
  const QString now = standinDateText(QDateTime::currentDateTimeUtc());
  order.insert(u"close_date"_s, now);
  order.insert(u"status"_s, u"closed"_s);
  order.insert(u"is_open"_s, false);
  order.insert(u"needs_cleaning"_s, false);
  // Closing also ends a pending waiter call, so the closed order does not go on showing one.
  order.insert(u"waiter_call_pending"_s, false);
  order.insert(u"waiter_call_id"_s, QJsonValue::Null);
  order.insert(u"waiter_call_created_at"_s, QJsonValue::Null);
  // Only ever sets the mark: an order already on credit stays so when isCredit is false.
  if (isCredit) order.insert(u"is_credit"_s, true);
  if (!payment.isEmpty()) {
    QJsonObject stored = payment;
    // The id always comes from the counter, replacing any the caller's payment carried. The dates
    // below are only defaults, so a payment can bring its own.
    stored.insert(u"id"_s, nextPaymentId_++);
    stored.insert(u"order_id"_s, order.value("id"_L1));
    setDefault(stored, u"created_at"_s, now);
    setDefault(stored, u"updated_at"_s, now);
    setDefault(stored, u"event_date"_s, now);
    setDefault(stored, u"deleted_at"_s, QJsonValue::Null);
    setDefault(stored, u"is_online"_s, false);
    const qint64 method = stored.value("payment_method_id"_L1).toInteger();
    if (method > 0) stored.insert(u"payment_method"_s, paymentMethod(method));
    QJsonArray payments = order.value("payments"_L1).toArray();
    payments.append(stored);
    order.insert(u"payments"_s, payments);
  }
  const QJsonObject closed = put(order);
  // The flag silences only this event. The table freed below is announced in either case.
  if (announce) publishUpdated(closed, u"closed"_s);
  // A fixed table is a place in the room: closing its order frees the place
  // as a new order with the same name and reference.
  if (closed.value("order_type"_L1).toString() == u"table" &&
      closed.value("origin"_L1).toString() == u"system") {
    // The cleaning mark goes to the new free table; on the closed order it was cleared above. A
    // table order from the online menu is no fixed place and leaves nothing behind.
    const QJsonObject table = newFreeTable(closed, needsCleaning);
    publishCreated(table);
  }
  return closed;
}

// Adds copies of the given lines to a stored order and returns the order as saved. orderId must
// name an existing order, since order() gives an empty object for any other. The new lines are
// also appended to created, unless it is null.
QJsonObject StandinOrders::addLines(const QString& orderId, const QJsonArray& lines, qint64 usersId,
                                    QJsonArray* created) {
  QJsonObject order = this->order(orderId);
  QJsonArray items = order.value("items"_L1).toArray();
  const QString now = standinDateText(QDateTime::currentDateTimeUtc());
  for (const QJsonValue& value : lines) {
    QJsonObject line = value.toObject();
    // Ids and dates that came with the line are removed rather than overwritten, because
    // completeLine fills in only what is absent. This way a line copied from another order gets
    // its own id and starts without a kitchen ticket.
    line.remove(u"id"_s);
    for (const char* key : {"created_at", "updated_at", "deleted_at", "ticket_id", "kds_status"}) {
      line.remove(QLatin1String(key));
    }
    line.insert(u"users_id"_s, usersId);
    // One time is shared by the whole batch, so lines added together carry the same date.
    line.insert(u"created_at"_s, now);
    QJsonArray addOns;
    for (const QJsonValue& addOn : line.value("additionals"_L1).toArray()) {
      // The same goes for add-ons: an id kept from the source would make indexLines point that
      // add-on at the new line.
      QJsonObject fresh = addOn.toObject();
      fresh.remove(u"id"_s);
      fresh.remove(u"created_at"_s);
      fresh.remove(u"updated_at"_s);
      addOns.append(fresh);
    }
    line.insert(u"additionals"_s, addOns);
    // An event date given as text is kept. Anything else, including null, is removed so that the
    // line's creation date takes its place.
    if (!line.value("event_date"_L1).isString()) line.remove(u"event_date"_s);
    const QJsonObject stored = completeLine(line, order);
    items.append(stored);
    if (created) created->append(stored);
  }
  order.insert(u"items"_s, items);
  return put(order);
}

void StandinOrders::publishCreated(const QJsonObject& order) {
  server_.pusher().publish(order.value("company_id"_L1).toInteger(), u".order.created"_s,
                           {{u"order"_s, order}});
}

// Every update names the reason the server gives for it, and "items_added"
// carries the lines it added: the client's automatic printing takes an update
// without a known reason for one that may have added anything.
void StandinOrders::publishUpdated(const QJsonObject& order, const QString& reason,
                                   const QJsonArray& newItems) {
  QJsonObject data{{u"order"_s, order}, {u"reason"_s, reason}};
  if (reason == u"items_added") data.insert(u"new_items"_s, newItems);
  server_.pusher().publish(order.value("company_id"_L1).toInteger(), u".order.updated"_s, data);
}

// Sends only the call's fields, not the whole order. The order should be the one put returned, so
// that the event matches what is stored.
void StandinOrders::publishWaiterCall(const QJsonObject& order, const QString& action) {
  server_.pusher().publish(
      order.value("company_id"_L1).toInteger(), u".waiter-call.changed"_s,
      {{u"action"_s, action},
       {u"order_id"_s, order.value("id"_L1)},
       {u"waiter_call_pending"_s, order.value("waiter_call_pending"_L1)},
       {u"waiter_call_id"_s, order.value("waiter_call_id"_L1)},
       {u"waiter_call_created_at"_s, order.value("waiter_call_created_at"_L1)}});
}

// Plays one event from outside, such as a customer ordering or calling, and returns the order
// concerned. The result is empty when the name is unknown or no order fits.
QJsonObject StandinOrders::simulate(qint64 companyId, const QString& what) {
  const QString now = standinDateText(QDateTime::currentDateTimeUtc());
  // Gives the position of the oldest order of the company that is not deleted, closed or archived
  // and passes the test, or -1. The position is good for both vectors, but only until loadSeed
  // rebuilds them.
  auto firstWhere = [&](auto&& test) -> qsizetype {
    for (size_t i = 0; i < summaries_.size(); ++i) {
      const Summary& row = summaries_[i];
      if (row.companyId == companyId && !row.deleted && !row.closed && !row.archived &&
          test(row, orders_[i])) {
        return qsizetype(i);
      }
    }
    return -1;
  };
  const QJsonObject line{{u"name"_s, u"Refrigerante lata"_s},
                         {u"value"_s, 6.5},
                         {u"amount"_s, 1},
                         {u"product_id"_s, 21}};
  if (what == u"online_order" || what == u"online_table_order") {
    const bool table = what == u"online_table_order";
    // The counter is shared with the generators below, so the numbers in the names move on with
    // every made-up order. At 1, a table is named with 21 and a delivery with 2001.
    ++orderCounter_;
    QJsonObject order{{u"name"_s, table ? u"Mesa %1 (cardápio)"_s.arg(20 + orderCounter_)
                                        : u"Online #%1"_s.arg(2000 + orderCounter_)},
                      {u"order_type"_s, table ? u"table"_s : u"delivery"_s},
                      {u"origin"_s, u"online_menu"_s},
                      {u"status"_s, u"pending"_s},
                      {u"is_open"_s, table},
                      {u"company_id"_s, companyId},
                      {u"created_at"_s, now},
                      {u"items"_s, QJsonArray{line}}};
    if (!table) {
      order.insert(u"address"_s, u"Rua Augusta, 500 - Consolação"_s);
      order.insert(u"delivery_value"_s, 7.0);
      order.insert(u"client_id"_s, u"5f0c1a2b-0000-4000-8000-0000000000c9"_s);
      order.insert(u"client"_s, QJsonObject{{u"uuid"_s, u"5f0c1a2b-0000-4000-8000-0000000000c9"_s},
                                            {u"name"_s, u"Cliente do Cardápio"_s},
                                            {u"phone"_s, u"11955554444"_s}});
    }
    const QJsonObject stored = insert(order);
    publishCreated(stored);
    return stored;
  }
  if (what == u"waiter_call") {
    // Tables with a call pending are passed over, so repeated calls go from table to table until
    // none is left and the result is empty.
    const qsizetype at = firstWhere([](const Summary& row, const QJsonObject& order) {
      return row.orderType == u"table" && row.isOpen &&
             !order.value("waiter_call_pending"_L1).toBool();
    });
    if (at < 0) return {};
    QJsonObject order = orders_[size_t(at)];
    order.insert(u"waiter_call_pending"_s, true);
    // Only the counter moves here; put enters the new id in callOrder_ through indexLines.
    order.insert(u"waiter_call_id"_s, nextCallId_++);
    order.insert(u"waiter_call_created_at"_s, now);
    const QJsonObject stored = put(order);
    publishWaiterCall(stored, u"created"_s);
    return stored;
  }
  if (what == u"table_opened") {
    // Looks for a fixed table that is free and clean. One waiting to be cleaned or canceled is not
    // opened.
    const qsizetype at = firstWhere([](const Summary& row, const QJsonObject&) {
      return row.orderType == u"table" && row.origin == u"system" && !row.isOpen &&
             !row.needsCleaning && row.status != u"canceled";
    });
    if (at < 0) return {};
    QJsonObject order = orders_[size_t(at)];
    order.insert(u"is_open"_s, true);
    order.insert(u"status"_s, u"opened"_s);
    const QJsonObject stored = put(order);
    publishUpdated(stored, u"table_service_started"_s);
    return stored;
  }
  if (what == u"order_updated") {
    const qsizetype at = firstWhere([](const Summary& row, const QJsonObject& order) {
      return row.isOpen && row.status == u"opened" && !order.value("is_locked"_L1).toBool();
    });
    if (at < 0) return {};
    QJsonArray created;
    // The line is added under user 0. The event needs the lines in stored form, with their ids,
    // which is why they are collected in created and not taken from the input.
    const QJsonObject stored = addLines(summaries_[size_t(at)].id, {line}, 0, &created);
    publishUpdated(stored, u"items_added"_s, created);
    return stored;
  }
  return {};
}

// Adds open orders without publishing them and returns how many orders the company now has in all,
// not how many were added. The contents follow from the counter alone: at 7 the order is a table
// with two lines, 1 at 15.0 and 2 at 16.0.
int StandinOrders::generate(qint64 companyId, int count) {
  static const QString types[] = {u"local"_s, u"withdrawal"_s, u"delivery"_s, u"table"_s};
  static const QString products[] = {u"X-Burguer"_s, u"Pizza Calabresa"_s, u"Suco de Laranja"_s,
                                     u"Batata Frita"_s, u"Água sem gás"_s};
  const QDateTime now = QDateTime::currentDateTimeUtc();
  // Reserving once avoids moving the orders again and again as the vector grows. A negative count
  // is raised to 0 first, because as size_t it would be huge.
  orders_.reserve(orders_.size() + size_t(std::max(0, count)));
  summaries_.reserve(orders_.size() + size_t(std::max(0, count)));
  for (int i = 0; i < count; ++i) {
    ++orderCounter_;
    const QString type = types[orderCounter_ % 4];
    QJsonArray lines;
    // The upper bound is included, so an order has one to three lines.
    for (int n = 0; n <= orderCounter_ % 3; ++n) {
      lines.append(QJsonObject{{u"name"_s, products[(orderCounter_ + n) % 5]},
                               {u"value"_s, 8.0 + (orderCounter_ + n) % 30},
                               {u"amount"_s, 1 + n},
                               {u"product_id"_s, 11 + (orderCounter_ + n) % 5}});
    }
    // No status is given, so completeOrder makes it "opened". Creation times reach back at most
    // 599 minutes.
    QJsonObject order{{u"name"_s, type == u"table" ? u"Mesa G%1"_s.arg(orderCounter_)
                                                   : u"Pedido %1"_s.arg(10000 + orderCounter_)},
                      {u"order_type"_s, type},
                      {u"is_open"_s, true},
                      {u"company_id"_s, companyId},
                      {u"created_at"_s, standinDateText(now.addSecs(-60 * (orderCounter_ % 600)))},
                      {u"items"_s, lines}};
    if (type == u"delivery") order.insert(u"address"_s, u"Rua das Flores, %1"_s.arg(i + 1));
    insert(order);
  }
  return int(ids(companyId).size());
}

// Stores one open counter order with the given number of lines and returns its id; zero lines give
// an empty order. Values repeat in short cycles: for n = 8 the price is 14.5, the amount 3 and the
// product id 14.
QString StandinOrders::addLargeOrder(qint64 companyId, int lines) {
  static const QString products[] = {
      u"X-Burguer"_s,    u"Pizza Calabresa"_s, u"Suco de Laranja"_s,  u"Batata Frita"_s,
      u"Água sem gás"_s, u"Pudim"_s,           u"Cerveja Long Neck"_s};
  QJsonArray items;
  for (int n = 0; n < lines; ++n) {
    items.append(QJsonObject{{u"name"_s, products[n % 7]},
                             {u"value"_s, 6.5 + n % 40},
                             {u"amount"_s, 1 + n % 3},
                             {u"product_id"_s, 11 + n % 5}});
  }
  QJsonObject order{{u"name"_s, u"Balcão %1 itens"_s.arg(lines)},
                    {u"order_type"_s, u"local"_s},
                    {u"is_open"_s, true},
                    {u"status"_s, u"opened"_s},
                    {u"company_id"_s, companyId},
                    {u"created_at"_s, standinDateText(QDateTime::currentDateTimeUtc())},
                    {u"items"_s, items}};
  return insert(order).value("id"_L1).toString();
}

// Adds closed, fully paid orders for today (day 0) and the days before it, and returns how many
// were added.
int StandinOrders::addHistory(qint64 companyId, int days, int perDay) {
  static const QString types[] = {u"local"_s, u"withdrawal"_s, u"delivery"_s, u"table"_s};
  static const QString products[] = {u"X-Burguer"_s, u"Pizza Calabresa"_s, u"Suco de Laranja"_s,
                                     u"Batata Frita"_s, u"Água sem gás"_s};
  const QDateTime now = QDateTime::currentDateTime();
  const QDateTime midnight(now.date(), QTime(0, 0));
  int added = 0;
  for (int day = 0; day < days; ++day) {
    for (int n = 0; n < perDay; ++n) {
      ++orderCounter_;
      // Earlier days over their opening hours; today's between midnight and
      // now, so "closed today" always holds them.
      const qint64 todaySoFar = std::max<qint64>(60, midnight.secsTo(now));
      // At 10:00 with four orders a day, today's close at 00:00, 02:30, 05:00 and 07:30. Earlier
      // days begin at 08:00 and go on every 15 minutes, so the 64th order closes at 23:45.
      const QDateTime closedAt = day == 0 ? midnight.addSecs(todaySoFar * n / std::max(1, perDay))
                                          : midnight.addDays(-day).addSecs(8 * 3600 + n * 15 * 60);
      const QString type = types[orderCounter_ % 4];
      QJsonArray lines;
      double total = 0;
      for (int k = 0; k <= orderCounter_ % 3; ++k) {
        const double value = 8.0 + (orderCounter_ + k) % 30;
        // Adds up the same prices and amounts as the lines, so the payment covers the order
        // exactly and openAmount gives 0.
        total += value * (1 + k);
        lines.append(QJsonObject{{u"name"_s, products[(orderCounter_ + k) % 5]},
                                 {u"value"_s, value},
                                 {u"amount"_s, 1 + k},
                                 {u"product_id"_s, 11 + (orderCounter_ + k) % 5}});
      }
      const QString closed = standinDateText(closedAt.toUTC());
      // Every order counts as created 40 minutes before it closed. One in nine is archived, those
      // with n = 4, 13, 22 and so on.
      QJsonObject order{
          {u"name"_s, type == u"table" ? u"Mesa %1"_s.arg(1 + orderCounter_ % 12)
                                       : u"Pedido %1"_s.arg(20000 + orderCounter_)},
          {u"order_type"_s, type},
          {u"origin"_s, u"system"_s},
          {u"status"_s, u"closed"_s},
          {u"is_open"_s, false},
          {u"company_id"_s, companyId},
          {u"created_at"_s, standinDateText(closedAt.addSecs(-40 * 60).toUTC())},
          {u"close_date"_s, closed},
          {u"archived"_s, n % 9 == 4},
          {u"items"_s, lines},
          {u"payments"_s, QJsonArray{QJsonObject{{u"value"_s, total},
                                                 {u"tax_value"_s, 0},
                                                 {u"payment_method_id"_s, 1 + orderCounter_ % 3},
                                                 {u"created_at"_s, closed}}}}};
      if (type == u"delivery") order.insert(u"address"_s, u"Rua das Flores, %1"_s.arg(n + 1));
      // Goes straight to insert and not through closeOrder, which would stamp the current time,
      // free a new table for each one and publish events.
      insert(order);
      ++added;
    }
  }
  return added;
}

// Fills today with closed orders of a single line each, in rising order of closing time, for lists
// that need many of them.
int StandinOrders::generateClosed(qint64 companyId, int count) {
  static const QString types[] = {u"local"_s, u"withdrawal"_s, u"delivery"_s, u"table"_s};
  const QDateTime now = QDateTime::currentDateTime();
  const QDateTime midnight(now.date(), QTime(0, 0));
  // Measured once before the loop, so all orders are spread over the same span.
  const qint64 todaySoFar = std::max<qint64>(60, midnight.secsTo(now));
  orders_.reserve(orders_.size() + size_t(std::max(0, count)));
  summaries_.reserve(orders_.size() + size_t(std::max(0, count)));
  for (int n = 0; n < count; ++n) {
    ++orderCounter_;
    // Multiplying before dividing matters in whole numbers: with 36000 seconds and 1000 orders,
    // each closes 36 seconds after the last, and with more orders than seconds, dividing first
    // would put them all at midnight.
    const QDateTime closedAt = midnight.addSecs(todaySoFar * n / std::max(1, count));
    const QString type = types[orderCounter_ % 4];
    const double value = 10.0 + orderCounter_ % 40;
    const int amount = 1 + orderCounter_ % 3;
    const QString closed = standinDateText(closedAt.toUTC());
    // The payment is price times amount, so nothing is left open: at counter 7 that is 17.0 * 2 =
    // 34.0.
    QJsonObject order{{u"name"_s, u"Fechado %1"_s.arg(orderCounter_)},
                      {u"order_type"_s, type},
                      {u"origin"_s, u"system"_s},
                      {u"status"_s, u"closed"_s},
                      {u"is_open"_s, false},
                      {u"company_id"_s, companyId},
                      {u"created_at"_s, standinDateText(closedAt.addSecs(-30 * 60).toUTC())},
                      {u"close_date"_s, closed},
                      {u"items"_s, QJsonArray{QJsonObject{{u"name"_s, u"X-Burguer"_s},
                                                          {u"value"_s, value},
                                                          {u"amount"_s, amount},
                                                          {u"product_id"_s, 11}}}},
                      {u"payments"_s, QJsonArray{QJsonObject{{u"value"_s, value * amount},
                                                             {u"tax_value"_s, 0},
                                                             {u"payment_method_id"_s, 1},
                                                             {u"created_at"_s, closed}}}}};
    if (type == u"delivery") order.insert(u"address"_s, u"Rua das Flores, %1"_s.arg(n + 1));
    insert(order);
  }
  return count;
}

}  // namespace standin
