#pragma once

// Transports that keep the jobs they were given instead of printing, for
// tests that count and read jobs.
#include <QByteArray>
#include <QString>

#include <QCoroTask>
#include <qcorotimer.h>

#include <chrono>
#include <optional>
#include <vector>

#include "main/print_transports.h"

namespace testing_support {

// One job as a transport took it.
struct PrintJob {
  QString transport;  // "local" or "bluetooth"
  QString target;     // queue name or device address
  QString printerName;
  QByteArray bytes;
};

// The job keeping shared by the recording transports.
class PrintJobRecorder {
 public:
  // Jobs that went through, oldest first.
  const std::vector<PrintJob>& jobs() const { return jobs_; }
  int attempts() const { return attempts_; }
  // From now on every job fails with this reason (none: they go through).
  void failWith(std::optional<QString> reason) { failure_ = std::move(reason); }
  // Each job takes this long before it is taken; zero: at once.
  void setJobDuration(std::chrono::milliseconds duration) { duration_ = duration; }

 protected:
  zunaro::PrintResult take(PrintJob job) {
    ++attempts_;
    if (failure_) return zunaro::PrintResult::failed(*failure_);
    if (job.bytes.isEmpty()) return zunaro::PrintResult::failed(QStringLiteral("documento vazio"));
    jobs_.push_back(std::move(job));
    return {};
  }
  QCoro::Task<void> working() const {
    if (duration_.count() > 0) co_await QCoro::sleepFor(duration_);
  }

 private:
  std::vector<PrintJob> jobs_;
  std::optional<QString> failure_;
  std::chrono::milliseconds duration_{0};
  int attempts_{0};
};

// The local spooler transport, recording.
class RecordingLocalPrinterService : public zunaro::LocalPrinterService, public PrintJobRecorder {
 public:
  [[nodiscard]] QCoro::Task<zunaro::PrintResult> printToLocalPrinter(QByteArray bytes,
                                                                     QString printerName) override {
    co_await working();
    co_return take(PrintJob{QStringLiteral("local"), printerName, printerName, std::move(bytes)});
  }
};

// The Bluetooth transport, recording; isPrinting while a job runs.
class RecordingBluetoothProvider : public zunaro::BluetoothProviderBase, public PrintJobRecorder {
 public:
  [[nodiscard]] QCoro::Task<zunaro::PrintResult> printData(QByteArray bytes,
                                                           zunaro::Printer printer) override {
    const QString target =
        printer.printerAddress.isEmpty() ? printer.printerName : printer.printerAddress;
    QPointer<RecordingBluetoothProvider> self(this);
    ++running_;
    notifyListeners();
    co_await working();
    if (!self) co_return zunaro::PrintResult::failed(QStringLiteral("transporte encerrado"));
    zunaro::PrintResult result =
        take(PrintJob{QStringLiteral("bluetooth"), target, printer.printerName, std::move(bytes)});
    --running_;
    notifyListeners();
    co_return result;
  }
  [[nodiscard]] QCoro::Task<void> loadConnecteds() override { co_return; }
  QList<zunaro::BtDevice> items() const override { return {}; }
  void helpBluetooth() override {}
  bool isPrinting() const override { return running_ > 0; }

 private:
  int running_{0};
};

}  // namespace testing_support
