/*
 * Appends print events to one text file, building each entry completely in memory before writing
 * it in a single append. The event methods only choose a message, a level and detail lines; log()
 * turns these into escaped text, opens the file on first use through initialize(), and checks the
 * size after each successful write. A file over the limit is copied to a backup, restarted with a
 * header, and the oldest backups are then deleted. The stored path and the initialized flag are
 * shared by these steps without a lock, so calls on one instance must not overlap.
 */
#include "utils/logging/printer_logger.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <typeinfo>
#include <vector>
#if defined(__GNUG__)
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#endif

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

// Heads the restarted file after a rotation and names the backup, so a reader can find the entries
// that came before it.
QString rotationHeaderText(const QString& backupPath) {
  return kPrinterLogRule + u'\n' + kPrinterLogTitle +
         QStringLiteral("\nArquivo rotacionado - backup criado: ") + backupPath + u'\n' +
         kPrinterLogRule + QStringLiteral("\n\n");
}

// Reports to the console category and not to the log file, so a failed write cannot call itself
// again. noquote() keeps Qt from wrapping the text in quotes and escaping the paths in it.
void printerLogProblem(const char* what, const QString& why) {
  qCWarning(lcPrint).noquote() << QString::fromUtf8(what) + why;
}

// Covers the C0 controls, DEL and the C1 range. Tab is among them, so it too is escaped.
bool isControl(char16_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Where a backup stands among the others: its time text, then its clash
// counter (none is 0). Names of older builds ("yyyyMMdd_HHmmss") sort before
// the same second's newer ones.
struct BackupOrder {
  QString stamp;
  int counter{0};
  QString name;
  // The name decides last, so two files with equal time and counter, such as "_1" and "_01", still
  // sort the same way on each run.
  bool operator<(const BackupOrder& other) const {
    if (stamp != other.stamp) return stamp < other.stamp;
    if (counter != other.counter) return counter < other.counter;
    return name < other.name;
  }
};

// Precondition: name starts with prefix and ends with suffix, as the directory filters of both
// callers ensure. "20240102_030405_678_2" has four parts and gives the stamp "20240102_030405_678"
// with counter 2; "20240102_030405_678" has three and keeps counter 0. If the fourth part is not a
// number, the whole middle text stays the stamp.
BackupOrder backupOrder(const QString& name, const QString& prefix, const QString& suffix) {
  const QString middle = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size());
  QStringList parts = middle.split(u'_');
  BackupOrder order{middle, 0, name};
  if (parts.size() == 4) {
    bool ok = false;
    const int counter = parts.takeLast().toInt(&ok);
    if (ok) order = {parts.join(u'_'), counter, name};
  }
  return order;
}

}  // namespace

// Touches no disk: the folder is resolved and the file created by initialize(), called directly or
// by the first log().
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

// Text without control characters is returned as it is, the usual case. Otherwise CR and LF get
// their short forms and the rest become two upper-case hex digits: 0x1B gives "\x1B" and 0x07 is
// padded to "\x07".
QString PrinterLogger::escaped(const QString& text) {
  if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return isControl(c.unicode()); })) {
    return text;
  }
  QString out;
  out.reserve(text.size() + 8);
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u'\r') {
      out += QStringLiteral("\\r");
    } else if (u == u'\n') {
      out += QStringLiteral("\\n");
    } else if (isControl(u)) {
      out += QStringLiteral("\\x") +
             QString::number(u, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    } else {
      out += c;
    }
  }
  return out;
}

QString PrinterLogger::exceptionTrace(const std::exception& error) {
  // std::exception is polymorphic, so typeid on the reference gives the thrown type, even when the
  // caller caught it by base class.
  const char* mangled = typeid(error).name();
  QString type = QString::fromLatin1(mangled);
#if defined(__GNUG__)
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer that the caller owns, hence std::free as the
  // deleter. If it fails, the mangled name set above is kept.
  const std::unique_ptr<char, void (*)(void*)> readable(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  if (status == 0 && readable) type = QString::fromLatin1(readable.get());
#endif
  return type + QStringLiteral(": ") + QString::fromUtf8(error.what());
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
  // Trimming removes the joining space when either the name or the version is empty.
  return (QString::fromStdString(product->name) + u' ' +
          QString::fromStdString(product->displayVersion))
      .trimmed();
}

// Can return an empty string when Qt knows neither folder; initialize() treats that as a failure.
QString PrinterLogger::resolveFolder() const {
  if (!folderOverride_.isEmpty()) return folderOverride_;
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  if (folder.isEmpty()) {
    folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  }
  return folder;
}

// The path and the flag are set only after all checks pass, so a failure on the way leaves the
// logger uninitialized.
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
  // A directory of this name also "exists", so without this check the header step would be skipped
  // and a path that cannot be written would be accepted.
  if (QFileInfo::exists(path) && !QFileInfo(path).isFile()) {
    printerLogProblem("Erro ao inicializar PrinterLogger: ",
                      QStringLiteral("não é um arquivo: ") + path);
    return;
  }
  // An existing log is continued, not replaced: the header is written only into a new file.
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
  // Must be set before the two log() calls below, because log() calls initialize() while the flag
  // is false and would recurse without end.
  initialized_ = true;
  log(QStringLiteral("Logger inicializado com sucesso"), LogLevel::info);
  log(QStringLiteral("Caminho do arquivo: ") + path, LogLevel::info);
}

// Opens and closes the file for each call, so no handle stays open between entries. There is no
// QIODevice::Text flag, so line ends stay LF on Windows too.
bool PrinterLogger::append(const QByteArray& bytes, bool truncate) {
  if (filePath_.isEmpty()) return false;
  QFile file(filePath_);
  const QIODevice::OpenMode mode =
      QIODevice::WriteOnly | (truncate ? QIODevice::Truncate : QIODevice::Append);
  // flush() is part of the test because QFile buffers writes: a full disk may show up only when
  // the buffer goes out.
  if (!file.open(mode) || file.write(bytes) != bytes.size() || !file.flush()) {
    printerLogProblem("Erro ao escrever no arquivo de log: ", file.errorString());
    return false;
  }
  return true;
}

// Detail lines appear in a fixed order, whatever the event. An optional that holds an empty string
// still writes its label; only an unset one is left out.
void PrinterLogger::log(const QString& message, LogLevel level, const Details& details) {
  if (!initialized_) {
    initialize();
    if (!initialized_) return;  // initialize said why
  }
  // Every field is escaped: only the entry's own line breaks end its lines.
  QString entry = u'[' + nowFrom(clock_).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
                  QStringLiteral("] [") + levelName(level) + QStringLiteral("] ") +
                  escaped(message) + u'\n';
  if (details.printerName) {
    entry += QStringLiteral("  Impressora: ") + escaped(*details.printerName) + u'\n';
  }
  if (details.printerType) {
    entry += QStringLiteral("  Tipo: ") + escaped(*details.printerType) + u'\n';
  }
  if (details.printerAddress) {
    entry += QStringLiteral("  Endereço: ") + escaped(*details.printerAddress) + u'\n';
  }
  if (!details.additionalData.isEmpty()) {
    entry += QStringLiteral("  Dados adicionais:\n");
    for (const auto& [key, value] : details.additionalData) {
      entry +=
          QStringLiteral("    ") + escaped(key) + QStringLiteral(": ") + escaped(value) + u'\n';
    }
  }
  if (details.stackTrace) {
    // The trace keeps its lines, each indented; anything else is escaped.
    QStringList lines = details.stackTrace->split(u'\n');
    // Splitting on LF first keeps the trace's line breaks as real ones. A CR left over from CRLF
    // text then shows as "\r" at the end of its line.
    for (QString& line : lines) line = escaped(line);
    entry += QStringLiteral("  Stack Trace:\n    ") + lines.join(QStringLiteral("\n    ")) + u'\n';
  }
  entry += u'\n';
  // Rotation follows the write, so an entry is never split between two files; the file may pass
  // the limit by the entry that triggers it.
  if (append(entry.toUtf8())) rotateIfNeeded();
}

// The limit is 5 * 1024 * 1024 = 5242880 bytes; a file of exactly that size stays, one byte more
// rotates it.
void PrinterLogger::rotateIfNeeded() {
  if (filePath_.isEmpty() || QFileInfo(filePath_).size() <= kMaxFileSize) return;
  const QString backup =
      freeBackupPath(nowFrom(clock_).toString(QStringLiteral("yyyyMMdd_HHmmss_zzz")));
  QFile current(filePath_);
  // Copy first, truncate after: if the copy fails, the log keeps its entries and the next
  // successful write tries again. QFile::copy also refuses to overwrite an existing file.
  if (!current.copy(backup)) {
    printerLogProblem("Erro ao rotacionar arquivo de log: ", current.errorString());
    return;
  }
  // Calls append() directly, not log(), so rotation cannot trigger itself. Pruning waits until the
  // restart has succeeded.
  if (!append(rotationHeaderText(backup).toUtf8(), true)) return;
  pruneBackups();
}

// Two rotations within one millisecond each keep their backup: the later
// one takes the next counter, so it also sorts after every backup kept of
// that millisecond (a name freed by pruning is not taken again).
QString PrinterLogger::freeBackupPath(const QString& stamp) const {
  const QFileInfo log(filePath_);
  const QString prefix = log.completeBaseName() + QStringLiteral("_backup_");
  const QString suffix = u'.' + log.suffix();
  // Starting at -1 makes the first try 0, which means no counter in the name. If only "_1" to "_5"
  // remain for this stamp, the search starts at 6.
  int next = -1;
  for (const QString& name :
       log.dir().entryList({prefix + stamp + u'*' + suffix}, QDir::Files | QDir::Hidden)) {
    const BackupOrder order = backupOrder(name, prefix, suffix);
    // The wildcard after the stamp can match names that merely begin with it, so the parsed stamp
    // is compared as well.
    if (order.stamp == stamp) next = std::max(next, order.counter);
  }
  QString backup;
  // The existence test backs up the directory listing, for example when the name is taken by a
  // directory, which the file filter leaves out.
  do {
    ++next;
    backup = filePath_;
    backup.replace(QStringLiteral(".txt"),
                   QStringLiteral("_backup_") + stamp +
                       (next == 0 ? QString() : u'_' + QString::number(next)) +
                       QStringLiteral(".txt"));
  } while (QFileInfo::exists(backup));
  return backup;
}

void PrinterLogger::pruneBackups() const {
  const QFileInfo log(filePath_);
  const QString prefix = log.completeBaseName() + QStringLiteral("_backup_");
  const QString suffix = u'.' + log.suffix();
  const QStringList names = log.dir().entryList({prefix + u'*' + suffix}, QDir::Files);
  std::vector<BackupOrder> backups;
  backups.reserve(std::size_t(names.size()));
  for (const QString& name : names) backups.push_back(backupOrder(name, prefix, suffix));
  std::sort(backups.begin(), backups.end());
  // Sorted oldest first, so the front goes: with 7 backups, indexes 0 and 1 are removed. Adding to
  // i instead of subtracting from the unsigned size avoids a wrap-around when there are fewer than
  // five. A file that cannot be deleted is reported and the loop goes on.
  for (std::size_t i = 0; i + kBackupsKept < backups.size(); ++i) {
    const QString oldest = log.dir().filePath(backups[i].name);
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
  // The data is a list, not a map: the caller's pairs follow the duration in their own order, and
  // a repeated key is written twice.
  data += additionalData;
  log(QStringLiteral("Impressão concluída com sucesso"), LogLevel::success,
      {printerName, printerType, std::nullopt, data});
}

// The phase goes into the head line and the error text becomes the first data line, ahead of the
// caller's pairs.
void PrinterLogger::logPrintError(const QString& error, const QString& phase,
                                  const QString& printerAddress, const QString& printerName,
                                  const QString& printerType, const Data& additionalData,
                                  std::optional<QString> stackTrace) {
  Data data{{QStringLiteral("Erro"), error}};
  data += additionalData;
  log(QStringLiteral("Erro na impressão - Fase: ") + phase, LogLevel::error,
      {printerName, printerType, printerAddress, data, std::move(stackTrace)});
}

// Written at info level whatever the status says. Host and port share the address line, so
// "printer" and 9100 give "printer:9100".
void PrinterLogger::logNetworkConnection(const QString& host, int port, const QString& status,
                                         std::optional<std::chrono::seconds> timeout) {
  Data data;
  if (timeout)
    data << qMakePair(QStringLiteral("Timeout"), QString::number(timeout->count()) + u's');
  log(QStringLiteral("Conexão de rede - ") + status, LogLevel::info,
      {std::nullopt, QStringLiteral("Network"), host + u':' + QString::number(port), data});
}

void PrinterLogger::logBluetoothConnection(const QString& deviceAddress, const QString& status,
                                           std::optional<int> attempt, std::optional<QString> error,
                                           std::optional<QString> stackTrace) {
  Data data;
  if (attempt) data << qMakePair(QStringLiteral("Tentativa"), QString::number(*attempt));
  if (error) data << qMakePair(QStringLiteral("Erro"), *error);
  data << qMakePair(QStringLiteral("Platform"), platformName());
  // The level depends on whether an error was passed, not on its text or on the status: even an
  // empty error string makes this an error entry.
  log(QStringLiteral("Conexão Bluetooth - ") + status, error ? LogLevel::error : LogLevel::info,
      {std::nullopt, QStringLiteral("Bluetooth"), deviceAddress, data, std::move(stackTrace)});
}

void PrinterLogger::logBluetoothDiscovery(const QString& status, std::optional<int> devicesFound,
                                          std::optional<QString> error) {
  Data data;
  if (devicesFound) {
    data << qMakePair(QStringLiteral("Dispositivos encontrados"), QString::number(*devicesFound));
  }
  if (error) data << qMakePair(QStringLiteral("Erro"), *error);
  // A discovery error is logged as a warning, one level below a failed connection.
  log(QStringLiteral("Descoberta Bluetooth - ") + status,
      error ? LogLevel::warning : LogLevel::info,
      {std::nullopt, QStringLiteral("Bluetooth"), std::nullopt, data});
}

// Also stays at info level for any status; a failure is visible only in the status text or the
// caller's pairs.
void PrinterLogger::logGattOperation(const QString& deviceAddress, const QString& status,
                                     const Data& additionalData) {
  log(QStringLiteral("Operação GATT - Discover GATT - ") + status, LogLevel::info,
      {std::nullopt, QStringLiteral("Bluetooth"), deviceAddress, additionalData});
}

// Chunk lines appear only when their values are given, between the byte total and the caller's
// pairs.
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
