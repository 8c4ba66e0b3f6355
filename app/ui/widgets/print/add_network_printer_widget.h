#pragma once

#include <QList>

#include <optional>

#include "models/printer.h"
#include "widgets/kit/form_frame.h"
#include "widgets/print/printer_form_parts.h"

class QLabel;

namespace zunaro {

class AddNetworkPrinterWidgetProvider;
class Api;
class BottomSheetDialog;
class ButtonApp;
class Feedback;
class InputApp;
class SwitchApp;

// The network printer form: address and port, name and print options.
// Takes its holder over.
class AddNetworkPrinterWidget : public FormFrame {
  Q_OBJECT

 public:
  AddNetworkPrinterWidget(AddNetworkPrinterWidgetProvider* provider, Feedback* feedback,
                          QWidget* parent = nullptr);

  AddNetworkPrinterWidgetProvider& provider() const { return *provider_; }
  InputApp* octetField(int index) const { return octets_.at(index); }
  InputApp* portField() const { return port_; }
  InputApp* nameField() const { return name_; }
  QLabel* messageErrorLabel() const { return messageError_; }
  printer_form::OptionDropdown* paperDropdown() const { return look_.paper; }
  printer_form::OptionDropdown* fontSizeDropdown(int index) const { return look_.fonts.at(index); }
  printer_form::SectorDropdown* sectorDropdown() const { return look_.sector; }
  SwitchApp* autoCutSwitch() const { return look_.autoCut; }
  ButtonApp* saveButton() const { return appSaveButton(); }

 private:
  void refresh();

  AddNetworkPrinterWidgetProvider* provider_{};
  Feedback* feedback_{};
  QList<InputApp*> octets_;
  InputApp* port_{};
  QLabel* messageError_{};
  InputApp* name_{};
  printer_form::LookFields look_;
};

// Opens the form in its bottom sheet over `context`'s window: empty to add
// a printer, or with `printer` to edit it. `onSave` gets the saved printer;
// closing the sheet is the caller's.
BottomSheetDialog* openAddNetworkPrinter(QWidget* context, Api* api, Feedback* feedback,
                                         std::optional<Printer> printer,
                                         std::function<void(const Printer&)> onSave);
// The same over a holder made by the caller (the sheet takes it over).
BottomSheetDialog* openAddNetworkPrinter(QWidget* context, AddNetworkPrinterWidgetProvider* holder,
                                         Feedback* feedback);

}  // namespace zunaro
