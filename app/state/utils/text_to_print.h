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
  // The scope's session holder when none is given.
  explicit TextToPrint(AuthProvider* auth = scopeAuthProvider());

  // The customer receipt, the kitchen ticket and one ticket per unit.
  QByteArray generateReceipt(const Order& order, const Printer& printer, bool onlySelected) const;
  QByteArray generateReceiptKitchen(const Order& order, const Printer& printer,
                                    bool onlySelected) const;
  QByteArray generateTickets(const Order& order, const Printer& printer, bool onlySelected) const;

  static AuthProvider* scopeAuthProvider();

 private:
  AuthProvider* auth_;
};

}  // namespace zunaro
