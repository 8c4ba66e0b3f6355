/*
 * Opens the print sheet and turns what the user picks there into a print job. Printing one line or
 * newly added lines first makes a reduced copy of the order on screen, then takes the same path as
 * a whole order: the sheet gets a callback, the callback picks a document, the document is built
 * as bytes and the bytes go to the transports. Only the receipt waits for the server before it is
 * built. A sheet or job can outlive the object that started it, so code that runs after a wait
 * relies on local copies or checks a QPointer first.
 */
#include "provider/order_view_print_actions.h"

#include <QPointer>

#include <exception>
#include <stdexcept>
#include <utility>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/print_transports.h"
#include "provider/auth_provider.h"
#include "provider/order_on_screen.h"
#include "provider/order_view_prompts.h"
#include "service/api/api.h"
#include "service/api/api_reply.h"
#include "service/api/logo_cache_service.h"
#include "service/api/order_service.h"
#include "translations/translations.h"
#include "utils/logging/printer_logger.h"
#include "utils/print_dispatcher.h"
#include "utils/text_to_print.h"

namespace zunaro {
namespace {

// Sends the bytes by the printer's type through the order view's transports.
QCoro::Task<PrintResult> dispatchBytes(OrderViewPrinting printing, QByteArray bytes,
                                       Printer printer) {
  // Taken by value and kept in this coroutine's frame, so the set of transports stays alive until
  // the dispatch below has finished.
  PrintTransports transports{printing.network, printing.local, printing.bluetooth,
                             printing.printLog};
  auto sending = PrintDispatcher::dispatch(transports, std::move(bytes), std::move(printer));
  co_return co_await sending;
}

// Gives the sheet's callback a task to return once the actions are gone. `shown` is not set here,
// so the sheet still has to display the reason.
QCoro::Task<PrintResult> nothingToPrint() {
  co_return PrintResult::failed(QStringLiteral("a tela do pedido foi fechada"));
}

}  // namespace

// Collects plain pointers to services the scope holds; the result owns none of them, so the scope
// has to outlive every copy of it.
OrderViewPrinting OrderViewPrinting::fromScope(AppScope& scope) {
  OrderViewPrinting printing;
  auto* auth = scope.authProvider();
  printing.auth = auth;
  // Both callbacks below run long after this function returns. The QPointer turns null when the
  // provider is destroyed, and they then answer false. They read the session on each call, so a
  // changed user or company setting counts at once.
  QPointer<AuthProvider> session(auth);
  printing.isAdmin = [session] { return session && session->hasAdminPermission(); };
  printing.autoPrintAfterAddItem = [session] {
    return session && session->user().company.configuration.autoPrintAfterAddItem;
  };
  printing.network = &scope.get<NetworkprintProvider>();
  printing.local = &scope.get<LocalPrinterService>();
  printing.bluetooth = &scope.get<BluetoothProviderBase>();
  printing.printLog = &scope.get<PrinterLogger>();
  printing.logos = &scope.get<LogoCacheService>();
  return printing;
}

OrderViewPrintActions::OrderViewPrintActions(OrderViewActionDeps deps, OrderViewPrinting printing,
                                             QObject* parent)
    : QObject(parent), deps_(deps), printing_(std::move(printing)) {}

// Copies the order through its map form and then swaps in the given lines. Nothing is recalculated
// for the shorter list, so the other fields still describe the whole order on screen.
Order OrderViewPrintActions::copyWithLines(std::vector<OrderItem> lines) const {
  Order copy = Order::fromMap(deps_.view.order().toMap());
  copy.items = std::move(lines);
  return copy;
}

QCoro::Task<void> OrderViewPrintActions::alertPrint(Order order) {
  if (!printing_.sheet) co_return;
  QPointer<OrderViewPrintActions> self(this);
  try {
    PrintSheetRequest request;
    // Read from the order on screen and not from `order`, which may be a copy holding a single
    // line.
    request.isSelectedItems = deps_.view.hasMarkedItems();
    // An unset check counts as "not an administrator": the first test also keeps an empty
    // std::function from being called, which would throw.
    request.showSettings = printing_.isAdmin && printing_.isAdmin();
    request.order = order;
    // The callback holds its own copy of the order, so later changes on screen don't reach the
    // job, and each press of print starts from the same order. It is a plain lambda that returns a
    // task, not a coroutine itself, so nothing depends on the closure's captures once printChosen
    // has its arguments.
    request.onPrint = [self, order](bool onlySelected, bool kitchen, Printer printer,
                                    bool tickets) -> QCoro::Task<PrintResult> {
      if (!self) return nothingToPrint();
      return self->printChosen(onlySelected, kitchen, std::move(printer), tickets, order);
    };
    QCoro::Task<void> shown = printing_.sheet(std::move(request));
    co_await std::move(shown);
  } catch (const std::exception& error) {
    // The sheet may fail after the view has gone; `deps_` belongs to this object, so it is touched
    // only while `self` is set.
    if (self) deps_.feedback.toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<void> OrderViewPrintActions::printItem(OrderItem item) {
  // alertPrint deals with the sheet's own exceptions; this handler is there for a failure while
  // the one-line copy is made.
  try {
    std::vector<OrderItem> lines{std::move(item)};
    Order copy = copyWithLines(std::move(lines));
    co_await alertPrint(std::move(copy));
  } catch (const std::exception& error) {
    deps_.feedback.toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<void> OrderViewPrintActions::autoPrint(std::vector<OrderItem> newLines) {
  // The context is checked first, then that the callback is set, and only then is it called. The
  // setting is asked for on every call, not remembered.
  if (!deps_.feedback.hasContext() || !printing_.autoPrintAfterAddItem ||
      !printing_.autoPrintAfterAddItem()) {
    co_return;
  }
  try {
    Order copy = copyWithLines(std::move(newLines));
    co_await alertPrint(std::move(copy));
  } catch (const std::exception& error) {
    deps_.feedback.toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<PrintResult> OrderViewPrintActions::printChosen(bool onlySelected, bool kitchen,
                                                            Printer printer, bool tickets,
                                                            Order order) {
  // Tickets win over kitchen: with both flags true the per-unit tickets print and no kitchen
  // ticket does.
  if (tickets) co_return co_await printTickets(onlySelected, std::move(printer), std::move(order));
  if (kitchen)
    co_return co_await printOnKitchen(onlySelected, std::move(order), std::move(printer));
  co_return co_await print(onlySelected, std::move(order), std::move(printer));
}

QCoro::Task<PrintResult> OrderViewPrintActions::print(bool onlySelected, Order order,
                                                      Printer printer) {
  // The job runs to its end even when the view closes meanwhile: what it
  // needs after the first wait is copied here.
  OrderViewPrinting printing = printing_;
  // The reference is taken before the first wait, because `deps_` can't be read once this object
  // is gone.
  Feedback& feedback = deps_.feedback;
  // Marking comes before building so that the receipt is generated from an order that already
  // carries the new print fields. The call writes them into this frame's `order`.
  const bool goOn = co_await _ensureMarkedPrinted(order);
  if (!goOn) {
    PrintResult refused = PrintResult::failed(QStringLiteral("pedido não marcado como impresso"));
    // The marking step has already told the user what went wrong; without this flag the sheet
    // would report the same failure a second time.
    refused.shown = true;
    co_return refused;
  }
  QCoro::Task<QByteArray> building = TextToPrint(printing.auth, &feedback, {}, printing.logos)
                                         .generateReceipt(order, printer, onlySelected);
  const QByteArray bytes = co_await std::move(building);
  PrintResult result = co_await dispatchBytes(printing, bytes, std::move(printer));
  if (!result.ok) {
    // The server has the order as printed already: say so, so the user
    // knows a reprint is what is left to do.
    result.reason += QStringLiteral("\n") +
                     Translations::tr(QStringLiteral("pedido_marcado_impresso_pode_reimprimir"));
  }
  co_return result;
}

QCoro::Task<bool> OrderViewPrintActions::_ensureMarkedPrinted(Order& order) {
  QPointer<OrderViewPrintActions> self(this);
  Feedback& feedback = deps_.feedback;
  try {
    QCoro::Task<ApiReply<Order>> sent = OrderService::markPrinted(deps_.api, order.id);
    ApiReply<Order> reply = co_await std::move(sent);
    if (!reply.ok()) {
      // A success whose `data` held no order still lets the receipt print.
      if (reply.error().kind == ApiErrorKind::Malformed) co_return true;
      // The prompts belong to the view's holder and may be gone with it, so they are used only
      // while `self` is set. The other branch applies the same silence for handled and cancelled
      // errors and falls back to a plain toast.
      if (self) {
        deps_.prompts.showReplyErrors(reply.error());
      } else if (!reply.error().handled && reply.error().kind != ApiErrorKind::Cancelled) {
        feedback.toast(reply.error().message, ToastOverlayTypeEnum::error);
      }
      co_return false;
    }
    const Order& marked = reply.value();
    // Only the print fields are taken over. The reply is the server's whole order, while `order`
    // may hold just one line; assigning all of it would print lines the user did not ask for.
    order.isPrinted = marked.isPrinted;
    order.printedAt = marked.printedAt;
    order.isLocked = marked.isLocked;
    // The order printed is always a copy here; the order on screen takes
    // the same three fields when it is that order.
    if (self && !deps_.view.viewDisposed() && order.id == deps_.view.order().id) {
      // Changed in place instead of through setOrder, so the check marks stay and the view's line
      // cards are not rebuilt.
      Order& shown = deps_.view.changeOrder();
      shown.isPrinted = marked.isPrinted;
      shown.printedAt = marked.printedAt;
      shown.isLocked = marked.isLocked;
      deps_.view.orderChanged();
    }
    co_return true;
  } catch (const std::exception& error) {
    // Uses the local reference and not `deps_`, so the failure is reported even after this object
    // has gone.
    feedback.toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    co_return false;
  }
}

QCoro::Task<PrintResult> OrderViewPrintActions::printOnKitchen(bool onlySelected, Order order,
                                                               Printer printer) {
  OrderViewPrinting printing = printing_;
  // Built in one go without a wait, so `deps_` is read before the transport can suspend this
  // coroutine. No logo service is passed, unlike for the receipt.
  const QByteArray bytes = TextToPrint(printing.auth, &deps_.feedback)
                               .generateReceiptKitchen(order, printer, onlySelected);
  co_return co_await dispatchBytes(printing, bytes, std::move(printer));
}

// Takes the printer before the order, the reverse of print and printOnKitchen.
QCoro::Task<PrintResult> OrderViewPrintActions::printTickets(bool onlySelected, Printer printer,
                                                             Order order) {
  OrderViewPrinting printing = printing_;
  const QByteArray bytes =
      TextToPrint(printing.auth, &deps_.feedback).generateTickets(order, printer, onlySelected);
  co_return co_await dispatchBytes(printing, bytes, std::move(printer));
}

}  // namespace zunaro
