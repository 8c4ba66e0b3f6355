#pragma once

#include <QList>

#include <optional>

#include "models/printer.h"
#include "provider/notifier_default.h"
#include "provider/printer_form_options.h"
#include "utils/enum/print_locale_enum.h"

namespace zunaro {

// The print look a printer form edits: the paper, the three font sizes
// (body, kitchen, company name), the sector and the automatic cutter, each
// set by the form and redrawn at once. The network and the Bluetooth
// printer forms share it; each writes it into what it saves.
class PrinterLookProvider : public NotifierDefault {
  Q_OBJECT

 public:
  explicit PrinterLookProvider(Feedback* feedback, QObject* parent = nullptr);

  const QList<PrinterOptionItem>& paperItems() const { return paperItems_; }
  const QList<PrinterOptionItem>& fontSizeItems() const { return fontSizeItems_; }
  const std::optional<PrinterOptionItem>& selectedPaper() const { return paper_; }
  const std::optional<PrinterOptionItem>& selectedFontSize() const { return fontSize_; }
  const std::optional<PrinterOptionItem>& selectedKitchenFontSize() const {
    return kitchenFontSize_;
  }
  const std::optional<PrinterOptionItem>& selectedCompanyNameFontSize() const {
    return companyNameFontSize_;
  }
  std::optional<PrintLocaleEnum> printLocale() const { return printLocale_; }
  bool hasAutoCut() const { return hasAutoCut_; }

  void setSelectedPaper(std::optional<PrinterOptionItem> item) {
    setAndNotify(paper_, std::move(item));
  }
  void setSelectedFontSize(std::optional<PrinterOptionItem> item) {
    setAndNotify(fontSize_, std::move(item));
  }
  void setSelectedKitchenFontSize(std::optional<PrinterOptionItem> item) {
    setAndNotify(kitchenFontSize_, std::move(item));
  }
  void setSelectedCompanyNameFontSize(std::optional<PrinterOptionItem> item) {
    setAndNotify(companyNameFontSize_, std::move(item));
  }
  void setPrintLocale(std::optional<PrintLocaleEnum> value) { setAndNotify(printLocale_, value); }
  void setHasAutoCut(bool value) { setAndNotify(hasAutoCut_, value); }

 protected:
  // The printer's look: a font size not in the list is the first size (the
  // company name's the last), no sector is every sector.
  void takeLookOf(const Printer& printer);

 private:
  QList<PrinterOptionItem> paperItems_;
  QList<PrinterOptionItem> fontSizeItems_;
  std::optional<PrinterOptionItem> paper_;
  std::optional<PrinterOptionItem> fontSize_;
  std::optional<PrinterOptionItem> kitchenFontSize_;
  std::optional<PrinterOptionItem> companyNameFontSize_;
  std::optional<PrintLocaleEnum> printLocale_;
  bool hasAutoCut_{true};
};

}  // namespace zunaro
