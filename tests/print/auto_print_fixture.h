/*
 * Runs the wired application against a local server and two fake ESC/POS printers, so a test can
 * push an order event and read the paper it causes. The server, printers and folders last for the
 * whole test, while start() builds the application scope on top of them and stop() takes it down;
 * restart() therefore gives new objects over the same stored data. An event goes from the server
 * through the live channel to the automatic printing provider, which starts the jobs. Tests then
 * wait for the printers and turn the received bytes into lines. Rules are added after start(),
 * which signs in and gives the company its printers.
 */
#pragma once

// A signed-in till with two network printers on loopback, the live channel
// joined to the stand-in, and automatic printing as start-up makes it.
// Events are pushed by the stand-in over the real WebSocket; every job that
// reaches a printer is kept and read back.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

#include <memory>
#include <optional>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/print_transports.h"
#include "order_documents_support.h"
#include "provider/auth_provider.h"
#include "provider/auto_print_provider.h"
#include "provider/local_printer_provider.h"
#include "service/api/api.h"
#include "service/live/order_websocket_handler.h"
#include "service/live/reverb_service.h"
#include "singleton/configurations_singleton.h"
#include "singleton/preferences_store.h"
#include "standin_pusher.h"
#include "standin_server.h"
#include "support/esc_pos_decoder.h"
#include "support/fake_esc_pos_printer.h"
#include "support/fake_feedback.h"
#include "support/host_fixture.h"
#include "support/pusher_wait.h"
#include "support/recording_transports.h"
#include "support/scope_setup.h"
#include "support/test_support.h"
#include "utils/logging/error_logger.h"
#include "utils/logging/printer_logger.h"

namespace auto_print_test {

using testing_support::FakeEscPosPrinter;

// An order line as the server sends it.
inline QJsonObject line(qint64 id, const QString& name, double amount = 1) {
  return QJsonObject{{"id", id}, {"name", name}, {"amount", amount}, {"value", 10.0}};
}

// A network printer of the company at a fake printer.
inline zunaro::Printer networkPrinter(qint64 id, const QString& name, const FakeEscPosPrinter& at) {
  // The fake printer must already be listening, because its port is chosen only then. The port is
  // stored as text.
  zunaro::Printer printer;
  printer.id = id;
  printer.printerName = name;
  printer.printerType = QStringLiteral("network");
  printer.printerAddress = at.host();
  printer.printerPort = QString::number(at.port());
  printer.printerSize = QStringLiteral("80mm");
  return printer;
}

// What a printer made of one job.
struct Printed {
  bool kitchen{};  // a kitchen ticket (no totals); else a receipt
  QStringList lines;
};

inline Printed readJob(const QByteArray& bytes) {
  const testing_support::DecodedEscPos decoded = testing_support::decodeEscPos(bytes);
  // Not fatal, so the lines that were decoded are still returned for the caller's own checks.
  EXPECT_TRUE(decoded.ok()) << decoded.error.toStdString();
  Printed printed;
  printed.lines = decoded.lines();
  // A job counts as a kitchen ticket when no line contains "TOTAL" in capitals. A product with
  // that word in its printed name would make a ticket read as a receipt.
  printed.kitchen = printed.lines.filter(QStringLiteral("TOTAL")).isEmpty();
  return printed;
}

// Whether a job lists the line of that product (upper case, as printed).
inline bool lists(const Printed& printed, const QString& product) {
  for (const QString& text : printed.lines) {
    // A case-sensitive search within the line: "PASTEL" is found in "1 PASTEL", but "Pastel" is
    // not.
    if (text.contains(product)) return true;
  }
  return false;
}

// The scope is declared after the server, printers and feedback that its objects use, so it is
// destroyed before them.
class AutoPrintFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.listen());
    // The origin is known only once the server listens, and it must be set before start() creates
    // the API client.
    env.set("ZUNARO_API_ORIGIN", server.origin().toUtf8());
    // Room for a burst of jobs arriving at once.
    ASSERT_TRUE(kitchen.listen(0, 1024));
    ASSERT_TRUE(bar.listen(0, 1024));
    start();
  }

  void TearDown() override { stop(); }

  // Start-up as the entry point does it, then sign-in and the channel.
  void start() {
    scope = std::make_unique<zunaro::AppScope>();
    // The loggers come first: the network printing provider below takes a pointer to the printer
    // logger.
    scope->set<zunaro::ErrorLogger>(std::make_unique<zunaro::ErrorLogger>(logDir.path()));
    scope->set<zunaro::PrinterLogger>(std::make_unique<zunaro::PrinterLogger>(logDir.path()));
    // Every start reads the same file, so what was stored before a restart is loaded again.
    scope->set<zunaro::ConfigurationsSingleton>(
        testing_support::preferencesAt(dataDir.filePath(QStringLiteral("preferences.json"))));
    zunaro::NetworkPrintLimits limits;
    // A short pause keeps runs with many jobs quick.
    limits.pause = std::chrono::milliseconds(20);
    limits.connectTimeout = std::chrono::milliseconds(2000);
    limits.flushTimeout = std::chrono::milliseconds(2000);
    scope->set<zunaro::NetworkprintProvider>(std::make_unique<zunaro::NetworkprintProvider>(
        &scope->get<zunaro::PrinterLogger>(), &feedback, limits));
    // The scope owns both recorders; local and bluetooth only point at them and are valid until
    // stop() resets the scope. Jobs for these kinds of printer are recorded instead of sent to a
    // device.
    local = &scope->set<zunaro::LocalPrinterService>(
        std::make_unique<testing_support::RecordingLocalPrinterService>());
    bluetooth = &scope->set<zunaro::BluetoothProviderBase>(
        std::make_unique<testing_support::RecordingBluetoothProvider>());
    testing_support::buildScope(*scope, feedback);
    auth = dynamic_cast<zunaro::AuthProvider*>(&scope->get<zunaro::AuthSession>());
    scope->get<zunaro::Api>().initialize();
    zunaro::JsonObject body;
    body["email"] = "dono@zunaro.test";
    body["password"] = "Dono123";
    testing_support::drive(auth->login(zunaro::Json(body)));
    // The channel joined below and the events sent by push() are those of company 1.
    ASSERT_EQ(auth->user().company.id, 1);
    // The order matters to tests: companyPrinter(0) is the kitchen and companyPrinter(1) the bar.
    setPrinters({networkPrinter(1, QStringLiteral("Cozinha"), kitchen),
                 networkPrinter(2, QStringLiteral("Bar"), bar)});
    // The task is kept, not awaited; the two waits below decide when the channel is ready, first
    // as the server sees it and then as the client does. An event published before the
    // subscription would not arrive.
    joining.emplace(handler().initialize(QStringLiteral("1")));
    ASSERT_TRUE(testing_support::waitForSubscribers(server.pusher(),
                                                    QStringLiteral("private-company.1"), 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return channel().isConnected(); }, 5000));
  }

  void stop() {
    // TearDown() also runs when SetUp() fails before start(), and then there is nothing to stop.
    if (!scope) return;
    // Running jobs end first, since they use objects of the scope. The channel is then closed, and
    // the kept task goes before the scope it works on.
    testing_support::waitUntil([&] { return provider().jobsRunning() == 0; });
    testing_support::drive(channel().disconnect());
    joining.reset();
    scope.reset();
    // Without this wait, the next start() could count the old connection as its own subscriber.
    testing_support::waitForConnections(server.pusher(), 0);
  }

  void restart() {
    stop();
    start();
  }

  // These look the object up at each call, so they stay right after a restart, unlike a reference
  // a test has kept.
  zunaro::AutoPrintProvider& provider() { return scope->get<zunaro::AutoPrintProvider>(); }
  zunaro::OrderWebSocketHandler& handler() { return scope->get<zunaro::OrderWebSocketHandler>(); }
  zunaro::ReverbService& channel() { return scope->get<zunaro::ReverbService>(); }
  zunaro::PreferencesStore& store() {
    return scope->get<zunaro::ConfigurationsSingleton>().store();
  }

  // The company's network printers, as the server's configuration holds them.
  void setPrinters(QList<zunaro::Printer> printers) {
    zunaro::User user = auth->user();
    user.company.configuration.printers = std::move(printers);
    // user() is changed as a copy, so the new printers take effect only through setUser().
    auth->setUser(user);
  }
  zunaro::Printer companyPrinter(int index) const {
    return auth->user().company.configuration.printers.at(index);
  }

  void addRule(const zunaro::Printer& printer, zunaro::AutoPrintLayoutEnum layout,
               zunaro::AutoPrintOrderFilterEnum orders = zunaro::AutoPrintOrderFilterEnum::all,
               zunaro::AutoPrintOriginFilterEnum origins = zunaro::AutoPrintOriginFilterEnum::all,
               zunaro::AutoPrintItemsScopeEnum items = zunaro::AutoPrintItemsScopeEnum::all) {
    testing_support::drive(provider().addRule(printer, layout, orders, origins, items));
  }

  // Pushes one event and waits until automatic printing has seen it and
  // every job it started has ended.
  void push(const QString& event, const QJsonObject& data, const QString& orderId) {
    // The handler below writes to this local variable, so the connection must be cut before the
    // function returns.
    bool seen = false;
    auto connection =
        QObject::connect(&provider(), &zunaro::AutoPrintProvider::orderEventSeen,
                         [&](const QString&, const QString& id) { seen = seen || id == orderId; });
    server.pusher().publish(1, event, data);
    // The event has to be seen first: before it arrives no job is running, and the next wait alone
    // would end at once.
    EXPECT_TRUE(testing_support::waitUntil([&] { return seen; })) << orderId.toStdString();
    EXPECT_TRUE(testing_support::waitUntil([&] { return provider().jobsRunning() == 0; }));
    QObject::disconnect(connection);
  }

  // Waits until a printer holds `count` finished jobs.
  static bool jobsAt(const FakeEscPosPrinter& printer, size_t count, int timeoutMs = 5000) {
    // The jobs may be more than count, but the connections must equal it. With count 2, a third
    // connection already made gives false after the timeout; one that comes later is not noticed.
    return testing_support::waitUntil(
        [&] { return printer.jobs().size() >= count && printer.connections() == int(count); },
        timeoutMs);
  }

  QString printLog() const {
    return QString::fromUtf8(testing_support::readFile(
        QDir(logDir.path()).filePath(QString::fromLatin1(zunaro::PrinterLogger::kFileName))));
  }
  QString errorLog() const {
    return QString::fromUtf8(testing_support::readFile(
        QDir(logDir.path()).filePath(QString::fromLatin1(zunaro::ErrorLogger::kFileName))));
  }
  QStringList toasts(zunaro::ToastOverlayTypeEnum type) const {
    QStringList out;
    // Feedback belongs to the fixture and not to the scope, so toasts from before a restart are
    // included.
    for (const auto& toast : feedback.toasts) {
      if (toast.options.type == type) out << toast.message;
    }
    return out;
  }

  order_documents_test::Portuguese portuguese;
  testing_support::TempDir logDir;
  testing_support::TempDir dataDir;
  testing_support::ScopedEnv env;
  standin::StandinServer server;
  FakeEscPosPrinter kitchen;
  FakeEscPosPrinter bar;
  testing_support::FakeFeedback feedback;
  std::unique_ptr<zunaro::AppScope> scope;
  // Points into the scope and is set again by each start().
  zunaro::AuthProvider* auth{};
  testing_support::RecordingLocalPrinterService* local{};
  testing_support::RecordingBluetoothProvider* bluetooth{};
  std::optional<QCoro::Task<void>> joining;
};

}  // namespace auto_print_test
