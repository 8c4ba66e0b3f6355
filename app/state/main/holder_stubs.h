#pragma once

// Stand-ins for the global holders and the print log of later subsystems
// (printers and printing), so that start-up
// registers all nine in their places now. Each owner replaces its class here
// with the real one (same name) and deletes it from this file.

#include "main/print_transports.h"
#include "provider/local_printer_provider.h"
#include "provider/notifier_default.h"
#include "provider/update_provider.h"
#include "models/printer.h"
#include "service/live/order_websocket_handler.h"

#include <vector>

namespace zunaro {

class AppScope;

// The automatic printing rules. Created with the first frame, it registers
// its three order-event listeners at once, so that they run before every
// screen's; the printing itself comes with the printers. Until then it only
// tells which events reached it.
class AutoPrintProvider : public NotifierDefault {
  Q_OBJECT
 public:
  explicit AutoPrintProvider(OrderWebSocketHandler* handler = nullptr) {
    if (!handler) return;
    removers_.push_back(handler->onNewOrder([this](const OrderCreatedEvent& e) {
      Q_EMIT orderEventSeen(QStringLiteral("new"), e.order.id);
    }));
    removers_.push_back(handler->onOrderUpdated([this](const OrderUpdatedEvent& e) {
      Q_EMIT orderEventSeen(QStringLiteral("updated"), e.order.id);
    }));
    removers_.push_back(handler->onOrderQuickSale([this](const OrderCreatedEvent& e) {
      Q_EMIT orderEventSeen(QStringLiteral("quickSale"), e.order.id);
    }));
  }
  ~AutoPrintProvider() override {
    for (const auto& remove : removers_) remove();
  }

 Q_SIGNALS:
  void orderEventSeen(const QString& kind, const QString& orderId);

 private:
  std::vector<OrderWebSocketHandler::RemoveAction> removers_;
};

}  // namespace zunaro
