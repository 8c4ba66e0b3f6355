/*
 * Sends raw bytes to a printer over TCP, retrying while nothing has been sent. printData packs the
 * request into a Job, runTry repeats tryOnce with a pause between tries, and finalFailure logs and
 * shows the last error. tryOnce opens a fresh socket each time and goes through connecting,
 * sending and closing, each under its own deadline. The provider may be destroyed during a wait,
 * so each coroutine checks a QPointer before it uses members or the log again.
 */
#include "provider/network_print_provider.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <qcorotimer.h>

#include "feedback/feedback.h"
#include "translations/translations.h"
#include "utils/logging/printer_logger.h"

namespace zunaro {
namespace {

const QString kNetworkType = QStringLiteral("Network");

QString tryText(int attempt, int tries) {
  return QStringLiteral("%1/%2").arg(attempt).arg(tries);
}

// Drops the fraction, so 2500 ms reads as 2. Used only in logs and messages; the waits use the
// full limits.
std::chrono::seconds wholeSeconds(std::chrono::milliseconds limit) {
  return std::chrono::duration_cast<std::chrono::seconds>(limit);
}

// One connection's events, gathered while the try waits on its deadline:
// each event records itself and ends the wait at once.
struct NetworkTryState {
  bool connected{false};
  bool flushed{false};
  bool closed{false};
  QString error;
};

}  // namespace

NetworkprintProvider::NetworkprintProvider(PrinterLogger* log, Feedback* feedback,
                                           NetworkPrintLimits limits)
    : log_(log), toasts_(feedback), limits_(std::move(limits)) {}

// Text that is not a number falls back to the default port. A number out of range, such as 70000,
// is returned as it is and refused later by tryOnce.
int NetworkprintProvider::portOf(const QString& port) {
  bool ok = false;
  const int value = port.trimmed().toInt(&ok);
  return ok ? value : kDefaultPort;
}

QCoro::Task<PrintResult> NetworkprintProvider::printData(QByteArray bytes, QString host,
                                                         QString printerName, QString port) {
  Job job;
  // Started once for the whole job, so the time logged on success includes failed tries and
  // pauses.
  job.started.start();
  job.bytes = std::move(bytes);
  job.host = std::move(host);
  job.port = portOf(port);
  job.printerName = std::move(printerName);
  if (log_) {
    log_->logPrintStart(job.bytes.size(), job.host + u':' + QString::number(job.port),
                        job.printerName, kNetworkType);
  }
  auto task = runTry(std::move(job), 1);
  co_return co_await task;
}

// Each retry is a nested call awaited by the one before, so the depth is bounded by limits_.tries.
// With 3 tries, attempts 1 and 2 may go on to another, and a failure of attempt 3 satisfies
// attempt >= tries and is final.
QCoro::Task<PrintResult> NetworkprintProvider::runTry(Job job, int attempt) {
  QPointer<NetworkprintProvider> self(this);
  auto trying = tryOnce(job, attempt);
  const TryOutcome outcome = co_await trying;
  // From here on log_, limits_ and the toasts belong to a destroyed object; the outcome is a
  // local, so its error can still be returned.
  if (!self) co_return PrintResult::failed(outcome.error);
  if (outcome.ok) {
    if (log_) {
      log_->logPrintSuccess(std::chrono::milliseconds(job.started.elapsed()), job.printerName,
                            kNetworkType);
    }
    co_return PrintResult{};
  }
  // Once bytes were handed to the socket the printer may have printed some of them, and a retry
  // could print them twice.
  if (outcome.sentSomething || attempt >= limits_.tries) {
    co_return finalFailure(job, attempt, outcome.error);
  }
  if (log_) {
    log_->log(QStringLiteral("Falha na tentativa %1, aguardando %2s para retry: %3")
                  .arg(tryText(attempt, limits_.tries))
                  .arg(wholeSeconds(limits_.pause).count())
                  .arg(outcome.error),
              PrinterLogger::LogLevel::warning, {job.printerName, kNetworkType, std::nullopt, {}});
  }
  co_await pause();
  // The pause is another wait during which the provider can go away.
  if (!self) co_return PrintResult::failed(outcome.error);
  auto next = runTry(std::move(job), attempt + 1);
  co_return co_await next;
}

QCoro::Task<void> NetworkprintProvider::pause() {
  // A sleep function in the limits replaces the real timer.
  if (limits_.sleep) {
    auto waiting = limits_.sleep(limits_.pause);
    co_await waiting;
  } else {
    co_await QCoro::sleepFor(limits_.pause);
  }
}

PrintResult NetworkprintProvider::finalFailure(const Job& job, int attempt, const QString& error) {
  if (log_) {
    log_->logPrintError(
        error,
        QStringLiteral("Conexão/Transmissão (tentativa %1)").arg(tryText(attempt, limits_.tries)),
        job.host + u':' + QString::number(job.port), job.printerName, kNetworkType,
        {{QStringLiteral("Data Size"), QString::number(job.bytes.size())},
         {QStringLiteral("Timeout"),
          QString::number(wholeSeconds(limits_.connectTimeout).count()) + u's'},
         {QStringLiteral("Attempts"), QString::number(attempt)}});
  }
  if (toasts_) {
    toasts_->toast(
        Translations::tr(QStringLiteral("erro_impressao")) + QStringLiteral("\n\n") + error,
        ToastOverlayTypeEnum::error);
  }
  PrintResult result = PrintResult::failed(error);
  // Tells the caller whether the user has already been shown this error.
  result.shown = toasts_ != nullptr;
  return result;
}

// The single-shot deadline is the only thing awaited. Each socket event restarts it with 0, so the
// wait ends on an event or on the time limit, and the state flags then tell which.
QCoro::Task<NetworkprintProvider::TryOutcome> NetworkprintProvider::tryOnce(Job job, int attempt) {
  // Limits and log are copied into the coroutine because the members cannot be read once the
  // provider is gone.
  const NetworkPrintLimits limits = limits_;
  PrinterLogger* log = log_;
  // The transport (and the print log the scope made before it) may go
  // while a try waits: the try then ends without touching either.
  QPointer<NetworkprintProvider> self(this);
  const auto gone = [&self] { return self.isNull(); };
  if (log) {
    log->logNetworkConnection(
        job.host, job.port,
        QStringLiteral("Tentando conectar (tentativa %1)").arg(tryText(attempt, limits.tries)),
        wholeSeconds(limits.connectTimeout));
  }
  TryOutcome outcome;
  // Checked before the cast to quint16 below, which would turn 70000 into 4464.
  if (job.port < 1 || job.port > 65535) {
    outcome.error = QStringLiteral("Porta inválida: %1").arg(job.port);
    co_return outcome;
  }
  NetworkTryState state;
  // Locals are destroyed in reverse order: the deadline goes first and, as the context of the
  // connections, takes them with it. Signals the socket emits while being destroyed then no longer
  // reach the handlers, which use the deadline.
  QTcpSocket socket;
  QTimer deadline;
  deadline.setSingleShot(true);
  // The timer fires from the event loop, so the coroutine resumes after the socket's signal
  // handler has returned, not inside it.
  const auto settle = [&deadline] { deadline.start(0); };
  QObject::connect(&socket, &QAbstractSocket::connected, &deadline, [&] {
    state.connected = true;
    settle();
  });
  QObject::connect(&socket, &QAbstractSocket::errorOccurred, &deadline, [&] {
    // Keeps the first error, which is the one reported.
    if (state.error.isEmpty()) state.error = socket.errorString();
    settle();
  });
  QObject::connect(&socket, &QAbstractSocket::bytesWritten, &deadline, [&] {
    // One write can be reported in parts: of 5000 bytes, a first signal for 3000 leaves 2000
    // waiting and does not count as flushed.
    if (socket.bytesToWrite() == 0) {
      state.flushed = true;
      settle();
    }
  });
  QObject::connect(&socket, &QAbstractSocket::disconnected, &deadline, [&] {
    state.closed = true;
    settle();
  });

  // Connecting: a refusal or an unknown host ends the wait at once.
  deadline.start(limits.connectTimeout);
  // The deadline is already running here, so an error raised inside this call shortens it instead
  // of being overwritten by the full limit.
  socket.connectToHost(job.host, quint16(job.port));
  co_await deadline;
  if (gone()) co_return outcome;
  if (!state.connected) {
    socket.abort();
    outcome.error = !state.error.isEmpty() ? state.error
                                           : QStringLiteral("Tempo esgotado ao conectar (%1s)")
                                                 .arg(wholeSeconds(limits.connectTimeout).count());
    co_return outcome;
  }
  if (log) {
    log->logNetworkConnection(job.host, job.port, QStringLiteral("Conectado com sucesso"));
    log->logDataTransmission(job.printerName, kNetworkType, QStringLiteral("Enviando dados"),
                             job.bytes.size());
  }

  // Sending: every byte must leave within one deadline.
  if (!job.bytes.isEmpty()) {
    // Set before the write, so even a failed write rules out a retry.
    outcome.sentSomething = true;
    deadline.start(limits.flushTimeout);
    socket.write(job.bytes);
    // No wait is needed if the write already finished or failed during the call.
    if (state.error.isEmpty() && !state.flushed) co_await deadline;
    if (gone()) co_return outcome;
    // An error fails the try even when all bytes had left the socket's buffer.
    if (!state.flushed || !state.error.isEmpty()) {
      socket.abort();
      outcome.error = !state.error.isEmpty()
                          ? state.error
                          : QStringLiteral("Tempo esgotado ao enviar os dados (%1s)")
                                .arg(wholeSeconds(limits.flushTimeout).count());
      co_return outcome;
    }
  }
  if (log) {
    log->logDataTransmission(job.printerName, kNetworkType, QStringLiteral("Dados enviados"),
                             job.bytes.size());
  }

  // Closing.
  deadline.start(limits.flushTimeout);
  // Restarting the deadline just above also replaced any zero-length shot left from sending, which
  // would otherwise end this wait early.
  socket.disconnectFromHost();
  if (socket.state() != QAbstractSocket::UnconnectedState && !state.closed) co_await deadline;
  if (gone()) co_return outcome;
  // A close that times out fails the try, and if bytes were sent runTry does not repeat it.
  if (socket.state() != QAbstractSocket::UnconnectedState) {
    socket.abort();
    outcome.error = QStringLiteral("Tempo esgotado ao fechar a conexão (%1s)")
                        .arg(wholeSeconds(limits.flushTimeout).count());
    co_return outcome;
  }
  if (log) {
    log->log(QStringLiteral("Socket fechado"), PrinterLogger::LogLevel::info,
             {job.printerName, kNetworkType, std::nullopt, {}});
  }
  // Reached only after the connection was made, any data was flushed and the socket was closed.
  outcome.ok = true;
  co_return outcome;
}

}  // namespace zunaro
