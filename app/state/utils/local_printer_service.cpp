/*
 * Sends raw bytes to a local printer and lists the installed ones, with the blocking calls on
 * worker threads. The two worker functions turn exceptions into failed results, which the
 * coroutines then translate into Qt types and report on standard output. The printer queries share
 * `list`, and the test page goes through the same path as a normal job.
 */
#include "utils/local_printer_service.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <qcorofuture.h>

#include <cstdio>
#include <exception>
#include <vector>

#include "platform/spooler.h"
#include "utils/print/cp1252.h"
#include "utils/print/print_text.h"

namespace zunaro {
namespace {

// The transport's diagnostics: one line on standard output.
void say(const QString& line) {
  const QByteArray text = line.toUtf8() + '\n';
  std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
  // Flushed at once, because output to a pipe or file is otherwise held back in a buffer.
  std::fflush(stdout);
}

// Runs on a worker thread, so it takes its arguments by value and shares nothing with the caller's
// locals. An exception becomes a failed result with a readable reason.
platform::SpoolResult spool(std::shared_ptr<platform::SpoolerBackend> spooler,
                            std::string printerName, QByteArray bytes) {
  try {
    // Without a factory, or when the factory gives none, the system's spooler is fetched here, on
    // the worker.
    if (!spooler) spooler = platform::SystemSpooler();
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    return platform::SpoolRawJob(*spooler, printerName, LocalPrinterService::kDocumentName,
                                 std::span<const std::uint8_t>(data, size_t(bytes.size())));
  } catch (const std::exception& error) {
    return {false, std::string("Erro na impressão local: ") + error.what()};
  } catch (...) {
    return {false, "Erro na impressão local: erro desconhecido"};
  }
}

// Also runs on a worker. The lister is a copy, and an empty one means the platform's own listing.
platform::InstalledPrinters listInstalled(LocalPrinterService::PrinterLister lister) {
  try {
    return lister ? lister() : platform::ListInstalledPrinters();
  } catch (const std::exception& error) {
    return {false, {}, error.what()};
  } catch (...) {
    return {false, {}, "erro desconhecido"};
  }
}

}  // namespace

LocalPrinterService::LocalPrinterService(SpoolerFactory spooler, PrinterLister lister)
    : spooler_(std::move(spooler)), lister_(std::move(lister)) {}

QCoro::Task<PrintResult> LocalPrinterService::printToLocalPrinter(QByteArray bytes,
                                                                  QString printerName) {
  // The factory is called on the caller's thread, before the job moves to the worker.
  std::shared_ptr<platform::SpoolerBackend> spooler = spooler_ ? spooler_() : nullptr;
  // The spooler blocks while it takes the job: it runs on a worker thread.
  QFuture<platform::SpoolResult> job =
      QtConcurrent::run(spool, std::move(spooler), printerName.toStdString(), std::move(bytes));
  const platform::SpoolResult result = co_await job;
  if (result.ok) co_return PrintResult{};
  const QString reason = QString::fromStdString(result.error);
  // The reason is both printed and returned, so the caller can show it as well.
  say(reason);
  co_return PrintResult::failed(reason);
}

// `error` must not be null: it is written on failure and left alone on success. Callers pass a
// null string and test `isNull`, which still notices a failure whose text is empty.
QCoro::Task<QList<InstalledPrinter>> LocalPrinterService::list(QString* error) {
  QFuture<platform::InstalledPrinters> listing = QtConcurrent::run(listInstalled, lister_);
  const platform::InstalledPrinters listed = co_await listing;
  QList<InstalledPrinter> printers;
  if (!listed.ok) {
    *error = QString::fromStdString(listed.error);
    co_return printers;
  }
  for (const platform::InstalledPrinter& printer : listed.printers) {
    printers.append({QString::fromStdString(printer.name), QString::fromStdString(printer.location),
                     QString::fromStdString(printer.description)});
  }
  co_return printers;
}

QCoro::Task<QList<InstalledPrinter>> LocalPrinterService::getAvailablePrinters() {
  QString error;
  QList<InstalledPrinter> printers = co_await list(&error);
  if (!error.isNull()) say(QStringLiteral("Erro ao listar impressoras: ") + error);
  co_return printers;
}

QCoro::Task<bool> LocalPrinterService::printerExists(QString printerName) {
  QString error;
  const QList<InstalledPrinter> printers = co_await list(&error);
  if (!error.isNull()) {
    say(QStringLiteral("Erro ao verificar impressora: ") + error);
    // A failed listing also answers false, so false does not prove that the printer is absent.
    co_return false;
  }
  for (const InstalledPrinter& printer : printers) {
    // The name must match exactly, including upper and lower case.
    if (printer.name == printerName) co_return true;
  }
  co_return false;
}

QCoro::Task<PrintResult> LocalPrinterService::testPrint(QString printerName) {
  auto printing = printToLocalPrinter(testPage(printerName), printerName);
  co_return co_await printing;
}

// Builds the page as printer commands mixed with text. Initialise comes first because it resets
// the printer's settings, and the code table is chosen before any text because the text is sent as
// CP1252 bytes.
QByteArray LocalPrinterService::testPage(const QString& printerName) {
  const auto text = [](const QString& value) { return Cp1252::encode(PrintText::sanitize(value)); };
  QByteArray page;
  page += QByteArray("\x1B\x40", 2);      // initialise
  page += QByteArray("\x1B\x74\x10", 3);  // code table 16, CP1252
  page += QByteArray("\x1B\x61\x01", 3);  // centre
  page += QByteArray("\x1B\x45\x01", 3);  // bold on
  page += text(QStringLiteral("TESTE DE IMPRESSÃO"));
  page += '\n';
  // The length is given because this command ends in a zero byte; without it the text constructor
  // would stop there and send two bytes instead of three. The cut command below needs its length
  // for the same reason.
  page += QByteArray("\x1B\x45\x00", 3);  // bold off
  page += text(QStringLiteral("Zunaro Desktop"));
  page += '\n';
  page += text(printerName);
  page += QByteArray("\n\n\n");
  page += QByteArray("\x1D\x56\x41\x00", 4);  // feed and cut
  return page;
}

}  // namespace zunaro
