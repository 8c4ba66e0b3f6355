/*
 * Registers the HTTP calls that add, refund and delete payments on orders and that keep a
 * company's payment methods. A new payment is checked against a copy of its order before a payment
 * id is drawn; the changed copy is then stored with put() and announced with publishUpdated(), and
 * the answer is remembered by local_id for repeats. Refund and delete share changePayment, which
 * takes the payment off the order and has releaseLines give back the quantities it covered. The
 * payment id ties the order's payments list to the payment_items on its lines, so both must change
 * together.
 */
#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <optional>

#include "standin_order_input.h"
#include "standin_orders.h"
#include "standin_server.h"

// Payments of an order (payments/...) and the company's payment methods
// (payment-method/...), with their control calls.
namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace {

// The values a method's `type` may take; applyMethodFields refuses others. The list is built on
// the first call and shared after that.
const QStringList& paymentMethodTypes() {
  static const QStringList types = {u"credit_card"_s, u"debit_card"_s,     u"cash"_s,
                                    u"pix"_s,         u"prepaid_credit"_s, u"other"_s};
  return types;
}

// Says why an order takes no new payment, or nothing when it does. Closed is tested before
// canceled, so a canceled order that also has a close date answers as closed.
std::optional<StandinReply> paymentOrderRefusal(const QJsonObject& order) {
  // A key that is absent reads as Undefined, for which isNull() is false, so an order has to carry
  // an explicit null `close_date` to count as open here.
  if (!order.value("close_date"_L1).isNull() || order.value("status"_L1).toString() == u"closed") {
    return StandinReply::validation(u"Pedido fechado"_s, {u"Este pedido já está fechado"_s});
  }
  if (order.value("status"_L1).toString() == u"canceled") {
    return StandinReply::validation(u"Pedido cancelado"_s, {u"Este pedido foi cancelado"_s});
  }
  return std::nullopt;
}

// The fields of a payment-method write present in the body, checked and put
// on the method. Answers what is wrong, or nothing.
QString applyMethodFields(QJsonObject& method, const QJsonObject& body, bool creating) {
  // Creating demands a name and a type even when the body lacks them; an update checks them only
  // when they are sent. Fields are written as they pass, so after an error the method may be half
  // changed and the caller has to drop it.
  if (creating || body.contains(u"name"_s)) {
    const QString name = body.value("name"_L1).toString().trimmed();
    if (!body.value("name"_L1).isString() || name.isEmpty()) return u"Informe o nome"_s;
    method.insert(u"name"_s, name);
  }
  if (creating || body.contains(u"type"_s)) {
    const QString type = body.value("type"_L1).toString();
    if (!paymentMethodTypes().contains(type)) return u"Tipo de forma de pagamento inválido"_s;
    method.insert(u"type"_s, type);
    // Derived from the type and never read from the body, so the two cannot disagree: changing
    // "cash" to "pix" also turns is_cash to false.
    method.insert(u"is_cash"_s, type == u"cash");
  }
  // A null counts as not sent and leaves the stored percentage alone. The bounds are inclusive: 0
  // and 100 pass, 100.5 is refused.
  if (body.contains(u"increase"_s) && !body.value("increase"_L1).isNull()) {
    const std::optional<double> increase = orderInputNumber(body.value("increase"_L1));
    if (!increase || *increase < 0 || *increase > 100) return u"Acréscimo inválido"_s;
    method.insert(u"increase"_s, *increase);
  }
  // toBool() yields false for anything but a JSON boolean, so 1 or "true" switches a flag off.
  for (const char* flag : {"show_on_menu", "tax_for_accounting", "requires_online_payment"}) {
    const QString key = QString::fromLatin1(flag);
    if (body.contains(key)) method.insert(key, body.value(key).toBool());
  }
  return {};
}

// Takes the quantities a payment paid off its order's lines.
void releaseLines(QJsonObject& order, qint64 paymentId) {
  // Works on copies: QJsonArray and QJsonObject are values, so a changed line has to be put back
  // into the array and the array back into the order. The caller still has to store the order.
  QJsonArray items = order.value("items"_L1).toArray();
  for (qsizetype i = 0; i < items.size(); ++i) {
    QJsonObject line = items[i].toObject();
    QJsonArray kept;
    double released = 0;
    // Splits the line's shares in two: those of this payment are summed, the others are kept as
    // they are.
    for (const QJsonValue& value : line.value("payment_items"_L1).toArray()) {
      const QJsonObject paid = value.toObject();
      if (paid.value("payment"_L1).toObject().value("id"_L1).toInteger() == paymentId) {
        released += paid.value("amount_paid"_L1).toDouble();
      } else {
        kept.append(paid);
      }
    }
    // Recorded shares are above zero, so a sum of zero means the payment did not touch this line,
    // and it stays as it was.
    if (released == 0) continue;
    line.insert(u"payment_items"_s, kept);
    // A line with amount_paid 3 and a released share of 2 goes back to 1. The floor at zero keeps
    // a floating-point remainder from leaving a tiny negative quantity, which would raise what is
    // left to pay.
    line.insert(u"amount_paid"_s,
                std::max(0.0, line.value("amount_paid"_L1).toDouble() - released));
    items[i] = line;
  }
  order.insert(u"items"_s, items);
}

}  // namespace

// onCall hands a handler its Caller, whose companyId limits the rows it may see or change; a
// non-empty third argument names the permission the call needs. The handlers capture `this`, so
// this object has to live as long as the routes can be called.
void StandinOrders::addPaymentRoutes() {
  onCall("POST", u"payments/"_s, {}, [this](const StandinRequest& request, const Caller& caller) {
    const QJsonValue body = request.json();
    if (!body.isObject()) return orderInputRefusal(u"Envie o pagamento como JSON"_s);
    // The repeat check comes before the order is looked up, so a retry gets its first answer even
    // if the order was closed or deleted in between. Only successful payments are remembered, so a
    // refused one can be sent again under the same local_id.
    const QString localId = body[u"local_id"_s].toString();
    if (!localId.isEmpty() && paymentReplies_.contains(localId)) {
      // A repeat after a lost reply: the first answer again, nothing stored.
      return StandinReply::json(QJsonObject{{u"code"_s, 200},
                                            {u"message"_s, u"Pagamento já registrado"_s},
                                            {u"data"_s, paymentReplies_.value(localId)},
                                            {u"duplicated"_s, true}});
    }
    const QString id = orderInputId(body[u"order_id"_s]);
    if (id.isEmpty()) return orderInputRefusal(u"Informe o pedido"_s);
    QJsonObject found = order(id);
    // An order of another company gets the same 404 as one that does not exist.
    if (found.isEmpty() || found.value("company_id"_L1).toInteger() != caller.companyId) {
      return StandinReply::error(404, u"Pedido não encontrado"_s);
    }
    if (!found.value("deleted_at"_L1).isNull()) {
      return StandinReply::error(410, u"Este pedido foi excluído"_s);
    }
    if (auto refused = paymentOrderRefusal(found)) return *refused;
    const std::optional<double> value = orderInputNumber(body[u"value"_s]);
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused along with zero and negatives.
    if (!value || !(*value > 0)) return orderInputRefusal(u"Informe um valor maior que zero"_s);
    const QJsonValue methodValue = body[u"payment_method_id"_s];
    QJsonObject method;
    // No method, or null, is allowed and records a payment without one. Once a value is given it
    // has to lead to a live method of the caller's company; a value that is not an integer leaves
    // `method` empty and fails the same test.
    if (!methodValue.isNull() && !methodValue.isUndefined()) {
      const std::optional<qint64> methodId = orderInputInteger(methodValue);
      if (methodId) method = paymentMethod(*methodId);
      if (method.isEmpty() || !method.value("deleted_at"_L1).isNull() ||
          method.value("company_id"_L1).toInteger() != caller.companyId) {
        return orderInputRefusal(u"Forma de pagamento inválida"_s);
      }
    }
    const QJsonValue taxValue = body[u"tax_value"_s];
    // An absent or null tax means 0. An empty optional is left only for a value that was sent but
    // is not a number, and that is refused.
    const std::optional<double> tax =
        taxValue.isUndefined() || taxValue.isNull() ? 0.0 : orderInputNumber(taxValue);
    if (!tax || *tax < 0) return orderInputRefusal(u"Taxa inválida"_s);

    // Pay-by-item shares: each line of this order, within what is left of it.
    QJsonArray items = found.value("items"_L1).toArray();
    const QJsonArray shares = body[u"items"_s].toArray();
    // Shares are summed per line before they are compared with what is left. With 1 unit left, two
    // shares of 1 add up to 2 and are refused, though either alone would fit.
    QHash<qint64, double> paidNow;
    for (const QJsonValue& share : shares) {
      const std::optional<qint64> lineId = orderInputInteger(share[u"order_item_id"_s]);
      const std::optional<double> amount = orderInputNumber(share[u"amount_paid"_s]);
      if (!share.isObject() || !lineId || !amount || !(*amount > 0)) {
        return orderInputRefusal(u"Itens do pagamento inválidos"_s);
      }
      paidNow[*lineId] += *amount;
    }
    // This pass only checks; the lines are changed further down, once nothing can be refused any
    // more. A share for a deleted line is treated like one for a line the order does not have.
    for (auto it = paidNow.cbegin(); it != paidNow.cend(); ++it) {
      bool known = false;
      for (const QJsonValue& line : items) {
        if (line[u"id"_s].toInteger() != it.key() || !line[u"deleted_at"_s].isNull()) continue;
        known = true;
        const double left = line[u"amount"_s].toDouble() - line[u"amount_paid"_s].toDouble();
        // The small margin absorbs binary rounding: 1 - 0.9 gives 0.09999999999999998, and without
        // it a share of 0.1 for the rest would be refused.
        if (it.value() > left + 1e-9) return orderInputRefusal(u"Quantidade acima do restante"_s);
      }
      if (!known) return orderInputRefusal(u"Item não pertence ao pedido"_s);
    }

    const QString now = standinDateText(QDateTime::currentDateTimeUtc());
    // The id is drawn only after the checks, so refused requests use none up. The method is
    // embedded as it stands now, beside its id, so the payment keeps showing it without another
    // lookup.
    QJsonObject payment{{u"id"_s, nextPaymentId_++},
                        {u"order_id"_s, id},
                        {u"value"_s, *value},
                        {u"tax_value"_s, *tax},
                        {u"tax_for_accounting"_s, method.value("tax_for_accounting"_L1).toBool()},
                        {u"payment_method_id"_s, method.isEmpty() ? QJsonValue() : method[u"id"_s]},
                        {u"payment_method"_s, method.isEmpty() ? QJsonValue() : method},
                        {u"observations"_s, body[u"observations"_s].toString()},
                        {u"users_id"_s, caller.userId},
                        {u"user"_s, publicUser(caller.userId)},
                        {u"is_online"_s, false},
                        {u"order_payment"_s, QJsonValue::Null},
                        {u"created_at"_s, now},
                        {u"updated_at"_s, now},
                        {u"event_date"_s, now},
                        {u"deleted_at"_s, QJsonValue::Null}};
    // The sender's moment replaces the default of now only when it can be read. It has to be set
    // before the lines are changed, because their shares copy event_date from the payment.
    const QDateTime eventDate = orderInputMoment(body[u"event_date"_s]);
    if (eventDate.isValid()) payment.insert(u"event_date"_s, standinDateText(eventDate));
    if (!localId.isEmpty()) payment.insert(u"local_id"_s, localId);

    // Lines without a share read as 0 from the hash and are skipped. The others gain the quantity
    // and an entry carrying the payment's id, which releaseLines later looks for to undo exactly
    // this share.
    for (qsizetype i = 0; i < items.size(); ++i) {
      QJsonObject line = items[i].toObject();
      const double amount = paidNow.value(line.value("id"_L1).toInteger());
      if (amount <= 0) continue;
      line.insert(u"amount_paid"_s, line.value("amount_paid"_L1).toDouble() + amount);
      QJsonArray paid = line.value("payment_items"_L1).toArray();
      paid.append(QJsonObject{
          {u"order_item_id"_s, line.value("id"_L1)},
          {u"amount_paid"_s, amount},
          {u"payment"_s, QJsonObject{{u"id"_s, payment.value("id"_L1)},
                                     {u"event_date"_s, payment.value("event_date"_L1)},
                                     {u"payment_method"_s, payment.value("payment_method"_L1)}}}});
      line.insert(u"payment_items"_s, paid);
      items[i] = line;
    }
    found.insert(u"items"_s, items);
    QJsonArray payments = found.value("payments"_L1).toArray();
    payments.append(payment);
    found.insert(u"payments"_s, payments);
    // Payments and lines go into one put(), so no state is stored in which the payment exists but
    // its shares do not. What put() returns is both published and answered.
    const QJsonObject stored = put(found);
    publishUpdated(stored, u"payment_added"_s);
    const QJsonObject data = barePaymentReply_ ? payment : QJsonObject{{u"order"_s, stored}};
    // Kept in the shape it was answered in, so a repeat gets that same shape even if the reply
    // shape has been switched since.
    if (!localId.isEmpty()) paymentReplies_.insert(localId, data);
    return StandinReply::envelope(data, 201, u"Pagamento registrado"_s);
  });

  // Refund and delete differ only in the permission they need and in the flag passed on;
  // changePayment decides which of them fits the payment.
  onCall("POST", u"payments/{id}/refund"_s, u"refund_online_payment"_s,
         [this](const StandinRequest& request, const Caller& caller) {
           return changePayment(request, caller, true);
         });
  onCall("DELETE", u"payments/{id}"_s, u"delete_partial_payments"_s,
         [this](const StandinRequest& request, const Caller& caller) {
           return changePayment(request, caller, false);
         });

  // The company's payment methods; writes need the registrations permission.
  onCall(
      "POST", u"payment-method/list"_s, {},
      [this](const StandinRequest& request, const Caller& caller) {
        // The search is a case-insensitive substring match on the name: "PIX" finds "Pix loja". An
        // empty query lets through all of the company's methods that are not deleted.
        const QString query = request.field(u"query"_s).toString().trimmed().toLower();
        QJsonArray rows;
        for (const QJsonValue& row : server_.store().rows(u"payment_methods"_s)) {
          const QJsonObject method = row.toObject();
          if (method.value("company_id"_L1).toInteger() != caller.companyId) continue;
          if (!method.value("deleted_at"_L1).isNull()) continue;
          if (!query.isEmpty() && !method.value("name"_L1).toString().toLower().contains(query)) {
            continue;
          }
          rows.append(method);
        }
        return StandinReply::envelope(pagedData(rows, PageRequest::fromBody(request.json())));
      });
  onCall("POST", u"payment-method/"_s, u"manage_registrations"_s,
         [this](const StandinRequest& request, const Caller& caller) {
           if (!request.json().isObject()) return orderInputRefusal(u"Envie a forma como JSON"_s);
           const QString now = standinDateText(QDateTime::currentDateTimeUtc());
           // Defaults come first so that applyMethodFields can write the body's fields over them.
           // Company and user are taken from the caller, since that function does not read them
           // from the body.
           QJsonObject method{{u"increase"_s, 0},
                              {u"show_on_menu"_s, true},
                              {u"tax_for_accounting"_s, false},
                              {u"requires_online_payment"_s, false},
                              {u"company_id"_s, caller.companyId},
                              {u"users_id"_s, caller.userId},
                              {u"created_at"_s, now},
                              {u"updated_at"_s, now},
                              {u"deleted_at"_s, QJsonValue::Null}};
           const QString wrong = applyMethodFields(method, request.json().toObject(), true);
           if (!wrong.isEmpty()) return orderInputRefusal(wrong);
           return StandinReply::envelope(server_.store().insertRow(u"payment_methods"_s, method),
                                         201, u"Criado"_s);
         });
  onCall("PUT", u"payment-method/{id}"_s, u"manage_registrations"_s,
         [this](const StandinRequest& request, const Caller& caller) {
           // A copy of the stored row. An error in applyMethodFields returns before replaceRow, so
           // a half-applied change is never stored.
           QJsonObject method =
               server_.store().row(u"payment_methods"_s, request.args.value(0).toLongLong());
           // Rows of other companies and deleted ones answer 404, so a deleted method can be
           // neither edited nor revived here.
           if (method.isEmpty() || method.value("company_id"_L1).toInteger() != caller.companyId ||
               !method.value("deleted_at"_L1).isNull()) {
             return StandinReply::error(404, u"Forma de pagamento não encontrada"_s);
           }
           if (!request.json().isObject()) return orderInputRefusal(u"Envie a forma como JSON"_s);
           const QString wrong = applyMethodFields(method, request.json().toObject(), false);
           if (!wrong.isEmpty()) return orderInputRefusal(wrong);
           method.insert(u"updated_at"_s, standinDateText(QDateTime::currentDateTimeUtc()));
           server_.store().replaceRow(u"payment_methods"_s, method);
           return StandinReply::envelope(method);
         });
  onCall("DELETE", u"payment-method/{id}"_s, u"manage_registrations"_s,
         [this](const StandinRequest& request, const Caller& caller) {
           // The row stays in the store with a deletion time, which the list skips and a new
           // payment refuses. Deleting it a second time answers 404.
           QJsonObject method =
               server_.store().row(u"payment_methods"_s, request.args.value(0).toLongLong());
           if (method.isEmpty() || method.value("company_id"_L1).toInteger() != caller.companyId ||
               !method.value("deleted_at"_L1).isNull()) {
             return StandinReply::error(404, u"Forma de pagamento não encontrada"_s);
           }
           // Kept for the payments that name it; gone from the list.
           method.insert(u"deleted_at"_s, standinDateText(QDateTime::currentDateTimeUtc()));
           server_.store().replaceRow(u"payment_methods"_s, method);
           return StandinReply::envelope(QJsonValue::Null, 200, u"Forma de pagamento excluída"_s);
         });

  // For the demo run: the prepaid and credit clients' open orders.
  server_.route("POST", u"_test/orders/payment-shapes"_s, [this](const StandinRequest& request) {
    // Registered on the server directly, so there is no caller to take the company from; it comes
    // from the body, or is 1. The balance falls back to 80 when absent or unreadable.
    const qint64 company = orderInputInteger(request.field(u"company_id"_s)).value_or(1);
    const double balance = orderInputNumber(request.field(u"prepaid_balance"_s)).value_or(80.0);
    QJsonArray ids;
    for (const QString& id : addPaymentShapes(company, balance)) ids.append(id);
    return StandinReply::envelope(QJsonObject{{u"ids"_s, ids}});
  });

  // For tests: payments/ answers the bare payment in `data` (shape
  // "payment") or {order} (shape "order", the default).
  server_.route("POST", u"_test/payments/reply-shape"_s, [this](const StandinRequest& request) {
    const QString shape = request.field(u"shape"_s).toString();
    if (shape != u"payment" && shape != u"order") {
      return orderInputRefusal(u"Informe shape (payment ou order)"_s);
    }
    // Holds for the payments that follow until it is set again; answers already remembered under a
    // local_id are not changed.
    barePaymentReply_ = shape == u"payment";
    return StandinReply::envelope(QJsonObject{{u"shape"_s, shape}});
  });
}

// Stores two open orders, one for a client with a prepaid balance and one for a client allowed
// credit, and returns their ids in that order. The prepaid order comes to 2 x 25.00 = 50.00, so
// the route's default balance of 80 covers it, while a prepaidBalance below 50 gives a client who
// cannot pay it in full. The credit client has a balance of 0 and an order of 32.50.
QStringList StandinOrders::addPaymentShapes(qint64 companyId, double prepaidBalance) {
  const QString now = standinDateText(QDateTime::currentDateTimeUtc());
  auto shape = [&](const QString& name, const QJsonObject& client, const QJsonArray& items) {
    QJsonObject order{{u"name"_s, name},
                      {u"order_type"_s, u"local"_s},
                      {u"is_open"_s, true},
                      {u"status"_s, u"opened"_s},
                      {u"company_id"_s, companyId},
                      {u"created_at"_s, now},
                      {u"client_id"_s, client.value("uuid"_L1)},
                      {u"client"_s, client},
                      {u"items"_s, items}};
    // insert() supplies the id, which is read back from the order it returns.
    return insert(order).value("id"_L1).toString();
  };
  const QJsonObject prepaidClient{{u"uuid"_s, u"5f0c1a2b-0000-4000-8000-0000000000d1"_s},
                                  {u"name"_s, u"Paula Pré-pago"_s},
                                  {u"phone"_s, u"11955552222"_s},
                                  {u"company_id"_s, companyId},
                                  {u"allow_credit"_s, false},
                                  {u"prepaid_balance"_s, prepaidBalance}};
  const QJsonObject creditClient{{u"uuid"_s, u"5f0c1a2b-0000-4000-8000-0000000000d2"_s},
                                 {u"name"_s, u"Carlos Fiado"_s},
                                 {u"phone"_s, u"11955553333"_s},
                                 {u"company_id"_s, companyId},
                                 {u"allow_credit"_s, true},
                                 {u"prepaid_balance"_s, 0}};
  const QJsonArray prepaidItems{QJsonObject{
      {u"name"_s, u"X-Burguer"_s}, {u"value"_s, 25.0}, {u"amount"_s, 2}, {u"product_id"_s, 11}}};
  const QJsonArray creditItems{QJsonObject{
      {u"name"_s, u"Marmita"_s}, {u"value"_s, 32.5}, {u"amount"_s, 1}, {u"product_id"_s, 28}}};
  return {shape(u"Balcão Pré-pago"_s, prepaidClient, prepaidItems),
          shape(u"Balcão Fiado"_s, creditClient, creditItems)};
}

// Finds the payment by walking the payments of the caller's orders, removes it, gives its
// quantities back to the lines and stores the order. `refund` picks the rule: online payments can
// only be refunded, the others only deleted. A payment of another company is not found and answers
// 404.
StandinReply StandinOrders::changePayment(const StandinRequest& request, const Caller& caller,
                                          bool refund) {
  const qint64 paymentId = request.args.value(0).toLongLong();
  for (const QJsonObject& candidate : orders_) {
    if (candidate.value("company_id"_L1).toInteger() != caller.companyId) continue;
    const QJsonArray payments = candidate.value("payments"_L1).toArray();
    for (qsizetype i = 0; i < payments.size(); ++i) {
      const QJsonObject payment = payments[i].toObject();
      if (payment.value("id"_L1).toInteger() != paymentId) continue;
      const bool online = payment.value("is_online"_L1).toBool();
      if (refund && !online) {
        return orderInputRefusal(u"Apenas pagamentos online podem ser estornados"_s);
      }
      if (!refund && online) {
        return orderInputRefusal(u"Pagamentos online são estornados, não excluídos"_s);
      }
      // Only deleting is stopped by a closed order; an online payment can still be refunded after
      // closing.
      if (!refund && !candidate.value("close_date"_L1).isNull()) {
        return orderInputRefusal(u"Pedido fechado não pode ser alterado"_s);
      }
      // Changes are made on copies, while `candidate` still refers to the element inside orders_.
      // The function returns right after storing, so the walk over orders_ does not go on once
      // put() has run.
      QJsonObject changed = candidate;
      QJsonArray kept = payments;
      kept.removeAt(i);
      changed.insert(u"payments"_s, kept);
      if (refund) {
        // Recomputed from the payments that remain: with two online payments, refunding one leaves
        // is_online_paid true and refunding the second makes it false.
        bool stillOnline = false;
        for (const QJsonValue& other : kept) stillOnline |= other[u"is_online"_s].toBool();
        changed.insert(u"is_online_paid"_s, stillOnline);
      }
      // Has to run before put(), or the lines would still count quantities as paid by a payment
      // the order no longer lists.
      releaseLines(changed, paymentId);
      const QJsonObject stored = put(changed);
      publishUpdated(stored, u"edited"_s);
      return StandinReply::envelope(QJsonObject{{u"order"_s, stored}}, 200,
                                    refund ? u"Pagamento estornado"_s : u"Pagamento excluído"_s);
    }
  }
  return StandinReply::error(404, u"Pagamento não encontrado"_s);
}

}  // namespace standin
