// The network printer transport against a fake printer on loopback.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QRegularExpression>

#include <chrono>
#include <memory>
#include <vector>

#include "provider/network_print_provider.h"
#include "support/fake_esc_pos_printer.h"
#include "support/fake_feedback.h"
#include "support/test_support.h"
#include "translations/translations.h"
#include "utils/logging/printer_logger.h"

namespace network_print_test {
namespace {

using namespace std::chrono_literals;
using testing_support::FakeEscPosPrinter;
using zunaro::NetworkprintProvider;

// A big document: more than the loopback buffers hold while the printer
// does not read.
QByteArray bigDocument() {
  // That is 8,388,608 bytes, so a send is still under way when the printer stalls or drops the
  // connection.
  return QByteArray(8 * 1024 * 1024, 'x');
}

// Runs the provider against a fake printer and reads three results: the jobs the fake received,
// the entries in the log file and the toasts shown. Pauses between tries are recorded instead of
// waited for, and onPause lets a test change the printer's behaviour between two tries.
class NetworkPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fake has to listen before print() asks it for its port.
    ASSERT_TRUE(printer.listen());
    log = std::make_unique<zunaro::PrinterLogger>(dir.filePath(QStringLiteral("logs")), [] {
      return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    });
    // Both limits are one second, which is the "1s" the tests look for in the log and in the error
    // texts.
    limits.connectTimeout = 1000ms;
    limits.flushTimeout = 1000ms;
    // The pauses between tries pass on the test's clock, at once.
    limits.sleep = [this](std::chrono::milliseconds pause) -> QCoro::Task<void> {
      // The lambda only passes on the task of a member coroutine and is not a coroutine itself, so
      // the task depends on the fixture and not on the lambda object staying alive.
      return recordPause(pause);
    };
  }

  QCoro::Task<void> recordPause(std::chrono::milliseconds pause) {
    pauses.push_back(pause);
    // The hook runs after one try has failed and before the next begins. It is optional, and
    // calling an empty std::function would throw.
    if (onPause) onPause();
    co_return;
  }

  zunaro::PrintResult print(QByteArray bytes, QString port = {}, QString host = {}) {
    NetworkprintProvider provider(log.get(), &feedback, limits);
    // The test is isNull() and not isEmpty(): a port or host left out means the fake's own, while
    // an empty but non-null string would be passed on as given.
    if (port.isNull()) port = QString::number(printer.port());
    if (host.isNull()) host = printer.host();
    // The 30 seconds leave ample room for three tries of about a second each, as the pauses take
    // no time.
    return testing_support::drive(
        provider.printData(std::move(bytes), host, QStringLiteral("Caixa"), port), 30000);
  }

  // "LEVEL message" of every entry after the log's own start entries.
  QStringList heads() const {
    const QString text = QString::fromUtf8(
        testing_support::readFile(QDir(dir.filePath(QStringLiteral("logs")))
                                      .filePath(QStringLiteral("zunaro_online_printer_logs.txt"))));
    QStringList out;
    // With the multiline option, ^ and $ match at every line, so only lines starting with a time
    // and a level count and the indented details are passed over. "[time] [INFO] Socket fechado"
    // becomes "INFO Socket fechado".
    static const QRegularExpression head(QStringLiteral("^\\[[^\\]]+\\] \\[([A-Z]+)\\] (.*)$"),
                                         QRegularExpression::MultilineOption);
    for (auto it = head.globalMatch(text); it.hasNext();) {
      const auto match = it.next();
      if (match.captured(2).startsWith(QStringLiteral("Logger inicializado")) ||
          match.captured(2).startsWith(QStringLiteral("Caminho do arquivo"))) {
        continue;
      }
      out << match.captured(1) + u' ' + match.captured(2);
    }
    return out;
  }
  QString logText() const {
    return QString::fromUtf8(
        testing_support::readFile(QDir(dir.filePath(QStringLiteral("logs")))
                                      .filePath(QStringLiteral("zunaro_online_printer_logs.txt"))));
  }
  int count(const QString& level) const {
    int n = 0;
    // The space after the level makes the whole word match, not just a beginning.
    for (const QString& h : heads()) n += h.startsWith(level + u' ') ? 1 : 0;
    return n;
  }
  bool oneCompleteJob() {
    // The fake may notice the end of the connection after print() has returned, hence the wait.
    // Asking for exactly one job also makes a second copy fail the test.
    return testing_support::waitUntil(
        [&] { return printer.jobs().size() == 1 && printer.jobs()[0].complete; });
  }

  // Declared before the logger, and so destroyed after it: the folder outlives the object writing
  // into it.
  testing_support::TempDir dir;
  FakeEscPosPrinter printer;
  std::unique_ptr<zunaro::PrinterLogger> log;
  testing_support::FakeFeedback feedback;
  zunaro::NetworkPrintLimits limits;
  std::vector<std::chrono::milliseconds> pauses;
  std::function<void()> onPause;
};

TEST_F(NetworkPrintTest, APrintLeavesItsWholeTrailInTheLog) {
  // The h after \x40 is no hex digit, so the escape ends there. Two control bytes, five letters
  // and the newline make the 8 bytes that the log must report.
  const QByteArray document("\x1b\x40hello\n", 8);
  const auto result = print(document);
  EXPECT_TRUE(result.ok) << result.reason.toStdString();
  ASSERT_TRUE(oneCompleteJob());
  EXPECT_EQ(printer.jobs()[0].bytes, document);
  // The whole list is compared, so an extra, missing or misplaced entry fails. The socket is
  // closed before success is reported.
  EXPECT_EQ(heads(), (QStringList{
                         QStringLiteral("INFO Iniciando impressão"),
                         QStringLiteral("INFO Conexão de rede - Tentando conectar (tentativa 1/3)"),
                         QStringLiteral("INFO Conexão de rede - Conectado com sucesso"),
                         QStringLiteral("INFO Transmissão de dados - Enviando dados"),
                         QStringLiteral("INFO Transmissão de dados - Dados enviados"),
                         QStringLiteral("INFO Socket fechado"),
                         QStringLiteral("SUCCESS Impressão concluída com sucesso"),
                     }));
  const QString address = QStringLiteral("127.0.0.1:") + QString::number(printer.port());
  EXPECT_TRUE(logText().contains(
      QStringLiteral("  Impressora: Caixa\n  Tipo: Network\n  Endereço: ") + address +
      QStringLiteral("\n  Dados adicionais:\n    Tamanho dos dados: 8 bytes\n")));
  EXPECT_TRUE(logText().contains(QStringLiteral("    Timeout: 1s\n")));
  EXPECT_TRUE(logText().contains(QStringLiteral("    Total de bytes: 8\n")));
  EXPECT_TRUE(feedback.toasts.empty());
  EXPECT_TRUE(pauses.empty());
}

TEST_F(NetworkPrintTest, RefusedThenAcceptedPrintsOneCopyAfterOneWarning) {
  printer.setMode(FakeEscPosPrinter::Mode::refuse);
  // The printer starts accepting during the first pause, so the first try is refused and the
  // second gets through.
  onPause = [this] { printer.setMode(FakeEscPosPrinter::Mode::accept); };
  const QByteArray document("ticket\n");
  const auto result = print(document);
  EXPECT_TRUE(result.ok) << result.reason.toStdString();
  ASSERT_TRUE(oneCompleteJob());
  EXPECT_EQ(printer.jobs()[0].bytes, document);
  // The refused try does not count as a connection; only the accepted one does.
  EXPECT_EQ(printer.connections(), 1);
  EXPECT_EQ(pauses, (std::vector<std::chrono::milliseconds>{2000ms}));
  EXPECT_EQ(count(QStringLiteral("WARNING")), 1);
  EXPECT_TRUE(
      heads().contains(QStringLiteral("INFO Conexão de rede - Tentando conectar (tentativa 2/3)")));
  // The filter stops at the colon because the reason after it comes from the failed connection and
  // is not fixed here.
  EXPECT_TRUE(
      heads()
          .filter(QStringLiteral("WARNING Falha na tentativa 1/3, aguardando 2s para retry: "))
          .size() == 1);
  EXPECT_EQ(heads().last(), QStringLiteral("SUCCESS Impressão concluída com sucesso"));
  EXPECT_TRUE(feedback.toasts.empty());
}

TEST_F(NetworkPrintTest, ThreeTriesThatSendNothingEndInOneErrorAndOneToast) {
  struct Case {
    const char* name;
    FakeEscPosPrinter::Mode mode;
    QString port;
    QString host;
    // An empty text is contained in every string, so those cases accept any reason.
    const char* error;  // part of the reason
  } cases[] = {
      {"refused", FakeEscPosPrinter::Mode::refuse, {}, {}, ""},
      {"no answer in time",
       FakeEscPosPrinter::Mode::hangConnect,
       {},
       {},
       "Tempo esgotado ao conectar (1s)"},
      {"port 0", FakeEscPosPrinter::Mode::accept, QStringLiteral("0"), {}, "Porta inválida: 0"},
      {"port 99999",
       FakeEscPosPrinter::Mode::accept,
       QStringLiteral("99999"),
       {},
       "Porta inválida: 99999"},
      {"a host that does not resolve",
       FakeEscPosPrinter::Mode::accept,
       {},
       QStringLiteral("impressora.invalid"),
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old log is removed so that the counts of warnings and errors start from zero in each
    // case. The logger is then built anew on the same path.
    QDir(dir.filePath(QStringLiteral("logs"))).removeRecursively();
    log = std::make_unique<zunaro::PrinterLogger>(dir.filePath(QStringLiteral("logs")));
    feedback.toasts.clear();
    pauses.clear();
    printer.setMode(c.mode);
    const auto result = print(QByteArray("ticket\n"), c.port, c.host);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.shown);
    EXPECT_TRUE(result.reason.contains(QString::fromUtf8(c.error))) << result.reason.toStdString();
    // Three tries have two pauses between them and none after the last. An invalid port is tried
    // three times as well, just like a refused connection.
    EXPECT_EQ(pauses, (std::vector<std::chrono::milliseconds>{2000ms, 2000ms}));
    EXPECT_EQ(count(QStringLiteral("WARNING")), 2);
    EXPECT_EQ(count(QStringLiteral("ERROR")), 1);
    EXPECT_EQ(
        heads().last(),
        QStringLiteral("ERROR Erro na impressão - Fase: Conexão/Transmissão (tentativa 3/3)"));
    // "ticket\n" is 7 bytes long.
    EXPECT_TRUE(
        logText().contains(QStringLiteral("    Data Size: 7\n    Timeout: 1s\n    Attempts: 3\n")));
    ASSERT_EQ(feedback.toasts.size(), 1u);
    EXPECT_EQ(feedback.toasts[0].message,
              zunaro::Translations::tr(QStringLiteral("erro_impressao")) + QStringLiteral("\n\n") +
                  result.reason);
    // No case may reach the fake, not even those where it accepts, since there the port or the
    // host is wrong.
    EXPECT_EQ(printer.connections(), 0);
  }
}

// Once part of a document is out, the printer may already have printed it, and a new try could put
// it on paper twice. So the first failure after sending is final, with no pause and no warning.
TEST_F(NetworkPrintTest, OnceBytesWentOutAFailureIsNeverResent) {
  struct Case {
    const char* name;
    FakeEscPosPrinter::Mode mode;
    const char* error;
  } cases[] = {
      {"the printer stops reading", FakeEscPosPrinter::Mode::noRead,
       "Tempo esgotado ao enviar os dados (1s)"},
      {"the connection drops mid-write", FakeEscPosPrinter::Mode::dropAfter, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own fake, so its connection count starts at zero. That is also why
    // print() is not used here: it sends to the fixture's printer.
    FakeEscPosPrinter fresh;
    ASSERT_TRUE(fresh.listen());
    // The limit of 1000 bytes matters only in the dropAfter case, and is far below the document's
    // size.
    fresh.setDropAfter(1000);
    fresh.setMode(c.mode);
    feedback.toasts.clear();
    pauses.clear();
    NetworkprintProvider provider(log.get(), &feedback, limits);
    const auto result = testing_support::drive(
        provider.printData(bigDocument(), fresh.host(), QStringLiteral("Caixa"),
                           QString::number(fresh.port())),
        30000);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.shown);
    EXPECT_TRUE(result.reason.contains(QString::fromUtf8(c.error))) << result.reason.toStdString();
    // Exactly one copy reached the printer: no second connection.
    EXPECT_EQ(fresh.connections(), 1);
    EXPECT_TRUE(pauses.empty());
    EXPECT_EQ(feedback.toasts.size(), 1u);
    // The log is not cleared between the cases, so the check is on the last entry. The warning
    // count after the loop covers both cases.
    EXPECT_EQ(
        heads().last(),
        QStringLiteral("ERROR Erro na impressão - Fase: Conexão/Transmissão (tentativa 1/3)"));
    EXPECT_TRUE(logText().contains(QStringLiteral("    Attempts: 1\n")));
  }
  EXPECT_EQ(count(QStringLiteral("WARNING")), 0);
}

// An empty document is no error: the connection is opened and closed, and the fake records a
// complete job of zero bytes.
TEST_F(NetworkPrintTest, AnEmptyDocumentConnectsSendsNothingAndSucceeds) {
  const auto result = print(QByteArray());
  EXPECT_TRUE(result.ok) << result.reason.toStdString();
  ASSERT_TRUE(oneCompleteJob());
  EXPECT_TRUE(printer.jobs()[0].bytes.isEmpty());
  EXPECT_EQ(heads().last(), QStringLiteral("SUCCESS Impressão concluída com sucesso"));
}

// Text that is no number falls back to 9100, and spaces around a number do not matter. The range
// is not checked here: 0 and 99999 come back as they are, and it is printData() that fails with
// "Porta inválida".
TEST(NetworkPrintPorts, EmptyOrNonNumericIs9100) {
  struct Case {
    QString text;
    int port;
  } cases[] = {{QString(), 9100},
               {QStringLiteral("abc"), 9100},
               {QStringLiteral("9101"), 9101},
               {QStringLiteral(" 9101 "), 9101},
               {QStringLiteral("0"), 0},
               {QStringLiteral("99999"), 99999}};
  for (const Case& c : cases) {
    EXPECT_EQ(NetworkprintProvider::portOf(c.text), c.port) << c.text.toStdString();
  }
}

}  // namespace
}  // namespace network_print_test
