/*
 * Loads, pages and edits the closed and archived order lists, which share one base class. The base
 * keeps the filter, the rows and the paged loader; the subclasses supply the request body and the
 * test that decides whether a changed order still belongs in the list. Rows enter through the
 * loader's callback and are later found by order id. A delete takes the row out at once and puts
 * it back when the request fails.
 */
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

// A failed later page keeps the rows and says so; the paging is read from a
// failure too. The dates are checked before anything is sent.
PagedListRules orderListRules(std::function<bool()> mayLoad, std::function<void()> ended) {
  PagedListRules rules = PagedListRules::warnOnLaterPage(kLoadMoreFailedText);
  rules.exceptionErrorPage = PagedListRules::ExceptionPage::Any;
  rules.mayLoad = std::move(mayLoad);
  rules.ended = std::move(ended);
  return rules;
}

// page, per_page and status first, then the filter's own keys.
JsonObject listHead(int page, const char* status) {
  JsonObject body;
  body["page"] = page;
  body["per_page"] = OrderListScreenProvider::kPerPage;
  body["status"] = status;
  return body;
}

}  // namespace

// The loader gets callbacks that run later: one builds and sends a page's request, one replaces or
// appends the rows, one checks the filter. Loading does not start here, because requestBody comes
// from the subclass and is not in place until the subclass's own constructor runs; that one calls
// start().
OrderListScreenProvider::OrderListScreenProvider(OrderListDeps deps, QObject* parent)
    : NotifierDefault(&deps.feedback, parent),
      api_(deps.api),
      feedback_(deps.feedback),
      askDelete_(std::move(deps.askDelete)),
      filter_(filter_preferences::loadOrderFilter(deps.store, deps.logger)),
      loader_(
          *this, &feedback_,
          [this](int page) { return OrderService::list(api_, requestBody(page)); },
          [this](QList<Order> rows, bool replace) {
            // A first page or a reload replaces the rows; a later page is added below them.
            if (replace) items_.clear();
            items_.append(std::move(rows));
          },
          orderListRules([this] { return checkFilter(); }, [this] { Q_EMIT loadEnded(); })),
      removal_(items_, [](const Order& order) { return order.id; }) {
  filter_.setDateInMonth();
}

OrderListScreenProvider::~OrderListScreenProvider() = default;

void OrderListScreenProvider::start() {
  fireAndForget(loadItems());
}

void OrderListScreenProvider::dispose() {
  // Replies still on their way are dropped.
  loader_.dispose();
  NotifierDefault::dispose();
}

QCoro::Task<void> OrderListScreenProvider::loadItems() {
  QCoro::Task<bool> loading = loader_.load();
  co_await std::move(loading);
}

void OrderListScreenProvider::onFilter(const OrderFilter& filter) {
  // The caller may pass this provider's own filter after changing it in place; then there is
  // nothing to copy and only the reload is needed.
  if (&filter != &filter_) filter_ = filter;
  reload();
}

void OrderListScreenProvider::reload() {
  loader_.reload();
}

void OrderListScreenProvider::loadMore() {
  loader_.loadMore();
}

int OrderListScreenProvider::indexOf(const QString& id) const {
  return removal_.indexOf(id);
}

// Updates the row without asking keepsReturned, unlike replaceItem, so the order stays listed
// whatever its new state. An id not in the list changes nothing and notifies nobody.
void OrderListScreenProvider::putInPlace(const Order& order) {
  const int index = indexOf(order.id);
  if (index < 0) return;
  items_[index] = order;
  notifyListeners();
}

void OrderListScreenProvider::replaceItem(const Order& order) {
  const int index = indexOf(order.id);
  if (index < 0) return;
  // An order that no longer fits the list, such as a reopened one among the closed orders, loses
  // its row instead of being updated.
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
  // The answer may come long after this call, so the closure holds its own copy of the order and a
  // pointer that turns null when the provider is destroyed. Without a question to ask, the delete
  // runs at once.
  auto confirmed = [self, order] {
    if (self) fireAndForget(self->deleteOrder(order));
  };
  if (askDelete_) {
    askDelete_(order, index, std::move(confirmed));
  } else {
    confirmed();
  }
}

// Takes the order by value, since a reference could dangle once the coroutine is suspended.
QCoro::Task<void> OrderListScreenProvider::deleteOrder(Order order) {
  auto taken = removal_.take(order.id);
  // Nothing is taken when the row is already gone, so confirming the same delete twice sends one
  // request.
  if (!taken) co_return;
  QPointer<OrderListScreenProvider> self(this);
  notifyListeners();
  std::optional<QString> message;
  try {
    QCoro::Task<ApiReply<Json>> sent = OrderService::remove(api_, taken->row.id);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || reply.ok()) co_return;
    const ApiError& error = reply.error();
    // A refusal without a message from the server gets the general delete text; other failures
    // show their own message. An error already handled elsewhere shows none, yet the row still
    // goes back.
    const bool ownMessage = error.kind != ApiErrorKind::Refused || error.serverMessage;
    if (!error.handled) message = ownMessage ? error.message : kDeleteFailedText;
  } catch (const std::exception& error) {
    message = QString::fromUtf8(error.what());
  }
  if (!self) co_return;
  // Back on a refusal and on an exception alike: the server may still hold it.
  if (removal_.putBack(std::move(*taken))) notifyListeners();
  if (message) toast(*message, std::nullopt);
}

void OrderListScreenProvider::toast(const QString& message,
                                    std::optional<ToastOverlayTypeEnum> type) {
  // A reply can arrive after the screen was disposed, and its message is then dropped.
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
    // The filter's sort order is left out here because this list sets a fixed one below; the
    // archived list sends the filter's own.
    if (entry.key() == "sort_by") continue;
    body[entry.key()] = entry.value();
  }
  // Most recently closed first, whatever the board's own sort order.
  body["sort_by"] = "closeDateDesc";
  return Json(std::move(body));
}

// Both dates must be full date-times, and a missing one is checked as an empty text. The start
// date comes first, so two bad dates give one warning.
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

// All three conditions must hold: closing, unarchiving or canceling an order each takes it off
// this list.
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
  // Actions other than "update" fall back to the base, which knows "delete" and answers the rest
  // with the not-implemented toast.
  OrderListScreenProvider::popUpMenuClick(order, index, action);
}

void ArchivedOrdersScreenProvider::openRegister(const Order& order) {
  try {
    if (openRegister_) openRegister_(order);
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

// Without a returned order it is unknown which row changed, so the list is loaded again; otherwise
// only that row is updated.
void ArchivedOrdersScreenProvider::onSaved(const std::optional<Order>& order) {
  if (!order) {
    reload();
    return;
  }
  putInPlace(*order);
}

}  // namespace zunaro
