// The printer picker as the user meets it: the sheet lists every printer
// (network, Bluetooth, local), warns and closes without any, closes at
// once on a choice, then builds the printout for the chosen printer and
// sends it; a printer reads what arrives. Failures are told once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/print_transports.h"
#include "order_documents_support.h"
#include "provider/auth_provider.h"
#include "provider/local_printer_provider.h"
#include "provider/printer_selection_modal_provider.h"
#include "singleton/preferences_store.h"
#include "standin_server.h"
#include "support/fake_esc_pos_printer.h"
#include "support/fake_feedback.h"
#include "support/recording_transports.h"
#include "support/scope_setup.h"
#include "support/test_support.h"
#include "utils/logging/error_logger.h"
#include "utils/logging/printer_logger.h"
#include "utils/reports_to_print.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/loading_more.h"
#include "widgets/print/card_list_printers_to_print.h"
#include "widgets/print/printer_selection_modal_widget.h"

namespace printer_picker_test {
namespace {

using namespace std::chrono_literals;
using order_documents_test::Kind;
using order_documents_test::Portuguese;
using testing_support::FakeEscPosPrinter;
using testing_support::RecordingBluetoothProvider;
using testing_support::RecordingLocalPrinterService;
using zunaro::BottomSheetDialog;
using zunaro::Printer;
using zunaro::PrinterSelectionModalHelper;
using zunaro::PrinterSelectionModalProvider;
using zunaro::PrinterSelectionModalWidget;

// Runs print jobs from the picker's sheet to a fake ESC/POS device on the network, or to
// transports that record what they get. setPrinters() fills the three sources the sheet reads,
// open() shows it, and cardsOf() waits for its cards. A choice runs the PrintBuilder for that
// printer and passes its bytes to a transport; tests then look at the jobs, toasts and error log.
// Some tests leave out the sheet and call _printReport directly. deps() hands out plain pointers
// to the fixture's objects, so no sheet may outlive the fixture.
class PrinterPickerFixture : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(server.listen());
    // Comes before buildScope, so whatever the scope reads from this variable while it is built
    // finds the test server.
    env.set("ZUNARO_API_ORIGIN", server.origin().toUtf8());
    // The scope owns the object; the fixture keeps only a pointer, to read the recorded toasts.
    feedback = &scope.set<zunaro::Feedback>(std::make_unique<testing_support::FakeFeedback>());
    testing_support::buildScope(scope, *feedback);
    // The tests need setUser and setPrintersIos of the concrete class. If the scope holds another
    // kind of session the cast gives null and the setup stops here.
    auth = dynamic_cast<zunaro::AuthProvider*>(&scope.get<zunaro::AuthSession>());
    ASSERT_NE(auth, nullptr);
    ASSERT_TRUE(device.listen());
    zunaro::NetworkPrintLimits limits;
    limits.connectTimeout = 2000ms;
    // Finishes at once instead of waiting, so pauses taken through it cost the tests no time.
    limits.sleep = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
    log = std::make_unique<zunaro::PrinterLogger>(dir.path());
    network = std::make_unique<zunaro::NetworkprintProvider>(log.get(), feedback, limits);
    zunaro::PreferencesStore::Options options;
    options.filePath = dir.filePath(QStringLiteral("prefs.json"));
    store = std::make_unique<zunaro::PreferencesStore>(options);
    localPrinters = std::make_unique<zunaro::LocalPrinterProvider>(store.get(), &local);
    errors = std::make_unique<zunaro::ErrorLogger>(dir.filePath(QStringLiteral("logs")));

    zunaro::User user;
    user.id = 1;
    user.companyId = 1;
    user.name = QStringLiteral("Maria");
    user.company.id = 1;
    // Printouts show this name in capitals and without accents, as RESTAURANTE DEMONSTRACAO in
    // their first line.
    user.company.name = QStringLiteral("Restaurante Demonstração");
    auth->setUser(user);

    window = std::make_unique<QWidget>();
    window->resize(900, 700);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  void TearDown() override {
    // Closes sheets that a test left open and lets their events run while the window and the
    // providers still exist.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* sheet = qobject_cast<BottomSheetDialog*>(top)) sheet->reject();
    }
    QCoreApplication::processEvents();
    window.reset();
  }

  // All network printers lead to the same device, so the tests tell them apart by name and paper
  // size.
  Printer networkPrinter(const QString& name, const QString& size = QStringLiteral("58mm")) {
    Printer printer;
    printer.printerType = QStringLiteral("network");
    printer.printerName = name;
    printer.printerAddress = device.host();
    printer.printerPort = QString::number(device.port());
    printer.printerSize = size;
    return printer;
  }
  static Printer bluetoothPrinter(const QString& name) {
    Printer printer;
    printer.printerType = QStringLiteral("bluetooth");
    printer.printerName = name;
    printer.printerAddress = QStringLiteral("00000000-0000-0000-0000-6622b30a117c");
    printer.printerSize = QStringLiteral("58mm");
    return printer;
  }

  void setPrinters(const QList<Printer>& networkPrinters, const QList<Printer>& bluetooth,
                   const QStringList& localNames) {
    // Works on a copy of the current user and sets it back, so everything but the printer list
    // stays as it was.
    zunaro::User user = auth->user();
    user.company.configuration.printers = networkPrinters;
    auth->setUser(user);
    auth->setPrintersIos(bluetooth);
    QStringList maps;
    for (const QString& name : localNames) {
      // Ids count up from 1, since the list grows by one on each pass. The name goes into the JSON
      // text unchanged, so it must contain no quote or backslash.
      maps << QStringLiteral(
                  R"({"id":%1,"printer_name":"%2","printer_type":"local","printer_size":"80mm"})")
                  .arg(maps.size() + 1)
                  .arg(name);
    }
    // No names give "[]", an empty list that also replaces what an earlier call stored.
    store->setString(QString::fromLatin1(zunaro::LocalPrinterProvider::kPreferenceKey),
                     u'[' + maps.join(u',') + u']');
  }

  zunaro::PrinterPickerDeps deps() {
    zunaro::PrinterPickerDeps made;
    made.auth = auth;
    made.localPrinters = localPrinters.get();
    made.transports = zunaro::PrintTransports{network.get(), &local, &bluetooth, log.get()};
    made.feedback = feedback;
    made.errorLog = errors.get();
    return made;
  }

  BottomSheetDialog* open(zunaro::PrintBuilder builder) {
    BottomSheetDialog* sheet =
        PrinterSelectionModalHelper::showWithPrint(window.get(), std::move(builder), deps());
    // An EXPECT, because ASSERT macros return without a value and this method has to return the
    // sheet.
    EXPECT_NE(sheet, nullptr);
    return sheet;
  }

  static PrinterSelectionModalWidget* bodyOf(BottomSheetDialog* sheet) {
    return sheet ? sheet->findChild<PrinterSelectionModalWidget*>() : nullptr;
  }

  // The cards once the printers are read.
  QList<zunaro::CardListPrintersToPrint*> cardsOf(BottomSheetDialog* sheet) {
    // The printers are read after the sheet opens. This waits until the provider has finished,
    // then lets one round of events run before the cards are fetched.
    PrinterSelectionModalWidget* body = bodyOf(sheet);
    if (!body) return {};
    EXPECT_TRUE(testing_support::waitUntil([&] { return !body->provider().isLoading(); }));
    QCoreApplication::processEvents();
    return body->cards();
  }

  std::vector<QString> toastsOf(zunaro::ToastOverlayTypeEnum type) const {
    std::vector<QString> out;
    for (const auto& toast : feedback->toasts) {
      if (toast.options.type == type) out.push_back(toast.message);
    }
    return out;
  }

  // Members are destroyed from the last to the first, so an object may point to those above it:
  // localPrinters goes before store and local, and network before log. The directory goes last of
  // these, after the objects that were given paths in it.
  testing_support::TempDir dir;
  testing_support::ScopedEnv env;
  standin::StandinServer server;
  zunaro::AppScope scope;
  testing_support::FakeFeedback* feedback{};
  zunaro::AuthProvider* auth{};
  FakeEscPosPrinter device;
  std::unique_ptr<zunaro::PrinterLogger> log;
  std::unique_ptr<zunaro::NetworkprintProvider> network;
  RecordingLocalPrinterService local;
  RecordingBluetoothProvider bluetooth;
  std::unique_ptr<zunaro::PreferencesStore> store;
  std::unique_ptr<zunaro::LocalPrinterProvider> localPrinters;
  std::unique_ptr<zunaro::ErrorLogger> errors;
  std::unique_ptr<QWidget> window;
};

// Makes a builder that returns fixed bytes and, if a list is given, notes each printer it was
// called for. The list must outlive the builder.
zunaro::PrintBuilder readyBytes(QByteArray bytes, QList<Printer>* asked = nullptr) {
  return [bytes, asked](Printer printer) -> QCoro::Task<QByteArray> {
    if (asked) asked->append(printer);
    // The bytes are passed as a parameter, so the coroutine keeps its own copy. Had it captured
    // them, it would read them from a lambda object that is gone once this statement ends.
    return [](QByteArray out) -> QCoro::Task<QByteArray> { co_return out; }(bytes);
  };
}

TEST_F(PrinterPickerFixture, ListsNetworkThenBluetoothThenLocalPrinters) {
  Portuguese l10n;
  Printer counter = networkPrinter(QStringLiteral("Caixa"));
  Printer kitchen = networkPrinter(QStringLiteral("EPSON TM-T20"));
  kitchen.printerCustomName = QStringLiteral("Cozinha");
  kitchen.printLocale = zunaro::PrintLocaleEnum::kitchen;
  // Given a custom name equal to its printer name, to show that the card does not repeat it.
  Printer same = bluetoothPrinter(QStringLiteral("MPT-II"));
  same.printerCustomName = QStringLiteral("MPT-II");
  setPrinters({counter, kitchen}, {same, bluetoothPrinter(QStringLiteral("Bar"))},
              {QStringLiteral("Balcão USB")});
  BottomSheetDialog* sheet = open(readyBytes("x"));
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->isVisible());
  const auto cards = cardsOf(sheet);
  QStringList firstTexts;
  // The first text is the name the user sees: the custom name if there is one, else the printer's
  // own.
  for (const auto* card : cards) firstTexts << card->texts().value(0);
  EXPECT_EQ(firstTexts,
            (QStringList{"Caixa", "Cozinha", "MPT-II", "Bar", QStringLiteral("Balcão USB")}));
  // A custom name equal to the printer's name shows once; another one shows
  // the printer's name under it.
  EXPECT_EQ(cards[1]->texts().value(1), QStringLiteral("EPSON TM-T20"));
  EXPECT_NE(cards[2]->texts().value(1), QStringLiteral("MPT-II"));
  EXPECT_FALSE(bodyOf(sheet)->loading()->isLoading());
  QCoreApplication::processEvents();
  const QString picture = QDir::temp().filePath(QStringLiteral("printer_picker_sheet.png"));
  window->grab().save(picture);
  sheet->grab().save(picture);
  EXPECT_TRUE(feedback->toasts.empty());
}

TEST_F(PrinterPickerFixture, WithoutAnyPrinterItWarnsAndCloses) {
  Portuguese l10n;
  setPrinters({}, {}, {});
  int built = 0;
  BottomSheetDialog* sheet = open([&built](Printer) -> QCoro::Task<QByteArray> {
    // Counts calls, to show that no document is built when there is no printer to choose.
    ++built;
    return [](QByteArray out) -> QCoro::Task<QByteArray> { co_return out; }("x");
  });
  // The sheet closes by itself and may be deleted while the test waits; the guard then turns null,
  // where a plain pointer would dangle.
  QPointer<BottomSheetDialog> guard(sheet);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !guard || !guard->isVisible(); }));
  const auto warnings = toastsOf(zunaro::ToastOverlayTypeEnum::warn);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], zunaro::Translations::tr(QStringLiteral("nenhuma_impressora_cadastrada")));
  EXPECT_EQ(built, 0);
  // Nothing even opened a connection to the device.
  EXPECT_EQ(device.connections(), 0);
}

TEST_F(PrinterPickerFixture, AChoiceClosesTheSheetThenBuildsForThatPrinter) {
  Portuguese l10n;
  setPrinters({networkPrinter(QStringLiteral("Caixa 80"), QStringLiteral("80mm")),
               networkPrinter(QStringLiteral("Caixa 58"))},
              {}, {});
  // Declared before the builder, which captures it by reference, and null until open() returns.
  BottomSheetDialog* sheet = nullptr;
  // Starts as true, so the check below also fails if the builder never runs.
  bool visibleWhileBuilding = true;
  QList<Printer> asked;
  zunaro::ReportsToPrint reports(auth, feedback, [] { return order_documents_test::printedAt(); });
  sheet = open([&](Printer printer) -> QCoro::Task<QByteArray> {
    visibleWhileBuilding = sheet && sheet->isVisible();
    asked.append(printer);
    zunaro::CashRegisterSummary summary;
    // Comes out as "VENDAS EM DINHEIRO......R$ 12,50": 18 characters, 6 dots and 8 characters make
    // 32, the full line on 58mm paper. So the report was laid out for the chosen printer and not
    // for the 80mm one.
    summary.cashSales = 12.5;
    return reports.generateCashRegisterReport(auth->user().company.name, printer, std::nullopt,
                                              summary, auth->user().name);
  });
  QPointer<BottomSheetDialog> guard(sheet);
  const auto cards = cardsOf(sheet);
  ASSERT_EQ(cards.size(), 2);
  // Picks the second card, so that code which simply took the first printer would fail.
  QTest::mouseClick(cards[1]->printButton(), Qt::LeftButton);
  // Checked straight after the click, without waiting: the sheet closes during the click itself.
  EXPECT_TRUE(!guard || !guard->isVisible());
  // The printer counts a job when it connects; its bytes are whole once the
  // sender closes it.
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return device.jobs().size() == 1 && device.jobs()[0].complete; }));
  EXPECT_FALSE(visibleWhileBuilding);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0].printerName, QStringLiteral("Caixa 58"));
  const auto decoded = testing_support::decodeEscPos(device.jobs()[0].bytes);
  ASSERT_TRUE(decoded.ok()) << decoded.error.toStdString();
  const QStringList lines = decoded.lines();
  EXPECT_EQ(lines.value(0), QStringLiteral("RESTAURANTE DEMONSTRACAO"));
  EXPECT_EQ(lines.value(4), QStringLiteral("USUARIO: MARIA"));
  EXPECT_TRUE(lines.contains(QStringLiteral("VENDAS EM DINHEIRO......R$ 12,50")));
  EXPECT_TRUE(device.jobs()[0].complete);
  // The picker has closed: only the toast tells the user the job went.
  ASSERT_TRUE(testing_support::waitUntil([&] { return !feedback->toasts.empty(); }));
  EXPECT_EQ(toastsOf(zunaro::ToastOverlayTypeEnum::ok),
            std::vector<QString>{QStringLiteral("Impressão concluída em Caixa 58")});
  // Together with the check above, this rules out a toast of any other kind.
  EXPECT_EQ(feedback->toasts.size(), 1u);
}

TEST_F(PrinterPickerFixture, EachPrintoutReachesThePrinterWhole) {
  Portuguese l10n;
  // On 80mm paper a full line has 48 characters, which the check of the amounts below relies on.
  const Printer printer = networkPrinter(QStringLiteral("Caixa"), QStringLiteral("80mm"));
  zunaro::ReportsToPrint reports(auth, feedback, [] { return order_documents_test::printedAt(); });
  zunaro::ReportPrintouts::Rows products{QVariantMap{
      {"name", QStringLiteral("Pizza")}, {"amount", 3.0}, {"value", 45.0}, {"stock", 2}}};
  zunaro::ReportPrintouts::Rows methods{QVariantMap{
      {"name", QStringLiteral("Pix")}, {"value", 45.0}, {"count", 3}, {"percentage", 100.0}}};
  struct Case {
    // The title the printout must show in its second line, below the company's name.
    const char* title;
    zunaro::PrintBuilder builder;
  };
  const QString company = QStringLiteral("Restaurante Demonstração");
  const QString user = QStringLiteral("Maria");
  const std::vector<Case> cases{
      {"RESUMO DO CAIXA",
       [&](Printer p) {
         return reports.generateCashRegisterReport(company, p, std::nullopt, {}, user);
       }},
      {"PRODUTOS MAIS VENDIDOS",
       [&](Printer p) {
         return reports.generateBestSellerReport(company, p, products, user, 3, 45);
       }},
      {"ESTOQUE BAIXO",
       [&](Printer p) { return reports.generateLowStockReport(company, p, products, user); }},
      {"TOTAL POR FORMA DE PAGAMENTO",
       [&](Printer p) {
         return reports.generatePaymentPerMethodReport(company, methods, p, 3, user, 45);
       }},
      {"RELATORIO DE VENDAS",
       [&](Printer p) { return reports.generateSalesReport(company, p, user, {}); }},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].title);
    // Runs the print path without a sheet, from the builder to the transport.
    testing_support::drive(
        PrinterSelectionModalProvider::_printReport(printer, cases[i].builder, deps()));
    // The device keeps its earlier jobs, so printout i is complete when there are i + 1 jobs and
    // the last one has been closed by the sender.
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return device.jobs().size() == i + 1 && device.jobs()[i].complete; }));
    const QByteArray& bytes = device.jobs()[i].bytes;
    // The length is given so that the bytes are taken by count. This start and the end checked
    // below, five line feeds and the ESC/POS paper cut, show that neither end of the job was lost.
    EXPECT_TRUE(bytes.startsWith(QByteArray("\x1b\x74\x10", 3)));
    EXPECT_TRUE(bytes.endsWith(QByteArray("\n\n\n\n\n\x1d\x56\x30", 8)));
    const auto decoded = testing_support::decodeEscPos(bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error.toStdString();
    EXPECT_EQ(decoded.lines().value(0), QStringLiteral("RESTAURANTE DEMONSTRACAO"));
    EXPECT_EQ(decoded.lines().value(1), QString::fromLatin1(cases[i].title));
    for (const auto& line : decoded.of(Kind::line)) {
      if (line.text.contains(QStringLiteral("R$"))) {
        // A line with an amount is filled up to the paper's full width, which puts the amounts at
        // the right edge.
        EXPECT_EQ(line.text.size(), 48);
      }
    }
  }
  // One confirmation per printout, and nothing else.
  EXPECT_EQ(toastsOf(zunaro::ToastOverlayTypeEnum::ok),
            std::vector<QString>(cases.size(), QStringLiteral("Impressão concluída em Caixa")));
  EXPECT_EQ(feedback->toasts.size(), cases.size());
}

// One row of the failure table. Its arrange function works on the fixture from outside, which is
// why the fixture's members are public; an empty one means there is nothing to prepare.
struct FailureCase {
  const char* name;
  QString type;
  std::function<void(PrinterPickerFixture&)> arrange;
  zunaro::PrintBuilder builder;
  QString toast;  // the one error toast, or empty: none
  bool logged;    // an error-log entry was written
  int sent;       // jobs that reached a transport
};

// Adds nothing to the fixture; it only gives the failure tests a suite name of their own.
class PrinterPickerFailures : public PrinterPickerFixture {};

TEST_F(PrinterPickerFailures, EveryFailureIsToldOnceAndEmptyBytesAreNotSent) {
  Portuguese l10n;
  // The picker puts this heading before the reason of a failure; the reason starts on a new line
  // after one space.
  const QString prefix =
      zunaro::Translations::tr(QStringLiteral("erro_impressao")) + QStringLiteral("\n ");
  // Only a document that could not be built goes to the error log. A transport's refusal gives a
  // toast but no such entry, and empty bytes or a missing builder end the job with neither.
  const std::vector<FailureCase> cases{
      {"empty bytes are not sent",
       QStringLiteral("local"),
       {},
       readyBytes(QByteArray()),
       {},
       false,
       0},
      {"a builder that throws",
       QStringLiteral("local"),
       {},
       [](Printer) -> QCoro::Task<QByteArray> { throw std::runtime_error("sem dados do caixa"); },
       prefix + QStringLiteral("sem dados do caixa"),
       true,
       0},
      {"a builder task that throws",
       QStringLiteral("bluetooth"),
       {},
       [](Printer) -> QCoro::Task<QByteArray> {
         return []() -> QCoro::Task<QByteArray> {
           // The co_return below is never reached, but it makes this lambda a coroutine. The
           // exception is therefore kept in the task and appears when the task is awaited, whereas
           // in the row before it leaves the builder call itself.
           throw std::runtime_error("relatório indisponível");
           co_return QByteArray();
         }();
       },
       prefix + QStringLiteral("relatório indisponível"),
       true,
       0},
      {"no builder at all", QStringLiteral("local"), {}, zunaro::PrintBuilder(), {}, false, 0},
      {"a local printer that refuses the job", QStringLiteral("local"),
       [](PrinterPickerFixture& f) { f.local.failWith(QStringLiteral("fila pausada")); },
       readyBytes("doc\n"), prefix + QStringLiteral("fila pausada"), false, 0},
      {"a Bluetooth failure", QStringLiteral("bluetooth"),
       [](PrinterPickerFixture& f) { f.bluetooth.failWith(QStringLiteral("sem conexão")); },
       readyBytes("doc\n"), prefix + QStringLiteral("sem conexão"), false, 0},
      {"the local job goes through",
       QStringLiteral("local"),
       {},
       readyBytes("doc\n"),
       {},
       false,
       1},
      {"the Bluetooth job goes through",
       QStringLiteral("bluetooth"),
       {},
       readyBytes("doc\n"),
       {},
       false,
       1},
  };
  for (const FailureCase& row : cases) {
    SCOPED_TRACE(row.name);
    feedback->toasts.clear();
    // Takes back the failure set by an earlier row; this must happen before the row's own arrange
    // function runs.
    local.failWith(std::nullopt);
    bluetooth.failWith(std::nullopt);
    // The recorded jobs add up over the rows, so only the difference counts. In the last row there
    // is 1 job before and 2 after, which gives 1 sent.
    const size_t before = local.jobs().size() + bluetooth.jobs().size();
    if (row.arrange) row.arrange(*this);
    Printer printer = row.type == QStringLiteral("local")
                          ? Printer{}
                          : bluetoothPrinter(QStringLiteral("MPT-II"));
    printer.printerType = row.type;
    // The local printer starts out as a blank Printer and gets its name here.
    if (printer.printerName.isEmpty()) printer.printerName = QStringLiteral("EPSON TM-T20");
    testing_support::drive(
        PrinterSelectionModalProvider::_printReport(printer, row.builder, deps()));
    EXPECT_EQ(int(local.jobs().size() + bluetooth.jobs().size() - before), row.sent);
    const auto shown = toastsOf(zunaro::ToastOverlayTypeEnum::error);
    if (row.toast.isEmpty()) {
      // The message after << is evaluated only when the check fails, so front() is not called on
      // an empty list.
      EXPECT_TRUE(shown.empty()) << shown.front().toStdString();
    } else {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0], row.toast);
    }
    const QString logText = QString::fromUtf8(testing_support::readFile(errors->filePath()));
    EXPECT_EQ(logText.contains(QStringLiteral("Falha ao montar o documento")), row.logged)
        << logText.toStdString();
    // Otherwise the next rows would find this row's entry and seem to have logged a failure
    // themselves.
    if (row.logged) QFile::remove(errors->filePath());
  }
}

TEST_F(PrinterPickerFailures, ANetworkPrinterThatIsOffIsToldByItsTransportOnly) {
  Portuguese l10n;
  // The device now turns connections away, so the bytes are built but cannot be delivered.
  device.setMode(FakeEscPosPrinter::Mode::refuse);
  testing_support::drive(PrinterSelectionModalProvider::_printReport(
      networkPrinter(QStringLiteral("Caixa")), readyBytes("doc\n"), deps()));
  const auto shown = toastsOf(zunaro::ToastOverlayTypeEnum::error);
  ASSERT_EQ(shown.size(), 1u);
  // The network transport reports the failure in its own words. A toast with the picker's heading
  // would mean that the picker had spoken, and the count above rules out both speaking.
  EXPECT_FALSE(shown[0].startsWith(zunaro::Translations::tr(QStringLiteral("erro_impressao")) +
                                   QStringLiteral("\n ")))
      << shown[0].toStdString();
}

}  // namespace
}  // namespace printer_picker_test
