// The audit trail of the stand-in's orders: one entry per change the order
// store makes for a signed-in caller (order fields, lines, add-ons,
// payments), a short trail for each seeded order, and the route that lists
// an order's trail newest first, paged like Laravel's paginator (the paging
// beside `data`, no `pagination` map).
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

#include <algorithm>

#include "standin_orders.h"
#include "standin_request.h"
#include "standin_server.h"
#include "standin_store.h"

namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace {

// Order fields the trail follows, in the order the server writes them.
const QStringList& auditedOrderFields() {
  // recordAudit compares fields in this order and auditEntryJson writes them in it, so moving an
  // entry changes the reply. A field absent from the list can change without leaving a trace.
  static const QStringList fields = {u"status"_s,
                                     u"name"_s,
                                     u"order_type"_s,
                                     u"discount"_s,
                                     u"discount_type"_s,
                                     u"service_percentage"_s,
                                     u"couvert_value"_s,
                                     u"peoples_couvert"_s,
                                     u"delivery_value"_s,
                                     u"address"_s,
                                     u"is_locked"_s,
                                     u"is_printed"_s,
                                     u"needs_cleaning"_s,
                                     u"is_open"_s,
                                     u"attendant_id"_s,
                                     u"client_id"_s,
                                     u"observations"_s,
                                     u"event_date"_s,
                                     u"cancel_observations"_s};
  return fields;
}

// The same for order lines. Add-ons are not listed because recordAudit compares them by id.
const QStringList& auditedLineFields() {
  static const QStringList fields = {u"amount"_s, u"value"_s, u"observations"_s, u"kds_status"_s,
                                     u"is_printed"_s};
  return fields;
}

// A JSON document needs an array or object at its root, so 5.5 is written as [5.5] and loses its
// brackets. Strings keep their quotes and escapes, and null stays null.
QByteArray compact(const QJsonValue& value) {
  // A lone value written through a one-element list.
  QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return text.mid(1, text.size() - 2);
}

// Indexes rows by id for the comparisons in recordAudit. The hash has no order, so code that needs
// the lines in sequence walks the original array. With duplicate ids the last row wins.
QHash<qint64, QJsonObject> byId(const QJsonArray& rows) {
  QHash<qint64, QJsonObject> map;
  for (const QJsonValue& row : rows) {
    const QJsonObject object = row.toObject();
    map.insert(object.value("id"_L1).toInteger(), object);
  }
  return map;
}

// Copies the values, so the trail still shows the line as it was after it changes or disappears.
// The product's name wins over the line's own when it is a string.
QJsonObject lineSnapshot(const QJsonObject& line) {
  return {{u"amount"_s, line.value("amount"_L1)},
          {u"name"_s, line.value("product"_L1).toObject().value("name"_L1).isString()
                          ? line.value("product"_L1).toObject().value("name"_L1)
                          : line.value("name"_L1)},
          {u"value"_s, line.value("value"_L1)}};
}

// Prefers the other way round from lineSnapshot: the row's own name first, then that of the nested
// add-on.
QJsonObject addOnSnapshot(const QJsonObject& addOn) {
  return {{u"amount"_s, addOn.value("amount"_L1)},
          {u"name"_s, addOn.value("name"_L1).isString()
                          ? addOn.value("name"_L1)
                          : addOn.value("additional"_L1).toObject().value("name"_L1)},
          {u"value"_s, addOn.value("value"_L1)}};
}

}  // namespace

// Looked up when the trail is read, not when the entry is made, so a renamed user appears under
// the new name. An id of 0 or an unknown user gives an empty object, which auditEntryJson writes
// as null.
QJsonObject StandinOrders::auditActor(qint64 userId) const {
  if (userId <= 0) return {};
  const QJsonObject user = server_.store().row(u"users"_s, userId);
  if (user.isEmpty()) return {};
  QJsonValue photo = user.value("photo"_L1);
  QJsonValue thumb = user.value("photo_thumb"_L1);
  // Without a photo both addresses are made up, which also replaces a thumbnail the user may have.
  if (!photo.isString()) {
    // Every demo user has a picture address on the trail.
    photo = u"https://cdn.zunaro.test/users/%1.png"_s.arg(userId);
    thumb = u"https://cdn.zunaro.test/users/%1_thumb.png"_s.arg(userId);
  }
  return {{u"id"_s, userId},
          {u"name"_s, user.value("name"_L1)},
          {u"photo"_s, photo},
          {u"photo_thumb"_s, thumb}};
}

// Appends, so a trail is kept oldest first and the route reads it backwards. The id comes from one
// counter shared by all orders; a time already set by the caller is kept.
void StandinOrders::addAudit(const QString& orderId, AuditEntry entry) {
  entry.id = nextAuditId_++;
  if (!entry.createdAt.isValid()) entry.createdAt = QDateTime::currentDateTimeUtc();
  audits_[orderId].push_back(std::move(entry));
}

// Derives the entries by comparing the whole order before and after a change; an empty `before`
// means the order is new. The acting user, the device and any transfer are read from members,
// which must be set before the call. Entries are added in a fixed order: the order itself, its
// present lines with their add-ons, lines moved in, lines gone, then payments.
void StandinOrders::recordAudit(const QJsonObject& before, const QJsonObject& after) {
  if (auditUserId_ <= 0) return;  // the store's own work (seed, generators)
  const QString orderId = after.value("id"_L1).toString();
  // Taken once, so all entries of one change carry the same time.
  const QDateTime now = QDateTime::currentDateTimeUtc();
  const auto entry = [&](const char* entity, const char* action) {
    AuditEntry made;
    made.entityType = QString::fromLatin1(entity);
    made.action = QString::fromLatin1(action);
    made.actorId = auditUserId_;
    made.device = auditDevice_;
    made.createdAt = now;
    return made;
  };
  if (before.isEmpty()) {
    AuditEntry created = entry("order", "created");
    created.snapshot = {{u"id"_s, orderId}, {u"name"_s, after.value("name"_L1)}};
    addAudit(orderId, std::move(created));
  } else {
    // Both versions must hold `deleted_at` explicitly, as null or a date: a missing key is
    // undefined in Qt, not null. The field comparison below still runs, so a deletion that also
    // changes the status leaves two entries.
    if (before.value("deleted_at"_L1).isNull() && !after.value("deleted_at"_L1).isNull()) {
      AuditEntry deleted = entry("order", "deleted");
      deleted.snapshot = {{u"id"_s, orderId}, {u"name"_s, after.value("name"_L1)}};
      addAudit(orderId, std::move(deleted));
    }
    AuditEntry updated = entry("order", "updated");
    for (const QString& field : auditedOrderFields()) {
      if (before.value(field) != after.value(field)) {
        updated.changes.append({field, before.value(field), after.value(field)});
      }
    }
    // Nothing is added when no listed field changed, so saving an order unchanged leaves no entry.
    if (!updated.changes.isEmpty()) addAudit(orderId, std::move(updated));
  }

  const QHash<qint64, QJsonObject> oldLines = byId(before.value("items"_L1).toArray());
  QJsonArray movedIn;
  for (const QJsonValue& value : after.value("items"_L1).toArray()) {
    const QJsonObject line = value.toObject();
    const qint64 id = line.value("id"_L1).toInteger();
    const auto found = oldLines.constFind(id);
    if (found == oldLines.constEnd()) {
      // Lines arriving in an existing order are gathered for one joint entry. If the transfer
      // creates the order, `before` is empty and its lines are logged as created.
      if (auditTransfer_ && !before.isEmpty()) {
        movedIn.append(lineSnapshot(line));
        continue;
      }
      AuditEntry created = entry("order_item", "created");
      created.snapshot = lineSnapshot(line);
      addAudit(orderId, std::move(created));
      continue;
    }
    AuditEntry updated = entry("order_item", "updated");
    for (const QString& field : auditedLineFields()) {
      if (found->value(field) != line.value(field)) {
        updated.changes.append({field, found->value(field), line.value(field)});
      }
    }
    if (!updated.changes.isEmpty()) addAudit(orderId, std::move(updated));
    // Reached only for lines present in both versions, so the add-ons of a new line get no entries
    // of their own. Add-ons are compared by id alone: a changed amount under the same id is not
    // recorded.
    const QHash<qint64, QJsonObject> oldAddOns = byId(found->value("additionals"_L1).toArray());
    QSet<qint64> kept;
    for (const QJsonValue& addOn : line.value("additionals"_L1).toArray()) {
      const qint64 addOnId = addOn.toObject().value("id"_L1).toInteger();
      kept.insert(addOnId);
      if (!oldAddOns.contains(addOnId)) {
        AuditEntry added = entry("additional", "created");
        added.snapshot = addOnSnapshot(addOn.toObject());
        addAudit(orderId, std::move(added));
      }
    }
    // What was there before and is not among the kept ids has been removed. These entries follow
    // hash order, which is not fixed.
    for (auto old = oldAddOns.constBegin(); old != oldAddOns.constEnd(); ++old) {
      if (kept.contains(old.key())) continue;
      AuditEntry removed = entry("additional", "deleted");
      removed.snapshot = addOnSnapshot(old.value());
      addAudit(orderId, std::move(removed));
    }
  }
  // One entry covers all lines that moved in; the first name of the transfer pair is the order
  // they came from, the second the one they go to.
  if (!movedIn.isEmpty()) {
    AuditEntry in = entry("order_item", "transferred_in");
    in.snapshot = {{u"from_order_name"_s, auditTransfer_->first}, {u"items"_s, movedIn}};
    addAudit(orderId, std::move(in));
  }
  // The loop above cannot see lines that are gone, so this pass walks the old lines and looks them
  // up among the new.
  const QHash<qint64, QJsonObject> newLines = byId(after.value("items"_L1).toArray());
  QJsonArray movedOut;
  for (const QJsonValue& value : before.value("items"_L1).toArray()) {
    const QJsonObject line = value.toObject();
    if (newLines.contains(line.value("id"_L1).toInteger())) continue;
    // Unlike the incoming side this needs no test for an empty `before`, because a new order has
    // no old lines to walk.
    if (auditTransfer_) {
      movedOut.append(lineSnapshot(line));
      continue;
    }
    AuditEntry removed = entry("order_item", "deleted");
    removed.snapshot = lineSnapshot(line);
    addAudit(orderId, std::move(removed));
  }
  if (!movedOut.isEmpty()) {
    AuditEntry out = entry("order_item", "transferred_out");
    out.snapshot = {{u"to_order_name"_s, auditTransfer_->second}, {u"items"_s, movedOut}};
    addAudit(orderId, std::move(out));
  }
  // Only added payments are logged; one that was removed or altered leaves no entry.
  const QHash<qint64, QJsonObject> oldPayments = byId(before.value("payments"_L1).toArray());
  for (const QJsonValue& value : after.value("payments"_L1).toArray()) {
    const QJsonObject payment = value.toObject();
    if (oldPayments.contains(payment.value("id"_L1).toInteger())) continue;
    AuditEntry paid = entry("payment", "created");
    paid.snapshot = {{u"value"_s, payment.value("value"_L1)}};
    addAudit(orderId, std::move(paid));
  }
}

// Writes its entries directly, since recordAudit stays silent without a signed-in user. They must
// be added in time order, because the trail is listed by position and not sorted by date.
void StandinOrders::seedAuditTrail(const QJsonObject& order) {
  const QString orderId = order.value("id"_L1).toString();
  QDateTime at = standinDate(order.value("created_at"_L1).toString());
  // An hour back leaves room for the later steps: the last entry, 300 seconds on, still lies in
  // the past.
  if (!at.isValid()) at = QDateTime::currentDateTimeUtc().addSecs(-3600);
  // Orders of company 2 are credited to user 6, those of any other company to user 1.
  const qint64 owner = order.value("company_id"_L1).toInteger() == 2 ? 6 : 1;
  // Captures `at` by reference, so moving it forward dates the entries made afterwards: 0, 240 and
  // 300 seconds after the order.
  const auto entry = [&](const char* entity, const char* action, qint64 actor) {
    AuditEntry made;
    made.entityType = QString::fromLatin1(entity);
    made.action = QString::fromLatin1(action);
    made.actorId = actor;
    made.device = u"Zunaro Pedidos Desktop"_s;
    made.createdAt = at;
    return made;
  };
  AuditEntry created = entry("order", "created", owner);
  created.snapshot = {{u"id"_s, orderId}, {u"name"_s, order.value("name"_L1)}};
  addAudit(orderId, std::move(created));
  // Lines written by the same person in the same second as the order.
  for (const QJsonValue& value : order.value("items"_L1).toArray()) {
    AuditEntry line = entry("order_item", "created", owner);
    line.snapshot = lineSnapshot(value.toObject());
    addAudit(orderId, std::move(line));
    // The server moves the line under its order afterwards; that write is
    // hidden in the trail.
    AuditEntry moved = entry("order_item", "updated", owner);
    moved.changes.append({u"order_id"_s, QJsonValue(), QJsonValue(orderId)});
    addAudit(orderId, std::move(moved));
  }
  // A manager corrects the order a few minutes later.
  at = at.addSecs(240);
  AuditEntry edited = entry("order", "updated", 2);
  edited.device = u"Android 14 · Moto G54"_s;
  edited.changes.append({u"status"_s, u"pending"_s, u"opened"_s});
  edited.changes.append({u"discount"_s, 0, 5.5});
  edited.changes.append({u"discount_type"_s, QJsonValue(), u"fixed"_s});
  addAudit(orderId, std::move(edited));
  AuditEntry option = entry("option", "created", 2);
  option.device = u"Android 14 · Moto G54"_s;
  option.snapshot = {{u"amount"_s, 1},
                     {u"group_name"_s, u"Ponto da carne"_s},
                     {u"option_name"_s, u"Ao ponto"_s},
                     {u"extra_value"_s, 2}};
  addAudit(orderId, std::move(option));
  // A removed user's change.
  at = at.addSecs(60);
  // Actor 0 and the empty device both end up as null in the reply, which lets a client show a
  // change without an author.
  AuditEntry removed = entry("order", "updated", 0);
  removed.device.clear();
  removed.changes.append({u"observations"_s, QJsonValue(), u"Sem cebola"_s});
  addAudit(orderId, std::move(removed));
}

// Lengthens a trail with entries older than those it has, for trying out paging. An order without
// a trail gets one that ends a second before now; a count of 0 or less adds nothing.
void StandinOrders::addAuditEntries(const QString& orderId, int count) {
  std::vector<AuditEntry>& trail = audits_[orderId];
  QDateTime at = trail.empty() ? QDateTime::currentDateTimeUtc() : trail.front().createdAt;
  std::vector<AuditEntry> older;
  // Counts down so that the oldest comes first: a count of 3 gives 3, 2 and 1 seconds before the
  // first existing entry. The ids still rise from the shared counter, so these older entries have
  // higher ids than the ones they precede.
  for (int i = count; i >= 1; --i) {
    AuditEntry entry;
    entry.id = nextAuditId_++;
    entry.entityType = u"order"_s;
    entry.action = u"updated"_s;
    entry.actorId = 1 + (i % 2);
    entry.device = u"Zunaro Pedidos Desktop"_s;
    entry.createdAt = at.addSecs(-i);
    entry.changes.append({u"name"_s, u"Nome %1"_s.arg(i), u"Nome %1"_s.arg(i + 1)});
    older.push_back(std::move(entry));
  }
  // Inserted in front and already in time order, which keeps the whole trail oldest first.
  trail.insert(trail.begin(), older.begin(), older.end());
}

// Returns finished JSON text, not an object, because putting it back into a Qt object would lose
// the order of `changes`.
QByteArray StandinOrders::auditEntryJson(const AuditEntry& entry) const {
  QJsonObject fixed{{u"id"_s, entry.id},
                    {u"entity_type"_s, entry.entityType},
                    {u"action"_s, entry.action},
                    {u"device"_s, entry.device.isEmpty() ? QJsonValue() : QJsonValue(entry.device)},
                    {u"created_at"_s, standinDateText(entry.createdAt)},
                    {u"snapshot"_s, entry.snapshot.isEmpty() ? QJsonValue() : entry.snapshot}};
  const QJsonObject actor = auditActor(entry.actorId);
  fixed.insert(u"actor"_s, actor.isEmpty() ? QJsonValue() : QJsonValue(actor));
  QByteArray text = QJsonDocument(fixed).toJson(QJsonDocument::Compact);
  // Drops the closing brace so that `changes` can join the same object; both branches below put it
  // back. The object always has other keys, so the leading comma is valid.
  text.chop(1);
  // `changes` is written by hand: its keys keep the server's order (a JSON
  // map written by Qt would sort them).
  if (entry.changes.isEmpty()) {
    // Without changes the value is an empty list, otherwise a map by field name, so a client must
    // accept both shapes.
    text += ",\"changes\":[]}";
    return text;
  }
  text += ",\"changes\":{";
  for (qsizetype i = 0; i < entry.changes.size(); ++i) {
    const AuditChange& change = entry.changes.at(i);
    if (i > 0) text += ',';
    // A changed discount becomes "discount":{"before":0,"after":5.5}. Field names go through
    // compact() as well, which adds their quotes.
    text += compact(change.field) + ":{\"before\":" + compact(change.before) +
            ",\"after\":" + compact(change.after) + '}';
  }
  text += "}}";
  return text;
}

void StandinOrders::addAuditRoutes() {
  onOrder("GET", u"orders/{id}/audit-logs"_s, u"view_order_audit_logs"_s,
          [this](const StandinRequest& request, const Caller&, QJsonObject order) {
            // Looking up an order without a trail adds an empty one, so the reply is an empty
            // first page and not an error.
            const std::vector<AuditEntry>& all = audits_[order.value("id"_L1).toString()];
            bool ok = false;
            int page = request.query.queryItemValue(u"page"_s).toInt(&ok);
            // A page that is absent, not a number or below 1 falls back to the first; the page
            // size below does the same with 15.
            if (!ok || page < 1) page = 1;
            int perPage = request.query.queryItemValue(u"per_page"_s).toInt(&ok);
            if (!ok || perPage < 1) perPage = 15;
            const int total = int(all.size());
            // Rounds up: 31 entries at 15 per page give 45 / 15 = 3 pages. An empty trail still
            // reports one page.
            const int last = std::max(1, (total + perPage - 1) / perPage);
            QByteArray rows = "[";
            // Newest first.
            const int from = (page - 1) * perPage;
            // With 20 entries, page 2 of 15 runs i from 15 to 19 and reads positions 4 down to 0.
            // Past the last page the loop does not run and the list stays empty.
            for (int i = from; i < std::min(total, from + perPage); ++i) {
              if (i > from) rows += ',';
              rows += auditEntryJson(all[size_t(total - 1 - i)]);
            }
            rows += ']';
            // The envelope is written by hand around the finished rows, as parsing them into Qt
            // objects would sort the keys of `changes`. All other inserted values are numbers and
            // need no escaping.
            const QByteArray body = "{\"code\":200,\"message\":\"OK\",\"data\":{\"data\":" + rows +
                                    ",\"current_page\":" + QByteArray::number(page) +
                                    ",\"last_page\":" + QByteArray::number(last) +
                                    ",\"per_page\":" + QByteArray::number(perPage) +
                                    ",\"total\":" + QByteArray::number(total) + "}}";
            return StandinReply::raw(200, body, "application/json");
          });
}

}  // namespace standin
