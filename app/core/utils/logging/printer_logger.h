#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <chrono>
#include <optional>

#include "utils/clock.h"

namespace zunaro {

// The print log: "zunaro_online_printer_logs.txt" in the Downloads folder
// (documents when there is none), in which the network and Bluetooth
// transports write every step of every job. Plain UTF-8 text with LF line
// ends, one entry per event: a head line with the time, the level and the
// message, optional detail lines and an empty line. One per process, owned
// by the scope beside the error log. Nothing it does ever fails its caller:
// a print never fails because its log cannot be written; problems go to the
// console and the next entry tries again.
class PrinterLogger {
 public:
  enum class LogLevel { info, success, warning, error };
  // Additional data: key and text, written in this order.
  using Data = QList<QPair<QString, QString>>;
  struct Details {
    std::optional<QString> printerName;
    std::optional<QString> printerType;
    std::optional<QString> printerAddress;
    Data additionalData;
  };

  static constexpr qint64 kMaxFileSize = 5 * 1024 * 1024;
  static constexpr int kBackupsKept = 5;
  static constexpr const char* kFileName = "zunaro_online_printer_logs.txt";

  // folder: where the file lives (empty: Downloads, else documents).
  // clock: the time of entries and backup names.
  explicit PrinterLogger(QString folder = {}, Clock clock = {});
  PrinterLogger(const PrinterLogger&) = delete;
  PrinterLogger& operator=(const PrinterLogger&) = delete;

  // "INFO", "SUCCESS", "WARNING", "ERROR".
  static QString levelName(LogLevel level);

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
                     const Data& additionalData = {});
  void logNetworkConnection(const QString& host, int port, const QString& status,
                            std::optional<std::chrono::seconds> timeout = std::nullopt);
  void logBluetoothConnection(const QString& deviceAddress, const QString& status,
                              std::optional<int> attempt = std::nullopt,
                              std::optional<QString> error = std::nullopt);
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
  void pruneBackups() const;

  QString folderOverride_;
  Clock clock_;
  QString filePath_;
  bool initialized_{false};
};

}  // namespace zunaro
