/*
 * Records print jobs instead of sending them to a device. printData() waits out the configured
 * duration, then passes the job to take(), which refuses it or stores it, with a copy on disk when
 * a job folder is set.
 */
#include "main/print_transports.h"

#include <QDateTime>
#include <QDir>
#include <QPointer>
#include <QSaveFile>

#include <qcorotimer.h>

#include "utils/logging/log_categories.h"

namespace zunaro {
namespace {

// A file name that says what the job was: when, which transport, where to.
QString jobFileName(const PrintJob& job, int number) {
  // Other characters become underscores, so the target cannot add path separators: "caixa 1/USB"
  // turns into "caixa_1_USB".
  QString target = job.target;
  for (QChar& c : target) {
    if (!c.isLetterOrNumber() && c != u'.' && c != u'-') c = u'_';
  }
  return QStringLiteral("print-job-%1-%2-%3-%4.bin")
      .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")))
      .arg(number, 4, 10, QChar(u'0'))
      .arg(job.transport, target.left(40));
}

}  // namespace

PrintResult PrintJobRecorder::take(PrintJob job) {
  // Counted before the checks, so refused jobs use up a number too and the numbers in file names
  // may skip.
  ++attempts_;
  if (failure_) {
    qCWarning(lcPrint).noquote() << "[" + job.transport + "] falha em" << job.target << ":"
                                 << *failure_;
    return PrintResult::failed(*failure_);
  }
  if (job.bytes.isEmpty()) return PrintResult::failed(QStringLiteral("documento vazio"));
  if (!jobFolder_.isEmpty()) {
    QDir folder(jobFolder_);
    if (!folder.mkpath(QStringLiteral("."))) {
      return PrintResult::failed(QStringLiteral("pasta de impressão indisponível: ") + jobFolder_);
    }
    // QSaveFile puts the data under the final name only on commit(), so a short write leaves no
    // partial job file there.
    QSaveFile file(folder.filePath(jobFileName(job, attempts_)));
    if (!file.open(QIODevice::WriteOnly) || file.write(job.bytes) != job.bytes.size() ||
        !file.commit()) {
      return PrintResult::failed(file.errorString());
    }
    qCInfo(lcPrint).noquote() << "[" + job.transport + "]" << job.bytes.size() << "bytes para"
                              << job.target << "->" << file.fileName();
  }
  jobs_.push_back(std::move(job));
  return {};
}

QCoro::Task<void> PrintJobRecorder::working() const {
  if (duration_.count() > 0) co_await QCoro::sleepFor(duration_);
}

QCoro::Task<PrintResult> BluetoothProviderBase::printData(QByteArray bytes, Printer printer) {
  const QString target =
      printer.printerAddress.isEmpty() ? printer.printerName : printer.printerAddress;
  // The transport may be destroyed during the wait; self is checked before members are used again.
  QPointer<BluetoothProviderBase> self(this);
  // A count, not a flag, because calls can overlap: two of them take it through 1, 2, 1, 0.
  ++running_;
  notifyListeners();
  co_await working();
  if (!self) co_return PrintResult::failed(QStringLiteral("transporte Bluetooth encerrado"));
  PrintResult result =
      take(PrintJob{QStringLiteral("bluetooth"), target, printer.printerName, std::move(bytes)});
  --running_;
  notifyListeners();
  co_return result;
}

}  // namespace zunaro
