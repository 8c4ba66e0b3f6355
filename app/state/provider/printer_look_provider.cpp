#include "provider/printer_look_provider.h"

namespace zunaro {

PrinterLookProvider::PrinterLookProvider(Feedback* feedback, QObject* parent)
    : NotifierDefault(feedback, parent),
      paperItems_(PrinterFormOptions::paperItems()),
      fontSizeItems_(PrinterFormOptions::fontSizeItems()) {}

void PrinterLookProvider::takeLookOf(const Printer& printer) {
  paper_ = PrinterFormOptions::find(paperItems_, printer.printerSize);
  fontSize_ = PrinterFormOptions::findOr(fontSizeItems_, printer.printerFontSize, 0);
  kitchenFontSize_ = PrinterFormOptions::findOr(fontSizeItems_, printer.printerFontSizeKitchen, 0);
  companyNameFontSize_ = PrinterFormOptions::findOr(
      fontSizeItems_, printer.printerFontSizeCompanyName, fontSizeItems_.size() - 1);
  printLocale_ = printer.printLocale.value_or(PrintLocaleEnum::all);
  hasAutoCut_ = printer.hasAutoCut;
}

void PrinterLookProvider::setSelectedPaper(std::optional<PrinterOptionItem> item) {
  paper_ = std::move(item);
  notifyListeners();
}

void PrinterLookProvider::setSelectedFontSize(std::optional<PrinterOptionItem> item) {
  fontSize_ = std::move(item);
  notifyListeners();
}

void PrinterLookProvider::setSelectedKitchenFontSize(std::optional<PrinterOptionItem> item) {
  kitchenFontSize_ = std::move(item);
  notifyListeners();
}

void PrinterLookProvider::setSelectedCompanyNameFontSize(std::optional<PrinterOptionItem> item) {
  companyNameFontSize_ = std::move(item);
  notifyListeners();
}

void PrinterLookProvider::setPrintLocale(std::optional<PrintLocaleEnum> value) {
  printLocale_ = value;
  notifyListeners();
}

void PrinterLookProvider::setHasAutoCut(bool value) {
  hasAutoCut_ = value;
  notifyListeners();
}

}  // namespace zunaro
