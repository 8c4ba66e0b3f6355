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
namespace {

QString tablesExceptionText(const std::exception& error) {
  return QString::fromUtf8(error.what());
}

}  // namespace

TablesOrderWidgetProvider::TablesOrderWidgetProvider(TablesOrderDeps deps, QObject* parent)
    : NotifierDefault(&deps.feedback, parent),
      api_(deps.api),
      streams_(deps.streams),
      feedback_(deps.feedback),
      loader_(
          *this, &feedback_,
          [this](int page) { return OrderService::list(api_, requestBody(page)); },
          [this](QList<Order> rows, bool replace) {
            if (replace) tables_.clear();
            tables_.append(std::move(rows));
          },
          PagedListRules::errorPageOnAnyPage([this] { Q_EMIT loadEnded(); })),
      removal_(tables_, [](const Order& order) { return order.id; }) {
  fireAndForget(loadItems());
  subscriptions_ << connect(&streams_, &DashboardStreams::newOrder, this,
                            &TablesOrderWidgetProvider::_applyOrderEvent);
  subscriptions_ << connect(&streams_, &DashboardStreams::orderUpdated, this,
                            &TablesOrderWidgetProvider::_applyOrderEvent);
  // What the live channel missed while it was down.
  subscriptions_ << connect(&streams_, &DashboardStreams::resubscribed, this,
                            [this] { fireAndForget(reload()); });
}

TablesOrderWidgetProvider::~TablesOrderWidgetProvider() {
  for (const QMetaObject::Connection& subscription : subscriptions_) disconnect(subscription);
}

void TablesOrderWidgetProvider::dispose() {
  for (const QMetaObject::Connection& subscription : subscriptions_) disconnect(subscription);
  subscriptions_.clear();
  // Replies still on their way are dropped.
  loader_.dispose();
  NotifierDefault::dispose();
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
  for (const auto& entry : filter_.toMap()) body[entry.key()] = entry.value();
  // The tab is always in name order, whatever sort the board keeps.
  body["sort_by"] = "alphabetical";
  return Json(std::move(body));
}

QCoro::Task<void> TablesOrderWidgetProvider::loadItems() {
  QCoro::Task<bool> loading = loader_.load();
  co_await std::move(loading);
}

QCoro::Task<void> TablesOrderWidgetProvider::searchFilter(OrderFilter filter) {
  try {
    filter_ = std::move(filter);
    loader_.reset();
    QCoro::Task<void> load = loadItems();
    co_await std::move(load);
  } catch (const std::exception& error) {
    toast(tablesExceptionText(error), ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<void> TablesOrderWidgetProvider::reload() {
  loader_.reset();
  QCoro::Task<void> load = loadItems();
  co_await std::move(load);
}

void TablesOrderWidgetProvider::setFilterName(const QString& name) {
  filter_.name = name;
}

// ---- live events -------------------------------------------------------------

void TablesOrderWidgetProvider::_applyOrderEvent(const Order& order) {
  try {
    if (isDisposed() || order.orderType != OrderTypeEnum::table ||
        order.origin == QStringLiteral("online_menu")) {
      return;
    }
    const int index = indexOf(order.id);
    if (isFreeTable(order)) {
      if (index >= 0) {
        // In place, even after a rename: the list does not jump under the user.
        tables_[index] = order;
      } else {
        // Before the first name that reads as greater, in the order people
        // count tables ("Mesa 2" before "Mesa 10").
        const auto at = std::find_if(tables_.begin(), tables_.end(), [&order](const Order& listed) {
          return StringExtensions::naturalCompare(listed.name, order.name) > 0;
        });
        tables_.insert(at, order);
      }
      notifyListeners();
      return;
    }
    if (index >= 0) {
      tables_.removeAt(index);
      notifyListeners();
    }
  } catch (const std::exception& error) {
    toast(tablesExceptionText(error), ToastOverlayTypeEnum::error);
  }
}

// ---- order view, sheet and delete ----------------------------------------------

void TablesOrderWidgetProvider::updateOrder(const Order& order) {
  try {
    const int index = indexOf(order.id);
    if (index < 0) return;
    if (!order.closeDate && order.status != QStringLiteral("canceled") && !order.isOpen) {
      tables_[index] = order;
    } else {
      tables_.removeAt(index);
    }
    notifyListeners();
  } catch (const std::exception& error) {
    toast(tablesExceptionText(error), std::nullopt);
  }
}

void TablesOrderWidgetProvider::onRegisterSaved(const std::optional<Order>& saved, bool isNew) {
  try {
    if (!saved) {
      fireAndForget(reload());
      return;
    }
    const int index = indexOf(saved->id);
    if (index >= 0) {
      tables_[index] = *saved;
      notifyListeners();
    } else if (isNew) {
      _addOrderToList(*saved);
    }
  } catch (const std::exception& error) {
    toast(tablesExceptionText(error), ToastOverlayTypeEnum::error);
  }
}

void TablesOrderWidgetProvider::_addOrderToList(const Order& order) {
  if (indexOf(order.id) >= 0) return;
  tables_.append(order);
  notifyListeners();
}

QCoro::Task<void> TablesOrderWidgetProvider::_deleteOrder(Order order) {
  auto taken = removal_.take(order.id);
  if (!taken) co_return;
  QPointer<TablesOrderWidgetProvider> self(this);
  notifyListeners();
  QString message;
  try {
    QCoro::Task<ApiReply<Json>> sent = OrderService::remove(api_, taken->row.id);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self) co_return;
    if (reply.ok()) co_return;
    const ApiError& error = reply.error();
    message = refusalText(error, "erro_excluir_pedido");
  } catch (const std::exception& error) {
    message = tablesExceptionText(error);
  }
  if (!self) co_return;
  // A reload or a live event may have brought it back meanwhile: never twice.
  if (removal_.putBack(std::move(*taken))) notifyListeners();
  toast(message, std::nullopt);
}

// ---- helpers -----------------------------------------------------------------------

int TablesOrderWidgetProvider::indexOf(const QString& id) const {
  return removal_.indexOf(id);
}

void TablesOrderWidgetProvider::toast(const QString& message,
                                      std::optional<ToastOverlayTypeEnum> type) {
  ToastOptions options;
  options.type = type;
  feedback_.toast(message, std::move(options));
}

}  // namespace zunaro
