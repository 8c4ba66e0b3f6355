/*
 * Keeps a paged list of orders in step with the server, the live streams and edits made elsewhere.
 * A load goes through the paged loader, which asks for a page with the holder's own request body
 * and hands the rows to the apply function. Searching and reloading reset the loader before they
 * load. Changes to a single order find its row by id and do nothing when it is not listed. Stream
 * subscriptions are collected in one list, so that disposing and destroying can both end them.
 */
#include "provider/board_orders_provider.h"

#include <utility>

#include "feedback/feedback.h"
#include "provider/dashboard_streams.h"
#include "service/api/api.h"
#include "service/api/api_reply.h"
#include "service/api/order_service.h"
#include "service/api/reply_outcome.h"

namespace zunaro {

BoardOrdersProvider::BoardOrdersProvider(Api& api, DashboardStreams& streams, Feedback& feedback,
                                         OrderFilter filter, PagedListLoader<Order>::Apply apply,
                                         PagedListRules rules, QObject* parent)
    : NotifierDefault(&feedback, parent),
      api_(api),
      streams_(streams),
      feedback_(feedback),
      filter_(std::move(filter)),
      loader_(
          *this, &feedback_,
          [this](int page) { return OrderService::list(api_, requestBody(page)); },
          apply ? std::move(apply)
                : PagedListLoader<Order>::Apply([this](QList<Order> rows, bool replace) {
                    // A replacing page empties the list first; another page goes after the rows
                    // already there, so 20 rows and a page of 20 give 40.
                    if (replace) rows_.clear();
                    rows_.append(std::move(rows));
                  }),
          std::move(rules)) {}

BoardOrdersProvider::~BoardOrdersProvider() {
  dropStreams();
}

void BoardOrdersProvider::dispose() {
  // The subscriptions go first, so no stream event reaches a holder whose loader is already
  // disposed.
  dropStreams();
  // Replies still on their way are dropped.
  loader_.dispose();
  NotifierDefault::dispose();
}

void BoardOrdersProvider::dropStreams() {
  for (const QMetaObject::Connection& subscription : subscriptions_) disconnect(subscription);
  // Emptied because dispose() and the destructor both come here; the second call then finds
  // nothing to disconnect.
  subscriptions_.clear();
}

QCoro::Task<void> BoardOrdersProvider::loadItems() {
  beforeLoad();
  QCoro::Task<bool> loading = loader_.load();
  co_await std::move(loading);
}

QCoro::Task<void> BoardOrdersProvider::searchFilter(OrderFilter filter) {
  try {
    // Stored before the load starts, so that a request body built from filter_ carries the new
    // search.
    filter_ = std::move(filter);
    loader_.reset();
    QCoro::Task<void> load = loadItems();
    co_await std::move(load);
  } catch (const std::exception& error) {
    toast(exceptionText(error), ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<void> BoardOrdersProvider::reload() {
  loader_.reset();
  QCoro::Task<void> load = loadItems();
  co_await std::move(load);
}

QCoro::Task<std::optional<QString>> BoardOrdersProvider::deleteOnServer(Api& api, QString id) {
  try {
    QCoro::Task<ApiReply<Json>> sent = OrderService::remove(api, id);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (reply.ok()) co_return std::nullopt;
    // A refusal and an exception both come back as text, so the caller has one thing to test: an
    // empty optional means deleted.
    co_return refusalText(reply.error(), "erro_excluir_pedido");
  } catch (const std::exception& error) {
    co_return exceptionText(error);
  }
}

int BoardOrdersProvider::indexOf(const QString& id) const {
  for (qsizetype i = 0; i < rows_.size(); ++i)
    if (rows_[i].id == id) return int(i);
  return -1;
}

int BoardOrdersProvider::applyWaiterCall(const WaiterCallChangedEvent& event) {
  const int index = indexOf(event.orderId);
  if (index < 0) return -1;
  // Changed in place and without telling listeners, unlike replaceListed(); the returned row lets
  // the caller do that.
  Order& order = rows_[index];
  order.waiterCallPending = event.pending;
  order.waiterCallId = event.callId;
  order.waiterCallCreatedAt = event.waiterCallCreatedAt;
  return index;
}

bool BoardOrdersProvider::replaceListed(const Order& order) {
  const int index = indexOf(order.id);
  if (index < 0) return false;
  rows_[index] = order;
  notifyListeners();
  return true;
}

void BoardOrdersProvider::keepOrDrop(const Order& order, bool keep) {
  const int index = indexOf(order.id);
  if (index < 0) return;
  if (keep) {
    rows_[index] = order;
  } else {
    rows_.removeAt(index);
  }
  notifyListeners();
}

void BoardOrdersProvider::toast(const QString& message, std::optional<ToastOverlayTypeEnum> type) {
  ToastOptions options;
  options.type = type;
  feedback_.toast(message, std::move(options));
}

}  // namespace zunaro
