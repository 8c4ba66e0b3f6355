#pragma once

#include <QString>

#include "utils/print/print_context.h"

namespace zunaro {

class Configuration;
class Order;
class OrderItem;

// The order as plain text for a person (the share sheet, a chat message):
// one fact per line, translated labels, money with the currency symbol,
// no fixed widths. The context gives the company, its configuration and
// the time; without a company the heading is "TARVIX MOBILE".
class TextToPrintString {
 public:
  // Every part of the receipt, leading and trailing white space trimmed.
  static QString generateReceiptText(const Order& order, const PrintContext& context);
  // The line's name in upper case without accents, its quantity and its
  // price (times the quantity when only totals are printed).
  static QString formatProductLineText(const OrderItem& line, const Configuration* config,
                                       const PrintContext& context = {});
};

}  // namespace zunaro
