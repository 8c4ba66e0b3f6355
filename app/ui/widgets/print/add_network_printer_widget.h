#pragma once

#include <QList>

#include <optional>

#include "models/printer.h"
#include "widgets/kit/form_frame.h"
#include "widgets/print/printer_form_parts.h"

class QKeyEvent;
class QLabel;
class QLineEdit;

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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();
  // The line editors of the address row: the four octets, then the port.
  QLineEdit* addressEditor(int index) const;
  // Runs an octet's change handler; a field it moved to by itself has its
  // text selected and lets the move the user meant to make pass unused.
  void octetChanged(int index, const QString& text);
  // An address key that moves between fields (Tab, Enter, "." and ":" just
  // after an automatic move, "." or ":" after an octet, Backspace at a
  // field's start); true when it was used here.
  bool addressKey(int index, const QKeyEvent& key);

  AddNetworkPrinterWidgetProvider* provider_{};
  Feedback* feedback_{};
  QList<InputApp*> octets_;
  InputApp* port_{};
  // The address field focus moved to by itself after a full octet, until
  // the next key typed in it or until it loses focus.
  QLineEdit* movedTo_{};
  QLabel* messageError_{};
  InputApp* name_{};
  printer_form::LookFields look_;
};

// Opens the form in its bottom sheet over `context`'s window: empty to add
// a printer, or with `printer` to edit it. `onSave` gets the saved printer
// (none for a new one that may be stored);
// closing the sheet is the caller's.
BottomSheetDialog* openAddNetworkPrinter(QWidget* context, Api* api, Feedback* feedback,
                                         std::optional<Printer> printer,
                                         std::function<void(const std::optional<Printer>&)> onSave);
// The same over a holder made by the caller (the sheet takes it over).
BottomSheetDialog* openAddNetworkPrinter(QWidget* context, AddNetworkPrinterWidgetProvider* holder,
                                         Feedback* feedback);

}  // namespace zunaro
