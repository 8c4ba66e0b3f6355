#pragma once

#include <QString>

#include <exception>
#include <optional>

#include "utils/clock.h"
#include "utils/json.h"

namespace zunaro {

class UrlLauncherPlugin;

enum class ErrorSeverity { error, warning };

// Upper-case name as written in an entry ("ERROR", "WARNING").
QString errorSeverityName(ErrorSeverity severity);

// The application's error log, one process service (the state layer owns it)
// handed to whoever writes to it: "zunaro_error_logs.txt" in the Downloads
// folder (documents when there is none), a plain-text file a support person
// reads without tools. Writing to it never fails for the caller: problems go
// to the console only, and the next entry tries to open the file again.
// Entries are appended in one write each; the file is private to the user
// (mode 0600) and secret values in additional data are replaced by "***".
class ErrorLogger {
 public:
  static constexpr qint64 kMaxFileSize = 2 * 1024 * 1024;
  static constexpr const char* kFileName = "zunaro_error_logs.txt";

  // folder: where the file lives (empty: Downloads, else documents).
  // clock: the time written in headers and entries.
  explicit ErrorLogger(QString folder = {}, Clock clock = {});
  // A logger without a file: entries go to the console only. What answers
  // for code run before start-up made the process's logger, so a failure
  // path never crashes for want of a log.
  struct ConsoleOnly {};
  explicit ErrorLogger(ConsoleOnly);
  ~ErrorLogger();
  ErrorLogger(const ErrorLogger&) = delete;
  ErrorLogger& operator=(const ErrorLogger&) = delete;

  // Opens (creating with its header when missing) the log file. True once it
  // is ready; false after a failure, which a later call retries.
  bool initialize();
  bool isInitialized() const { return initialized_; }
  QString filePath() const { return filePath_; }

  // Appends one entry block. additionalData: one line per member, in order.
  void logError(const QString& message, const JsonObject& additionalData = {},
                const std::optional<QString>& stackTrace = std::nullopt);

  // An entry whose message starts with the severity and the category.
  void log(const QString& message, const QString& category,
           ErrorSeverity severity = ErrorSeverity::error, const JsonObject& additionalData = {});

  // An entry for an error nobody caught.
  void logException(const QString& typeName, const QString& what, const QString& stackTrace);
  void logException(const std::exception& error, const QString& stackTrace = {});
  void logException(const std::exception_ptr& error, const QString& stackTrace = {});

  // Opens the log's folder through the URL launcher. False when there is no
  // log file, no launcher, or the launcher refused.
  bool openLogFolder();

  // The plug-in that opens folders; the app shell sets it from the registrar.
  void setUrlLauncher(UrlLauncherPlugin* launcher) { launcher_ = launcher; }

  // The system name for an entry, from the OS version text: "Windows 11"
  // from build 22000 on, otherwise "Windows 10".
  static QString windowsNameFromVersionText(const QString& versionText);

 private:
  QString resolveFolder() const;
  QString headerBlock() const;
  QString resetHeaderBlock() const;
  QString entryBlock(const QString& message, const JsonObject& additionalData,
                     const std::optional<QString>& stackTrace) const;
  bool writeToFile(const QByteArray& bytes, bool truncate = false);
  void rotateLogIfNeeded(const QByteArray& lastEntry);
  QString nowText() const;

  QString folderOverride_;
  Clock clock_;
  QString filePath_;
  QString appVersion_;
  bool initialized_{};
  UrlLauncherPlugin* launcher_{};
  bool consoleOnly_{};
};

}  // namespace zunaro
