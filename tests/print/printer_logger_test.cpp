// The print log: its file, entry shapes, rotation and backups.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <functional>
#include <stdexcept>
#include <vector>

#include "support/test_support.h"
#include "utils/logging/printer_logger.h"

namespace printer_logger_test {
namespace {

using zunaro::PrinterLogger;
using Level = PrinterLogger::LogLevel;
using namespace std::chrono_literals;

// Compares the text a PrinterLogger writes with literal entries, in a folder below a temporary
// directory. The logger gets its time from TestClock, so time stamps and backup names are known
// beforehand. The table tests remove the log and make a new logger for each row; entries() then
// cuts off the header and the start entries, which leaves just what the row wrote. The rotation
// tests instead fill the file by hand up to the size limit and let one small entry push it over.
const char* const kHeader =
    "========================================\n"
    "ZUNARO ONLINE - LOG DE IMPRESSÃO\n"
    "========================================\n"
    "\n";

// 2026-03-04 05:06:07.089 local time, one second later on each reading
// when `ticking` is set.
struct TestClock {
  QDateTime now{QDate(2026, 3, 4), QTime(5, 6, 7, 89)};
  bool ticking{false};
  zunaro::Clock clock() {
    // The function holds a pointer to this clock, so the clock must outlive the logger. The
    // fixture's member does, as the loggers are locals of the tests.
    return [this] {
      const QDateTime at = now;
      // Hands out the old value and then moves on: a ticking clock gives 05:06:07 on the first
      // reading and 05:06:08 on the second.
      if (ticking) now = now.addSecs(1);
      return at;
    };
  }
};

class PrinterLogTest : public ::testing::Test {
 protected:
  // This folder is not created by the fixture; making it is the logger's work.
  QString folder() const { return dir.filePath(QStringLiteral("Downloads")); }
  QString logPath() const {
    return QDir(folder()).filePath(QStringLiteral("zunaro_online_printer_logs.txt"));
  }
  QString text() const { return QString::fromUtf8(testing_support::readFile(logPath())); }
  // The log after its start entries.
  QString entries() const {
    // Looks for the second start entry, the one with the path, and returns what follows it. The
    // stamp is the fixed one, so this works only while the clock stands still. If the entry is not
    // found, as in a log just emptied by a rotation, the whole text comes back.
    const QString all = text();
    const QString start = QStringLiteral("[2026-03-04 05:06:07.089] [INFO] Caminho do arquivo: ") +
                          logPath() + QStringLiteral("\n\n");
    const qsizetype at = all.indexOf(start);
    return at < 0 ? all : all.mid(at + start.size());
  }

  testing_support::TempDir dir;
  TestClock time;
};

TEST_F(PrinterLogTest, AFreshFileHasTheHeaderAndTheTwoStartEntries) {
  // Constructing a logger touches no file; the folder appears only with initialize().
  PrinterLogger log(folder(), time.clock());
  ASSERT_FALSE(QFileInfo::exists(folder()));
  log.initialize();
  ASSERT_TRUE(log.isInitialized());
  EXPECT_EQ(text(), QString::fromUtf8(kHeader) +
                        QStringLiteral("[2026-03-04 05:06:07.089] [INFO] Logger inicializado com "
                                       "sucesso\n\n[2026-03-04 05:06:07.089] [INFO] Caminho do "
                                       "arquivo: ") +
                        logPath() + QStringLiteral("\n\n"));
  // Line ends are bare line feeds on every platform; a file opened in text mode on Windows would
  // get CR LF here.
  EXPECT_FALSE(testing_support::readFile(logPath()).contains('\r'));
  // A second start in the same run adds nothing; a later run appends.
  log.initialize();
  // A new logger on an existing file skips the header but writes its own start entries. So three
  // calls to initialize() on two loggers leave one header and two starts.
  PrinterLogger again(folder(), time.clock());
  again.initialize();
  EXPECT_EQ(text().count(QString::fromUtf8(kHeader)), 1);
  EXPECT_EQ(text().count(QStringLiteral("Logger inicializado com sucesso")), 2);
}

// Each row gives one call and the exact text it must add, including the blank line that ends an
// entry. Fields without a value leave no line behind.
TEST_F(PrinterLogTest, EntryShapes) {
  const QString at = QStringLiteral("[2026-03-04 05:06:07.089] ");
  struct Case {
    const char* name;
    std::function<void(PrinterLogger&)> write;
    QString entry;
  };
  const std::vector<Case> cases{
      {"no detail: two lines", [](PrinterLogger& l) { l.log(QStringLiteral("Olá"), Level::info); },
       at + QStringLiteral("[INFO] Olá\n\n")},
      {"empty additional data: no data line",
       [](PrinterLogger& l) {
         // The detail fields come in the order name, type, address, additional data. An empty data
         // list must also drop its "Dados adicionais" heading.
         l.log(QStringLiteral("m"), Level::success,
               {QStringLiteral("Caixa"), std::nullopt, std::nullopt, {}});
       },
       at + QStringLiteral("[SUCCESS] m\n  Impressora: Caixa\n\n")},
      {"every detail",
       [](PrinterLogger& l) {
         // "b" is given before "a" and must stay so: the data is written in the caller's order,
         // not sorted by key.
         l.log(QStringLiteral("m"), Level::warning,
               {QStringLiteral("Caixa"),
                QStringLiteral("Network"),
                QStringLiteral("10.0.0.9:9100"),
                {{QStringLiteral("b"), QStringLiteral("2")},
                 {QStringLiteral("a"), QStringLiteral("true")}}});
       },
       at + QStringLiteral("[WARNING] m\n  Impressora: Caixa\n  Tipo: Network\n  Endereço: "
                           "10.0.0.9:9100\n  Dados adicionais:\n    b: 2\n    a: true\n\n")},
      {"print success",
       [](PrinterLogger& l) {
         // The duration becomes the first data line, ahead of the caller's own pairs.
         l.logPrintSuccess(1234ms, QStringLiteral("Caixa"), QStringLiteral("Network"),
                           {{QStringLiteral("x"), QStringLiteral("y")}});
       },
       at +
           QStringLiteral("[SUCCESS] Impressão concluída com sucesso\n  Impressora: Caixa\n  "
                          "Tipo: Network\n  Dados adicionais:\n    Duração: 1234ms\n    x: y\n\n")},
      {"print error",
       [](PrinterLogger& l) {
         // The phase goes into the head line, while the error text becomes the first data line,
         // before the caller's "Attempts".
         l.logPrintError(QStringLiteral("recusada"), QStringLiteral("Conexão"),
                         QStringLiteral("h:1"), QStringLiteral("Caixa"), QStringLiteral("Network"),
                         {{QStringLiteral("Attempts"), QStringLiteral("3")}});
       },
       at + QStringLiteral("[ERROR] Erro na impressão - Fase: Conexão\n  Impressora: Caixa\n  "
                           "Tipo: Network\n  Endereço: h:1\n  Dados adicionais:\n    Erro: "
                           "recusada\n    Attempts: 3\n\n")},
      {"network connection with a time-out",
       [](PrinterLogger& l) {
         // Host and port are joined into one address, "h:9100", and the time-out is written in
         // seconds.
         l.logNetworkConnection(QStringLiteral("h"), 9100, QStringLiteral("Tentando"), 8s);
       },
       at + QStringLiteral("[INFO] Conexão de rede - Tentando\n  Tipo: Network\n  Endereço: "
                           "h:9100\n  Dados adicionais:\n    Timeout: 8s\n\n")},
      {"network connection without a time-out",
       [](PrinterLogger& l) {
         // The time-out is the only data of this entry, so without one the heading goes as well.
         l.logNetworkConnection(QStringLiteral("h"), 9100, QStringLiteral("Conectado"));
       },
       at + QStringLiteral("[INFO] Conexão de rede - Conectado\n  Tipo: Network\n  Endereço: "
                           "h:9100\n\n")},
      {"Bluetooth connection with an error",
       [](PrinterLogger& l) {
         // An error text puts this entry at ERROR level, and the platform line comes last.
         l.logBluetoothConnection(QStringLiteral("aa"), QStringLiteral("Falhou"), 2,
                                  QStringLiteral("sem resposta"));
       },
       at +
           QStringLiteral("[ERROR] Conexão Bluetooth - Falhou\n  Tipo: Bluetooth\n  Endereço: "
                          "aa\n  Dados adicionais:\n    Tentativa: 2\n    Erro: sem resposta\n  "
                          "  Platform: ") +
           PrinterLogger::platformName() + QStringLiteral("\n\n")},
      {"Bluetooth discovery",
       [](PrinterLogger& l) { l.logBluetoothDiscovery(QStringLiteral("Concluída"), 3); },
       at + QStringLiteral("[INFO] Descoberta Bluetooth - Concluída\n  Tipo: Bluetooth\n  Dados "
                           "adicionais:\n    Dispositivos encontrados: 3\n\n")},
      {"Bluetooth discovery with an error is a warning",
       [](PrinterLogger& l) {
         // No count means no line for the devices found. The error lifts the entry from INFO to
         // WARNING, not to ERROR as a failed connection does.
         l.logBluetoothDiscovery(QStringLiteral("Falhou"), std::nullopt, QStringLiteral("off"));
       },
       at + QStringLiteral("[WARNING] Descoberta Bluetooth - Falhou\n  Tipo: Bluetooth\n  Dados "
                           "adicionais:\n    Erro: off\n\n")},
      {"GATT operation",
       [](PrinterLogger& l) { l.logGattOperation(QStringLiteral("aa"), QStringLiteral("ok")); },
       at + QStringLiteral("[INFO] Operação GATT - Discover GATT - ok\n  Tipo: Bluetooth\n  "
                           "Endereço: aa\n\n")},
      {"data transmission",
       [](PrinterLogger& l) {
         // The three numbers are printed as given. They fit together here: 300 bytes in chunks of
         // 128 make 128 + 128 + 44, so 3 chunks.
         l.logDataTransmission(QStringLiteral("Caixa"), QStringLiteral("Bluetooth"),
                               QStringLiteral("Enviando"), 300, 128, 3);
       },
       at + QStringLiteral("[INFO] Transmissão de dados - Enviando\n  Impressora: Caixa\n  Tipo: "
                           "Bluetooth\n  Dados adicionais:\n    Total de bytes: 300\n    Tamanho "
                           "do chunk: 128\n    Número de chunks: 3\n\n")},
      {"print start",
       [](PrinterLogger& l) {
         // Name and version of the platform differ between machines, so the expected text takes
         // them from the logger itself.
         l.logPrintStart(512, QStringLiteral("h:9100"), QStringLiteral("Caixa"),
                         QStringLiteral("Network"));
       },
       at +
           QStringLiteral("[INFO] Iniciando impressão\n  Impressora: Caixa\n  Tipo: Network\n  "
                          "Endereço: h:9100\n  Dados adicionais:\n    Tamanho dos dados: 512 "
                          "bytes\n    Platform: ") +
           PrinterLogger::platformName() + QStringLiteral("\n    Platform Version: ") +
           PrinterLogger::platformVersion() + QStringLiteral("\n\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, entries() would cut at the first row's start entry and return the entries of
    // all rows so far.
    QFile::remove(logPath());
    PrinterLogger log(folder(), time.clock());
    // There is no initialize() call here: the first write sets up the file by itself, header and
    // start entries included.
    c.write(log);
    EXPECT_EQ(entries(), c.entry);
  }
#ifndef _WIN32
  EXPECT_EQ(PrinterLogger::platformName(), QStringLiteral("linux"));
#endif
  // The version depends on the machine, so only its presence is checked.
  EXPECT_FALSE(PrinterLogger::platformVersion().isEmpty());
}

TEST_F(PrinterLogTest, RotatesOnlyAboveTheLimitWithItsHeader) {
  // Must match the entry logged below byte for byte, since its length goes into the fill computed
  // for the file.
  const QString entry = QStringLiteral("[2026-03-04 05:06:07.089] [INFO] x\n\n");
  struct Case {
    const char* name;
    // The size of the log once the small entry has been written, which is the size the limit is
    // compared with.
    qint64 sizeAfterEntry;
    bool rotated;
  } cases[] = {
      {"exactly the limit", PrinterLogger::kMaxFileSize, false},
      {"one byte over", PrinterLogger::kMaxFileSize + 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the log and its backups; with the clock standing still, a backup from another row
    // would have the very name looked for here.
    QDir(folder()).removeRecursively();
    PrinterLogger log(folder(), time.clock());
    // Has to come before the fill, so that the header and start entries are already part of
    // file.size().
    log.initialize();
    {
      // The block ends before the logger writes again: closing the file brings the fill to disk,
      // where the logger's size check can see it.
      QFile file(logPath());
      ASSERT_TRUE(file.open(QIODevice::Append));
      // Leaves just enough room for the entry, counted in UTF-8 bytes. The entry takes 36 bytes,
      // so a log that holds 300 bytes gets the limit less 336 as fill in the first row and ends
      // exactly at the limit.
      const qint64 fill = c.sizeAfterEntry - file.size() - entry.toUtf8().size();
      ASSERT_EQ(file.write(QByteArray(fill, 'a')), fill);
    }
    log.log(QStringLiteral("x"), Level::info);
    // The backup's name carries the clock's time down to the millisecond: 05:06:07.089 becomes
    // 050607_089.
    const QString backup = QDir(folder()).filePath(
        QStringLiteral("zunaro_online_printer_logs_backup_20260304_050607_089.txt"));
    EXPECT_EQ(QFileInfo::exists(backup), c.rotated);
    if (c.rotated) {
      // The entry that crossed the limit is in the backup: it is written first and the file
      // rotated afterwards.
      EXPECT_EQ(QFileInfo(backup).size(), c.sizeAfterEntry);
      // After a rotation the log holds only this short header with the backup's path; the usual
      // header and the start entries are not written again.
      EXPECT_EQ(text(), QStringLiteral("========================================\nZUNARO ONLINE - "
                                       "LOG DE IMPRESSÃO\nArquivo rotacionado - backup criado: ") +
                            backup +
                            QStringLiteral("\n========================================\n\n"));
    } else {
      EXPECT_EQ(QFileInfo(logPath()).size(), c.sizeAfterEntry);
    }
  }
}

TEST_F(PrinterLogTest, KeepsTheFiveNewestBackups) {
  // Gives each rotation its own second, so the backups' names tell their age.
  time.ticking = true;
  PrinterLogger log(folder(), time.clock());
  log.initialize();
  // As large as the limit on its own, so together with what the log already holds every round goes
  // over it and rotates.
  const QByteArray big(PrinterLogger::kMaxFileSize, 'a');
  // Seven rotations against five backups kept, so two must be deleted.
  for (int i = 0; i < 7; ++i) {
    QFile file(logPath());
    ASSERT_TRUE(file.open(QIODevice::Append));
    ASSERT_EQ(file.write(big), big.size());
    // Writes the bytes out before the logger looks at the file's size.
    file.close();
    log.log(QStringLiteral("x"), Level::info);
  }
  const QStringList backups = QDir(folder()).entryList(
      {QStringLiteral("zunaro_online_printer_logs_backup_*.txt")}, QDir::Files, QDir::Name);
  // initialize() uses up 05:06:07 and 05:06:08, so round i logs at second 9 + 2i and names its
  // backup by second 10 + 2i. That gives 10, 12, 14 and so on up to 22; 10 and 12 are deleted, 14
  // is the oldest one left.
  ASSERT_EQ(backups.size(), PrinterLogger::kBackupsKept);
  // The clock read twice per rotation (entry, backup name): the first two
  // backups' seconds are gone.
  EXPECT_FALSE(backups.contains(
      QStringLiteral("zunaro_online_printer_logs_backup_20260304_050612_089.txt")));
  EXPECT_TRUE(backups.contains(
      QStringLiteral("zunaro_online_printer_logs_backup_20260304_050614_089.txt")));
  EXPECT_TRUE(backups.contains(
      QStringLiteral("zunaro_online_printer_logs_backup_20260304_050622_089.txt")));
}

// The clock stands still: every rotation falls in the same millisecond.
TEST_F(PrinterLogTest, RotationsWithinOneMillisecondKeepTheirOwnBackups) {
  PrinterLogger log(folder(), time.clock());
  log.initialize();
  // One backup of an older build, named by the second only: the oldest.
  const QString older = QDir(folder()).filePath(
      QStringLiteral("zunaro_online_printer_logs_backup_20260304_050607.txt"));
  {
    // An empty file is enough, as only its name and its place in the order of age matter.
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const QByteArray big(PrinterLogger::kMaxFileSize, 'a');
  const int rounds = 11;  // the counter reaches two digits
  for (int i = 0; i < rounds; ++i) {
    QFile file(logPath());
    ASSERT_TRUE(file.open(QIODevice::Append));
    ASSERT_EQ(file.write(big), big.size());
    file.close();
    // The round's number marks its entry, so that each backup can be matched with the round that
    // made it.
    log.log(QStringLiteral("rodada %1").arg(i), Level::info);
  }
  const QString stem = QStringLiteral("zunaro_online_printer_logs_backup_20260304_050607_089");
  // Sorted by name, "_10" comes before "_6" because the characters are compared one by one. The
  // expected list follows that order, which is not the order of age: a logger that dropped backups
  // by plain name would lose "_10", the newest.
  const QStringList backups = QDir(folder()).entryList(
      {QStringLiteral("zunaro_online_printer_logs_backup_*.txt")}, QDir::Files, QDir::Name);
  // Rounds 0 to 10 made the backups "", "_1" … "_10"; the five newest stay.
  EXPECT_EQ(backups, (QStringList{stem + QStringLiteral("_10.txt"), stem + QStringLiteral("_6.txt"),
                                  stem + QStringLiteral("_7.txt"), stem + QStringLiteral("_8.txt"),
                                  stem + QStringLiteral("_9.txt")}))
      << backups.join(u' ').toStdString();
  // Each backup holds its own round.
  for (int n = 6; n <= 10; ++n) {
    SCOPED_TRACE(n);
    // Round 0 made the backup without a number, so round n made the one that ends in "_n".
    const QString backup =
        QDir(folder()).filePath(stem + u'_' + QString::number(n) + QStringLiteral(".txt"));
    const QByteArray bytes = testing_support::readFile(backup);
    // The round's own entry must be the last thing in its backup, as it caused the rotation.
    EXPECT_TRUE(bytes.endsWith(
        QStringLiteral("[2026-03-04 05:06:07.089] [INFO] rodada %1\n\n").arg(n).toUtf8()));
    // A second match would mean that the log was not emptied by the rotation before, or that two
    // rounds went into one backup.
    EXPECT_EQ(bytes.count("rodada"), 1);
  }
  // With this file there were twelve backups in all. Its name has no milliseconds, yet it must
  // still count as older than those of the same second.
  EXPECT_FALSE(QFileInfo::exists(older));
  // The emptied log names the last backup.
  EXPECT_TRUE(text().contains(QStringLiteral("Arquivo rotacionado - backup criado: ") +
                              QDir(folder()).filePath(stem + QStringLiteral("_10.txt")) + u'\n'));
}

// Whatever a field holds, the entry keeps its own lines: a line break or
// another control character in a name, an address, a key, a value or the
// message is written escaped; every other character as it is.
TEST_F(PrinterLogTest, ControlCharactersInAnyFieldAreEscaped) {
  const QString at = QStringLiteral("[2026-03-04 05:06:07.089] ");
  // Has the form of a genuine head line. Written after a raw line break, it would read as an entry
  // of its own, reporting a success that never took place.
  const QString forged = QStringLiteral("[2026-03-04 05:06:07.089] [SUCCESS] Impressão concluída");
  struct Case {
    const char* name;
    std::function<void(PrinterLogger&)> write;
    QString entry;
  };
  const std::vector<Case> cases{
      {"an address with CR/LF and a forged head line",
       [&](PrinterLogger& l) {
         // The CR and LF must come out as the four characters \r\n, which keeps the false head
         // line inside the address line.
         l.logPrintStart(1, QStringLiteral("10.0.0.9\r\n") + forged, QStringLiteral("Caixa"),
                         QStringLiteral("Network"));
       },
       at +
           QStringLiteral("[INFO] Iniciando impressão\n  Impressora: Caixa\n  Tipo: Network\n  "
                          "Endereço: 10.0.0.9\\r\\n[2026-03-04 05:06:07.089] [SUCCESS] "
                          "Impressão concluída\n  Dados adicionais:\n    Tamanho dos dados: 1 "
                          "bytes\n    Platform: ") +
           PrinterLogger::platformName() + QStringLiteral("\n    Platform Version: ") +
           PrinterLogger::platformVersion() + QStringLiteral("\n\n")},
      {"a name with a bare LF, a type with a tab",
       [](PrinterLogger& l) {
         // The name tries to add a "Tipo" line of its own. LF and CR have the short forms \n and
         // \r; other control characters, like this tab, become \x and two hexadecimal digits.
         l.log(QStringLiteral("m"), Level::info,
               {QStringLiteral("Cozinha\n  Tipo: falso"),
                QStringLiteral("Net\twork"),
                std::nullopt,
                {}});
       },
       at + QStringLiteral("[INFO] m\n  Impressora: Cozinha\\n  Tipo: falso\n  Tipo: "
                           "Net\\x09work\n\n")},
      {"the message, a key and a value: NUL, ESC, DEL, C1 and a lone CR",
       [](PrinterLogger& l) {
         // Covers the ends of the control ranges: NUL gives \x00, ESC \x1B, DEL \x7F and U+0085
         // \x85. The NUL stands first in its value, so the text after it shows that writing does
         // not stop there. Keys are escaped just like values.
         l.logPrintError(
             QStringLiteral("recusada\rpela impressora"), QStringLiteral("Co\x1bnexão"),
             QStringLiteral("h:1"), QStringLiteral("A\u0085B"), QStringLiteral("Network"),
             {{QStringLiteral("chave\n"), QString(QChar(0)) + QStringLiteral("x\x7f")}});
       },
       at + QStringLiteral("[ERROR] Erro na impressão - Fase: Co\\x1Bnexão\n  Impressora: "
                           "A\\x85B\n  Tipo: Network\n  Endereço: h:1\n  Dados adicionais:\n   "
                           " Erro: recusada\\rpela impressora\n    chave\\n: \\x00x\\x7F\n\n")},
      {"a Bluetooth device address with CR/LF",
       [](PrinterLogger& l) {
         // Both the device address and the error text pass through the same escaping.
         l.logBluetoothConnection(QStringLiteral("aa\r\nbb"), QStringLiteral("Falhou"), 1,
                                  QStringLiteral("sem\nresposta"));
       },
       at +
           QStringLiteral("[ERROR] Conexão Bluetooth - Falhou\n  Tipo: Bluetooth\n  Endereço: "
                          "aa\\r\\nbb\n  Dados adicionais:\n    Tentativa: 1\n    Erro: "
                          "sem\\nresposta\n    Platform: ") +
           PrinterLogger::platformName() + QStringLiteral("\n\n")},
      {"backslashes, accents and other scripts stay as they are",
       [](PrinterLogger& l) {
         // Backslashes are not doubled, so Windows paths and share names stay readable in the log.
         l.log(QStringLiteral("C:\\impressoras\\caixa ção 日本"), Level::info,
               {std::nullopt, std::nullopt, QStringLiteral("\\\\srv\\fila"), {}});
       },
       at + QStringLiteral("[INFO] C:\\impressoras\\caixa ção 日本\n  Endereço: "
                           "\\\\srv\\fila\n\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(logPath());
    PrinterLogger log(folder(), time.clock());
    c.write(log);
    EXPECT_EQ(entries(), c.entry);
    // One head line: nothing else in the entry starts like one.
    EXPECT_EQ(entries().count(QStringLiteral("\n[")), 0);
  }
}

// The trace is the last block of an entry, under its own heading, and each of its lines is
// indented by four spaces like the data lines.
TEST_F(PrinterLogTest, AStackTraceIsABlockOfIndentedLines) {
  const QString at = QStringLiteral("[2026-03-04 05:06:07.089] ");
  struct Case {
    const char* name;
    std::function<void(PrinterLogger&)> write;
    QString entry;
  };
  const std::vector<Case> cases{
      {"three lines, after the additional data",
       [](PrinterLogger& l) {
         PrinterLogger::Details details{QStringLiteral("Caixa"),
                                        std::nullopt,
                                        std::nullopt,
                                        {{QStringLiteral("k"), QStringLiteral("v")}}};
         // Set by name because the list above fills only the first four fields.
         details.stackTrace = QStringLiteral("#0 enviar\n#1 imprimir\n#2 main");
         l.log(QStringLiteral("m"), Level::error, details);
       },
       at + QStringLiteral("[ERROR] m\n  Impressora: Caixa\n  Dados adicionais:\n    k: v\n  "
                           "Stack Trace:\n    #0 enviar\n    #1 imprimir\n    #2 main\n\n")},
      {"its line feeds stay, a CR or another control character in a line is escaped",
       [](PrinterLogger& l) {
         PrinterLogger::Details details;
         // The trace is split at line feeds only. The CR of the first line end therefore stays at
         // the end of "#0 a" and is written as \r.
         details.stackTrace = QStringLiteral("#0 a\r\n#1 b\x1b[31m");
         l.log(QStringLiteral("m"), Level::error, details);
       },
       at + QStringLiteral("[ERROR] m\n  Stack Trace:\n    #0 a\\r\n    #1 b\\x1B[31m\n\n")},
      {"print error",
       [](PrinterLogger& l) {
         // The error still appears among the data although the trace names it too; an empty list
         // of extra pairs adds nothing between them.
         l.logPrintError(QStringLiteral("recusada"), QStringLiteral("Impressão"),
                         QStringLiteral("h:1"), QStringLiteral("Caixa"), QStringLiteral("Network"),
                         {}, QStringLiteral("std::runtime_error: recusada"));
       },
       at + QStringLiteral("[ERROR] Erro na impressão - Fase: Impressão\n  Impressora: Caixa\n  "
                           "Tipo: Network\n  Endereço: h:1\n  Dados adicionais:\n    Erro: "
                           "recusada\n  Stack Trace:\n    std::runtime_error: recusada\n\n")},
      {"Bluetooth connection",
       [](PrinterLogger& l) {
         // Without an attempt number there is no "Tentativa" line, and the trace follows the
         // platform line.
         l.logBluetoothConnection(QStringLiteral("aa"), QStringLiteral("Erro fatal na conexão"),
                                  std::nullopt, QStringLiteral("x"), QStringLiteral("l1\nl2"));
       },
       at +
           QStringLiteral("[ERROR] Conexão Bluetooth - Erro fatal na conexão\n  Tipo: "
                          "Bluetooth\n  Endereço: aa\n  Dados adicionais:\n    Erro: x\n    "
                          "Platform: ") +
           PrinterLogger::platformName() + QStringLiteral("\n  Stack Trace:\n    l1\n    l2\n\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(logPath());
    PrinterLogger log(folder(), time.clock());
    c.write(log);
    EXPECT_EQ(entries(), c.entry);
  }
  // What a catch block has of an exception: its type and its text.
  EXPECT_EQ(PrinterLogger::exceptionTrace(std::runtime_error("sem papel")),
            QStringLiteral("std::runtime_error: sem papel"));
}

TEST_F(PrinterLogTest, AnUnwritableFolderNeverFailsTheCallerAndIsTriedAgain) {
  // A file where the folder should be.
  ASSERT_TRUE(QDir().mkpath(dir.path()));
  // A plain file now holds the folder's name, so the folder cannot be created until the file is
  // gone.
  QFile blocker(folder());
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  PrinterLogger log(folder(), time.clock());
  log.initialize();
  EXPECT_FALSE(log.isInitialized());
  // Tries to set up the log once more, fails again and returns normally, so a print job is not
  // stopped by its log.
  log.logPrintStart(10, QStringLiteral("h:1"), QStringLiteral("Caixa"), QStringLiteral("Network"));
  EXPECT_FALSE(log.isInitialized());
  ASSERT_TRUE(QFile::remove(folder()));
  // The same logger recovers with an ordinary write; no new object and no call to initialize() is
  // needed.
  log.log(QStringLiteral("de volta"), Level::info);
  EXPECT_TRUE(log.isInitialized());
  // Just the new entry is there: the one from the failed attempt was dropped, not kept for later.
  EXPECT_EQ(entries(), QStringLiteral("[2026-03-04 05:06:07.089] [INFO] de volta\n\n"));
}

}  // namespace
}  // namespace printer_logger_test
