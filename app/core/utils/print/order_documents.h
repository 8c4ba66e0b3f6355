#pragma once

#include <vector>

#include "models/order.h"
#include "models/printer.h"
#include "utils/print/esc_pos.h"
#include "utils/print/print_context.h"

namespace zunaro {

// The three ESC/POS documents of an order for one printer, in the shared
// frame (opening bytes, CP1252, closing cut or feed): the customer receipt
// with its logo and Pix code (OrderReceipt), the kitchen ticket and one
// ticket per unit.
// Pure functions over the context. Every text from data is sanitised and
// cleaned; `onlySelected` keeps the marked lines. A document that fails
// answers empty bytes with its error toast; a line that does not fit
// prints empty with its toast; a Pix code that cannot be made is left out
// with a warning.
class OrderDocuments {
 public:
  static PrintDocument generateReceipt(const Order& order, const Printer& printer,
                                       bool onlySelected, const PrintContext& context,
                                       const PosCodeTables& profile = EscPos::defaultProfile());
  static PrintDocument generateReceiptKitchen(
      const Order& order, const Printer& printer, bool onlySelected, const PrintContext& context,
      const PosCodeTables& profile = EscPos::defaultProfile());
  static PrintDocument generateTickets(const Order& order, const Printer& printer,
                                       bool onlySelected, const PrintContext& context,
                                       const PosCodeTables& profile = EscPos::defaultProfile());

  // The lines of a printer's kitchen ticket, pointing into the order: with
  // `onlySelected` every marked line; otherwise the lines of the printer's
  // sector and those without a product or a product sector, and every line
  // when the printer has no sector.
  static std::vector<const OrderItem*> kitchenLinesOf(const Order& order, const Printer& printer,
                                                      bool onlySelected);
};

}  // namespace zunaro
