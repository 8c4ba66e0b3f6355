#pragma once

#include <QList>

#include <QCoroTask>

#include "provider/printer_list_provider.h"

namespace zunaro {

// The printers of this computer: the signed-in user's Bluetooth printers
// and the saved local ones, added, edited and deleted here. Network
// printers belong to the company's settings and are not shown.
class MyPrintersScreenProvider : public PrinterListProvider {
  Q_OBJECT

 public:
  using PrinterListProvider::PrinterListProvider;

  // Set by the screen before anything is opened.
  void setDialogs(MyPrintersDialogs* dialogs) { setPrinterDialogs(dialogs); }

  // Bluetooth printers first, then local ones, each with its position.
  QList<MyPrinterEntry> shownPrinters() const;

  // The screen keeps showing the list it has: no loading state.
  [[nodiscard]] QCoro::Task<void> loadPrinters();
};

}  // namespace zunaro
