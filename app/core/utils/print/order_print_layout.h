#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

#include "models/order.h"
#include "models/printer.h"

namespace zunaro {

// The three documents of an order that the order view prints.
enum class OrderDocumentKind { receipt, kitchen, tickets };

// What a document shows beside the order: who prints, for which company, in
// which money.
struct OrderDocumentHeader {
  QString companyName;
  QString userName;
  QString currencySymbol;  // empty: the formatting locale's
};

// Plain ESC/POS documents of an order: the customer receipt (lines with
// prices and totals), the kitchen ticket (lines, add-ons and notes, no
// prices) and one ticket per unit of each line. Text goes out in CP1252
// after code table 16 is selected; lines are cut to the paper's width (48
// characters on 80 mm paper, else 32). `onlySelected` keeps the marked lines.
class OrderPrintLayout {
 public:
  static QByteArray build(OrderDocumentKind kind, const Order& order, const Printer& printer,
                          bool onlySelected, const OrderDocumentHeader& header);

  // Characters per line for the printer's paper.
  static int lineWidth(const Printer& printer);
  // CP1252 bytes of the text: control characters dropped (line feeds kept),
  // no-break spaces as spaces, characters outside the table as "?".
  static QByteArray toCp1252(const QString& text);
  // The lines a document prints.
  static std::vector<OrderItem> linesOf(const Order& order, bool onlySelected);
  // The lines of a printer's kitchen ticket: with `onlySelected` every
  // marked line; otherwise the lines of the printer's sector and those
  // without a product or a product sector, and every line when the printer
  // has no sector.
  static std::vector<OrderItem> kitchenLinesOf(const Order& order, const Printer& printer,
                                               bool onlySelected);
};

}  // namespace zunaro
