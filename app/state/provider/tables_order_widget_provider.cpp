/*
 * Keeps the list of free tables in step with the pages read from the server, live order events,
 * and the user's own saves and deletes. These paths meet in rows_, where an order is found by its
 * id. Events insert, replace or remove single rows, while a resubscription or a save without an
 * order reads the list again. A delete takes its row out first and restores it if the server call
 * fails.
 */
#include "provider/tables_order_widget_provider.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <utility>

#include "feedback/feedback.h"
#include "provider/dashboard_streams.h"
#include "service/api/api.h"
#include "service/api/api_reply.h"
#include "service/api/order_service.h"
#include "service/api/reply_outcome.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/json.h"
#include "utils/string_extensions.h"

namespace zunaro {
TablesOrderWidgetProvider::TablesOrderWidgetProvider(TablesOrderDeps deps, QObject* parent)
    : BoardOrdersProvider(deps.api, deps.streams, deps.feedback, OrderFilter{}, {},
                          PagedListRules::errorPageOnAnyPage([this] { Q_EMIT loadEnded(); }),
                          parent),
      removal_(rows_, [](const Order& order) { return order.id; }) {
  // Started from this body and not from the base constructor, where a virtual call to requestBody
  // would not yet reach the override below.
  fireAndForget(loadItems());
  listen(&DashboardStreams::newOrder, &TablesOrderWidgetProvider::_applyOrderEvent);
  listen(&DashboardStreams::orderUpdated, &TablesOrderWidgetProvider::_applyOrderEvent);
  // What the live channel missed while it was down.
  listen(&DashboardStreams::resubscribed, [this] { fireAndForget(reload()); });
}

bool TablesOrderWidgetProvider::isFreeTable(const Order& order) {
  return !order.isOpen && !order.closeDate && !order.deletedAt && !order.archived &&
         order.status != QStringLiteral("canceled");
}

// ---- loading ---------------------------------------------------------------

Json TablesOrderWidgetProvider::requestBody(int page) const {
  JsonObject body;
  body["page"] = page;
  body["per_page"] = kPerPage;
  body["origin"] = "SYSTEM";
  JsonArray types;
  types.emplace_back("table");
  body["order_types"] = std::move(types);
  body["is_open"] = false;
  // A filter entry replaces a key of the same name set above; sort_by is written after the loop so
  // that no filter can change it.
  for (const auto& entry : filter_.toMap()) body[entry.key()] = entry.value();
  // The tab is always in name order, whatever sort the board keeps.
  body["sort_by"] = "alphabetical";
  return Json(std::move(body));
}

// ---- live events -------------------------------------------------------------

void TablesOrderWidgetProvider::_applyOrderEvent(const Order& order) {
  guarded(
      [&] {
        if (isDisposed() || order.orderType != OrderTypeEnum::table ||
            order.origin == QStringLiteral("online_menu")) {
          return;
        }
        const int index = indexOf(order.id);
        if (isFreeTable(order)) {
          if (index >= 0) {
            // In place, even after a rename: the list does not jump under the user.
            rows_[index] = order;
          } else {
            // Before the first name that reads as greater, in the order people
            // count tables ("Mesa 2" before "Mesa 10").
            const auto at = std::find_if(rows_.begin(), rows_.end(), [&order](const Order& listed) {
              // Strictly greater, so an equal name lands after those listed. With "Mesa 1" and
              // "Mesa 10" shown, "Mesa 2" goes between them; when no name is greater, the row goes
              // to the end.
              return StringExtensions::naturalCompare(listed.name, order.name) > 0;
            });
            rows_.insert(at, order);
          }
          notifyListeners();
          return;
        }
        // A listed table that is no longer free, for example because it was opened, leaves the
        // list; an unlisted one changes nothing.
        if (index >= 0) {
          rows_.removeAt(index);
          notifyListeners();
        }
      },
      ToastOverlayTypeEnum::error);
}

// ---- order view, sheet and delete ----------------------------------------------

void TablesOrderWidgetProvider::updateOrder(const Order& order) {
  guarded(
      [&] {
        keepOrDrop(order,
                   !order.closeDate && order.status != QStringLiteral("canceled") && !order.isOpen);
      },
      std::nullopt);
}

void TablesOrderWidgetProvider::onRegisterSaved(const std::optional<Order>& saved, bool isNew) {
  guarded(
      [&] {
        if (!saved) {
          fireAndForget(reload());
        } else if (!replaceListed(*saved) && isNew) {
          _addOrderToList(*saved);
        }
      },
      ToastOverlayTypeEnum::error);
}

// The row goes to the end, not to its place by name, and an id already listed is not added twice.
void TablesOrderWidgetProvider::_addOrderToList(const Order& order) {
  if (indexOf(order.id) >= 0) return;
  rows_.append(order);
  notifyListeners();
}

QCoro::Task<void> TablesOrderWidgetProvider::_deleteOrder(Order order) {
  auto taken = removal_.take(order.id);
  // Without a taken row there is nothing to restore later, so no request is sent.
  if (!taken) co_return;
  QPointer<TablesOrderWidgetProvider> self(this);
  notifyListeners();
  QCoro::Task<std::optional<QString>> sent = deleteOnServer(api_, taken->row.id);
  const std::optional<QString> failure = co_await std::move(sent);
  // The holder may be gone after the wait, so self is tested before any member is used.
  if (!self || !failure) co_return;
  // A reload or a live event may have brought it back meanwhile: never twice.
  if (removal_.putBack(std::move(*taken))) notifyListeners();
  toast(*failure, std::nullopt);
}

}  // namespace zunaro
