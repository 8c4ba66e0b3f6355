#include "utils/text_to_print.h"

#include "feedback/feedback.h"
#include "provider/auth_provider.h"
#include "utils/print/order_print_layout.h"

namespace zunaro {

TextToPrint::TextToPrint(AuthProvider* auth, Feedback* feedback, Clock clock)
    : auth_(auth), feedback_(feedback), clock_(std::move(clock)) {}

PrintContext TextToPrint::context() const {
  PrintContext context;
  context.clock = clock_;
  if (!auth_) return context;
  const User& user = auth_->user();
  context.user = user;
  context.company = user.company;
  context.configuration = user.company.configuration;
  return context;
}

QByteArray TextToPrint::shown(const PrintDocument& document) const {
  if (feedback_) {
    for (const QString& toast : document.errorToasts) {
      feedback_->toast(toast, ToastOverlayTypeEnum::error);
    }
  }
  return document.bytes;
}

QByteArray TextToPrint::generateReceipt(const Order& order, const Printer& printer,
                                        bool onlySelected) const {
  return shown(
      OrderPrintLayout::build(OrderDocumentKind::receipt, order, printer, onlySelected, context()));
}

QByteArray TextToPrint::generateReceiptKitchen(const Order& order, const Printer& printer,
                                               bool onlySelected) const {
  return shown(
      OrderPrintLayout::build(OrderDocumentKind::kitchen, order, printer, onlySelected, context()));
}

QByteArray TextToPrint::generateTickets(const Order& order, const Printer& printer,
                                        bool onlySelected) const {
  return shown(
      OrderPrintLayout::build(OrderDocumentKind::tickets, order, printer, onlySelected, context()));
}

}  // namespace zunaro
