#include "standin_demo.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include "standin_cash_routes.h"
#include "standin_catalog.h"
#include "standin_clients.h"
#include "standin_company.h"
#include "standin_credit.h"
#include "standin_employees.h"
#include "standin_orders.h"
#include "standin_server.h"

namespace standin {

void seedDemo(StandinServer& server, const DemoSeedOptions& options) {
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
  server.findChild<StandinCredit*>()->addCreditDebts(1);
  // The clients the demo's orders name, so each opens its profile.
  server.findChild<StandinClients*>()->addClientsOfOrders(1);
  // The till open since this morning's start, with its fund.
  if (auto* cash = server.findChild<StandinCash*>()) {
    cash->openShift(1, 150.0, 0, QDateTime::currentDateTimeUtc().addSecs(-4 * 3600));
  }
  if (options.scale > 0) {
    server.findChild<StandinClients*>()->generateClients(options.scale);
    server.findChild<StandinCatalog*>()->generate(options.scale);
    generateEmployees(server.store(), options.scale);
  }
  // The whole product on show: the online menu (its tab, the bell and the
  // menu's QR code) taking orders to accept, and a Pix key for the Pix QR.
  QJsonObject company = companyOf(server.store(), 1);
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
  if (const QString& printerPort = options.printerPort; !printerPort.isEmpty()) {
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
  storeCompany(server.store(), company);
}

void brandDemoCompany(StandinServer& server) {
  // The demo company's logo, served here, heads its receipts.
  QJsonObject branded = companyOf(server.store(), 1);
  const QString logo = server.origin() + QStringLiteral("/images/company/logo.png");
  branded.insert(QStringLiteral("logo"), logo);
  branded.insert(QStringLiteral("logo_thumb"), logo);
  QJsonObject brandedConfiguration = branded.value(QStringLiteral("configuration")).toObject();
  brandedConfiguration.insert(QStringLiteral("print_logo_on_order"), true);
  branded.insert(QStringLiteral("configuration"), brandedConfiguration);
  storeCompany(server.store(), branded);
}

}  // namespace standin
