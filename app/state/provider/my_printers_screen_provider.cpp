/*
 * Shows only the printers appendOwnPrinters supplies and reloads the local ones with the loading
 * flag cleared first.
 */
#include "provider/my_printers_screen_provider.h"

namespace zunaro {

QList<MyPrinterEntry> MyPrintersScreenProvider::shownPrinters() const {
  QList<MyPrinterEntry> shown;
  appendOwnPrinters(shown);
  return shown;
}

QCoro::Task<void> MyPrintersScreenProvider::loadPrinters() {
  setIsLoading(false);
  QCoro::Task<void> loaded = loadLocalPrinters();
  co_await std::move(loaded);
}

}  // namespace zunaro
