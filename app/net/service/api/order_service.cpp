/*
 * Turns calls on orders, order lines, add-ons and waiter calls into single REST requests and
 * decodes their replies. Most methods only build a path and pass the Api task to a shared adapter:
 * replyRecord for one record, replyPage for a page, replyData for plain `data`. Replies with a
 * shape of their own (batch close, quick sale, item transfer) are awaited here and decoded by a
 * lambda given to decodeReply. No state is kept between calls.
 */
#include "service/api/order_service.h"

#include <optional>

#include "service/api/api.h"
#include "service/api/reply_of.h"

namespace zunaro {
namespace {

// Joins the parts without encoding them: id "12" with action "open" gives "orders/12/open".
// Endpoints that put the action before the id, such as orders/re-open/{id}, can't use this and
// build their own path.
QString orderPath(const QString& id, const char* action) {
  return QStringLiteral("orders/") + id + u'/' + QLatin1String(action);
}

// Uses postBare because these endpoints take no body. This is a plain function returning the
// adapter's task, not a coroutine, so its parameters end with the call and are moved on instead of
// being referred to later.
QCoro::Task<ApiReply<Order>> postOrderAction(Api& api, QString path, ApiCallOptions options) {
  return replyRecord<Order>(api.postBare(std::move(path), std::move(options)));
}

QCoro::Task<ApiReply<Order>> putOrder(Api& api, QString path, Json body, ApiCallOptions options) {
  return replyRecord<Order>(api.put(std::move(path), std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<Order>> postOrder(Api& api, QString path, Json body, ApiCallOptions options) {
  return replyRecord<Order>(api.post(std::move(path), std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<ApiPage<Order>>> postPage(Api& api, QString path, Json body,
                                               ApiCallOptions options) {
  return replyPage<Order>(api.post(std::move(path), std::move(body), std::move(options)));
}

// The pointer leads into the string held by `value`, so it is valid only while `value` lives
// unchanged; callers copy it into a QString at once. A number, null or other kind gives an empty
// text, where as_string() alone would fail.
const char* textOf(const Json& value) {
  return value.is_string() ? value.as_string().c_str() : "";
}

}  // namespace

// The OrderAction constants of OrderService land here when called: OrderService::unlock(api, "12")
// posts to orders/12/unlock. A new bodyless endpoint of this shape needs only another constant.
QCoro::Task<ApiReply<Order>> OrderAction::operator()(Api& api, QString id,
                                                     ApiCallOptions options) const {
  return postOrderAction(api, orderPath(id, action), std::move(options));
}

// Works like OrderAction but with PUT and a body: applyDiscount(api, body, "12") goes to
// orders/12/discount. The body is passed on unchecked, so its keys are the caller's concern.
QCoro::Task<ApiReply<Order>> OrderPartUpdate::operator()(Api& api, Json body, QString id,
                                                         ApiCallOptions options) const {
  return putOrder(api, orderPath(id, part), std::move(body), std::move(options));
}

// Reads leniently: data that is not an object gives an empty result, and a `closed` or `skipped`
// that is missing or not an array leaves its list empty. Two empty lists therefore mean that
// nothing readable was reported, not necessarily that nothing was closed.
CloseBatchResult CloseBatchResult::fromData(const Json& data) {
  CloseBatchResult result;
  const JsonObject* map = data.if_object();
  if (!map) return result;
  if (const Json* closed = map->if_contains("closed"); closed && closed->is_array()) {
    for (const Json& id : closed->as_array()) {
      // Ids may arrive as text or as integers and both end up as text, so "42" and 42 each give
      // "42". Elements of other kinds, such as null or 4.5, are dropped.
      if (id.is_string()) {
        result.closed.append(QString::fromUtf8(id.as_string().c_str()));
      } else if (id.is_int64() || id.is_uint64()) {
        result.closed.append(QString::number(id.to_number<qint64>()));
      }
    }
  }
  if (const Json* skipped = map->if_contains("skipped"); skipped && skipped->is_array()) {
    for (const Json& row : skipped->as_array()) {
      const JsonObject* entry = row.if_object();
      // Only elements that are not objects are passed over. An object lacking a key is still
      // listed with that text empty, so an order left open is not lost from the count for want of
      // a reason.
      if (!entry) continue;
      Skipped item;
      if (const Json* name = entry->if_contains("order_name")) {
        item.orderName = QString::fromUtf8(textOf(*name));
      }
      if (const Json* reason = entry->if_contains("reason")) {
        item.reason = QString::fromUtf8(textOf(*reason));
      }
      result.skipped.append(std::move(item));
    }
  }
  return result;
}

QCoro::Task<ApiReply<Order>> OrderService::getById(Api& api, QString id, ApiCallOptions options) {
  return replyRecord<Order>(api.get(QStringLiteral("orders/") + id, std::move(options)));
}

QCoro::Task<ApiReply<ApiPage<Order>>> OrderService::list(Api& api, Json body,
                                                         ApiCallOptions options) {
  return postPage(api, QStringLiteral("orders/list"), std::move(body), std::move(options));
}

QCoro::Task<ApiReply<ApiPage<Order>>> OrderService::listTables(Api& api, Json body,
                                                               ApiCallOptions options) {
  return postPage(api, QStringLiteral("orders/list-table"), std::move(body), std::move(options));
}

QCoro::Task<ApiReply<ApiPage<Order>>> OrderService::listDeleted(Api& api, Json body,
                                                                ApiCallOptions options) {
  return postPage(api, QStringLiteral("orders/deleted/list"), std::move(body), std::move(options));
}

// Returns Api's own task with no adapter in between. The path has to stay equal to the one in
// listDeleted for both to read the same report.
QCoro::Task<ApiResult> OrderService::listDeletedReply(Api& api, Json body) {
  return api.post(QStringLiteral("orders/deleted/list"), std::move(body));
}

QCoro::Task<ApiReply<Order>> OrderService::save(Api& api, Json body, ApiCallOptions options) {
  return postOrder(api, QStringLiteral("orders/"), std::move(body), std::move(options));
}

QCoro::Task<ApiReply<Order>> OrderService::update(Api& api, Json body, QString id,
                                                  ApiCallOptions options) {
  return putOrder(api, QStringLiteral("orders/") + id, std::move(body), std::move(options));
}

QCoro::Task<ApiReply<Json>> OrderService::remove(Api& api, QString id, ApiCallOptions options) {
  return replyData(api.del(QStringLiteral("orders/") + id, std::move(options)));
}

QCoro::Task<ApiReply<Json>> OrderService::deleteBatch(Api& api, Json body, ApiCallOptions options) {
  // Api::del sends no body; this DELETE carries the ids as JSON.
  return replyData(api.call(requestOf("DELETE", QStringLiteral("orders/batch/delete"),
                                      std::move(options), std::move(body))));
}

QCoro::Task<ApiReply<CloseBatchResult>> OrderService::closeBatch(Api& api, Json body,
                                                                 ApiCallOptions options) {
  // Awaits the raw result here because the reply is neither an order nor a page; its `data` goes
  // to the lenient CloseBatchResult::fromData.
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("orders/close-batch"), std::move(body), std::move(options));
  const ApiResult result = co_await std::move(sent);
  co_return decodeReply<CloseBatchResult>(
      result, [](const Json& body) { return CloseBatchResult::fromData(detail::dataOf(body)); });
}

QCoro::Task<ApiReply<Order>> OrderService::close(Api& api, Json body, ApiCallOptions options) {
  return postOrder(api, QStringLiteral("orders/close"), std::move(body), std::move(options));
}

QCoro::Task<ApiReply<QuickSaleResult>> OrderService::quickSale(Api& api, Json body,
                                                               ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("orders/quick-sale"), std::move(body), std::move(options));
  const ApiResult result = co_await std::move(sent);
  // The order is built from the `data` map, while the flag's helper gets the whole reply. A new
  // sale and a repeated one both decode as successes, so the caller has to look at `duplicated` to
  // tell them apart.
  co_return decodeReply<QuickSaleResult>(result, [](const Json& body) {
    return QuickSaleResult{Order::fromMap(detail::dataMapOf(body)), duplicatedFlag(body)};
  });
}

QCoro::Task<ApiReply<Order>> OrderService::transferItems(Api& api, Json body, QString id,
                                                         ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(orderPath(id, "transfer-items"), std::move(body), std::move(options));
  const ApiResult result = co_await std::move(sent);
  co_return decodeReply<Order>(result, [](const Json& body) {
    const Json& data = detail::dataOf(body);
    // Checks that `data` is an object before looking inside, so a reply without one leaves
    // `origin` null and is refused by the next check.
    const Json* origin = data.is_object() ? data.as_object().if_contains("origin") : nullptr;
    // A missing or wrongly typed `origin` has to stop here: the line below dereferences the
    // pointer, and an order built from anything else would replace the caller's copy with wrong
    // contents.
    if (!origin || !origin->is_object()) detail::throwMalformed("data.origin não é um mapa");
    return Order::fromMap(*origin);
  });
}

QCoro::Task<ApiReply<Order>> OrderService::setAttendant(Api& api, qint64 attendantId, QString id,
                                                        ApiCallOptions options) {
  JsonObject body;
  // Attendant 7 is sent as the JSON string "7", not the number. Zero gets no special treatment and
  // goes out as "0".
  body["attendant_id"] = QString::number(attendantId).toStdString();
  return putOrder(api, orderPath(id, "set-attendant"), std::move(body), std::move(options));
}

// An integer id formats as plain decimal digits and needs no encoding: call 15 is claimed at
// waiter-calls/15/claim.
QCoro::Task<ApiReply<Json>> OrderService::claimWaiterCall(Api& api, qint64 callId,
                                                          ApiCallOptions options) {
  return replyData(
      api.postBare(QStringLiteral("waiter-calls/%1/claim").arg(callId), std::move(options)));
}

QCoro::Task<ApiReply<Json>> OrderService::doneWaiterCall(Api& api, qint64 callId,
                                                         ApiCallOptions options) {
  return replyData(
      api.postBare(QStringLiteral("waiter-calls/%1/done").arg(callId), std::move(options)));
}

// Shares the bodyless POST of the OrderAction constants but can't be one of them: here the action
// comes before the id, and OrderAction would produce orders/{id}/re-open.
QCoro::Task<ApiReply<Order>> OrderService::reOpen(Api& api, QString id, ApiCallOptions options) {
  return postOrderAction(api, QStringLiteral("orders/re-open/") + id, std::move(options));
}

QCoro::Task<ApiReply<Order>> OrderService::confirmDelivery(Api& api, Json body, QString id,
                                                           ApiCallOptions options) {
  return postOrder(api, QStringLiteral("orders/confirm-delivery/") + id, std::move(body),
                   std::move(options));
}

QCoro::Task<ApiReply<Order>> OrderService::archive(Api& api, Json body, QString id,
                                                   ApiCallOptions options) {
  return postOrder(api, QStringLiteral("orders/archive/") + id, std::move(body),
                   std::move(options));
}

QCoro::Task<ApiReply<Order>> OrderService::declineOrder(Api& api, QString id, QString observations,
                                                        ApiCallOptions options) {
  JsonObject body;
  // toStdString yields UTF-8, so accented letters in the text reach the JSON intact.
  body["cancel_observations"] = observations.toStdString();
  return postOrder(api, orderPath(id, "decline"), std::move(body), std::move(options));
}

// The reply is the single line, not its order, so it can't replace the caller's whole order as the
// replies of OrderService do.
QCoro::Task<ApiReply<OrderItem>> OrderItemService::update(Api& api, Json body, qint64 itemId,
                                                          ApiCallOptions options) {
  return replyRecord<OrderItem>(
      api.put(QStringLiteral("order-items/%1").arg(itemId), std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<Json>> OrderItemService::remove(Api& api, qint64 itemId,
                                                     ApiCallOptions options) {
  return replyData(api.del(QStringLiteral("order-items/%1").arg(itemId), std::move(options)));
}

// Decoded by replyRecordList into a plain QList, without the page type the list calls return. The
// id is text and goes into the path as it is, unlike the integer line ids of update and remove.
QCoro::Task<ApiReply<QList<OrderItem>>> OrderItemService::saveBatch(Api& api, Json body, QString id,
                                                                    ApiCallOptions options) {
  return replyRecordList<OrderItem>(api.post(QStringLiteral("order-items/save-batch/") + id,
                                             std::move(body), std::move(options)));
}

// The path does not name the parent line, so the body has to carry it in `order_items_id`.
QCoro::Task<ApiReply<OrderItemAdditional>> OrderItemAdditionalService::save(
    Api& api, Json body, ApiCallOptions options) {
  return replyRecord<OrderItemAdditional>(
      api.post(QStringLiteral("order-items-additionals/"), std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<Json>> OrderItemAdditionalService::remove(Api& api, qint64 addOnId,
                                                               ApiCallOptions options) {
  return replyData(
      api.del(QStringLiteral("order-items-additionals/%1").arg(addOnId), std::move(options)));
}

}  // namespace zunaro
