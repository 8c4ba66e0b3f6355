#include "provider/opened_orders_widget_provider.h"

#include <QKeyEvent>
#include <QPointer>

#include <algorithm>
#include <exception>
#include <utility>

#include "feedback/feedback.h"
#include "provider/dashboard_streams.h"
#include "service/api/api.h"
#include "service/api/api_reply.h"
#include "singleton/filter_preferences.h"
#include "singleton/preferences_store.h"
#include "utils/fire_and_forget.h"
#include "utils/json.h"

namespace zunaro {
namespace {
const QString kLoadMoreFailed = QStringLiteral("Não foi possível carregr mais, tente novamente");

bool isModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
      return true;
    default:
      return false;
  }
}
// Text a scanner types into a code: no control characters (a keypad Enter
// types "\r", an arrow key nothing).
bool isPrintable(const QString& text) {
  if (text.isEmpty()) return false;
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

// Rule 2 of the live update and the order view's hand-back: the order has
// left the open orders.
bool hasLeftOpenOrders(const Order& order) {
  return order.closeDate.has_value() || order.archived ||
         order.status == QStringLiteral("canceled");
}

bool isFreeTable(const Order& order) {
  return order.orderType == OrderTypeEnum::table && !order.isOpen && !order.needsCleaning;
}

// Transport failures are the ones where older data beats an error page; a
// server that answered is not "offline".
bool isTransportFailure(const ApiError& error) {
  return error.kind == ApiErrorKind::Transport || error.kind == ApiErrorKind::TimedOut;
}

}  // namespace
ScannerKey ScannerKey::fromEvent(const QKeyEvent& event) {
  ScannerKey key;
  key.key = event.key();
  key.text = event.text();
  key.isPress = event.type() == QEvent::KeyPress;
  key.isRepeat = event.isAutoRepeat();
  key.isKeypad = event.modifiers().testFlag(Qt::KeypadModifier);
  return key;
}

OpenedOrdersWidgetProvider::OpenedOrdersWidgetProvider(OpenedOrdersDeps deps, QObject* parent)
    : BoardOrdersProvider(
          deps.api, deps.streams, deps.feedback,
          filter_preferences::loadOrderFilter(deps.store, deps.logger),
          [this](QList<Order> rows, bool replace) { applyPage(std::move(rows), replace); },
          loadRules(this), parent),
      store_(deps.store),
      stopNotifySong_(std::move(deps.stopNotifySong)),
      clock_(std::move(deps.clock)),
      cache_(deps.store, clock_, rows_, filter_),
      batch_(*this, *this, deps.api, deps.feedback) {
  fireAndForget(loadItems());
  listen(&DashboardStreams::newOrder, &OpenedOrdersWidgetProvider::onNewOrder);
  listen(&DashboardStreams::orderUpdated, &OpenedOrdersWidgetProvider::onOrderUpdated);
  listen(&DashboardStreams::waiterCallChanged, &OpenedOrdersWidgetProvider::onWaiterCallChanged);
  // What the live channel missed while it was down.
  listen(&DashboardStreams::resubscribed, &OpenedOrdersWidgetProvider::search);
}

OpenedOrdersWidgetProvider::~OpenedOrdersWidgetProvider() {
  if (!isDisposed()) flushCache();
}

void OpenedOrdersWidgetProvider::dispose() {
  // The last changes reach the copy before the holder goes.
  if (!isDisposed()) flushCache();
  BoardOrdersProvider::dispose();
}

// ---- loading ---------------------------------------------------------------

JsonObject OpenedOrdersWidgetProvider::openOrdersQuery(int page, int perPage) {
  JsonObject body;
  body["class"] = "opened_order";
  body["page"] = page;
  body["per_page"] = perPage;
  body["status"] = "opened";
  JsonArray types;
  for (const char* type : {"withdrawal", "delivery", "local", "table"}) types.emplace_back(type);
  body["order_types"] = std::move(types);
  body["is_open"] = true;
  return body;
}

Json OpenedOrdersWidgetProvider::requestBody(int page) const {
  JsonObject body = openOrdersQuery(page, kPerPage);
  body["show_needs_cleaning"] = true;
  for (const auto& entry : filter_.toMap()) body[entry.key()] = entry.value();
  return Json(std::move(body));
}

// Static: the rules are made before the holder is built; they run only
// once it is.
PagedListRules OpenedOrdersWidgetProvider::loadRules(OpenedOrdersWidgetProvider* self) {
  PagedListRules rules = PagedListRules::warnOnLaterPage(kLoadMoreFailed);
  rules.firstPage = PagedListRules::FirstPage::Hook;
  rules.firstPageHook = [self](const ApiError* error) { self->applyFirstPageFailure(error); };
  rules.exceptionErrorPage = PagedListRules::ExceptionPage::Any;
  // The copy on screen is no reason for the loading view; a search is. (The
  // loader notifies once for its flags and hooks.)
  rules.firstPageFlag = [self](bool on) {
    self->setIsLoading(on && (self->rows_.isEmpty() || !self->filter_.isEmpty()));
  };
  rules.ended = [self] { Q_EMIT self->loadEnded(); };
  return rules;
}

QCoro::Task<void> OpenedOrdersWidgetProvider::loadItems(bool reset) {
  if (reset) loader_.reset();
  QCoro::Task<void> loading = BoardOrdersProvider::loadItems();
  co_await std::move(loading);
}

void OpenedOrdersWidgetProvider::beforeLoad() {
  stopSong();
  if (pagination().page == 1 && rows_.isEmpty() && filter_.isEmpty()) _loadFromCache();
}

void OpenedOrdersWidgetProvider::applyPage(QList<Order> rows, bool replace) {
  isOfflineData_ = false;
  bannerDismissed_ = false;
  cachedAt_ = nowFrom(clock_);
  if (replace) {
    resetItems(std::move(rows));
  } else {
    appendItems(std::move(rows));
  }
  cache_.save();
}

void OpenedOrdersWidgetProvider::applyFirstPageFailure(const ApiError* error) {
  // Orders on screen (the copy, or an earlier page 1) stay; with none, the
  // error view.
  if (rows_.isEmpty()) {
    setHasError(true);
    return;
  }
  // An exception (its toast shown) or the user's own cancel: nothing more.
  if (!error || error->kind == ApiErrorKind::Cancelled) return;
  if (isTransportFailure(*error)) {
    isOfflineData_ = true;
  } else if (!error->handled) {
    toast(error->message, ToastOverlayTypeEnum::warn);
  }
}

// ---- offline display ---------------------------------------------------------------

void OpenedOrdersWidgetProvider::setIsOfflineData(bool value) {
  isOfflineData_ = value;
  notifyListeners();
}

void OpenedOrdersWidgetProvider::dismissOfflineBanner() {
  bannerDismissed_ = true;
  notifyListeners();
}

bool OpenedOrdersWidgetProvider::_loadFromCache() {
  std::optional<OpenedOrdersOfflineCache::CachedOrders> cached = cache_.read();
  if (!cached) return false;
  resetItems(std::move(cached->orders));
  cachedAt_ = cached->cachedAt;
  notifyListeners();
  return true;
}

void OpenedOrdersWidgetProvider::setItems(QList<Order> items) {
  resetItems(std::move(items));
  notifyListeners();
}

void OpenedOrdersWidgetProvider::addItems(const QList<Order>& items) {
  appendItems(items);
  notifyListeners();
}

// ---- list edits --------------------------------------------------------------
// Every change of rows_ goes through these, so the view copies and repaints
// only the rows concerned; rows_ itself is never shared with the view, so
// no change detaches (copies) it.

void OpenedOrdersWidgetProvider::edited(const ListEdit& edit) {
  if (isDisposed()) return;
  // The list loader holds back change notices while it applies a page; the
  // row edits must still reach the view, in order.
  const bool held = signalsBlocked();
  blockSignals(false);
  Q_EMIT itemsEdited(edit);
  blockSignals(held);
}

void OpenedOrdersWidgetProvider::resetItems(QList<Order> items) {
  rows_ = std::move(items);
  edited(ListEdit::reset());
}

void OpenedOrdersWidgetProvider::appendItems(QList<Order> rows) {
  if (rows.isEmpty()) return;
  const int first = int(rows_.size());
  rows_.append(std::move(rows));
  edited(ListEdit::inserted(first, int(rows_.size()) - first));
}

void OpenedOrdersWidgetProvider::itemChanged(int index) {
  edited(ListEdit::changed(index, 1));
}

void OpenedOrdersWidgetProvider::allItemsChanged() {
  if (!rows_.isEmpty()) edited(ListEdit::changed(0, int(rows_.size())));
}

void OpenedOrdersWidgetProvider::setMarked(int row, bool marked) {
  rows_[row].isSelected = marked;
  itemChanged(row);
}

void OpenedOrdersWidgetProvider::clearMarks() {
  for (Order& item : rows_) item.isSelected = false;
  allItemsChanged();
}

int OpenedOrdersWidgetProvider::removeItemsIf(const std::function<bool(const Order&)>& match) {
  // From the end, one edit per run of neighbours: the rows named by each
  // edit are still the view's rows when it applies them in order.
  int removed = 0;
  qsizetype end = rows_.size();
  while (end > 0) {
    if (!match(rows_[end - 1])) {
      --end;
      continue;
    }
    qsizetype start = end - 1;
    while (start > 0 && match(rows_[start - 1])) --start;
    rows_.remove(start, end - start);
    edited(ListEdit::removed(int(start), int(end - start)));
    removed += int(end - start);
    end = start;
  }
  return removed;
}

// ---- live events -------------------------------------------------------------

void OpenedOrdersWidgetProvider::onNewOrder(const Order& order) {
  if (order.isOnlineMenuPending() || isFreeTable(order)) return;
  _addOrderToList(order);
}

void OpenedOrdersWidgetProvider::onOrderUpdated(const Order& order) {
  if (order.origin == QStringLiteral("online_menu")) return;
  if (order.deletedAt || hasLeftOpenOrders(order) || isFreeTable(order)) {
    removeAll(order.id);
    return;
  }
  if (order.orderType == OrderTypeEnum::table && indexOf(order.id) < 0) {
    _addOrderToList(order);
    return;
  }
  _updateOrderInList(order);
}

void OpenedOrdersWidgetProvider::onWaiterCallChanged(const WaiterCallChangedEvent& event) {
  const int index = applyWaiterCall(event);
  if (index < 0) return;
  itemChanged(index);
  notifyListeners();
  cache_.save();
}

void OpenedOrdersWidgetProvider::_addOrderToList(const Order& order) {
  guarded(
      [&] {
        if (indexOf(order.id) >= 0) return;
        appendItems({order});
        notifyListeners();
        cache_.save();
      },
      ToastOverlayTypeEnum::error);
}

void OpenedOrdersWidgetProvider::_updateOrderInList(const Order& order) {
  guarded(
      [&] {
        const int index = indexOf(order.id);
        if (index < 0) return;
        rows_[index] = order;
        itemChanged(index);
        notifyListeners();
        cache_.save();
      },
      ToastOverlayTypeEnum::error);
}

void OpenedOrdersWidgetProvider::removeAll(const QString& id) {
  // Most closed or deleted orders were never on this tab.
  if (removeItemsIf([&id](const Order& order) { return order.id == id; }) == 0) return;
  notifyListeners();
  cache_.save();
}

// ---- order view hand-back and delete ----------------------------------------

void OpenedOrdersWidgetProvider::replaceItem(const Order& order) {
  const int index = indexOf(order.id);
  if (index < 0) return;
  if (hasLeftOpenOrders(order)) {
    rows_.removeAt(index);
    edited(ListEdit::removed(index, 1));
  } else {
    rows_[index] = order;
    itemChanged(index);
  }
  notifyListeners();
  cache_.save();
}

QCoro::Task<void> OpenedOrdersWidgetProvider::_deleteOrder(Order order) {
  const int index = indexOf(order.id);
  if (index < 0) co_return;
  QPointer<OpenedOrdersWidgetProvider> self(this);
  Order removed = rows_.takeAt(index);
  edited(ListEdit::removed(index, 1));
  notifyListeners();
  cache_.save();
  QCoro::Task<std::optional<QString>> sent = deleteOnServer(api_, removed.id);
  const std::optional<QString> failure = co_await std::move(sent);
  if (!self || !failure) co_return;
  // A reload may have brought it back meanwhile: never twice.
  if (indexOf(removed.id) < 0) {
    const int at = int(std::min<qsizetype>(index, rows_.size()));
    rows_.insert(at, std::move(removed));
    edited(ListEdit::inserted(at, 1));
    notifyListeners();
    cache_.save();
  }
  toast(*failure, std::nullopt);
}
// ---- card actions ------------------------------------------------------------------

void OpenedOrdersWidgetProvider::removeDeclined(const Order& order) {
  if (removeItemsIf([&order](const Order& item) { return item.id == order.id; }) == 0) return;
  notifyListeners();
}

void OpenedOrdersWidgetProvider::onOrderSaved(const std::optional<Order>& order, bool isNew) {
  if (!order) {
    search();
    return;
  }
  if (indexOf(order->id) >= 0) {
    _updateOrderInList(*order);
  } else if (isNew) {
    _addOrderToList(*order);
  }
}

void OpenedOrdersWidgetProvider::setSortType(OrderSortType type) {
  filter_.sortBy = type;
  filter_preferences::saveOrderSort(store_, filter_);
  search();
}

void OpenedOrdersWidgetProvider::search() {
  fireAndForget(loadItems(true));
}

// ---- search and scanner ----------------------------------------------------------

void OpenedOrdersWidgetProvider::onchangeDescription(const QString& text) {
  searchText_ = text;
  filter_.name = text;
  notifyListeners();
}

void OpenedOrdersWidgetProvider::handleKeyEvent(const QKeyEvent& event) {
  handleKeyEvent(ScannerKey::fromEvent(event));
}

void OpenedOrdersWidgetProvider::handleKeyEvent(const ScannerKey& key) {
  // A modifier is part of the key it modifies (a scanner's Shift for an
  // upper-case letter), not a key of the code.
  if (!key.isPress || key.isRepeat || isModifierKey(key.key)) return;
  const QDateTime now = nowFrom(clock_);
  if (lastKeyTime_) {
    const qint64 gap = lastKeyTime_->msecsTo(now);
    if (gap < 0 || gap > kScanGapMs) scanBuffer_.clear();
  } else {
    scanBuffer_.clear();
  }
  lastKeyTime_ = now;
  // The keypad's Enter types like any other key; only the main one ends a code.
  const bool mainEnter = key.key == Qt::Key_Return || (key.key == Qt::Key_Enter && !key.isKeypad);
  if (mainEnter) {
    const QString code = scanBuffer_.trimmed();
    scanBuffer_.clear();
    if (!code.isEmpty()) fireAndForget(onBarcodeScanned(code));
    return;
  }
  if (isPrintable(key.text)) scanBuffer_ += key.text;
}

QCoro::Task<void> OpenedOrdersWidgetProvider::onBarcodeScanned(QString code) {
  try {
    searchText_ = code;
    filter_.name = code;
    Q_EMIT barcodeScanned(code);
    notifyListeners();
    QCoro::Task<void> load = loadItems(true);
    co_await std::move(load);
  } catch (const std::exception& error) {
    toast(exceptionText(error), ToastOverlayTypeEnum::error);
  }
}
// ---- helpers -----------------------------------------------------------------------

void OpenedOrdersWidgetProvider::stopSong() {
  if (stopNotifySong_) stopNotifySong_();
}

}  // namespace zunaro
