#pragma once

#include <QByteArray>

#include "models/order.h"
#include "models/printer.h"
#include "utils/clock.h"
#include "utils/print/print_context.h"

namespace zunaro {

class AuthProvider;
class Feedback;

// The ESC/POS documents of an order for one printer, headed with the
// signed-in company and user. Made per job. It builds the layouts' context
// from the session and tells the user what went wrong: a document that
// failed is answered empty after its error toast.
class TextToPrint {
 public:
  // auth: the signed-in session (none: no company, user or configuration).
  // feedback: where the error toasts go (none: nobody is told).
  explicit TextToPrint(AuthProvider* auth, Feedback* feedback = nullptr, Clock clock = {});

  // The customer receipt, the kitchen ticket and one ticket per unit.
  QByteArray generateReceipt(const Order& order, const Printer& printer, bool onlySelected) const;
  QByteArray generateReceiptKitchen(const Order& order, const Printer& printer,
                                    bool onlySelected) const;
  QByteArray generateTickets(const Order& order, const Printer& printer, bool onlySelected) const;

  // What the layouts see of the session.
  PrintContext context() const;

 private:
  QByteArray shown(const PrintDocument& document) const;

  AuthProvider* auth_;
  Feedback* feedback_;
  Clock clock_;
};

}  // namespace zunaro
