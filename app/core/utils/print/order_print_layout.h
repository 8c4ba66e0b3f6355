#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

#include "models/order.h"
#include "models/printer.h"
#include "utils/print/esc_pos.h"
#include "utils/print/print_context.h"

namespace zunaro {

// The three documents of an order that the order view prints.
enum class OrderDocumentKind { receipt, kitchen, tickets };

// ESC/POS documents of an order in the shared frame (opening bytes, CP1252,
// closing cut or feed): the customer receipt (lines with prices and
// totals), the kitchen ticket (lines, add-ons and notes, no prices) and one
// ticket per unit of each line. Every text from data is sanitised and
// cleaned; widths follow the style each line is printed in. `onlySelected`
// keeps the marked lines. A failure empties the document and says why in
// its error toasts.
class OrderPrintLayout {
 public:
  static PrintDocument build(OrderDocumentKind kind, const Order& order, const Printer& printer,
                             bool onlySelected, const PrintContext& context,
                             const PosCodeTables& profile = EscPos::defaultProfile());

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
