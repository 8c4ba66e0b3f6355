#pragma once

#include <QCoroTask>

#include <functional>

#include "models/order.h"
#include "main/print_transports.h"
#include "models/printer.h"

namespace zunaro {

class AppScope;
class AuthProvider;
class BluetoothProviderBase;
class LocalPrinterService;
class LogoCacheService;
class NetworkprintProvider;
class PrinterLogger;

// The print sheet's callback: only the marked lines, the kitchen ticket, the
// printer chosen, the per-unit tickets. It completes when the transport has
// finished, with what the transport made of the job; the sheet shows a
// failure (unless `shown`) and what the callback throws.
using PrintOrderCallback = std::function<QCoro::Task<PrintResult>(bool onlySelected, bool kitchen,
                                                                  Printer printer, bool tickets)>;

// What the print sheet opens with.
struct PrintSheetRequest {
  bool isSelectedItems{false};  // start with "only marked lines" on
  Order order;                  // the order to print (the whole order or a copy)
  bool showSettings{false};     // the "configuracoes" action in the top bar
  PrintOrderCallback onPrint;
};

// Opens the print sheet and completes when it closes.
using OrderViewPrintSheet = std::function<QCoro::Task<void>(PrintSheetRequest request)>;

// What the order view prints with. Transports left null drop their jobs with
// a warning and a failure the user sees.
struct OrderViewPrinting {
  OrderViewPrintSheet sheet{};  // unset: the print actions open nothing
  AuthProvider* auth{};         // heads the documents; may be null
  // The signed-in user passes the administrator check without an alias.
  std::function<bool()> isAdmin{};
  // The company prints after adding items.
  std::function<bool()> autoPrintAfterAddItem{};
  NetworkprintProvider* network{};
  LocalPrinterService* local{};
  BluetoothProviderBase* bluetooth{};
  PrinterLogger* printLog{};  // dropped jobs are noted here
  LogoCacheService* logos{};  // the receipt's company logo; null: none

  // The session and the transports of the scope; the sheet stays unset.
  static OrderViewPrinting fromScope(AppScope& scope);
};

}  // namespace zunaro
