// The sales summary, average ticket, profit margin and credit orders
// screens driven like a user against the stand-in over loopback: the
// figures on their cards, what the server received, the buttons that come
// and go, the PDF written to disk and the spreadsheet export.
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "models/report_best_seller.h"
#include "pages/reports/average_ticket/report_average_valuation_screen.h"
#include "pages/reports/credit_orders/report_credit_orders_screen.h"
#include "pages/reports/profit_margin/report_profit_margin_screen.h"
#include "pages/reports/sales/report_sales_screen.h"
#include "provider/reports/report_average_valuation_screen_provider.h"
#include "provider/reports/report_credit_orders_screen_provider.h"
#include "provider/reports/report_profit_margin_screen_provider.h"
#include "provider/reports/report_sales_screen_provider.h"
#include "report_fixture.h"
#include "standin_fault.h"
#include "standin_orders.h"
#include "translations/translations.h"
#include "widgets/kit/kit_icon_button.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/filter_start_end_date.h"
#include "widgets/kit/kit_text.h"
#include "widgets/reports/report_choice_row.h"
#include "widgets/reports/report_stat_card.h"
#include "interface/platform_plugins.h"
#include "main/app_scope.h"
#include "main/print_transports.h"
#include "provider/auth_provider.h"
#include "provider/local_printer_provider.h"
#include "support/esc_pos_decoder.h"
#include "support/fake_esc_pos_printer.h"
#include "support/recording_transports.h"
#include "support/scope_setup.h"
#include "utils/logging/printer_logger.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/print/card_list_printers_to_print.h"
#include "widgets/print/printer_selection_modal_widget.h"

namespace reports_test {
namespace {

using standin::StandinFault;
using zunaro::ReportPage;

// These path strings do several jobs: they are the key a seed is stored under, the filter for
// looking up received requests and, with "POST " in front, the key of a fault. Using one constant
// for all of them keeps a test's setup and its checks on the same endpoint.
const QString kSummaryPath = QStringLiteral("reports/sales-summary");
const QString kSalesPath = QStringLiteral("reports/sales");
const QString kMarginPath = QStringLiteral("reports/profit-margin");
const QString kCreditPath = QStringLiteral("reports/credit-orders");

// Expectations built with this follow the translation table, so a reworded entry does not break
// them. The section titles, the spreadsheet name and a few messages are compared as literal text
// instead.
QString salesTr(const char* key) {
  return zunaro::Translations::tr(QString::fromLatin1(key));
}

// Formats an expected amount with the app's own mask, so a card's text is compared whole, symbol
// and separators included. The print and PDF tests add literal amounts such as "R$ 5.230,60",
// which do not depend on this helper.
QString money(double value) {
  return zunaro::CurrencyInputMask::formatDouble(value);
}

// Does nothing unless ZUNARO_SHOTS is set; its value is the folder the picture goes into. The
// result of save() is not looked at, so a folder that does not exist leaves the test's outcome
// alone.
void saveSalesShot(QWidget& widget, const QString& name) {
  if (!qEnvironmentVariableIsSet("ZUNARO_SHOTS")) return;
  widget.grab().save(QString::fromLocal8Bit(qgetenv("ZUNARO_SHOTS")) + u'/' + name);
}

// Answers the save dialog with a path, or cancels; records the names.
class SalesFileSelector : public zunaro::FileSelectorPlugin {
 public:
  // Empty means the dialog is cancelled, and that is also the starting value: a test that wants a
  // file must set a path first.
  std::optional<QString> answer;
  // Filled before the answer is given, so a cancelled dialog still leaves a name here. An empty
  // list therefore proves that the dialog was not opened at all.
  QStringList proposed;
  // Runs while the dialog is open, before it answers.
  std::function<void()> whileOpen;
  // Opening a file is answered as cancelled at once; the tests here drive saving.
  void openFile(QWidget*, const zunaro::FileDialogOptions&, Answer reply) override {
    reply(std::nullopt);
  }
  void saveFile(QWidget*, const zunaro::FileDialogOptions& options, Answer reply) override {
    // The order matters: the name is recorded, then the hook runs, then the reply goes out. The
    // hook thus sees the screen while it is still waiting for the answer. All of it happens inside
    // the saveFile() call, without a trip through the event loop.
    proposed << options.suggestedName;
    if (whileOpen) whileOpen();
    reply(answer);
  }
};

// Runs a command line tool and returns what it wrote to standard output. The text is empty if the
// program cannot be started or has not ended within 10 seconds, so a machine without the tool
// fails in the caller's checks on the text. The wait blocks this thread and runs no Qt events
// meanwhile.
QString runSalesTool(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(10000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

class SalesReportsTest : public ReportFixture {
 protected:
  // Clicks the real button, so a search takes the path a user's click takes. When the app itself
  // refuses the period no request goes out, and the tests check the result straight after this
  // call.
  void search(ReportPage& page) { QTest::mouseClick(page.searchButton(), Qt::LeftButton); }
  // Waits until the button has stopped loading and the skeleton is gone, and returns false if that
  // does not happen in time. An idle screen meets the condition at once, so the wait depends on
  // the click having already raised the loading state. An error view counts as settled too, which
  // is why tests also check shown().
  bool settled(ReportPage& page) {
    return testing_support::waitUntil([&] {
      return !page.searchButton()->options().isLoading &&
             page.shown() != ReportPage::Shown::Skeleton;
    });
  }
  // The width decides the card layout in the credit orders test, so it can be passed in. The
  // result of the exposure wait is dropped: a platform that does not report it fails later, if at
  // all, in the test's own checks.
  template <typename Screen>
  void show(Screen& screen, int width = 1280) {
    screen.resize(width, 1400);
    screen.show();
    (void)QTest::qWaitForWindowExposed(&screen);
  }
  // Wraps the figures in the "totals" map the screens read. Tests of an answer without that map,
  // or with another shape, call setSeed() directly.
  void seedTotals(const QString& path, const QJsonObject& totals) {
    reports().setSeed(path, QJsonObject{{QStringLiteral("totals"), totals}});
  }
  // The period's start as the fields would write it.
  template <typename Screen>
  static void typeStart(Screen& screen, const QString& text) {
    // Goes straight into the provider's filters, past the input field, so an impossible date such
    // as 31/02/2026 can reach the check made when searching.
    screen.provider().filters().startDate = text;
  }
  // Gives the newest body sent to the path, or an empty object if there was none. An empty object
  // also satisfies a "key is absent" check, so pair such a check with one for a key that must be
  // there, as the first test does with start_date.
  QJsonObject lastBody(const QString& path) {
    const auto received = server.requests(path);
    return received.isEmpty() ? QJsonObject{} : received.last().json().toObject();
  }
};

// ---- Sales summary ----

class SalesSummary : public SalesReportsTest {
 protected:
  // Builds the screen with a file selector and feedback but without a session or printers;
  // SalesSummaryPrinting::openPrinting() adds those.
  std::unique_ptr<zunaro::ReportSalesScreen> open() {
    zunaro::ReportSalesScreenDeps deps;
    deps.files = {&files, &feedback};
    auto screen =
        std::make_unique<zunaro::ReportSalesScreen>(*api, &feedback, zunaro::ToolbarDeps{}, deps);
    show(*screen);
    return screen;
  }
  // The screen keeps the address of this member. Tests hold the screen in a local variable, so it
  // is destroyed before the fixture and its selector.
  SalesFileSelector files;
};

TEST_F(SalesSummary, EveryKeyLandsOnItsOwnCard) {
  // Sixteen distinct figures: a swapped pair would show on the wrong card.
  struct Key {
    // The key in the server's totals.
    const char* wire;
    // Serves twice: as the id passed to card() and as the translation key of that card's label.
    const char* card;
    double value;
  };
  // The two names often differ, and some are easy to mix up: delivery_tax is the freight card
  // valor_do_frete, while delivery_value is valor_delivery. Keep the values distinct when adding a
  // row, or a swap between two equal ones would go unnoticed.
  const std::vector<Key> keys{{"value_total", "valor_bruto", 1001.5},
                              {"paid_value", "valor_pago", 902.25},
                              {"pending_value", "valor_em_aberto", 99.25},
                              {"discount", "descontos", 11.1},
                              {"tax_machine_value", "taxa_maquininha", 12.2},
                              {"tax_customer_value", "taxa_paga_cliente", 13.3},
                              {"value_service", "porcentagem_do_servico", 14.4},
                              {"couvert_value", "couvert_artistico", 15.5},
                              {"online_fees_value", "taxas_online", 16.6},
                              {"delivery_value", "valor_delivery", 17.7},
                              {"withdrawal_value", "valor_retirada", 20},
                              {"fixed_table_value", "mesaFixa", 10},
                              {"local_value", "valor_consumo_local", 18.8},
                              {"delivery_tax", "valor_do_frete", 19.9}};
  // The order count stands apart from the list because its card shows a plain number, not money.
  // The flag must be false here: with pending fees the taxas_online card shows a dash instead of
  // 16.60.
  QJsonObject totals{{QStringLiteral("total_orders"), 37},
                     {QStringLiteral("has_pending_online_fees"), false}};
  for (const Key& key : keys) totals.insert(QString::fromLatin1(key.wire), key.value);
  seedTotals(kSummaryPath, totals);
  auto screen = open();
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  // A failed search also counts as settled, so this makes sure the cards below show an answer and
  // not what was there before.
  ASSERT_EQ(screen->shown(), ReportPage::Shown::Content);
  for (const Key& key : keys) {
    SCOPED_TRACE(key.wire);
    zunaro::ReportStatCard* card = screen->card(QString::fromLatin1(key.card));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->valueText(), money(key.value));
    EXPECT_EQ(card->labelText(), salesTr(key.card));
  }
  EXPECT_EQ(screen->card(QStringLiteral("pedidos"))->valueText(), QStringLiteral("37"));
  // The body is the filter's keys and nothing else: no paging.
  const QJsonObject body = lastBody(kSummaryPath);
  EXPECT_FALSE(body.contains(QStringLiteral("page")));
  EXPECT_FALSE(body.contains(QStringLiteral("per_page")));
  EXPECT_FALSE(body.contains(QStringLiteral("status")));
  EXPECT_TRUE(body.contains(QStringLiteral("start_date")));
  // The three sections, titled as written.
  QStringList titles;
  for (auto* section : screen->sections()) titles << section->title();
  EXPECT_EQ(titles,
            (QStringList{QStringLiteral("Informações Gerais"), QStringLiteral("Descontos e Taxas"),
                         QStringLiteral("Tipos de Atendimento")}));
  EXPECT_TRUE(screen->card(QStringLiteral("valor_bruto"))->isMain());
  EXPECT_FALSE(screen->card(QStringLiteral("pedidos"))->isMain());
  saveSalesShot(*screen, QStringLiteral("sales_summary.png"));
}

TEST_F(SalesSummary, UnreadableFiguresCountAsZeroAndPendingFeesShowADash) {
  struct Case {
    const char* name;
    QJsonValue value;
    QString shown;  // on the "descontos" card
  };
  // A number sent as text is read, so "12" shows as 12. Text that is no number and null both come
  // out as 0. A negative amount is passed on as it is: -5.5 stays -5.5 and is not raised to 0.
  const std::vector<Case> cases{{"a number in a text", QStringLiteral("12"), money(12)},
                                {"letters", QStringLiteral("abc"), money(0)},
                                {"null", QJsonValue::Null, money(0)},
                                {"negative", -5.5, money(-5.5)}};
  // One screen serves all the cases, so each answer has to replace the one before: after "12" the
  // letters must bring the card back to 0, not leave 12 standing.
  auto screen = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fee is a readable 7 in each round, so the dash on its card can come from the flag alone
    // and not from a missing amount.
    seedTotals(kSummaryPath, QJsonObject{{QStringLiteral("discount"), c.value},
                                         {QStringLiteral("online_fees_value"), 7},
                                         {QStringLiteral("has_pending_online_fees"), true}});
    search(*screen);
    ASSERT_TRUE(settled(*screen));
    EXPECT_EQ(screen->card(QStringLiteral("descontos"))->valueText(), c.shown);
    EXPECT_EQ(screen->card(QStringLiteral("taxas_online"))->valueText(), QStringLiteral("—"));
  }
  // "yes" is no true: the fee shows.
  seedTotals(kSummaryPath, QJsonObject{{QStringLiteral("online_fees_value"), 7},
                                       {QStringLiteral("has_pending_online_fees"), "yes"}});
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->card(QStringLiteral("taxas_online"))->valueText(), money(7));
}

TEST_F(SalesSummary, SaveAndPrintComeWithTheFirstAnswerAndWorkOnlyOnRealFigures) {
  auto screen = open();
  // Reads as two pairs: save and print visible, then save and print active. A button can be
  // visible and inactive, the state expected after a refused search.
  auto state = [&] {
    return std::make_tuple(screen->saveButton()->isVisible(), screen->printButton()->isVisible(),
                           screen->saveButton()->isActive(), screen->printButton()->isActive());
  };
  EXPECT_EQ(state(), std::make_tuple(false, false, false, false));
  // The screen does not search by itself; the figures start at zero.
  EXPECT_TRUE(server.requests(kSummaryPath).isEmpty());
  EXPECT_EQ(screen->card(QStringLiteral("valor_bruto"))->valueText(), money(0));
  EXPECT_EQ(screen->card(QStringLiteral("pedidos"))->valueText(), QStringLiteral("0"));

  // A success without a totals map: zeros, and both buttons.
  reports().setSeed(kSummaryPath, QJsonObject{});
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(state(), std::make_tuple(true, true, true, true));
  EXPECT_EQ(screen->card(QStringLiteral("valor_bruto"))->valueText(), money(0));

  // A refused search: the error view, the buttons stay but save nothing.
  seedTotals(kSummaryPath, QJsonObject{{QStringLiteral("value_total"), 50}});
  // The fault is tied to method and path and lasts for one request. The next search, with nothing
  // else changed, is answered from the seed of 50 set just above.
  server.setFault(
      QStringLiteral("POST ") + kSummaryPath,
      StandinFault::error(422, QJsonObject{{"code", 422}, {"message", "Recusado"}}).once());
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->shown(), ReportPage::Shown::Error);
  EXPECT_EQ(state(), std::make_tuple(true, true, false, false));
  EXPECT_EQ(feedback.errorAlerts.size(), 1u);

  // A good one, then a refused period: zeros, no request, buttons inactive.
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->card(QStringLiteral("valor_bruto"))->valueText(), money(50));
  EXPECT_EQ(state(), std::make_tuple(true, true, true, true));
  const auto sent = server.requests(kSummaryPath).size();
  // The day is a real one, but the time 99:99:99 makes the text unreadable as a date. The check
  // happens in the app, so the request count must stay where it was.
  typeStart(*screen, QStringLiteral("10/12/2026 99:99:99"));
  search(*screen);
  EXPECT_EQ(server.requests(kSummaryPath).size(), sent);
  EXPECT_EQ(screen->card(QStringLiteral("valor_bruto"))->valueText(), money(0));
  EXPECT_EQ(state(), std::make_tuple(true, true, false, false));
  ASSERT_FALSE(feedback.toasts.empty());
  EXPECT_EQ(feedback.toasts.back().message, salesTr("periodo_de_datas_obrigatorio"));
  // Called directly because the button is inactive now: savePdf() has to refuse by itself. The
  // empty list of proposed names shows that it gave up before opening the dialog, not because the
  // dialog was cancelled.
  const auto pdf = run(screen->savePdf());
  EXPECT_FALSE(pdf.has_value());
  EXPECT_TRUE(files.proposed.isEmpty());
}

TEST_F(SalesSummary, ChoosingAStatusDoesNotSearchAndTheNextSearchSendsIt) {
  auto screen = open();
  const auto labels = zunaro::reportStatusLabels();
  ASSERT_EQ(labels.size(), 7);  // "todos" and six statuses, canceled not offered
  EXPECT_FALSE(labels.contains(salesTr("status_cancelado")));
  EXPECT_EQ(screen->statusRow()->chosen(), 0);
  // Options are addressed by position, here and in the other tests. A status inserted before this
  // one would shift index 4 and also the profit margin's starting choice.
  QTest::mouseClick(screen->statusRow()->options().at(4), Qt::LeftButton);  // closed
  EXPECT_EQ(screen->statusRow()->chosen(), 4);
  // Gives a search queued by the click the chance to run, so that the empty request list below
  // means something.
  QCoreApplication::processEvents();
  EXPECT_TRUE(server.requests(kSummaryPath).isEmpty());
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(lastBody(kSummaryPath).value(QStringLiteral("status")).toString(),
            QStringLiteral("closed"));
  QTest::mouseClick(screen->statusRow()->options().at(0), Qt::LeftButton);
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  EXPECT_FALSE(lastBody(kSummaryPath).contains(QStringLiteral("status")));
}

TEST_F(SalesSummary, SavesTheFiguresAsOneA4PdfPage) {
  auto screen = open();
  // The amounts do not matter in this test, but the search does: savePdf() needs a successful
  // answer before it will write anything.
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  const QString target = dir.filePath(QStringLiteral("summary.pdf"));
  files.answer = target;
  const std::optional<QString> saved = run(screen->savePdf());
  // The returned path is the one the dialog answered with, not the proposed name.
  ASSERT_EQ(saved, target);
  ASSERT_EQ(files.proposed.size(), 1);
  // The anchors make this the whole name: "relatorio_", exactly 13 digits and ".pdf", with no
  // folder in front.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^relatorio_\\d{13}\\.pdf$"))
                  .match(files.proposed.first())
                  .hasMatch())
      << files.proposed.first().toStdString();
  // pdfinfo reports the page count on a "Pages:" line and adds "(A4)" when the page size matches
  // that format. Without the tool the text is empty and both checks fail.
  const QString info = runSalesTool(QStringLiteral("pdfinfo"), {target});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
      << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
  // A cancelled dialog writes nothing.
  files.answer = std::nullopt;
  EXPECT_FALSE(run(screen->savePdf()).has_value());
}

TEST_F(SalesSummary, ThePrintoutCarriesTheFiguresOnTheirOwnLines) {
  seedTotals(kSummaryPath, QJsonObject{{QStringLiteral("fixed_table_value"), 10},
                                       {QStringLiteral("withdrawal_value"), 20},
                                       {QStringLiteral("total_orders"), 3}});
  auto screen = open();
  // There is no builder until figures have arrived, so a printout cannot be built from the zeros
  // the screen starts with.
  EXPECT_FALSE(screen->provider().printBuilder().has_value());
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  const auto builder = screen->provider().printBuilder();
  ASSERT_TRUE(builder.has_value());
  // The builder turns a printer's type and paper size into bytes; no device takes part in this
  // test.
  zunaro::Printer printer;
  printer.printerType = QStringLiteral("network");
  printer.printerSize = QStringLiteral("80mm");
  const QByteArray bytes = run((*builder)(printer));
  ASSERT_FALSE(bytes.isEmpty());
  // Take-away and fixed table are not swapped on paper either.
  const QString text = QString::fromLatin1(bytes);
  const qsizetype takeAway = text.indexOf(QStringLiteral("RETIRADA"));
  ASSERT_GE(takeAway, 0);
  // Looks at the 60 characters from the label on, so an amount further down the receipt does not
  // count. With the two figures swapped, 10,00 would stand here.
  EXPECT_TRUE(text.mid(takeAway, 60).contains(QStringLiteral("20,00")));
}

// Printing through the picker to a network printer on loopback: the
// company and user of the session head the printout, and each figure is on
// its own line.
class SalesSummaryPrinting : public SalesSummary {
 protected:
  void SetUp() override {
    // The base fixture comes first because the steps below take feedback, dir and store from it.
    SalesSummary::SetUp();
    testing_support::buildScope(scope, feedback);
    // The scope hands out the AuthSession interface, while signIn() needs setUser() of the
    // concrete provider. The cast gives null if the scope holds another type, and the ASSERT then
    // keeps the test body from running.
    auth = dynamic_cast<zunaro::AuthProvider*>(&scope.get<zunaro::AuthSession>());
    ASSERT_NE(auth, nullptr);
    // The device has to listen before signIn() runs, which copies its host and port into the
    // printer's settings.
    ASSERT_TRUE(device.listen());
    zunaro::NetworkPrintLimits limits;
    limits.connectTimeout = 2000ms;
    // Replaces the provider's waiting with a coroutine that finishes at once, so pauses taken
    // through it cost the test no time.
    limits.sleep = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
    // Created before the network provider, which receives its address.
    printLog = std::make_unique<zunaro::PrinterLogger>(dir.path());
    network = std::make_unique<zunaro::NetworkprintProvider>(printLog.get(), &feedback, limits);
    localPrinters = std::make_unique<zunaro::LocalPrinterProvider>(store.get(), &local);
  }
  // Closes any picker sheet a test left open, finding it among the top-level widgets so that no
  // test has to hand one over. The pending events then run while the printers and providers of the
  // fixture still exist.
  void TearDown() override {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* sheet = qobject_cast<zunaro::BottomSheetDialog*>(top)) sheet->reject();
    }
    QCoreApplication::processEvents();
  }
  // Signs in a user whose company has one network printer, the fake device on loopback. The test
  // that prints takes the picker's first card to be this printer. The company and user names are
  // the ones looked for later on the receipt and in the PDF.
  void signIn() {
    zunaro::Printer printer;
    printer.printerType = QStringLiteral("network");
    printer.printerName = QStringLiteral("Caixa");
    printer.printerAddress = device.host();
    printer.printerPort = QString::number(device.port());
    printer.printerSize = QStringLiteral("80mm");
    zunaro::User user;
    user.id = 1;
    user.companyId = 1;
    user.name = QStringLiteral("Maria");
    user.company.id = 1;
    user.company.name = QStringLiteral("Restaurante Demonstração");
    user.company.configuration.printers = {printer};
    auth->setUser(user);
  }
  // Like open(), but with the session, the printers and the error log. These are plain pointers
  // into the fixture, so the returned screen must not outlive the test body.
  std::unique_ptr<zunaro::ReportSalesScreen> openPrinting() {
    zunaro::ReportSalesScreenDeps deps;
    deps.auth = auth;
    deps.printers.auth = auth;
    deps.printers.localPrinters = localPrinters.get();
    // The network transport is the real one and talks to the fake device; local and Bluetooth
    // printing are replaced by recorders.
    deps.printers.transports =
        zunaro::PrintTransports{network.get(), &local, &bluetooth, printLog.get()};
    deps.printers.feedback = &feedback;
    deps.printers.errorLog = logger.get();
    deps.files = {&files, &feedback};
    auto screen =
        std::make_unique<zunaro::ReportSalesScreen>(*api, &feedback, zunaro::ToolbarDeps{}, deps);
    show(*screen);
    return screen;
  }
  // Clicks "imprimir" and the first printer of the sheet.
  void printOnFirstPrinter(zunaro::ReportSalesScreen& screen) {
    // A failed ASSERT in this helper returns from the helper and not from the test. The caller
    // then fails at its own wait for the device.
    QTest::mouseClick(screen.printButton(), Qt::LeftButton);
    zunaro::BottomSheetDialog* sheet = nullptr;
    ASSERT_TRUE(testing_support::waitUntil([&] {
      // The sheet is a window of its own, so it is searched for among the top-level widgets and
      // not inside the screen. One that exists but is hidden is passed over.
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<zunaro::BottomSheetDialog*>(top);
            found && found->isVisible())
          sheet = found;
      }
      return sheet != nullptr;
    }));
    auto* body = sheet->findChild<zunaro::PrinterSelectionModalWidget*>();
    ASSERT_NE(body, nullptr);
    // The cards come from what the provider loads. Reading them before loading has ended and the
    // queued events have run could find an empty list.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !body->provider().isLoading(); }));
    QCoreApplication::processEvents();
    ASSERT_FALSE(body->cards().isEmpty());
    QTest::mouseClick(body->cards().first()->printButton(), Qt::LeftButton);
  }

  // Members are destroyed in reverse order, so the network provider goes before the log it points
  // to, and the local printer provider before the recorder it uses. Keep that order when adding
  // members.
  zunaro::AppScope scope;
  zunaro::AuthProvider* auth{};
  testing_support::FakeEscPosPrinter device;
  std::unique_ptr<zunaro::PrinterLogger> printLog;
  std::unique_ptr<zunaro::NetworkprintProvider> network;
  testing_support::RecordingLocalPrinterService local;
  testing_support::RecordingBluetoothProvider bluetooth;
  std::unique_ptr<zunaro::LocalPrinterProvider> localPrinters;
};

TEST_F(SalesSummaryPrinting, ThePickerPrintsTheFiguresOnTheirOwnLines) {
  signIn();
  // The pending fees flag is the text "1", which counts as true here, so the receipt must leave
  // the amount off its line for online fees.
  seedTotals(kSummaryPath, QJsonObject{{QStringLiteral("value_total"), 1234.5},
                                       {QStringLiteral("fixed_table_value"), 10},
                                       {QStringLiteral("withdrawal_value"), 20},
                                       {QStringLiteral("total_orders"), 3},
                                       {QStringLiteral("has_pending_online_fees"), "1"}});
  auto screen = openPrinting();
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  printOnFirstPrinter(*screen);
  // The size is tested first, so jobs()[0] is not touched while the list is empty. Waiting for the
  // job to be complete keeps half a receipt from being decoded.
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return device.jobs().size() == 1 && device.jobs()[0].complete; }));
  const auto decoded = testing_support::decodeEscPos(device.jobs()[0].bytes);
  ASSERT_TRUE(decoded.ok()) << decoded.error.toStdString();
  const QStringList lines = decoded.lines();
  // Paper text is in capitals and without accents, so "Demonstração" arrives as "DEMONSTRACAO".
  // value(0) gives an empty string when nothing was printed, which fails the check instead of
  // reading past the list.
  EXPECT_EQ(lines.value(0), QStringLiteral("RESTAURANTE DEMONSTRACAO"));
  EXPECT_TRUE(lines.contains(QStringLiteral("USUARIO: MARIA"))) << lines.join(u'\n').toStdString();
  // Returns the first line that begins with the label. A missing label gives an empty string, so
  // the endsWith checks fail with the receipt in the message.
  auto lineOf = [&](const QString& start) {
    for (const QString& line : lines) {
      if (line.startsWith(start)) return line;
    }
    return QString();
  };
  EXPECT_TRUE(lineOf(QStringLiteral("VALOR RETIRADA")).endsWith(QStringLiteral("R$ 20,00")))
      << lines.join(u'\n').toStdString();
  EXPECT_TRUE(lineOf(QStringLiteral("MESA FIXA")).endsWith(QStringLiteral("R$ 10,00")));
  // The receipt has no thousands separator: 1234.5 prints as 1234,50, while the PDF writes 5230.6
  // as 5.230,60.
  EXPECT_TRUE(lineOf(QStringLiteral("VALOR BRUTO")).endsWith(QStringLiteral("R$ 1234,50")))
      << lines.join(u'\n').toStdString();
  // The online fees are not final: no amount on their line.
  EXPECT_FALSE(lineOf(QStringLiteral("TAXAS ONLINE")).contains(QStringLiteral("R$")));
}

TEST_F(SalesSummaryPrinting, WithoutASessionTheNamesAreEmpty) {
  auto screen = openPrinting();
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  // The builder depends on the figures and not on a session, so it is there even though nobody
  // signed in.
  const auto builder = screen->provider().printBuilder();
  ASSERT_TRUE(builder.has_value());
  zunaro::Printer printer;
  printer.printerType = QStringLiteral("network");
  printer.printerSize = QStringLiteral("58mm");
  const auto decoded = testing_support::decodeEscPos(run((*builder)(printer)));
  ASSERT_TRUE(decoded.ok());
  EXPECT_FALSE(decoded.lines().join(u'\n').contains(QStringLiteral("MARIA")));
  // Both forms are accepted, with and without the blank after the colon, so the check rests on the
  // missing name and not on how the end of the line is kept.
  EXPECT_TRUE(decoded.lines().contains(QStringLiteral("USUARIO: ")) ||
              decoded.lines().contains(QStringLiteral("USUARIO:")))
      << decoded.lines().join(u'\n').toStdString();
}

// "salvar" pressed as a user would, the dialog answered through the file
// selector: the document is read back with pdftotext, and the screen keeps
// its place and size while the dialog is open and after.
TEST_F(SalesSummaryPrinting, SalvarWritesTheFiguresAsTextAndLeavesTheScreenAsItWas) {
  signIn();
  seedTotals(kSummaryPath, QJsonObject{{QStringLiteral("value_total"), 5230.6},
                                       {QStringLiteral("paid_value"), 4980.35},
                                       {QStringLiteral("pending_value"), 250.25},
                                       {QStringLiteral("total_orders"), 137},
                                       {QStringLiteral("discount"), 112.4},
                                       {QStringLiteral("tax_machine_value"), 87.13},
                                       {QStringLiteral("tax_customer_value"), 21.5},
                                       {QStringLiteral("value_service"), 402.75},
                                       {QStringLiteral("couvert_value"), 180},
                                       {QStringLiteral("online_fees_value"), 33.33},
                                       {QStringLiteral("has_pending_online_fees"), false},
                                       {QStringLiteral("delivery_value"), 1450.9},
                                       {QStringLiteral("withdrawal_value"), 20},
                                       {QStringLiteral("fixed_table_value"), 10},
                                       {QStringLiteral("local_value"), 2711.05},
                                       {QStringLiteral("delivery_tax"), 96}});
  auto screen = openPrinting();
  screen->provider().filters().startDate = QStringLiteral("01/12/2026 00:00:00");
  // Both ends of the period are set before the search. The document shows them without seconds, so
  // 23:59:59 is expected as 23:59.
  screen->provider().filters().endDate = QStringLiteral("16/12/2026 23:59:59");
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  // A date typed after the search is not the period of the figures shown.
  screen->provider().filters().startDate = QStringLiteral("05/12/2026 00:00:00");

  // Used twice: to record where the cards sit and, at the end, to look for their texts in the PDF.
  // A card left out of this list goes unchecked in both.
  const QStringList cardKeys{
      QStringLiteral("valor_bruto"),       QStringLiteral("valor_pago"),
      QStringLiteral("pedidos"),           QStringLiteral("valor_em_aberto"),
      QStringLiteral("descontos"),         QStringLiteral("taxa_maquininha"),
      QStringLiteral("taxa_paga_cliente"), QStringLiteral("porcentagem_do_servico"),
      QStringLiteral("couvert_artistico"), QStringLiteral("taxas_online"),
      QStringLiteral("valor_delivery"),    QStringLiteral("valor_retirada"),
      QStringLiteral("mesaFixa"),          QStringLiteral("valor_consumo_local"),
      QStringLiteral("valor_do_frete")};
  // Collects the rectangles of the screen, of the figures' view and of the cards in a fixed order.
  // Whole lists are compared, so a single card moved by one pixel is enough to fail.
  auto geometry = [&] {
    QList<QRect> out{screen->geometry(), screen->figuresView()->geometry()};
    for (const QString& key : cardKeys) out << screen->card(key)->geometry();
    return out;
  };
  const QList<QRect> before = geometry();
  QList<QRect> whileOpen;
  // Runs inside the save dialog call. If the dialog does not open, the list stays empty and
  // differs from the one taken before, so the comparison also proves that the hook ran.
  files.whileOpen = [&] { whileOpen = geometry(); };
  const QString target = dir.filePath(QStringLiteral("vendas.pdf"));
  files.answer = target;
  QDateTime pressed = QDateTime::currentDateTime();
  // The document gives its time in whole seconds, so the milliseconds are cut off here. Pressed at
  // 10:00:05.700, a PDF marked 10:00:05 would otherwise seem older than the click.
  pressed.setTime(QTime(pressed.time().hour(), pressed.time().minute(), pressed.time().second()));
  QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
  // The click returns before the document is finished, so the test waits for the file to appear,
  // for up to 20 seconds.
  ASSERT_TRUE(testing_support::waitUntil([&] { return QFile::exists(target); }, 20000));
  const QDateTime written = QDateTime::currentDateTime();
  // Lets what remains of the save run before the layout is compared again.
  QCoreApplication::processEvents();
  EXPECT_EQ(files.proposed.size(), 1);
  EXPECT_EQ(whileOpen, before);
  EXPECT_EQ(geometry(), before);
  // With this attribute left set, Qt would keep the view off the screen after the save.
  EXPECT_FALSE(screen->figuresView()->testAttribute(Qt::WA_DontShowOnScreen));

  QStringList lines;
  // The -layout option keeps a label and its amount on one line, which the line comparisons below
  // rely on. The final "-" sends the text to standard output, where runSalesTool() reads it.
  const QString text = runSalesTool(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-layout"), target, QStringLiteral("-")});
  for (QString line : text.split(u'\n')) {
    // No-break spaces and the wide gaps between columns both end up as one blank, so a label at
    // the left and an amount at the right become "Valor Bruto R$ 5.230,60".
    line = line.replace(QChar(0x00A0), u' ').simplified();
    if (!line.isEmpty()) lines << line;
  }
  const std::string dump = lines.join(u'\n').toStdString();
  // These must match whole lines. The period is the one searched with, from 01/12, and not the
  // 05/12 typed afterwards.
  for (const QString& expected :
       {QStringLiteral("Restaurante Demonstração"), QStringLiteral("Relatório de vendas"),
        QStringLiteral("Período: 01/12/2026 00:00 – 16/12/2026 23:59"),
        QStringLiteral("Usuário: Maria"), QStringLiteral("Valor Bruto R$ 5.230,60"),
        QStringLiteral("Pedidos 137")}) {
    EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << "\n" << dump;
  }
  // The time it was made: between the press and the file.
  QDateTime made;
  for (const QString& line : lines) {
    if (line.startsWith(QStringLiteral("Data: "))) {
      // "Data: " is six characters long, so the date starts at position 6. If no such line exists,
      // made stays invalid and the ASSERT below prints the whole text.
      made = QDateTime::fromString(line.mid(6), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
  }
  ASSERT_TRUE(made.isValid()) << dump;
  EXPECT_LE(pressed, made);
  EXPECT_LE(made, written);
  // Every figure whole, as its card shows it, on the line of its label.
  for (const QString& key : cardKeys) {
    SCOPED_TRACE(key.toStdString());
    const zunaro::ReportStatCard* card = screen->card(key);
    // The expected line is built from the card on the screen. An amount that was cut off or
    // wrapped in the document would not give an equal line. The card's no-break spaces are
    // replaced as in the extracted lines.
    QString shown = card->labelText() + u' ' + card->valueText();
    shown.replace(QChar(0x00A0), u' ');
    EXPECT_TRUE(lines.contains(shown)) << shown.toStdString() << "\n" << dump;
  }
}

// ---- Average ticket ----

class AverageTicket : public SalesReportsTest {
 protected:
  std::unique_ptr<zunaro::ReportAverageValuationScreen> open() {
    auto screen = std::make_unique<zunaro::ReportAverageValuationScreen>(*api, &feedback,
                                                                         zunaro::ToolbarDeps{});
    show(*screen);
    return screen;
  }
};

TEST_F(AverageTicket, ReadsEveryPageOneAfterTheOtherAndDividesByTheOrdersSummed) {
  // The demo owner's company has its own closed orders; count them first.
  auto screen = open();
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  // The orders already on the server are part of the second answer too, so the expectations below
  // add this count instead of assuming 2,350.
  const qint64 before = screen->provider().result().ordersCount;
  const qsizetype sentBefore = server.requests(kSalesPath).size();
  server.orders().generateClosed(1, 2350);
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  ASSERT_EQ(screen->shown(), ReportPage::Shown::Content);
  // Drops the requests of the first search, whose number depends on the orders that were already
  // there.
  const auto received = server.requests(kSalesPath).mid(sentBefore);
  // Rounds up to whole pages of 1,000. With 700 orders before, 3050 + 999 = 4049 gives 4 pages;
  // with none, 3349 gives 3.
  const int pages = int((before + 2350 + 999) / 1000);
  ASSERT_EQ(received.size(), pages);
  for (int i = 0; i < received.size(); ++i) {
    const QJsonObject body = received[i].json().toObject();
    EXPECT_EQ(body.value(QStringLiteral("page")).toInt(), i + 1);
    EXPECT_EQ(body.value(QStringLiteral("per_page")).toInt(), 1000);
    // The test chose no status: the screen asks for closed orders by itself, on every page.
    EXPECT_EQ(body.value(QStringLiteral("status")).toString(), QStringLiteral("closed"));
  }
  const zunaro::ReportAverageTicket& result = screen->provider().result();
  EXPECT_EQ(result.ordersCount, before + 2350);
  // The average must be the total divided by the orders of all the pages together, not by those of
  // the last page.
  EXPECT_NEAR(result.averageTicket, result.totalValue / double(before + 2350), 1e-9);
  EXPECT_EQ(screen->ordersValue()->fullText(), QString::number(before + 2350));
  EXPECT_EQ(screen->averageValue()->fullText(), money(result.averageTicket));
  saveSalesShot(*screen, QStringLiteral("average_ticket.png"));
}

TEST_F(AverageTicket, ExactlyThreeRequestsFor2350Orders) {
  auto screen = open();
  // The sales list of a seed: 2,350 rows of 10.00 each.
  QJsonArray rows;
  // Served in pages of 1,000 these rows make 1,000, 1,000 and 350, hence three requests. The total
  // is 2350 × 10 = 23500.
  for (int i = 0; i < 2350; ++i) {
    rows.append(QJsonObject{
        {QStringLiteral("id"), QStringLiteral("o%1").arg(i)},
        {QStringLiteral("items"),
         QJsonArray{QJsonObject{{QStringLiteral("value"), 10}, {QStringLiteral("amount"), 1}}}}});
  }
  reports().setSeed(kSalesPath, QJsonObject{{QStringLiteral("rows"), rows}});
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  const auto received = server.requests(kSalesPath);
  ASSERT_EQ(received.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(received[i].field(QStringLiteral("page")).toInt(), i + 1);
  }
  EXPECT_EQ(screen->provider().result().ordersCount, 2350);
  EXPECT_NEAR(screen->provider().result().totalValue, 23500.0, 1e-6);
  EXPECT_NEAR(screen->provider().result().averageTicket, 10.0, 1e-9);
  // Again: the same, from page 1.
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(server.requests(kSalesPath).size(), 6);
  // Index 3 is the first request of the second run: the page counter has to start over instead of
  // going on at 4.
  EXPECT_EQ(server.requests(kSalesPath)[3].field(QStringLiteral("page")).toInt(), 1);
  // A total carried over from the first run would be 47000 and give an average of 20.
  EXPECT_NEAR(screen->provider().result().averageTicket, 10.0, 1e-9);
}

TEST_F(AverageTicket, SurchargesPaidInTheShopCountAndOnlineOnesDoNot) {
  struct Case {
    const char* name;
    QJsonObject payment;
    double expected;
  };
  // The item comes to 100 in all three cases. A tax_value of 3.5 paid in the shop raises the total
  // to 103.5; the same 3.5 paid online leaves it at 100. The last payment has no is_online key.
  const std::vector<Case> cases{
      {"card surcharge in the shop",
       QJsonObject{{"value", 103.5}, {"tax_value", 3.5}, {"is_online", false}}, 103.5},
      {"online surcharge", QJsonObject{{"value", 103.5}, {"tax_value", 3.5}, {"is_online", true}},
       100},
      {"no surcharge", QJsonObject{{"value", 100}, {"tax_value", 0}}, 100}};
  auto screen = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QJsonObject order{{"id", "o1"},
                            {"items", QJsonArray{QJsonObject{{"value", 100}, {"amount", 1}}}},
                            {"payments", QJsonArray{c.payment}}};
    reports().setSeed(kSalesPath, QJsonObject{{"rows", QJsonArray{order}}});
    search(*screen);
    ASSERT_TRUE(settled(*screen));
    EXPECT_NEAR(screen->provider().result().totalValue, c.expected, 1e-9);
    EXPECT_EQ(screen->totalValue()->fullText(), money(c.expected));
  }
}

TEST_F(AverageTicket, AFailedPageKeepsThePreviousResultAndOddRowsAreSkipped) {
  auto screen = open();
  QJsonArray rows;
  // More than 1,000 rows, so that there is a second page to refuse further down.
  for (int i = 0; i < 1500; ++i) {
    rows.append(QJsonObject{{"id", QStringLiteral("o%1").arg(i)},
                            {"items", QJsonArray{QJsonObject{{"value", 4}, {"amount", 1}}}}});
  }
  // A row that is no object must be passed over without ending the sum.
  rows.append(QStringLiteral("not an order"));
  reports().setSeed(kSalesPath, QJsonObject{{"rows", rows}});
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  // 1,501 counted by the server, 1,500 summed: the average divides by those.
  EXPECT_EQ(screen->provider().result().ordersCount, 1501);
  // 1500 × 4 = 6000, divided by 1500, is 4. Dividing by the 1,501 rows the server counted would
  // give about 3.997, well outside the tolerance.
  EXPECT_NEAR(screen->provider().result().averageTicket, 4.0, 1e-9);
  const double total = screen->provider().result().totalValue;

  // The second page refused: the error view, the result as it was.
  const qsizetype sent = server.requests(kSalesPath).size();
  // The fault is set at the moment page 2 arrives. Set in advance, a one-time fault would hit page
  // 1 instead. This works because the signal is raised before the server picks its answer.
  const auto refuseSecond = QObject::connect(
      &server, &standin::StandinServer::requestReceived, &server,
      [this](const standin::StandinRequest& request) {
        if (request.path == kSalesPath && request.field(QStringLiteral("page")).toInt() == 2) {
          server.setFault(
              QStringLiteral("POST ") + kSalesPath,
              StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "Fora"}}).once());
        }
      });
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  // Left connected, the hook would refuse page 2 of later searches as well.
  QObject::disconnect(refuseSecond);
  EXPECT_EQ(screen->shown(), ReportPage::Shown::Error);
  // Page 1 answered, page 2 refused: the refused page is not asked for again.
  EXPECT_EQ(server.requests(kSalesPath).size() - sent, 2);
  // Page 1 had already brought 1,000 orders worth 4000 when page 2 failed. The result must still
  // be the earlier 6000, so partial sums may not be published.
  EXPECT_NEAR(screen->provider().result().totalValue, total, 1e-9);

  // A refused period sends nothing.
  const qsizetype after = server.requests(kSalesPath).size();
  // Well formed, but not a day in the calendar.
  typeStart(*screen, QStringLiteral("31/02/2026 00:00:00"));
  search(*screen);
  EXPECT_EQ(server.requests(kSalesPath).size(), after);
  EXPECT_EQ(feedback.toasts.back().message,
            QStringLiteral("É obrigatório informar o período de datas"));
}

TEST_F(AverageTicket, APeriodWithoutOrdersIsZeroEverywhere) {
  reports().setSeed(kSalesPath, QJsonObject{{"rows", QJsonArray{}}});
  auto screen = open();
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->provider().result().ordersCount, 0);
  // Zero orders must not lead to 0 / 0, which is not a number and would fail this comparison.
  EXPECT_EQ(screen->provider().result().averageTicket, 0.0);
  EXPECT_EQ(screen->averageValue()->fullText(), money(0));
}

TEST_F(AverageTicket, ARepliedPageWithoutPagingEndsTheChainThere) {
  // `data` as written: two orders and no `pagination`.
  const QJsonArray orders{
      QJsonObject{{"id", "a"}, {"items", QJsonArray{QJsonObject{{"value", 30}, {"amount", 1}}}}},
      QJsonObject{{"id", "b"}, {"items", QJsonArray{QJsonObject{{"value", 10}, {"amount", 1}}}}}};
  reports().setSeed(kSalesPath, QJsonObject{{"data", QJsonObject{{"data", orders}}}});
  auto screen = open();
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  // Without paging information there is nothing that announces a second page, so one request has
  // to do.
  EXPECT_EQ(server.requests(kSalesPath).size(), 1);
  EXPECT_EQ(screen->shown(), ReportPage::Shown::Content);
  // No total was sent, so the count is that of the rows received: (30 + 10) / 2 = 20.
  EXPECT_EQ(screen->provider().result().ordersCount, 2);
  EXPECT_NEAR(screen->provider().result().averageTicket, 20.0, 1e-9);
  // No row list at all: an empty period.
  reports().setSeed(kSalesPath, QJsonObject{{"data", QJsonObject{}}});
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->provider().result().ordersCount, 0);
  EXPECT_EQ(screen->provider().result().totalValue, 0.0);
}

// ---- Profit margin ----

class ProfitMargin : public SalesReportsTest {
 protected:
  // The category picker is left empty, as the tests that use this do not open it.
  std::unique_ptr<zunaro::ReportProfitMarginScreen> open() {
    auto screen = std::make_unique<zunaro::ReportProfitMarginScreen>(
        *api, &feedback, nullptr, zunaro::ToolbarDeps{}, zunaro::OpenCategoryPicker{});
    show(*screen);
    return screen;
  }
};

// The category filter with keys alone: Tab reaches its box, Return opens
// the picker, and the picked category goes with the next search.
TEST_F(ProfitMargin, KeysAloneOpenTheCategoryPicker) {
  int opened = 0;
  // Keeps the callback the screen passes to the picker, so the test can answer later. A second
  // opening replaces it.
  std::function<void(const QList<zunaro::Category>&)> confirm;
  zunaro::OpenCategoryPicker picker =
      [&](QWidget*, const QList<zunaro::Category>&,
          std::function<void(const QList<zunaro::Category>&)> onConfirm) {
        ++opened;
        confirm = std::move(onConfirm);
      };
  // Built here and not with open(), which passes no picker.
  auto screen = std::make_unique<zunaro::ReportProfitMarginScreen>(
      *api, &feedback, nullptr, zunaro::ToolbarDeps{}, std::move(picker));
  show(*screen);
  // QApplication::focusWidget() is null while no window of the application is active, so the Tab
  // walk below needs an active window.
  screen->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
  QWidget* box = screen->categories()->box();
  // The limit of 40 stops the walk if the focus circles without reaching the box. Keys go to the
  // widget that has the focus, or to the screen while none has it.
  for (int i = 0; i < 40 && QApplication::focusWidget() != box; ++i) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen.get(),
                    Qt::Key_Tab);
  }
  ASSERT_EQ(QApplication::focusWidget(), box) << "Tab never reaches the category filter";
  QTest::keyClick(box, Qt::Key_Return);
  ASSERT_EQ(opened, 1);
  QTest::keyClick(box, Qt::Key_Space);
  ASSERT_EQ(opened, 2);
  zunaro::Category drinks;
  drinks.id = 7;
  drinks.name = QStringLiteral("Bebidas");
  // Answers as the picker would when the user confirms one category; its id, 7, is what the next
  // request carries.
  confirm({drinks});
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(lastBody(kMarginPath).value(QStringLiteral("categories")).toArray(), (QJsonArray{7}));
}

TEST_F(ProfitMargin, StartsClosedAndTodosDropsTheStatus) {
  auto screen = open();
  EXPECT_EQ(screen->statusRow()->chosen(), 4);
  EXPECT_FALSE(screen->pendingBanner()->isVisible());
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  QJsonObject body = lastBody(kMarginPath);
  EXPECT_EQ(body.value(QStringLiteral("status")).toString(), QStringLiteral("closed"));
  EXPECT_FALSE(body.contains(QStringLiteral("page")));
  // The default is true, so a body without the key fails here instead of passing as false.
  EXPECT_EQ(body.value(QStringLiteral("only_opened_orders")).toBool(true), false);
  QTest::mouseClick(screen->statusRow()->options().at(0), Qt::LeftButton);
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  EXPECT_FALSE(lastBody(kMarginPath).contains(QStringLiteral("status")));
  // The seeded figures, each on its card.
  EXPECT_EQ(screen->card(QStringLiteral("lucro_liquido"))->valueText(), money(9120.35));
  EXPECT_EQ(screen->card(QStringLiteral("lucro_bruto"))->valueText(), money(18452.9));
  EXPECT_EQ(screen->card(QStringLiteral("custos"))->valueText(), money(7210.4));
  EXPECT_EQ(screen->card(QStringLiteral("taxas"))->valueText(), money(445.05));
  EXPECT_EQ(screen->card(QStringLiteral("service"))->valueText(), money(1120));
  EXPECT_EQ(screen->card(QStringLiteral("descontos"))->valueText(), money(356.2));
  // No session: the service card has no title.
  EXPECT_EQ(screen->card(QStringLiteral("service"))->labelText(), QString());
  EXPECT_TRUE(screen->pendingBanner()->isVisible());
  saveSalesShot(*screen, QStringLiteral("profit_margin.png"));
}

TEST_F(ProfitMargin, TheBannerFollowsTheFlagAsConvertReadsIt) {
  struct Case {
    QJsonValue flag;
    bool banner;
  };
  // The numbers, texts and booleans that mean yes come first, so the later cases also show that a
  // visible banner goes away again on the same screen. "yes" does not count as true.
  const std::vector<Case> cases{{1, true},
                                {QStringLiteral("1"), true},
                                {true, true},
                                {QStringLiteral("true"), true},
                                {QStringLiteral("yes"), false},
                                {0, false},
                                {QJsonValue::Null, false}};
  auto screen = open();
  for (const Case& c : cases) {
    // Names the case by its flag in JSON, which keeps 1 and "1" apart. The array is there because
    // QJsonDocument takes an object or an array, not a bare value.
    SCOPED_TRACE(QJsonDocument(QJsonArray{c.flag}).toJson(QJsonDocument::Compact).toStdString());
    seedTotals(kMarginPath, QJsonObject{{QStringLiteral("has_pending_online_fees"), c.flag},
                                        {QStringLiteral("profit"), 5}});
    search(*screen);
    ASSERT_TRUE(settled(*screen));
    EXPECT_EQ(screen->pendingBanner()->isVisible(), c.banner);
  }
}

TEST_F(ProfitMargin, ARefusedPeriodZeroesTheFiguresAndTheHelpExplains) {
  auto screen = open();
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  // Makes sure a figure other than zero is on the card first, so the zero below is the work of the
  // refusal.
  EXPECT_EQ(screen->card(QStringLiteral("lucro_liquido"))->valueText(), money(9120.35));
  const qsizetype sent = server.requests(kMarginPath).size();
  typeStart(*screen, QStringLiteral("aa/bb/cccc 00:00:00"));
  search(*screen);
  EXPECT_EQ(server.requests(kMarginPath).size(), sent);
  EXPECT_EQ(screen->card(QStringLiteral("lucro_liquido"))->valueText(), money(0));
  // The earlier answer had raised the banner; it must go together with the figures it belongs to.
  EXPECT_FALSE(screen->pendingBanner()->isVisible());
  EXPECT_EQ(feedback.toasts.back().message, salesTr("periodo_de_datas_obrigatorio"));
  ASSERT_NE(screen->helpButton(), nullptr);
  QTest::mouseClick(screen->helpButton(), Qt::LeftButton);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !feedback.alerts.empty(); }));
  EXPECT_EQ(feedback.alerts.back().options.title, salesTr("formula_de_calculo"));
  EXPECT_EQ(feedback.alerts.back().message, salesTr("explicacao_formula_lucro"));
  EXPECT_EQ(feedback.alerts.back().options.textAlign, std::optional<Qt::Alignment>(Qt::AlignLeft));
}

// ---- Credit orders ----

class CreditOrders : public SalesReportsTest {
 protected:
  // The clock is fixed at 13/12/2026 21:40:05, which makes the name of the exported workbook
  // predictable.
  std::unique_ptr<zunaro::ReportCreditOrdersScreen> open(int width = 1280) {
    auto screen = std::make_unique<zunaro::ReportCreditOrdersScreen>(
        *api, &feedback, zunaro::ToolbarDeps{}, std::function<zunaro::ClientListDeps()>{},
        [] { return QDateTime(QDate(2026, 12, 13), QTime(21, 40, 5)); });
    show(*screen, width);
    return screen;
  }
};

TEST_F(CreditOrders, TheBodyIsExactlyTheReportsKeys) {
  auto screen = open();
  EXPECT_TRUE(screen->prompt()->isVisible());
  EXPECT_FALSE(screen->exportButton()->isVisible());
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  QJsonObject body = lastBody(kCreditPath);
  // Comparing the complete sorted list also catches a key too many, which single contains() checks
  // would miss. client_ids is absent until a client is chosen.
  QStringList keys = body.keys();
  keys.sort();
  EXPECT_EQ(keys,
            (QStringList{"date_param", "end_date", "page", "per_page", "start_date", "status"}));
  EXPECT_EQ(body.value("date_param").toString(), QStringLiteral("closed"));
  EXPECT_EQ(body.value("status").toString(), QStringLiteral("all"));
  EXPECT_EQ(body.value("page").toInt(), 1);
  EXPECT_EQ(body.value("per_page").toInt(), 1);
  // The choices go by name; clients once chosen.
  QTest::mouseClick(screen->dateParamRow()->options().at(1), Qt::LeftButton);
  QTest::mouseClick(screen->statusRow()->options().at(1), Qt::LeftButton);
  zunaro::Client client;
  client.uuid = QStringLiteral("c-1");
  // Sets the clients on the provider directly, without going through the client list.
  screen->provider().setClients({client});
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  body = lastBody(kCreditPath);
  EXPECT_EQ(body.value("date_param").toString(), QStringLiteral("paid"));
  EXPECT_EQ(body.value("status").toString(), QStringLiteral("open"));
  // One client still travels as a list.
  EXPECT_TRUE(body.value("client_ids").isArray());
  EXPECT_EQ(body.value("client_ids").toArray().size(), 1);
}

// Two chip rows side by side, with keys alone: each is one Tab stop at its
// chosen chip, an arrow at a row's end stays in its row, and the search
// sends both choices.
TEST_F(CreditOrders, KeysAloneChooseTheDateAndTheStatus) {
  auto screen = open(800);
  screen->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
  const auto focused = [] { return QApplication::focusWidget(); };
  const auto press = [&](Qt::Key key) {
    QTest::keyClick(focused() ? focused() : screen.get(), key);
  };
  // Gives the position of the focused chip in the row, or -1 when the focus is elsewhere: the cast
  // then yields null or a chip of another row, which indexOf() does not find.
  const auto chipOf = [&](zunaro::ReportChoiceRow* row) {
    return int(row->options().indexOf(qobject_cast<zunaro::KitRadio*>(focused())));
  };
  for (int i = 0; i < 40 && chipOf(screen->dateParamRow()) < 0; ++i) {
    // Reaching the status row first would mean that the Tab order is reversed.
    ASSERT_LT(chipOf(screen->statusRow()), 0);
    press(Qt::Key_Tab);
  }
  ASSERT_EQ(chipOf(screen->dateParamRow()), 0);
  // The arrow moves the focus and chooses the chip in one step.
  press(Qt::Key_Right);
  EXPECT_EQ(screen->dateParamRow()->chosen(), 1);
  // The date row's last chip: the status row beside it is not reached.
  press(Qt::Key_Right);
  EXPECT_EQ(chipOf(screen->dateParamRow()), 1);
  EXPECT_EQ(screen->dateParamRow()->chosen(), 1);
  EXPECT_EQ(screen->statusRow()->chosen(), 0);
  // A single Tab from the last date chip must land in the status row. If each chip were a stop of
  // its own, the order of focus would differ.
  press(Qt::Key_Tab);
  ASSERT_EQ(chipOf(screen->statusRow()), 0);
  press(Qt::Key_Right);
  EXPECT_EQ(screen->statusRow()->chosen(), 1);
  EXPECT_EQ(screen->dateParamRow()->chosen(), 1);
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  const QJsonObject body = lastBody(kCreditPath);
  EXPECT_EQ(body.value("date_param").toString(), QStringLiteral("paid"));
  EXPECT_EQ(body.value("status").toString(), QStringLiteral("open"));
}

TEST_F(CreditOrders, ShareAndPluralAsTheTotalsSay) {
  struct Case {
    const char* name;
    double total;
    double paid;
    int openCount;
    QString percent;
    double share;
    const char* noun;
  };
  // The share is paid divided by total, held between 0 and 1: 100 / 300 shows as 33%, 150 / 100 as
  // 100% and -20 / 100 as 0%. A total of 0 gives 0 without dividing. The noun is singular for one
  // open order and plural for 0, 2 and 3.
  const std::vector<Case> cases{
      {"a third", 300, 100, 1, QStringLiteral("33%"), 1.0 / 3, "pedido"},
      {"nothing owed yet", 0, 0, 0, QStringLiteral("0%"), 0, "pedidos"},
      {"paid above the total", 100, 150, 2, QStringLiteral("100%"), 1, "pedidos"},
      {"negative paid", 100, -20, 3, QStringLiteral("0%"), 0, "pedidos"}};
  auto screen = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seedTotals(kCreditPath, QJsonObject{{"count", 4},
                                        {"total", c.total},
                                        {"total_paid", c.paid},
                                        {"total_pending", c.total - c.paid},
                                        {"paid_count", 1},
                                        {"open_count", c.openCount}});
    search(*screen);
    ASSERT_TRUE(settled(*screen));
    ASSERT_EQ(screen->shown(), ReportPage::Shown::Content);
    EXPECT_EQ(screen->percentText()->fullText(), c.percent);
    EXPECT_NEAR(screen->receivedBar()->share(), c.share, 1e-9);
    // The line is the count, the noun and "em_aberto", the words in lower case.
    EXPECT_EQ(screen->debtLine()->fullText(),
              QStringLiteral("%1 %2 %3")
                  .arg(c.openCount)
                  .arg(salesTr(c.noun).toLower(), salesTr("em_aberto").toLower()));
  }
}

TEST_F(CreditOrders, ExportComesWithOrdersAndSavesTheWorkbookOfTheFiltersOnScreen) {
  auto screen = open();
  feedback.saveFolder = dir.path();
  // No orders: nothing to show, nothing to export.
  seedTotals(kCreditPath, QJsonObject{{"count", 0}});
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->shown(), ReportPage::Shown::Empty);
  EXPECT_FALSE(screen->exportButton()->isVisible());
  // The seeded report: the cards and the export.
  reports().setSeed(kCreditPath, QJsonDocument::fromJson([] {
                                   // The empty totals above replaced the seed, so the standard one
                                   // is read from disk again. An unreadable file would give an
                                   // empty object and fail at the check for content.
                                   QFile seed(QStringLiteral(ZUNARO_STANDIN_SEED_DIR) +
                                              QStringLiteral("/reports/credit-orders.json"));
                                   (void)seed.open(QIODevice::ReadOnly);
                                   return seed.readAll();
                                 }())
                                     .object());
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  ASSERT_EQ(screen->shown(), ReportPage::Shown::Content);
  EXPECT_TRUE(screen->exportButton()->isVisible());
  // A copy, taken after the check for content, since totals() may hold nothing before an answer.
  const zunaro::CreditOrdersTotals totals = *screen->provider().totals();
  ASSERT_EQ(screen->figureCards().size(), 5);
  EXPECT_EQ(screen->figureCards()[0]->valueText(), QString::number(totals.count));
  EXPECT_EQ(screen->figureCards()[4]->valueText(), money(totals.totalPending));
  EXPECT_EQ(screen->debtValue()->fullText(), money(totals.totalPending));
  saveSalesShot(*screen, QStringLiteral("credit_orders.png"));

  // A later refused search keeps the export.
  server.setFault(QStringLiteral("POST ") + kCreditPath,
                  StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "Fora"}}).once());
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->shown(), ReportPage::Shown::Error);
  EXPECT_TRUE(screen->exportButton()->isVisible());

  // The export sends the status as it is now, with `export` true.
  QTest::mouseClick(screen->statusRow()->options().at(2), Qt::LeftButton);
  // The export asks for confirmation first; the answer is queued before the click so that it is
  // ready when the question comes.
  feedback.alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
  QTest::mouseClick(screen->exportButton(), Qt::LeftButton);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !feedback.savedFiles.empty(); }));
  const QJsonObject body = lastBody(kCreditPath);
  EXPECT_TRUE(body.value("export").toBool());
  EXPECT_EQ(body.value("status").toString(), QStringLiteral("paid"));
  EXPECT_EQ(feedback.savedFiles.back().name,
            QStringLiteral("creditOrdersReport_13/12/2026 21:40:05.xlsx"));
  // An xlsx file is a ZIP archive, and these four bytes open one. The length is given so that
  // exactly four are compared.
  EXPECT_TRUE(feedback.savedFiles.back().bytes.startsWith(QByteArray("PK\x03\x04", 4)));

  // An export refused with a message: the message, no file.
  const auto saved = feedback.savedFiles.size();
  // The body has a message but no code, and the message has to reach the user as it stands.
  server.setFault(QStringLiteral("POST ") + kCreditPath,
                  StandinFault::error(422, QJsonObject{{"message", "Sem permissão"}}).once());
  feedback.alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
  QTest::mouseClick(screen->exportButton(), Qt::LeftButton);
  // Waits for this very message, as an alert from an earlier step may already be in the list.
  ASSERT_TRUE(testing_support::waitUntil([&] {
    return !feedback.alerts.empty() && feedback.alerts.back().message == u"Sem permissão";
  }));
  EXPECT_EQ(feedback.savedFiles.size(), saved);
}

TEST_F(CreditOrders, FiveCardsInOneRowFrom1100ElseThreeAndTwo) {
  struct Case {
    int screenWidth;
    bool oneRow;
  };
  for (const Case& c : {Case{1280, true}, Case{900, false}}) {
    SCOPED_TRACE(c.screenWidth);
    auto screen = open(c.screenWidth);
    search(*screen);
    ASSERT_TRUE(settled(*screen));
    // Lets the layout react to the new content before positions are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->figuresInOneRow(), c.oneRow);
    // The limit applies to the width of the content and not to that of the window, so the window
    // widths 1280 and 900 are chosen to fall on either side of it.
    EXPECT_EQ(screen->figuresInOneRow(),
              screen->content()->width() >= zunaro::ReportCreditOrdersScreen::kOneRowFrom);
    const auto& cards = screen->figureCards();
    const int firstRow = cards[0]->geometry().y();
    EXPECT_EQ(cards[2]->geometry().y(), firstRow);
    // The fourth card tells the layouts apart: level with the first in one row, below it when the
    // cards split into three and two. The fifth stays beside the fourth in both.
    EXPECT_EQ(cards[3]->geometry().y() == firstRow, c.oneRow);
    EXPECT_EQ(cards[4]->geometry().y(), cards[3]->geometry().y());
    // Each row's cards share its width equally.
    EXPECT_NEAR(cards[0]->width(), cards[1]->width(), 1);
    // One pixel of difference is allowed, because a width that does not divide evenly leaves a
    // remainder to share out.
    EXPECT_NEAR(cards[3]->width(), cards[4]->width(), 1);
    EXPECT_FALSE(cards[0]->labelText().isEmpty());
  }
}

TEST_F(CreditOrders, SixMonthsAtMostForSearchAndExport) {
  struct Case {
    const char* start;
    const char* end;
    bool sent;
  };
  // From 1 January, 30 June is the last day still within six months; 1 July is one day too many.
  const std::vector<Case> cases{{"01/01/2025 00:00:00", "30/06/2025 23:59:59", true},
                                {"01/01/2025 00:00:00", "01/07/2025 23:59:59", false}};
  auto screen = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    const qsizetype sent = server.requests(kCreditPath).size();
    screen->provider().filters().startDate = QString::fromLatin1(c.start);
    screen->provider().filters().endDate = QString::fromLatin1(c.end);
    search(*screen);
    ASSERT_TRUE(settled(*screen));
    // The accepted period sends one request. The refused one sends none, so the screen counts as
    // settled at once.
    EXPECT_EQ(server.requests(kCreditPath).size() - sent, c.sent ? 1 : 0);
    if (!c.sent) {
      EXPECT_EQ(feedback.toasts.back().message, salesTr("periodo_maximo_seis_meses"));
    }
  }
}

}  // namespace
}  // namespace reports_test
