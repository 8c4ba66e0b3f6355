#include "provider/printer_bluetooth_register_widget_provider.h"

#include <QPointer>

#include <exception>

#include "feedback/feedback.h"
#include "translations/translations.h"
#include "utils/enum/printer_speed_enum.h"

namespace zunaro {
namespace {

// A speed's name, as the speed list stores it.
QString speedName(PrinterSpeedEnum speed) {
  return enum_table::text(enum_table::entry(kPrinterSpeedEnumTable, speed).name);
}

}  // namespace

PrinterBluetoothRegisterWidgetProvider::PrinterBluetoothRegisterWidgetProvider(
    OnChangeName onChangeName, Printer printer, Feedback* feedback, QObject* parent)
    : NotifierDefault(feedback, parent),
      onChangeName_(std::move(onChangeName)),
      printer_(std::move(printer)),
      paperItems_(PrinterFormOptions::paperItems()),
      fontSizeItems_(PrinterFormOptions::fontSizeItems()),
      speedItems_(PrinterFormOptions::speedItems()) {
  init();
}

void PrinterBluetoothRegisterWidgetProvider::init() {
  try {
    const QString custom = printer_.printerCustomName.value_or(QString());
    name_.setText(printer_.printerCustomName ? custom : printer_.printerName);
    paper_ = PrinterFormOptions::find(paperItems_, printer_.printerSize);
    fontSize_ = PrinterFormOptions::findOr(fontSizeItems_, printer_.printerFontSize, 0);
    kitchenFontSize_ =
        PrinterFormOptions::findOr(fontSizeItems_, printer_.printerFontSizeKitchen, 0);
    companyNameFontSize_ = PrinterFormOptions::findOr(
        fontSizeItems_, printer_.printerFontSizeCompanyName, fontSizeItems_.size() - 1);
    const PrinterSpeedEnum speed = PrinterSpeedEnumExtension::fromChunkSize(printer_.chunkSize);
    speed_ = PrinterFormOptions::findOr(speedItems_, speedName(speed), 1);
    printLocale_ = printer_.printLocale.value_or(PrintLocaleEnum::all);
    hasAutoCut_ = printer_.hasAutoCut;
  } catch (const std::exception& error) {
    if (Feedback* out = feedback()) {
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
}

void PrinterBluetoothRegisterWidgetProvider::setSelectedPaper(
    std::optional<PrinterOptionItem> item) {
  paper_ = std::move(item);
  notifyListeners();
}
void PrinterBluetoothRegisterWidgetProvider::setSelectedFontSize(
    std::optional<PrinterOptionItem> item) {
  fontSize_ = std::move(item);
  notifyListeners();
}
void PrinterBluetoothRegisterWidgetProvider::setSelectedKitchenFontSize(
    std::optional<PrinterOptionItem> item) {
  kitchenFontSize_ = std::move(item);
  notifyListeners();
}
void PrinterBluetoothRegisterWidgetProvider::setSelectedCompanyNameFontSize(
    std::optional<PrinterOptionItem> item) {
  companyNameFontSize_ = std::move(item);
  notifyListeners();
}
void PrinterBluetoothRegisterWidgetProvider::setSelectedPrinterSpeed(
    std::optional<PrinterOptionItem> item) {
  speed_ = std::move(item);
  notifyListeners();
}
void PrinterBluetoothRegisterWidgetProvider::setPrintLocale(std::optional<PrintLocaleEnum> value) {
  printLocale_ = value;
  notifyListeners();
}
void PrinterBluetoothRegisterWidgetProvider::setHasAutoCut(bool value) {
  hasAutoCut_ = value;
  notifyListeners();
}

QCoro::Task<void> PrinterBluetoothRegisterWidgetProvider::save() {
  QPointer<PrinterBluetoothRegisterWidgetProvider> self(this);
  Feedback* out = feedback();
  try {
    setIsLoading(true);
    const QString name = name_.text().trimmed();
    if (name.isEmpty()) {
      nameError_ = Translations::tr(QStringLiteral("informe_um_nome_valido"));
      nameFocus_.requestFocus();
      setIsLoading(false);
      co_return;
    }
    nameError_.reset();
    Printer edited = printer_;
    edited.printerCustomName = name;
    if (paper_) edited.printerSize = paper_->value;
    if (fontSize_) edited.printerFontSize = fontSize_->value;
    if (kitchenFontSize_) edited.printerFontSizeKitchen = kitchenFontSize_->value;
    if (companyNameFontSize_) edited.printerFontSizeCompanyName = companyNameFontSize_->value;
    PrinterSpeedEnum speed = PrinterSpeedEnum::normal;
    for (const auto& entry : kPrinterSpeedEnumTable) {
      if (speed_ && speedName(entry.value) == speed_->value) speed = entry.value;
    }
    edited.chunkSize = PrinterSpeedEnumExtension::chunkSize(speed);
    edited.printLocale = printLocale_ == PrintLocaleEnum::all ? std::nullopt : printLocale_;
    edited.hasAutoCut = hasAutoCut_;
    printer_ = edited;
    // The callback may close the sheet, and this holder with it.
    OnChangeName onChangeName = onChangeName_;
    if (onChangeName) onChangeName(edited);
  } catch (const std::exception& error) {
    if (out != nullptr) out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (self) setIsLoading(false);
}

}  // namespace zunaro
