#pragma once

#include <QObject>

#include "models/order.h"
#include "models/order_events.h"

namespace zunaro {

// The dashboard's three process-wide streams of live order events, one
// object in AppScope for the life of the process. Each value reaches the
// receivers connected when it is delivered, after the current step; a value
// nobody listens to is lost. The order pages and the order view listen here.
class DashboardStreams : public QObject {
  Q_OBJECT

 public:
  void publishNewOrder(const Order& order);
  void publishOrderUpdated(const Order& order);
  void publishWaiterCallChanged(const WaiterCallChangedEvent& event);
  // The live channel was joined again: what it missed must be read.
  void publishResubscribed();

  bool hasNewOrderListener() const;
  bool hasOrderUpdatedListener() const;
  bool hasWaiterCallChangedListener() const;

 Q_SIGNALS:
  void newOrder(const zunaro::Order& order);
  void orderUpdated(const zunaro::Order& order);
  void waiterCallChanged(const zunaro::WaiterCallChangedEvent& event);
  // The open lists read their first page again: orders created or changed
  // while the channel was down never came as events.
  void resubscribed();
};

}  // namespace zunaro
