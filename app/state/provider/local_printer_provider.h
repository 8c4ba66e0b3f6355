#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "models/printer.h"
#include "provider/notifier_default.h"
#include "utils/enum/print_locale_enum.h"
#include "utils/local_printer_service.h"

namespace zunaro {

class PreferencesStore;

// The local (spooler) printers the user added on this machine: the
// preference "local_printers", one text holding a JSON list of printer maps,
// rewritten whole after every change. Read once when the holder is made, and
// again by loadSavedPrinters. Every operation sets the loading flag and
// clears the error (notified), and ends by clearing the flag (notified);
// none throws: a failure leaves its text in errorMessage() and answers false.
class LocalPrinterProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(LocalPrinterProvider)

 public:
  static constexpr const char* kPreferenceKey = "local_printers";

  // What the form chose for a printer.
  struct Settings {
    QString printerSize;
    QString printerFontSize{QStringLiteral("small")};
    QString printerFontSizeKitchen{QStringLiteral("small")};
    QString printerFontSizeCompanyName{QStringLiteral("big")};
    std::optional<PrintLocaleEnum> printLocale;
    bool hasAutoCut{true};
  };

  // Without a store there are no saved printers and nothing is saved;
  // without a service the holder makes its own.
  explicit LocalPrinterProvider(PreferencesStore* store = nullptr,
                                LocalPrinterService* service = nullptr, QObject* parent = nullptr);
  ~LocalPrinterProvider() override;

  // The saved printers, in the order added.
  const QList<Printer>& savedPrinters() const { return savedPrinters_; }
  // The installed printers as last listed; empty until discoverPrinters.
  const QList<InstalledPrinter>& availablePrinters() const { return availablePrinters_; }
  // The last failure's text; empty when the last operation went well.
  const QString& errorMessage() const { return errorMessage_; }

  // Reads the saved list again. An unreadable preference keeps the list in
  // memory and says "Erro ao carregar impressoras: …".
  [[nodiscard]] QCoro::Task<void> loadSavedPrinters();
  // Lists the installed printers again; empty when listing fails.
  [[nodiscard]] QCoro::Task<void> discoverPrinters();
  // Adds an installed printer (its name exactly as the system lists it) that
  // is not saved yet.
  [[nodiscard]] QCoro::Task<bool> addPrinter(QString printerName, std::optional<QString> customName,
                                             Settings settings);
  // Changes a saved printer's options, and its custom name only when one is
  // given; its system name, type, address and id never change.
  [[nodiscard]] QCoro::Task<bool> updatePrinter(qint64 id, std::optional<QString> customName,
                                                Settings settings);
  // Removes every saved printer with the id; an unknown id is no failure.
  [[nodiscard]] QCoro::Task<bool> removePrinter(qint64 id);
  // Prints the test page on the printer of that name.
  [[nodiscard]] QCoro::Task<bool> testPrinter(QString printerName);

 private:
  void begin();
  void end();
  void read();
  // Writes the whole list; false (and the error text) when the store could
  // not keep it.
  bool save(const QString& failurePrefix);
  qint64 newId();

  PreferencesStore* store_{};
  std::unique_ptr<LocalPrinterService> ownService_;
  LocalPrinterService* service_{};
  QList<Printer> savedPrinters_;
  QList<InstalledPrinter> availablePrinters_;
  QString errorMessage_;
  qint64 lastId_{0};
};

}  // namespace zunaro
