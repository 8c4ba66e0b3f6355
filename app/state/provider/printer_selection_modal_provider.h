#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <functional>

#include "models/printer.h"
#include "provider/notifier_default.h"
#include "utils/print_dispatcher.h"

namespace zunaro {

class AppScope;
class AuthProvider;
class ErrorLogger;
class Feedback;
class LocalPrinterProvider;

// Builds a document for the printer chosen: its bytes, or empty bytes when
// building failed (the builder has told the user why).
using PrintBuilder = std::function<QCoro::Task<QByteArray>(Printer)>;

// What the printer picker reads and prints through.
struct PrinterPickerDeps {
  // The network printers of the company and the Bluetooth ones; none: no
  // printer of either kind.
  AuthProvider* auth{};
  // The saved local printers; none: no local printer.
  LocalPrinterProvider* localPrinters{};
  PrintTransports transports{};
  Feedback* feedback{};
  // Where failures of a print job are written; none: not written.
  ErrorLogger* errorLog{};

  static PrinterPickerDeps fromScope(AppScope& scope);
};

// The printer picker's state: the printers of the three lists (network,
// Bluetooth, local, in that order, nothing filtered or merged), read once
// when it is made, and whether it is still reading them. With no printer at
// all it warns "nenhuma_impressora_cadastrada" and asks for the sheet to
// close. Choosing a printer closes the sheet and then hands the printer on.
class PrinterSelectionModalProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(PrinterSelectionModalProvider)

 public:
  // Starts reading the printers at once. `closeSheet` closes the sheet
  // that shows this picker.
  PrinterSelectionModalProvider(std::function<void(Printer)> onSelected, PrinterPickerDeps deps,
                                std::function<void()> closeSheet, QObject* parent = nullptr);

  const QList<Printer>& printers() const { return printers_; }
  // Closes the sheet, then hands the printer to the on-selected callback.
  void selectPrinter(const Printer& printer);

  // One print job of the picker: builds the document for the printer and
  // sends it by the printer's type. Empty bytes are not sent. Every failure
  // is shown as "erro_impressao" with its reason, unless the transport has
  // shown it already; what escapes the builder is also written to the
  // error log. Nothing escapes the task.
  [[nodiscard]] static QCoro::Task<void> _printReport(Printer printer, PrintBuilder builder,
                                                      PrinterPickerDeps deps);

 private:
  QCoro::Task<void> _init();

  std::function<void(Printer)> onSelected_;
  PrinterPickerDeps deps_;
  std::function<void()> closeSheet_;
  QList<Printer> printers_;
};

}  // namespace zunaro
