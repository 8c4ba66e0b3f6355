/*
 * Keeps each product's flavors as a JSON array in flavors_, keyed by the product id as decimal
 * text, and answers the calls that create, change, reorder and delete them. A write finds the
 * flavor's list, runs applyFlavor on a copy of the row and puts the copy back once no refusal came
 * out, so a refused request leaves the stored data as it was. Nested JSON values are copies, which
 * is why each change ends by inserting the whole list again. flavorRow adds the linked product
 * while answering, so that part is never stored by these routes.
 */
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include "standin_catalog.h"
#include "standin_reply.h"
#include "standin_request.h"
#include "standin_server.h"
#include "standin_session.h"

namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace flavor_writes {

// A switch as the client sends it: 1/0, or true/false.
bool flag(const QJsonValue& value, bool fallback) {
  // Text other than "1" or "true" reads as false. The fallback is for a missing field, null, an
  // array or an object.
  if (value.isBool()) return value.toBool();
  if (value.isDouble()) return value.toInteger() != 0;
  if (value.isString()) return value.toString() == u"1" || value.toString() == u"true";
  return fallback;
}

// Money and stock arrive as decimal text with a point, or as numbers.
std::optional<double> number(const QJsonValue& value, bool* bad) {
  if (value.isDouble()) return value.toDouble();
  if (value.isNull() || value.isUndefined()) return std::nullopt;
  const QString text = value.toString().trimmed();
  if (text.isEmpty()) return std::nullopt;
  bool ok = false;
  const double read = text.toDouble(&ok);
  if (!ok) {
    *bad = true;
    return std::nullopt;
  }
  return read;
}

}  // namespace flavor_writes

// Can be called repeatedly: a product that already has the branch id ends the call. The new row
// starts as a copy of the first product, so it has the same fields, and then gets its own id, name
// and company 2. That other company is what lets applyFlavor's company check refuse it as a link
// for a product of company 1.
void StandinCatalog::addBranchProduct() {
  for (const QJsonValue& row : products_) {
    if (row[u"id"_s].toInteger() == kBranchProductId) return;
  }
  QJsonObject row = products_.first().toObject();
  row.insert(u"id"_s, kBranchProductId);
  row.insert(u"name"_s, u"Pizza da Filial"_s);
  row.insert(u"company_id"_s, 2);
  row.insert(u"order"_s, kBranchProductId);
  row.insert(u"photos"_s, QJsonArray());
  row.insert(u"barcode"_s, u""_s);
  products().append(row);
}

// Replaces the product's whole list with `count` predictable rows, numbered from id 10001. Row 14
// is "Sabor 014" with value 30 + 14 = 44, stock 14 % 7 = 0, considers_stock true and order 13: a
// flavor that counts stock and has none.
void StandinCatalog::generateFlavors(qint64 productId, int count) {
  QJsonArray rows;
  for (int i = 1; i <= count; ++i) {
    rows.append(QJsonObject{{u"id"_s, 10000 + i},
                            {u"name"_s, u"Sabor %1"_s.arg(i, 3, 10, QChar(u'0'))},
                            {u"description"_s, QJsonValue()},
                            {u"value"_s, 30 + i % 20},
                            {u"stock"_s, i % 7},
                            {u"active_on_menu"_s, true},
                            {u"cost"_s, 10},
                            {u"considers_stock"_s, i % 2 == 0},
                            {u"product_id"_s, productId},
                            {u"linked_product_id"_s, QJsonValue()},
                            {u"order"_s, i - 1}});
  }
  flavors_.insert(QString::number(productId), rows);
}

// Builds the row as answered, leaving the stored one untouched. A null link reads as 0 and adds
// nothing. A link to a product that is gone gives a null linked_product, and the option groups and
// combo items are taken out of the embedded copy.
QJsonObject StandinCatalog::flavorRow(const QJsonObject& stored) const {
  QJsonObject row = stored;
  const qint64 linkedId = row.value("linked_product_id"_L1).toInteger();
  if (linkedId > 0) {
    QJsonObject linked = product(linkedId);
    linked.remove(u"option_groups"_s);
    linked.remove(u"combo_items"_s);
    row.insert(u"linked_product"_s, linked.isEmpty() ? QJsonValue() : QJsonValue(linked));
  }
  return row;
}

// The index holds until that product's list changes; -1 when the product has no list or the flavor
// is not in it.
int StandinCatalog::indexOfFlavor(const QString& productKey, qint64 flavorId) const {
  const QJsonArray rows = flavors_.value(productKey).toArray();
  for (qsizetype i = 0; i < rows.size(); ++i) {
    if (rows.at(i)[u"id"_s].toInteger() == flavorId) return int(i);
  }
  return -1;
}

// Flavor routes name the flavor but not its product, so this searches the lists one by one. An
// empty key means no list has the id; a key that is not empty guarantees that indexOfFlavor finds
// a row in it.
QString StandinCatalog::productKeyOfFlavor(qint64 flavorId) const {
  for (auto it = flavors_.begin(); it != flavors_.end(); ++it) {
    if (indexOfFlavor(it.key(), flavorId) >= 0) return it.key();
  }
  return {};
}

// Writes into `row` even when it returns errors, so callers pass a copy and drop it on refusal.
// All refusals of the taken branch are collected in the order of the checks, and the routes use
// the first as the message.
QStringList StandinCatalog::applyFlavor(QJsonObject& row, const QJsonObject& body) const {
  using flavor_writes::flag;
  QStringList errors;
  // Read from the body on updates too, not from the stored row. toInteger gives 0 for a missing id
  // or one sent as text.
  const qint64 parentId = body.value("product_id"_L1).toInteger();
  const QJsonObject parent = product(parentId);
  if (parent.isEmpty()) errors.append(u"O produto informado não existe."_s);
  row.insert(u"product_id"_s, parentId);
  // The client's show_on_menu is stored as active_on_menu. Leaving it out counts as true, also on
  // an update.
  row.insert(u"active_on_menu"_s, flag(body.value("show_on_menu"_L1), true));

  // A linked flavor takes its name and value from the product at the time of the write; the body's
  // name, description, value, cost and stock are not read, and the row keeps what it had for the
  // last two and the description. The checks form one chain, so at most one link refusal is added.
  // The company check needs a parent to compare with and is passed over when there is none.
  const qint64 linkedId = body.value("linked_product_id"_L1).toInteger();
  if (linkedId > 0) {
    const QJsonObject linked = product(linkedId);
    if (linked.isEmpty()) {
      errors.append(u"O produto vinculado não existe."_s);
    } else if (linkedId == parentId) {
      errors.append(u"O sabor não pode ser o próprio produto."_s);
    } else if (linked.value("is_combo"_L1).toBool()) {
      errors.append(u"Combos não podem ser sabores."_s);
    } else if (!parent.isEmpty() && linked.value("company_id"_L1).toInteger() !=
                                        parent.value("company_id"_L1).toInteger()) {
      errors.append(u"O produto vinculado é de outra empresa."_s);
    }
    row.insert(u"linked_product_id"_s, linkedId);
    row.insert(u"name"_s, linked.value("name"_L1).toString());
    row.insert(u"value"_s, linked.value("value"_L1).toDouble());
    return errors;
  }

  // Clearing the link turns a formerly linked flavor into one of its own, and flavorRow then
  // embeds nothing.
  row.insert(u"linked_product_id"_s, QJsonValue());
  row.remove(u"linked_product"_s);
  const QString name = body.value("name"_L1).toString().trimmed();
  if (name.size() < 2) errors.append(u"O campo nome é obrigatório."_s);
  row.insert(u"name"_s, name);
  const QString description = body.value("description"_L1).toString();
  row.insert(u"description"_s, description.isEmpty() ? QJsonValue() : QJsonValue(description));
  // One variable serves three reads, so it is set back to false before each later one; otherwise a
  // bad value would also refuse the cost and the stock.
  bool bad = false;
  const std::optional<double> value = flavor_writes::number(body.value("value"_L1), &bad);
  // The value is required, so absent is refused like unreadable or negative. Cost is optional:
  // blank is stored as 0 and only unreadable text is refused.
  if (bad || !value || *value < 0) errors.append(u"O campo valor deve ser um número."_s);
  row.insert(u"value"_s, value.value_or(0));
  bad = false;
  const std::optional<double> cost = flavor_writes::number(body.value("cost"_L1), &bad);
  if (bad) errors.append(u"O campo custo deve ser um número."_s);
  row.insert(u"cost"_s, cost.value_or(0));
  // An absent stock keeps the row's present one, while a null or blank stock clears it to null.
  // considers_stock is likewise touched only when sent.
  if (body.contains("stock"_L1)) {
    bad = false;
    const std::optional<double> stock = flavor_writes::number(body.value("stock"_L1), &bad);
    if (bad) errors.append(u"O campo estoque deve ser um número."_s);
    row.insert(u"stock"_s, stock ? QJsonValue(*stock) : QJsonValue());
  }
  if (body.contains("considers_stock"_L1)) {
    row.insert(u"considers_stock"_s, flag(body.value("considers_stock"_L1), false));
  }
  return errors;
}

// The handlers hold references to this catalog and the server, so both must live as long as the
// routes can be called.
void StandinCatalog::addFlavorRoutes(StandinServer& server) {
  // 401 without a session, 403 without the permission; else the handler.
  auto guarded = [&server](auto handler) {
    // The sessions object is looked up on each request, so it may be added to the server after
    // these routes. The return type is deduced, so each wrapped handler has to return a
    // StandinReply as the refusals do.
    return [&server, handler](const StandinRequest& r) {
      auto* sessions = server.findChild<StandinSessions*>();
      if (!sessions || sessions->userFor(r) == 0) {
        return StandinReply::error(401, u"Unauthenticated."_s);
      }
      if (!mayManageCatalog(server, r)) return StandinReply::error(403, u"Sem permissão"_s);
      return handler(r);
    };
  };

  // Registered before products/flavors/{id}, which would take its path.
  server.route("POST", u"products/flavors/update-order"_s, guarded([this](const StandinRequest& r) {
                 const QJsonValue list = r.field(u"flavors"_s);
                 if (!list.isArray()) {
                   return StandinReply::validation(u"Envie a lista de sabores"_s,
                                                   {u"O campo flavors é obrigatório."_s});
                 }
                 // Unknown ids are passed over, not refused. The list is read from flavors_ again
                 // for each entry, so several entries for one product build on each other.
                 for (const QJsonValue& entry : list.toArray()) {
                   const qint64 id = entry[u"id"_s].toInteger();
                   const QString key = productKeyOfFlavor(id);
                   if (key.isEmpty()) continue;
                   QJsonArray rows = flavors_.value(key).toArray();
                   const int at = indexOfFlavor(key, id);
                   QJsonObject row = rows.at(at).toObject();
                   row.insert(u"order"_s, entry[u"order"_s].toInteger());
                   rows[at] = row;
                   flavors_.insert(key, rows);
                 }
                 // The list answers in the stored order.
                 for (auto it = flavors_.begin(); it != flavors_.end(); ++it) {
                   // Sorts the lists of all products, not just those named. Stable sorting keeps
                   // ties in place: with A 0, B 1, C 2 and a request that sets just C to 0, the
                   // result is A, C, B.
                   QJsonArray rows = it.value().toArray();
                   QList<QJsonObject> sorted;
                   for (const QJsonValue& row : rows) sorted.append(row.toObject());
                   std::stable_sort(sorted.begin(), sorted.end(),
                                    [](const QJsonObject& a, const QJsonObject& b) {
                                      return a.value("order"_L1).toInteger() <
                                             b.value("order"_L1).toInteger();
                                    });
                   QJsonArray out;
                   for (const QJsonObject& row : sorted) out.append(row);
                   it.value() = out;
                 }
                 return StandinReply::envelope(QJsonValue(), 200, u"Ordem atualizada"_s);
               }));

  server.route("POST", u"products/flavors"_s, guarded([this](const StandinRequest& r) {
                 const QJsonObject body = r.json().toObject();
                 // Ids are unique across products, so the highest is sought in all the lists; the
                 // first flavor ever gets 1.
                 qint64 next = 0;
                 for (const QJsonValue& list : flavors_) {
                   for (const QJsonValue& row : list.toArray()) {
                     next = std::max(next, row[u"id"_s].toInteger());
                   }
                 }
                 const QString stamp = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
                 // Defaults for the fields applyFlavor may leave alone, such as stock and cost of
                 // a linked flavor.
                 QJsonObject row{{u"id"_s, next + 1},           {u"description"_s, QJsonValue()},
                                 {u"stock"_s, QJsonValue()},    {u"cost"_s, 0},
                                 {u"considers_stock"_s, false}, {u"created_at"_s, stamp},
                                 {u"updated_at"_s, stamp},      {u"deleted_at"_s, QJsonValue()}};
                 const QStringList errors = applyFlavor(row, body);
                 if (!errors.isEmpty()) return StandinReply::validation(errors.first(), errors);
                 // applyFlavor has just checked that this product exists. A product without
                 // flavors gives an empty array here, so its list is created by the insert below.
                 const QString key = QString::number(row.value("product_id"_L1).toInteger());
                 QJsonArray rows = flavors_.value(key).toArray();
                 // The new flavor goes last: with orders 0, 1 and 2 stored it gets 3.
                 row.insert(u"order"_s, qint64(rows.size()));
                 rows.append(row);
                 flavors_.insert(key, rows);
                 return StandinReply::envelope(flavorRow(row), 201, u"Sabor cadastrado"_s);
               }));

  server.route("PUT", u"products/flavors/{id}"_s, guarded([this](const StandinRequest& r) {
                 const qint64 id = r.args.value(0).toLongLong();
                 const QString key = productKeyOfFlavor(id);
                 if (key.isEmpty()) return StandinReply::error(404, u"Sabor não encontrado"_s);
                 QJsonArray rows = flavors_.value(key).toArray();
                 const int at = indexOfFlavor(key, id);
                 // A copy: returning on errors below leaves the stored row and its updated_at as
                 // they were.
                 QJsonObject row = rows.at(at).toObject();
                 const QStringList errors = applyFlavor(row, r.json().toObject());
                 if (!errors.isEmpty()) return StandinReply::validation(errors.first(), errors);
                 row.insert(u"updated_at"_s,
                            QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
                 rows[at] = row;
                 flavors_.insert(key, rows);
                 return StandinReply::envelope(flavorRow(row), 200, u"Sabor atualizado"_s);
               }));

  server.route("DELETE", u"products/flavors/{id}"_s, guarded([this](const StandinRequest& r) {
                 const qint64 id = r.args.value(0).toLongLong();
                 const QString key = productKeyOfFlavor(id);
                 if (key.isEmpty()) return StandinReply::error(404, u"Sabor não encontrado"_s);
                 QJsonArray rows = flavors_.value(key).toArray();
                 // The row is taken out for good instead of being marked in deleted_at. The others
                 // keep their order numbers; a gap does not matter, as sorting compares them only
                 // with each other.
                 rows.removeAt(indexOfFlavor(key, id));
                 flavors_.insert(key, rows);
                 return StandinReply::envelope(QJsonValue(), 200, u"Sabor excluído"_s);
               }));

  // Needs no session, unlike the routes above, and answers the same id however often it is called.
  server.route("POST", u"_test/products/branch-product"_s, [this](const StandinRequest&) {
    addBranchProduct();
    return StandinReply::envelope(QJsonObject{{u"id"_s, kBranchProductId}});
  });
}

}  // namespace standin
