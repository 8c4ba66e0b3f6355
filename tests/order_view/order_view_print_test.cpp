// The order view's printing against the stand-in: the print sheet's
// request, routing to receipt, kitchen ticket or tickets, marking printed
// before a receipt, copies for one line or new lines, the transport by
// printer type and the failures the user sees. Also the documents' bytes
// and the print sheet itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QDir>
#include <QJsonObject>
#include <QTest>

#include <chrono>
#include <memory>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/print_transports.h"
#include "models/order.h"
#include "models/printer.h"
#include "pages/order/order_view_print_sheet.h"
#include "provider/auth_provider.h"
#include "provider/dashboard_streams.h"
#include "provider/order_payments_widget_provider.h"
#include "provider/order_view_screen_provider.h"
#include "provider/print_order_widget_provider.h"
#include "support/kit_pair.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/print/print_order_widget.h"
#include "utils/enum/print_model_enum.h"
#include "routes/navigation_service.h"
#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "standin_fault.h"
#include "standin_orders.h"
#include "standin_server.h"
#include "support/esc_pos_decoder.h"
#include "support/fake_esc_pos_printer.h"
#include "support/fake_feedback.h"
#include "support/scope_setup.h"
#include "support/recording_transports.h"
#include "support/standin_api_fixture.h"
#include "support/test_support.h"
#include "translations/localization_scope.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/error_logger.h"
#include "utils/logging/printer_logger.h"
#include "utils/print/cp1252.h"
#include "utils/print/print_text.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/switch_app.h"
#include "widgets/print/card_list_printers_to_print.h"
#include "widgets/print/print_order_widget.h"

namespace order_view_print_test {
namespace {

using namespace std::chrono_literals;
using standin::StandinFault;
using testing_support::drive;
using testing_support::RecordingBluetoothProvider;
using testing_support::RecordingLocalPrinterService;
using zunaro::Order;
using zunaro::OrderItem;
using zunaro::OrderViewScreenProvider;
using zunaro::Printer;
using zunaro::PrintSheetRequest;

const QString kCounter1 = QStringLiteral("9b1c0d3e-0000-4000-8000-000000000101");  // two lines
const QString kMarkPrinted =
    QStringLiteral("orders/") + kCounter1 + QStringLiteral("/mark-printed");
// Names the same endpoint as kMarkPrinted in another form: requestCount is asked about the
// concrete path, while setFault takes the method and the route with its {id} placeholder.
const QString kMarkPrintedRoute = QStringLiteral("POST orders/{id}/mark-printed");

// The fake network printers of the running test; a network printer without
// an address of its own is the first.
std::vector<testing_support::FakeEscPosPrinter*> gFakePrinters;

Printer printerOf(const QString& type, const QString& name = QStringLiteral("Caixa"),
                  const QString& address = QStringLiteral("10.0.0.9"),
                  const QString& port = QStringLiteral("9100"), int device = 0) {
  Printer printer;
  printer.printerType = type;
  printer.printerName = name;
  printer.printerAddress = address;
  printer.printerPort = port;
  // The type is compared exactly, so "NETWORK" is not redirected. The size check keeps the plain
  // address when no fake is listening under that index.
  if (type == QStringLiteral("network") && address == QStringLiteral("10.0.0.9") &&
      size_t(device) < gFakePrinters.size()) {
    printer.printerAddress = gFakePrinters[size_t(device)]->host();
    printer.printerPort = QString::number(gFakePrinters[size_t(device)]->port());
  }
  printer.printerSize = QStringLiteral("80mm");
  return printer;
}

// Puts the wanted text through PrintText::cleaned and the Cp1252 encoding before searching, so a
// test can write "Porção de fritas" as the menu spells it. The search runs over raw bytes, so text
// broken up by a line wrap or a printer command is not found.
bool contains(const QByteArray& bytes, const QString& text) {
  return bytes.contains(zunaro::Cp1252::encode(zunaro::PrintText::cleaned(text)));
}

// Builds an app scope in which network jobs go through NetworkprintProvider to fake printers on
// sockets, while local and Bluetooth jobs land in recording providers. The recorders can be read
// as soon as the print task ends; a network job has to be waited for. The scope owns the services,
// and the raw pointers below only borrow them.
class PrintFixture : public testing_support::StandinApiFixture {
 protected:
  PrintFixture() { options.timeout = 2000ms; }

  void SetUp() override {
    // A fatal failure inside the base SetUp only leaves that function. The macro stops this one
    // too, before it goes on with a server or client that was not set up.
    ASSERT_NO_FATAL_FAILURE(StandinApiFixture::SetUp());
    // Feedback is registered first because buildScope and the network transport below both take
    // it.
    feedback = &scope.set<zunaro::Feedback>(std::make_unique<testing_support::FakeFeedback>());
    scope.get<zunaro::NavigationService>();
    testing_support::buildScope(scope, *feedback);
    // The scope knows the session by its interface; the tests need the concrete provider to
    // replace the user and to set the Bluetooth printers.
    auth = dynamic_cast<zunaro::AuthProvider*>(&scope.get<zunaro::AuthSession>());
    ASSERT_NE(auth, nullptr);
    gFakePrinters.clear();
    for (auto& device : devices) {
      ASSERT_TRUE(device.listen());
      gFakePrinters.push_back(&device);
      // Jobs of all four fakes are copied into one list in order of arrival, so tests can check
      // which printer was served first. The device is also the connection's context, which ends
      // the connection when the device is destroyed.
      QObject::connect(&device, &testing_support::FakeEscPosPrinter::jobReceived, &device,
                       [this, d = &device](int index) {
                         networkJobs.push_back({d->host() + u':' + QString::number(d->port()),
                                                d->jobs()[size_t(index)].bytes});
                       });
    }
    // The wait between connection attempts finishes at once, so a test whose printer refuses the
    // connection goes through its retries without real pauses.
    zunaro::NetworkPrintLimits limits;
    limits.connectTimeout = 2000ms;
    limits.sleep = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
    // The three transports are replaced before any test calls open(), because
    // OrderViewPrinting::fromScope picks them up from the scope at that point.
    network =
        &scope.set<zunaro::NetworkprintProvider>(std::make_unique<zunaro::NetworkprintProvider>(
            &scope.get<zunaro::PrinterLogger>(), feedback, limits));
    local =
        &scope.set<zunaro::LocalPrinterService>(std::make_unique<RecordingLocalPrinterService>());
    bluetooth =
        &scope.set<zunaro::BluetoothProviderBase>(std::make_unique<RecordingBluetoothProvider>());
    signIn(QStringLiteral("owner"));
  }

  // The holder is disposed and destroyed first, as it was built on the API client that the base
  // class looks after. The list of fakes is emptied last, so no pointers to this test's devices
  // are left for the next one.
  void TearDown() override {
    if (holder) holder->dispose();
    holder.reset();
    StandinApiFixture::TearDown();
    gFakePrinters.clear();
  }

  // Sets a fresh user each time, so printers, logo or currency put into the configuration earlier
  // are dropped. Tests that need them edit a copy of auth->user() after signing in and set that
  // copy.
  void signIn(const QString& type, bool autoPrintAfterAddItem = false) {
    zunaro::User user;
    user.id = 1;
    user.companyId = 1;
    user.type = type;
    user.name = QStringLiteral("Maria");
    user.company.id = 1;
    user.company.name = QStringLiteral("Restaurante Demonstração");
    user.company.configuration.autoPrintAfterAddItem = autoPrintAfterAddItem;
    auth->setUser(user);
  }

  // The holder with the order loaded from the stand-in; the print sheet
  // only records what it was asked to show.
  OrderViewScreenProvider& open() {
    zunaro::OrderViewDeps deps{*api, streams, *feedback, {}};
    deps.printing = zunaro::OrderViewPrinting::fromScope(scope);
    // Replaces the real sheet before the deps are moved into the holder. The recorder finishes at
    // once, so after alertPrint the request waits in sheets, and the test calls its onPrint itself
    // as the sheet would.
    deps.printing.sheet = [this](PrintSheetRequest request) -> QCoro::Task<void> {
      sheets.push_back(std::move(request));
      co_return;
    };
    holder =
        std::make_unique<OrderViewScreenProvider>(std::move(deps), kCounter1, std::nullopt, false);
    // Waits for the loaded flag and for loading to end, up to eight seconds. This is EXPECT rather
    // than ASSERT because the function returns a reference, and a fatal assertion needs a void
    // function.
    EXPECT_TRUE(
        testing_support::waitUntil([&] { return holder->loaded() && !holder->isLoading(); }, 8000));
    return *holder;
  }

  // Opens the sheet for the whole order and picks a document in it;
  // answers what the transport made of the job.
  zunaro::PrintResult printWhole(bool kitchen, bool tickets, const Printer& printer,
                                 bool onlySelected = false) {
    // Opens a new sheet on each call, so sheets grows by one and back() is the request just made.
    drive(holder->printActions().alertPrint(holder->order()));
    EXPECT_FALSE(sheets.empty());
    // EXPECT does not stop the function, and back() on an empty vector is undefined, so a missing
    // sheet is answered with a failed result.
    if (sheets.empty()) return zunaro::PrintResult::failed(QStringLiteral("no sheet"));
    // The order of the flags differs between the two calls: this function takes kitchen, tickets,
    // printer, onlySelected, while onPrint takes onlySelected, kitchen, printer, tickets. Swapped
    // bools would still compile and print another document.
    return drive(sheets.back().onPrint(onlySelected, kitchen, printer, tickets));
  }

  // The sheet's holder over the last sheet's print action, as the sheet
  // makes it.
  std::unique_ptr<zunaro::PrintOrderWidgetProvider> sheetHolder(bool isSelectedItems = false) {
    // Needs a sheet to have been opened already, since the print action comes from sheets.back().
    // The order is the holder's whole order, not the copy that the request carries.
    zunaro::PrintOrderWidgetDeps deps;
    deps.feedback = feedback;
    deps.auth = auth;
    deps.bluetooth = bluetooth;
    deps.pause = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
    return std::make_unique<zunaro::PrintOrderWidgetProvider>(isSelectedItems, holder->order(),
                                                              sheets.back().onPrint, deps);
  }

  // Counts over all three transports, so a zero also rules out a job that took the wrong one.
  // Network jobs enter the sum only when a fake has announced them; wait with networkJobsReach
  // before expecting an exact number.
  int jobCount() const {
    return int(networkJobs.size() + local->jobs().size() + bluetooth->jobs().size());
  }
  // Waits for the fake printers to have taken this many jobs in all.
  bool networkJobsReach(size_t count) {
    // Holds for this many jobs or more, so callers that must rule out an extra job compare the
    // exact size afterwards.
    return testing_support::waitUntil([&] { return networkJobs.size() >= count; });
  }

  // A job as a fake network printer took it.
  struct NetworkJob {
    // Host and port joined by a colon, the same form the tests build from devices[n] to tell which
    // printer got the job.
    QString target;
    QByteArray bytes;
  };
  // Index 0 serves the network printers that name no device; tests with several printers choose
  // the others through the last argument of printerOf.
  testing_support::FakeEscPosPrinter devices[4];
  std::vector<NetworkJob> networkJobs;

  zunaro::AppScope scope;
  testing_support::FakeFeedback* feedback{};
  zunaro::AuthProvider* auth{};
  zunaro::NetworkprintProvider* network{};
  RecordingLocalPrinterService* local{};
  RecordingBluetoothProvider* bluetooth{};
  zunaro::DashboardStreams streams;
  std::vector<PrintSheetRequest> sheets;
  // Declared last so that it is destroyed first, ahead of the streams and the scope it was built
  // from.
  std::unique_ptr<OrderViewScreenProvider> holder;
};

// ---- routing and marking printed -------------------------------------------------

TEST_F(PrintFixture, TheSheetsChoiceRoutesTicketsThenKitchenThenReceipt) {
  struct Case {
    const char* name;
    bool kitchen;
    bool tickets;
    const char* marker;  // text that document carries
    // Chosen to rule out the other routes. PRODUTOS stands in both the kitchen ticket and the
    // receipt, so its absence from the tickets excludes both; PEDIDO: belongs to the receipt and
    // 1/2 to the tickets.
    const char* absent;  // text it does not carry
    int markPrinted;     // mark-printed requests
  } cases[] = {
      {"tickets win over kitchen", true, true, "1/2", "PRODUTOS", 0},
      {"tickets alone", false, true, "2/2", "PRODUTOS", 0},
      {"kitchen", true, false, "PRODUTOS", "PEDIDO:", 0},
      {"neither: the receipt", false, false, "PEDIDO:", "1/2", 1},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Requests are cleared for each case so that markPrinted is a count per case. The jobs are
    // kept, which is why the size before printing is the base for the next check.
    server.clearRequests();
    const size_t before = networkJobs.size();
    printWhole(c.kitchen, c.tickets, printerOf(QStringLiteral("network")));
    ASSERT_TRUE(networkJobsReach(before + 1));
    ASSERT_EQ(networkJobs.size(), before + 1);
    const QByteArray& bytes = networkJobs.back().bytes;
    EXPECT_TRUE(contains(bytes, QString::fromLatin1(c.marker)));
    EXPECT_FALSE(contains(bytes, QString::fromLatin1(c.absent)));
    EXPECT_TRUE(contains(bytes, QStringLiteral("X-Burguer")));
    // Only the receipt marks the order as printed, so the last row alone expects a request.
    EXPECT_EQ(server.requestCount(kMarkPrinted), c.markPrinted);
  }
  EXPECT_TRUE(feedback->toasts.empty());
}

TEST_F(PrintFixture, ASheetJobReachesTheNetworkPrinterAndThePrintLog) {
  open();
  printWhole(true, false, printerOf(QStringLiteral("network")));
  ASSERT_TRUE(networkJobsReach(1));
  // Decoding the bytes proves more than a text search: the whole job has to parse as printer
  // commands before its lines are compared.
  const testing_support::DecodedEscPos decoded =
      testing_support::decodeEscPos(networkJobs[0].bytes);
  EXPECT_TRUE(decoded.ok()) << decoded.error.toStdString();
  EXPECT_TRUE(decoded.lines().join(u'\n').contains(QStringLiteral("X-BURGUER")));
  const zunaro::PrinterLogger& log = scope.get<zunaro::PrinterLogger>();
  EXPECT_TRUE(log.filePath().endsWith(QStringLiteral("/zunaro_online_printer_logs.txt")));
  const QString text = QString::fromUtf8(testing_support::readFile(log.filePath()));
  // The printer's name is part of the searched text, so the entry found belongs to this job.
  // indexOf gives -1 for a missing entry: the first check catches that for the start, and
  // requiring done to lie after start covers both a missing end and a wrong order.
  const qsizetype start =
      text.indexOf(QStringLiteral("[INFO] Iniciando impressão\n  Impressora: Caixa"));
  const qsizetype done = text.indexOf(QStringLiteral("[SUCCESS] Impressão concluída com sucesso"));
  EXPECT_GE(start, 0) << text.toStdString();
  EXPECT_GT(done, start) << text.toStdString();
}

TEST_F(PrintFixture, AnOrderPaidAndClosedInThePaymentDialogPrintsItsReceiptAsOneJob) {
  auto& localization = scope.get<zunaro::LocalizationScope>();
  // Language and region are set here because the receipt is compared line by line below, down to
  // the decimal comma in the amounts.
  localization.setContextProbe([] { return true; });
  localization.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
  zunaro::User user = auth->user();
  // Starts from what an empty company map parses to, then sets only the currency symbol, so the
  // other options take their parsed defaults.
  zunaro::Configuration config = zunaro::Configuration::fromMap(zunaro::Json(zunaro::JsonObject{}));
  config.currencySymbol = QStringLiteral("R$");
  user.company.configuration = config;
  auth->setUser(user);
  auto& view = open();

  // Closed in the payment dialog with the whole amount in cash.
  std::vector<Order> closed;
  zunaro::OrderPaymentsSession session;
  session.feedback = feedback;
  // The dialog's provider works on the order it is given and reports the closed one through the
  // callback, which here only collects it.
  zunaro::OrderPaymentsWidgetProvider payment(
      *api, [&](const Order& order) { closed.push_back(order); }, view.order(), session);
  zunaro::PaymentMethod cash;
  cash.id = 1;
  cash.name = QStringLiteral("Dinheiro");
  cash.type = zunaro::PaymentMethodTypeEnum::cash;
  payment.setSelectedPaymentMethod(cash);
  // Closing asks for confirmation, so the answer must be queued before closeOrder runs.
  feedback->alertAnswers = {zunaro::AlertAnswer::Confirmed};
  drive(payment.closeOrder());
  ASSERT_EQ(closed.size(), 1u);
  ASSERT_TRUE(closed[0].closeDate.has_value());

  // Printed from the print sheet on the network printer.
  drive(view.printActions().alertPrint(closed[0]));
  ASSERT_FALSE(sheets.empty());
  const zunaro::PrintResult result =
      drive(sheets.back().onPrint(false, false, printerOf(QStringLiteral("network")), false));
  EXPECT_TRUE(result.ok) << result.reason.toStdString();
  ASSERT_TRUE(networkJobsReach(1));
  QTest::qWait(50);  // no second job follows
  ASSERT_EQ(networkJobs.size(), 1u);
  const QByteArray& bytes = networkJobs[0].bytes;
  // The head and the tail are compared byte for byte: 64 zero bytes and the opening sequence, then
  // the closing sequence at the very end. A job that was cut short or lost its frame fails here
  // before the text is looked at.
  EXPECT_TRUE(bytes.startsWith(QByteArray(64, '\0') +
                               QByteArray::fromHex("1b401b401b61001b45001d21001b4d001b7410")));
  EXPECT_TRUE(
      bytes.endsWith(QByteArray::fromHex("0a0a0a0a0a1d56301b401b74101b61001b45001d21001b4d00")));
  const testing_support::DecodedEscPos read = testing_support::decodeEscPos(bytes);
  ASSERT_TRUE(read.ok()) << read.error.toStdString();
  QStringList lines = read.lines();
  const QRegularExpression date(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"));
  // Guards the index below. Five empty lines close the receipt, so the date is the sixth line from
  // the end.
  ASSERT_GE(lines.size(), 6);
  EXPECT_TRUE(date.match(lines[lines.size() - 6]).hasMatch())
      << lines[lines.size() - 6].toStdString();
  // The date depends on when the test runs. Once its format is checked it is swapped for a fixed
  // word, so that the whole list can be compared exactly.
  lines[lines.size() - 6] = QStringLiteral("<date>");
  // Fills a line to 48 columns with dots between the two texts. DINHEIRO has 8 characters and
  // "..R$78,00" has 9, which leaves 31 dots. The dots at the start of the right text belong to it
  // and are counted in its length.
  const auto row = [](const QString& left, const QString& right) {
    return left + QString(48 - int(left.size() + right.size()), u'.') + right;
  };
  // The total is 2 x 28.50 for the burgers, 2 x 4.00 for the bacon and 2 x 6.50 for the drinks: 57
  // + 8 + 13 = 78.00. The bacon line shows the price of one portion although it counts for each of
  // the two burgers.
  const QStringList expected{
      QStringLiteral("RESTAURANTE DEMONSTRACAO"),
      QString(),
      QStringLiteral("ATENDENTE: MARIA"),
      QStringLiteral("PEDIDO: BALCAO 1"),
      QStringLiteral("TIPO: CONSUMO LOCAL"),
      QString(),
      QStringLiteral("PRODUTOS"),
      row(QStringLiteral("X-BURGUER"), QStringLiteral(".2x..R$28,50")),
      row(QStringLiteral("+BACON"), QStringLiteral("..R$4,00")),
      row(QStringLiteral("REFRIGERANTE LATA"), QStringLiteral(".2x..R$6,50")),
      QString(),
      QStringLiteral("PAGAMENTOS"),
      row(QStringLiteral("DINHEIRO"), QStringLiteral("..R$78,00")),
      row(QStringLiteral("TOTAL PAGO"), QStringLiteral("..R$78,00")),
      QString(),
      row(QStringLiteral("TOTAL PEDIDO"), QStringLiteral("..R$78,00")),
      QString(),
      QStringLiteral("<date>"),
      QString(),
      QString(),
      QString(),
      QString(),
      QString(),
  };
  EXPECT_EQ(lines, expected) << lines.join(u'\n').toStdString();
  EXPECT_EQ(read.of(testing_support::EscPosEvent::Kind::qrCode).size(), 0u);
}

TEST_F(PrintFixture, AReceiptFetchesTheCompanyLogoAndWarnsOfAPixCodeItCannotMake) {
  auto& localization = scope.get<zunaro::LocalizationScope>();
  localization.setContextProbe([] { return true; });
  localization.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
  zunaro::User user = auth->user();
  user.company.logo = server.origin() + QStringLiteral("/images/company/logo.png");
  user.company.configuration.printLogoOnOrder = true;
  user.company.configuration.pixPrintQrcode = true;
  // The key of 78 characters is what makes the Pix code fail here. The receipt must still go out,
  // with a warning instead of the code.
  user.company.configuration.pixKey = QStringLiteral("k").repeated(78);
  auth->setUser(user);
  open();
  const zunaro::PrintResult result = printWhole(false, false, printerOf(QStringLiteral("network")));
  EXPECT_TRUE(result.ok) << result.reason.toStdString();
  ASSERT_TRUE(networkJobsReach(1));
  const testing_support::DecodedEscPos read = testing_support::decodeEscPos(networkJobs[0].bytes);
  ASSERT_TRUE(read.ok()) << read.error.toStdString();
  // The stand-in's 300 × 120 logo on 80 mm paper, then the receipt without
  // a Pix code, and one warning that says so.
  const auto raster = read.of(testing_support::EscPosEvent::Kind::rasterImage);
  ASSERT_EQ(raster.size(), 1u);
  // The value is the row width in bytes at one bit per dot: 45 x 8 = 360 dots. The 300 x 120 logo
  // is scaled by 1.2 to 360 x 144, so the data takes 45 x 144 = 6480 bytes.
  EXPECT_EQ(raster[0].value, 45);
  EXPECT_EQ(raster[0].data.size(), 45 * 144);
  EXPECT_EQ(read.of(testing_support::EscPosEvent::Kind::qrCode).size(), 0u);
  EXPECT_EQ(read.lines().value(0), QStringLiteral("RESTAURANTE DEMONSTRACAO"));
  ASSERT_EQ(feedback->toasts.size(), 1u);
  EXPECT_EQ(feedback->toasts[0].message, QStringLiteral("NAO FOI POSSIVEL IMPRIMIR PIX QR Code"));
  EXPECT_EQ(feedback->toasts[0].options.type, zunaro::ToastOverlayTypeEnum::warn);
}

TEST_F(PrintFixture, OfflineTheReceiptPrintsNothingWhileTheKitchenTicketPrints) {
  auto& view = open();
  // Drops the connection on the mark-printed request only, and stays in force for the rest of the
  // test. A receipt marks the order before it prints, so the failed request must stop the job.
  server.setFault(kMarkPrintedRoute, StandinFault::drop());
  const zunaro::PrintResult refused =
      printWhole(false, false, printerOf(QStringLiteral("network")));
  // Not printed, and already said: the sheet adds no toast of its own.
  EXPECT_FALSE(refused.ok);
  EXPECT_TRUE(refused.shown);
  EXPECT_EQ(jobCount(), 0);
  EXPECT_FALSE(view.order().isPrinted);
  // Adds toasts and alerts together, so the user hears of the failure exactly once and the test
  // leaves open in which form.
  EXPECT_EQ(feedback->toasts.size() + feedback->alerts.size(), 1u);

  // Kitchen ticket and tickets make no mark-printed request, so they print although the fault is
  // still set, and the order stays unmarked.
  printWhole(true, false, printerOf(QStringLiteral("network")));
  printWhole(false, true, printerOf(QStringLiteral("network")));
  ASSERT_TRUE(networkJobsReach(2));
  EXPECT_EQ(jobCount(), 2);
  EXPECT_FALSE(view.order().isPrinted);
}

TEST_F(PrintFixture, ARefusedMarkShowsTheServersErrorsAndPrintsNothing) {
  auto& view = open();
  // Here the server does answer, with an error. Its own message has to reach the user unchanged,
  // where a dropped connection has no such text to show.
  server.setFault(
      kMarkPrintedRoute,
      StandinFault::error(422, QJsonObject{{"code", 422}, {"message", "Pedido bloqueado"}}));
  printWhole(false, false, printerOf(QStringLiteral("local")));
  EXPECT_EQ(jobCount(), 0);
  ASSERT_EQ(feedback->toasts.size(), 1u);
  EXPECT_EQ(feedback->toasts[0].message, QStringLiteral("Pedido bloqueado"));
  EXPECT_FALSE(view.order().isLocked);
}

TEST_F(PrintFixture, AReceiptFromAOneLineCopyMarksTheOrderOnScreen) {
  auto& view = open();
  ASSERT_EQ(view.order().items.size(), 2u);
  ASSERT_FALSE(view.order().isPrinted);
  // Taken by value, because printing the receipt updates the order on screen while this line is
  // still needed for the comparisons.
  const OrderItem second = view.order().items[1];
  drive(view.printActions().printItem(second));
  ASSERT_EQ(sheets.size(), 1u);
  // Refers into the sheets vector, so no further sheet may be opened while it is in use: growing
  // the vector could move its elements.
  const Order& copy = sheets[0].order;
  ASSERT_EQ(copy.items.size(), 1u);
  EXPECT_EQ(copy.items[0].id, second.id);
  // The one-line copy keeps the order's id. That is how marking the copy can reach the full order
  // on screen.
  EXPECT_EQ(copy.id, view.order().id);

  int notified = 0;
  QObject::connect(&view, &OrderViewScreenProvider::changed, [&] { ++notified; });
  drive(sheets[0].onPrint(false, false, printerOf(QStringLiteral("local"), QStringLiteral("EPSON")),
                          false));
  // The server's three print fields reached the order on screen; its lines
  // stayed as they were.
  EXPECT_TRUE(view.order().isPrinted);
  EXPECT_TRUE(view.order().isLocked);
  EXPECT_TRUE(view.order().printedAt.has_value());
  // At least one notification is required, not an exact number, so the holder is free to report
  // its progress in several steps.
  EXPECT_GE(notified, 1);
  ASSERT_EQ(view.order().items.size(), 2u);
  // The document holds that line only.
  ASSERT_EQ(local->jobs().size(), 1u);
  const QByteArray& bytes = local->jobs()[0].bytes;
  EXPECT_TRUE(contains(bytes, second.name));
  EXPECT_FALSE(contains(bytes, view.order().items[0].name));
  EXPECT_EQ(local->jobs()[0].target, QStringLiteral("EPSON"));
}

TEST_F(PrintFixture, TheSheetStartsWithOnlyMarkedLinesWhenLinesAreMarked) {
  auto& view = open();
  drive(view.printActions().alertPrint(view.order()));
  view.checkItem(1, true);
  drive(view.printActions().alertPrint(view.order()));
  view.checkItem(1, false);
  drive(view.printActions().alertPrint(view.order()));
  ASSERT_EQ(sheets.size(), 3u);
  EXPECT_FALSE(sheets[0].isSelectedItems);
  EXPECT_TRUE(sheets[1].isSelectedItems);
  EXPECT_FALSE(sheets[2].isSelectedItems);

  // Only the marked line prints when the sheet says so.
  view.checkItem(0, true);
  const QString marked = view.order().items[0].name;
  const QString unmarked = view.order().items[1].name;
  // The last argument is the sheet's switch for printing only the marked lines. printWhole passes
  // it on as given, whatever the request itself suggests.
  printWhole(true, false, printerOf(QStringLiteral("network")), true);
  ASSERT_TRUE(networkJobsReach(1));
  ASSERT_EQ(networkJobs.size(), 1u);
  EXPECT_TRUE(contains(networkJobs[0].bytes, marked));
  EXPECT_FALSE(contains(networkJobs[0].bytes, unmarked));
}

TEST_F(PrintFixture, OnlyAdministratorsGetTheSettingsAction) {
  struct Case {
    const char* type;
    bool settings;
  } cases[] = {{"owner", true}, {"admin", true}, {"admin_app", true}, {"waiter", false}};
  auto& view = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The user changes after the order was loaded. alertPrint looks at the session when it is
    // called, so the same view offers the action to one user and not to the next.
    signIn(QString::fromLatin1(c.type));
    drive(view.printActions().alertPrint(view.order()));
    ASSERT_FALSE(sheets.empty());
    EXPECT_EQ(sheets.back().showSettings, c.settings);
  }
}

TEST_F(PrintFixture, AutoPrintOpensTheSheetForTheNewLinesOnlyWhenTheCompanyAsks) {
  auto& view = open();
  // The line exists only in this test; the order on the server and on screen still has its own
  // two.
  OrderItem added;
  added.id = 9001;
  added.name = QStringLiteral("Suco de laranja");
  added.amount = 1;
  added.value = 8;

  signIn(QStringLiteral("owner"), false);
  drive(view.printActions().autoPrint({added}));
  EXPECT_TRUE(sheets.empty());

  signIn(QStringLiteral("owner"), true);
  // The company's setting is now on but feedback reports no context to show anything in, so the
  // sheet must stay closed. Only the third call meets both conditions.
  feedback->context = false;
  drive(view.printActions().autoPrint({added}));
  EXPECT_TRUE(sheets.empty());

  feedback->context = true;
  drive(view.printActions().autoPrint({added}));
  ASSERT_EQ(sheets.size(), 1u);
  ASSERT_EQ(sheets[0].order.items.size(), 1u);
  EXPECT_EQ(sheets[0].order.items[0].id, 9001);
  EXPECT_EQ(sheets[0].order.id, kCounter1);
  // Only opened: nothing printed, nothing marked.
  EXPECT_EQ(jobCount(), 0);
  EXPECT_EQ(server.requestCount(kMarkPrinted), 0);
  // The request held just the new line under the order's id, and making that copy must leave the
  // view's own lines alone.
  EXPECT_EQ(view.order().items.size(), 2u);
}

TEST_F(PrintFixture, TheTransportFollowsThePrinterType) {
  struct Case {
    const char* name;
    Printer printer;
    const char* transport;
    const char* target;
  } cases[] = {
      // The port rule (empty or not a number: 9100) is the transport's own,
      // checked by print_tests against a fake printer.
      {"network", printerOf("network", "Caixa"), "network", ""},
      {"local", printerOf("local", "EPSON TM-T20"), "local", "EPSON TM-T20"},
      {"bluetooth", printerOf("bluetooth", "MPT-II", "66:22:B3:0A:11:7C"), "bluetooth",
       "66:22:B3:0A:11:7C"},
      {"unknown type", printerOf("usb", "Velha", "AA:BB"), "bluetooth", "AA:BB"},
      {"no type", printerOf("", "Sem tipo", "CC:DD"), "bluetooth", "CC:DD"},
      {"type in capitals", printerOf("NETWORK", "Caixa", "EE:FF"), "bluetooth", "EE:FF"},
  };
  open();
  // Only the exact types "network" and "local" have a transport of their own. Everything else,
  // including "usb", an empty type and "NETWORK", goes to Bluetooth with the address as its
  // target.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = jobCount();
    printWhole(true, false, c.printer);
    if (QString::fromLatin1(c.transport) == QStringLiteral("network")) {
      // Waiting for one job is enough because the table has a single network row and it comes
      // first; a second one would have to wait for a higher count.
      ASSERT_TRUE(networkJobsReach(1));
      ASSERT_EQ(jobCount(), before + 1);
      EXPECT_EQ(networkJobs.back().target,
                devices[0].host() + u':' + QString::number(devices[0].port()));
      continue;
    }
    ASSERT_EQ(jobCount(), before + 1);
    const testing_support::PrintJob* last = nullptr;
    // Finds the recorder whose latest job names the expected transport. Together with the total
    // having grown by one, this shows that the job took that way and no other.
    for (const auto* jobs : {&local->jobs(), &bluetooth->jobs()}) {
      if (!jobs->empty() && jobs->back().transport == QString::fromLatin1(c.transport)) {
        last = &jobs->back();
      }
    }
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->target, QString::fromLatin1(c.target));
  }
  EXPECT_TRUE(feedback->toasts.empty());
}

TEST_F(PrintFixture, AFailingTransportShowsItsReason) {
  const QString failure = zunaro::Translations::tr(QStringLiteral("erro_impressao"));
  const QString reprint =
      zunaro::Translations::tr(QStringLiteral("pedido_marcado_impresso_pode_reimprimir"));
  struct Case {
    const char* name;
    zunaro::PrintModelEnum model;
    bool saysReprint;
  } cases[] = {
      {"receipt", zunaro::PrintModelEnum::receipt, true},
      {"kitchen ticket", zunaro::PrintModelEnum::kitchen, false},
      {"tickets", zunaro::PrintModelEnum::ticket, false},
  };
  auto& view = open();
  // Opens a sheet for its print action; sheetHolder then wraps that action in the provider that
  // shows the toasts. All three cases reuse this one provider.
  drive(view.printActions().alertPrint(view.order()));
  auto sheet = sheetHolder();
  // Set once and effective for each later attempt, so the three documents all fail with the same
  // reason.
  bluetooth->failWith(QStringLiteral("impressora desligada"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    feedback->toasts.clear();
    sheet->setPrintModel(c.model);
    drive(sheet->printOrder(printerOf(QStringLiteral("bluetooth"))));
    // The sheet says it failed and why; the opener said nothing of its own.
    ASSERT_EQ(feedback->toasts.size(), 1u);
    const auto& toast = feedback->toasts[0];
    EXPECT_EQ(toast.options.type, zunaro::ToastOverlayTypeEnum::error);
    EXPECT_TRUE(toast.message.startsWith(failure + QStringLiteral("\nimpressora desligada")))
        << toast.message.toStdString();
    // Only the receipt marks the order before it is sent, so only its failure has to tell the user
    // that the order now counts as printed and may be printed again.
    EXPECT_EQ(toast.message.contains(reprint), c.saysReprint);
  }
  EXPECT_TRUE(bluetooth->jobs().empty());
  // Three documents and three attempts: a failed Bluetooth job is not tried again by itself.
  EXPECT_EQ(bluetooth->attempts(), 3);
  EXPECT_FALSE(bluetooth->isPrinting());
  // The receipt kept its mark: the order is printed on the server.
  EXPECT_TRUE(view.order().isPrinted);
}

TEST_F(PrintFixture, AMissingTransportDropsNothingSilently) {
  open();
  // The first holder still has a working network transport, so it is closed and replaced by one
  // built without it.
  holder->dispose();
  zunaro::OrderViewDeps deps{*api, streams, *feedback, {}};
  deps.printing = zunaro::OrderViewPrinting::fromScope(scope);
  // Cleared after fromScope, which would otherwise supply the transport from the scope. Bluetooth
  // and local remain, so jobCount would also reveal a job that slipped to one of them.
  deps.printing.network = nullptr;
  deps.printing.sheet = [this](PrintSheetRequest request) -> QCoro::Task<void> {
    sheets.push_back(std::move(request));
    co_return;
  };
  holder =
      std::make_unique<OrderViewScreenProvider>(std::move(deps), kCounter1, std::nullopt, false);
  ASSERT_TRUE(
      testing_support::waitUntil([&] { return holder->loaded() && !holder->isLoading(); }, 8000));
  const zunaro::PrintResult result = printWhole(true, false, printerOf(QStringLiteral("network")));
  EXPECT_EQ(jobCount(), 0);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.reason.contains(QStringLiteral("Impressão descartada")));
  // Repeats the job through the sheet's provider: the reason returned above must also reach the
  // user as one toast.
  auto sheet = sheetHolder();
  sheet->setPrintModel(zunaro::PrintModelEnum::kitchen);
  drive(sheet->printOrder(printerOf(QStringLiteral("network"))));
  ASSERT_EQ(feedback->toasts.size(), 1u);
  EXPECT_TRUE(feedback->toasts[0].message.contains(QStringLiteral("Impressão descartada")));
}

TEST_F(PrintFixture, NothingIsPrintedTwice) {
  open();
  printWhole(false, false, printerOf(QStringLiteral("network")));
  ASSERT_TRUE(networkJobsReach(1));
  EXPECT_EQ(networkJobs.size(), 1u);
  EXPECT_EQ(server.requestCount(kMarkPrinted), 1);

  // A second press of "print on all printers" while the first run goes on
  // starts nothing, and a printer listed twice prints once.
  zunaro::User user = auth->user();
  Printer kitchen = printerOf(QStringLiteral("network"), QStringLiteral("Cozinha"));
  kitchen.printLocale = zunaro::PrintLocaleEnum::kitchen;
  // The same printer is listed twice, so a run that did not filter duplicates would send the
  // kitchen ticket twice.
  user.company.configuration.printers = {kitchen, kitchen};
  auth->setUser(user);
  Order order = holder->order();
  zunaro::Product product;
  product.printLocale = zunaro::PrintLocaleEnum::kitchen;
  // Gives both lines the kitchen's sector on a local copy, so the ticket has content for that
  // printer and the holder's order is untouched.
  for (OrderItem& line : order.items) line.product = product;
  zunaro::PrintOrderWidgetDeps deps;
  deps.feedback = feedback;
  deps.auth = auth;
  deps.pause = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
  zunaro::PrintOrderWidgetProvider sheet(false, order, sheets.back().onPrint, deps);
  sheet.setPrintModel(zunaro::PrintModelEnum::kitchen);
  // The first run is started but not awaited. A QCoro task runs up to its first suspension right
  // away, so isLoading is already true and the second call below meets a run in progress.
  QCoro::Task<void> first = sheet.printOnAllPrinters();
  EXPECT_TRUE(sheet.isLoading());
  drive(sheet.printOnAllPrinters());
  drive(std::move(first));
  EXPECT_FALSE(sheet.isLoading());
  ASSERT_TRUE(networkJobsReach(2));
  // One receipt from the start of the test and one kitchen ticket make two. The mark-printed count
  // stays at one, since the kitchen ticket adds none.
  EXPECT_EQ(networkJobs.size(), 2u);
  EXPECT_EQ(server.requestCount(kMarkPrinted), 1);
}

TEST_F(PrintFixture, AJobStartedBeforeTheViewClosesStillPrints) {
  open();
  drive(holder->printActions().alertPrint(holder->order()));
  // Holds back the server's answer for 200 ms, so the job is still waiting on it when the holder
  // is disposed and destroyed below.
  server.setFault(kMarkPrintedRoute, StandinFault::delay(200));
  QCoro::Task<zunaro::PrintResult> printing =
      sheets.back().onPrint(false, false, printerOf(QStringLiteral("local")), false);
  // The view goes away while the task is suspended. The request kept in sheets still holds the
  // print action, and the job must finish without the holder.
  holder->dispose();
  holder.reset();
  EXPECT_TRUE(drive(std::move(printing)).ok);
  EXPECT_EQ(local->jobs().size(), 1u);
}

TEST_F(PrintFixture, PrintingOnAllPrintersSendsEachSectorItsTicketInTurn) {
  const QString kitchenId = server.orders().addKitchenOrder(1);
  zunaro::OrderViewDeps deps{*api, streams, *feedback, {}};
  deps.printing = zunaro::OrderViewPrinting::fromScope(scope);
  deps.printing.sheet = [this](PrintSheetRequest request) -> QCoro::Task<void> {
    sheets.push_back(std::move(request));
    co_return;
  };
  holder =
      std::make_unique<OrderViewScreenProvider>(std::move(deps), kitchenId, std::nullopt, false);
  ASSERT_TRUE(
      testing_support::waitUntil([&] { return holder->loaded() && !holder->isLoading(); }, 8000));
  // The stand-in company's printers: a till without a sector, the kitchen
  // twice under one name, the bar; a local printer takes no part.
  const QString defaults = QStringLiteral("10.0.0.9");
  const QString port = QStringLiteral("9100");
  Printer till =
      printerOf(QStringLiteral("network"), QStringLiteral("Caixa (rede)"), defaults, port, 0);
  Printer kitchen =
      printerOf(QStringLiteral("network"), QStringLiteral("Cozinha (rede)"), defaults, port, 1);
  kitchen.printLocale = zunaro::PrintLocaleEnum::kitchen;
  Printer bar =
      printerOf(QStringLiteral("network"), QStringLiteral("Bar (rede)"), defaults, port, 2);
  bar.printLocale = zunaro::PrintLocaleEnum::bar;
  // Same name and sector as the first kitchen printer but another port. If it were served as well,
  // the job would arrive at devices[3] and show up as a third one.
  Printer kitchenAgain = kitchen;
  kitchenAgain.printerPort = QString::number(devices[3].port());
  zunaro::User user = auth->user();
  user.company.configuration.printers = {till, kitchen, bar, kitchenAgain};
  auth->setUser(user);

  drive(holder->printActions().alertPrint(holder->order()));
  ASSERT_EQ(sheets.size(), 1u);
  std::vector<std::chrono::milliseconds> pauses;
  zunaro::PrintOrderWidgetDeps sheetDeps;
  sheetDeps.feedback = feedback;
  sheetDeps.auth = auth;
  sheetDeps.bluetooth = bluetooth;
  // Records each pause instead of waiting, which keeps the test quick and lets it check how long
  // and how often the run paused.
  sheetDeps.pause = [&pauses](std::chrono::milliseconds pause) -> QCoro::Task<void> {
    pauses.push_back(pause);
    co_return;
  };
  zunaro::PrintOrderWidgetProvider sheet(false, holder->order(), sheets[0].onPrint, sheetDeps);
  sheet.setPrintModel(zunaro::PrintModelEnum::kitchen);
  ASSERT_TRUE(sheet.showPrintOnAll());
  drive(sheet.printOnAllPrinters());

  ASSERT_TRUE(networkJobsReach(2));
  // Two jobs for four printers: the till has no sector, and the second kitchen entry repeats a
  // name. Targets are compared by position, so the order of the configured list counts as well.
  ASSERT_EQ(networkJobs.size(), 2u);
  EXPECT_EQ(networkJobs[0].target, devices[1].host() + u':' + QString::number(devices[1].port()));
  EXPECT_EQ(networkJobs[1].target, devices[2].host() + u':' + QString::number(devices[2].port()));
  // One pause of three seconds for two jobs: it falls between them, and none follows the last.
  EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>{3000ms});
  const QByteArray& kitchenTicket = networkJobs[0].bytes;
  const QByteArray& barTicket = networkJobs[1].bytes;
  EXPECT_TRUE(contains(kitchenTicket, QStringLiteral("X-Burguer")));
  EXPECT_TRUE(contains(kitchenTicket, QStringLiteral("Porção de fritas")));
  EXPECT_FALSE(contains(kitchenTicket, QStringLiteral("Chopp")));
  EXPECT_TRUE(contains(barTicket, QStringLiteral("Chopp")));
  EXPECT_FALSE(contains(barTicket, QStringLiteral("X-Burguer")));
  // Lines without a sector go to both; the grill's to neither.
  for (const QByteArray* ticket : {&kitchenTicket, &barTicket}) {
    // The drink has no sector and must be on both tickets, so each sector sees it. The grill's
    // line must be on neither, as no printer here serves that sector.
    EXPECT_TRUE(contains(*ticket, QStringLiteral("Refrigerante lata")));
    EXPECT_FALSE(contains(*ticket, QStringLiteral("Picanha")));
  }
  EXPECT_EQ(
      server.requestCount(QStringLiteral("orders/") + kitchenId + QStringLiteral("/mark-printed")),
      0);
  ASSERT_FALSE(feedback->toasts.empty());
  // Only the last toast is compared. It names the bar, the last printer served.
  EXPECT_EQ(feedback->toasts.back().message,
            zunaro::Translations::tr(QStringLiteral("impressao_concluida_em")) +
                QStringLiteral(" Bar (rede)"));
  EXPECT_TRUE(local->jobs().empty());
}

// The sheet's "print on all printers" confirms it: painted as the kit pair's
// confirm, not in the brand's primary, and a click still prints each sector.
TEST_F(PrintFixture, PrintOnAllIsThePairsConfirmAndStillPrints) {
  const QString kitchenId = server.orders().addKitchenOrder(1);
  zunaro::OrderViewDeps deps{*api, streams, *feedback, {}};
  deps.printing = zunaro::OrderViewPrinting::fromScope(scope);
  deps.printing.sheet = [this](PrintSheetRequest request) -> QCoro::Task<void> {
    sheets.push_back(std::move(request));
    co_return;
  };
  holder =
      std::make_unique<OrderViewScreenProvider>(std::move(deps), kitchenId, std::nullopt, false);
  ASSERT_TRUE(
      testing_support::waitUntil([&] { return holder->loaded() && !holder->isLoading(); }, 8000));
  const QString defaults = QStringLiteral("10.0.0.9");
  const QString port = QStringLiteral("9100");
  Printer kitchen =
      printerOf(QStringLiteral("network"), QStringLiteral("Cozinha (rede)"), defaults, port, 1);
  kitchen.printLocale = zunaro::PrintLocaleEnum::kitchen;
  Printer bar =
      printerOf(QStringLiteral("network"), QStringLiteral("Bar (rede)"), defaults, port, 2);
  bar.printLocale = zunaro::PrintLocaleEnum::bar;
  zunaro::User user = auth->user();
  // Two printers with different sectors and names, so the button is offered and one click has to
  // lead to two jobs.
  user.company.configuration.printers = {kitchen, bar};
  auth->setUser(user);

  drive(holder->printActions().alertPrint(holder->order()));
  ASSERT_EQ(sheets.size(), 1u);
  zunaro::PrintOrderWidgetDeps sheetDeps;
  sheetDeps.feedback = feedback;
  sheetDeps.auth = auth;
  sheetDeps.bluetooth = bluetooth;
  sheetDeps.pause = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
  auto* sheet =
      new zunaro::PrintOrderWidgetProvider(false, holder->order(), sheets[0].onPrint, sheetDeps);
  sheet->setPrintModel(zunaro::PrintModelEnum::kitchen);
  ASSERT_TRUE(sheet->showPrintOnAll());
  QWidget window;
  window.resize(1100, 700);
  window.show();
  // A QPointer, because the dialog may be deleted on its own when it closes. The check at the end
  // then finds null and does not delete it twice.
  QPointer<zunaro::BottomSheetDialog> dialog =
      zunaro::PrintOrderWidget::open(&window, sheet, {}, {});
  ASSERT_NE(dialog, nullptr);
  dialog->show();
  auto* printAll = dialog->findChild<zunaro::ButtonApp*>(QStringLiteral("printOnAllPrinters"));
  ASSERT_NE(printAll, nullptr);
  ASSERT_TRUE(testing_support::waitUntil([&] { return printAll->isVisible(); }));
  const QColor pairConfirm = testing_support::referencePairFills().confirm;
  // Makes sure the comparison means something: if the pair's confirm were close to the primary
  // colour, a button painted in the wrong one would pass too.
  ASSERT_FALSE(testing_support::nearColour(pairConfirm, zunaro::KitTheme::current().primary, 3));
  const testing_support::PaintedButton shown = testing_support::paintedButton(printAll);
  EXPECT_TRUE(testing_support::nearColour(shown.fill, pairConfirm, 3))
      << "filled " << shown.fill.name().toStdString() << ", the pair's confirm is "
      << pairConfirm.name().toStdString();
  // The caption must stay readable on the fill, so the contrast between the two painted colours is
  // checked as well as the fill itself.
  EXPECT_GE(testing_support::pairContrast(shown.caption, shown.fill), 4.5);

  // A real click on the button, so the path from the widget through the provider to the printers
  // is covered and not just the provider's method.
  QTest::mouseClick(printAll, Qt::LeftButton, {}, printAll->rect().center());
  ASSERT_TRUE(networkJobsReach(2));
  EXPECT_EQ(networkJobs.size(), 2u);
  if (dialog) delete dialog.data();
}

TEST_F(PrintFixture, APrinterThatFailsIsReportedAndTheNextStillPrints) {
  open();
  Printer kitchen = printerOf(QStringLiteral("network"), QStringLiteral("Cozinha"));
  kitchen.printLocale = zunaro::PrintLocaleEnum::kitchen;
  Printer bar = printerOf(QStringLiteral("bluetooth"), QStringLiteral("Bar BT"));
  bar.printLocale = zunaro::PrintLocaleEnum::bar;
  zunaro::User user = auth->user();
  user.company.configuration.printers = {kitchen};
  auth->setUser(user);
  // The Bluetooth printer comes from the session's own list and not from the company's
  // configuration; printing on all printers has to take in both lists.
  auth->setPrintersIos({bar});
  Order order = holder->order();
  zunaro::Product kitchenProduct;
  kitchenProduct.printLocale = zunaro::PrintLocaleEnum::kitchen;
  zunaro::Product barProduct;
  barProduct.printLocale = zunaro::PrintLocaleEnum::bar;
  // One line for each sector, so each ticket can be told by the line it holds. The change is made
  // on a copy, and the sheet is opened for that copy.
  order.items[0].product = kitchenProduct;
  order.items[1].product = barProduct;
  drive(holder->printActions().alertPrint(order));
  // The kitchen printer was made without a device index, so devices[0] is the one that refuses the
  // connection.
  devices[0].setMode(testing_support::FakeEscPosPrinter::Mode::refuse);
  zunaro::PrintOrderWidgetDeps deps;
  deps.feedback = feedback;
  deps.auth = auth;
  deps.pause = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
  zunaro::PrintOrderWidgetProvider sheet(false, order, sheets.back().onPrint, deps);
  sheet.setPrintModel(zunaro::PrintModelEnum::kitchen);
  feedback->toasts.clear();
  drive(sheet.printOnAllPrinters());
  QStringList texts;
  for (const auto& toast : feedback->toasts) texts << toast.message;
  // The network transport told the user itself after its last try; the
  // sheet adds nothing for that printer.
  EXPECT_EQ(texts
                .filter(zunaro::Translations::tr(QStringLiteral("erro_impressao")) +
                        QStringLiteral("\n\n"))
                .size(),
            1)
      << texts.join(u'|').toStdString();
  EXPECT_TRUE(texts.filter(QStringLiteral(" Cozinha: ")).isEmpty())
      << texts.join(u'|').toStdString();
  EXPECT_FALSE(texts.contains(zunaro::Translations::tr(QStringLiteral("impressao_concluida_em")) +
                              QStringLiteral(" Cozinha")));
  // The run goes on after the failure, so the last message is the success of the printer that
  // follows.
  EXPECT_EQ(texts.back(), zunaro::Translations::tr(QStringLiteral("impressao_concluida_em")) +
                              QStringLiteral(" Bar BT"));
  ASSERT_EQ(bluetooth->jobs().size(), 1u);
  EXPECT_TRUE(contains(bluetooth->jobs()[0].bytes, order.items[1].name));
  EXPECT_FALSE(contains(bluetooth->jobs()[0].bytes, order.items[0].name));
}

// ---- the print sheet -----------------------------------------------------------

class PrintSheetFixture : public PrintFixture {
 protected:
  // The holder with the real print sheet over a shown window.
  OrderViewScreenProvider& openWithSheet() {
    // The sheet tests compare finished Portuguese texts, so the locale is fixed before any of them
    // is built. TearDown resets the formatting locale, which would otherwise carry over into later
    // tests.
    auto& localization = scope.get<zunaro::LocalizationScope>();
    localization.setContextProbe([] { return true; });
    localization.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    window = std::make_unique<QWidget>();
    window->resize(1100, 900);
    window->show();
    zunaro::OrderViewDeps deps{*api, streams, *feedback, {}};
    // Uses the app's own wiring with the shown window as parent. Nothing is recorded in sheets
    // here, so printWhole and sheetHolder are of no use in these tests; the sheet has to be
    // operated through its widgets.
    deps.printing = zunaro::orderViewPrinting(scope, QPointer<QWidget>(window.get()));
    holder =
        std::make_unique<OrderViewScreenProvider>(std::move(deps), kCounter1, std::nullopt, false);
    EXPECT_TRUE(
        testing_support::waitUntil([&] { return holder->loaded() && !holder->isLoading(); }, 8000));
    return *holder;
  }

  // Polls the top-level widgets until a sheet is visible and returns null when the wait runs out.
  // With two sheets open the last one in the list wins, so a test must close the first before
  // looking for a second.
  zunaro::BottomSheetDialog* shownSheet() {
    zunaro::BottomSheetDialog* found = nullptr;
    testing_support::waitUntil([&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* sheet = qobject_cast<zunaro::BottomSheetDialog*>(top);
        if (sheet && sheet->isVisible()) found = sheet;
      }
      return found != nullptr;
    });
    return found;
  }

  void TearDown() override {
    // Open sheets are rejected, and the events of their closing processed, before the base
    // TearDown disposes the holder whose print action they use. The window goes only after that.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* sheet = qobject_cast<zunaro::BottomSheetDialog*>(top)) sheet->reject();
    }
    QCoreApplication::processEvents();
    PrintFixture::TearDown();
    window.reset();
    zunaro::Translations::setFormattingLocale(QString());
  }

  std::unique_ptr<QWidget> window;
};

TEST_F(PrintSheetFixture, TheSheetPrintsTheChosenDocumentOnTheChosenPrinter) {
  zunaro::User user = auth->user();
  // The default address makes printerOf point this printer at the first fake. The Bluetooth
  // printer below keeps its own address.
  user.company.configuration.printers = {printerOf("network", "Caixa (rede)", "10.0.0.9", "9100")};
  auth->setUser(user);
  auth->setPrintersIos({printerOf("bluetooth", "MPT-II Bar", "66:22:B3:0A:11:7C")});
  auto& view = openWithSheet();
  // Marked before the sheet opens, as the switch for printing only marked lines takes its starting
  // value at that moment.
  view.checkItem(0, true);
  // Started without waiting for it, because the test has to work in the sheet while it is open.
  zunaro::fireAndForget(view.printActions().alertPrint(view.order()));
  zunaro::BottomSheetDialog* sheet = shownSheet();
  ASSERT_NE(sheet, nullptr);
  auto* content = sheet->findChild<zunaro::PrintOrderWidget*>();
  ASSERT_NE(content, nullptr);
  auto* onlySelected = content->findChild<zunaro::SwitchApp*>(QStringLiteral("onlySelected"));
  ASSERT_NE(onlySelected, nullptr);
  EXPECT_TRUE(onlySelected->isVisibleTo(content));
  EXPECT_TRUE(onlySelected->options().value);
  // Network printers first, then the Bluetooth ones.
  const QList<zunaro::CardListPrintersToPrint*> cards = content->cards();
  ASSERT_EQ(cards.size(), 2);
  EXPECT_EQ(cards[0]->texts().value(0), QStringLiteral("Caixa (rede)"));
  EXPECT_EQ(cards[1]->texts().value(0), QStringLiteral("MPT-II Bar"));
  EXPECT_EQ(content->findChild<QLabel*>(QStringLiteral("printersLabel"))->text(),
            zunaro::Translations::tr(QStringLiteral("imprimir_em_qual_impressora")));
  ASSERT_NE(sheet->findChild<zunaro::KitFlatButton*>(QStringLiteral("printSettings")), nullptr);
  QCoreApplication::processEvents();
  // Leaves a picture in the temporary folder for a person to look at; the test does not depend on
  // whether it could be saved.
  sheet->grab().save(QDir::temp().filePath(QStringLiteral("print_order_sheet.png")));

  auto* kitchen = content->findChild<QAbstractButton*>(QStringLiteral("printModel_kitchen"));
  ASSERT_NE(kitchen, nullptr);
  QTest::mouseClick(kitchen, Qt::LeftButton);
  // The click on the option has to reach the provider before printing, since the provider's model
  // decides which document is sent.
  EXPECT_EQ(content->provider().printModel(), zunaro::PrintModelEnum::kitchen);
  QTest::mouseClick(cards[1]->printButton(), Qt::LeftButton);
  ASSERT_TRUE(testing_support::waitUntil([&] { return bluetooth->jobs().size() == 1; }));
  const QByteArray& bytes = bluetooth->jobs()[0].bytes;
  // The kitchen ticket: the products without the receipt's order label.
  EXPECT_TRUE(contains(bytes, QStringLiteral("PRODUTOS")));
  EXPECT_FALSE(contains(bytes, QStringLiteral("PEDIDO:")));
  EXPECT_TRUE(contains(bytes, view.order().items[0].name));
  // The line that was not marked is missing from the ticket, which shows that the switch's value
  // was passed on to the print action.
  EXPECT_FALSE(contains(bytes, view.order().items[1].name));
  EXPECT_EQ(server.requestCount(kMarkPrinted), 0);
  // The sheet stays open for another document, so a toast says the job went.
  EXPECT_TRUE(sheet->isVisible());
  ASSERT_TRUE(testing_support::waitUntil([&] { return !feedback->toasts.empty(); }));
  ASSERT_EQ(feedback->toasts.size(), 1u);
  EXPECT_EQ(feedback->toasts[0].message, QStringLiteral("Impressão concluída em MPT-II Bar"));
  EXPECT_EQ(feedback->toasts[0].options.type, zunaro::ToastOverlayTypeEnum::ok);
}

TEST_F(PrintSheetFixture, PrintingOnAllPrintersIsOfferedForTheKitchenTicketOnly) {
  Printer kitchen = printerOf("network", "Cozinha (rede)", "10.0.0.9", "9100");
  kitchen.printLocale = zunaro::PrintLocaleEnum::kitchen;
  kitchen.printerCustomName = QStringLiteral("Cozinha quente");
  Printer bar = printerOf("bluetooth", "MPT-II Bar", "66:22:B3:0A:11:7C");
  bar.printLocale = zunaro::PrintLocaleEnum::bar;
  zunaro::User user = auth->user();
  user.company.configuration.printers = {kitchen};
  auth->setUser(user);
  auth->setPrintersIos({bar});
  auto& view = openWithSheet();
  zunaro::fireAndForget(view.printActions().alertPrint(view.order()));
  zunaro::BottomSheetDialog* sheet = shownSheet();
  ASSERT_NE(sheet, nullptr);
  auto* content = sheet->findChild<zunaro::PrintOrderWidget*>();
  ASSERT_NE(content, nullptr);
  // The button exists whichever document is chosen and is only shown or hidden, so it can be
  // looked up once and checked after each click.
  auto* printAll = content->findChild<zunaro::ButtonApp*>(QStringLiteral("printOnAllPrinters"));
  ASSERT_NE(printAll, nullptr);
  // The card shows the custom name over the printer's own, and the sector.
  const QList<zunaro::CardListPrintersToPrint*> cards = content->cards();
  ASSERT_EQ(cards.size(), 2);
  // The texts come in a fixed order: custom name, the printer's own name, type of connection,
  // sector. Without a custom name the printer's own name comes first, as the previous test
  // expects.
  EXPECT_EQ(cards[0]->texts(),
            (QStringList{QStringLiteral("Cozinha quente"), QStringLiteral("Cozinha (rede)"),
                         zunaro::Translations::tr(QStringLiteral("rede")),
                         zunaro::Translations::tr(QStringLiteral("cozinha"))}));
  for (const char* model : {"receipt", "ticket"}) {
    QTest::mouseClick(
        content->findChild<QAbstractButton*>(QStringLiteral("printModel_") + QLatin1String(model)),
        Qt::LeftButton);
    // isVisibleTo asks whether the button would show inside its content, so the answer does not
    // depend on the state of the window around it.
    EXPECT_FALSE(printAll->isVisibleTo(content)) << model;
  }
  QTest::mouseClick(content->findChild<QAbstractButton*>(QStringLiteral("printModel_kitchen")),
                    Qt::LeftButton);
  EXPECT_TRUE(printAll->isVisibleTo(content));
  EXPECT_EQ(printAll->toolTip(),
            zunaro::Translations::tr(QStringLiteral("help_imprimir_em_todos_os_locais")));
  QCoreApplication::processEvents();
  sheet->grab().save(QDir::temp().filePath(QStringLiteral("print_order_sheet_kitchen.png")));
}

TEST_F(PrintSheetFixture, AdminsOpenTheSettingsFromTheSheetAndWaitersSeeNoSuchAction) {
  openWithSheet();
  zunaro::fireAndForget(holder->printActions().alertPrint(holder->order()));
  zunaro::BottomSheetDialog* sheet = shownSheet();
  ASSERT_NE(sheet, nullptr);
  auto* content = sheet->findChild<zunaro::PrintOrderWidget*>();
  ASSERT_NE(content, nullptr);
  auto* settings = sheet->findChild<zunaro::KitFlatButton*>(QStringLiteral("printSettings"));
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->toolTip(), zunaro::Translations::tr(QStringLiteral("configuracoes")));
  QTest::mouseClick(settings, Qt::LeftButton);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !feedback->routes.empty(); }));
  EXPECT_EQ(feedback->routes[0].name, QStringLiteral("/settings"));
  // Closes the first sheet and lets its events run, so that shownSheet cannot find it again in
  // place of the waiter's.
  sheet->reject();
  QCoreApplication::processEvents();

  // The holder stays the same; only the session changes, and the next sheet must be built for the
  // new user.
  signIn(QStringLiteral("waiter"));
  zunaro::fireAndForget(holder->printActions().alertPrint(holder->order()));
  sheet = shownSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->findChild<zunaro::KitFlatButton*>(QStringLiteral("printSettings")), nullptr);
  // Without printers the page leads to the settings instead.
  auto* content2 = sheet->findChild<zunaro::PrintOrderWidget*>();
  ASSERT_NE(content2, nullptr);
  // signIn sets no printers, so the sheet shows this page in place of cards. Its button is a
  // second way to the settings, open to a waiter as well.
  auto* empty = content2->findChild<zunaro::ErrorPage*>(QStringLiteral("noPrinters"));
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->isVisibleTo(content2));
  EXPECT_EQ(empty->messageLabel()->text(),
            zunaro::Translations::tr(QStringLiteral("nenhuma_impressora_cadastrada")));
  EXPECT_TRUE(content2->cards().isEmpty());
  ASSERT_NE(empty->button(), nullptr);
  // Forgets the route from the first sheet, so the one read below can only come from this click.
  feedback->routes.clear();
  QTest::mouseClick(empty->button(), Qt::LeftButton);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !feedback->routes.empty(); }));
  EXPECT_EQ(feedback->routes[0].name, QStringLiteral("/settings"));
}

// ---- the documents -------------------------------------------------------------

// The documents themselves are checked byte for byte by print_tests.

}  // namespace
}  // namespace order_view_print_test
