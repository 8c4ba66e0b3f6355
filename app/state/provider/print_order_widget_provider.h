#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

#include "feedback/feedback.h"
#include "models/order.h"
#include "models/printer.h"
#include "provider/notifier_default.h"
#include "provider/order_view_printing.h"
#include "utils/enum/print_model_enum.h"

namespace zunaro {

class AuthProvider;
class BluetoothProviderBase;
class LocalPrinterProvider;
class PreferencesStore;

// What the print sheet works with besides the order and the print action.
struct PrintOrderWidgetDeps {
  Feedback* feedback{};
  // Keeps the chosen model between sheets; none: nothing is read or kept.
  PreferencesStore* store{};
  // The network printers of the company and the Bluetooth ones; none: no
  // printer of either kind.
  AuthProvider* auth{};
  // The saved local printers; none (no window to show them in): the local
  // list stays empty.
  LocalPrinterProvider* localPrinters{};
  // Its printing flag is the busy state of network and Bluetooth cards.
  BluetoothProviderBase* bluetooth{};
  // The pauses between the printers of printing on all printers; none: a
  // real timer.
  std::function<QCoro::Task<void>(std::chrono::milliseconds)> pause{};
};

// The print sheet's state: the document model (kept between sheets in the
// preferences), whether only the marked lines print, the three printer
// lists and what is printing. Printing goes through the opener's print
// action, which builds the document and sends it; the sheet only reports.
class PrintOrderWidgetProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(PrintOrderWidgetProvider)

 public:
  static constexpr const char* kLastPrintModelUsed = "lastPrintModelUsed";
  static constexpr const char* kPrintAsTicket = "printAsTicket";
  // How long the unplaced-products warning stays: a year, i.e. until it
  // is replaced or swiped away.
  static constexpr std::chrono::seconds kUnplacedWarning{31'536'000};
  static constexpr std::chrono::milliseconds kBetweenPrinters{3000};
  static constexpr std::chrono::milliseconds kAfterFailure{1000};

  // Starts reading the stored model and the local printers at once.
  PrintOrderWidgetProvider(bool isSelectedItems, Order order, PrintOrderCallback print,
                           PrintOrderWidgetDeps deps, QObject* parent = nullptr);

  const Order& order() const { return order_; }
  // What the sheet also watches: the session (printer lists) and the
  // Bluetooth transport (busy state). Either may be null.
  AuthProvider* auth() const;
  BluetoothProviderBase* bluetooth() const;
  bool isSelectedItems() const { return isSelectedItems_; }
  bool onlySelected() const { return onlySelected_; }
  void setOnlySelected(bool value) { setAndNotify(onlySelected_, value); }
  PrintModelEnum printModel() const { return printModel_; }
  // Chooses the model and keeps it for the next sheets.
  void setPrintModel(PrintModelEnum model);

  // The three lists, in the order the sheet shows them.
  QList<Printer> networkPrinters() const;
  QList<Printer> bluetoothPrinters() const;
  const QList<Printer>& localPrinters() const { return localPrinters_; }
  int printerCount() const;
  // More than one printer of the three lists has a sector, and the model is
  // the kitchen ticket.
  bool showPrintOnAll() const;

  // The local printer whose job runs now.
  bool isLocalPrinting(const QString& printerName) const;
  // The busy state of a printer's card: its own job for a local printer,
  // the Bluetooth transport's printing flag for the others.
  bool isBusy(const Printer& printer) const;

  // Prints the chosen model on this printer; a failure or what the print
  // action throws is shown as an error toast.
  [[nodiscard]] QCoro::Task<void> printOrder(Printer printer);
  // The kitchen ticket on every network and Bluetooth printer whose sector
  // one of the order's products has, one after the other. A second call
  // while one runs does nothing.
  [[nodiscard]] QCoro::Task<void> printOnAllPrinters();

  // The printers printing on all printers uses, from `candidates` in their
  // order: a sector that a product of the lines (only the marked ones with
  // `onlySelected`) has, one per printer name and sector.
  static QList<Printer> filterPrintersByProductLocale(const QList<Printer>& candidates,
                                                      const Order& order, bool onlySelected);
  // A line (only the marked ones with `onlySelected`) without a product or
  // whose product has no sector.
  static bool hasUnplacedProducts(const Order& order, bool onlySelected);
  // The custom name when there is one, else the printer name.
  static QString displayName(const Printer& printer);

 private:
  QCoro::Task<void> _init();
  QCoro::Task<void> _loadLocalPrinters();
  void _savePrintModel();
  void _savePrintTicket();
  void toast(const QString& text, ToastOverlayTypeEnum type) const;

  Order order_;
  PrintOrderCallback print_;
  PrintOrderWidgetDeps deps_;
  QPointer<AuthProvider> auth_;
  QPointer<LocalPrinterProvider> localProvider_;
  QPointer<BluetoothProviderBase> bluetooth_;
  bool isSelectedItems_{false};
  bool onlySelected_{false};
  PrintModelEnum printModel_{PrintModelEnum::receipt};
  QList<Printer> localPrinters_;
  std::optional<QString> printingLocalPrinter_;
};

}  // namespace zunaro
