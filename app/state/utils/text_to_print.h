#pragma once

#include <QByteArray>

#include "models/order.h"
#include "models/printer.h"

namespace zunaro {

class AuthProvider;

// The ESC/POS documents of an order, headed with the signed-in company and
// user. Made per job. Without a session the documents carry no company or
// user name.
class TextToPrint {
 public:
  // auth: the signed-in session (none: no company or user name).
  explicit TextToPrint(AuthProvider* auth);

  // The customer receipt, the kitchen ticket and one ticket per unit.
  QByteArray generateReceipt(const Order& order, const Printer& printer, bool onlySelected) const;
  QByteArray generateReceiptKitchen(const Order& order, const Printer& printer,
                                    bool onlySelected) const;
  QByteArray generateTickets(const Order& order, const Printer& printer, bool onlySelected) const;

 private:
  AuthProvider* auth_;
};

}  // namespace zunaro
