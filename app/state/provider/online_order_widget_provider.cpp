/*
 * Keeps the dashboard's pending online-menu orders in rows_, filled by paged requests and then
 * changed by live events. The constructor starts the first load and subscribes to the streams;
 * after a resubscription the whole list is read again. New orders are checked for origin,
 * permission and duplicates before they are announced and added. Updates and the results of the
 * order view go through keepOrDrop, which takes the order and whether it may stay. Stream handlers
 * do nothing once the holder is disposed.
 */
#include "provider/online_order_widget_provider.h"

#include <QPointer>
#include <QVariantMap>

#include <exception>
#include <utility>

#include "feedback/feedback.h"
#include "provider/dashboard_streams.h"
#include "service/api/api.h"
#include "service/api/api_reply.h"
#include "service/api/order_service.h"
#include "singleton/filter_preferences.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/json.h"

namespace zunaro {
namespace {

// The origin as a decoded order carries it; requestBody sends the same origin in upper case.
const QString kOnlineMenu = QStringLiteral("online_menu");

}  // namespace

OnlineOrderWidgetProvider::OnlineOrderWidgetProvider(OnlineOrderDeps deps, QObject* parent)
    : BoardOrdersProvider(deps.api, deps.streams, deps.feedback,
                          filter_preferences::loadOrderFilter(deps.store, deps.logger), {},
                          PagedListRules::errorPageOnAnyPage([this] { Q_EMIT loadEnded(); }),
                          parent),
      stopNotifySong_(std::move(deps.stopNotifySong)),
      hasPermission_(std::move(deps.hasPermission)) {
  // Runs in this constructor's body because only now do virtual calls reach this class's
  // requestBody and beforeLoad, and the two callbacks they use are set.
  fireAndForget(loadItems());
  listen(&DashboardStreams::newOrder, &OnlineOrderWidgetProvider::onNewOrder);
  listen(&DashboardStreams::orderUpdated, &OnlineOrderWidgetProvider::onOrderUpdated);
  listen(&DashboardStreams::waiterCallChanged, &OnlineOrderWidgetProvider::onWaiterCallChanged);
  // What the live channel missed while it was down.
  listen(&DashboardStreams::resubscribed, [this] { fireAndForget(reload()); });
}

QStringList OnlineOrderWidgetProvider::allowedOrderTypes() const {
  // An empty callback tests false, so without a session the answer is tables only.
  if (hasPermission_ && hasPermission_(QString::fromUtf8(kOnlineAccess)))
    return {QStringLiteral("delivery"), QStringLiteral("withdrawal"), QStringLiteral("table")};
  return {QStringLiteral("table")};
}

// ---- loading ---------------------------------------------------------------

Json OnlineOrderWidgetProvider::requestBody(int page) const {
  JsonObject body;
  body["class"] = "online_order";
  body["page"] = page;
  body["per_page"] = kPerPage;
  body["status"] = "PENDING";
  body["origin"] = "ONLINE_MENU";
  JsonArray types;
  for (const QString& type : allowedOrderTypes()) types.emplace_back(type.toStdString());
  body["order_types"] = std::move(types);
  // Filter entries are written last, so one that shares a key with a fixed entry above replaces
  // it.
  for (const auto& entry : filter_.toMap()) body[entry.key()] = entry.value();
  return Json(std::move(body));
}

void OnlineOrderWidgetProvider::beforeLoad() {
  guarded([&] { stopNotifySong(); }, ToastOverlayTypeEnum::error);
}

void OnlineOrderWidgetProvider::setFilterClients(std::optional<std::vector<Client>> clients) {
  filter_.setClients(std::move(clients));
}

// ---- live events -------------------------------------------------------------

void OnlineOrderWidgetProvider::onNewOrder(const Order& order) {
  guarded(
      [&] {
        if (isDisposed() || order.origin != kOnlineMenu) return;
        // The permission as it is now: it may have changed since the list loaded.
        if (!allowedOrderTypes().contains(toWire(order.orderType))) return;
        // The same order announced again (a resent event, or one the list already
        // holds from a load): it is listed once, with its latest data, and the
        // cashier is not told twice.
        if (replaceListed(order)) return;
        ToastOptions options;
        options.type = ToastOverlayTypeEnum::ok;
        // The action may run long after this call, so it captures the feedback pointer and a copy
        // of the id, not this holder or the order reference.
        Feedback* feedback = &feedback_;
        const QString id = order.id;
        options.action = [feedback, id] {
          QVariantMap arguments;
          arguments.insert(QStringLiteral("id"), id);
          fireAndForget(feedback->openRoute(QStringLiteral("/order"), arguments));
        };
        feedback_.toast(
            Translations::tr(QStringLiteral("novo_pedido")) + QStringLiteral(" #") + order.name,
            std::move(options));
        // Reached only when replaceListed found no such order, which keeps each id listed once.
        // The order goes to the end, whatever the sort order.
        rows_.append(order);
        notifyListeners();
      },
      ToastOverlayTypeEnum::error);
}

void OnlineOrderWidgetProvider::onOrderUpdated(const Order& order) {
  guarded(
      [&] {
        if (isDisposed() || order.origin != kOnlineMenu) return;
        // Accepted or declined elsewhere: shown with its new data until the
        // next load; only a deletion takes it off at once.
        keepOrDrop(order, !order.deletedAt);
      },
      ToastOverlayTypeEnum::error);
}

void OnlineOrderWidgetProvider::onWaiterCallChanged(const WaiterCallChangedEvent& event) {
  if (isDisposed()) return;
  // A negative result means that no repaint is needed, so the listeners are left alone.
  if (applyWaiterCall(event) >= 0) notifyListeners();
}

// ---- order view, sheets ------------------------------------------------------------

void OnlineOrderWidgetProvider::checkAfterOpen(const Order& order) {
  guarded(
      [&] {
        // All three conditions must hold for the order to stay. An order that comes back as
        // "accepted" is dropped even though it has no close date. The status is compared in lower
        // case, unlike the "PENDING" of the request.
        keepOrDrop(order, !order.closeDate && order.status == QStringLiteral("pending") &&
                              !order.archived);
      },
      std::nullopt);
}

void OnlineOrderWidgetProvider::onDeclined(const Order& order) {
  // Dropped whatever status the passed order carries, as it may be the copy from before the
  // decline.
  keepOrDrop(order, false);
}

void OnlineOrderWidgetProvider::onRegisterSaved(const std::optional<Order>& saved) {
  guarded(
      [&] {
        if (saved) {
          // The result is ignored: a saved order that is not on the list is not added here.
          replaceListed(*saved);
        } else {
          fireAndForget(reload());
        }
      },
      ToastOverlayTypeEnum::error);
}

void OnlineOrderWidgetProvider::stopNotifySong() {
  // Calling an empty std::function throws, and the sound callback may be empty.
  if (stopNotifySong_) stopNotifySong_();
}

}  // namespace zunaro
