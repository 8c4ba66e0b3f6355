/*
 * Defers every publish to the event loop: the queued call carries its own copy of the value and
 * emits the signal later, on the thread this object lives in, so receiver code does not run inside
 * the publisher's call.
 */
#include "provider/dashboard_streams.h"

#include <QMetaMethod>

namespace zunaro {

// With `this` as the context, Qt drops the queued call if the object is destroyed first.
void DashboardStreams::publishNewOrder(const Order& order) {
  QMetaObject::invokeMethod(
      this, [this, order] { Q_EMIT newOrder(order); }, Qt::QueuedConnection);
}

void DashboardStreams::publishOrderUpdated(const Order& order) {
  QMetaObject::invokeMethod(
      this, [this, order] { Q_EMIT orderUpdated(order); }, Qt::QueuedConnection);
}

void DashboardStreams::publishWaiterCallChanged(const WaiterCallChangedEvent& event) {
  QMetaObject::invokeMethod(
      this, [this, event] { Q_EMIT waiterCallChanged(event); }, Qt::QueuedConnection);
}

void DashboardStreams::publishResubscribed() {
  QMetaObject::invokeMethod(
      this, [this] { Q_EMIT resubscribed(); }, Qt::QueuedConnection);
}

// Tells of connections at this moment; one may come or go before a queued value is delivered.
bool DashboardStreams::hasNewOrderListener() const {
  return isSignalConnected(QMetaMethod::fromSignal(&DashboardStreams::newOrder));
}
bool DashboardStreams::hasOrderUpdatedListener() const {
  return isSignalConnected(QMetaMethod::fromSignal(&DashboardStreams::orderUpdated));
}
bool DashboardStreams::hasWaiterCallChangedListener() const {
  return isSignalConnected(QMetaMethod::fromSignal(&DashboardStreams::waiterCallChanged));
}

}  // namespace zunaro
