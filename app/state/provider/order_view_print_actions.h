#pragma once

#include <QObject>

#include <QCoroTask>

#include <vector>

#include "models/order.h"
#include "models/printer.h"
#include "main/print_transports.h"
#include "provider/order_view_printing.h"
#include "provider/order_view_prompts.h"

namespace zunaro {

// The order view's printing: the print sheet for the whole order, one line
// or lines just added; the receipt after marking the order printed; the
// kitchen ticket and the per-unit tickets, sent by the printer's type.
// Every transport answers ok or failed with a reason, which goes back to
// the print sheet; nothing is dropped silently. Made and owned by the order
// view's holder.
class OrderViewPrintActions : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY(OrderViewPrintActions)

 public:
  OrderViewPrintActions(OrderViewActionDeps deps, OrderViewPrinting printing,
                        QObject* parent = nullptr);

  // The print sheet for `order` (the order on screen or a copy of some of
  // its lines); nothing without a sheet.
  [[nodiscard]] QCoro::Task<void> alertPrint(Order order);
  // The print sheet for one line.
  [[nodiscard]] QCoro::Task<void> printItem(OrderItem item);
  // The print sheet for lines just added, when the company prints after
  // adding items; nothing otherwise. Only opens: nothing prints until the
  // user picks a printer and a document.
  [[nodiscard]] QCoro::Task<void> autoPrint(std::vector<OrderItem> newLines);
  // The customer receipt: marks the order printed on the server first and
  // prints nothing when that fails (the server's errors shown). Throws what
  // building throws. Each answers what the transport made of the job.
  [[nodiscard]] QCoro::Task<PrintResult> print(bool onlySelected, Order order, Printer printer);
  // The kitchen ticket and the per-unit tickets print whatever the server
  // says; neither marks the order printed.
  [[nodiscard]] QCoro::Task<PrintResult> printOnKitchen(bool onlySelected, Order order,
                                                        Printer printer);
  [[nodiscard]] QCoro::Task<PrintResult> printTickets(bool onlySelected, Printer printer,
                                                      Order order);

 private:
  // The print sheet's callback for `order`: tickets, else kitchen, else
  // the receipt.
  QCoro::Task<PrintResult> printChosen(bool onlySelected, bool kitchen, Printer printer,
                                       bool tickets, Order order);
  // Marks `order` printed on the server and copies the print fields into it
  // and into the order on screen; false when printing must stop. `order`
  // lives in the awaiting caller's frame.
  QCoro::Task<bool> _ensureMarkedPrinted(Order& order);
  // A copy of the order on screen with these lines only.
  Order copyWithLines(std::vector<OrderItem> lines) const;

  OrderViewActionDeps deps_;
  OrderViewPrinting printing_;
};

}  // namespace zunaro
