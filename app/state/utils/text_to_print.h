#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <optional>

#include "models/order.h"
#include "models/printer.h"
#include "service/api/logo_cache_service.h"
#include "utils/clock.h"
#include "utils/print/print_context.h"

namespace zunaro {

class AuthProvider;
class Feedback;

// The ESC/POS documents of an order for one printer, headed with the
// signed-in company and user. Made per job. It builds the layouts' context
// from the session, fetches the company logo for a receipt that prints it,
// and tells the user what went wrong: a document that failed is answered
// empty after its error toast; a Pix code left out of a receipt is a
// warning toast.
class TextToPrint {
 public:
  // auth: the signed-in session (none: no company, user or configuration).
  // feedback: where the toasts go (none: nobody is told).
  // logos: where the company logo comes from (none: receipts print none).
  explicit TextToPrint(AuthProvider* auth, Feedback* feedback = nullptr, Clock clock = {},
                       LogoCacheService* logos = nullptr);

  // The customer receipt; it waits for the logo when the company prints
  // one. Everything it needs is copied before it waits, so the builder
  // may go meanwhile.
  [[nodiscard]] QCoro::Task<QByteArray> generateReceipt(const Order& order, const Printer& printer,
                                                        bool onlySelected) const;
  // The kitchen ticket and one ticket per unit.
  QByteArray generateReceiptKitchen(const Order& order, const Printer& printer,
                                    bool onlySelected) const;
  QByteArray generateTickets(const Order& order, const Printer& printer, bool onlySelected) const;

  // What the layouts see of the session.
  PrintContext context() const;

  // The company logo prepared for the paper (decoded off the UI thread), or
  // none: no address, nothing fetched, no picture.
  [[nodiscard]] static QCoro::Task<std::optional<QImage>> _downloadLogo(
      QPointer<LogoCacheService> logos, QString url, bool paper80mm);

 private:
  AuthProvider* auth_;
  Feedback* feedback_;
  Clock clock_;
  QPointer<LogoCacheService> logos_;
};

}  // namespace zunaro
