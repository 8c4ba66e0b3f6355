#pragma once

#include <QString>

namespace zunaro {

class Company;
class Order;

// The order as plain text, for sharing (a chat message, an e-mail).
class TextToPrintString {
 public:
  // The company's name, the order's name, one line per item (quantity,
  // name, line total), the totals and what is still due. Money in the
  // company's currency.
  static QString generateReceiptText(const Order& order, const Company& company);
};

}  // namespace zunaro
