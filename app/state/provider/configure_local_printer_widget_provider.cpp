/*
 * Holds the editable settings of one printer and writes them through the shared local printer
 * list. The constructor fills the fields from an existing printer, or leaves the member defaults,
 * and then matches the stored texts to dropdown items. Each dropdown setter keeps two values in
 * step: the item shown and the plain text that save() sends. save() and testPrinter() are
 * coroutines that may outlive this object, so they watch it through a QPointer and touch it after
 * the wait only if it still exists.
 */
#include "provider/configure_local_printer_widget_provider.h"

#include <exception>
#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/local_printer_provider.h"
#include "translations/translations.h"

namespace zunaro {

ConfigureLocalPrinterWidgetProvider::ConfigureLocalPrinterWidgetProvider(
    LocalPrinterProvider* provider, Feedback* feedback, OnSaved onSaved, QString printerName,
    std::optional<Printer> existingPrinter, QObject* parent)
    : NotifierDefault(feedback, parent),
      provider_(provider),
      onSaved_(std::move(onSaved)),
      printerName_(std::move(printerName)),
      existingPrinter_(std::move(existingPrinter)),
      paperItems_(PrinterFormOptions::paperItems()),
      fontSizeItems_(PrinterFormOptions::fixedFontSizeItems()) {
  init();
}

// Called from the constructor body, once the option lists and the member defaults are in place.
// Without an existing printer those defaults stand, and the lookups below run on them.
void ConfigureLocalPrinterWidgetProvider::init() {
  if (existingPrinter_) {
    const Printer& e = *existingPrinter_;
    customName_.setText(e.printerCustomName.value_or(QString()));
    paper_ = e.printerSize;
    fontSize_ = e.printerFontSize;
    kitchenFontSize_ = e.printerFontSizeKitchen;
    companyNameFontSize_ = e.printerFontSizeCompanyName;
    printLocale_ = e.printLocale;
    hasAutoCut_ = e.hasAutoCut;
  }
  // The last argument is the index to fall back on: the last entry for the paper and the company
  // name, the first for the two other sizes. Only the item is set here; paper_ and the size texts
  // keep what was stored, so save() sends them back unchanged until a setter runs.
  paperItem_ = PrinterFormOptions::findOr(paperItems_, paper_, paperItems_.size() - 1);
  fontSizeItem_ = PrinterFormOptions::findOr(fontSizeItems_, fontSize_, 0);
  kitchenFontSizeItem_ = PrinterFormOptions::findOr(fontSizeItems_, kitchenFontSize_, 0);
  companyNameFontSizeItem_ =
      PrinterFormOptions::findOr(fontSizeItems_, companyNameFontSize_, fontSizeItems_.size() - 1);
}

// Clearing the selection leaves paperItem_ empty while paper_ goes back to "80mm", so save() still
// has a paper size to send. The text is read before the item is moved away.
void ConfigureLocalPrinterWidgetProvider::setModel(std::optional<PrinterOptionItem> item) {
  paper_ = item ? item->value : QStringLiteral("80mm");
  paperItem_ = std::move(item);
  notifyListeners();
}

void ConfigureLocalPrinterWidgetProvider::setFontSize(std::optional<PrinterOptionItem> item) {
  fontSize_ = item ? item->value : QStringLiteral("small");
  fontSizeItem_ = std::move(item);
  notifyListeners();
}

void ConfigureLocalPrinterWidgetProvider::setKitchenFontSize(
    std::optional<PrinterOptionItem> item) {
  kitchenFontSize_ = item ? item->value : QStringLiteral("small");
  kitchenFontSizeItem_ = std::move(item);
  notifyListeners();
}

void ConfigureLocalPrinterWidgetProvider::setCompanyNameFontSize(
    std::optional<PrinterOptionItem> item) {
  companyNameFontSize_ = item ? item->value : QStringLiteral("big");
  companyNameFontSizeItem_ = std::move(item);
  notifyListeners();
}

QCoro::Task<void> ConfigureLocalPrinterWidgetProvider::save() {
  QPointer<ConfigureLocalPrinterWidgetProvider> self(this);
  Feedback* out = feedback();
  // The form may close while the list saves: keep what the end needs.
  OnSaved onSaved = onSaved_;
  QPointer<LocalPrinterProvider> provider = provider_;
  try {
    setIsLoading(true);
    if (!provider) throw std::runtime_error("Impressoras locais indisponíveis");
    const QString typed = customName_.text();
    // An empty field is sent as no custom name, the reverse of init(), which shows a missing name
    // as empty text. Spaces are not trimmed, so a name of one space counts as typed.
    const std::optional<QString> customName =
        typed.isEmpty() ? std::nullopt : std::optional<QString>(typed);
    LocalPrinterProvider::Settings settings;
    settings.printerSize = paper_;
    settings.printerFontSize = fontSize_;
    settings.printerFontSizeKitchen = kitchenFontSize_;
    settings.printerFontSizeCompanyName = companyNameFontSize_;
    settings.printLocale = printLocale_;
    settings.hasAutoCut = hasAutoCut_;
    QCoro::Task<bool> sent =
        existingPrinter_ ? provider->updatePrinter(existingPrinter_->id, customName, settings)
                         : provider->addPrinter(printerName_, customName, settings);
    const bool saved = co_await std::move(sent);
    if (!saved) {
      // The list may have been destroyed during the wait, so its pointer is tested again before
      // its message is read; an empty message gives way to the general one.
      QString message = provider ? provider->errorMessage() : QString();
      if (message.isEmpty()) message = Translations::tr("erro_ao_adicionar_impressora");
      if (out != nullptr) out->toast(message, ToastOverlayTypeEnum::error);
    } else {
      if (out != nullptr) {
        out->toast(Translations::tr("impressora_adicionada_com_sucesso"), ToastOverlayTypeEnum::ok);
      }
      if (onSaved) onSaved();
    }
  } catch (const std::exception& error) {
    if (out != nullptr) out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  // onSaved may have closed the form and destroyed this object, so the loading flag is cleared
  // only if it is still there.
  if (self) setIsLoading(false);
}

QCoro::Task<void> ConfigureLocalPrinterWidgetProvider::testPrinter() {
  QPointer<ConfigureLocalPrinterWidgetProvider> self(this);
  Feedback* out = feedback();
  QPointer<LocalPrinterProvider> provider = provider_;
  try {
    setIsLoading(true);
    if (!provider) throw std::runtime_error("Impressoras locais indisponíveis");
    // Tests by printerName_ alone: unsaved changes to paper, sizes or cutter are not passed along.
    QCoro::Task<bool> sent = provider->testPrinter(printerName_);
    const bool printed = co_await std::move(sent);
    if (out != nullptr) {
      if (printed) {
        out->toast(Translations::tr("teste_de_impressao_enviado"), ToastOverlayTypeEnum::ok);
      } else {
        out->toast(Translations::tr("falha_ao_testar_impressora"), ToastOverlayTypeEnum::error);
      }
    }
  } catch (const std::exception& error) {
    if (out != nullptr) out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (self) setIsLoading(false);
}

}  // namespace zunaro
