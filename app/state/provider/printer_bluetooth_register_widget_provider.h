#pragma once

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/printer.h"
#include "provider/notifier_default.h"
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
class PrinterBluetoothRegisterWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnChangeName = std::function<void(const Printer& printer)>;

  PrinterBluetoothRegisterWidgetProvider(OnChangeName onChangeName, Printer printer,
                                         Feedback* feedback = nullptr, QObject* parent = nullptr);

  // The copy being edited (as saved so far).
  const Printer& printer() const { return printer_; }
  TextEditingController& nameController() { return name_; }
  FocusNode& nameFocus() { return nameFocus_; }
  const std::optional<QString>& nameError() const { return nameError_; }

  const QList<PrinterOptionItem>& paperItems() const { return paperItems_; }
  const QList<PrinterOptionItem>& fontSizeItems() const { return fontSizeItems_; }
  const QList<PrinterOptionItem>& speedItems() const { return speedItems_; }
  const std::optional<PrinterOptionItem>& selectedPaper() const { return paper_; }
  const std::optional<PrinterOptionItem>& selectedFontSize() const { return fontSize_; }
  const std::optional<PrinterOptionItem>& selectedKitchenFontSize() const {
    return kitchenFontSize_;
  }
  const std::optional<PrinterOptionItem>& selectedCompanyNameFontSize() const {
    return companyNameFontSize_;
  }
  const std::optional<PrinterOptionItem>& selectedPrinterSpeed() const { return speed_; }
  std::optional<PrintLocaleEnum> printLocale() const { return printLocale_; }
  bool hasAutoCut() const { return hasAutoCut_; }

  void setSelectedPaper(std::optional<PrinterOptionItem> item);
  void setSelectedFontSize(std::optional<PrinterOptionItem> item);
  void setSelectedKitchenFontSize(std::optional<PrinterOptionItem> item);
  void setSelectedCompanyNameFontSize(std::optional<PrinterOptionItem> item);
  void setSelectedPrinterSpeed(std::optional<PrinterOptionItem> item);
  void setPrintLocale(std::optional<PrintLocaleEnum> value);
  void setHasAutoCut(bool value);

  // Fills the form from the printer.
  void init();
  // Checks the name, writes every choice into the copy and hands it over.
  [[nodiscard]] QCoro::Task<void> save();

 private:
  OnChangeName onChangeName_;
  Printer printer_;
  TextEditingController name_;
  FocusNode nameFocus_;
  std::optional<QString> nameError_;
  QList<PrinterOptionItem> paperItems_;
  QList<PrinterOptionItem> fontSizeItems_;
  QList<PrinterOptionItem> speedItems_;
  std::optional<PrinterOptionItem> paper_;
  std::optional<PrinterOptionItem> fontSize_;
  std::optional<PrinterOptionItem> kitchenFontSize_;
  std::optional<PrinterOptionItem> companyNameFontSize_;
  std::optional<PrinterOptionItem> speed_;
  std::optional<PrintLocaleEnum> printLocale_;
  bool hasAutoCut_{true};
};

}  // namespace zunaro
