#pragma once

#include "widgets/print/printer_form_parts.h"

class QLabel;

namespace zunaro {

class BottomSheetDialog;
class ButtonApp;
class ConfigureLocalPrinterWidgetProvider;
class InputApp;
class SwitchApp;

// The settings form of a local printer, new or saved, with its test and
// save buttons side by side in its body (a pair none of the frame's looks
// has). Takes its holder over.
class ConfigureLocalPrinterWidget : public FormFrame {
  Q_OBJECT

 public:
  explicit ConfigureLocalPrinterWidget(ConfigureLocalPrinterWidgetProvider* provider,
                                       QWidget* parent = nullptr);

  ConfigureLocalPrinterWidgetProvider& provider() const { return *provider_; }
  QLabel* systemNameLabel() const { return systemName_; }
  InputApp* customNameField() const { return customName_; }
  printer_form::OptionDropdown* paperDropdown() const { return look_.paper; }
  printer_form::OptionDropdown* fontSizeDropdown(int index) const { return look_.fonts.at(index); }
  printer_form::SectorDropdown* sectorDropdown() const { return look_.sector; }
  SwitchApp* autoCutSwitch() const { return look_.autoCut; }
  ButtonApp* testButton() const { return test_; }
  ButtonApp* saveButton() const { return save_; }

 private:
  void refresh();

  ConfigureLocalPrinterWidgetProvider* provider_{};
  QLabel* systemName_{};
  InputApp* customName_{};
  printer_form::LookFields look_;
  ButtonApp* test_{};
  ButtonApp* save_{};
};

// The form in its sheet ("adicionar_impressora_local"), which a tap
// outside does not close; the sheet takes the holder over.
BottomSheetDialog* openConfigureLocalPrinter(QWidget* context,
                                             ConfigureLocalPrinterWidgetProvider* provider);

}  // namespace zunaro
