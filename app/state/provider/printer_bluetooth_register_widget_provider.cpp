/*
 * Edits one Bluetooth printer's name, look and speed on its own copy. The constructor turns the
 * stored printer into form choices; save turns the choices back into a Printer, keeps it and
 * passes it to the callback. Nothing is written to storage or sent here, so what becomes of the
 * result rests with that callback.
 */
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
    : PrinterLookProvider(feedback, parent),
      onChangeName_(std::move(onChangeName)),
      printer_(std::move(printer)),
      speedItems_(PrinterFormOptions::speedItems()) {
  init();
}

void PrinterBluetoothRegisterWidgetProvider::init() {
  try {
    const QString custom = printer_.printerCustomName.value_or(QString());
    // A missing custom name falls back to the printer name, but an empty one is shown as empty,
    // which save then refuses.
    name_.controller.setText(printer_.printerCustomName ? custom : printer_.printerName);
    takeLookOf(printer_);
    const PrinterSpeedEnum speed = PrinterSpeedEnumExtension::fromChunkSize(printer_.chunkSize);
    speed_ = PrinterFormOptions::findOr(speedItems_, speedName(speed), 1);
  } catch (const std::exception& error) {
    if (Feedback* out = feedback()) {
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
}

QCoro::Task<void> PrinterBluetoothRegisterWidgetProvider::save() {
  QPointer<PrinterBluetoothRegisterWidgetProvider> self(this);
  Feedback* out = feedback();
  try {
    setIsLoading(true);
    const QString name = name_.controller.text().trimmed();
    if (name.isEmpty()) {
      name_.refuse(Translations::tr(QStringLiteral("informe_um_nome_valido")));
      setIsLoading(false);
      co_return;
    }
    name_.error.reset();
    // Starting from the stored printer keeps the fields this form does not edit, and an exception
    // while the copy is filled leaves printer_ unchanged.
    Printer edited = printer_;
    edited.printerCustomName = name;
    if (const auto& paper = selectedPaper()) edited.printerSize = paper->value;
    if (const auto& font = selectedFontSize()) edited.printerFontSize = font->value;
    if (const auto& font = selectedKitchenFontSize()) edited.printerFontSizeKitchen = font->value;
    if (const auto& font = selectedCompanyNameFontSize()) {
      edited.printerFontSizeCompanyName = font->value;
    }
    // The form holds the speed as a name, so the table is searched to get back to the enum;
    // without a choice or a match normal is used.
    PrinterSpeedEnum speed = PrinterSpeedEnum::normal;
    for (const auto& entry : kPrinterSpeedEnumTable) {
      if (speed_ && speedName(entry.value) == speed_->value) speed = entry.value;
    }
    edited.chunkSize = PrinterSpeedEnumExtension::chunkSize(speed);
    const std::optional<PrintLocaleEnum> sector = printLocale();
    // Choosing all is stored as no sector.
    edited.printLocale = sector == PrintLocaleEnum::all ? std::nullopt : sector;
    edited.hasAutoCut = hasAutoCut();
    printer_ = edited;
    // The callback may close the sheet, and this holder with it.
    OnChangeName onChangeName = onChangeName_;
    if (onChangeName) onChangeName(edited);
  } catch (const std::exception& error) {
    if (out != nullptr) out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  // The callback may have destroyed this object, so self is checked first; the early return for an
  // empty name clears the flag itself.
  if (self) setIsLoading(false);
}

}  // namespace zunaro
