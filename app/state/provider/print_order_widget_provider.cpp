#include "provider/print_order_widget_provider.h"

#include <QPointer>

#include <exception>

#include "feedback/feedback.h"

namespace zunaro {

PrintOrderWidgetProvider::PrintOrderWidgetProvider(bool isSelectedItems, Order order,
                                                   PrintOrderCallback onPrint,
                                                   QList<Printer> printers, Feedback* feedback,
                                                   QObject* parent)
    : NotifierDefault(feedback, parent),
      order_(std::move(order)),
      onPrint_(std::move(onPrint)),
      printers_(std::move(printers)),
      printerIndex_(printers_.isEmpty() ? -1 : 0),
      onlySelected_(isSelectedItems) {}

void PrintOrderWidgetProvider::setPrinterIndex(int index) {
  printerIndex_ = (index >= 0 && index < printers_.size()) ? index : -1;
  notifyListeners();
}

void PrintOrderWidgetProvider::setDocument(Document document) {
  document_ = document;
  notifyListeners();
}

void PrintOrderWidgetProvider::setOnlySelected(bool value) {
  onlySelected_ = value;
  notifyListeners();
}

QCoro::Task<void> PrintOrderWidgetProvider::print() {
  if (!canPrint() || !onPrint_) co_return;
  QPointer<PrintOrderWidgetProvider> self(this);
  Feedback* feedback = this->feedback();
  isPrinting_ = true;
  notifyListeners();
  try {
    QCoro::Task<void> printing =
        onPrint_(onlySelected_, document_ == Document::kitchen, printers_.at(printerIndex_),
                 document_ == Document::tickets);
    co_await std::move(printing);
  } catch (const std::exception& error) {
    if (feedback) feedback->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (!self) co_return;
  isPrinting_ = false;
  notifyListeners();
}

}  // namespace zunaro
