#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <cstdio>

#include "standin_credit.h"
#include "standin_company.h"
#include "standin_orders.h"
#include "standin_cash_routes.h"
#include "standin_catalog.h"
#include "standin_clients.h"
#include "standin_employees.h"
#include "standin_server.h"

// The stand-in for the maker's server, for the demo run:
//   standin_server [--port N] [--app-key KEY] [--app-secret SECRET]
//                  [--fake-printer PORT] [--scale N]
// (port 0 or absent: a free one; key and secret of the live events, also from
// ZUNARO_STANDIN_APP_KEY / ZUNARO_STANDIN_APP_SECRET, else the demo ones).
// Prints the port it listens on, then serves until stopped.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("standin_server"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Stand-in for the Zunaro REST API on 127.0.0.1"));
  parser.addHelpOption();
  QCommandLineOption portOption(QStringLiteral("port"),
                                QStringLiteral("Port to listen on (0: a free one)."),
                                QStringLiteral("N"), QStringLiteral("0"));
  parser.addOption(portOption);
  QCommandLineOption keyOption(
      QStringLiteral("app-key"),
      QStringLiteral("Live-event application key (default: $ZUNARO_STANDIN_APP_KEY or the demo "
                     "key)."),
      QStringLiteral("KEY"));
  parser.addOption(keyOption);
  QCommandLineOption secretOption(
      QStringLiteral("app-secret"),
      QStringLiteral("Secret that signs channel authorisations (default: "
                     "$ZUNARO_STANDIN_APP_SECRET or the demo secret)."),
      QStringLiteral("SECRET"));
  parser.addOption(secretOption);
  QCommandLineOption printerOption(
      QStringLiteral("fake-printer"),
      QStringLiteral("Port of tools/fake_printer on 127.0.0.1: the demo company gets a network "
                     "printer there (default: $ZUNARO_FAKE_PRINTER_PORT, else none)."),
      QStringLiteral("PORT"));
  parser.addOption(printerOption);
  QCommandLineOption scaleOption(
      QStringLiteral("scale"),
      QStringLiteral("Adds N clients, N products and N employees to the demo company, to try "
                     "the lists at a restaurant's scale (default: none)."),
      QStringLiteral("N"), QStringLiteral("0"));
  parser.addOption(scaleOption);
  parser.process(app);

  bool ok = false;
  const uint port = parser.value(portOption).toUInt(&ok);
  if (!ok || port > 65535) {
    std::fprintf(stderr, "standin_server: invalid port: %s\n",
                 qPrintable(parser.value(portOption)));
    return 2;
  }
  const int scale = parser.value(scaleOption).toInt(&ok);
  if (!ok || scale < 0 || scale > 100000) {
    std::fprintf(stderr, "standin_server: invalid scale (0 to 100000): %s\n",
                 qPrintable(parser.value(scaleOption)));
    return 2;
  }

  standin::StandinServer server;
  const auto setting = [&parser](const QCommandLineOption& option, const char* env) {
    return parser.isSet(option) ? parser.value(option) : qEnvironmentVariable(env);
  };
  if (const QString key = setting(keyOption, "ZUNARO_STANDIN_APP_KEY"); !key.isEmpty()) {
    server.pusher().setAppKey(key);
  }
  if (const QString secret = setting(secretOption, "ZUNARO_STANDIN_APP_SECRET");
      !secret.isEmpty()) {
    server.pusher().setAppSecret(secret);
  }
  // The demo restaurant's last days, so the closed and archived lists have
  // more than one page, and one long open order (tests start their own
  // stand-in without them).
  server.orders().addHistory(1, 4, 50);
  server.orders().addLargeOrder(1, 200);
  // One open table with every shape of order line.
  server.orders().addLineShapes(1);
  // One open table with lines for the kitchen display.
  server.orders().addKitchenOrder(1);
  server.orders().addOnlineMenuOrders(1);
  // Open orders of a prepaid client and of a client who buys on credit.
  server.orders().addPaymentShapes(1);
  // Two open tables paid in part, for the partial payments report.
  server.orders().addPartialPayments(1);
  // Orders closed on credit for Carla and Elisa, the debtors of the demo.
  server.findChild<standin::StandinCredit*>()->addCreditDebts(1);
  // The clients the demo's orders name, so each opens its profile.
  server.findChild<standin::StandinClients*>()->addClientsOfOrders(1);
  // The till open since this morning's start, with its fund.
  if (auto* cash = server.findChild<standin::StandinCash*>()) {
    cash->openShift(1, 150.0, 0, QDateTime::currentDateTimeUtc().addSecs(-4 * 3600));
  }
  if (scale > 0) {
    server.findChild<standin::StandinClients*>()->generateClients(scale);
    server.findChild<standin::StandinCatalog*>()->generate(scale);
    standin::generateEmployees(server.store(), scale);
  }
  // The whole product on show: the online menu (its tab, the bell and the
  // menu's QR code) taking orders to accept, and a Pix key for the Pix QR.
  QJsonObject company = standin::companyOf(server.store(), 1);
  QJsonObject configuration = company.value(QStringLiteral("configuration")).toObject();
  configuration.insert(QStringLiteral("show_online_menu"), true);
  configuration.insert(QStringLiteral("accept_online_orders"), true);
  configuration.insert(QStringLiteral("accept_online_table_order"), true);
  configuration.insert(QStringLiteral("auto_accept_delivery_orders"), false);
  configuration.insert(QStringLiteral("auto_accept_table_orders"), false);
  configuration.insert(QStringLiteral("waiter_call_enabled"), true);
  configuration.insert(QStringLiteral("pix_key"), company.value(QStringLiteral("document")));
  configuration.insert(QStringLiteral("pix_print_qrcode"), true);
  // The demo's fake network printer, first in the list.
  if (const QString printerPort = setting(printerOption, "ZUNARO_FAKE_PRINTER_PORT");
      !printerPort.isEmpty()) {
    QJsonObject printer{{QStringLiteral("id"), 90},
                        {QStringLiteral("printer_name"), QStringLiteral("Impressora de teste")},
                        {QStringLiteral("printer_custom_name"), QJsonValue()},
                        {QStringLiteral("printer_address"), QStringLiteral("127.0.0.1")},
                        {QStringLiteral("printer_port"), printerPort},
                        {QStringLiteral("printer_type"), QStringLiteral("network")},
                        {QStringLiteral("printer_size"), QStringLiteral("80mm")},
                        {QStringLiteral("company_id"), 1},
                        {QStringLiteral("platform"), QStringLiteral("linux")},
                        {QStringLiteral("printer_font_size"), QStringLiteral("small")},
                        {QStringLiteral("printer_font_size_kitchen"), QStringLiteral("small")},
                        {QStringLiteral("printer_font_size_company_name"), QStringLiteral("big")},
                        {QStringLiteral("print_locale"), QJsonValue()},
                        {QStringLiteral("chunk_size"), 128},
                        {QStringLiteral("has_auto_cut"), true}};
    QJsonArray printers = configuration.value(QStringLiteral("printers")).toArray();
    printers.prepend(printer);
    configuration.insert(QStringLiteral("printers"), printers);
  }
  company.insert(QStringLiteral("configuration"), configuration);
  standin::storeCompany(server.store(), company);
  if (!server.listen(quint16(port))) {
    std::fprintf(stderr, "standin_server: cannot listen on 127.0.0.1:%u\n", port);
    return 1;
  }
  // The demo company's logo, served here, heads its receipts.
  QJsonObject branded = standin::companyOf(server.store(), 1);
  const QString logo = server.origin() + QStringLiteral("/images/company/logo.png");
  branded.insert(QStringLiteral("logo"), logo);
  branded.insert(QStringLiteral("logo_thumb"), logo);
  QJsonObject brandedConfiguration = branded.value(QStringLiteral("configuration")).toObject();
  brandedConfiguration.insert(QStringLiteral("print_logo_on_order"), true);
  branded.insert(QStringLiteral("configuration"), brandedConfiguration);
  standin::storeCompany(server.store(), branded);
  std::printf("%u\n", unsigned(server.port()));
  std::printf("standin_server listening on %s\n", qPrintable(server.origin()));
  // The key the client must be built with for live events to connect.
  std::printf("live events on ws://127.0.0.1:%u/app/%s\n", unsigned(server.port()),
              qPrintable(server.pusher().appKey()));
  std::fflush(stdout);
  return app.exec();
}
