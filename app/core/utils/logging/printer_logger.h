#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <chrono>
#include <exception>
#include <optional>

#include "utils/clock.h"

namespace zunaro {

using PrinterLogData = QList<QPair<QString, QString>>;

// The optional lines of an entry (PrinterLogger::Details). Outside the class
// so that its member defaults are known where the class takes it by default.
struct PrinterLogDetails {
  std::optional<QString> printerName;
  std::optional<QString> printerType;
  std::optional<QString> printerAddress;
  PrinterLogData additionalData;
  // Written as a block under "  Stack Trace:", one line per line of it.
  std::optional<QString> stackTrace{};
};

// The print log: "zunaro_online_printer_logs.txt" in the Downloads folder
// (documents when there is none), in which the network and Bluetooth
// transports write every step of every job. Plain UTF-8 text with LF line
// ends, one entry per event: a head line with the time, the level and the
// message, optional detail lines and an empty line. One per process, owned
// by the scope beside the error log. Nothing it does ever fails its caller:
// a print never fails because its log cannot be written; problems go to the
// console and the next entry tries again. Every field is written with its
// control characters escaped ("\r", "\n", "\xNN"), so a printer name or
// address can never start a line of its own: one entry is one entry.
class PrinterLogger {
 public:
  enum class LogLevel { info, success, warning, error };
  // Additional data: key and text, written in this order.
  using Data = PrinterLogData;
  using Details = PrinterLogDetails;

  static constexpr qint64 kMaxFileSize = 5 * 1024 * 1024;
  // Backups "<name>_backup_<yyyyMMdd_HHmmss_zzz>[_<n>].txt" beside the log;
  // the n-th clash within one millisecond adds "_<n>".
  static constexpr int kBackupsKept = 5;
  static constexpr const char* kFileName = "zunaro_online_printer_logs.txt";

  // folder: where the file lives (empty: Downloads, else documents).
  // clock: the time of entries and backup names.
  explicit PrinterLogger(QString folder = {}, Clock clock = {});
  PrinterLogger(const PrinterLogger&) = delete;
  PrinterLogger& operator=(const PrinterLogger&) = delete;

  // "INFO", "SUCCESS", "WARNING", "ERROR".
  static QString levelName(LogLevel level);
  // `text` with every control character escaped: "\r", "\n", else "\xNN".
  static QString escaped(const QString& text);
  // What a catch block knows of an exception, for the stack trace argument:
  // C++ keeps no stack, so its type and its text.
  static QString exceptionTrace(const std::exception& error);

  // Finds the file (creating it and its folder, with the header, when
  // missing) and writes the two start entries. Does nothing once done; a
  // failure leaves it to the next entry to try again.
  void initialize();
  bool isInitialized() const { return initialized_; }
  QString filePath() const { return filePath_; }

  void log(const QString& message, LogLevel level, const Details& details = {});

  void logPrintStart(qint64 dataSize, const QString& printerAddress, const QString& printerName,
                     const QString& printerType);
  void logPrintSuccess(std::chrono::milliseconds duration, const QString& printerName,
                       const QString& printerType, const Data& additionalData = {});
  void logPrintError(const QString& error, const QString& phase, const QString& printerAddress,
                     const QString& printerName, const QString& printerType,
                     const Data& additionalData = {},
                     std::optional<QString> stackTrace = std::nullopt);
  void logNetworkConnection(const QString& host, int port, const QString& status,
                            std::optional<std::chrono::seconds> timeout = std::nullopt);
  void logBluetoothConnection(const QString& deviceAddress, const QString& status,
                              std::optional<int> attempt = std::nullopt,
                              std::optional<QString> error = std::nullopt,
                              std::optional<QString> stackTrace = std::nullopt);
  void logBluetoothDiscovery(const QString& status, std::optional<int> devicesFound = std::nullopt,
                             std::optional<QString> error = std::nullopt);
  void logGattOperation(const QString& deviceAddress, const QString& status,
                        const Data& additionalData = {});
  void logDataTransmission(const QString& printerName, const QString& printerType,
                           const QString& phase, qint64 totalBytes,
                           std::optional<int> chunkSize = std::nullopt,
                           std::optional<int> chunksCount = std::nullopt,
                           const Data& additionalData = {});

  // The platform lines of an entry: "windows" or "linux", and the system's
  // product name and version.
  static QString platformName();
  static QString platformVersion();

 private:
  QString resolveFolder() const;
  bool append(const QByteArray& bytes, bool truncate = false);
  void rotateIfNeeded();
  // A backup path no file holds yet, for the rotation at `stamp`.
  QString freeBackupPath(const QString& stamp) const;
  void pruneBackups() const;

  QString folderOverride_;
  Clock clock_;
  QString filePath_;
  bool initialized_{false};
};

}  // namespace zunaro
