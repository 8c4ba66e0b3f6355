#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include "models/order.h"
#include "models/order_item.h"
#include "models/order_item_additional.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// What a batch close did: the ids of the orders it closed and, for each order
// it left open, its name and the server's reason.
struct CloseBatchResult {
  struct Skipped {
    QString orderName;
    QString reason;
  };
  QList<QString> closed;
  QList<Skipped> skipped;

  static CloseBatchResult fromData(const Json& data);
};

// A quick sale as registered. `duplicated`: the server had a sale with the
// same `local_id` already and answered that one.
struct QuickSaleResult {
  Order order;
  bool duplicated{false};
};

// POST orders/{id}/`action` without a body: the order after it. One such
// endpoint is a constant of OrderService, called like its other calls.
struct OrderAction {
  const char* action;

  [[nodiscard]] QCoro::Task<ApiReply<Order>> operator()(Api& api, QString id,
                                                        ApiCallOptions options = {}) const;
};

// PUT orders/{id}/`part` with the caller's body: the order after it.
struct OrderPartUpdate {
  const char* part;

  [[nodiscard]] QCoro::Task<ApiReply<Order>> operator()(Api& api, Json body, QString id,
                                                        ApiCallOptions options = {}) const;
};

// The calls on orders, tables and waiter calls. Each builds its path, sends
// one request with the REST client's shared cancel token (or the caller's,
// through `options`) and answers the decoded reply or why there is none;
// none throws. Before Api::initialize() nothing is sent and the answer is a
// NotSent error.
//
// Order ids are text and go into paths as they are; waiter-call ids are
// integers. Every call that changes an order answers the whole order, which
// the caller puts in place of its copy.
//
// Used by the order board (open, tables and online tabs), the closed and
// archived order lists, the new-order and decline dialogs, the order view,
// the quick sale, the table QR screen and the deleted-orders report.
class OrderService {
 public:
  // GET orders/{id}. A deleted order is refused with `code` 410 and the
  // server's `message`.
  [[nodiscard]] static QCoro::Task<ApiReply<Order>> getById(Api& api, QString id,
                                                            ApiCallOptions options = {});
  // POST orders/list with `page`, `per_page` and the list's filter keys.
  [[nodiscard]] static QCoro::Task<ApiReply<ApiPage<Order>>> list(Api& api, Json body,
                                                                  ApiCallOptions options = {});
  // POST orders/list-table: the table orders of the table QR screen.
  [[nodiscard]] static QCoro::Task<ApiReply<ApiPage<Order>>> listTables(
      Api& api, Json body, ApiCallOptions options = {});
  // POST orders/deleted/list: the deleted-orders report.
  [[nodiscard]] static QCoro::Task<ApiReply<ApiPage<Order>>> listDeleted(
      Api& api, Json body, ApiCallOptions options = {});
  // The same request answered with the decoded reply as it came, for the
  // report cycle (which reads rows, paging and refusals itself).
  [[nodiscard]] static QCoro::Task<ApiResult> listDeletedReply(Api& api, Json body);

  // POST orders/ (new order) and PUT orders/{id} (edit).
  [[nodiscard]] static QCoro::Task<ApiReply<Order>> save(Api& api, Json body,
                                                         ApiCallOptions options = {});
  [[nodiscard]] static QCoro::Task<ApiReply<Order>> update(Api& api, Json body, QString id,
                                                           ApiCallOptions options = {});
  // DELETE orders/{id}; the payload is `data` as it came.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> remove(Api& api, QString id,
                                                          ApiCallOptions options = {});
  // DELETE orders/batch/delete with {"ids": [...]} as its JSON body.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> deleteBatch(Api& api, Json body,
                                                               ApiCallOptions options = {});
  // POST orders/close-batch with `order_ids` and `payment_method_id`.
  [[nodiscard]] static QCoro::Task<ApiReply<CloseBatchResult>> closeBatch(
      Api& api, Json body, ApiCallOptions options = {});
  // POST orders/close: pays and closes (or closes on credit).
  [[nodiscard]] static QCoro::Task<ApiReply<Order>> close(Api& api, Json body,
                                                          ApiCallOptions options = {});
  // POST orders/quick-sale; a repeated `local_id` answers `duplicated`.
  [[nodiscard]] static QCoro::Task<ApiReply<QuickSaleResult>> quickSale(
      Api& api, Json body, ApiCallOptions options = {});

  // POST orders/{id}/mark-printed and orders/{id}/unlock (no body).
  static constexpr OrderAction markPrinted{"mark-printed"};
  static constexpr OrderAction unlock{"unlock"};
  // POST orders/{id}/transfer-items with `target_order_id` and `item_ids`:
  // the source order after the transfer (`data`.`origin`).
  [[nodiscard]] static QCoro::Task<ApiReply<Order>> transferItems(Api& api, Json body, QString id,
                                                                  ApiCallOptions options = {});
  // PUT orders/{id}/set-attendant with {"attendant_id": "<id>"}: the id
  // travels as text.
  [[nodiscard]] static QCoro::Task<ApiReply<Order>> setAttendant(Api& api, qint64 attendantId,
                                                                 QString id,
                                                                 ApiCallOptions options = {});
  // Tables: POST orders/{id}/open, orders/{id}/close-table and
  // orders/{id}/finish-clean (no body).
  static constexpr OrderAction startService{"open"};
  static constexpr OrderAction stopService{"close-table"};
  static constexpr OrderAction finishCleaning{"finish-clean"};
  // Waiter calls: POST waiter-calls/{callId}/claim (refused with `code` 409
  // when another device claimed it) and waiter-calls/{callId}/done.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> claimWaiterCall(Api& api, qint64 callId,
                                                                   ApiCallOptions options = {});
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> doneWaiterCall(Api& api, qint64 callId,
                                                                  ApiCallOptions options = {});
  // POST orders/re-open/{id} (no body).
  [[nodiscard]] static QCoro::Task<ApiReply<Order>> reOpen(Api& api, QString id,
                                                           ApiCallOptions options = {});
  // POST orders/confirm-delivery/{id} with `ids` (order-line ids).
  [[nodiscard]] static QCoro::Task<ApiReply<Order>> confirmDelivery(Api& api, Json body, QString id,
                                                                    ApiCallOptions options = {});
  // POST orders/archive/{id} with `value` (true archives, false restores).
  [[nodiscard]] static QCoro::Task<ApiReply<Order>> archive(Api& api, Json body, QString id,
                                                            ApiCallOptions options = {});
  // POST orders/{id}/start-delivery (no body).
  static constexpr OrderAction setDeliveryStatus{"start-delivery"};
  // POST orders/{id}/accept (no body) and orders/{id}/decline, whose body
  // always carries `cancel_observations` (empty text included).
  static constexpr OrderAction acceptOrder{"accept"};
  [[nodiscard]] static QCoro::Task<ApiReply<Order>> declineOrder(Api& api, QString id,
                                                                 QString observations,
                                                                 ApiCallOptions options = {});
  // POST orders/{id}/generate-table-ref (no body).
  static constexpr OrderAction generateTableRef{"generate-table-ref"};
  // PUT orders/{id}/discount, service-percentage, artistic-couvert and
  // cash-change with the caller's body.
  static constexpr OrderPartUpdate applyDiscount{"discount"};
  static constexpr OrderPartUpdate setServicePercentage{"service-percentage"};
  static constexpr OrderPartUpdate setArtisticCouvert{"artistic-couvert"};
  static constexpr OrderPartUpdate setCashChange{"cash-change"};
};

// The calls on order lines. Line ids are integers.
class OrderItemService {
 public:
  // PUT order-items/{itemId} with the line's map: the line as stored.
  [[nodiscard]] static QCoro::Task<ApiReply<OrderItem>> update(Api& api, Json body, qint64 itemId,
                                                               ApiCallOptions options = {});
  // DELETE order-items/{itemId}.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> remove(Api& api, qint64 itemId,
                                                          ApiCallOptions options = {});
  // POST order-items/save-batch/{id} with `items`: the lines created.
  [[nodiscard]] static QCoro::Task<ApiReply<QList<OrderItem>>> saveBatch(
      Api& api, Json body, QString id, ApiCallOptions options = {});
};

// The calls on the add-ons of order lines. Add-on ids are integers.
class OrderItemAdditionalService {
 public:
  // POST order-items-additionals/ with `name`, `value`, `cost`,
  // `additional_id` and `order_items_id`: the add-on as stored.
  [[nodiscard]] static QCoro::Task<ApiReply<OrderItemAdditional>> save(Api& api, Json body,
                                                                       ApiCallOptions options = {});
  // DELETE order-items-additionals/{addOnId}.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> remove(Api& api, qint64 addOnId,
                                                          ApiCallOptions options = {});
};

}  // namespace zunaro
