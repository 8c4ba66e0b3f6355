#include "provider/order_list_screen_provider.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <utility>

#include "service/api/api.h"
#include "service/api/api_reply.h"
#include "service/api/order_service.h"
#include "singleton/filter_preferences.h"
#include "utils/date_utils_app.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
namespace {

const QString kLoadMoreFailedText =
    QStringLiteral("Não foi possível carregr mais, tente novamente");
const QString kDeleteFailedText =
    QStringLiteral("Não foi possível excluir o pedido, tente mais tarde");
const QString kNotImplementedText = QStringLiteral("Método não implementado ainda");

// page, per_page and status first, then the filter's own keys.
JsonObject listHead(int page, const char* status) {
  JsonObject body;
  body["page"] = page;
  body["per_page"] = OrderListScreenProvider::kPerPage;
  body["status"] = status;
  return body;
}

}  // namespace

OrderListScreenProvider::OrderListScreenProvider(OrderListDeps deps, QObject* parent)
    : NotifierDefault(&deps.feedback, parent),
      api_(deps.api),
      feedback_(deps.feedback),
      askDelete_(std::move(deps.askDelete)),
      filter_(filter_preferences::loadOrderFilter(deps.store, deps.logger)) {
  filter_.setDateInMonth();
}

OrderListScreenProvider::~OrderListScreenProvider() = default;

void OrderListScreenProvider::start() {
  fireAndForget(loadItems());
}

void OrderListScreenProvider::dispose() {
  // Replies still on their way are dropped.
  ++loadGeneration_;
  NotifierDefault::dispose();
}

QCoro::Task<void> OrderListScreenProvider::loadItems() {
  QPointer<OrderListScreenProvider> self(this);
  const quint64 generation = ++loadGeneration_;
  const int page = pagination().page;
  std::optional<QString> failure;
  try {
    if (page == 1) {
      setIsLoading(true);
    } else {
      setIsLoadingMore(true);
    }
    if (!checkFilter()) {
      setIsLoading(false);
      setIsLoadingMore(false);
      Q_EMIT loadEnded();
      co_return;
    }
    QCoro::Task<ApiReply<ApiPage<Order>>> sent = OrderService::list(api_, requestBody(page));
    ApiReply<ApiPage<Order>> reply = co_await std::move(sent);
    if (!self || generation != loadGeneration_) co_return;
    if (reply.ok()) {
      setHasError(false);
      if (page == 1) {
        items_ = std::move(reply.value().rows);
      } else {
        items_.append(std::move(reply.value().rows));
      }
      notifyListeners();
      updatePaginationFrom(reply->pagination);
    } else {
      applyFailure(page, reply.error());
      updatePagination(reply.error().body);
    }
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  if (!self || generation != loadGeneration_) co_return;
  if (failure) {
    toast(*failure, ToastOverlayTypeEnum::error);
    setHasError(true);
  }
  setIsLoading(false);
  setIsLoadingMore(false);
  notifyListeners();
  Q_EMIT loadEnded();
}

void OrderListScreenProvider::applyFailure(int page, const ApiError& error) {
  if (page == 1) {
    setHasError(true);
    return;
  }
  // A later page keeps what is on screen; the user may scroll again.
  if (error.handled || error.kind == ApiErrorKind::Cancelled) return;
  const bool ownMessage = error.kind != ApiErrorKind::Refused || error.serverMessage;
  toast(ownMessage ? error.message : kLoadMoreFailedText, ToastOverlayTypeEnum::warn);
}

void OrderListScreenProvider::onFilter(const OrderFilter& filter) {
  if (&filter != &filter_) filter_ = filter;
  reload();
}

void OrderListScreenProvider::reload() {
  resetPagination();
  fireAndForget(loadItems());
}

void OrderListScreenProvider::loadMore() {
  if (isLoadingMore() || pagination().currentPage >= pagination().lastPage) return;
  fireAndForget(loadItems());
}

int OrderListScreenProvider::indexOf(const QString& id) const {
  for (qsizetype i = 0; i < items_.size(); ++i)
    if (items_[i].id == id) return int(i);
  return -1;
}

void OrderListScreenProvider::putInPlace(const Order& order) {
  const int index = indexOf(order.id);
  if (index < 0) return;
  items_[index] = order;
  notifyListeners();
}

void OrderListScreenProvider::replaceItem(const Order& order) {
  const int index = indexOf(order.id);
  if (index < 0) return;
  if (keepsReturned(order)) {
    items_[index] = order;
  } else {
    items_.removeAt(index);
  }
  notifyListeners();
}

void OrderListScreenProvider::popUpMenuClick(const Order& order, int index, const QString& action) {
  if (action == QStringLiteral("delete")) {
    alertDelete(order, index);
    return;
  }
  toast(kNotImplementedText, ToastOverlayTypeEnum::error);
}

void OrderListScreenProvider::alertDelete(const Order& order, int index) {
  QPointer<OrderListScreenProvider> self(this);
  auto confirmed = [self, order] {
    if (self) fireAndForget(self->deleteOrder(order));
  };
  if (askDelete_) {
    askDelete_(order, index, std::move(confirmed));
  } else {
    confirmed();
  }
}

QCoro::Task<void> OrderListScreenProvider::deleteOrder(Order order) {
  const int index = indexOf(order.id);
  if (index < 0) co_return;
  QPointer<OrderListScreenProvider> self(this);
  Order removed = items_.takeAt(index);
  notifyListeners();
  try {
    QCoro::Task<ApiReply<Json>> sent = OrderService::remove(api_, removed.id);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self) co_return;
    if (reply.ok()) co_return;
    const ApiError& error = reply.error();
    const bool ownMessage = error.kind != ApiErrorKind::Refused || error.serverMessage;
    // A reload may have brought it back meanwhile: never twice.
    if (indexOf(removed.id) < 0) {
      items_.insert(std::min<qsizetype>(index, items_.size()), std::move(removed));
      notifyListeners();
    }
    if (!error.handled) toast(ownMessage ? error.message : kDeleteFailedText, std::nullopt);
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), std::nullopt);
  }
}

void OrderListScreenProvider::toast(const QString& message,
                                    std::optional<ToastOverlayTypeEnum> type) {
  if (isDisposed()) return;
  ToastOptions options;
  options.type = type;
  feedback_.toast(message, std::move(options));
}

// ---- closed orders ------------------------------------------------------------

ClosedOrdersScreenProvider::ClosedOrdersScreenProvider(OrderListDeps deps, QObject* parent)
    : OrderListScreenProvider(std::move(deps), parent) {
  start();
}

Json ClosedOrdersScreenProvider::requestBody(int page) const {
  JsonObject body = listHead(page, "closed");
  for (const auto& entry : filter().toMap()) {
    if (entry.key() == "sort_by") continue;
    body[entry.key()] = entry.value();
  }
  // Most recently closed first, whatever the board's own sort order.
  body["sort_by"] = "closeDateDesc";
  return Json(std::move(body));
}

bool ClosedOrdersScreenProvider::checkFilter() {
  if (!DateUtilsApp::isValidFullDateTime(filter().dateIni.value_or(QString()))) {
    toast(QStringLiteral("Informe a data inicial válida"), ToastOverlayTypeEnum::warn);
    return false;
  }
  if (!DateUtilsApp::isValidFullDateTime(filter().dateEnd.value_or(QString()))) {
    toast(QStringLiteral("Informe a data final válida"), ToastOverlayTypeEnum::warn);
    return false;
  }
  return true;
}

bool ClosedOrdersScreenProvider::keepsReturned(const Order& order) const {
  // Reopened orders have left the closed list.
  return order.closeDate.has_value();
}

// ---- archived orders ----------------------------------------------------------

ArchivedOrdersScreenProvider::ArchivedOrdersScreenProvider(OrderListDeps deps, QObject* parent)
    : OrderListScreenProvider(std::move(deps), parent) {
  start();
}

Json ArchivedOrdersScreenProvider::requestBody(int page) const {
  JsonObject body = listHead(page, "archived");
  for (const auto& entry : filter().toMap()) body[entry.key()] = entry.value();
  return Json(std::move(body));
}

bool ArchivedOrdersScreenProvider::keepsReturned(const Order& order) const {
  return !order.closeDate.has_value() && order.archived &&
         order.status != QStringLiteral("canceled");
}

void ArchivedOrdersScreenProvider::popUpMenuClick(const Order& order, int index,
                                                  const QString& action) {
  if (action == QStringLiteral("update")) {
    openRegister(order);
    return;
  }
  OrderListScreenProvider::popUpMenuClick(order, index, action);
}

void ArchivedOrdersScreenProvider::openRegister(const Order& order) {
  try {
    if (openRegister_) openRegister_(order);
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

void ArchivedOrdersScreenProvider::onSaved(const std::optional<Order>& order) {
  if (!order) {
    reload();
    return;
  }
  putInPlace(*order);
}

}  // namespace zunaro
