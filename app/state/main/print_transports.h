#pragma once

// The printer transports the print actions send bytes through. The network
// transport (provider/network_print_provider.h) and the local spooler one
// (utils/local_printer_service.h) print; until Bluetooth LE comes, its
// transport keeps the jobs it was given and, when a job folder is set,
// writes each job to a file there, so a demo run shows what would have been
// printed. Every transport answers ok or failed with a reason; none throws.

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <optional>
#include <vector>

#include "models/printer.h"
#include "provider/network_print_provider.h"
#include "provider/notifier_default.h"
#include "provider/print_result.h"
#include "utils/local_printer_service.h"

namespace zunaro {

// One job as a transport took it.
struct PrintJob {
  QString transport;  // "network", "local" or "bluetooth"
  QString target;     // address:port, queue name or device address
  QString printerName;
  QByteArray bytes;
};

// The job keeping shared by the three transports.
class PrintJobRecorder {
 public:
  // Jobs that went through, oldest first.
  const std::vector<PrintJob>& jobs() const { return jobs_; }
  int attempts() const { return attempts_; }
  // From now on every job fails with this reason (none: they go through).
  void failWith(std::optional<QString> reason) { failure_ = std::move(reason); }
  // Each job is also written to a file of its own in this folder (created
  // when missing); empty: nothing is written.
  void setJobFolder(QString folder) { jobFolder_ = std::move(folder); }
  const QString& jobFolder() const { return jobFolder_; }
  // Each job takes this long before it is taken (a slow printer); zero:
  // at once.
  void setJobDuration(std::chrono::milliseconds duration) { duration_ = duration; }

 protected:
  PrintResult take(PrintJob job);
  // Waits out the job duration.
  QCoro::Task<void> working() const;

 private:
  std::vector<PrintJob> jobs_;
  std::optional<QString> failure_;
  QString jobFolder_;
  std::chrono::milliseconds duration_{0};
  int attempts_{0};
};

// The Bluetooth LE printer transport, registered under this interface type.
class BluetoothProviderBase : public NotifierDefault, public PrintJobRecorder {
  Q_OBJECT
 public:
  BluetoothProviderBase() = default;

  // Set while a job runs, cleared when the last one ends, however it ends;
  // each change is notified.
  bool isPrinting() const { return running_ > 0; }

  [[nodiscard]] QCoro::Task<PrintResult> printData(QByteArray bytes, Printer printer);

 private:
  int running_{0};
};

}  // namespace zunaro
