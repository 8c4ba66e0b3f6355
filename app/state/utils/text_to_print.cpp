#include "utils/text_to_print.h"

#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include "feedback/feedback.h"
#include "provider/auth_provider.h"
#include "utils/print/order_documents.h"
#include "utils/print/order_print_format.h"
#include "utils/print/receipt_logo.h"

namespace zunaro {
namespace {

QByteArray shownTo(Feedback* feedback, const PrintDocument& document) {
  if (feedback) {
    for (const QString& toast : document.errorToasts) {
      feedback->toast(toast, ToastOverlayTypeEnum::error);
    }
    for (const QString& toast : document.warningToasts) {
      feedback->toast(toast, ToastOverlayTypeEnum::warn);
    }
  }
  return document.bytes;
}

QCoro::Task<QByteArray> receiptWithLogo(PrintContext context, QPointer<LogoCacheService> logos,
                                        QString url, Feedback* feedback, Order order,
                                        Printer printer, bool onlySelected) {
  QCoro::Task<std::optional<QImage>> fetching =
      TextToPrint::_downloadLogo(logos, url, OrderPrintFormat::is80mm(printer));
  context.logoPicture = co_await std::move(fetching);
  co_return shownTo(feedback,
                    OrderDocuments::generateReceipt(order, printer, onlySelected, context));
}

QCoro::Task<QByteArray> readyReceipt(QByteArray bytes) {
  co_return bytes;
}

}  // namespace

TextToPrint::TextToPrint(AuthProvider* auth, Feedback* feedback, Clock clock,
                         LogoCacheService* logos)
    : auth_(auth), feedback_(feedback), clock_(std::move(clock)), logos_(logos) {}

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

QCoro::Task<std::optional<QImage>> TextToPrint::_downloadLogo(QPointer<LogoCacheService> logos,
                                                              QString url, bool paper80mm) {
  if (!logos || url.isEmpty()) co_return std::nullopt;
  QCoro::Task<std::optional<QByteArray>> fetching = logos->getLogo(url);
  const std::optional<QByteArray> bytes = co_await std::move(fetching);
  if (!bytes || bytes->isEmpty()) co_return std::nullopt;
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
    const QString url = *made.company->logo;
    return receiptWithLogo(std::move(made), logos_, url, feedback_, order, printer, onlySelected);
  }
  return readyReceipt(
      shownTo(feedback_, OrderDocuments::generateReceipt(order, printer, onlySelected, made)));
}

QByteArray TextToPrint::generateReceiptKitchen(const Order& order, const Printer& printer,
                                               bool onlySelected) const {
  return shownTo(feedback_,
                 OrderDocuments::generateReceiptKitchen(order, printer, onlySelected, context()));
}

QByteArray TextToPrint::generateTickets(const Order& order, const Printer& printer,
                                        bool onlySelected) const {
  return shownTo(feedback_,
                 OrderDocuments::generateTickets(order, printer, onlySelected, context()));
}

}  // namespace zunaro
