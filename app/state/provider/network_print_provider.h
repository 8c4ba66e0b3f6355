#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <functional>

#include "provider/notifier_default.h"
#include "provider/print_result.h"

namespace zunaro {

class Feedback;
class PrinterLogger;

// The network transport's limits; tests shorten them and wait out the
// pauses on their own clock.
struct NetworkPrintLimits {
  int tries{3};
  std::chrono::milliseconds pause{2000};           // after a try that sent nothing
  std::chrono::milliseconds connectTimeout{8000};  // to open the connection
  std::chrono::milliseconds flushTimeout{8000};    // for every byte to leave
  // Waits out a pause; unset: a timer.
  std::function<QCoro::Task<void>(std::chrono::milliseconds)> sleep;
};

// Sends a finished ESC/POS document to a network printer over raw TCP
// (port 9100 unless the printer says otherwise), logging every step in the
// print log. A try that sent nothing (refused, host not found, no answer in
// time) is tried again, up to three tries two seconds apart. Once bytes
// went out, a failure (the printer stops reading, the connection drops) ends
// the job without a resend, since paper may already be out: the user
// reprints. After the last failure it tells the user itself, and the
// result says so. Never throws.
class NetworkprintProvider : public NotifierDefault {
  Q_OBJECT
 public:
  static constexpr int kDefaultPort = 9100;

  // log: the print log (none: nothing logged). feedback: the final toast.
  explicit NetworkprintProvider(PrinterLogger* log = nullptr, Feedback* feedback = nullptr,
                                NetworkPrintLimits limits = {});

  // The port of a printer's text: 9100 when it is empty or not a number;
  // any other number as it is (outside 1..65535 a try fails).
  static int portOf(const QString& port);

  [[nodiscard]] QCoro::Task<PrintResult> printData(QByteArray bytes, QString host,
                                                   QString printerName, QString port = {});

 private:
  struct Job {
    QByteArray bytes;
    QString host;
    int port{kDefaultPort};
    QString printerName;
    QElapsedTimer started;
  };
  struct TryOutcome {
    bool ok{false};
    bool sentSomething{false};
    QString error;
  };

  QCoro::Task<PrintResult> runTry(Job job, int attempt);
  QCoro::Task<TryOutcome> tryOnce(Job job, int attempt);
  QCoro::Task<void> pause();
  PrintResult finalFailure(const Job& job, int attempt, const QString& error);

  PrinterLogger* log_;
  Feedback* toasts_;
  NetworkPrintLimits limits_;
};

}  // namespace zunaro
