/*
 * Holds the one order the view shows and the state around it, and tells listeners whenever that
 * changes. Loads are numbered, and a reply is applied only if its number is still the latest, so
 * refreshing or disposing cancels the effect of older requests. The parts for printing, line and
 * order actions reach the order through a privately inherited interface and report back through
 * it. A failed load leads to the error state or the offline state, depending mostly on whether an
 * order is already on hand.
 */
#include "provider/order_view_screen_provider.h"

#include <QPointer>
#include <QVariantHash>
#include <QVariantMap>

#include <exception>
#include <stdexcept>
#include <utility>

#include "feedback/feedback.h"
#include "provider/dashboard_streams.h"
#include "service/api/api.h"
#include "service/api/api_reply.h"
#include "service/api/order_service.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

const QString OrderViewScreenProvider::kDeletedOrderText = QStringLiteral(
    "Pedido excluido, não é possível abrir. Recarregue a tela inicial para atualizar a listagem");

namespace {

constexpr qint64 kGoneCode = 410;

// Accepts exactly the two map types; anything else, an invalid QVariant included, gives an empty
// map, which reads as no arguments.
QVariantMap argumentMap(const QVariant& arguments) {
  if (arguments.metaType() == QMetaType::fromType<QVariantMap>()) return arguments.toMap();
  if (arguments.metaType() == QMetaType::fromType<QVariantHash>()) {
    QVariantMap map;
    const QVariantHash hash = arguments.toHash();
    for (auto it = hash.begin(); it != hash.end(); ++it) map.insert(it.key(), it.value());
    return map;
  }
  return {};
}

}  // namespace

OrderViewArguments OrderViewArguments::fromRoute(const QVariant& arguments) {
  const QVariantMap map = argumentMap(arguments);
  OrderViewArguments read;
  // Types are compared exactly because QVariant would otherwise convert: an integer id 42 would
  // become "42" through toString, but here it leaves the id empty. In the same way the text "true"
  // does not make the view read-only.
  const QVariant id = map.value(QStringLiteral("id"));
  if (id.metaType() == QMetaType::fromType<QString>()) read.id = id.toString();
  const QVariant order = map.value(QStringLiteral("order"));
  if (order.metaType() == QMetaType::fromType<Order>()) read.order = order.value<Order>();
  const QVariant readOnly = map.value(QStringLiteral("readOnly"));
  read.readOnly = readOnly.metaType() == QMetaType::fromType<bool>() && readOnly.toBool();
  return read;
}

// The order of the members matters: the prompts exist before actionDeps hands out references to
// them, the line actions take the print actions, and the order actions take the line actions. Each
// part moves only its own field out of `deps`.
OrderViewScreenProvider::OrderViewScreenProvider(OrderViewDeps deps, QString id,
                                                 std::optional<Order> order, bool readOnly,
                                                 QObject* parent)
    : NotifierDefault(&deps.feedback, parent),
      api_(deps.api),
      streams_(deps.streams),
      feedback_(deps.feedback),
      stopNotifySong_(std::move(deps.stopNotifySong)),
      readOnly_(readOnly),
      prompts_(deps.feedback, std::move(deps.dialogs), std::move(deps.showLoading),
               std::move(deps.replyErrors)),
      printActions_(actionDeps(deps), std::move(deps.printing)),
      lineActions_(actionDeps(deps), printActions_, std::move(deps.useKds)),
      orderActions_(actionDeps(deps), lineActions_) {
  order_.id = std::move(id);
  waiterCallSubscription_ = connect(&streams_, &DashboardStreams::waiterCallChanged, this,
                                    &OrderViewScreenProvider::onWaiterCallChanged);
  if (order) {
    // Replaces the id set above as well. Assigned directly, so orderRevision_ stays at 0 for a
    // handed-over order until setOrder runs.
    order_ = std::move(*order);
    loaded_ = true;
    // Read-only skips the fetch only when an order was handed over; with just an id the load below
    // still runs.
    if (readOnly_) return;
  }
  fireAndForget(loadOrder());
}

std::unique_ptr<OrderViewScreenProvider> OrderViewScreenProvider::fromRouteArguments(
    const QVariant& arguments, OrderViewDeps deps) {
  OrderViewArguments read = OrderViewArguments::fromRoute(arguments);
  return std::make_unique<OrderViewScreenProvider>(std::move(deps), std::move(read.id),
                                                   std::move(read.order), read.readOnly);
}

OrderViewScreenProvider::~OrderViewScreenProvider() {
  disconnect(waiterCallSubscription_);
}

// Raising the load number makes a waiting load return before it touches any state, so it neither
// ends the loading state nor emits loadEnded.
void OrderViewScreenProvider::dispose() {
  disconnect(waiterCallSubscription_);
  waiterCallSubscription_ = {};
  // Replies still on their way are dropped.
  ++loadGeneration_;
  NotifierDefault::dispose();
}

// ---- loading ---------------------------------------------------------------

QCoro::Task<void> OrderViewScreenProvider::loadOrder() {
  QPointer<OrderViewScreenProvider> self(this);
  // If a first load takes number 1 and a refresh takes 2, the reply to 1 finds 1 != 2 and is
  // dropped, whichever arrives first.
  const quint64 generation = ++loadGeneration_;
  // Opening or refreshing any order silences a ringing new order.
  if (stopNotifySong_) stopNotifySong_();
  setIsLoading(true);
  std::optional<ApiError> failure;
  bool thrown = false;
  try {
    // Without an id there is nothing to ask for (a malformed route).
    if (order_.id.trimmed().isEmpty()) throw std::invalid_argument("pedido sem id");
    QCoro::Task<ApiReply<Order>> sent = OrderService::getById(api_, order_.id);
    ApiReply<Order> reply = co_await std::move(sent);
    // `self` is tested first because loadGeneration_ is a member. A dropped load leaves the
    // loading state alone; the newer load is the one that ends it.
    if (!self || generation != loadGeneration_) co_return;
    if (reply.ok()) {
      setHasError(false);
      error_.reset();
      notifyListeners();
      // These flags are set before setOrder, whose notification then shows them together with the
      // new order.
      isOfflineData_ = false;
      offlineBannerDismissed_ = false;
      loaded_ = true;
      setOrder(std::move(reply).value());
    } else {
      failure = reply.error();
    }
  } catch (const std::exception&) {
    // The exception's text is not kept. A missing id lands here too and is handled like any other
    // failed load.
    thrown = true;
  }
  // Checked again because an exception skips the test inside the try block.
  if (!self || generation != loadGeneration_) co_return;
  if (failure) {
    applyFailure(*failure);
  } else if (thrown) {
    if (loaded_) {
      setIsOfflineData();
    } else {
      setHasError(true);
    }
  }
  setIsLoading(false);
  Q_EMIT loadEnded();
}

void OrderViewScreenProvider::applyFailure(const ApiError& error) {
  // The code in the error decides when there is one, and the HTTP status counts only without it:
  // code 404 with status 410 is not gone, no code with status 410 is.
  const bool gone = error.code ? *error.code == kGoneCode : error.httpStatus == kGoneCode;
  if (gone) {
    // The order on hand stays, but the view shows why it cannot be opened.
    setHasError(true);
    // A blank server message would leave the error view empty, so it falls back to the fixed text.
    const bool ownMessage = error.serverMessage && !error.message.trimmed().isEmpty();
    setError(ownMessage ? error.message : kDeletedOrderText);
    return;
  }
  // Comes before the cancelled check: with no order to show, even a cancelled load has to end in
  // the error view.
  if (!loaded_) {
    setHasError(true);
    return;
  }
  // A load the user called off says nothing about the connection.
  if (error.kind == ApiErrorKind::Cancelled) return;
  setIsOfflineData();
}

// ---- state -----------------------------------------------------------------

void OrderViewScreenProvider::setOrder(Order order) {
  order_ = std::move(order);
  ++orderRevision_;
  hasMarkedItems_ = false;
  notifyListeners();
}

OrderViewActionDeps OrderViewScreenProvider::actionDeps(const OrderViewDeps& deps) {
  // `*this` converts to the privately inherited interface only inside this class, so the parts get
  // their access to the order from here.
  return {*this, deps.api, deps.feedback, prompts_};
}

void OrderViewScreenProvider::setBusy(bool busy) {
  // An action may finish after the page has left; its busy change is then ignored.
  if (isDisposed()) return;
  setIsLoading(busy);
}

void OrderViewScreenProvider::declineOrder(Order order) {
  setOrder(std::move(order));
  // Sends `order_`, since the parameter was moved from in the line above.
  Q_EMIT closeRequested(order_);
}

void OrderViewScreenProvider::setIsOfflineData() {
  isOfflineData_ = true;
  notifyListeners();
}

void OrderViewScreenProvider::dismissOfflineBanner() {
  // Stays set through further failed loads, so a dismissed banner does not return until a load has
  // succeeded and a later one fails.
  offlineBannerDismissed_ = true;
  notifyListeners();
}

void OrderViewScreenProvider::onWaiterCallChanged(const WaiterCallChangedEvent& event) {
  // Events arrive for every order's waiter calls. For this one the fields change in place and
  // orderRevision_ stays, so the line cards are kept.
  if (event.orderId != order_.id) return;
  order_.waiterCallPending = event.pending;
  order_.waiterCallId = event.callId;
  order_.waiterCallCreatedAt = event.waiterCallCreatedAt;
  notifyListeners();
}

// ---- tabs and check marks --------------------------------------------------

void OrderViewScreenProvider::setTab(int index) {
  // Also ends the echo between tab bar and pager: after setTab(2) the pager comes to rest on 2,
  // and onTabPageChanged(2) finds nothing to change.
  if (index == tabIndex_) return;
  tabIndex_ = index;
  notifyListeners();
  // Tested after the notification, since a listener may have disposed of the view in response.
  if (!isDisposed()) Q_EMIT tabAnimationRequested(index);
}

void OrderViewScreenProvider::onTabPageChanged(int index) {
  if (index == tabIndex_) return;
  tabIndex_ = index;
  notifyListeners();
}

void OrderViewScreenProvider::checkItem(int index, bool value) {
  // With three lines, 0 to 2 are valid and 3 is reported. The negative test comes first, before
  // the cast to an unsigned type.
  if (index < 0 || std::size_t(index) >= order_.items.size()) {
    ToastOptions options;
    feedback_.toast(QStringLiteral("Índice %1 fora do intervalo de %2 itens")
                        .arg(index)
                        .arg(order_.items.size()),
                    std::move(options));
    return;
  }
  order_.items[std::size_t(index)].isSelected = value;
  hasMarkedItems_ = false;
  for (const OrderItem& item : order_.items) {
    if (item.isSelected) {
      hasMarkedItems_ = true;
      break;
    }
  }
  notifyListeners();
}

}  // namespace zunaro
