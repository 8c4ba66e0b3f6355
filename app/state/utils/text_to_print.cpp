#include "utils/text_to_print.h"

#include "provider/auth_provider.h"
#include "utils/print/order_print_layout.h"

namespace zunaro {
namespace {

OrderDocumentHeader headerOf(const AuthProvider* auth) {
  OrderDocumentHeader header;
  if (!auth) return header;
  const User& user = auth->user();
  header.companyName = user.company.name;
  header.userName = user.name;
  header.currencySymbol = user.company.configuration.currencySymbol;
  return header;
}

}  // namespace

TextToPrint::TextToPrint(AuthProvider* auth) : auth_(auth) {}

QByteArray TextToPrint::generateReceipt(const Order& order, const Printer& printer,
                                        bool onlySelected) const {
  return OrderPrintLayout::build(OrderDocumentKind::receipt, order, printer, onlySelected,
                                 headerOf(auth_));
}

QByteArray TextToPrint::generateReceiptKitchen(const Order& order, const Printer& printer,
                                               bool onlySelected) const {
  return OrderPrintLayout::build(OrderDocumentKind::kitchen, order, printer, onlySelected,
                                 headerOf(auth_));
}

QByteArray TextToPrint::generateTickets(const Order& order, const Printer& printer,
                                        bool onlySelected) const {
  return OrderPrintLayout::build(OrderDocumentKind::tickets, order, printer, onlySelected,
                                 headerOf(auth_));
}

}  // namespace zunaro
