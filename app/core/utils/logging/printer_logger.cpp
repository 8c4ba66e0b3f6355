#include "utils/logging/printer_logger.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/system_product.h"
#include "utils/logging/log_categories.h"

namespace zunaro {
namespace {

const QString kPrinterLogRule = QStringLiteral("========================================");
const QString kPrinterLogTitle = QStringLiteral("ZUNARO ONLINE - LOG DE IMPRESSÃO");

QString headerText() {
  return kPrinterLogRule + u'\n' + kPrinterLogTitle + u'\n' + kPrinterLogRule +
         QStringLiteral("\n\n");
}

QString rotationHeaderText(const QString& backupPath) {
  return kPrinterLogRule + u'\n' + kPrinterLogTitle +
         QStringLiteral("\nArquivo rotacionado - backup criado: ") + backupPath + u'\n' +
         kPrinterLogRule + QStringLiteral("\n\n");
}

void printerLogProblem(const char* what, const QString& why) {
  qCWarning(lcPrint).noquote() << QString::fromUtf8(what) + why;
}

}  // namespace

PrinterLogger::PrinterLogger(QString folder, Clock clock)
    : folderOverride_(std::move(folder)), clock_(std::move(clock)) {}

QString PrinterLogger::levelName(LogLevel level) {
  switch (level) {
    case LogLevel::success:
      return QStringLiteral("SUCCESS");
    case LogLevel::warning:
      return QStringLiteral("WARNING");
    case LogLevel::error:
      return QStringLiteral("ERROR");
    case LogLevel::info:
      break;
  }
  return QStringLiteral("INFO");
}

QString PrinterLogger::platformName() {
#ifdef _WIN32
  return QStringLiteral("windows");
#else
  return QStringLiteral("linux");
#endif
}

QString PrinterLogger::platformVersion() {
  const std::optional<platform::SystemProduct> product = platform::ReadSystemProduct();
  if (!product) return QStringLiteral("desconhecida");
  return (QString::fromStdString(product->name) + u' ' +
          QString::fromStdString(product->displayVersion))
      .trimmed();
}

QString PrinterLogger::resolveFolder() const {
  if (!folderOverride_.isEmpty()) return folderOverride_;
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  if (folder.isEmpty()) {
    folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  }
  return folder;
}

void PrinterLogger::initialize() {
  if (initialized_) return;
  const QString folder = resolveFolder();
  if (folder.isEmpty()) {
    printerLogProblem("Erro ao inicializar PrinterLogger: ", QStringLiteral("pasta desconhecida"));
    return;
  }
  if (!QDir().mkpath(folder)) {
    printerLogProblem("Erro ao inicializar PrinterLogger: ",
                      QStringLiteral("não foi possível criar ") + folder);
    return;
  }
  const QString path = QDir(folder).filePath(QString::fromLatin1(kFileName));
  if (QFileInfo::exists(path) && !QFileInfo(path).isFile()) {
    printerLogProblem("Erro ao inicializar PrinterLogger: ",
                      QStringLiteral("não é um arquivo: ") + path);
    return;
  }
  if (!QFileInfo::exists(path)) {
    QFile file(path);
    const QByteArray header = headerText().toUtf8();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) ||
        file.write(header) != header.size() || !file.flush()) {
      printerLogProblem("Erro ao inicializar PrinterLogger: ", file.errorString());
      return;
    }
  }
  filePath_ = path;
  initialized_ = true;
  log(QStringLiteral("Logger inicializado com sucesso"), LogLevel::info);
  log(QStringLiteral("Caminho do arquivo: ") + path, LogLevel::info);
}

bool PrinterLogger::append(const QByteArray& bytes, bool truncate) {
  if (filePath_.isEmpty()) return false;
  QFile file(filePath_);
  const QIODevice::OpenMode mode =
      QIODevice::WriteOnly | (truncate ? QIODevice::Truncate : QIODevice::Append);
  if (!file.open(mode) || file.write(bytes) != bytes.size() || !file.flush()) {
    printerLogProblem("Erro ao escrever no arquivo de log: ", file.errorString());
    return false;
  }
  return true;
}

void PrinterLogger::log(const QString& message, LogLevel level, const Details& details) {
  if (!initialized_) {
    initialize();
    if (!initialized_) return;  // initialize said why
  }
  QString entry = u'[' + nowFrom(clock_).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
                  QStringLiteral("] [") + levelName(level) + QStringLiteral("] ") + message + u'\n';
  if (details.printerName) entry += QStringLiteral("  Impressora: ") + *details.printerName + u'\n';
  if (details.printerType) entry += QStringLiteral("  Tipo: ") + *details.printerType + u'\n';
  if (details.printerAddress) {
    entry += QStringLiteral("  Endereço: ") + *details.printerAddress + u'\n';
  }
  if (!details.additionalData.isEmpty()) {
    entry += QStringLiteral("  Dados adicionais:\n");
    for (const auto& [key, value] : details.additionalData) {
      entry += QStringLiteral("    ") + key + QStringLiteral(": ") + value + u'\n';
    }
  }
  entry += u'\n';
  if (append(entry.toUtf8())) rotateIfNeeded();
}

void PrinterLogger::rotateIfNeeded() {
  if (filePath_.isEmpty() || QFileInfo(filePath_).size() <= kMaxFileSize) return;
  const QString stamp = nowFrom(clock_).toString(QStringLiteral("yyyyMMdd_HHmmss"));
  QString backup = filePath_;
  backup.replace(QStringLiteral(".txt"),
                 QStringLiteral("_backup_") + stamp + QStringLiteral(".txt"));
  if (QFile::exists(backup) && !QFile::remove(backup)) {
    printerLogProblem("Erro ao rotacionar arquivo de log: ",
                      QStringLiteral("não foi possível substituir ") + backup);
    return;
  }
  QFile current(filePath_);
  if (!current.copy(backup)) {
    printerLogProblem("Erro ao rotacionar arquivo de log: ", current.errorString());
    return;
  }
  if (!append(rotationHeaderText(backup).toUtf8(), true)) return;
  pruneBackups();
}

// Backups share the log's name with "_backup_<time>" before ".txt"; the
// time text sorts as the time does.
void PrinterLogger::pruneBackups() const {
  const QFileInfo log(filePath_);
  const QString pattern = log.completeBaseName() + QStringLiteral("_backup_*.") + log.suffix();
  QStringList backups = log.dir().entryList({pattern}, QDir::Files, QDir::Name);
  while (backups.size() > kBackupsKept) {
    const QString oldest = log.dir().filePath(backups.takeFirst());
    if (!QFile::remove(oldest)) {
      printerLogProblem("Erro ao rotacionar arquivo de log: ",
                        QStringLiteral("não foi possível apagar ") + oldest);
    }
  }
}

void PrinterLogger::logPrintStart(qint64 dataSize, const QString& printerAddress,
                                  const QString& printerName, const QString& printerType) {
  log(QStringLiteral("Iniciando impressão"), LogLevel::info,
      {printerName,
       printerType,
       printerAddress,
       {{QStringLiteral("Tamanho dos dados"), QString::number(dataSize) + QStringLiteral(" bytes")},
        {QStringLiteral("Platform"), platformName()},
        {QStringLiteral("Platform Version"), platformVersion()}}});
}

void PrinterLogger::logPrintSuccess(std::chrono::milliseconds duration, const QString& printerName,
                                    const QString& printerType, const Data& additionalData) {
  Data data{{QStringLiteral("Duração"), QString::number(duration.count()) + QStringLiteral("ms")}};
  data += additionalData;
  log(QStringLiteral("Impressão concluída com sucesso"), LogLevel::success,
      {printerName, printerType, std::nullopt, data});
}

void PrinterLogger::logPrintError(const QString& error, const QString& phase,
                                  const QString& printerAddress, const QString& printerName,
                                  const QString& printerType, const Data& additionalData) {
  Data data{{QStringLiteral("Erro"), error}};
  data += additionalData;
  log(QStringLiteral("Erro na impressão - Fase: ") + phase, LogLevel::error,
      {printerName, printerType, printerAddress, data});
}

void PrinterLogger::logNetworkConnection(const QString& host, int port, const QString& status,
                                         std::optional<std::chrono::seconds> timeout) {
  Data data;
  if (timeout)
    data << qMakePair(QStringLiteral("Timeout"), QString::number(timeout->count()) + u's');
  log(QStringLiteral("Conexão de rede - ") + status, LogLevel::info,
      {std::nullopt, QStringLiteral("Network"), host + u':' + QString::number(port), data});
}

void PrinterLogger::logBluetoothConnection(const QString& deviceAddress, const QString& status,
                                           std::optional<int> attempt,
                                           std::optional<QString> error) {
  Data data;
  if (attempt) data << qMakePair(QStringLiteral("Tentativa"), QString::number(*attempt));
  if (error) data << qMakePair(QStringLiteral("Erro"), *error);
  data << qMakePair(QStringLiteral("Platform"), platformName());
  log(QStringLiteral("Conexão Bluetooth - ") + status, error ? LogLevel::error : LogLevel::info,
      {std::nullopt, QStringLiteral("Bluetooth"), deviceAddress, data});
}

void PrinterLogger::logBluetoothDiscovery(const QString& status, std::optional<int> devicesFound,
                                          std::optional<QString> error) {
  Data data;
  if (devicesFound) {
    data << qMakePair(QStringLiteral("Dispositivos encontrados"), QString::number(*devicesFound));
  }
  if (error) data << qMakePair(QStringLiteral("Erro"), *error);
  log(QStringLiteral("Descoberta Bluetooth - ") + status,
      error ? LogLevel::warning : LogLevel::info,
      {std::nullopt, QStringLiteral("Bluetooth"), std::nullopt, data});
}

void PrinterLogger::logGattOperation(const QString& deviceAddress, const QString& status,
                                     const Data& additionalData) {
  log(QStringLiteral("Operação GATT - Discover GATT - ") + status, LogLevel::info,
      {std::nullopt, QStringLiteral("Bluetooth"), deviceAddress, additionalData});
}

void PrinterLogger::logDataTransmission(const QString& printerName, const QString& printerType,
                                        const QString& phase, qint64 totalBytes,
                                        std::optional<int> chunkSize,
                                        std::optional<int> chunksCount,
                                        const Data& additionalData) {
  Data data{{QStringLiteral("Total de bytes"), QString::number(totalBytes)}};
  if (chunkSize) data << qMakePair(QStringLiteral("Tamanho do chunk"), QString::number(*chunkSize));
  if (chunksCount) {
    data << qMakePair(QStringLiteral("Número de chunks"), QString::number(*chunksCount));
  }
  data += additionalData;
  log(QStringLiteral("Transmissão de dados - ") + phase, LogLevel::info,
      {printerName, printerType, std::nullopt, data});
}

}  // namespace zunaro
