#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "standin_reply.h"

namespace standin {

class StandinServer;
struct StandinRequest;

// The stand-in's orders: every order with its lines, add-ons, payments and
// waiter call, per company, served on the order, order-line and add-on routes
// and announced on the company's live channel after each change.
//
// Orders are kept as the JSON maps the client reads, each with every key
// present (is_open included), in a vector that only grows (a deletion is
// soft), with a small summary per order that the list requests filter and
// sort on, so a page out of thousands of orders is cheap.
//
//   StandinOrders& orders = server.orders();
//   orders.order("9b1c0d3e-0000-4000-8000-000000000110")   // the map as stored
//   orders.simulate(1, "waiter_call");                     // another device's act
//   orders.generate(1, 5000);                              // benchmark store
//   orders.setCloseBatchSkip(id, "Pedido em uso");         // close-batch skips it
class StandinOrders {
 public:
  explicit StandinOrders(StandinServer& server);

  // Loads the seed (the store's "orders" value, relative dates resolved at
  // `now`), replacing every order. The constructor loads it at start.
  void loadSeed(const QJsonArray& seed, const QDateTime& now);

  // The order as stored, or an empty map for an unknown id.
  QJsonObject order(const QString& id) const;
  int count() const { return int(orders_.size()); }
  // Ids of the company's orders, deleted ones included, in store order.
  QStringList ids(qint64 companyId) const;

  // What another device does, applied to the store and published: "online_order"
  // and "online_table_order" (a customer's pending online-menu order arrives),
  // "waiter_call" (a customer calls the waiter at an open table), "table_opened"
  // (a free table is opened elsewhere), "order_updated" (a line is added to an
  // open order). Answers the order concerned; empty when `what` is unknown or
  // the company has no order it could happen to.
  QJsonObject simulate(qint64 companyId, const QString& what);
  // Adds `count` open orders with lines (announced to no one). Answers how
  // many orders the company has afterwards.
  int generate(qint64 companyId, int count);
  // Past business for the demo: `perDay` closed orders on each of the last
  // `days` days (today included, never later than now), with payments, and
  // an archived one every few. Answers how many orders it added.
  int addHistory(qint64 companyId, int days, int perDay);
  // `count` closed orders (none archived) closed between today's midnight
  // and now, each with one payment of its whole total and no surcharge.
  // Answers how many orders it added.
  int generateClosed(qint64 companyId, int count);
  // One open counter order of `lines` lines (the demo's long order);
  // answers its id.
  QString addLargeOrder(qint64 companyId, int lines);
  // orders/close-batch leaves the order open with this reason; an empty
  // reason takes the switch off.
  void setCloseBatchSkip(const QString& orderId, const QString& reason);
  // The open table order with one line of every shape (the seed file
  // "order_line_shapes"), added for the company once, dates taken from now.
  // Answers its id; empty without the seed file.
  QString addLineShapes(qint64 companyId);
  // The online-menu orders of the seed file "online_menu_orders" (a pending
  // take-away order paid online with a coupon, a pending delivery whose
  // client has neither phone nor uuid), added for the company once, dates
  // taken from now. Answers their ids in file order.
  QStringList addOnlineMenuOrders(qint64 companyId);
  // Two open counter orders for the payment dialog: one whose client has a
  // prepaid balance of `prepaidBalance`, one whose client may buy on credit.
  // Answers their ids (prepaid first).
  QStringList addPaymentShapes(qint64 companyId, double prepaidBalance = 80.0);
  // Puts a changed order in place as it is (tests set up odd states this
  // way); nothing is published.
  void replace(const QJsonObject& order) { put(order); }
  // What is left to pay on an order: its lines, add-ons, service, cover
  // and delivery, less its discount and payments.
  static double openAmount(const QJsonObject& order);
  // PUT order-items/{id} refuses (422) with this message and the line as
  // stored in `data`; an empty message takes the switch off.
  void setRefuseLineEdits(const QString& message) { refuseLineEdits_ = message; }
  // orders/{id}/transfer-items moves the lines but answers without the
  // origin order (only the target).
  void setTransferWithoutOrigin(bool on) { transferWithoutOrigin_ = on; }
  // The kitchen state kds/orders/{id}/fire gives the lines it fires:
  // "pending" (the default) or, as a kitchen that starts at once, "preparing".
  void setKdsFireStatus(const QString& status) { kdsFireStatus_ = status; }
  // The open table of the seed file "kitchen_order": lines with and without
  // a product sector, one not sent to the kitchen, one delivered, one queued
  // and one being prepared. Added for the company once; answers its id
  // (empty without the seed file).
  QString addKitchenOrder(qint64 companyId);

  // A long audit trail for an order: `count` name changes, one second apart,
  // older than everything already on its trail (paging tests, the demo).
  void addAuditEntries(const QString& orderId, int count);

  // The list request body of orders/list, answered as the paged `data`.
  QJsonObject list(qint64 companyId, const QJsonObject& body) const;

  // Reports over the store (standin_order_reports.cpp), answered as the
  // paged `data`. reports/orders: the company's orders (deleted ones left
  // out) whose event date lies in `start_date`..`end_date` (UTC), narrowed
  // by `status` (null: any), `origin`, `client_ids`, `attendant_ids` (empty
  // lists narrow nothing), `payment_methods` and `product_query` (a line
  // name containing it, any case), latest first.
  QJsonObject reportOrders(qint64 companyId, const QJsonObject& body) const;
  // reports/partial-payments: the payments in the period on orders not
  // fully paid, newest first; `not_reported` false leaves out payments
  // without a method, `only_opened` true those of closed orders;
  // `payment_methods` narrows by method.
  QJsonObject partialPayments(qint64 companyId, const QJsonObject& body) const;
  // Two open orders paid in part (the demo's partial payments): one with a
  // payment by the first method with observations and one without a method,
  // one with a payment by the second method. Answers their ids.
  QStringList addPartialPayments(qint64 companyId);
  // `count` orders for the orders report over the last two days, of every
  // state it shows: pending, opened, delivering, withdrawal, canceled,
  // closed and archived; system and online-menu origins; discounts,
  // service, delivery values, a client and a retroactive event date every
  // few. Answers how many orders it added.
  int addReportOrders(qint64 companyId, int count);

 private:
  // The fields the list requests look at, kept beside each order.
  struct Summary {
    qint64 companyId{};
    QString id;
    QString nameKey;        // name, lower case
    QString sortKey;        // name key with its numbers padded, so 2 sorts before 10
    QString clientNameKey;  // client's name, lower case
    QString clientId;
    QString status;  // lower case
    QString origin;  // lower case
    QString orderType;
    bool isOpen{};
    bool needsCleaning{};
    bool archived{};
    bool deleted{};
    bool closed{};
    QDateTime createdAt;
    QDateTime closeDate;
    QDateTime deletedAt;
    QList<qint64> paymentMethodIds;  // of the order's payments
  };
  enum class ListKind { Orders, Tables, Deleted };
  // Who calls: the signed-in user and the company whose orders they see.
  struct Caller {
    qint64 userId{};
    qint64 companyId{};
    QJsonObject user;
  };
  using CallerHandler = std::function<StandinReply(const StandinRequest&, const Caller&)>;
  using OrderHandler =
      std::function<StandinReply(const StandinRequest&, const Caller&, QJsonObject order)>;

  // A route that needs a valid token (401 without) and, when `alias` is not
  // empty, that permission (403 without).
  void onCall(const QByteArray& method, const QString& pattern, const QString& alias,
              CallerHandler handler);
  // As onCall, for a route whose first argument is an order id of the
  // caller's company (404 otherwise; 410 once it was deleted).
  void onOrder(const QByteArray& method, const QString& pattern, const QString& alias,
               OrderHandler handler);
  static bool allows(const Caller& caller, const QString& alias);

  void addRoutes();
  void addOrderActionRoutes();
  void addLineRoutes();
  void addControlRoutes();
  void addPaymentRoutes();
  void addQuickSaleRoutes();
  // payment-gateway (GET, POST, DELETE) and PUT configurations/.
  void addSettingsRoutes();
  void addDeliveryRoutes();  // standin_delivery_routes.cpp
  // POST configurations/printers/network (add, or change by `id`).
  void addPrinterRoutes();
  // payments/{id}/refund (online payments) and DELETE payments/{id} (others,
  // while the order is open): the payment leaves its order.
  StandinReply changePayment(const StandinRequest& request, const Caller& caller, bool refund);

  // Store.
  qsizetype indexOf(const QString& id) const { return index_.value(id, -1); }
  // Appends a new order (keys completed, ids given to lines and add-ons).
  QJsonObject insert(QJsonObject order);
  // Puts the changed order in place with updated_at bumped.
  QJsonObject put(QJsonObject order);
  void indexLines(const QJsonObject& order);
  static Summary summarise(const QJsonObject& order);
  QJsonObject completeOrder(QJsonObject order) const;
  QJsonObject completeLine(QJsonObject line, const QJsonObject& order);
  QJsonObject completeAddOn(QJsonObject addOn, qint64 lineId, qint64 usersId,
                            const QString& createdAt);
  QJsonObject paymentMethod(qint64 id) const;
  QJsonObject publicUser(qint64 id) const;
  QString newOrderId();

  // Changes shared by several routes.
  // Closes with the payment (none when empty); a fixed table comes back free.
  // `announce`: publish the update (a quick sale has its own event).
  QJsonObject closeOrder(QJsonObject order, const QJsonObject& payment, bool isCredit,
                         bool needsCleaning, bool announce = true);
  QJsonObject newFreeTable(const QJsonObject& closedTable, bool needsCleaning);
  // The order that holds a closed table's place now (free or in service), or
  // an empty object when the place is gone.
  QJsonObject placeOf(const QJsonObject& closedTable) const;
  QJsonObject addLines(const QString& orderId, const QJsonArray& lines, qint64 usersId,
                       QJsonArray* created);

  // Lists: the paged `data` of orders/list, orders/list-table and
  // orders/deleted/list.
  QJsonObject page(qint64 companyId, const QJsonObject& body, ListKind kind) const;

  // Events.
  void publishCreated(const QJsonObject& order);
  void publishUpdated(const QJsonObject& order, const QString& reason,
                      const QJsonArray& newItems = {});
  void publishWaiterCall(const QJsonObject& order, const QString& action);

  // Audit trail (standin_audit_logs.cpp).
  struct AuditChange {
    QString field;
    QJsonValue before;
    QJsonValue after;
  };
  struct AuditEntry {
    qint64 id{};
    QString entityType;
    QString action;
    QList<AuditChange> changes;  // in the server's order
    QJsonObject snapshot;
    qint64 actorId{};  // 0: a removed user
    QString device;
    QDateTime createdAt;
  };
  void addAuditRoutes();
  void addKdsRoutes();  // standin_kds_routes.cpp
  // The entries for what changed from `before` (empty: a new order) to
  // `after`, when a signed-in caller made the change.
  void recordAudit(const QJsonObject& before, const QJsonObject& after);
  void seedAuditTrail(const QJsonObject& order);
  void addAudit(const QString& orderId, AuditEntry entry);
  QJsonObject auditActor(qint64 userId) const;
  QByteArray auditEntryJson(const AuditEntry& entry) const;

  StandinServer& server_;
  std::vector<QJsonObject> orders_;
  std::vector<Summary> summaries_;
  QHash<QString, qsizetype> index_;
  QHash<qint64, QString> lineOrder_;  // line id -> order id
  QHash<qint64, qint64> addOnLine_;   // add-on id -> line id
  QHash<qint64, QString> callOrder_;  // waiter call id -> order id
  QSet<qint64> claimedCalls_;
  QSet<qint64> finishedCalls_;
  QHash<QString, QString> quickSales_;  // local_id -> order id
  QHash<QString, QString> skipReasons_;
  QString refuseLineEdits_;
  QString kdsFireStatus_{QStringLiteral("pending")};
  qint64 nextTicketId_{1};
  QHash<QString, QJsonObject> paymentReplies_;  // local_id -> first reply's data
  bool barePaymentReply_{false};
  bool transferWithoutOrigin_{false};
  qint64 nextLineId_{1};
  qint64 nextAddOnId_{1};
  qint64 nextPaymentId_{1};
  qint64 nextCallId_{1};
  int orderCounter_{0};
  QHash<QString, std::vector<AuditEntry>> audits_;  // order id -> entries, oldest first
  qint64 nextAuditId_{1};
  qint64 auditUserId_{0};  // the caller of the route running now
  // While items move between orders: the source's and the target's names.
  std::optional<std::pair<QString, QString>> auditTransfer_;
  QString auditDevice_;
};

// The server's date text for a moment: "2026-12-15T10:00:00.000000Z".
QString standinDateText(const QDateTime& moment);
// The moment of such a text (or any ISO text); invalid when it is none.
QDateTime standinDate(const QString& text);

}  // namespace standin
