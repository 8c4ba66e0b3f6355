/*
 * Turns a printer's stored texts into the dropdown items a form shows as selected.
 */
#include "provider/printer_look_provider.h"

namespace zunaro {

PrinterLookProvider::PrinterLookProvider(Feedback* feedback, QObject* parent)
    : NotifierDefault(feedback, parent),
      paperItems_(PrinterFormOptions::paperItems()),
      fontSizeItems_(PrinterFormOptions::fontSizeItems()) {}

void PrinterLookProvider::takeLookOf(const Printer& printer) {
  // A paper not in the list leaves nothing selected, while the font sizes below always end up with
  // an item.
  paper_ = PrinterFormOptions::find(paperItems_, printer.printerSize);
  fontSize_ = PrinterFormOptions::findOr(fontSizeItems_, printer.printerFontSize, 0);
  kitchenFontSize_ = PrinterFormOptions::findOr(fontSizeItems_, printer.printerFontSizeKitchen, 0);
  // With three sizes the fallback index is 2, "big".
  companyNameFontSize_ = PrinterFormOptions::findOr(
      fontSizeItems_, printer.printerFontSizeCompanyName, fontSizeItems_.size() - 1);
  printLocale_ = printer.printLocale.value_or(PrintLocaleEnum::all);
  hasAutoCut_ = printer.hasAutoCut;
}

}  // namespace zunaro
