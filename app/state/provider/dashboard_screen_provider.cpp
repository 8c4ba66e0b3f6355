/*
 * Passes order and waiter call events from the web socket handler on to the dashboard streams, and
 * keeps the page shown and the count of pending online orders. The constructor registers the
 * callbacks and dispose() takes them back, so the handler must outlive this object. An exception
 * raised while an event is processed ends in failed(), as a log line and an error toast, and does
 * not travel back into the handler.
 */
#include "provider/dashboard_screen_provider.h"

#include <exception>

#include "feedback/feedback.h"
#include "provider/auth_provider.h"
#include "provider/dashboard_streams.h"
#include "utils/exception_text.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/console_line.h"

namespace zunaro {
namespace {

const char* const kPrefix = "[DashboardScreenProvider] ";

QString yesNo(bool value) {
  return value ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

DashboardScreenProvider::DashboardScreenProvider(OrderWebSocketHandler& handler, AuthProvider& auth,
                                                 DashboardStreams& streams, Feedback& feedback,
                                                 Print print)
    : NotifierDefault(&feedback),
      handler_(handler),
      auth_(auth),
      streams_(streams),
      feedback_(feedback),
      print_(std::move(print)) {
  // The handles are kept because dispose() needs them to remove exactly these callbacks, which
  // hold a plain `this`.
  newOrderHandle_ =
      handler_.addCallback([this](const OrderCreatedEvent& event) { onOrderReceived(event); });
  updatedHandle_ = handler_.addOrderUpdatedCallback(
      [this](const OrderUpdatedEvent& event) { onOrderUpdated(event); });
  waiterCallHandle_ = handler_.addWaiterCallChangedCallback(
      [this](const WaiterCallChangedEvent& event) { onWaiterCallChanged(event); });
  connect(&handler_, &OrderWebSocketHandler::resubscribed, this,
          [this] { streams_.publishResubscribed(); });
  registered_ = true;
}

// Covers an owner that did not call dispose(), so that the handler keeps no callback into a
// destroyed object.
DashboardScreenProvider::~DashboardScreenProvider() {
  dispose();
}

void DashboardScreenProvider::dispose() {
  // Cleared on the first pass, so an explicit dispose() followed by the destructor removes the
  // callbacks once. The base has its own check below for the same reason.
  if (registered_) {
    registered_ = false;
    QObject::disconnect(&handler_, &OrderWebSocketHandler::resubscribed, this, nullptr);
    handler_.removeCallback(newOrderHandle_);
    handler_.removeOrderUpdatedCallback(updatedHandle_);
    handler_.removeWaiterCallChangedCallback(waiterCallHandle_);
  }
  if (!isDisposed()) NotifierDefault::dispose();
}

void DashboardScreenProvider::print(const QString& line) const {
  if (print_) {
    print_(line);
  } else {
    printConsoleLine(line);
  }
}

// `what` names the failing method and appears twice: after the cross mark, and on a second line
// after "em". The toast shows only the error text.
void DashboardScreenProvider::failed(const char* what, const QString& text) {
  print(QString::fromUtf8(kPrefix) + QStringLiteral("❌ ") + QString::fromUtf8(what) +
        QStringLiteral(" erro: ") + text + QStringLiteral("\n    em ") + QString::fromUtf8(what));
  ToastOptions options;
  options.type = ToastOverlayTypeEnum::error;
  feedback_.toast(text, options);
}

void DashboardScreenProvider::setPage(int page) {
  // Asked for on each call, even when the page stays the same, so choosing a page also silences
  // the order song.
  fireAndForget(handler_.stopNotifySong());
  // Opening the online orders counts as having seen them; other pages leave the count alone.
  if (page == onlineOrders) onlineCounter_ = 0;
  page_ = page;
  notifyListeners();
}

// Notifies at most once for the same second: 10:00:05.100 and 10:00:05.900 give the same key, so
// the second call does nothing.
void DashboardScreenProvider::refresh(const QDateTime& now) {
  const QString key = now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  if (key == refreshKey_) return;
  refreshKey_ = key;
  notifyListeners();
}

// Starts the handler for the signed-in user's company. A failure becomes a toast and does not
// reach the caller.
QCoro::Task<void> DashboardScreenProvider::init() {
  const QString company = QString::number(auth_.user().company.id);
  try {
    auto starting = handler_.initialize(company);
    co_await std::move(starting);
  } catch (...) {
    feedback_.toast(exceptionText(std::current_exception(), QStringLiteral("erro desconhecido")));
  }
}

// True when the online menu is shown and at least one kind of order is accepted online but not
// automatically. With table orders accepted automatically and delivery orders off, the result is
// false, as nothing waits for a person.
bool DashboardScreenProvider::onlineOrdersCondition() const {
  const Configuration& config = auth_.user().company.configuration;
  return config.showOnlineMenu &&
         ((config.acceptOnlineTableOrder && !config.autoAcceptTableOrders) ||
          (config.acceptOnlineOrders && !config.autoAcceptDeliveryOrders));
}

// Reading uses the flag up: after a login the first call gives true and the next false, until the
// flag is set again.
bool DashboardScreenProvider::takeWasLogged() {
  if (!auth_.wasLogged()) return false;
  auth_.setWasLogged(false);
  return true;
}

void DashboardScreenProvider::onOrderReceived(const OrderCreatedEvent& event) {
  try {
    const Order& order = event.order;
    const bool pending = order.isOnlineMenuPending();
    print(QString::fromUtf8(kPrefix) + QStringLiteral("onOrderReceived — orderId=") + order.id +
          QStringLiteral(" isOnlineMenuPending=") + yesNo(pending) +
          QStringLiteral(" hasNewOrderListener=") + yesNo(streams_.hasNewOrderListener()));
    if (pending) {
      // The count grows only while another page is open, but the song below plays on either.
      if (page_ != onlineOrders) setOnlineCounter(onlineCounter_ + 1);
      fireAndForget(handler_.notifySong());
    }
    // Published for orders that are not pending too; only the count and the song depend on that.
    streams_.publishNewOrder(order);
  } catch (...) {
    failed("onOrderReceived",
           exceptionText(std::current_exception(), QStringLiteral("erro desconhecido")));
  }
}

// Changes neither the count nor the song; the updated order just goes on to the stream's
// listeners.
void DashboardScreenProvider::onOrderUpdated(const OrderUpdatedEvent& event) {
  try {
    print(QString::fromUtf8(kPrefix) + QStringLiteral("onOrderUpdated — orderId=") +
          event.order.id + QStringLiteral(" hasListener=") +
          yesNo(streams_.hasOrderUpdatedListener()));
    streams_.publishOrderUpdated(event.order);
  } catch (...) {
    failed("onOrderUpdated",
           exceptionText(std::current_exception(), QStringLiteral("erro desconhecido")));
  }
}

// Forwards the whole event, where the order handlers pass on only the order inside it.
void DashboardScreenProvider::onWaiterCallChanged(const WaiterCallChangedEvent& event) {
  try {
    print(QString::fromUtf8(kPrefix) + QStringLiteral("onWaiterCallChanged — hasListener=") +
          yesNo(streams_.hasWaiterCallChangedListener()));
    streams_.publishWaiterCallChanged(event);
  } catch (...) {
    failed("onWaiterCallChanged",
           exceptionText(std::current_exception(), QStringLiteral("erro desconhecido")));
  }
}

}  // namespace zunaro
