#pragma once

#include <QList>
#include <QPointer>

#include <QCoroTask>

#include <functional>

#include "interface/bluetooth_provider_interface.h"
#include "models/printer.h"
#include "provider/auth_provider.h"
#include "provider/local_printer_provider.h"
#include "provider/notifier_default.h"

namespace zunaro {

class AutoPrintProvider;
class ConfigureLocalPrinterWidgetProvider;
class DiscoverPrinterWidgetProvider;
class Feedback;
class PrinterBluetoothRegisterWidgetProvider;

// What the My printers screen opens for its holder. Each show… takes the
// form's holder over, shows it and completes when it has closed; closeTop()
// closes the newest one still open.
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

// A card of the screen: the printer and its position within its own list
// (printersIos for Bluetooth printers, the local list for local ones).
struct MyPrinterEntry {
  Printer printer;
  int position{};
};

// The printers of this computer: the signed-in user's Bluetooth printers
// and the saved local ones, added, edited and deleted here. Network
// printers belong to the company's settings and are not shown.
class MyPrintersScreenProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // `autoPrint`: the automatic printing rules, named in a deletion's
  // question (none: not named).
  MyPrintersScreenProvider(AuthProvider* auth, LocalPrinterProvider* localPrinters,
                           BluetoothProviderBase* bluetooth, Feedback* feedback,
                           AutoPrintProvider* autoPrint = nullptr, QObject* parent = nullptr);

  // Set by the screen before anything is opened.
  void setDialogs(MyPrintersDialogs* dialogs) { dialogs_ = dialogs; }

  const QList<Printer>& localPrinters() const { return localPrinters_; }
  // Bluetooth printers first, then local ones, each with its position.
  QList<MyPrinterEntry> shownPrinters() const;
  AuthProvider* auth() const { return auth_; }

  [[nodiscard]] QCoro::Task<void> loadPrinters();
  [[nodiscard]] QCoro::Task<void> openLocalPrinter();
  [[nodiscard]] QCoro::Task<void> openBluetoothPrinter();
  [[nodiscard]] QCoro::Task<void> openEditPrinter(Printer printer, int position);
  [[nodiscard]] QCoro::Task<void> deletePrinter(Printer printer, int position);

 private:
  [[nodiscard]] QCoro::Task<void> openEditPrinterBluetooth(Printer printer, int position);
  [[nodiscard]] QCoro::Task<void> openEditLocalPrinter(Printer printer);
  [[nodiscard]] QCoro::Task<void> deleteLocalPrinter(Printer printer);
  void deletePrinterBluetooth(int position);
  void errorToast(const std::exception& error);

  QPointer<AuthProvider> auth_;
  QPointer<LocalPrinterProvider> local_;
  QPointer<BluetoothProviderBase> bluetooth_;
  QPointer<AutoPrintProvider> autoPrint_;
  MyPrintersDialogs* dialogs_{};
  QList<Printer> localPrinters_;
};

}  // namespace zunaro
