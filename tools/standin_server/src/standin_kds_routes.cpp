// The kitchen display: lines of an open order are fired to it, each getting
// a ticket and a kitchen state, and the kitchen's own order for the demo.
#include <optional>

#include "standin_order_input.h"
#include "standin_orders.h"
#include "standin_server.h"

namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace {

// A refusal of the fire call with the error code the client reads.
StandinReply kdsRefusal(const QString& code, const QString& message) {
  // The HTTP status and the body's own code are both 422; what tells one refusal from another is
  // the text in error.code.
  return StandinReply::json(QJsonObject{{u"code"_s, 422},
                                        {u"message"_s, message},
                                        {u"data"_s, QJsonValue::Null},
                                        {u"error"_s, QJsonObject{{u"code"_s, code}}}},
                            422);
}

}  // namespace

void StandinOrders::addKdsRoutes() {
  onOrder(
      "POST", u"kds/orders/{id}/fire"_s, u"kds_access"_s,
      [this](const StandinRequest& request, const Caller&, QJsonObject order) {
        // Only an explicit null counts as not closed: QJsonValue::isNull is false for a missing
        // key, so an order stored without close_date is refused here.
        if (!order.value("close_date"_L1).isNull() ||
            order.value("status"_L1).toString() == u"canceled") {
          return StandinReply::error(422, u"Este pedido não está aberto"_s);
        }
        // An item_ids that is missing or no array reads as an empty list and ends in the refusal
        // for no items.
        const QJsonValue given = request.field(u"item_ids"_s);
        QList<qint64> ids;
        for (const QJsonValue& value : given.toArray()) {
          const std::optional<qint64> id = orderInputInteger(value);
          if (!id) return kdsRefusal(u"kds_fire_invalid_items"_s, u"Itens inválidos"_s);
          // Repeated ids count once: 7, 7, 9 fires two lines and uses two tickets.
          if (!ids.contains(*id)) ids.append(*id);
        }
        if (ids.isEmpty()) {
          return kdsRefusal(u"kds_fire_no_items"_s, u"Nenhum item para enviar"_s);
        }
        QJsonArray items = order.value("items"_L1).toArray();
        // Every id must be an unsent line of this order: nothing is fired
        // twice, and a request naming one fired line fires none.
        for (const qint64 id : ids) {
          // Starts as false, so an id that is not in this order is refused just like a line that
          // has a ticket. The line must hold ticket_id as an explicit null; a missing key counts
          // as sent.
          bool unsent = false;
          for (const QJsonValue& line : items) {
            const QJsonObject fields = line.toObject();
            if (fields.value("id"_L1).toInteger() == id) {
              unsent = fields.value("ticket_id"_L1).isNull();
            }
          }
          if (!unsent) {
            return kdsRefusal(u"kds_fire_invalid_items"_s,
                              u"Alguns itens já foram enviados ou não pertencem ao pedido"_s);
          }
        }
        // Taken once, so all lines of one call share the same start time.
        const QString now = standinDateText(QDateTime::currentDateTimeUtc());
        const bool preparing = kdsFireStatus_ == u"preparing";
        QJsonArray fired;
        for (qsizetype i = 0; i < items.size(); ++i) {
          QJsonObject line = items.at(i).toObject();
          if (!ids.contains(line.value("id"_L1).toInteger())) continue;
          const QJsonValue sector = line.value("product"_L1).toObject().value("print_locale"_L1);
          line.insert(u"ticket_id"_s, nextTicketId_++);
          line.insert(u"kds_status"_s, kdsFireStatus_);
          // A product without a print_locale text gives null, never a missing key.
          line.insert(u"kds_print_locale"_s, sector.isString() ? sector : QJsonValue());
          line.insert(u"kds_started_at"_s, preparing ? QJsonValue(now) : QJsonValue());
          line.insert(u"kds_ready_at"_s, QJsonValue::Null);
          // `line` and `items` are copies, so the line goes back into the array, the array into
          // the order, and the order into the store through put().
          items.replace(i, line);
          fired.append(QJsonObject{{u"id"_s, line.value("id"_L1)},
                                   {u"ticket_id"_s, line.value("ticket_id"_L1)},
                                   {u"kds_status"_s, line.value("kds_status"_L1)},
                                   {u"kds_print_locale"_s, line.value("kds_print_locale"_L1)},
                                   {u"kds_started_at"_s, line.value("kds_started_at"_L1)},
                                   {u"kds_ready_at"_s, line.value("kds_ready_at"_L1)}});
        }
        order.insert(u"items"_s, items);
        // Stored first, so the update that is published carries what put() returned.
        const QJsonObject stored = put(order);
        publishUpdated(stored, u"items_edited"_s);
        return StandinReply::envelope(QJsonObject{{u"items"_s, fired}}, 200, u"Itens enviados"_s);
      });

  // How the kitchen answers a fire ("pending" or "preparing"), and the
  // kitchen's order for the demo run.
  server_.route("POST", u"_test/kds/fire-status"_s, [this](const StandinRequest& request) {
    const QString status = request.field(u"status"_s).toString();
    // Other states are refused because the fire call writes this one into each line as it is and
    // compares it with "preparing" to decide on a start time.
    if (status != u"pending" && status != u"preparing") {
      return orderInputRefusal(u"Informe status: pending ou preparing"_s);
    }
    setKdsFireStatus(status);
    return StandinReply::envelope(QJsonObject{{u"status"_s, status}});
  });
  server_.route("POST", u"_test/orders/kitchen"_s, [this](const StandinRequest& request) {
    // A missing or unreadable company_id means company 1.
    const qint64 company = orderInputInteger(request.field(u"company_id"_s)).value_or(1);
    const QString id = addKitchenOrder(company);
    if (id.isEmpty()) return StandinReply::error(404, u"Sem o arquivo kitchen_order"_s);
    return StandinReply::envelope(order(id));
  });
}

}  // namespace standin
