#pragma once

#include <QList>

#include "widgets/kit/form_frame.h"
#include "widgets/print/printer_form_parts.h"

namespace zunaro {

class BottomSheetDialog;
class ButtonApp;
class Feedback;
class InputApp;
class PrinterBluetoothRegisterWidgetProvider;
class SwitchApp;

// The settings form of a saved Bluetooth printer. Takes its holder over.
class PrinterBluetoothRegisterWidget : public FormFrame {
  Q_OBJECT

 public:
  PrinterBluetoothRegisterWidget(PrinterBluetoothRegisterWidgetProvider* provider,
                                 Feedback* feedback, QWidget* parent = nullptr);

  PrinterBluetoothRegisterWidgetProvider& provider() const { return *provider_; }
  InputApp* nameField() const { return name_; }
  printer_form::OptionDropdown* paperDropdown() const { return look_.paper; }
  printer_form::OptionDropdown* fontSizeDropdown(int index) const { return look_.fonts.at(index); }
  printer_form::OptionDropdown* speedDropdown() const { return speed_; }
  printer_form::SectorDropdown* sectorDropdown() const { return look_.sector; }
  SwitchApp* autoCutSwitch() const { return look_.autoCut; }
  ButtonApp* saveButton() const { return appSaveButton(); }

 private:
  void refresh();

  PrinterBluetoothRegisterWidgetProvider* provider_{};
  Feedback* feedback_{};
  InputApp* name_{};
  printer_form::LookFields look_;
  printer_form::OptionDropdown* speed_{};
};

// The form in its sheet ("alterar_nome"), which a tap outside does not
// close; the sheet takes the holder over.
BottomSheetDialog* openPrinterBluetoothRegister(QWidget* context,
                                                PrinterBluetoothRegisterWidgetProvider* provider,
                                                Feedback* feedback);

}  // namespace zunaro
