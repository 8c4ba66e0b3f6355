/*
 * Checks the error log file: its layout, permissions, size limit, masking of secrets and behaviour
 * when the folder cannot be used. Loggers write into temporary folders with a fixed clock, so
 * headers and entries can be compared as exact text. An entry runs from the version block through
 * the message and the optional data and trace groups to the system block. Failure to write must
 * never reach the caller: entries are dropped, and a later call tries again. Two tests instead use
 * the shared logger, once without an application scope and once inside one.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sys/stat.h>

#include <optional>
#include <stdexcept>

#include "foundation/qt_print.h"
#include "interface/platform_plugins.h"
#include "main/app_scope.h"
#include "main/scope_error_logger.h"
#include "support/test_support.h"
#include "utils/logging/error_logger.h"
#include "utils/logging/held_secrets.h"

namespace {

using testing_support::readFile;
using testing_support::TempDir;
using zunaro::ErrorLogger;
using zunaro::ErrorSeverity;
using zunaro::Json;
using zunaro::JsonObject;

const QDateTime kNow(QDate(2024, 5, 1), QTime(9, 5, 7));

zunaro::Clock fixedClock() {
  return [] { return kNow; };
}

QString logText(const ErrorLogger& logger) {
  return QString::fromUtf8(readFile(logger.filePath()));
}

// Must match the logger's header byte for byte; it opens a new file and is not repeated for later
// entries.
const QString kHeader = QStringLiteral(
    "========================================\n"
    "ZUNARO ONLINE - LOG DE ERROS\n"
    "Arquivo criado em: 01/05/2024 09:05:07\n"
    "========================================\n"
    "\n");

// The version line is part of the exact comparison, so it has to change together with the version
// that the logger writes.
QString entryStart(const QString& message) {
  return QStringLiteral(
             "========= versão do sistema ==========\n"
             "Versão: 1.14.8\n"
             "\n"
             "Data e hora: 01/05/2024 09:05:07\n"
             "\n"
             "ERRO:\n") +
         message + QStringLiteral("\n\n");
}

// The part of the one entry in the file between "ERRO:" and the system block.
QString entryMiddle(const QString& text) {
  const int from = text.indexOf(QStringLiteral("ERRO:\n"));
  const int to = text.indexOf(QStringLiteral("INFORMAÇÕES DO SISTEMA:\n"));
  // A marker instead of an empty text makes a failed comparison show that a heading was not found.
  if (from < 0 || to < 0) return QStringLiteral("<missing>");
  return text.mid(from, to - from);
}

// Records the URLs it is asked to open and returns a settable answer, so both outcomes can be
// tested without opening a window.
class FakeLauncher : public zunaro::UrlLauncherPlugin {
 public:
  bool launch(const QUrl& url) override {
    opened.append(url);
    return answer;
  }
  QList<QUrl> opened;
  bool answer{true};
};

TEST(ErrorLogger, FirstEntryCreatesFileWithHeaderThenEntry) {
  TempDir dir;
  ErrorLogger logger(dir.filePath("Downloads"), fixedClock());
  logger.logError(QStringLiteral("falhou\nsegunda linha"));

  EXPECT_EQ(logger.filePath(), dir.filePath("Downloads/zunaro_error_logs.txt"));
  const QString text = logText(logger);
  ASSERT_TRUE(text.startsWith(kHeader + entryStart(QStringLiteral("falhou\nsegunda linha"))))
      << text.toStdString();
  // The system block depends on the machine, so only its labels and line positions are checked
  // from here on.
  const QString tail = text.mid(text.indexOf(QStringLiteral("INFORMAÇÕES DO SISTEMA:\n")));
  const QStringList lines = tail.split(QLatin1Char('\n'));
  // One heading, four values, a blank line, the rule, a blank line and the empty piece after the
  // last line feed make nine.
  ASSERT_EQ(lines.size(), 9) << tail.toStdString();
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("  Sistema Operacional: ")));
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("  Versão do SO: ")));
  EXPECT_TRUE(lines[3].startsWith(QStringLiteral("  Número de processadores: ")));
  // The label, with its indent and closing space, is 27 characters long. toInt() gives 0 for text
  // that is no number, so this also rejects an unreadable value.
  EXPECT_GT(lines[3].mid(27).toInt(), 0);
  EXPECT_TRUE(lines[4].startsWith(QStringLiteral("  Locale: ")));
  EXPECT_EQ(lines[5], QString());
  EXPECT_EQ(lines[6], QStringLiteral("======================================"));
  EXPECT_EQ(lines[7], QString());
  EXPECT_EQ(lines[8], QString());  // after the last line feed

  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(logger.filePath()).constData(), &info), 0);
  // The mask drops the file type bits. Only the owner may read or write the log.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(ErrorLogger, SecondEntryAppendsWithoutSecondHeader) {
  TempDir dir;
  ErrorLogger logger(dir.path(), fixedClock());
  logger.logError(QStringLiteral("um"));
  logger.logError(QStringLiteral("dois"));
  const QString text = logText(logger);
  EXPECT_EQ(text.count(QStringLiteral("ZUNARO ONLINE - LOG DE ERROS")), 1);
  EXPECT_EQ(text.count(QStringLiteral("========= versão do sistema ==========")), 2);
  EXPECT_LT(text.indexOf(QStringLiteral("ERRO:\num\n")),
            text.indexOf(QStringLiteral("ERRO:\ndois\n")));
}

struct GroupCase {
  const char* name;
  JsonObject data;
  std::optional<QString> trace;
  QString expectedMiddle;
};

// Null and empty data leave no heading behind. Values print as text, with 5.0 keeping its decimal,
// and a nested object prints as compact JSON. Secrets are recognised by key, also inside the
// nested object, where "senha" is masked and "nome" stays.
TEST(ErrorLogger, OptionalGroupsAppearOnlyWithData) {
  JsonObject nested;
  nested["senha"] = "abc";
  nested["nome"] = "Ana";
  const std::vector<GroupCase> cases = {
      {"no data, no trace", {}, std::nullopt, QStringLiteral("ERRO:\nm\n\n")},
      {"empty data map", JsonObject{}, std::nullopt, QStringLiteral("ERRO:\nm\n\n")},
      {"data in order, values as text",
       JsonObject{{"Context", "tela"}, {"status", 422}, {"valor", 5.0}, {"ok", false}},
       std::nullopt,
       QStringLiteral("ERRO:\nm\n\nDADOS ADICIONAIS:\n  Context: tela\n  status: 422\n"
                      "  valor: 5.0\n  ok: false\n\n")},
      {"trace only",
       {},
       QStringLiteral("#0 main\n#1 start"),
       QStringLiteral("ERRO:\nm\n\nSTACK TRACE:\n#0 main\n#1 start\n\n")},
      {"secrets replaced at any depth",
       JsonObject{{"refresh_token", "r1"}, {"body", nested}, {"Authorization", "Bearer x"}},
       std::nullopt,
       QStringLiteral("ERRO:\nm\n\nDADOS ADICIONAIS:\n  refresh_token: ***\n"
                      "  body: {\"senha\":\"***\",\"nome\":\"Ana\"}\n  Authorization: ***\n\n")},
  };
  for (const auto& c : cases) {
    // Each case gets a new folder, because entryMiddle() cuts at the first headings and so needs a
    // file with a single entry.
    TempDir dir;
    ErrorLogger logger(dir.path(), fixedClock());
    logger.logError(QStringLiteral("m"), c.data, c.trace);
    EXPECT_EQ(entryMiddle(logText(logger)), c.expectedMiddle) << c.name;
  }
}

TEST(ErrorLogger, LogWritesSeverityAndCategoryFirst) {
  TempDir dir;
  ErrorLogger logger(dir.path(), fixedClock());
  logger.log(QStringLiteral("Status 500"), QStringLiteral("HTTP Response Error"),
             ErrorSeverity::warning);
  // No severity is given, so the entry must say ERROR.
  logger.log(QStringLiteral("x"), QStringLiteral("load_orders"));
  const QString text = logText(logger);
  EXPECT_TRUE(text.contains(QStringLiteral(
      "ERRO:\nSeveridade: WARNING\nCategoria: HTTP Response Error\n\nStatus 500\n\n\n")));
  EXPECT_TRUE(
      text.contains(QStringLiteral("ERRO:\nSeveridade: ERROR\nCategoria: load_orders\n\nx\n")));
  EXPECT_FALSE(text.contains(QStringLiteral("STACK TRACE:")));
}

TEST(ErrorLogger, LogExceptionNamesTypeAndMessage) {
  TempDir dir;
  ErrorLogger logger(dir.path(), fixedClock());
  logger.logException(std::runtime_error("boom"), QStringLiteral("frame 1"));
  // The thrown value is an int and not a std::exception, so there is no type name or message to
  // take and the entry says "unknown".
  logger.logException(std::make_exception_ptr(42));
  const QString text = logText(logger);
  // Neither call passes a context, so the default one appears.
  EXPECT_TRUE(text.contains(QStringLiteral(
      "ERRO:\nContexto: Erro assíncrono não tratado\n\nException: std::runtime_error\n"
      "Mensagem: boom\n\n\nSTACK TRACE:\nframe 1\n\n")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Exception: unknown\n")));
}

// Build 22000 is the first that counts as Windows 11, even when the text itself says Windows 10.
// The word "Build" is matched by case, and text without a match falls back to Windows 10.
TEST(ErrorLogger, WindowsNameFromBuildNumber) {
  struct Case {
    const char* name;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"build 22631 is 11", "\"Windows 10 Pro\" 10.0 (Build 22631)", "Windows 11"},
      {"build 22000 is 11", "Build 22000", "Windows 11"},
      {"build 21999 is 10", "Build 21999", "Windows 10"},
      {"build 19045 is 10", "\"Windows 10 Home\" 10.0 (Build 19045)", "Windows 10"},
      {"no build number", "Linux 6.1.0", "Windows 10"},
      {"lower-case build is no match", "build 22631", "Windows 10"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorLogger::windowsNameFromVersionText(QString::fromUtf8(c.text)),
              QString::fromLatin1(c.expected))
        << c.name;
  }
}

TEST(ErrorLogger, ResetAboveLimitKeepsResetHeaderAndNewestEntry) {
  TempDir dir;
  ErrorLogger logger(dir.path(), fixedClock());
  ASSERT_TRUE(logger.initialize());
  {
    QFile file(logger.filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Leaves room for ten bytes, so the next entry must pass the limit. The file closes at the end
    // of the block, which puts the filler on disk before the logger looks at the size.
    file.write(QByteArray(ErrorLogger::kMaxFileSize - 10, 'x'));
  }
  logger.logError(QStringLiteral("a gota d'água"));
  const QString text = logText(logger);
  const QString resetHeader = QStringLiteral(
      "========================================\n"
      "ZUNARO ONLINE - LOG DE ERROS\n"
      "Arquivo resetado automaticamente em: 01/05/2024 09:05:07\n"
      "Motivo: tamanho excedeu o limite de 2MB\n"
      "========================================\n"
      "\n");
  EXPECT_TRUE(text.startsWith(resetHeader + entryStart(QStringLiteral("a gota d'água"))))
      << text.left(600).toStdString();
  // Looks for two letters, since a single x also occurs in the reset header, in "excedeu".
  EXPECT_FALSE(text.contains(QStringLiteral("xx")));
  EXPECT_EQ(text.count(QStringLiteral("========= versão do sistema")), 1);
}

TEST(ErrorLogger, AtTheLimitNothingIsReset) {
  TempDir dir;
  ErrorLogger logger(dir.path(), fixedClock());
  ASSERT_TRUE(logger.initialize());
  logger.logError(QStringLiteral("first"));
  // Measures one entry in bytes, as the limit counts them: the file after one entry, less its
  // header.
  const qint64 entrySize = QFileInfo(logger.filePath()).size() - kHeader.toUtf8().size();
  {
    QFile file(logger.filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The filler plus one more entry of that size comes to exactly kMaxFileSize.
    file.write(QByteArray(ErrorLogger::kMaxFileSize - entrySize, 'x'));
  }
  logger.logError(QStringLiteral("first"));  // same size: lands exactly on the limit
  // A reset would leave a far smaller file, so the full size proves that the limit itself is still
  // allowed.
  EXPECT_EQ(QFileInfo(logger.filePath()).size(), ErrorLogger::kMaxFileSize);
}

TEST(ErrorLogger, UnusableFolderDropsEntriesAndRetriesLater) {
  TempDir dir;
  // A plain file where the parent folder should be makes it impossible to create the log folder.
  const QString blocker = dir.write("blocker", "not a folder");
  ErrorLogger logger(blocker + "/logs", fixedClock());
  EXPECT_FALSE(logger.initialize());
  logger.logError(QStringLiteral("perdida"));  // must not throw or crash
  EXPECT_FALSE(logger.isInitialized());
  EXPECT_FALSE(logger.openLogFolder());

  ASSERT_TRUE(QFile::remove(blocker));
  // No new call to initialize() is made: logging itself tries again once the folder can be
  // created. The entry dropped earlier is not written later.
  logger.logError(QStringLiteral("depois"));
  EXPECT_TRUE(logger.isInitialized());
  EXPECT_TRUE(logText(logger).contains(QStringLiteral("ERRO:\ndepois\n")));
}

TEST(ErrorLogger, ReadOnlyFolderDropsEntries) {
  // Even root cannot create files in /proc.
  ASSERT_TRUE(QFileInfo(QStringLiteral("/proc")).isDir());
  ErrorLogger logger(QStringLiteral("/proc"), fixedClock());
  EXPECT_FALSE(logger.initialize());
  logger.logError(QStringLiteral("perdida"));
  EXPECT_FALSE(logger.isInitialized());
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/zunaro_error_logs.txt")));
}

TEST(ErrorLogger, FolderInPlaceOfTheFileIsLeftAlone) {
  TempDir dir;
  // Creates a folder under the log file's own name. The inner folder shows at the end that the
  // logger has not cleared it away to make room.
  QDir(dir.path()).mkpath(QStringLiteral("zunaro_error_logs.txt/inner"));
  ErrorLogger logger(dir.path(), fixedClock());
  EXPECT_FALSE(logger.initialize());
  logger.logError(QStringLiteral("perdida"));
  EXPECT_TRUE(QFileInfo(dir.filePath("zunaro_error_logs.txt/inner")).isDir());
}

TEST(ErrorLogger, WithoutScopeEntriesGoToTheConsoleOnly) {
  // The test means something only when no scope is alive, so a scope left open elsewhere stops it
  // here.
  ASSERT_EQ(zunaro::AppScope::current(), nullptr);
  // Even without a scope there is a logger to call, so callers need no check; it has no file path
  // and cannot be initialized.
  ErrorLogger& logger = zunaro::errorLogger();
  logger.logError(QStringLiteral("sem escopo"));
  EXPECT_FALSE(logger.initialize());
  EXPECT_EQ(logger.filePath(), QString());
  EXPECT_FALSE(logger.openLogFolder());
}

TEST(ErrorLogger, DeletedFileIsStartedAgain) {
  TempDir dir;
  ErrorLogger logger(dir.path(), fixedClock());
  logger.logError(QStringLiteral("um"));
  // Removes the file behind the logger's back, after it has been initialized. The next entry must
  // notice this and begin with a new header.
  ASSERT_TRUE(QFile::remove(logger.filePath()));
  logger.logError(QStringLiteral("dois"));
  EXPECT_TRUE(logText(logger).startsWith(kHeader + entryStart(QStringLiteral("dois"))));
}

TEST(ErrorLogger, ExistingFileIsMadePrivateAndKept) {
  TempDir dir;
  const QString path = dir.write("zunaro_error_logs.txt", "older content\n");
  // Lets other users read the file, to show that the logger tightens the permissions of a file it
  // did not create. The old content stays first, with no header put before it.
  QFile::setPermissions(path,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
  ErrorLogger logger(dir.path(), fixedClock());
  logger.logError(QStringLiteral("novo"));
  EXPECT_TRUE(logText(logger).startsWith(QStringLiteral("older content\n")));
  EXPECT_FALSE(QFileInfo(path).permissions() & QFileDevice::ReadOther);
}

TEST(ErrorLogger, OpenLogFolderUsesTheLauncher) {
  TempDir dir;
  ErrorLogger logger(dir.filePath("logs"), fixedClock());
  EXPECT_FALSE(logger.openLogFolder());  // no launcher yet

  FakeLauncher launcher;
  logger.setUrlLauncher(&launcher);
  EXPECT_TRUE(logger.openLogFolder());
  ASSERT_EQ(launcher.opened.size(), 1);
  // The launcher gets the folder as a file URL, not the path of the log file.
  EXPECT_EQ(launcher.opened[0], QUrl::fromLocalFile(dir.filePath("logs")));

  // The launcher's refusal is passed on to the caller.
  launcher.answer = false;
  EXPECT_FALSE(logger.openLogFolder());
}

TEST(ErrorLogger, InstanceLivesInTheScopeAndDefaultsToDownloads) {
  zunaro::AppScope scope;
  ErrorLogger& logger = zunaro::errorLogger();
  // The free function and the scope must give the same object, or entries would be split between
  // two loggers.
  EXPECT_EQ(&logger, &scope.get<ErrorLogger>());
  ASSERT_TRUE(logger.initialize());
  EXPECT_TRUE(logger.filePath().endsWith(QStringLiteral("/Downloads/zunaro_error_logs.txt")))
      << logger.filePath().toStdString();
  // This log lies outside any temporary folder, so the test removes it itself.
  QFile::remove(logger.filePath());
}

// Two requests in flight hold their own typed secrets: each is masked in
// every entry until its own request ends, and only then.
TEST(ErrorLogger, HeldSecretsAreMaskedUntilTheirHoldEnds) {
  TempDir dir;
  ErrorLogger logger(dir.path(), fixedClock());
  auto& held = zunaro::heldSecretsForLogs();
  // Kept in optionals so that each hold can be ended on its own with reset(), in the middle of the
  // test.
  std::optional<zunaro::HeldSecrets::Hold> first = held.hold({QStringLiteral("pw-one")});
  std::optional<zunaro::HeldSecrets::Hold> second = held.hold({QStringLiteral("k/é 2"), QString()});
  JsonObject data;
  data["Resposta"] = "erro: pw-one";
  // The same secret in four spellings: plain, escaped as in JSON, and percent-encoded with the
  // space as %20 or as a plus sign. Each has to be masked.
  logger.logError(QStringLiteral("eco: k/é 2, k\\/\\u00e9 2, k%2F%C3%A9%202, k%2F%C3%A9+2"), data);
  first.reset();
  // The first hold has ended, so "pw-one" is readable again while the second secret is still
  // masked.
  logger.logError(QStringLiteral("depois: pw-one k/é 2"));
  second.reset();
  EXPECT_TRUE(held.isEmpty());
  logger.logError(QStringLiteral("fim: k/é 2"));

  // Piece 0 is what comes before the first message, so entries[1] to entries[3] begin with the
  // three messages in order.
  const QStringList entries = logText(logger).split(QStringLiteral("ERRO:\n"));
  ASSERT_EQ(entries.size(), 4);
  EXPECT_TRUE(entries[1].contains(QStringLiteral("eco: ***, ***, ***, ***")))
      << entries[1].toStdString();
  // The key "Resposta" is not masked as such; the value is caught because it contains a held
  // secret.
  EXPECT_FALSE(entries[1].contains(QStringLiteral("pw-one")));
  EXPECT_TRUE(entries[2].contains(QStringLiteral("depois: pw-one ***")));
  EXPECT_TRUE(entries[3].contains(QStringLiteral("fim: k/é 2")));
}

}  // namespace
