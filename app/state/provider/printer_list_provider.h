#pragma once

#include <QList>
#include <QPointer>

#include <QCoroTask>

#include <exception>
#include <functional>

#include "models/printer.h"
#include "provider/auth_provider.h"
#include "provider/notifier_default.h"

namespace zunaro {

class AutoPrintProvider;
class BluetoothProviderBase;
class ConfigureLocalPrinterWidgetProvider;
class DiscoverPrinterWidgetProvider;
class Feedback;
class LocalPrinterProvider;
class PrinterBluetoothRegisterWidgetProvider;

// What a printers list opens for its holder. Each show… takes the form's
// holder over, shows it and completes when it has closed; closeTop() closes
// the newest one still open.
class MyPrintersDialogs {
 public:
  virtual ~MyPrintersDialogs() = default;
  // The installed printers of the system; `onSaved` runs after a printer
  // was added and the discovery has closed.
  [[nodiscard]] virtual QCoro::Task<void> showLocalDiscovery(LocalPrinterProvider* provider,
                                                             std::function<void()> onSaved) = 0;
  [[nodiscard]] virtual QCoro::Task<void> showBluetoothDiscovery(
      DiscoverPrinterWidgetProvider* holder) = 0;
  [[nodiscard]] virtual QCoro::Task<void> showBluetoothSettings(
      PrinterBluetoothRegisterWidgetProvider* holder) = 0;
  [[nodiscard]] virtual QCoro::Task<void> showLocalSettings(
      ConfigureLocalPrinterWidgetProvider* holder) = 0;
  virtual void closeTop() = 0;
};

// A card of a printers list: the printer and its position within its own
// list (printersIos for Bluetooth printers, the local list for local ones,
// the company's list for network ones).
struct MyPrinterEntry {
  Printer printer;
  int position{};
};

// This computer's printers as the My printers screen and the settings'
// printing page both handle them: the signed-in user's Bluetooth printers
// and the saved local ones, added, edited and deleted at once. A holder
// that shows other kinds too (the company's network printers) edits and
// deletes them in editOtherPrinter and deleteOtherPrinter.
class PrinterListProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // `autoPrint`: the automatic printing rules, named in a deletion's
  // question (none: not named).
  PrinterListProvider(AuthProvider* auth, LocalPrinterProvider* localPrinters,
                      BluetoothProviderBase* bluetooth, Feedback* feedback,
                      AutoPrintProvider* autoPrint, QObject* parent = nullptr);

  AuthProvider* auth() const { return auth_; }
  const QList<Printer>& localPrinters() const { return localPrinters_; }

  // The saved local printers again; a failure is a toast, the list shown
  // stays.
  [[nodiscard]] QCoro::Task<void> loadLocalPrinters();
  [[nodiscard]] QCoro::Task<void> openLocalPrinter();
  [[nodiscard]] QCoro::Task<void> openBluetoothPrinter();
  [[nodiscard]] QCoro::Task<void> openEditPrinter(Printer printer, int position);
  // Asks first; the question names the automatic printing rules that use
  // the printer.
  [[nodiscard]] QCoro::Task<void> deletePrinter(Printer printer, int position);

 protected:
  void setPrinterDialogs(MyPrintersDialogs* dialogs) { printerDialogs_ = dialogs; }
  // The Bluetooth printers, then the local ones, each with its position.
  void appendOwnPrinters(QList<MyPrinterEntry>& entries) const;
  // A printer neither Bluetooth nor local; none here.
  [[nodiscard]] virtual QCoro::Task<void> editOtherPrinter(Printer printer, int position);
  [[nodiscard]] virtual QCoro::Task<void> deleteOtherPrinter(Printer printer, int position);
  void errorToast(const std::exception& error);

 private:
  [[nodiscard]] QCoro::Task<void> openEditPrinterBluetooth(Printer printer, int position);
  [[nodiscard]] QCoro::Task<void> openEditLocalPrinter(Printer printer);
  [[nodiscard]] QCoro::Task<void> deleteLocalPrinter(Printer printer);

  QPointer<AuthProvider> auth_;
  QPointer<LocalPrinterProvider> local_;
  QPointer<BluetoothProviderBase> bluetooth_;
  QPointer<AutoPrintProvider> autoPrint_;
  MyPrintersDialogs* printerDialogs_{};
  QList<Printer> localPrinters_;
};

}  // namespace zunaro
