/*
 * Registers the route that turns one JSON request into a finished counter sale. The handler runs
 * its checks first and returns at the first failure, before anything is written. It then inserts
 * an open order, adds the lines, takes any prepaid amount from the client, closes the order,
 * remembers its local_id and publishes the result to the company's sockets. Keeping new checks
 * ahead of the insert is what lets a refused sale leave no trace.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <cmath>
#include <optional>

#include "standin_order_input.h"
#include "standin_orders.h"
#include "standin_server.h"
#include "standin_store.h"

namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace {

// What a quick sale's line may carry: the line as the client builds it,
// without what the server gives a line once it exists.
const QSet<QString>& saleLineKeys() {
  // Acts as a whitelist: one key outside it refuses the whole sale, so a new line field sent by
  // the client has to be added here as well.
  static const QSet<QString> keys = {
      u"name"_s,          u"value"_s,      u"amount"_s,        u"observations"_s, u"cost"_s,
      u"delivery_date"_s, u"product_id"_s, u"event_date"_s,    u"additionals"_s,  u"flavors"_s,
      u"combo_items"_s,   u"options"_s,    u"option_groups"_s, u"amount_paid"_s};
  return keys;
}

// Compared with QString::size(), which counts UTF-16 units, so many emoji count as two.
constexpr int kMaxSaleNameLength = 255;

// Rounds to two decimals, halves away from zero: 10.126 becomes 1012.6, then 1013, then 10.13.
double cents(double value) {
  return std::round(value * 100.0) / 100.0;
}

}  // namespace

// POST orders/quick-sale: the whole counter sale in one request, registered
// as a closed order (paid, or an open debt on credit). The sale's `local_id`
// makes a repeat answer the first order with `duplicated` and store nothing.
void StandinOrders::addQuickSaleRoutes() {
  onCall(
      "POST", u"orders/quick-sale"_s, {},
      [this](const StandinRequest& request, const Caller& caller) {
        const QJsonValue body = request.json();
        if (!body.isObject()) return orderInputRefusal(u"Envie a venda como JSON"_s);
        // A local_id sent as a number reads as empty text and is refused.
        const QString localId = body[u"local_id"_s].toString();
        if (localId.isEmpty()) return orderInputRefusal(u"Informe o local_id da venda"_s);
        // Looked up before the rest is validated, so a repeat gets its order even if the client's
        // balance or permissions have changed since. Status 200 sets it apart from the 201 of a
        // new sale.
        if (quickSales_.contains(localId)) {
          // The sale was registered already (a repeat after a lost reply).
          return StandinReply::json(QJsonObject{{u"code"_s, 200},
                                                {u"message"_s, u"Venda já registrada"_s},
                                                {u"data"_s, order(quickSales_.value(localId))},
                                                {u"duplicated"_s, true}});
        }
        // Anything but an array reads as empty and gets the same refusal.
        const QJsonArray items = body[u"items"_s].toArray();
        if (items.isEmpty()) return orderInputRefusal(u"Informe os itens da venda"_s);
        for (const QJsonValue& item : items) {
          if (!item.isObject() || !orderInputNumber(item[u"value"_s]) ||
              !orderInputNumber(item[u"amount"_s])) {
            return orderInputRefusal(u"Item da venda inválido"_s);
          }
          for (const QString& key : item.toObject().keys()) {
            if (!saleLineKeys().contains(key)) {
              return orderInputRefusal(u"Campo não aceito no item da venda: "_s + key);
            }
          }
        }

        // Optional: when it is absent or null, `method` stays empty and the order is closed with
        // an empty payment.
        const QJsonValue methodValue = body[u"payment_method_id"_s];
        QJsonObject method;
        if (!methodValue.isUndefined() && !methodValue.isNull()) {
          const std::optional<qint64> id = orderInputInteger(methodValue);
          if (!id) return orderInputRefusal(u"Forma de pagamento inválida"_s);
          method = paymentMethod(*id);
          // A method without a company_id is open to every company; one with it must match the
          // caller's.
          if (method.isEmpty() || (method.contains(u"company_id"_s) &&
                                   method.value("company_id"_L1).toInteger() != caller.companyId)) {
            return orderInputRefusal(u"Forma de pagamento não encontrada"_s);
          }
        }

        const QJsonValue nameValue = body[u"name"_s];
        if (!nameValue.isUndefined() && !nameValue.isNull() && !nameValue.isString()) {
          return orderInputRefusal(u"O nome do pedido deve ser um texto"_s);
        }
        // A missing or null name becomes empty text here and later falls back to the default name.
        // Spaces at the ends do not count towards the limit.
        const QString name = nameValue.toString().trimmed();
        if (name.size() > kMaxSaleNameLength) {
          return orderInputRefusal(u"O nome do pedido deve ter no máximo 255 caracteres"_s);
        }

        QJsonObject client;
        const QJsonValue clientValue = body[u"client_id"_s];
        if (!clientValue.isUndefined() && !clientValue.isNull()) {
          if (!clientValue.isString()) return orderInputRefusal(u"Cliente inválido"_s);
          for (const QJsonValue& row : server_.store().rows(u"clients"_s)) {
            const QJsonObject candidate = row.toObject();
            // The company is part of the match, so another company's client gets the same answer
            // as an unknown one.
            if (candidate.value("uuid"_L1) == clientValue &&
                candidate.value("company_id"_L1).toInteger() == caller.companyId) {
              client = candidate;
            }
          }
          if (client.isEmpty()) return orderInputRefusal(u"Cliente não encontrado"_s);
        }

        const bool isCredit = body[u"is_credit"_s].toBool();
        // A credit sale needs both the caller's permission and a client enabled for credit. Any
        // payment method sent with it is still validated but takes no part in the sale.
        if (isCredit) {
          if (!allows(caller, u"allow_credit_sales"_s)) {
            return StandinReply::error(403, u"Sem permissão para vender fiado"_s);
          }
          if (client.isEmpty()) return orderInputRefusal(u"Informe o cliente da venda fiado"_s);
          if (!client.value("allow_credit"_L1).toBool()) {
            return orderInputRefusal(u"Cliente não habilitado para venda fiado"_s);
          }
        }

        QDateTime eventDate;
        // A value that is not text is ignored; only text that does not parse as a moment is
        // refused.
        if (body[u"event_date"_s].isString()) {
          eventDate = orderInputMoment(body[u"event_date"_s]);
          if (!eventDate.isValid()) return orderInputRefusal(u"Data da venda inválida"_s);
        }

        // What the customer pays: the lines, plus the surcharge when it is
        // charged to them.
        const double linesTotal = openAmount(QJsonObject{{u"items"_s, items}});
        // The surcharge applies unless the client sends an explicit false.
        const bool applyTax = body[u"apply_tax"_s].isBool() ? body[u"apply_tax"_s].toBool() : true;
        const bool taxForAccounting = body[u"tax_for_accounting"_s].toBool();
        const double taxValue = orderInputNumber(body[u"tax_value"_s]).value_or(0);
        // With lines of 50.00 and a tax of 1.50, due is 51.50; it is 50.00 when apply_tax is false
        // or the tax is for accounting only.
        const double due = cents(linesTotal + (applyTax && !taxForAccounting ? taxValue : 0));
        const bool prepaid = !isCredit && method.value("type"_L1).toString() == u"prepaid_credit";
        if (prepaid) {
          if (client.isEmpty())
            return orderInputRefusal(u"Informe o cliente do pagamento pré-pago"_s);
          const double balance = client.value("prepaid_balance"_L1).toDouble();
          // Half a cent of slack absorbs floating-point error: with a balance of 20.00, a due of
          // 20.00 passes and 20.01 is refused.
          if (due > balance + 0.005) return orderInputRefusal(u"Saldo pré-pago insuficiente"_s);
        }

        // Starts as opened because the lines are added next; closeOrder() finishes it.
        QJsonObject sale{{u"name"_s, name.isEmpty() ? u"Venda rápida"_s : name},
                         {u"order_type"_s, u"local"_s},
                         {u"origin"_s, u"system"_s},
                         {u"status"_s, u"opened"_s},
                         {u"company_id"_s, caller.companyId},
                         {u"users_id"_s, caller.userId}};
        if (!client.isEmpty()) {
          sale.insert(u"client_id"_s, client.value("uuid"_L1));
          // This copy is taken before the prepaid deduction below, so it carries the balance from
          // before the sale.
          sale.insert(u"client"_s, client);
        }
        if (eventDate.isValid()) sale.insert(u"event_date"_s, standinDateText(eventDate));
        const QJsonObject created = insert(sale);
        const QJsonObject withLines =
            addLines(created.value("id"_L1).toString(), items, caller.userId, nullptr);
        QJsonObject payment;
        if (!isCredit && !method.isEmpty()) {
          // The surcharge is left out of the value and travels in tax_value, with the two flags
          // saying how to treat it.
          payment = {{u"value"_s, openAmount(withLines)},
                     {u"tax_value"_s, taxValue},
                     {u"apply_tax"_s, applyTax},
                     {u"tax_for_accounting"_s, taxForAccounting},
                     {u"payment_method_id"_s, method.value("id"_L1)},
                     {u"users_id"_s, caller.userId}};
          if (eventDate.isValid()) payment.insert(u"event_date"_s, standinDateText(eventDate));
        }
        if (prepaid) {
          // Takes off the due amount, surcharge included: 100.00 less 51.50 leaves 48.50. The
          // whole row is written back with only the balance changed.
          client.insert(u"prepaid_balance"_s,
                        cents(client.value("prepaid_balance"_L1).toDouble() - due));
          server_.store().replaceRow(u"clients"_s, client);
        }
        const QJsonObject sold = closeOrder(withLines, payment, isCredit, false, false);
        // Remembered only once the order is closed, so a sale refused earlier can be sent again
        // with the same local_id.
        quickSales_.insert(localId, sold.value("id"_L1).toString());
        server_.pusher().publish(caller.companyId, u".order.quick-sale"_s, {{u"order"_s, sold}});
        return StandinReply::envelope(sold, 201, u"Criado"_s);
      });
}

}  // namespace standin
