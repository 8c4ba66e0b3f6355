#pragma once

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/printer.h"
#include "provider/printer_look_provider.h"
#include "provider/printer_form_options.h"
#include "utils/enum/print_locale_enum.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Feedback;

// The settings of one saved Bluetooth printer: the name shown, the paper,
// the three font sizes, the transmission speed, the sector and the
// automatic cutter. The form works on its own copy of the printer: nothing,
// the cutter included, reaches the user's list until save hands the edited
// copy to `onChangeName`; closing the form without saving changes nothing.
class PrinterBluetoothRegisterWidgetProvider : public PrinterLookProvider {
  Q_OBJECT

 public:
  using OnChangeName = std::function<void(const Printer& printer)>;

  PrinterBluetoothRegisterWidgetProvider(OnChangeName onChangeName, Printer printer,
                                         Feedback* feedback = nullptr, QObject* parent = nullptr);

  // The copy being edited (as saved so far).
  const Printer& printer() const { return printer_; }
  OptionalErrorField& name() { return name_; }

  const QList<PrinterOptionItem>& speedItems() const { return speedItems_; }
  const std::optional<PrinterOptionItem>& selectedPrinterSpeed() const { return speed_; }
  void setSelectedPrinterSpeed(std::optional<PrinterOptionItem> item) {
    setAndNotify(speed_, std::move(item));
  }

  // Fills the form from the printer.
  void init();
  // Checks the name, writes every choice into the copy and hands it over.
  [[nodiscard]] QCoro::Task<void> save();

 private:
  OnChangeName onChangeName_;
  Printer printer_;
  OptionalErrorField name_;
  QList<PrinterOptionItem> speedItems_;
  std::optional<PrinterOptionItem> speed_;
};

}  // namespace zunaro
