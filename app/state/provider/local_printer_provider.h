#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include "models/printer.h"
#include "provider/notifier_default.h"

namespace zunaro {

class PreferencesStore;

// The local (spooler) printers saved on this machine: the preference
// "local_printers", a JSON list of printer maps. Read once when the holder
// is made, and again by loadSavedPrinters.
class LocalPrinterProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(LocalPrinterProvider)

 public:
  static constexpr const char* kPreferenceKey = "local_printers";

  // Without a store there are no saved printers.
  explicit LocalPrinterProvider(PreferencesStore* store = nullptr, QObject* parent = nullptr);

  // The saved printers as last read.
  const QList<Printer>& printers() const { return printers_; }
  // "Erro ao carregar impressoras: …" after a failed read; empty otherwise.
  const QString& errorText() const { return errorText_; }

  // Reads the saved list again: loading set and the error cleared
  // (notified), the list read (empty when the preference is empty or
  // missing), loading cleared (notified). An unreadable preference keeps
  // the list read before and sets the error text.
  [[nodiscard]] QCoro::Task<void> loadSavedPrinters();

 private:
  void read();

  PreferencesStore* store_{};
  QList<Printer> printers_;
  QString errorText_;
};

}  // namespace zunaro
