/*
 * Keeps a plain-text error log that is opened on first use and started again when its file
 * disappears. The log() and logException() variants shape a message and end in logError(), which
 * makes sure the file exists, builds one block with entryBlock(), appends it with writeToFile()
 * and then lets rotateLogIfNeeded() start the file over once it has passed the size limit.
 * filePath_ and initialized_ carry the state from one entry to the next and are set by
 * initialize(). Problems with the file itself are reported through the lcStartup category, not
 * through the log.
 */
#include "utils/logging/error_logger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QUrl>
#include <QtDebug>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "interface/platform_plugins.h"
#include "utils/error_hooks.h"
#include "utils/logging/log_categories.h"
#include "utils/logging/held_secrets.h"
#include "utils/logging/secret_redaction.h"
#include "utils/build_version.h"

namespace zunaro {
namespace {

const QString kRule = QStringLiteral("========================================");
const QString kTitle = QStringLiteral("ZUNARO ONLINE - LOG DE ERROS");
const QString kDateFormat = QStringLiteral("dd/MM/yyyy HH:mm:ss");

constexpr QFileDevice::Permissions kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A value as one line of additional data: text as is, anything else as JSON.
QString valueText(const Json& value) {
  if (value.is_string()) {
    const auto& s = value.get_string();
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
  }
  return writeJsonString(value);
}

// __cxa_demangle returns a malloc'ed buffer that the caller must release, hence std::free as the
// deleter. When it reports a failure the raw name is used, so an entry names the type either way.
QString demangled(const char* name) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                             std::free);
  return status == 0 && out ? QString::fromUtf8(out.get()) : QString::fromUtf8(name);
}

// On Windows the third dot-separated field of the kernel version is the build: "10.0.22631" ends
// in "(Build 22631)", the form windowsNameFromVersionText() searches for.
QString osVersionText() {
#ifdef _WIN32
  // kernelVersion is "10.0.<build>"; the name rule looks for "Build <n>".
  const QString build = QSysInfo::kernelVersion().section(QLatin1Char('.'), 2, 2);
  return QSysInfo::prettyProductName() + QStringLiteral(" (Build ") + build + QLatin1Char(')');
#else
  return QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion();
#endif
}

QString osName() {
#ifdef _WIN32
  return ErrorLogger::windowsNameFromVersionText(osVersionText());
#else
  return QSysInfo::prettyProductName();
#endif
}

}  // namespace

QString errorSeverityName(ErrorSeverity severity) {
  switch (severity) {
    case ErrorSeverity::warning:
      return QStringLiteral("WARNING");
    case ErrorSeverity::error:
      // Leaves the switch for the return below, which also answers for a value outside the enum.
      break;
  }
  return QStringLiteral("ERROR");
}

// Touches no file: the first initialize() or the first entry finds the folder and creates what is
// missing.
ErrorLogger::ErrorLogger(QString folder, Clock clock)
    : folderOverride_(std::move(folder)), clock_(std::move(clock)) {}

ErrorLogger::ErrorLogger(ConsoleOnly) : consoleOnly_(true) {}

ErrorLogger::~ErrorLogger() {
  // The error hooks may outlive the scope that owns this logger.
  ErrorHooks::detach(*this);
}

// May return an empty text when Qt knows neither location; initialize() treats that as a failure.
QString ErrorLogger::resolveFolder() const {
  if (!folderOverride_.isEmpty()) return folderOverride_;
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  if (folder.isEmpty())
    folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return folder;
}

QString ErrorLogger::nowText() const {
  return nowFrom(clock_).toString(kDateFormat);
}

// filePath_ and initialized_ are set only at the end, once the file is known to be usable. An
// early return leaves both as they were, so a later call goes through all the steps again.
bool ErrorLogger::initialize() {
  if (initialized_) return true;
  // A console-only logger therefore never gets a filePath_, and openLogFolder() returns false for
  // it too.
  if (consoleOnly_) return false;
  appVersion_ = buildVersion();
  const QString folder = resolveFolder();
  if (folder.isEmpty()) {
    qCWarning(lcStartup).noquote() << "Erro ao inicializar ErrorLogger: pasta de logs desconhecida";
    return false;
  }
  if (!QDir().mkpath(folder)) {
    qCWarning(lcStartup).noquote()
        << "Erro ao inicializar ErrorLogger: não foi possível criar" << folder;
    return false;
  }
  const QString path = QDir(folder).filePath(QString::fromLatin1(kFileName));
  QFile file(path);
  // Only a new file gets the header; an existing one keeps its entries and later ones go below
  // them.
  if (!file.exists()) {
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append, kPrivateFile)) {
      qCWarning(lcStartup).noquote() << "Erro ao inicializar ErrorLogger:" << file.errorString();
      return false;
    }
    const QByteArray header = headerBlock().toUtf8();
    // QFile buffers what it is given, so a full disk may show only at the flush; both results are
    // checked.
    if (file.write(header) != header.size() || !file.flush()) {
      qCWarning(lcStartup).noquote() << "Erro ao inicializar ErrorLogger:" << file.errorString();
      return false;
    }
  } else if (!QFileInfo(path).isFile()) {
    qCWarning(lcStartup).noquote() << "Erro ao inicializar ErrorLogger: não é um arquivo:" << path;
    return false;
  }
  // A file left by an older run may be readable by others: make it private.
  file.setPermissions(kPrivateFile);
  filePath_ = path;
  initialized_ = true;
  qCInfo(lcStartup).noquote() << "ErrorLogger inicializado com sucesso em:" << path;
  return true;
}

QString ErrorLogger::headerBlock() const {
  return kRule + QLatin1Char('\n') + kTitle + QLatin1Char('\n') +
         QStringLiteral("Arquivo criado em: ") + nowText() + QLatin1Char('\n') + kRule +
         QLatin1Char('\n') + QLatin1Char('\n');
}

// The limit is printed in whole megabytes by integer division: 2 * 1024 * 1024 bytes give "2MB". A
// limit that is no multiple of 1024 * 1024 would be printed rounded down.
QString ErrorLogger::resetHeaderBlock() const {
  return kRule + QLatin1Char('\n') + kTitle + QLatin1Char('\n') +
         QStringLiteral("Arquivo resetado automaticamente em: ") + nowText() + QLatin1Char('\n') +
         QStringLiteral("Motivo: tamanho excedeu o limite de ") +
         QString::number(kMaxFileSize / (1024 * 1024)) + QStringLiteral("MB\n") + kRule +
         QLatin1Char('\n') + QLatin1Char('\n');
}

// Secrets are replaced in two rounds. The message and the additional data are redacted as they are
// added, then the finished block goes through the mask of held values, which also covers the keys
// and the stack trace.
QString ErrorLogger::entryBlock(const QString& message, const JsonObject& additionalData,
                                const std::optional<QString>& stackTrace) const {
  QString out;
  out += QStringLiteral("========= versão do sistema ==========\n");
  out += QStringLiteral("Versão: ") +
         (appVersion_.isEmpty() ? QStringLiteral("Versão desconhecida") : appVersion_) +
         QLatin1Char('\n');
  out += QLatin1Char('\n');
  out += QStringLiteral("Data e hora: ") + nowText() + QLatin1Char('\n');
  out += QLatin1Char('\n');
  out += QStringLiteral("ERRO:\n");
  // Messages quote exception texts and addresses: masked like any text.
  out += redactSecretsInText(message) + QLatin1Char('\n');
  out += QLatin1Char('\n');
  if (!additionalData.empty()) {
    out += QStringLiteral("DADOS ADICIONAIS:\n");
    for (const auto& entry : additionalData) {
      const QString key =
          QString::fromUtf8(entry.key().data(), static_cast<qsizetype>(entry.key().size()));
      // The key is tested here because redactSecrets() gets the value alone and cannot see which
      // key it stood under. A secret key hides its whole value, even an object or an array.
      const QString value = isSecretKey(key) ? QString::fromLatin1(kRedactedValue)
                                             : valueText(redactSecrets(entry.value()));
      out += QStringLiteral("  ") + key + QStringLiteral(": ") + value + QLatin1Char('\n');
    }
    out += QLatin1Char('\n');
  }
  // No value leaves the section out, while an empty text still writes the heading. logException()
  // passes a text every time, so its entries carry the heading even without a trace.
  if (stackTrace) {
    out += QStringLiteral("STACK TRACE:\n") + *stackTrace + QLatin1Char('\n') + QLatin1Char('\n');
  }
  out += QStringLiteral("INFORMAÇÕES DO SISTEMA:\n");
  out += QStringLiteral("  Sistema Operacional: ") + osName() + QLatin1Char('\n');
  out += QStringLiteral("  Versão do SO: ") + osVersionText() + QLatin1Char('\n');
  out += QStringLiteral("  Número de processadores: ") +
         QString::number(QThread::idealThreadCount()) + QLatin1Char('\n');
  out += QStringLiteral("  Locale: ") + QLocale::system().name() + QLatin1Char('\n');
  out += QLatin1Char('\n');
  out += QStringLiteral("======================================\n");
  out += QLatin1Char('\n');
  return heldSecretsForLogs().mask(out);
}

// Opens the file anew for each write, so no handle is held between entries. With truncate the
// bytes replace the whole content; otherwise they go to the end.
bool ErrorLogger::writeToFile(const QByteArray& bytes, bool truncate) {
  if (filePath_.isEmpty()) return false;
  QFile file(filePath_);
  const QIODevice::OpenMode mode =
      QIODevice::WriteOnly | (truncate ? QIODevice::Truncate : QIODevice::Append);
  if (!file.open(mode, kPrivateFile) || file.write(bytes) != bytes.size() || !file.flush()) {
    qCWarning(lcStartup).noquote() << "Erro ao escrever no arquivo de log:" << file.errorString();
    return false;
  }
  return true;
}

// Runs after the entry is written, so the file can pass the limit by one entry before it is reset.
// A file of exactly 2097152 bytes stays; one byte more starts it over with the reset header and
// lastEntry. An entry larger than the limit is kept whole, and the next one causes another reset.
void ErrorLogger::rotateLogIfNeeded(const QByteArray& lastEntry) {
  if (filePath_.isEmpty() || QFileInfo(filePath_).size() <= kMaxFileSize) return;
  // Start over, but keep the entry that crossed the limit: it is the newest
  // and usually the one support needs.
  if (!writeToFile(resetHeaderBlock().toUtf8() + lastEntry, true)) {
    qCWarning(lcStartup).noquote() << "Erro ao rotacionar arquivo de log:" << filePath_;
  }
}

void ErrorLogger::logError(const QString& message, const JsonObject& additionalData,
                           const std::optional<QString>& stackTrace) {
  if (consoleOnly_) {
    qCWarning(lcStartup).noquote()
        << "ErrorLogger sem arquivo; entrada não gravada:"
        << heldSecretsForLogs().mask(message.section(QLatin1Char('\n'), 0, 0));
    return;
  }
  try {
    if (!initialized_ && !initialize()) return;
    // The file may have been deleted or moved while we run: start it again.
    if (!QFileInfo::exists(filePath_)) {
      // initialize() returns at once while this flag is set, so it must be cleared for the file
      // and its header to be made again. If that fails the entry is dropped, and the next call
      // tries once more.
      initialized_ = false;
      if (!initialize()) return;
    }
    // Kept as bytes because a rotation writes the same entry a second time, after the reset
    // header.
    const QByteArray entry = entryBlock(message, additionalData, stackTrace).toUtf8();
    if (!writeToFile(entry)) return;
    rotateLogIfNeeded(entry);
  } catch (const std::exception& error) {
    qCWarning(lcStartup).noquote() << "Erro ao escrever log de erro:" << error.what();
  }
}

void ErrorLogger::log(const QString& message, const QString& category, ErrorSeverity severity,
                      const JsonObject& additionalData) {
  const QString text = QStringLiteral("Severidade: ") + errorSeverityName(severity) +
                       QStringLiteral("\nCategoria: ") + category + QStringLiteral("\n\n") +
                       message + QLatin1Char('\n');
  logError(text, additionalData);
}

void ErrorLogger::logException(const QString& typeName, const QString& what,
                               const QString& stackTrace) {
  const QString text = QStringLiteral("Contexto: Erro assíncrono não tratado\n\nException: ") +
                       typeName + QStringLiteral("\nMensagem: ") + what + QLatin1Char('\n');
  logError(text, {}, stackTrace);
}

// typeid on a reference to a polymorphic type gives the dynamic type, so a std::runtime_error
// passed in here is logged under that name and not as std::exception.
void ErrorLogger::logException(const std::exception& error, const QString& stackTrace) {
  logException(demangled(typeid(error).name()), QString::fromUtf8(error.what()), stackTrace);
}

// Rethrowing is how the type behind an exception_ptr is found. A std::exception goes to the
// overload above; anything else has no what() and gets fixed texts. A null pointer writes no
// entry.
void ErrorLogger::logException(const std::exception_ptr& error, const QString& stackTrace) {
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    logException(e, stackTrace);
  } catch (...) {
    logException(QStringLiteral("unknown"), QStringLiteral("exceção desconhecida"), stackTrace);
  }
}

bool ErrorLogger::openLogFolder() {
  // Makes the log file first if there is none yet, which also creates the folder about to be
  // opened.
  if (filePath_.isEmpty()) initialize();
  if (filePath_.isEmpty()) return false;
  if (launcher_ == nullptr) {
    qCWarning(lcStartup).noquote() << "Erro ao abrir pasta de logs: nenhum abridor de endereços";
    return false;
  }
  try {
    if (launcher_->launch(QUrl::fromLocalFile(QFileInfo(filePath_).absolutePath()))) return true;
    qCWarning(lcStartup).noquote() << "Erro ao abrir pasta de logs: o sistema recusou";
  } catch (const std::exception& error) {
    qCWarning(lcStartup).noquote() << "Erro ao abrir pasta de logs:" << error.what();
  }
  return false;
}

// Builds above 21999 count as Windows 11: "Build 22631" gives "Windows 11", "Build 19045" gives
// "Windows 10". A text without a build, or with more digits than qlonglong holds (ok is then
// false), also gives "Windows 10".
QString ErrorLogger::windowsNameFromVersionText(const QString& versionText) {
  static const QRegularExpression build(QStringLiteral("Build (\\d+)"));
  const auto match = build.match(versionText);
  if (!match.hasMatch()) return QStringLiteral("Windows 10");
  bool ok = false;
  const qlonglong number = match.captured(1).toLongLong(&ok);
  return ok && number > 21999 ? QStringLiteral("Windows 11") : QStringLiteral("Windows 10");
}

}  // namespace zunaro
