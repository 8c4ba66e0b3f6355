#pragma once

#include <QString>

#include "models/order.h"
#include "models/printer.h"
#include "utils/print/esc_pos.h"
#include "utils/print/print_context.h"

namespace zunaro {

// The customer receipt of an order for one printer, in the order documents'
// frame: header, order data, lines with their parts, cover charge, payments,
// totals, stay time, date and the Pix code of what is still due, under the
// company's logo when it prints one. A Pix code that cannot be made is left
// out with a warning.
class OrderReceipt {
 public:
  static PrintDocument generate(const Order& order, const Printer& printer, bool onlySelected,
                                const PrintContext& context,
                                const PosCodeTables& profile = EscPos::defaultProfile());

  // The Pix reference of a receipt: the company id, then the context's
  // time in milliseconds since the epoch.
  static QString pixTransactionId(const PrintContext& context);
};

}  // namespace zunaro
