#pragma once

#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/printer.h"
#include "provider/local_printer_provider.h"
#include "provider/notifier_default.h"
#include "provider/printer_form_options.h"
#include "utils/enum/print_locale_enum.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Feedback;

// The settings of one local (spooler) printer, new or saved: the custom
// name, the paper, the three font sizes, the sector and the cutter, saved
// and tested through the app's local printer list.
class ConfigureLocalPrinterWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // Runs after a successful save; it usually closes the form.
  using OnSaved = std::function<void()>;

  ConfigureLocalPrinterWidgetProvider(LocalPrinterProvider* provider, Feedback* feedback,
                                      OnSaved onSaved, QString printerName,
                                      std::optional<Printer> existingPrinter = std::nullopt,
                                      QObject* parent = nullptr);

  LocalPrinterProvider* localPrinters() const { return provider_; }
  const QString& printerName() const { return printerName_; }
  const std::optional<Printer>& existingPrinter() const { return existingPrinter_; }
  TextEditingController& customNameController() { return customName_; }

  const QList<PrinterOptionItem>& paperItems() const { return paperItems_; }
  const QList<PrinterOptionItem>& fontSizeItems() const { return fontSizeItems_; }
  const QString& paper() const { return paper_; }
  const QString& fontSize() const { return fontSize_; }
  const QString& kitchenFontSize() const { return kitchenFontSize_; }
  const QString& companyNameFontSize() const { return companyNameFontSize_; }
  const std::optional<PrinterOptionItem>& selectedPaper() const { return paperItem_; }
  const std::optional<PrinterOptionItem>& selectedFontSize() const { return fontSizeItem_; }
  const std::optional<PrinterOptionItem>& selectedKitchenFontSize() const {
    return kitchenFontSizeItem_;
  }
  const std::optional<PrinterOptionItem>& selectedCompanyNameFontSize() const {
    return companyNameFontSizeItem_;
  }
  std::optional<PrintLocaleEnum> printLocale() const { return printLocale_; }
  bool hasAutoCut() const { return hasAutoCut_; }

  void setModel(std::optional<PrinterOptionItem> item);
  void setFontSize(std::optional<PrinterOptionItem> item);
  void setKitchenFontSize(std::optional<PrinterOptionItem> item);
  void setCompanyNameFontSize(std::optional<PrinterOptionItem> item);
  void setPrintLocale(std::optional<PrintLocaleEnum> value) { setAndNotify(printLocale_, value); }
  void setHasAutoCut(bool value) { setAndNotify(hasAutoCut_, value); }

  // Adds the printer, or updates the existing one; the callback runs after
  // a success.
  [[nodiscard]] QCoro::Task<void> save();
  // The test page on the printer's system name.
  [[nodiscard]] QCoro::Task<void> testPrinter();

 private:
  void init();

  QPointer<LocalPrinterProvider> provider_;
  OnSaved onSaved_;
  QString printerName_;
  std::optional<Printer> existingPrinter_;
  TextEditingController customName_;
  QList<PrinterOptionItem> paperItems_;
  QList<PrinterOptionItem> fontSizeItems_;
  QString paper_{QStringLiteral("80mm")};
  QString fontSize_{QStringLiteral("small")};
  QString kitchenFontSize_{QStringLiteral("small")};
  QString companyNameFontSize_{QStringLiteral("big")};
  std::optional<PrinterOptionItem> paperItem_;
  std::optional<PrinterOptionItem> fontSizeItem_;
  std::optional<PrinterOptionItem> kitchenFontSizeItem_;
  std::optional<PrinterOptionItem> companyNameFontSizeItem_;
  std::optional<PrintLocaleEnum> printLocale_;
  bool hasAutoCut_{true};
};

}  // namespace zunaro
