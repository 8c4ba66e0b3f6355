/*
 * Turns an order into the bytes of a print job: each document takes a fresh context from the
 * session and clock, is laid out by OrderDocuments, and passes through printJobBytes with the
 * feedback. Only the receipt may wait, because its logo is fetched and prepared before the layout
 * runs; the kitchen ticket and the unit tickets are answered at once.
 */
#include "utils/text_to_print.h"

#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include "utils/print/order_documents.h"
#include "utils/print/order_print_format.h"
#include "utils/print/receipt_logo.h"
#include "utils/print_job_context.h"

namespace zunaro {
namespace {

// Takes the order, printer and context by value because it outlives the call that started it:
// after the wait, references to the caller's objects could dangle. feedback is a bare pointer, so
// it must live until the job ends.
QCoro::Task<QByteArray> receiptWithLogo(PrintContext context, QPointer<LogoCacheService> logos,
                                        QString url, Feedback* feedback, Order order,
                                        Printer printer, bool onlySelected) {
  QCoro::Task<std::optional<QImage>> fetching =
      TextToPrint::_downloadLogo(logos, url, OrderPrintFormat::is80mm(printer));
  // A logo that could not be had arrives as none, and the receipt is still laid out.
  context.logoPicture = co_await std::move(fetching);
  co_return printJobBytes(feedback,
                          OrderDocuments::generateReceipt(order, printer, onlySelected, context));
}

}  // namespace

TextToPrint::TextToPrint(AuthProvider* auth, Feedback* feedback, Clock clock,
                         LogoCacheService* logos)
    : auth_(auth), feedback_(feedback), clock_(std::move(clock)), logos_(logos) {}

PrintContext TextToPrint::context() const {
  return printJobContext(auth_, clock_);
}

QCoro::Task<std::optional<QImage>> TextToPrint::_downloadLogo(QPointer<LogoCacheService> logos,
                                                              QString url, bool paper80mm) {
  if (!logos || url.isEmpty()) co_return std::nullopt;
  QCoro::Task<std::optional<QByteArray>> fetching = logos->getLogo(url);
  const std::optional<QByteArray> bytes = co_await std::move(fetching);
  if (!bytes || bytes->isEmpty()) co_return std::nullopt;
  // The call keeps its own copy of the bytes, so the worker thread does not depend on this
  // coroutine's locals.
  QFuture<std::optional<QImage>> preparing =
      QtConcurrent::run(&ReceiptLogo::prepare, *bytes, paper80mm);
  std::optional<QImage> picture = co_await preparing;
  co_return picture;
}

QCoro::Task<QByteArray> TextToPrint::generateReceipt(const Order& order, const Printer& printer,
                                                     bool onlySelected) const {
  PrintContext made = context();
  const bool printsLogo = made.configuration && made.configuration->printLogoOnOrder &&
                          made.company && made.company->logo && !made.company->logo->isEmpty();
  if (printsLogo && logos_) {
    // Copied out first, since the call below moves made away and its arguments have no fixed order
    // of evaluation.
    const QString url = *made.company->logo;
    return receiptWithLogo(std::move(made), logos_, url, feedback_, order, printer, onlySelected);
  }
  return readyPrintJob(printJobBytes(
      feedback_, OrderDocuments::generateReceipt(order, printer, onlySelected, made)));
}

QByteArray TextToPrint::generateReceiptKitchen(const Order& order, const Printer& printer,
                                               bool onlySelected) const {
  return printJobBytes(
      feedback_, OrderDocuments::generateReceiptKitchen(order, printer, onlySelected, context()));
}

QByteArray TextToPrint::generateTickets(const Order& order, const Printer& printer,
                                        bool onlySelected) const {
  return printJobBytes(feedback_,
                       OrderDocuments::generateTickets(order, printer, onlySelected, context()));
}

}  // namespace zunaro
