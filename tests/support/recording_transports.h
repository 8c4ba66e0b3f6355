#pragma once

// Transports that keep the jobs they were given instead of printing, for
// tests that count and read jobs.
#include <QCoroTask>

#include "main/print_transports.h"
#include "utils/local_printer_service.h"

namespace testing_support {

// The local spooler transport, recording.
class RecordingLocalPrinterService : public zunaro::LocalPrinterService,
                                     public zunaro::PrintJobRecorder {
 public:
  [[nodiscard]] QCoro::Task<zunaro::PrintResult> printToLocalPrinter(QByteArray bytes,
                                                                     QString printerName) override {
    co_await working();
    co_return take(
        zunaro::PrintJob{QStringLiteral("local"), printerName, printerName, std::move(bytes)});
  }
};

}  // namespace testing_support
