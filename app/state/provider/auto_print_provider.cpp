/*
 * Turns live order events into print jobs by way of a stored list of rules. Construction loads the
 * rules and hooks three listeners, which all lead to _processOrder; it filters the rules, picks
 * the items to print and starts a detached _runJob for each match. The job looks up the printer,
 * builds the document, sends the bytes and reports a failure. The rule list is shared by loading,
 * editing and event handling, while jobs work on their own copies. As a job can outlive the
 * provider, it checks a QPointer after each wait before touching members.
 */
#include "provider/auto_print_provider.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <utility>

#include "feedback/feedback.h"
#include "main/print_transports.h"
#include "models/record_problems.h"
#include "provider/auth_provider.h"
#include "singleton/preferences_store.h"
#include "translations/translations.h"
#include "utils/exception_text.h"
#include "utils/fire_and_forget.h"
#include "utils/json.h"
#include "utils/logging/error_logger.h"
#include "utils/logging/log_categories.h"
#include "utils/logging/printer_logger.h"
#include "utils/text_to_print.h"

namespace zunaro {
namespace {

const QString kCategory = QStringLiteral("AutoPrintProvider");

// Compares the order's origin text exactly, case included, so an origin that is neither of the two
// texts passes only under `all`.
bool originMatches(AutoPrintOriginFilterEnum filter, const QString& origin) {
  switch (filter) {
    case AutoPrintOriginFilterEnum::system:
      return origin == QLatin1String("system");
    case AutoPrintOriginFilterEnum::onlineMenu:
      return origin == QLatin1String("online_menu");
    case AutoPrintOriginFilterEnum::all:
      return true;
  }
  // Reached only by a value outside the three enumerators; such a rule matches no order.
  return false;
}

// The name shown in messages and logs: the custom name if it is set and not empty, else the
// printer's own name. It plays no part in finding a printer.
QString printerLabel(const Printer& printer) {
  if (printer.printerCustomName && !printer.printerCustomName->isEmpty()) {
    return *printer.printerCustomName;
  }
  return printer.printerName;
}

}  // namespace

// The base class is initialized before deps_, so deps.feedback is read while deps is still whole;
// the move comes after it.
AutoPrintProvider::AutoPrintProvider(AutoPrintDeps deps, QObject* parent)
    : NotifierDefault(deps.feedback, parent), deps_(std::move(deps)) {
  _init();
}

// The listeners capture this, so they must be gone before the object is. After dispose() the list
// of removers is already empty and this does nothing.
AutoPrintProvider::~AutoPrintProvider() {
  _unregister();
}

void AutoPrintProvider::dispose() {
  _unregister();
  NotifierDefault::dispose();
}

void AutoPrintProvider::_init() {
  // Loading never fails as a whole: what cannot be read is logged and left
  // out, and the listeners go in anyway, so the readable rules print.
  _loadRules();
  _registerListener();
}

// Replaces the rules in memory with the stored ones. A missing key or an empty text means no rules
// and no warning. For anything unreadable `problem` gets a text, which leads to one console
// warning, one error-log entry and one toast. The listeners are notified in every case.
void AutoPrintProvider::_loadRules() {
  rules_.clear();
  if (!deps_.store) {
    notifyListeners();
    return;
  }
  const QString key = QString::fromLatin1(kPreferenceKey);
  QString problem;
  int dropped = 0;
  // Stays empty when the saved value is not a text, so the error log then has no copy of it.
  QString storedForm;
  if (const std::optional<QString> text = deps_.store->getString(key)) {
    storedForm = *text;
    if (!text->isEmpty()) {
      std::string parseError;
      const std::optional<Json> decoded = parseJson(text->toUtf8(), &parseError);
      if (!decoded) {
        problem = QStringLiteral("texto salvo não é JSON: ") + QString::fromStdString(parseError);
      } else if (!decoded->is_array()) {
        problem = QStringLiteral("texto salvo não é uma lista");
      } else {
        // Collects what the parsing below reports about skipped records, so the log can name them.
        RecordProblemScope scope;
        rules_ = AutoPrintRule::listFromStored(*decoded);
        // With 5 stored entries of which 3 could be read, dropped is 2, and the toast names that
        // number. For text that is not JSON or not a list it stays 0, which selects the general
        // message instead.
        dropped = int(decoded->get_array().size()) - int(rules_.size());
        QStringList skipped;
        for (const RecordProblem& each : scope.take()) skipped << each.skipped;
        if (dropped > 0) {
          problem = QStringLiteral("%1 regra(s) ilegível(is) ignorada(s): %2")
                        .arg(dropped)
                        .arg(skipped.join(QStringLiteral("; ")));
        }
      }
    }
  } else if (deps_.store->containsKey(key)) {
    // The key exists but getString gave nothing, so the value has another type. Without this check
    // it would look the same as a first start with no rules.
    problem = QStringLiteral("valor salvo não é um texto");
  }

  if (!problem.isEmpty()) {
    // The stored text stays as it is; the log keeps a copy of it, so a
    // later change of the rules loses nothing that was there.
    qCWarning(lcPrint).noquote() << "Regras de impressão automática:" << problem;
    if (deps_.errorLog) {
      JsonObject data;
      data["stored"] = jsonString(storedForm);
      data["rules_loaded"] = qint64(rules_.size());
      deps_.errorLog->log(QStringLiteral("Regras de impressão automática ilegíveis: ") + problem,
                          kCategory, ErrorSeverity::warning, data);
    }
    const QString message =
        dropped > 0 ? Translations::tr(QStringLiteral("regras_impressao_automatica_ignoradas"),
                                       QString::number(dropped))
                    : Translations::tr(QStringLiteral("regras_impressao_automatica_ilegiveis"));
    _warnWhenShown(message, 0);
  }
  notifyListeners();
}

void AutoPrintProvider::_warnWhenShown(const QString& message, int tries) {
  // The holder is made before the first window: the warning waits for one
  // (checked every 200 ms, for a minute at most).
  constexpr int kMaxTries = 300;
  // The timer has this as its context object, so it does not fire after the provider is destroyed;
  // the pointer is checked again inside the callback.
  QPointer<AutoPrintProvider> self(this);
  // The first check runs as soon as the event loop is reached, the later ones 200 ms apart: 300 *
  // 200 ms = 60 s. On the last try the toast is requested even if there is still no context.
  QTimer::singleShot(tries == 0 ? 0 : 200, this, [self, message, tries] {
    if (!self || !self->deps_.feedback) return;
    if (!self->deps_.feedback->hasContext() && tries < kMaxTries) {
      self->_warnWhenShown(message, tries + 1);
      return;
    }
    self->deps_.feedback->toast(message, ToastOverlayTypeEnum::warn);
  });
}

// Writes the whole list, not just the change. Returns false without a store too, so the caller
// reports that in the same way as a failed write.
bool AutoPrintProvider::_persist() {
  if (!deps_.store) return false;
  return deps_.store->setString(QString::fromLatin1(kPreferenceKey), storedText(rules_));
}

QString AutoPrintProvider::storedText(const QList<AutoPrintRule>& rules) {
  JsonArray list;
  for (const AutoPrintRule& rule : rules) list.push_back(rule.toMap());
  return writeJsonString(Json(std::move(list)));
}

// Reports a failed write to the console, the error log and the user. The list in memory is left as
// the caller changed it, so it differs from the stored one until a later write succeeds.
void AutoPrintProvider::_storeFailed() {
  qCWarning(lcPrint) << "Regras de impressão automática não salvas";
  if (deps_.errorLog) {
    deps_.errorLog->log(QStringLiteral("Regras de impressão automática não salvas"), kCategory);
  }
  if (deps_.feedback) {
    deps_.feedback->toast(
        Translations::tr(QStringLiteral("erro_salvar_regras_impressao_automatica")),
        ToastOverlayTypeEnum::error);
  }
}

// Takes the printer by value and moves it into the rule. Nothing is awaited, so the rule is in the
// list, and thus seen by the next event, when the call returns.
QCoro::Task<void> AutoPrintProvider::addRule(Printer printer, AutoPrintLayoutEnum layout,
                                             AutoPrintOrderFilterEnum orderFilter,
                                             AutoPrintOriginFilterEnum originFilter,
                                             AutoPrintItemsScopeEnum itemsScope) {
  AutoPrintRule rule;
  rule.id = nowFrom(deps_.clock).toMSecsSinceEpoch();
  rule.printer = std::move(printer);
  rule.layout = layout;
  rule.orderFilter = orderFilter;
  rule.originFilter = originFilter;
  rule.itemsScope = itemsScope;
  rules_.append(std::move(rule));
  if (!_persist()) _storeFailed();
  notifyListeners();
  co_return;
}

QCoro::Task<void> AutoPrintProvider::removeRule(qint64 id) {
  // An unknown id removes nothing, yet the list is still written and the listeners notified.
  rules_.removeIf([id](const AutoPrintRule& rule) { return rule.id == id; });
  if (!_persist()) _storeFailed();
  notifyListeners();
  co_return;
}

// Runs each remover once and clears the list, so calling it again is harmless. Empty removers are
// skipped, as calling an empty std::function would throw.
void AutoPrintProvider::_unregister() {
  for (const auto& remove : removers_) {
    if (remove) remove();
  }
  removers_.clear();
}

void AutoPrintProvider::_registerListener() {
  // Drops earlier registrations first; otherwise a second call would leave two sets of listeners
  // and print each order twice.
  _unregister();
  if (!deps_.handler) return;
  removers_.push_back(
      deps_.handler->onNewOrder([this](const OrderCreatedEvent& event) { _onNewOrder(event); }));
  removers_.push_back(deps_.handler->onOrderUpdated(
      [this](const OrderUpdatedEvent& event) { _onOrderUpdated(event); }));
  removers_.push_back(deps_.handler->onOrderQuickSale(
      [this](const OrderCreatedEvent& event) { _onQuickSale(event); }));
}

// The signal goes out before any rule is tried, so it also reports orders that no rule matches. A
// new order carries no list of added items, hence the nullopt.
void AutoPrintProvider::_onNewOrder(const OrderCreatedEvent& event) {
  Q_EMIT orderEventSeen(QStringLiteral("new"), event.order.id);
  _processOrder(event.order, true, std::nullopt, OrderUpdateReasonEnum::unknown);
}

void AutoPrintProvider::_onQuickSale(const OrderCreatedEvent& event) {
  Q_EMIT orderEventSeen(QStringLiteral("quickSale"), event.order.id);
  _processOrder(event.order, true, std::nullopt, OrderUpdateReasonEnum::unknown);
}

void AutoPrintProvider::_onOrderUpdated(const OrderUpdatedEvent& event) {
  Q_EMIT orderEventSeen(QStringLiteral("updated"), event.order.id);
  // Passes on the added items and the reason, which decide in _resolveTargetOrder whether the
  // update prints at all and which items it prints.
  _processOrder(event.order, false, event.newItems, event.reason);
}

void AutoPrintProvider::_processOrder(const Order& order, bool isNew,
                                      const std::optional<std::vector<OrderItem>>& newItems,
                                      OrderUpdateReasonEnum reason) {
  // Nothing may escape to the dispatcher: it would keep the event from the
  // listeners after this one. Each rule is guarded on its own, so one rule
  // that fails leaves the others printing.
  if (order.items.empty()) return;
  // Walks the list as const, so the loop does not detach the shared QList and copy the rules.
  for (const AutoPrintRule& rule : std::as_const(rules_)) {
    try {
      if (!matches(rule.orderFilter, order.orderType)) continue;
      if (!originMatches(rule.originFilter, order.origin)) continue;
      // Empty means that this rule has nothing to print for this event, which is not an error.
      std::optional<Order> target = _resolveTargetOrder(isNew, newItems, order, reason, rule);
      if (!target) continue;
      _dispatchPrint(std::move(*target), rule);
    } catch (...) {
      // Catches what filtering, choosing the items or starting the job throws. Errors inside the
      // job itself are caught by _runJob and do not arrive here.
      const QString text =
          exceptionText(std::current_exception(), QStringLiteral("erro desconhecido"));
      if (deps_.feedback) deps_.feedback->toast(text, ToastOverlayTypeEnum::error);
      if (deps_.errorLog) {
        JsonObject data;
        data["order_id"] = jsonString(order.id);
        data["rule_id"] = rule.id;
        deps_.errorLog->log(QStringLiteral("Impressão automática: ") + text, kCategory,
                            ErrorSeverity::error, data);
      }
    }
  }
}

// Decides what a matching rule prints. A new order prints whole, whatever the rule's item scope.
// An update prints only when items were added or the reason is unknown; then it is the whole order
// or just the added items, depending on the scope.
std::optional<Order> AutoPrintProvider::_resolveTargetOrder(
    bool isNew, const std::optional<std::vector<OrderItem>>& newItems, const Order& order,
    OrderUpdateReasonEnum reason, const AutoPrintRule& rule) {
  if (isNew) return order;
  if (reason != OrderUpdateReasonEnum::itemsAdded && reason != OrderUpdateReasonEnum::unknown) {
    return std::nullopt;
  }
  // Without a list of added items the new ones cannot be told apart, so the whole order prints
  // even for a rule that wants only those.
  if (rule.itemsScope == AutoPrintItemsScopeEnum::all || !newItems) return order;
  // A list that is present but empty differs from a missing one: nothing was added, so nothing
  // prints.
  if (newItems->empty()) return std::nullopt;
  // The event's order is const and is also used for the other rules, so the items are replaced in
  // a copy. For an order of 5 items with 2 added, the copy holds those 2 and keeps the order's
  // other data.
  Order copy = Order::fromMap(order.toMap());
  copy.items = *newItems;
  return copy;
}

// Both are taken by value: the job may still be waiting when the event is gone or the rule has
// been removed from rules_.
void AutoPrintProvider::_dispatchPrint(Order order, AutoPrintRule rule) {
  fireAndForget(_runJob(std::move(order), std::move(rule)));
}

// Wraps one job: counts it, catches whatever it throws and reports its end. If the provider is
// destroyed meanwhile, it stops without touching the counter or emitting the signal.
QCoro::Task<void> AutoPrintProvider::_runJob(Order order, AutoPrintRule rule) {
  QPointer<AutoPrintProvider> self(this);
  ++jobsRunning_;
  const QString orderId = order.id;
  // The order and the rule are moved into _printJob below, so what the failure report needs is
  // copied beforehand.
  const AutoPrintRule kept = rule;
  std::exception_ptr error;
  try {
    co_await _printJob(std::move(order), std::move(rule));
  } catch (...) {
    // The error is only kept here and reported after the check of self, because the report uses
    // members of the provider.
    error = std::current_exception();
  }
  if (!self) co_return;
  if (error) {
    self->_failed(exceptionText(error, QStringLiteral("erro desconhecido")), kept, orderId);
  }
  // The count drops before the signal, so a slot that reads jobsRunning() no longer sees this job:
  // it gets 0 after the last one.
  --self->jobsRunning_;
  Q_EMIT self->jobEnded();
}

// Does the work of one job in order: printer lookup, document, sending. Order and rule are held by
// value in the coroutine and stay valid across the waits. Failures reported by the transport are
// handled here and not thrown, so _runJob does not report them a second time.
QCoro::Task<void> AutoPrintProvider::_printJob(Order order, AutoPrintRule rule) {
  QPointer<AutoPrintProvider> self(this);
  // Fetched before the printer check, because the warning about an unknown printer goes to the
  // print log that comes with the transports.
  const PrintTransports transports = deps_.transports ? deps_.transports() : PrintTransports{};
  const QString missing = _missingPrinter(rule.printer);
  // Checked at print time and not only when the rule is added, as a printer can be deleted in
  // between. The rule itself stays in the list.
  if (!missing.isEmpty()) {
    const QString message =
        QStringLiteral("Regra de impressão automática ignorada: %1").arg(missing);
    qCWarning(lcPrint).noquote() << message;
    if (transports.log) {
      PrinterLogger::Details details{
          rule.printer.printerName, rule.printer.printerType, rule.printer.printerAddress, {}};
      details.additionalData << qMakePair(QStringLiteral("Pedido"), order.id);
      transports.log->log(message, PrinterLogger::LogLevel::warning, details);
    }
    co_return;
  }
  QCoro::Task<QByteArray> building = _buildDocument(order, rule.printer, rule.layout);
  const QByteArray bytes = co_await std::move(building);
  // Empty: the build failed and its own toast said why.
  if (bytes.isEmpty() || !self) co_return;
  QCoro::Task<PrintResult> sending = PrintDispatcher::dispatch(transports, bytes, rule.printer);
  // This wait can outlast the provider, so self comes first in the next check; deps_ and _failed
  // are used only after it.
  const PrintResult result = co_await std::move(sending);
  if (!self || result.ok) co_return;
  if (result.shown) {
    // The transport told the user already; the error log still keeps it.
    if (deps_.errorLog) {
      JsonObject data;
      data["order_id"] = jsonString(order.id);
      data["printer"] = jsonString(printerLabel(rule.printer));
      deps_.errorLog->log(QStringLiteral("Impressão automática falhou: ") + result.reason,
                          kCategory, ErrorSeverity::error, data);
    }
    co_return;
  }
  // No message was shown yet, so this path gives both the toast and the log entry.
  _failed(result.reason, rule, order.id);
}

QCoro::Task<QByteArray> AutoPrintProvider::_buildDocument(Order order, Printer printer,
                                                          AutoPrintLayoutEnum layout) {
  // A builder given in the deps replaces the standard documents entirely, for both layouts.
  if (deps_.build) {
    QCoro::Task<QByteArray> building = deps_.build(std::move(order), std::move(printer), layout);
    co_return co_await std::move(building);
  }
  // Lives in the coroutine's frame, so it and the order and printer passed to it remain valid
  // while the receipt is awaited below.
  TextToPrint texts(deps_.auth, deps_.feedback, deps_.clock, deps_.logos ? deps_.logos() : nullptr);
  if (layout == AutoPrintLayoutEnum::kitchen) {
    co_return texts.generateReceiptKitchen(order, printer, false);
  }
  QCoro::Task<QByteArray> building = texts.generateReceipt(order, printer, false);
  co_return co_await std::move(building);
}

bool AutoPrintProvider::printerUsedByRules(const Printer& printer) const {
  const auto samePrinter = [&printer](const Printer& stored) {
    if (printer.printerType == QLatin1String("network")) {
      return stored.printerType == printer.printerType && stored.id == printer.id;
    }
    if (printer.printerType == QLatin1String("local")) {
      return stored.printerType == printer.printerType && stored.printerName == printer.printerName;
    }
    // Any type other than the two above counts as Bluetooth, so an empty type and a differently
    // spelled one match each other if their addresses are equal.
    return stored.printerType != QLatin1String("network") &&
           stored.printerType != QLatin1String("local") &&
           stored.printerAddress == printer.printerAddress;
  };
  return std::any_of(rules_.begin(), rules_.end(), [&samePrinter](const AutoPrintRule& rule) {
    return samePrinter(rule.printer);
  });
}

// Looks the printer up in the list for its type and returns a reason text for the log if it is not
// there. The name in the text is only a label: a network printer that was renamed but kept its id
// is still found.
QString AutoPrintProvider::_missingPrinter(const Printer& printer) const {
  const QString label = printerLabel(printer);
  if (printer.printerType == QLatin1String("network")) {
    // Without a session the list is empty, so every network printer counts as missing; the same
    // holds for Bluetooth printers below, and for local ones when localPrinters is not set.
    const QList<Printer> known =
        deps_.auth ? deps_.auth->user().company.configuration.printers : QList<Printer>();
    for (const Printer& each : known) {
      if (each.id == printer.id) return {};
    }
    return QStringLiteral("a impressora de rede \"%1\" não existe mais na empresa").arg(label);
  }
  if (printer.printerType == QLatin1String("local")) {
    const QList<Printer> known = deps_.localPrinters ? deps_.localPrinters() : QList<Printer>();
    for (const Printer& each : known) {
      if (each.printerName == printer.printerName) return {};
    }
    return QStringLiteral("a impressora local \"%1\" não está mais salva neste computador")
        .arg(label);
  }
  // Every other type goes over Bluetooth, an empty one too.
  const QList<Printer> known = deps_.auth ? deps_.auth->printersIos() : QList<Printer>();
  for (const Printer& each : known) {
    if (each.printerAddress == printer.printerAddress) return {};
  }
  return QStringLiteral("a impressora Bluetooth \"%1\" não está mais salva neste computador")
      .arg(label);
}

// The user sees only the general text and the reason; the order, rule and printer that identify
// the job go to the error log.
void AutoPrintProvider::_failed(const QString& reason, const AutoPrintRule& rule,
                                const QString& orderId) {
  qCWarning(lcPrint).noquote() << "Impressão automática falhou:" << reason;
  if (deps_.feedback) {
    deps_.feedback->toast(
        Translations::tr(QStringLiteral("erro_impressao")) + QStringLiteral("\n ") + reason,
        ToastOverlayTypeEnum::error);
  }
  if (deps_.errorLog) {
    JsonObject data;
    data["order_id"] = jsonString(orderId);
    data["rule_id"] = rule.id;
    data["printer"] = jsonString(printerLabel(rule.printer));
    deps_.errorLog->log(QStringLiteral("Impressão automática falhou: ") + reason, kCategory,
                        ErrorSeverity::error, data);
  }
}

}  // namespace zunaro
