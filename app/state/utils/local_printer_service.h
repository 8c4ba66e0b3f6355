#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>

#include "provider/print_result.h"

namespace platform {
class SpoolerBackend;
struct InstalledPrinters;
}  // namespace platform

namespace zunaro {

// A printer installed on this machine, as the system lists it.
struct InstalledPrinter {
  QString name;  // the queue name jobs go to
  QString location;
  QString description;

  bool operator==(const InstalledPrinter&) const = default;
};

// The local printers' transport: finished ESC/POS bytes go to the system's
// spooler as one RAW job named "Zunaro", off the UI thread. It writes no
// print log and shows nothing: its diagnostics go to standard output, and
// every answer says ok, or failed with the spooler's text. Nothing throws.
class LocalPrinterService {
 public:
  // A spooler for one job (the system's unless given).
  using SpoolerFactory = std::function<std::shared_ptr<platform::SpoolerBackend>()>;
  // The installed printers (the system's unless given).
  using PrinterLister = std::function<platform::InstalledPrinters()>;

  static constexpr const char* kDocumentName = "Zunaro";

  explicit LocalPrinterService(SpoolerFactory spooler = {}, PrinterLister lister = {});
  virtual ~LocalPrinterService() = default;
  LocalPrinterService(const LocalPrinterService&) = delete;
  LocalPrinterService& operator=(const LocalPrinterService&) = delete;

  // The bytes as one RAW job on the queue of that name.
  [[nodiscard]] virtual QCoro::Task<PrintResult> printToLocalPrinter(QByteArray bytes,
                                                                     QString printerName);
  // The installed printers; empty when listing fails ("Erro ao listar
  // impressoras: …" on standard output).
  [[nodiscard]] QCoro::Task<QList<InstalledPrinter>> getAvailablePrinters();
  // True when an installed printer has exactly this name (letter case
  // counts); false when none has or listing fails.
  [[nodiscard]] QCoro::Task<bool> printerExists(QString printerName);
  // The test page on that printer.
  [[nodiscard]] QCoro::Task<PrintResult> testPrint(QString printerName);

  // The test page's bytes: reset, the CP1252 table, centred bold title, the
  // program's name, the printer's name, three line feeds and a cut.
  static QByteArray testPage(const QString& printerName);

 private:
  // Listing off the UI thread; the failure's text in `error`.
  QCoro::Task<QList<InstalledPrinter>> list(QString* error);

  SpoolerFactory spooler_;
  PrinterLister lister_;
};

}  // namespace zunaro
