/*
 * Answers the HTTP calls on orders, from listing and creating to closing, editing and moving
 * lines. Routes are built in layers: onCall settles session, company and permission, onOrder adds
 * loading the order named in the path, and the action helper adds the store, publish and reply
 * steps shared by small edits. Handlers change a copy of the order's JSON, so a refusal returned
 * before put leaves the stored order as it was. While a handler runs, auditUserId_ and
 * auditDevice_ hold who is calling, and auditTransfer_ marks a move between two orders.
 */
#include <QRandomGenerator>

#include <cmath>
#include <optional>

#include "standin_order_input.h"
#include "standin_orders.h"
#include "standin_server.h"
#include "standin_session.h"

namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList& orderTypeNames() {
  static const QStringList names = {u"withdrawal"_s, u"delivery"_s, u"local"_s, u"table"_s};
  return names;
}

// The fields of orders/ and PUT orders/{id} that are present in the body,
// checked and put on the order. Answers what is wrong, or nothing.
QString applyOrderFields(QJsonObject& order, const QJsonObject& body, const StandinStore& store) {
  // The order is edited as the checks go, so after an error it may already hold the earlier
  // fields; a caller must drop it rather than store it. A key that is absent leaves its field
  // alone.
  if (body.contains(u"name"_s)) {
    if (!body.value("name"_L1).isString()) return u"O nome do pedido deve ser um texto"_s;
    order.insert(u"name"_s, body.value("name"_L1).toString().trimmed());
  }
  // `is_table` says the order was a table when the sheet opened; an explicit
  // type (a table changed to another type) wins over it.
  if (body.value("is_table"_L1).toBool() && !body.contains(u"order_type"_s)) {
    order.insert(u"order_type"_s, u"table"_s);
  }
  if (body.contains(u"order_type"_s)) {
    const QString type = body.value("order_type"_L1).toString();
    if (!orderTypeNames().contains(type)) return u"Tipo de pedido inválido"_s;
    order.insert(u"order_type"_s, type);
  }
  if (body.contains(u"address"_s)) {
    const QJsonValue address = body.value("address"_L1);
    if (!address.isString() && !address.isNull()) return u"O endereço deve ser um texto"_s;
    // A null address is stored as empty text, since toString gives that for a value that is not a
    // string.
    order.insert(u"address"_s, address.toString());
  }
  if (body.contains(u"delivery_value"_s)) {
    const std::optional<double> value = orderInputNumber(body.value("delivery_value"_L1));
    if (!value || *value < 0) return u"Valor de entrega inválido"_s;
    order.insert(u"delivery_value"_s, *value);
  }
  if (body.contains(u"payment_method_id"_s)) {
    const QJsonValue method = body.value("payment_method_id"_L1);
    if (!method.isNull() && !orderInputInteger(method)) return u"Forma de pagamento inválida"_s;
    // Null clears the method. payment_method_delivery is emptied whenever a method is sent, so an
    // earlier value does not stay beside the new one.
    order.insert(u"payment_method_id"_s,
                 method.isNull() ? QJsonValue() : *orderInputInteger(method));
    order.insert(u"payment_method_delivery"_s, QJsonValue::Null);
  }
  if (body.contains(u"client_id"_s)) {
    const QJsonValue clientId = body.value("client_id"_L1);
    if (!clientId.isNull() && !clientId.isString()) return u"Cliente inválido"_s;
    order.insert(u"client_id"_s, clientId);
    QJsonValue client;
    // client_id is compared with the uuid of the stored clients. An id that matches none is kept
    // as sent, with client set to null.
    for (const QJsonValue& row : store.rows(u"clients"_s)) {
      if (clientId.isString() && row.toObject().value("uuid"_L1) == clientId) client = row;
    }
    order.insert(u"client"_s, client);
  }
  // A null date is treated like an absent one and keeps the present event date; a date that can't
  // be read is refused.
  if (body.contains(u"event_date"_s) && !body.value("event_date"_L1).isNull()) {
    const QDateTime moment = orderInputMoment(body.value("event_date"_L1));
    if (!moment.isValid()) return u"Data do pedido inválida"_s;
    order.insert(u"event_date"_s, standinDateText(moment));
  }
  return {};
}

// What is refused on an order that is no longer open.
std::optional<StandinReply> closedRefusal(const QJsonObject& order) {
  // QJsonValue::isNull is false for an absent key, so an order counts as open only if it holds
  // close_date as an explicit null. Code that reopens an order must write Null rather than remove
  // the key.
  if (!order.value("close_date"_L1).isNull()) {
    return StandinReply::validation(u"Pedido fechado"_s, {u"Este pedido já está fechado"_s});
  }
  if (order.value("status"_L1).toString() == u"canceled") {
    return StandinReply::validation(u"Pedido cancelado"_s, {u"Este pedido foi cancelado"_s});
  }
  return std::nullopt;
}

// The type is tested first, so a closed delivery order is told that it is no table, not that it is
// closed. A table then goes through the same closed and canceled checks as other orders.
std::optional<StandinReply> tableRefusal(const QJsonObject& order) {
  if (order.value("order_type"_L1).toString() != u"table") {
    return StandinReply::validation(u"Pedido não é uma mesa"_s,
                                    {u"Esta ação vale apenas para mesas"_s});
  }
  return closedRefusal(order);
}

QString tableReference() {
  // The alphabet has 32 characters and leaves out I, O, 0 and 1, which are easily misread. bounded
  // excludes its upper limit, so the index stays within the text.
  static const QString letters = u"ABCDEFGHJKLMNPQRSTUVWXYZ23456789"_s;
  QString ref;
  for (int i = 0; i < 6; ++i) {
    ref.append(letters.at(QRandomGenerator::global()->bounded(int(letters.size()))));
  }
  return ref;
}

// What the order adds up to before its discount and payments: the lines
// with their add-ons, the service charge, the cover charge and the delivery.
double grossAmount(const QJsonObject& order) {
  // For two units at 10.00, each with two add-ons of 1.50, items is (10 + 3) x 2 = 26.00. With 10
  // percent service, three people at 5.00 cover and 6.00 delivery the result is 26 + 2.60 + 15 + 6
  // = 49.60. The service charge is taken on the items alone, not on cover or delivery.
  double items = 0;
  for (const QJsonValue& value : order.value("items"_L1).toArray()) {
    const QJsonObject line = value.toObject();
    double unit = line.value("value"_L1).toDouble();
    for (const QJsonValue& addOn : line.value("additionals"_L1).toArray()) {
      // An add-on with no amount, or with one below 1, counts as one, so its price is still
      // charged.
      unit += addOn.toObject().value("value"_L1).toDouble() *
              std::max<qint64>(1, addOn.toObject().value("amount"_L1).toInteger());
    }
    items += unit * line.value("amount"_L1).toDouble();
  }
  const qint64 people = order.value("peoples_couvert"_L1).toInteger();
  const double total =
      items + items * order.value("service_percentage"_L1).toDouble() / 100.0 +
      (people > 0 ? order.value("couvert_value"_L1).toDouble() * double(people) : 0.0) +
      order.value("delivery_value"_L1).toDouble();
  // Rounded to cents so that comparisons with a typed amount do not trip over binary fractions.
  return std::round(total * 100.0) / 100.0;
}

StandinReply orderReply(const QJsonObject& order, int code = 200) {
  return StandinReply::envelope(order, code, code == 201 ? u"Criado"_s : u"OK"_s);
}

}  // namespace

// An empty alias marks a call open to any signed-in user. Owner and the two admin types pass
// without their permission list being read; other users need an entry with exactly this alias.
bool StandinOrders::allows(const Caller& caller, const QString& alias) {
  const QString type = caller.user.value("type"_L1).toString();
  if (alias.isEmpty() || type == u"owner" || type == u"admin" || type == u"admin_app") return true;
  for (const QJsonValue& permission : caller.user.value("permissions"_L1).toArray()) {
    if (permission.toObject().value("permission_alias"_L1).toString() == alias) return true;
  }
  return false;
}

// Wraps a handler in the checks shared by the order calls, in a fixed order: no session gives 401,
// a user without a company 404, a missing permission 403. A handler can therefore count on a
// caller with a positive companyId.
void StandinOrders::onCall(const QByteArray& method, const QString& pattern, const QString& alias,
                           CallerHandler handler) {
  server_.route(method, pattern,
                [this, alias, handler = std::move(handler)](const StandinRequest& request) {
                  // Looked up on each request rather than once at registration, so routes may be
                  // added before the sessions object exists; without one, callers count as signed
                  // out.
                  auto* sessions = server_.findChild<StandinSessions*>();
                  Caller caller;
                  caller.userId = sessions ? sessions->userFor(request) : 0;
                  if (caller.userId == 0) return StandinReply::error(401, u"Unauthenticated."_s);
                  caller.user = server_.store().row(u"users"_s, caller.userId);
                  caller.companyId = caller.user.value("company_id"_L1).toInteger();
                  if (caller.companyId <= 0) {
                    return StandinReply::error(404, u"Empresa não encontrada"_s);
                  }
                  if (!allows(caller, alias)) return StandinReply::error(403, u"Sem permissão"_s);
                  // What the store changes now goes on the trail as this caller's.
                  auditUserId_ = caller.userId;
                  auditDevice_ = QString::fromUtf8(request.header("User-Agent"));
                  StandinReply reply = handler(request, caller);
                  // Cleared so that a change made later, outside a call, is not put down to this
                  // caller. Handlers must do their storing before they return, while the id is
                  // still set.
                  auditUserId_ = 0;
                  return reply;
                });
}

// Builds on onCall and passes the handler its own copy of the order named by the first path
// argument. An order of another company gets the same 404 as an unknown id, so the answer does not
// tell that it exists; a deleted one of the caller's own company gets 410.
void StandinOrders::onOrder(const QByteArray& method, const QString& pattern, const QString& alias,
                            OrderHandler handler) {
  onCall(method, pattern, alias,
         [this, handler = std::move(handler)](const StandinRequest& request, const Caller& caller) {
           const QJsonObject found = order(request.args.value(0));
           if (found.isEmpty() || found.value("company_id"_L1).toInteger() != caller.companyId) {
             return StandinReply::error(404, u"Pedido não encontrado"_s);
           }
           if (!found.value("deleted_at"_L1).isNull()) {
             return StandinReply::error(410, u"Este pedido foi excluído"_s);
           }
           return handler(request, caller, found);
         });
}

void StandinOrders::addRoutes() {
  // Fixed paths before the ones with an order id, so none is taken for an id.
  onCall("POST", u"orders/list"_s, {}, [this](const StandinRequest& request, const Caller& caller) {
    const QJsonValue body = request.json();
    if (!body.isObject()) return orderInputRefusal(u"Envie os filtros como JSON"_s);
    // The permission depends on the requested status, so it can't be the route's fixed alias.
    // Lowercasing first makes "Closed" need the same permission as "closed".
    const QString status = body[u"status"_s].toString().toLower();
    if ((status == u"closed" && !allows(caller, u"access_closed_orders"_s)) ||
        (status == u"archived" && !allows(caller, u"access_archived_orders"_s))) {
      return StandinReply::error(403, u"Sem permissão"_s);
    }
    return StandinReply::envelope(list(caller.companyId, body.toObject()));
  });
  onCall("POST", u"orders/list-table"_s, {},
         [this](const StandinRequest& request, const Caller& caller) {
           // A body that is not an object becomes an empty one here, so page gets no filters and
           // the call is not refused.
           return StandinReply::envelope(
               page(caller.companyId, request.json().toObject(), ListKind::Tables));
         });
  onCall("POST", u"orders/deleted/list"_s, {},
         [this](const StandinRequest& request, const Caller& caller) {
           return StandinReply::envelope(
               page(caller.companyId, request.json().toObject(), ListKind::Deleted));
         });

  onCall("POST", u"orders/"_s, {}, [this](const StandinRequest& request, const Caller& caller) {
    const QJsonValue body = request.json();
    if (!body.isObject()) return orderInputRefusal(u"Envie o pedido como JSON"_s);
    if (!body[u"name"_s].isString()) return orderInputRefusal(u"Informe o nome do pedido"_s);
    // is_table is accepted in place of a type because applyOrderFields turns it into the type
    // table.
    if (!body[u"order_type"_s].isString() && !body[u"is_table"_s].toBool()) {
      return orderInputRefusal(u"Informe o tipo do pedido"_s);
    }
    QJsonObject order{{u"company_id"_s, caller.companyId},
                      {u"users_id"_s, caller.userId},
                      {u"origin"_s, u"system"_s},
                      {u"status"_s, u"opened"_s}};
    const QString wrong = applyOrderFields(order, body.toObject(), server_.store());
    if (!wrong.isEmpty()) return orderInputRefusal(wrong);
    // Set after applyOrderFields, since the type is known only then. A table starts with is_open
    // false and waits for the open action; other types are open at once.
    order.insert(u"is_open"_s, order.value("order_type"_L1).toString() != u"table");
    const QJsonObject stored = insert(order);
    publishCreated(stored);
    return orderReply(stored, 201);
  });

  onCall(
      "POST", u"orders/close"_s, u"close_order_payment"_s,
      [this](const StandinRequest& request, const Caller& caller) {
        const QJsonValue body = request.json();
        if (!body.isObject()) return orderInputRefusal(u"Envie o fechamento como JSON"_s);
        // The order is named in the body, not in the path, so the company and deletion checks of
        // onOrder are repeated here.
        const QString id = orderInputId(body[u"order_id"_s]);
        if (id.isEmpty()) return orderInputRefusal(u"Informe o pedido"_s);
        const QJsonObject found = order(id);
        if (found.isEmpty() || found.value("company_id"_L1).toInteger() != caller.companyId) {
          return StandinReply::error(404, u"Pedido não encontrado"_s);
        }
        if (!found.value("deleted_at"_L1).isNull()) {
          return StandinReply::error(410, u"Este pedido foi excluído"_s);
        }
        if (auto refused = closedRefusal(found)) return *refused;
        // From here down to closeOrder the request is only checked and gathered, so a refusal
        // leaves the order unpaid and open.
        const bool isCredit = body[u"is_credit"_s].toBool();
        const std::optional<double> value = orderInputNumber(body[u"value"_s]);
        if (!value || *value < 0) return orderInputRefusal(u"Valor inválido"_s);
        const QJsonValue method = body[u"payment_method_id"_s];
        if (!method.isNull() && !method.isUndefined() && !orderInputInteger(method)) {
          return orderInputRefusal(u"Forma de pagamento inválida"_s);
        }
        const QJsonValue taxValue = body[u"tax_value"_s];
        if (!taxValue.isUndefined() && !taxValue.isNull()) {
          const std::optional<double> tax = orderInputNumber(taxValue);
          if (!tax || *tax < 0) return orderInputRefusal(u"Taxa inválida"_s);
        }
        const QJsonValue cleaning = body[u"needs_cleaning"_s];
        if (!cleaning.isUndefined() && !cleaning.isBool()) {
          return orderInputRefusal(u"needs_cleaning deve ser verdadeiro ou falso"_s);
        }
        // A credit sale takes no money now, so it must come with a value of 0; 25.00 together with
        // is_credit is refused instead of being quietly dropped.
        if (isCredit && *value != 0) return orderInputRefusal(u"Venda fiado não leva valor"_s);
        QJsonObject payment;
        // closeOrder gets an empty payment when no money was received, which covers credit sales
        // and a value of 0. The parsed method can be dereferenced because one that is present and
        // not null was checked above.
        if (!isCredit && *value > 0) {
          payment = {{u"value"_s, *value},
                     {u"tax_value"_s, orderInputNumber(body[u"tax_value"_s]).value_or(0)},
                     {u"payment_method_id"_s, method.isDouble() || method.isString()
                                                  ? QJsonValue(*orderInputInteger(method))
                                                  : QJsonValue()},
                     {u"observations"_s, body[u"observations"_s].toString()},
                     {u"users_id"_s, caller.userId}};
          const QDateTime eventDate = orderInputMoment(body[u"event_date"_s]);
          if (eventDate.isValid()) payment.insert(u"event_date"_s, standinDateText(eventDate));
        }
        return orderReply(closeOrder(found, payment, isCredit, body[u"needs_cleaning"_s].toBool()));
      });

  onCall(
      "POST", u"orders/close-batch"_s, u"close_order_payment"_s,
      [this](const StandinRequest& request, const Caller& caller) {
        const QJsonArray ids = request.field(u"order_ids"_s).toArray();
        if (ids.isEmpty()) return orderInputRefusal(u"Informe os pedidos"_s);
        const QJsonValue method = request.field(u"payment_method_id"_s);
        QJsonArray closed;
        QJsonArray skipped;
        // Each id ends up in closed or skipped, and one unsuitable order does not stop the rest.
        // The order is read anew in each turn, so an id listed twice is judged the second time by
        // what the first turn stored.
        for (const QJsonValue& value : ids) {
          const QString id = orderInputId(value);
          const QJsonObject found = order(id);
          auto skip = [&](const QString& name, const QString& reason) {
            skipped.append(QJsonObject{{u"order_name"_s, name}, {u"reason"_s, reason}});
          };
          if (found.isEmpty() || found.value("company_id"_L1).toInteger() != caller.companyId) {
            // An order that is unknown or belongs to another company is listed by the id sent, so
            // its name is not given away.
            skip(id, u"Pedido não encontrado"_s);
            continue;
          }
          const QString name = found.value("name"_L1).toString();
          if (!found.value("deleted_at"_L1).isNull()) {
            skip(name, u"Pedido excluído"_s);
          } else if (!found.value("close_date"_L1).isNull()) {
            skip(name, u"Pedido já fechado"_s);
          } else if (found.value("status"_L1).toString() == u"canceled") {
            skip(name, u"Pedido cancelado"_s);
          } else if (found.value("status"_L1).toString() == u"pending") {
            skip(name, u"Pedido aguardando aceite"_s);
          } else if (skipReasons_.contains(id)) {
            skip(name, skipReasons_.value(id));
          } else {
            // The whole balance is paid with the one method given for the batch. An order with
            // nothing left to pay closes with an empty payment, and a method that can't be parsed
            // is recorded as null.
            const double amount = openAmount(found);
            QJsonObject payment;
            if (amount > 0) {
              payment = {{u"value"_s, amount},
                         {u"tax_value"_s, 0},
                         {u"payment_method_id"_s, orderInputInteger(method)
                                                      ? QJsonValue(*orderInputInteger(method))
                                                      : QJsonValue()},
                         {u"users_id"_s, caller.userId}};
            }
            closeOrder(found, payment, false, false);
            closed.append(id);
          }
        }
        return StandinReply::envelope(QJsonObject{{u"closed"_s, closed}, {u"skipped"_s, skipped}});
      });

  onCall("DELETE", u"orders/batch/delete"_s, u"delete_order"_s,
         [this](const StandinRequest& request, const Caller& caller) {
           const QJsonArray ids = request.field(u"ids"_s).toArray();
           if (ids.isEmpty()) return orderInputRefusal(u"Informe os pedidos"_s);
           QJsonArray deleted;
           QJsonArray missing;
           // One timestamp serves the batch, so orders deleted together carry the same deleted_at.
           const QString now = standinDateText(QDateTime::currentDateTimeUtc());
           for (const QJsonValue& value : ids) {
             const QString id = orderInputId(value);
             QJsonObject found = order(id);
             // An id listed twice is deleted once and then reported as not found, because put has
             // already stored its deleted_at.
             if (found.isEmpty() || found.value("company_id"_L1).toInteger() != caller.companyId ||
                 !found.value("deleted_at"_L1).isNull()) {
               missing.append(id);
               continue;
             }
             found.insert(u"deleted_at"_s, now);
             publishUpdated(put(found), u"deleted"_s);
             deleted.append(id);
           }
           // The call fails only when nothing was deleted; a partly successful batch answers 200
           // and names the ids it did not find.
           if (deleted.isEmpty()) return StandinReply::error(404, u"Pedidos não encontrados"_s);
           return StandinReply::envelope(
               QJsonObject{{u"deleted"_s, deleted}, {u"not_found"_s, missing}}, 200,
               u"Pedidos excluídos"_s);
         });

  // Paths with the order id after a fixed word.
  onOrder("POST", u"orders/re-open/{id}"_s, u"reopen_closed_order"_s,
          [this](const StandinRequest&, const Caller&, QJsonObject order) {
            if (order.value("close_date"_L1).isNull()) {
              return orderInputRefusal(u"Este pedido não está fechado"_s);
            }
            // Written as Null, not removed, because closedRefusal takes an absent key for a closed
            // order. This handler does not touch the payments or the archived flag.
            order.insert(u"close_date"_s, QJsonValue::Null);
            order.insert(u"status"_s, u"opened"_s);
            order.insert(u"is_open"_s, true);
            const QJsonObject stored = put(order);
            publishUpdated(stored, u"status_changed"_s);
            return orderReply(stored);
          });
  onOrder("POST", u"orders/confirm-delivery/{id}"_s, {},
          [this](const StandinRequest& request, const Caller&, QJsonObject order) {
            const QJsonValue ids = request.field(u"ids"_s);
            if (!ids.isArray()) return orderInputRefusal(u"Informe os itens entregues"_s);
            // All ids are checked before a line is changed, so one foreign id refuses the whole
            // request. lineOrder_ maps a line id to its order's id and gives empty text for an
            // unknown line, which does not match this order.
            QSet<qint64> wanted;
            for (const QJsonValue& id : ids.toArray()) {
              const std::optional<qint64> lineId = orderInputInteger(id);
              if (!lineId || lineOrder_.value(*lineId) != order.value("id"_L1).toString()) {
                return orderInputRefusal(u"Item não pertence a este pedido"_s);
              }
              wanted.insert(*lineId);
            }
            const QString now = standinDateText(QDateTime::currentDateTimeUtc());
            QJsonArray items = order.value("items"_L1).toArray();
            for (qsizetype i = 0; i < items.size(); ++i) {
              QJsonObject line = items.at(i).toObject();
              // A line delivered earlier keeps its first delivery_date, so sending the same ids
              // again changes no line. The line is a copy and has to be written back with replace.
              if (wanted.contains(line.value("id"_L1).toInteger()) &&
                  line.value("delivery_date"_L1).isNull()) {
                line.insert(u"delivery_date"_s, now);
                line.insert(u"updated_at"_s, now);
                items.replace(i, line);
              }
            }
            order.insert(u"items"_s, items);
            const QJsonObject stored = put(order);
            publishUpdated(stored, u"items_edited"_s);
            return orderReply(stored);
          });
  onOrder("POST", u"orders/archive/{id}"_s, u"archive_order"_s,
          [this](const StandinRequest& request, const Caller&, QJsonObject order) {
            const QJsonValue value = request.field(u"value"_s);
            if (!value.isBool()) return orderInputRefusal(u"Informe value (true ou false)"_s);
            // The same route archives and restores, depending on value.
            order.insert(u"archived"_s, value.toBool());
            const QJsonObject stored = put(order);
            publishUpdated(stored, u"status_changed"_s);
            return orderReply(stored);
          });

  onOrder("GET", u"orders/{id}"_s, {}, [](const StandinRequest&, const Caller&, QJsonObject order) {
    return orderReply(order);
  });
  onOrder("PUT", u"orders/{id}"_s, {},
          [this](const StandinRequest& request, const Caller&, QJsonObject order) {
            const QJsonValue body = request.json();
            if (!body.isObject()) return orderInputRefusal(u"Envie o pedido como JSON"_s);
            const QString wrong = applyOrderFields(order, body.toObject(), server_.store());
            if (!wrong.isEmpty()) return orderInputRefusal(wrong);
            const QJsonObject stored = put(order);
            publishUpdated(stored, u"edited"_s);
            return orderReply(stored);
          });
  onOrder("DELETE", u"orders/{id}"_s, u"delete_order"_s,
          [this](const StandinRequest&, const Caller&, QJsonObject order) {
            // Only marks the order: its data goes back to the store with deleted_at set, and
            // onOrder answers 410 for it from then on.
            order.insert(u"deleted_at"_s, standinDateText(QDateTime::currentDateTimeUtc()));
            const QJsonObject stored = put(order);
            publishUpdated(stored, u"deleted"_s);
            return StandinReply::envelope(stored, 200, u"Pedido excluído"_s);
          });

  addOrderActionRoutes();
}

void StandinOrders::addOrderActionRoutes() {
  // An action that changes a few keys: checks the order, applies the change
  // and publishes the reason.
  using Change = std::function<std::optional<StandinReply>(const StandinRequest&, const Caller&,
                                                           QJsonObject&)>;
  // The change function edits the order in place and returns nullopt to accept, or a reply to
  // refuse; on a refusal the edited copy is dropped before put. The published reason is fixed when
  // the route is registered, so it can't depend on what the change did.
  auto action = [this](const QByteArray& method, const QString& name, const QString& alias,
                       const QString& reason, Change change) {
    onOrder(method, u"orders/{id}/"_s + name, alias,
            [this, reason, change = std::move(change)](const StandinRequest& request,
                                                       const Caller& caller, QJsonObject order) {
              if (auto refused = change(request, caller, order)) return *refused;
              const QJsonObject stored = put(order);
              publishUpdated(stored, reason);
              return orderReply(stored);
            });
  };
  using Refusal = std::optional<StandinReply>;

  // Marking printed, unlocking and a new table reference change the order's
  // own fields, never its lines: a listener that prints on an update without
  // a known reason must not print them.
  action("POST", u"mark-printed"_s, {}, u"edited"_s,
         [](const StandinRequest&, const Caller&, QJsonObject& order) -> Refusal {
           order.insert(u"is_printed"_s, true);
           order.insert(u"printed_at"_s, standinDateText(QDateTime::currentDateTimeUtc()));
           // Printing also locks the order; unlock below clears only is_locked, so the order stays
           // marked as printed.
           order.insert(u"is_locked"_s, true);
           return std::nullopt;
         });
  action("POST", u"unlock"_s, u"unlock_printed_order"_s, u"edited"_s,
         [](const StandinRequest&, const Caller&, QJsonObject& order) -> Refusal {
           order.insert(u"is_locked"_s, false);
           return std::nullopt;
         });
  action(
      "PUT", u"set-attendant"_s, {}, u"edited"_s,
      [this](const StandinRequest& request, const Caller& caller, QJsonObject& order) -> Refusal {
        const std::optional<qint64> id = orderInputInteger(request.field(u"attendant_id"_s));
        // An id that can't be parsed and a user of another company are refused alike. The user's
        // public data is stored on the order beside the id, so the two must be set together to
        // agree.
        const QJsonObject user = id ? publicUser(*id) : QJsonObject();
        if (user.isEmpty() || user.value("company_id"_L1).toInteger() != caller.companyId) {
          return orderInputRefusal(u"Atendente inválido"_s);
        }
        order.insert(u"attendant_id"_s, *id);
        order.insert(u"attendant"_s, user);
        return std::nullopt;
      });
  onOrder("POST", u"orders/{id}/open"_s, {},
          [this](const StandinRequest&, const Caller&, QJsonObject order) {
            // A closed table's order stands for its place in the room: starting
            // service from it opens the place's own order (or answers it when
            // someone else already did).
            if (order.value("order_type"_L1).toString() == u"table" &&
                order.value("origin"_L1).toString() == u"system" &&
                !order.value("close_date"_L1).isNull()) {
              // From here on, order is the place's own order, so the refusal, the change and the
              // reply concern that one, and the closed order in the path is not stored again. If
              // the place is already open, it is answered without a store or a publish.
              const QJsonObject place = placeOf(order);
              if (place.isEmpty()) {
                return StandinReply::validation(u"Mesa não encontrada"_s,
                                                {u"Esta mesa não existe mais"_s});
              }
              if (place.value("is_open"_L1).toBool()) return orderReply(place);
              order = place;
            }
            if (auto refused = tableRefusal(order)) return *refused;
            order.insert(u"is_open"_s, true);
            order.insert(u"status"_s, u"opened"_s);
            const QJsonObject stored = put(order);
            publishUpdated(stored, u"table_service_started"_s);
            return orderReply(stored);
          });
  action("POST", u"close-table"_s, {}, u"table_closed"_s,
         [](const StandinRequest&, const Caller&, QJsonObject& order) -> Refusal {
           if (auto refused = tableRefusal(order)) return refused;
           // Ends the table service only: close_date stays null, so closedRefusal still takes the
           // order for an open one and the open action can start it again.
           order.insert(u"is_open"_s, false);
           return std::nullopt;
         });
  action("POST", u"finish-clean"_s, {}, u"table_cleaning_finished"_s,
         [](const StandinRequest&, const Caller&, QJsonObject& order) -> Refusal {
           if (auto refused = tableRefusal(order)) return refused;
           order.insert(u"needs_cleaning"_s, false);
           return std::nullopt;
         });
  action("POST", u"generate-table-ref"_s, {}, u"edited"_s,
         [](const StandinRequest&, const Caller&, QJsonObject& order) -> Refusal {
           if (auto refused = tableRefusal(order)) return refused;
           order.insert(u"table_ref"_s, tableReference());
           return std::nullopt;
         });
  // An online-menu order being prepared goes out for delivery, or waits to
  // be picked up.
  action("POST", u"start-delivery"_s, {}, u"status_changed"_s,
         [](const StandinRequest&, const Caller&, QJsonObject& order) -> Refusal {
           const QString type = order.value("order_type"_L1).toString();
           if (type != u"delivery" && type != u"withdrawal") {
             return orderInputRefusal(u"Este pedido não é de entrega nem de retirada"_s);
           }
           if (auto refused = closedRefusal(order)) return refused;
           // Needs status opened, which accept gives to a pending order, so the path is pending,
           // opened, then delivering or withdrawal. A second call is refused because the status
           // has moved on.
           if (order.value("origin"_L1).toString() != u"online_menu" ||
               order.value("status"_L1).toString() != u"opened") {
             return orderInputRefusal(u"Este pedido não está em preparo"_s);
           }
           order.insert(u"status"_s, type == u"delivery" ? u"delivering"_s : u"withdrawal"_s);
           return std::nullopt;
         });
  action("POST", u"accept"_s, {}, u"status_changed"_s,
         [](const StandinRequest&, const Caller&, QJsonObject& order) -> Refusal {
           if (order.value("status"_L1).toString() != u"pending") {
             return orderInputRefusal(u"Este pedido não está aguardando aceite"_s);
           }
           order.insert(u"status"_s, u"opened"_s);
           return std::nullopt;
         });
  action("POST", u"decline"_s, {}, u"status_changed"_s,
         [](const StandinRequest& request, const Caller&, QJsonObject& order) -> Refusal {
           const QJsonValue observations = request.field(u"cancel_observations"_s);
           if (!observations.isString()) return orderInputRefusal(u"Informe o motivo"_s);
           // An order canceled before is refused here, so its first cancel_observations are kept.
           if (auto refused = closedRefusal(order)) return refused;
           order.insert(u"status"_s, u"canceled"_s);
           order.insert(u"cancel_observations"_s, observations);
           order.insert(u"is_open"_s, false);
           return std::nullopt;
         });
  action("PUT", u"discount"_s, u"apply_discount"_s, u"edited"_s,
         [](const StandinRequest& request, const Caller&, QJsonObject& order) -> Refusal {
           const QJsonValue value = request.field(u"discount"_s);
           const QJsonValue type = request.field(u"discount_type"_s);
           const QString typeText = type.toString();
           if (!value.isDouble() || !type.isString() ||
               (typeText != u"fixed" && typeText != u"percent")) {
             return orderInputRefusal(u"Desconto inválido"_s);
           }
           const double discount = value.toDouble();
           if (discount < 0 || (typeText == u"percent" && discount > 100)) {
             return orderInputRefusal(u"Desconto inválido"_s);
           }
           // A fixed discount may not exceed what the order adds up to.
           if (typeText == u"fixed" && discount > grossAmount(order) + 0.005) {
             return orderInputRefusal(u"O desconto não pode ser maior que o total do pedido"_s);
           }
           if (auto refused = closedRefusal(order)) return refused;
           order.insert(u"discount"_s, discount);
           order.insert(u"discount_type"_s, typeText);
           return std::nullopt;
         });
  action("PUT", u"service-percentage"_s, u"change_service_percentage_order"_s, u"edited"_s,
         [](const StandinRequest& request, const Caller&, QJsonObject& order) -> Refusal {
           const QJsonValue value = request.field(u"service_percentage"_s);
           // The rate is a percentage, not a fraction: grossAmount divides it by 100, so 10 means
           // ten percent and 0 removes the charge.
           if (!value.isDouble() || value.toDouble() < 0 || value.toDouble() > 100) {
             return orderInputRefusal(u"Taxa de serviço inválida"_s);
           }
           if (auto refused = closedRefusal(order)) return refused;
           order.insert(u"service_percentage"_s, value.toDouble());
           return std::nullopt;
         });
  action("PUT", u"artistic-couvert"_s, u"change_artistic_couvert_order"_s, u"edited"_s,
         [](const StandinRequest& request, const Caller&, QJsonObject& order) -> Refusal {
           // The value comes as a decimal text, the people as a whole number.
           const QJsonValue valueField = request.field(u"couvert_value"_s);
           const QJsonValue peopleField = request.field(u"peoples_couvert"_s);
           // -1 stands for a field of the wrong kind or with unreadable content, so the one range
           // check below refuses those too. "5.00" with 3 people gives 15.00 in grossAmount, and 0
           // people removes the charge.
           const double value =
               valueField.isString() ? orderInputNumber(valueField).value_or(-1.0) : -1.0;
           const qint64 people =
               peopleField.isDouble() ? orderInputInteger(peopleField).value_or(-1) : -1;
           if (value < 0 || people < 0 || people > 99) {
             return orderInputRefusal(u"Couvert inválido"_s);
           }
           if (auto refused = closedRefusal(order)) return refused;
           order.insert(u"couvert_value"_s, value);
           order.insert(u"peoples_couvert"_s, people);
           return std::nullopt;
         });
  action("PUT", u"cash-change"_s, u"set_change_value"_s, u"edited"_s,
         [](const StandinRequest& request, const Caller&, QJsonObject& order) -> Refusal {
           const QJsonValue value = request.field(u"cash_change_value"_s);
           if (!value.isDouble() || value.toDouble() < 0) {
             return orderInputRefusal(u"Valor de troco inválido"_s);
           }
           // grossAmount does not read this value, so it does not alter what the order adds up to.
           order.insert(u"cash_change_value"_s, value.toDouble());
           return std::nullopt;
         });

  onOrder(
      "POST", u"orders/{id}/transfer-items"_s, u"transfer_order_items"_s,
      [this](const StandinRequest& request, const Caller& caller, QJsonObject source) {
        if (auto refused = closedRefusal(source)) return *refused;
        const QString targetId = orderInputId(request.field(u"target_order_id"_s));
        const QJsonArray itemIds = request.field(u"item_ids"_s).toArray();
        if (targetId.isEmpty() || itemIds.isEmpty()) {
          return orderInputRefusal(u"Informe o pedido de destino e os itens"_s);
        }
        const QString sourceId = source.value("id"_L1).toString();
        QJsonObject target = order(targetId);
        if (target.isEmpty() || target.value("company_id"_L1).toInteger() != caller.companyId ||
            !target.value("deleted_at"_L1).isNull()) {
          return StandinReply::error(404, u"Pedido de destino não encontrado"_s);
        }
        // With the same order on both sides, the two copies stored below would overwrite each
        // other, and the second would hold the moved lines twice.
        if (targetId == sourceId) {
          return orderInputRefusal(u"O destino deve ser outro pedido"_s);
        }
        if (auto refused = closedRefusal(target)) return *refused;
        // The ids are checked in full before a line moves, so one wrong id refuses the whole
        // transfer. The set makes a repeated id move its line once.
        QSet<qint64> moving;
        for (const QJsonValue& id : itemIds) {
          const std::optional<qint64> lineId = orderInputInteger(id);
          if (!lineId || lineOrder_.value(*lineId) != sourceId) {
            return orderInputRefusal(u"Item não pertence a este pedido"_s);
          }
          moving.insert(*lineId);
        }
        // Splits the source lines in one pass: lines to move get the new order_id and go to the
        // end of the target, and the rest keep their order. Moved lines keep their own ids. If all
        // lines move, the source stays behind with an empty list and is not closed here.
        QJsonArray kept;
        QJsonArray targetItems = target.value("items"_L1).toArray();
        for (const QJsonValue& value : source.value("items"_L1).toArray()) {
          QJsonObject line = value.toObject();
          if (!moving.contains(line.value("id"_L1).toInteger())) {
            kept.append(line);
            continue;
          }
          line.insert(u"order_id"_s, targetId);
          targetItems.append(line);
        }
        source.insert(u"items"_s, kept);
        target.insert(u"items"_s, targetItems);
        // The trail shows one move out of the source and one into the target.
        auditTransfer_ = {source.value("name"_L1).toString(), target.value("name"_L1).toString()};
        const QJsonObject origin = put(source);
        const QJsonObject destination = put(target);
        // Cleared right after the two stores, so that the next change is not recorded as part of
        // this move.
        auditTransfer_.reset();
        // Published only once both orders are stored, so a listener that reads the other order on
        // the first event finds the move complete.
        publishUpdated(origin, u"items_transferred_out"_s);
        publishUpdated(destination, u"items_transferred_in"_s);
        // This switch only picks a reply without the origin; the move has been stored and
        // published either way.
        if (transferWithoutOrigin_) {
          return StandinReply::envelope(QJsonObject{{u"target"_s, destination}});
        }
        return StandinReply::envelope(
            QJsonObject{{u"origin"_s, origin}, {u"target"_s, destination}});
      });
}

}  // namespace standin
