#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <vector>

#include "models/auto_print_rule.h"
#include "models/order.h"
#include "models/order_events.h"
#include "models/order_item.h"
#include "models/printer.h"
#include "provider/notifier_default.h"
#include "service/live/order_websocket_handler.h"
#include "utils/clock.h"
#include "utils/enum/order_update_reason_enum.h"
#include "utils/print_dispatcher.h"

namespace zunaro {

class AuthProvider;
class ErrorLogger;
class Feedback;
class LogoCacheService;
class PreferencesStore;

// What automatic printing works with. Everything but the store is optional:
// without a handler no order is seen, without transports a job is dropped
// with its print-log entry.
struct AutoPrintDeps {
  OrderWebSocketHandler* handler{};
  PreferencesStore* store{};
  Feedback* feedback{};
  ErrorLogger* errorLog{};
  // The signed-in session: the documents' heading, the company's network
  // printers and the Bluetooth printers of this machine.
  AuthProvider* auth{};
  // Read per job, so the transports are made only when a rule prints.
  std::function<PrintTransports()> transports;
  // The local printers saved on this machine.
  std::function<QList<Printer>()> localPrinters;
  std::function<LogoCacheService*()> logos;
  // The document of a rule's layout for its printer; empty bytes: the build
  // failed and said so. Unset: the customer receipt or kitchen ticket.
  std::function<QCoro::Task<QByteArray>(Order, Printer, AutoPrintLayoutEnum)> build;
  // Rule ids are its milliseconds since the epoch.
  Clock clock;
};

// Prints live orders without anybody touching the client. The rules (which
// printer, which document, which orders and which of their items) are kept
// machine-wide under the preference "autoPrintRules", in the order added,
// which is the order they are tried in. Made with the first frame: it loads
// the rules and registers its three order-event listeners at once, so they
// run before the dashboard's.
//
// Every matching rule of every event starts one job of its own, not awaited
// and never resent; nothing is de-duplicated across events, so an order seen
// twice prints twice. A job whose printer is no longer known on this machine
// or in the company is skipped with a print-log warning; a failing job tells
// the user once and writes the error log, and never stops the other rules or
// later events.
class AutoPrintProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(AutoPrintProvider)

 public:
  static constexpr const char* kPreferenceKey = "autoPrintRules";

  explicit AutoPrintProvider(AutoPrintDeps deps, QObject* parent = nullptr);
  ~AutoPrintProvider() override;

  // The rules, in the order added.
  QList<AutoPrintRule> rules() const { return rules_; }
  // Jobs started and not yet ended.
  int jobsRunning() const { return jobsRunning_; }

  // Adds a rule (no check for duplicates), stores the whole list and
  // notifies. A store that cannot keep it is told with an error toast; the
  // rule stays for this run.
  [[nodiscard]] QCoro::Task<void> addRule(Printer printer, AutoPrintLayoutEnum layout,
                                          AutoPrintOrderFilterEnum orderFilter,
                                          AutoPrintOriginFilterEnum originFilter,
                                          AutoPrintItemsScopeEnum itemsScope);
  // Removes every rule with the id, stores and notifies.
  [[nodiscard]] QCoro::Task<void> removeRule(qint64 id);

  // Whether a rule prints on this printer, told apart as a job finds its
  // printer: a network printer by id, a local one by name, any other by
  // Bluetooth address.
  bool printerUsedByRules(const Printer& printer) const;
  // Whether the rule's printer is no longer known here (its jobs are skipped).
  bool printerMissing(const AutoPrintRule& rule) const {
    return !_missingPrinter(rule.printer).isEmpty();
  }

  void dispose() override;

  // The rule list as stored: a JSON text of rule maps.
  static QString storedText(const QList<AutoPrintRule>& rules);

 Q_SIGNALS:
  // An order event reached the listeners ("new", "updated", "quickSale").
  void orderEventSeen(const QString& kind, const QString& orderId);
  // A job ended: sent, skipped, failed or nothing to send.
  void jobEnded();

 private:
  void _init();
  void _loadRules();
  bool _persist();
  void _warnWhenShown(const QString& message, int tries);
  void _registerListener();
  void _unregister();
  void _onNewOrder(const OrderCreatedEvent& event);
  void _onQuickSale(const OrderCreatedEvent& event);
  void _onOrderUpdated(const OrderUpdatedEvent& event);
  void _processOrder(const Order& order, bool isNew,
                     const std::optional<std::vector<OrderItem>>& newItems,
                     OrderUpdateReasonEnum reason);
  static std::optional<Order> _resolveTargetOrder(
      bool isNew, const std::optional<std::vector<OrderItem>>& newItems, const Order& order,
      OrderUpdateReasonEnum reason, const AutoPrintRule& rule);
  void _dispatchPrint(Order order, AutoPrintRule rule);
  QCoro::Task<void> _runJob(Order order, AutoPrintRule rule);
  QCoro::Task<void> _printJob(Order order, AutoPrintRule rule);
  QCoro::Task<QByteArray> _buildDocument(Order order, Printer printer, AutoPrintLayoutEnum layout);
  // Why the rule's printer is no longer known; empty when it is.
  QString _missingPrinter(const Printer& printer) const;
  void _failed(const QString& reason, const AutoPrintRule& rule, const QString& orderId);
  void _storeFailed();

  AutoPrintDeps deps_;
  QList<AutoPrintRule> rules_;
  std::vector<OrderWebSocketHandler::RemoveAction> removers_;
  int jobsRunning_{0};
};

}  // namespace zunaro
