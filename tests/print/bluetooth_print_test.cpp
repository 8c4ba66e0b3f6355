// The Bluetooth LE transport over the fake central, on a virtual clock.
#include <gtest/gtest.h>

#include <QDir>

#include <memory>
#include <stdexcept>

#include <qcorotimer.h>

#include "provider/bluetooth_provider.h"
#include "support/fake_ble_central.h"
#include "support/fake_feedback.h"
#include "support/test_support.h"
#include "utils/logging/printer_logger.h"

namespace bluetooth_print_test {
namespace {

using namespace std::chrono_literals;
using testing_support::drive;
using testing_support::FakeBleCentral;
using zunaro::BleCharacteristic;
using zunaro::BleError;
using zunaro::BleService;
using zunaro::BleWriteKind;
using zunaro::BluetoothProviderBleUnified;
using zunaro::Printer;
using ms = std::chrono::milliseconds;

// kId has to stay the identifier of kDevice: jobs are addressed with the text, while the fake
// central lists adverts, services and calls under the number.
constexpr quint64 kDevice = 0x001B10A2C3F4;
const QString kId = QStringLiteral("00000000-0000-0000-0000-001b10a2c3f4");
// The transport prefers kFfe1 and kIsc, in that order, to characteristics it does not know. kOther
// and kOther2 stand for the latter, so a changed value here could alter which case a test
// exercises.
const QString kFfe1 = QStringLiteral("0000ffe1-0000-1000-8000-00805f9b34fb");
const QString kIsc = QStringLiteral("49535343-8841-43f4-a8d4-ecbe34729bb3");
const QString kOther = QStringLiteral("0000aaaa-0000-1000-8000-00805f9b34fb");
const QString kOther2 = QStringLiteral("0000bbbb-0000-1000-8000-00805f9b34fb");

// Without either way of writing, the characteristic becomes readable, so it still has a property
// but cannot take a document.
BleCharacteristic characteristic(const QString& uuid, bool write, bool withoutResponse) {
  BleCharacteristic c;
  c.uuid = uuid;
  c.write = write;
  c.writeWithoutResponse = withoutResponse;
  c.read = !write && !withoutResponse;
  return c;
}

// Neighbouring chunks must differ, or a lost, repeated or swapped one would pass unseen. Each byte
// is its index times 7 modulo 256: the first chunk of 128 starts with 0 and the second with 128,
// since 128 * 7 = 896 = 3 * 256 + 128.
QByteArray document(int size) {
  QByteArray bytes;
  for (int i = 0; i < size; ++i) bytes.append(char(i * 7));
  return bytes;
}

// Runs the real transport against a fake central, with pauses that are recorded instead of waited
// for. Tests script the central, print, and then compare its writes and calls, the recorded
// pauses, the alerts and the log file.
class BluetoothPrintFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    central.adverts = {{kDevice, QStringLiteral("MPT-II")}};
    central.services[kDevice] = {BleService{QStringLiteral("0000ffe0-0000-1000-8000-00805f9b34fb"),
                                            {characteristic(kFfe1, true, true)}}};
    make();
  }

  // Kept apart from SetUp so that a test can replace the transport in mid-test and keep the same
  // central, log and clocks.
  void make() {
    zunaro::BluetoothTiming timing;
    timing.sleep = testing_support::virtualSleeper(&clock);
    timing.rediscoveryLimit = 30ms;
    // Reads the member at each call, so a test can move the time of day forward after the
    // transport has been built.
    timing.clock = [this] { return wallClock; };
    provider = std::make_unique<BluetoothProviderBleUnified>(&central, &log, &feedback, timing);
    // With the provider as context object the connection ends with it, and a transport made later
    // gets its own. A flag is added at every change notice, not only when printing starts or
    // stops, so tests look at the first and last entries instead of the count.
    QObject::connect(provider.get(), &zunaro::NotifierDefault::changed, provider.get(),
                     [this] { printingFlags.push_back(provider->isPrinting()); });
  }

  Printer printer(QString address = kId, qint64 chunkSize = 128) {
    Printer p;
    p.printerType = QStringLiteral("bluetooth");
    p.printerName = QStringLiteral("MPT-II");
    p.printerAddress = std::move(address);
    p.chunkSize = chunkSize;
    return p;
  }

  // Drives the job to its end and expects the printing flag to be down again. Tests with a second
  // job waiting must call printData themselves, since the flag is rightly still up after the first
  // one.
  zunaro::PrintResult print(const QByteArray& bytes, Printer target) {
    zunaro::PrintResult result = drive(provider->printData(bytes, std::move(target)));
    EXPECT_FALSE(provider->isPrinting());
    return result;
  }

  // Reads the whole file, which collects the entries of all jobs so far. A test that checks for
  // the absence of an entry in one case has to remove the file first.
  QString logText() const {
    return QString::fromUtf8(testing_support::readFile(
        QDir(dir.path()).filePath(QStringLiteral("zunaro_online_printer_logs.txt"))));
  }
  // The central records failed attempts too, so a chunk that is written again counts twice here.
  std::vector<int> writeSizes() const {
    std::vector<int> sizes;
    for (const auto& w : central.writes) sizes.push_back(int(w.bytes.size()));
    return sizes;
  }
  std::vector<BleWriteKind> writeKinds() const {
    std::vector<BleWriteKind> kinds;
    for (const auto& w : central.writes) kinds.push_back(w.kind);
    return kinds;
  }
  QStringList alerts() const {
    QStringList texts;
    for (const auto& a : feedback.alerts) texts << a.message;
    return texts;
  }

  // The order of these members matters: the log needs the directory and the central needs the
  // clock. The provider points to the central, the log and the feedback, so it is declared after
  // them and destroyed before them.
  testing_support::TempDir dir;
  zunaro::PrinterLogger log{dir.path()};
  testing_support::VirtualClock clock;
  FakeBleCentral central{&clock};
  testing_support::FakeFeedback feedback;
  // The time of day is separate from the virtual clock: pauses do not move it, and a test has to
  // set it forward by hand.
  QDateTime wallClock = QDateTime(QDate(2026, 3, 2), QTime(12, 0));
  std::unique_ptr<BluetoothProviderBleUnified> provider;
  std::vector<bool> printingFlags;
};

TEST(BluetoothPrintIdentifier, TwelveLowerCaseHexDigitsAfterTheFixedPrefix) {
  EXPECT_EQ(BluetoothProviderBleUnified::deviceIdentifier(0x001B10A2C3F4), kId);
  // Short numbers are padded with zeros, so the last group has twelve digits whatever the value.
  EXPECT_EQ(BluetoothProviderBleUnified::deviceIdentifier(0x1),
            QStringLiteral("00000000-0000-0000-0000-000000000001"));
}

TEST_F(BluetoothPrintFixture, ChunksArePausedAndTheDeviceReleased) {
  const QByteArray bytes = document(300);
  EXPECT_TRUE(print(bytes, printer()).ok);
  // 300 bytes at 128 a chunk make two full chunks and a rest of 300 - 256 = 44.
  EXPECT_EQ(writeSizes(), (std::vector<int>{128, 128, 44}));
  QByteArray written;
  for (const auto& w : central.writes) written += w.bytes;
  EXPECT_EQ(written, bytes);
  EXPECT_EQ(central.writes[0].characteristic, kFfe1);
  EXPECT_EQ(central.writes[1].at, 25ms);
  EXPECT_EQ(central.writes[2].at, 50ms);
  // One pause of 25 ms follows every chunk, the last one included, and 500 ms come before the
  // device is let go. That puts the three writes at 0, 25 and 50 ms.
  EXPECT_EQ(clock.pauses, (std::vector<ms>{25ms, 25ms, 25ms, 500ms}));
  EXPECT_EQ(central.connectCalls, std::vector<quint64>{kDevice});
  EXPECT_EQ(central.disconnectCalls, std::vector<quint64>{kDevice});
  EXPECT_EQ(printingFlags.front(), true);
  EXPECT_EQ(printingFlags.back(), false);
  const QString text = logText();
  for (const char* entry : {"Conexão Bluetooth - Dispositivo encontrado durante re-descoberta",
                            "Conexão Bluetooth - Conectado com sucesso", "Número de chunks: 3",
                            "Taxa de sucesso: 100.0%", "Write Type: withoutResponse",
                            "Aguardando 500ms (específico Windows)", "Desconectando impressora"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(entry))) << entry;
  }
}

TEST_F(BluetoothPrintFixture, EmptyDocumentsAndAChunkSizeOfZero) {
  EXPECT_TRUE(print(QByteArray(), printer()).ok);
  EXPECT_TRUE(central.writes.empty());
  // With no chunks there is nothing to divide by, and the job still reports full success. Just the
  // closing pause of 500 ms remains, since chunk pauses come with chunks.
  EXPECT_TRUE(logText().contains(QStringLiteral("Taxa de sucesso: 100.0%")));
  EXPECT_EQ(clock.pauses, std::vector<ms>{500ms});

  // A chunk size of 0 could never move through the document; it is taken as 1, so three bytes give
  // three writes.
  EXPECT_TRUE(print(QByteArray("abc"), printer(kId, 0)).ok);
  EXPECT_EQ(writeSizes(), (std::vector<int>{1, 1, 1}));
}

TEST_F(BluetoothPrintFixture, TheCharacteristicAndTheWriteKindFollowTheProperties) {
  // Known characteristics win over others wherever their service stands, and among them the better
  // known one wins. One that takes no writes is skipped, and if none does, the very first is
  // tried. The kind is without response unless the characteristic offers only writes with
  // response.
  struct Case {
    const char* name;
    QList<BleService> services;
    QString chosen;
    BleWriteKind kind;
  } cases[] = {
      {"a known one before an earlier generic one",
       {BleService{QStringLiteral("s1"), {characteristic(kOther, true, true)}},
        BleService{QStringLiteral("s2"), {characteristic(kFfe1, true, false)}}},
       kFfe1,
       BleWriteKind::withResponse},
      {"the better known one first",
       {BleService{QStringLiteral("s1"), {characteristic(kIsc, true, true)}},
        BleService{QStringLiteral("s2"), {characteristic(kFfe1, false, true)}}},
       kFfe1,
       BleWriteKind::withoutResponse},
      {"a known one that takes no writes is passed over",
       {BleService{QStringLiteral("s1"),
                   {characteristic(kFfe1, false, false), characteristic(kOther, true, false)}}},
       kOther,
       BleWriteKind::withResponse},
      {"nothing writable: the first of the first service, without response",
       {BleService{QStringLiteral("s1"),
                   {characteristic(kOther, false, false), characteristic(kOther2, false, false)}},
        BleService{QStringLiteral("s2"), {}}},
       kOther,
       BleWriteKind::withoutResponse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    central.writes.clear();
    central.services[kDevice] = c.services;
    EXPECT_TRUE(print(QByteArray("ab"), printer()).ok);
    ASSERT_EQ(central.writes.size(), 1u);
    EXPECT_EQ(central.writes[0].characteristic, c.chosen);
    EXPECT_EQ(central.writes[0].kind, c.kind);
  }
}

TEST_F(BluetoothPrintFixture, NoCharacteristicAtAllKeepsTheDeviceConnected) {
  // Two ways to have no characteristic: no service at all, and a service that is empty.
  for (const QList<BleService>& services :
       {QList<BleService>{}, QList<BleService>{BleService{QStringLiteral("s1"), {}}}}) {
    central.services[kDevice] = services;
    const zunaro::PrintResult result = print(QByteArray("ab"), printer());
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.shown);
    EXPECT_EQ(result.reason,
              QStringLiteral("Nenhuma característica de escrita encontrada após busca exaustiva"));
    EXPECT_TRUE(central.writes.empty());
    // Unlike the failures that end a job during writing, this one leaves the link up, and the job
    // after it relies on that.
    EXPECT_TRUE(central.disconnectCalls.empty());
  }
  // The second job went straight to the services of the device left connected.
  EXPECT_EQ(central.connectCalls.size(), 1u);
  EXPECT_EQ(feedback.alerts.size(), 2u);
  EXPECT_TRUE(alerts()[0].endsWith(QStringLiteral("usar um protocolo proprietário.")));
}

TEST_F(BluetoothPrintFixture, AFailedChunkIsWrittenOnceMoreWithResponse) {
  // The numbers count write attempts, not chunks. Attempt 2 is the second chunk and fails, attempt
  // 3 is the same chunk with response, and attempt 4 is the third chunk, back to writing without
  // response.
  central.failingWrites = {2};
  EXPECT_TRUE(print(document(300), printer()).ok);
  EXPECT_EQ(writeSizes(), (std::vector<int>{128, 128, 128, 44}));
  EXPECT_EQ(writeKinds(),
            (std::vector<BleWriteKind>{BleWriteKind::withoutResponse, BleWriteKind::withoutResponse,
                                       BleWriteKind::withResponse, BleWriteKind::withoutResponse}));
  // The failed chunk costs one pause of 50 ms in place of its 25 ms; the chunks around it keep
  // theirs.
  EXPECT_EQ(clock.pauses, (std::vector<ms>{25ms, 50ms, 25ms, 500ms}));
  const QString text = logText();
  EXPECT_TRUE(text.contains(QStringLiteral("[ERROR] Erro ao enviar chunk 2")));
  EXPECT_TRUE(
      text.contains(QStringLiteral("[WARNING] Tentando novamente com Write With Response")));
  // The failure is counted although the rewrite got through, and the success rate still reads 100%
  // because all three chunks arrived in the end.
  EXPECT_TRUE(text.contains(QStringLiteral("Chunks falhados: 1")));
  EXPECT_TRUE(text.contains(QStringLiteral("Taxa de sucesso: 100.0%")));
}

TEST_F(BluetoothPrintFixture, WriteFailuresThatEndTheJobDisconnectAndAnswerWhy) {
  // One rewrite is allowed per job. With {1, 3}, attempt 1 fails, attempt 2 saves the first chunk,
  // and attempt 3, the second chunk, ends the job. With {1, 2} the rewrite itself fails. A
  // characteristic that already writes with response has no other kind to fall back on. A vanished
  // device ends the job at attempt 3 without a rewrite.
  struct Case {
    const char* name;
    std::set<int> failing;
    bool writeOnly;    // the characteristic takes writes with response only
    bool vanishAfter;  // the device goes during the second write
    size_t writes;
    QString reason;
  } cases[] = {
      {"a second failed chunk", {1, 3}, false, false, 3, QStringLiteral("GATT write falhou")},
      {"the rewrite fails too", {1, 2}, false, false, 2, QStringLiteral("GATT write falhou")},
      {"a failed chunk with response", {2}, true, false, 2, QStringLiteral("GATT write falhou")},
      {"the device vanishes mid-job",
       {},
       false,
       true,
       3,
       QStringLiteral("dispositivo desconectado")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The central keeps its records from job to job, so they are emptied for the sizes below to
    // speak of this case alone.
    central.writes.clear();
    central.disconnectCalls.clear();
    central.failingWrites = c.failing;
    central.services[kDevice] = {
        BleService{QStringLiteral("s"), {characteristic(kFfe1, true, !c.writeOnly)}}};
    central.afterWrite = [&](int number) {
      if (c.vanishAfter && number == 2) central.vanish(kDevice);
    };
    const zunaro::PrintResult result = print(document(300), printer());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, c.reason);
    EXPECT_EQ(central.writes.size(), c.writes);
    // Whatever ended the writing, the device is released exactly once, even when it has already
    // vanished.
    EXPECT_EQ(central.disconnectCalls.size(), 1u);
    EXPECT_TRUE(logText().contains(QStringLiteral("Fase: Impressão")) ||
                logText().contains(QStringLiteral("Impressão")));
  }
}

// A failure thrown inside the job is caught by the transport: the job
// answers it, and the print log keeps what the catch knows of it under
// "Stack Trace" (C++ keeps no stack: the exception's type and text).
TEST_F(BluetoothPrintFixture, AnExceptionInTheJobIsLoggedWithItsTrace) {
  central.afterWrite = [](int number) {
    // The line break in the text is there on purpose: the log has to treat it differently in the
    // two places checked below.
    if (number == 2) throw std::runtime_error("falha inesperada\nno driver");
  };
  const zunaro::PrintResult result = print(document(300), printer());
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.reason, QStringLiteral("falha inesperada\nno driver"));
  // The data line shows the break as a written-out \n, so the field stays on one line. The trace
  // keeps a real break and indents what follows, with the exception's type in front of the text.
  EXPECT_TRUE(logText().contains(
      QStringLiteral("[ERROR] Erro na impressão - Fase: Impressão\n  Impressora: MPT-II\n  Tipo: "
                     "Bluetooth\n  Endereço: ") +
      kId +
      QStringLiteral("\n  Dados adicionais:\n    Erro: falha inesperada\\nno driver\n    Data "
                     "Size: 300\n  Stack Trace:\n    std::runtime_error: falha inesperada\n    "
                     "no driver\n\n")))
      << logText().toStdString();
  // The queue goes on.
  central.afterWrite = nullptr;
  EXPECT_TRUE(print(document(10), printer()).ok);
}

// A job that throws mid-write releases its device (even when the release
// itself fails), so the next job to that printer connects afresh rather than
// writing over the old link; the printing flag stays up while a job waits.
TEST_F(BluetoothPrintFixture, AJobThatThrowsReleasesItsDeviceAndTheNextConnectsAgain) {
  const struct {
    const char* name;
    bool disconnectThrows;
    bool queued;  // the second job is given while the first runs
  } cases[] = {
      {"the next job given afterwards", false, false},
      {"the release fails too", true, false},
      {"the next job waiting in the queue", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The old transport is destroyed before the new one is built, so a link, a queue or a failure
    // count from the previous case cannot affect this one.
    provider.reset();  // a fresh transport, nothing connected
    make();
    central.writes.clear();
    central.connectCalls.clear();
    central.disconnectCalls.clear();
    central.disconnectThrows = c.disconnectThrows;
    // Lets the first job be suspended when printData returns. Without that it could run to its end
    // inside the call, and the second job would not have to wait.
    clock.yield = c.queued;
    central.afterWrite = [this](int number) {
      if (number == 2) {
        // The hook removes itself before it throws, so it strikes once and the next job's writes
        // go through.
        central.afterWrite = nullptr;
        throw std::runtime_error("falha inesperada");
      }
    };
    const QByteArray second = QByteArray("segundo documento");
    zunaro::PrintResult first;
    zunaro::PrintResult next;
    if (c.queued) {
      auto one = provider->printData(document(300), printer());
      auto two = provider->printData(second, printer(kId, 8));
      first = drive(std::move(one));
      // The first job has ended by throwing, yet the flag must not drop between two jobs while the
      // queue still holds one.
      EXPECT_TRUE(provider->isPrinting()) << "a job still waits";
      next = drive(std::move(two));
      EXPECT_FALSE(provider->isPrinting());
    } else {
      first = print(document(300), printer());
      EXPECT_EQ(printingFlags.back(), false);
      EXPECT_EQ(central.disconnectCalls, std::vector<quint64>{kDevice}) << "after the failed job";
      // Just the release of the failed job is meant to fail; the next job should be able to let go
      // of its device normally.
      central.disconnectThrows = false;
      next = print(second, printer(kId, 8));
    }
    EXPECT_FALSE(first.ok);
    EXPECT_EQ(first.reason, QStringLiteral("falha inesperada"));
    EXPECT_TRUE(next.ok);
    // The second connect is the point of the test: a job that found the old link still in use
    // would have written over it and left a single entry.
    EXPECT_EQ(central.connectCalls, (std::vector<quint64>{kDevice, kDevice}));
    // The failed job's first chunk and the thrown one, then the whole second document.
    ASSERT_EQ(central.writes.size(), 5u);
    QByteArray written;
    for (size_t i = 2; i < central.writes.size(); ++i) written += central.writes[i].bytes;
    EXPECT_EQ(written, second);
    EXPECT_EQ(central.disconnectCalls.size(), 2u);
  }
}

TEST_F(BluetoothPrintFixture, GattDiscoveryFailureEndsTheJobDisconnected) {
  central.serviceFailures[kDevice] = BleError{QStringLiteral("gatt"), QStringLiteral("GATT 133")};
  const zunaro::PrintResult result = print(document(10), printer());
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.reason, QStringLiteral("GATT 133"));
  // A failed search for services releases the device, whereas a search that succeeds and finds
  // nothing to write to keeps it connected.
  EXPECT_EQ(central.disconnectCalls.size(), 1u);
  EXPECT_TRUE(central.writes.empty());
}

TEST_F(BluetoothPrintFixture, AddressesThatAreNotUuidsAreRefusedWithTheirAlert) {
  // A network address, a MAC address and an empty text: each fails the check of the form, and the
  // alert adds the hint about the other mode to the reason.
  for (const QString& address :
       {QStringLiteral("192.168.0.20"), QStringLiteral("00:1B:10:A2:C3:F4"), QString()}) {
    SCOPED_TRACE(address.toStdString());
    feedback.alerts.clear();
    const zunaro::PrintResult result = print(QByteArray("ab"), printer(address));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, QStringLiteral("Endereço não é um UUID BLE válido: ") + address);
    EXPECT_EQ(alerts(),
              QStringList{QStringLiteral("Endereço não é um UUID BLE válido: ") + address +
                          QStringLiteral(" Para MAC use o modo Serial/Windows.")});
  }
  EXPECT_TRUE(central.connectCalls.empty());
  EXPECT_TRUE(central.writes.empty());
  // The refusal comes before any radio work, so neither a scan nor a connection has been started.
  EXPECT_EQ(central.scansStarted, 0);
}

TEST_F(BluetoothPrintFixture, ADeviceNotAdvertisingIsTakenFromTheTablesOrNotFound) {
  // Seen once by a scan, silent now: the tables hold it.
  drive(provider->loadConnecteds());
  central.adverts.clear();
  EXPECT_TRUE(print(QByteArray("ab"), printer()).ok);
  EXPECT_TRUE(logText().contains(QStringLiteral("Usando dispositivo do cache")));

  // Without hyphens the form passes but neither the search nor the tables
  // know the address.
  const QString bare = QStringLiteral("00000000000000000000001b10a2c3f4");
  central.adverts = {{kDevice, QStringLiteral("MPT-II")}};
  const zunaro::PrintResult result = print(QByteArray("ab"), printer(bare));
  EXPECT_FALSE(result.ok);
  const QString text =
      QStringLiteral("Não encontrei a impressora anunciando agora (UUID: ") + bare + u')';
  EXPECT_EQ(result.reason, text);
  EXPECT_EQ(alerts().back(),
            text + QStringLiteral(". Ligue/Desligue a impressora e aproxime do PC."));
  // Two entries for two jobs: the first also missed the device in its search before it took it
  // from the tables. Just that one went on to connect, hence the single call below.
  EXPECT_EQ(logText().count(QStringLiteral("Conexão Bluetooth - Dispositivo não encontrado")), 2);
  EXPECT_EQ(central.connectCalls.size(), 1u);
}

TEST_F(BluetoothPrintFixture, ARediscoveryRecordsNamelessDevicesAsBleDevice) {
  // The search keeps every device it meets, not only the one it looks for, and gives those without
  // a name a fixed one. A plain scan leaves nameless devices out.
  central.adverts = {{0xA1, std::nullopt}, {kDevice, std::nullopt}};
  EXPECT_TRUE(print(QByteArray("ab"), printer()).ok);
  EXPECT_EQ(provider->items(),
            (QList<zunaro::BtDevice>{
                {QStringLiteral("BLE Device"), BluetoothProviderBleUnified::deviceIdentifier(0xA1)},
                {QStringLiteral("BLE Device"), kId}}));
}

TEST_F(BluetoothPrintFixture, FailingConnectionsBackOffAcrossJobsAndEndInADiagnosis) {
  const BleError gatt{QStringLiteral("connect"), QStringLiteral("GATT status: 133")};
  // One job that connects, then four that never do.
  EXPECT_TRUE(print(QByteArray("ab"), printer()).ok);
  // Moves the time of day, not the virtual clock, past the successful job. The first alert below
  // counts its 12 minutes from there.
  wallClock = wallClock.addSecs(12 * 60);
  std::vector<std::vector<ms>> pauses;
  for (int job = 0; job < 4; ++job) {
    // Three failures use up the three attempts of a job, with a pause between them, so each job
    // records two pauses. None is left over for the job after the loop, which therefore connects.
    central.connects[kDevice] = {gatt, gatt, gatt};
    clock.pauses.clear();
    const zunaro::PrintResult result = print(QByteArray("ab"), printer());
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.shown);
    EXPECT_EQ(result.reason, QStringLiteral("Erro ao conectar BLE: GATT status: 133"));
    pauses.push_back(clock.pauses);
  }
  // The pause doubles between attempts, and the count of failures carries over from job to job.
  // Jobs three and four start with 6 and 9 failures behind them and wait twice as long: 800 and
  // 1600 ms instead of 400 and 800.
  EXPECT_EQ(pauses, (std::vector<std::vector<ms>>{
                        {400ms, 800ms}, {400ms, 800ms}, {800ms, 1600ms}, {800ms, 1600ms}}));
  // Four jobs with three attempts each. The diagnosis is still missing from the third alert, at 9
  // failures, and appears in the fourth, at 12, where the line about the last connection is gone.
  EXPECT_EQ(provider->connectionFailures(kId), 12);
  ASSERT_EQ(feedback.alerts.size(), 4u);
  const QString first = alerts()[0];
  EXPECT_TRUE(first.startsWith(QStringLiteral(
      "Erro ao conectar BLE: GATT status: 133\nDicas: pare o scan, aproxime o device")));
  EXPECT_TRUE(first.contains(QStringLiteral("\n\nÚltima conexão bem-sucedida: 12 minutos atrás")));
  EXPECT_TRUE(first.endsWith(QStringLiteral("- Impressora precisa ser reiniciada")));
  EXPECT_FALSE(alerts()[2].contains(QStringLiteral("DIAGNÓSTICO")));
  EXPECT_TRUE(
      alerts()[3].contains(QStringLiteral("DIAGNÓSTICO: Muitas falhas consecutivas (12).")));
  EXPECT_FALSE(alerts()[3].contains(QStringLiteral("Última conexão")));
  EXPECT_TRUE(logText().contains(QStringLiteral("Muitas falhas detectadas, aumentando delay")));
  // A connection sets the count back.
  EXPECT_TRUE(print(QByteArray("ab"), printer()).ok);
  EXPECT_EQ(provider->connectionFailures(kId), 0);
}

TEST_F(BluetoothPrintFixture, TwoQueuedJobsRunOneAfterTheOther) {
  // Keeps the first job unfinished when its printData returns, so the second one really has to
  // queue.
  clock.yield = true;
  const QByteArray first = document(300);
  const QByteArray second = QByteArray("segundo documento");
  auto one = provider->printData(first, printer());
  auto two = provider->printData(second, printer(kId, 8));
  EXPECT_TRUE(provider->isPrinting());
  EXPECT_TRUE(drive(std::move(one)).ok);
  // The first job is done but the second has not finished, so the transport still counts as
  // printing.
  EXPECT_TRUE(provider->isPrinting());
  EXPECT_TRUE(drive(std::move(two)).ok);
  EXPECT_FALSE(provider->isPrinting());
  // The first job's three chunks come before the second's 8, 8 and 1, each cut to the size of its
  // own record. Chunks of the two documents must not mix, or both prints would be spoilt.
  EXPECT_EQ(writeSizes(), (std::vector<int>{128, 128, 44, 8, 8, 1}));
  QByteArray written;
  for (const auto& w : central.writes) written += w.bytes;
  EXPECT_EQ(written, first + second);
  // Each job connects and releases for itself, even when the next one is for the same device.
  EXPECT_EQ(central.connectCalls, (std::vector<quint64>{kDevice, kDevice}));
  EXPECT_EQ(central.disconnectCalls, (std::vector<quint64>{kDevice, kDevice}));
  EXPECT_EQ(std::count(printingFlags.begin(), printingFlags.end(), false) > 0, true);
  EXPECT_EQ(printingFlags.front(), true);
  EXPECT_EQ(printingFlags.back(), false);
}

TEST_F(BluetoothPrintFixture, AScanListsNamedDevicesInTheOrderFirstSeen) {
  // One device is announced twice under different names, and one has no name. The first keeps its
  // place in the list and takes the later name; the nameless one is not listed.
  central.adverts = {{0xB2, QStringLiteral("Balcão")},
                     {0xC3, std::nullopt},
                     {kDevice, QStringLiteral("MPT-II")},
                     {0xB2, QStringLiteral("Balcão 2")}};
  drive(provider->loadConnecteds());
  EXPECT_EQ(provider->items(),
            (QList<zunaro::BtDevice>{
                {QStringLiteral("Balcão 2"), BluetoothProviderBleUnified::deviceIdentifier(0xB2)},
                {QStringLiteral("MPT-II"), kId}}));
  // A pause of 1 ms comes before the scan starts, then the window of 6000 ms in which it listens.
  EXPECT_EQ(clock.pauses, (std::vector<ms>{1ms, 6000ms}));
  EXPECT_FALSE(provider->isLoading());
  EXPECT_FALSE(central.scanning);
  EXPECT_TRUE(logText().contains(QStringLiteral("Descoberta Bluetooth - Descoberta concluída")));
}

TEST_F(BluetoothPrintFixture, AFailedScanStartIsRetriedOnceOnlyForTheKnownFailure) {
  // A second start is made only if the message holds "Recebido" or the code is hresult_error in
  // either case of letters. The pauses tell how far it got: 50 ms stand for the retry, and 6000 ms
  // appear only where a scan did start.
  struct Case {
    const char* name;
    std::deque<std::optional<BleError>> starts;
    std::vector<ms> pauses;
    bool retried;
    bool fatal;
  } cases[] = {
      {"Recebido in the message",
       {BleError{QStringLiteral("X"), QStringLiteral("Recebido erro")}},
       {1ms, 50ms, 6000ms},
       true,
       false},
      {"hresult_error in the code",
       {BleError{QStringLiteral("HRESULT_ERROR"), QString()}},
       {1ms, 50ms, 6000ms},
       true,
       false},
      {"the retry fails too",
       {BleError{QStringLiteral("hresult_error"), QString()},
        BleError{QStringLiteral("hresult_error"), QString()}},
       {1ms, 50ms},
       true,
       true},
      {"any other failure",
       {BleError{QStringLiteral("PoweredOffError"), QStringLiteral("off")}},
       {1ms},
       false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two of the checks below can expect an entry to be absent, so the entries of the case before
    // must be gone.
    if (!log.filePath().isEmpty()) QFile::remove(log.filePath());
    central.scanStarts = c.starts;
    clock.pauses.clear();
    drive(provider->loadConnecteds());
    EXPECT_EQ(clock.pauses, c.pauses);
    const QString text = logText();
    EXPECT_TRUE(text.contains(QStringLiteral("Erro ao iniciar discovery")));
    EXPECT_EQ(text.contains(QStringLiteral("Tentando retry após erro Recebido")), c.retried);
    EXPECT_EQ(text.contains(QStringLiteral("Erro fatal na descoberta")), c.fatal);
    EXPECT_FALSE(provider->isLoading());
  }
}

// The scan window waits for real, briefly; every other pause is instant.
QCoro::Task<void> slowScanWindow(std::chrono::milliseconds duration) {
  // Keeps the scan open for 100 ms of real time, which leaves room for a job to run inside it;
  // with instant pauses the scan would be over before the job came.
  if (duration == BluetoothProviderBleUnified::kScanWindow) co_await QCoro::sleepFor(100ms);
}

TEST_F(BluetoothPrintFixture, AScanStoppedByAJobGoesOnAfterIt) {
  zunaro::BluetoothTiming timing;
  timing.sleep = slowScanWindow;
  // A transport of its own, because the fixture's one has the virtual sleeper. It shares the
  // fixture's central, log and feedback, so their records are still the ones to check.
  BluetoothProviderBleUnified scanning(&central, &log, &feedback, timing);
  QCoro::Task<void> scan = scanning.loadConnecteds();
  ASSERT_TRUE(central.scanning);
  EXPECT_TRUE(scanning.isLoading());
  EXPECT_TRUE(drive(scanning.printData(QByteArray("ab"), printer())).ok);
  // The job's search stopped the scan; it was started again for the rest
  // of its window.
  EXPECT_EQ(central.scansStarted, 3);
  EXPECT_TRUE(central.scanning);
  // The suspended scan still uses the local transport, so it has to finish before that goes out of
  // scope.
  drive(std::move(scan));
  EXPECT_FALSE(central.scanning);
  EXPECT_FALSE(scanning.isLoading());
  // Scan, search and resumed scan all met the same device, which is listed once.
  EXPECT_EQ(scanning.items().size(), 1);
}

}  // namespace
}  // namespace bluetooth_print_test
