/*
 * Registers the routes that change an order's lines and add-ons, answer waiter calls, and steer
 * the demo state under _test/. A line edit goes from the id in the request through lineOrder_ (for
 * an add-on id, first through addOnLine_) to the order, which is checked for company, deletion and
 * lock. The handler then changes a copy of the order's JSON, hands it to put(), and publishes the
 * result. Qt's JSON types are values, so each changed level must be written back into the one
 * above it, or the edit is lost.
 */
#include <optional>

#include "standin_order_input.h"
#include "standin_orders.h"
#include "standin_server.h"

namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace {

// Lines of a closed, canceled or printed (locked) order stay as they are.
std::optional<StandinReply> lineChangeRefusal(const QJsonObject& order) {
  // isNull() is true only for an explicit JSON null. An order must therefore carry close_date as
  // null to count as open; a missing key reads as undefined and is refused like a closed order.
  if (!order.value("close_date"_L1).isNull() ||
      order.value("status"_L1).toString() == u"canceled") {
    return orderInputRefusal(u"Este pedido não está aberto"_s);
  }
  // Tested after the closed check, so an order that is both closed and printed gets the "not open"
  // message.
  if (order.value("is_locked"_L1).toBool()) {
    return orderInputRefusal(u"Este pedido foi impresso e está bloqueado"_s);
  }
  // An empty optional means the change may go on. Callers test the result and return the reply it
  // holds, before they change anything.
  return std::nullopt;
}

// The keys of a line that an edit may change.
const QStringList& editableLineKeys() {
  // Built once, on the first call. The line's id is left out, so a body cannot renumber a line and
  // break its lineOrder_ entry; additionals is left out because the edit route rebuilds that list
  // separately.
  static const QStringList keys = {u"name"_s,         u"value"_s,      u"amount"_s,
                                   u"observations"_s, u"cost"_s,       u"delivery_date"_s,
                                   u"product_id"_s,   u"event_date"_s, u"flavors"_s,
                                   u"combo_items"_s,  u"options"_s,    u"amount_paid"_s};
  return keys;
}

// Finds an entry by its "id" key, not by position. Add-ons carry their id under the same key, so
// the add-on removal uses this for its own array too.
qsizetype lineAt(const QJsonArray& items, qint64 lineId) {
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (items.at(i).toObject().value("id"_L1).toInteger() == lineId) return i;
  }
  // Callers must test for -1 before they index the array; they answer it with 404.
  return -1;
}

// The pending flag is read from the order given here, so a caller that changes the order must pass
// the changed one for the reply to match.
QJsonObject callData(const QString& action, qint64 callId, const QJsonObject& order) {
  return {{u"id"_s, callId},
          {u"order_id"_s, order.value("id"_L1)},
          {u"status"_s, action},
          {u"waiter_call_pending"_s, order.value("waiter_call_pending"_L1)}};
}

}  // namespace

// The helper lambdas below are copied into the handlers, because the handlers run long after this
// function has returned. They also hold this, so the object must live as long as its routes are
// served.
void StandinOrders::addLineRoutes() {
  // The order a line or add-on belongs to, if the caller's company owns it.
  auto ownerOf = [this](qint64 lineId, const Caller& caller) {
    // A line of another company gives an empty object. Its items are then empty, lineAt() returns
    // -1, and the caller gets the same 404 as for a line that does not exist.
    const QJsonObject found = order(lineOrder_.value(lineId));
    if (found.value("company_id"_L1).toInteger() != caller.companyId) return QJsonObject();
    return found;
  };
  auto lineIdOf = [](const StandinRequest& request) {
    // The path argument is text: "42" becomes 42, while "abc" or "4.5" is no whole number and
    // becomes 0.
    return orderInputInteger(request.args.value(0)).value_or(0);
  };

  // Adds several lines at once, all or none: the whole batch is checked before addLines() runs, so
  // one bad item leaves the order untouched.
  onOrder("POST", u"order-items/save-batch/{id}"_s, {},
          [this](const StandinRequest& request, const Caller& caller, QJsonObject order) {
            if (auto refused = lineChangeRefusal(order)) return *refused;
            const QJsonArray items = request.field(u"items"_s).toArray();
            if (items.isEmpty()) return orderInputRefusal(u"Informe os itens"_s);
            for (const QJsonValue& item : items) {
              // The value must be a number but may be 0. The amount must be above 0, and a missing
              // one reads as 0 and is refused; "0.5" passes.
              if (!item.isObject() || !orderInputNumber(item[u"value"_s]) ||
                  orderInputNumber(item[u"amount"_s]).value_or(0) <= 0) {
                return orderInputRefusal(u"Item inválido"_s);
              }
            }
            QJsonArray created;
            // Two results come back: the order as stored, which is published, and the new lines in
            // created, which are both published and returned to the client.
            const QJsonObject stored =
                addLines(order.value("id"_L1).toString(), items, caller.userId, &created);
            publishUpdated(stored, u"items_added"_s, created);
            return StandinReply::envelope(created, 201, u"Itens adicionados"_s);
          });

  // A partial edit: keys missing from the body keep their stored values. The checks run from the
  // line's existence to the order's state to the body, so the first one that fails decides the
  // reply.
  onCall("PUT", u"order-items/{itemId}"_s, u"edit_order_item"_s,
         [this, ownerOf, lineIdOf](const StandinRequest& request, const Caller& caller) {
           const qint64 lineId = lineIdOf(request);
           QJsonObject order = ownerOf(lineId, caller);
           QJsonArray items = order.value("items"_L1).toArray();
           const qsizetype at = lineAt(items, lineId);
           if (at < 0 || !order.value("deleted_at"_L1).isNull()) {
             return StandinReply::error(404, u"Item não encontrado"_s);
           }
           if (auto refused = lineChangeRefusal(order)) return *refused;
           // Set through _test/order-items/refuse. While the text is not empty, edits that get
           // this far are answered with 422 and the unchanged line; an unknown line still gets its
           // 404.
           if (!refuseLineEdits_.isEmpty()) {
             return StandinReply::error(422, refuseLineEdits_, items.at(at).toObject());
           }
           const QJsonValue body = request.json();
           if (!body.isObject()) return orderInputRefusal(u"Envie o item como JSON"_s);
           // Absent keys are fine, since the edit is partial, but a key that is present must hold
           // a usable number. A body with only a name passes; an amount of 0 or a value of null is
           // refused.
           if ((body[u"value"_s].isUndefined() ? false : !orderInputNumber(body[u"value"_s])) ||
               (!body[u"amount"_s].isUndefined() &&
                orderInputNumber(body[u"amount"_s]).value_or(0) <= 0)) {
             return orderInputRefusal(u"Valor ou quantidade inválidos"_s);
           }
           QJsonObject line = items.at(at).toObject();
           // Asks whether the key is there, not whether it has a value, so an explicit null
           // overwrites the stored one: {"observations": null} clears the note.
           for (const QString& key : editableLineKeys()) {
             if (body.toObject().contains(key)) line.insert(key, body[key]);
           }
           // Taken once, so the line and the add-ons completed in this request share the same
           // time.
           const QString now = standinDateText(QDateTime::currentDateTimeUtc());
           // The list sent replaces the stored one. Add-ons left out of it are dropped, an empty
           // array removes them all, and a body without the key leaves them as they are.
           if (body[u"additionals"_s].isArray()) {
             QJsonArray addOns;
             for (const QJsonValue& addOn : body[u"additionals"_s].toArray()) {
               if (!addOn.isObject()) continue;
               QJsonObject kept = addOn.toObject();
               // Only ids of this line's own add-ons are kept; others are new.
               if (addOnLine_.value(kept.value("id"_L1).toInteger()) != lineId) {
                 // Without this, a body could name an add-on of another line and two lines would
                 // then share one add-on id.
                 kept.remove(u"id"_s);
               }
               addOns.append(completeAddOn(kept, lineId, caller.userId, now));
             }
             line.insert(u"additionals"_s, addOns);
           }
           line.insert(u"updated_at"_s, now);
           // Must come after the merge, so that it works on the edited values, and before the
           // replace, so that the stored line and the one in the reply are the same.
           line = completeLine(line, order);
           items.replace(at, line);
           order.insert(u"items"_s, items);
           publishUpdated(put(order), u"items_edited"_s);
           return StandinReply::envelope(line);
         });

  // Removes one line and answers with the whole order, where the edit route answers with the line
  // alone.
  onCall("DELETE", u"order-items/{itemId}"_s, {},
         [this, ownerOf, lineIdOf](const StandinRequest& request, const Caller& caller) {
           const qint64 lineId = lineIdOf(request);
           QJsonObject order = ownerOf(lineId, caller);
           QJsonArray items = order.value("items"_L1).toArray();
           const qsizetype at = lineAt(items, lineId);
           if (at < 0 || !order.value("deleted_at"_L1).isNull()) {
             return StandinReply::error(404, u"Item não encontrado"_s);
           }
           if (auto refused = lineChangeRefusal(order)) return *refused;
           items.removeAt(at);
           order.insert(u"items"_s, items);
           // The index entry goes with the line; otherwise lineOrder_ would keep pointing at an
           // order that no longer holds it. It comes after the refusals, so a locked order keeps
           // its entry.
           lineOrder_.remove(lineId);
           const QJsonObject stored = put(order);
           publishUpdated(stored, u"items_removed"_s);
           return StandinReply::envelope(stored, 200, u"Item excluído"_s);
         });

  // The line's id comes in the body here, not in the path, so the body is read and checked before
  // the order is looked up.
  onCall(
      "POST", u"order-items-additionals/"_s, {},
      [this, ownerOf](const StandinRequest& request, const Caller& caller) {
        const QJsonValue body = request.json();
        if (!body.isObject()) return orderInputRefusal(u"Envie o adicional como JSON"_s);
        const std::optional<qint64> lineId = orderInputInteger(body[u"order_items_id"_s]);
        const std::optional<double> value = orderInputNumber(body[u"value"_s]);
        // Tests whether the values are present, not whether they are zero: a free add-on with
        // value 0 is accepted.
        if (!lineId || !body[u"name"_s].isString() || !value) {
          return orderInputRefusal(u"Informe o item, o nome e o valor do adicional"_s);
        }
        QJsonObject order = ownerOf(*lineId, caller);
        QJsonArray items = order.value("items"_L1).toArray();
        const qsizetype at = lineAt(items, *lineId);
        if (at < 0 || !order.value("deleted_at"_L1).isNull()) {
          return StandinReply::error(404, u"Item não encontrado"_s);
        }
        if (auto refused = lineChangeRefusal(order)) return *refused;
        const QString now = standinDateText(QDateTime::currentDateTimeUtc());
        // Optional numbers fall back instead of being refused. An amount of 0 or -3 is raised to
        // 1, and 2.5, not being whole, also becomes 1.
        const QJsonObject addOn = completeAddOn(
            {{u"name"_s, body[u"name"_s]},
             {u"value"_s, *value},
             {u"cost"_s, orderInputNumber(body[u"cost"_s]).value_or(0)},
             {u"additional_id"_s, orderInputInteger(body[u"additional_id"_s]).value_or(0)},
             {u"amount"_s, std::max<qint64>(1, orderInputInteger(body[u"amount"_s]).value_or(1))}},
            *lineId, caller.userId, now);
        QJsonObject line = items.at(at).toObject();
        QJsonArray addOns = line.value("additionals"_L1).toArray();
        addOns.append(addOn);
        line.insert(u"additionals"_s, addOns);
        line.insert(u"updated_at"_s, now);
        // Writes back from the inside out: add-on list into line, line into items, items into
        // order.
        items.replace(at, line);
        order.insert(u"items"_s, items);
        publishUpdated(put(order), u"items_edited"_s);
        return StandinReply::envelope(addOn, 201, u"Adicional salvo"_s);
      });

  // Takes two lookups, add-on to line and then line to order, since the path names only the
  // add-on.
  onCall("DELETE", u"order-items-additionals/{addOnId}"_s, u"delete_order_item_additional"_s,
         [this, ownerOf](const StandinRequest& request, const Caller& caller) {
           const qint64 addOnId = orderInputInteger(request.args.value(0)).value_or(0);
           const qint64 lineId = addOnLine_.value(addOnId);
           QJsonObject order = ownerOf(lineId, caller);
           QJsonArray items = order.value("items"_L1).toArray();
           const qsizetype at = lineAt(items, lineId);
           // A missing line becomes an empty object with no add-ons, so the single check below
           // covers an unknown add-on, a lost line and another company's order.
           QJsonObject line = at < 0 ? QJsonObject() : items.at(at).toObject();
           QJsonArray addOns = line.value("additionals"_L1).toArray();
           const qsizetype addOnAt = lineAt(addOns, addOnId);
           if (addOnAt < 0 || !order.value("deleted_at"_L1).isNull()) {
             return StandinReply::error(404, u"Adicional não encontrado"_s);
           }
           if (auto refused = lineChangeRefusal(order)) return *refused;
           addOns.removeAt(addOnAt);
           // Dropped only after the refusals, so an add-on that stays on a locked order can still
           // be found.
           addOnLine_.remove(addOnId);
           line.insert(u"additionals"_s, addOns);
           line.insert(u"updated_at"_s, standinDateText(QDateTime::currentDateTimeUtc()));
           items.replace(at, line);
           order.insert(u"items"_s, items);
           publishUpdated(put(order), u"items_edited"_s);
           return StandinReply::envelope(line, 200, u"Adicional excluído"_s);
         });

  // Waiter calls: a claim tells the other devices someone is going; done
  // ends the call on the order.
  auto callOf = [this](const StandinRequest& request, const Caller& caller, qint64* callId) {
    *callId = orderInputInteger(request.args.value(0)).value_or(0);
    // The call id goes out through the pointer even when the order is refused; an empty order is
    // the sign for 404.
    const QJsonObject found = order(callOrder_.value(*callId));
    if (found.value("company_id"_L1).toInteger() != caller.companyId) return QJsonObject();
    return found;
  };
  onCall("POST", u"waiter-calls/{callId}/claim"_s, {},
         [this, callOf](const StandinRequest& request, const Caller& caller) {
           qint64 callId = 0;
           const QJsonObject order = callOf(request, caller, &callId);
           if (order.isEmpty()) return StandinReply::error(404, u"Chamado não encontrado"_s);
           // A call can be claimed once. A second claim, or one made after the call is done, gets
           // 409, so two waiters do not both set off.
           if (claimedCalls_.contains(callId) || finishedCalls_.contains(callId)) {
             return StandinReply::error(409, u"Este chamado já foi atendido"_s);
           }
           // A claim is kept in this set alone. The order's JSON is not changed and still shows
           // the call as pending until it is done.
           claimedCalls_.insert(callId);
           publishWaiterCall(order, u"claimed"_s);
           return StandinReply::envelope(callData(u"claimed"_s, callId, order));
         });
  // Does not ask for an earlier claim: an unclaimed call can be finished directly, but only once.
  onCall("POST", u"waiter-calls/{callId}/done"_s, {},
         [this, callOf](const StandinRequest& request, const Caller& caller) {
           qint64 callId = 0;
           QJsonObject order = callOf(request, caller, &callId);
           if (order.isEmpty()) return StandinReply::error(404, u"Chamado não encontrado"_s);
           if (finishedCalls_.contains(callId)) {
             return StandinReply::error(409, u"Este chamado já foi finalizado"_s);
           }
           finishedCalls_.insert(callId);
           // Clears the order only if it still names this call. If call 7 is finished while the
           // order already holds call 8, call 8 stays pending.
           if (order.value("waiter_call_id"_L1).toInteger() == callId) {
             order.insert(u"waiter_call_pending"_s, false);
             order.insert(u"waiter_call_id"_s, QJsonValue::Null);
             order.insert(u"waiter_call_created_at"_s, QJsonValue::Null);
             // Reassigned so that the event and the reply below both show the cleared call.
             order = put(order);
           }
           // The order's state now (no call), which screens copy as it is.
           publishWaiterCall(order, u"done"_s);
           return StandinReply::envelope(callData(u"done"_s, callId, order));
         });
}

// These go straight to server_.route(), so handlers get no Caller and take the company or order id
// from the body.
void StandinOrders::addControlRoutes() {
  // For the demo run and tests: no token, as the other _test/ routes.
  server_.route("POST", u"_test/orders/simulate"_s, [this](const StandinRequest& request) {
    const std::optional<qint64> company = orderInputInteger(request.field(u"company_id"_s));
    const QString what = request.field(u"what"_s).toString();
    static const QStringList known = {u"online_order"_s, u"online_table_order"_s, u"waiter_call"_s,
                                      u"table_opened"_s, u"order_updated"_s};
    if (!company || !known.contains(what)) {
      return orderInputRefusal(u"Informe company_id e what ("_s + known.join(u", "_s) + u')');
    }
    const QJsonObject affected = simulate(*company, what);
    if (affected.isEmpty()) {
      return StandinReply::error(404, u"Nenhum pedido da empresa serve para isso"_s);
    }
    return StandinReply::envelope(affected);
  });
  server_.route("POST", u"_test/orders/generate"_s, [this](const StandinRequest& request) {
    const std::optional<qint64> company = orderInputInteger(request.field(u"company_id"_s));
    const std::optional<qint64> count = orderInputInteger(request.field(u"count"_s));
    // The upper limit also keeps the cast to int below in range.
    if (!company || !count || *count < 1 || *count > 100000) {
      return orderInputRefusal(u"Informe company_id e count (1 a 100000)"_s);
    }
    return StandinReply::envelope(QJsonObject{{u"total"_s, generate(*company, int(*count))}});
  });
  // The every-shape order and the refusing line edit, for the demo run.
  server_.route("POST", u"_test/orders/line-shapes"_s, [this](const StandinRequest& request) {
    // Falls back to company 1 when none is given, where simulate and generate refuse the request.
    const qint64 company = orderInputInteger(request.field(u"company_id"_s)).value_or(1);
    const QString id = addLineShapes(company);
    if (id.isEmpty()) return StandinReply::error(404, u"Sem o arquivo order_line_shapes"_s);
    return StandinReply::envelope(order(id));
  });
  server_.route("POST", u"_test/order-items/refuse"_s, [this](const StandinRequest& request) {
    // An empty or missing message turns the refusal off again, because the edit route tests only
    // whether the text is empty.
    setRefuseLineEdits(request.field(u"message"_s).toString());
    return StandinReply::envelope(QJsonObject{{u"message"_s, refuseLineEdits_}});
  });
  server_.route("POST", u"_test/orders/skip-close"_s, [this](const StandinRequest& request) {
    const QString id = orderInputId(request.field(u"order_id"_s));
    if (id.isEmpty()) return orderInputRefusal(u"Informe order_id"_s);
    setCloseBatchSkip(id, request.field(u"reason"_s).toString());
    return StandinReply::envelope(QJsonObject{{u"order_id"_s, id}});
  });
  // What the payment gateway does when an online payment is refunded: the
  // order is no longer paid online (the client's payments screen does the
  // refund itself once it exists).
  server_.route("POST", u"_test/orders/refund"_s, [this](const StandinRequest& request) {
    // Accepts the id as text or as a whole number, so 42 and "42" find the same order.
    const QString id = orderInputId(request.field(u"order_id"_s));
    QJsonObject found = order(id);
    if (found.isEmpty()) return StandinReply::error(404, u"Pedido não encontrado"_s);
    found.insert(u"is_online_paid"_s, false);
    const QJsonObject stored = put(found);
    publishUpdated(stored, u"edited"_s);
    return StandinReply::envelope(stored);
  });
}

}  // namespace standin
