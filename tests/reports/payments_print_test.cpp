// The payments-per-method report printed as a user prints it: the report
// searched against the stand-in, its print button, the printer picker's
// network printer (a fake one on loopback), and the bytes that printer
// received decoded back to the lines of the printout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <chrono>
#include <memory>

#include "main/app_scope.h"
#include "pages/reports/payment_per_method/report_payment_per_method_screen.h"
#include "provider/auth_provider.h"
#include "provider/printer_selection_modal_provider.h"
#include "service/api/api.h"
#include "singleton/configurations_singleton.h"
#include "standin_report_routes.h"
#include "standin_server.h"
#include "support/esc_pos_decoder.h"
#include "support/fake_esc_pos_printer.h"
#include "support/fake_feedback.h"
#include "support/host_fixture.h"
#include "support/scope_setup.h"
#include "support/standin_scope_fixture.h"
#include "support/test_support.h"
#include "translations/localization_scope.h"
#include "utils/logging/error_logger.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/print/card_list_printers_to_print.h"
#include "widgets/print/printer_selection_modal_widget.h"

namespace payments_print_test {
namespace {

using namespace std::chrono_literals;

// Signed in through the stand-in as the demo owner, with one network
// printer of 80 mm on loopback in the company's configuration.
class PaymentsPrintout : public ::testing::Test {
 protected:
  // A failed ASSERT here skips the test body, but TearDown() still runs, so TearDown() must not
  // rely on anything set up below. The order counts: servers listen before their addresses are
  // used, and the API origin is in the environment before the scope is built.
  void SetUp() override {
    // The expected printout has Portuguese words and Brazilian money, so the language is fixed
    // rather than taken from the machine.
    l10n.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    l10n.setContextProbe([] { return true; });
    ASSERT_TRUE(server.listen());
    env.set("ZUNARO_API_ORIGIN", server.origin().toUtf8());
    // Logs and preferences go into the temporary folder, which keeps the test away from the files
    // of a real user.
    scope.set<zunaro::ErrorLogger>(
        std::make_unique<zunaro::ErrorLogger>(dir.filePath(QStringLiteral("logs"))));
    scope.set<zunaro::ConfigurationsSingleton>(
        testing_support::preferencesAt(dir.filePath(QStringLiteral("preferences.json"))));
    // The scope owns the fake; this pointer is only borrowed, to read the recorded alerts at the
    // end of the test.
    feedback = &scope.set<zunaro::Feedback>(std::make_unique<testing_support::FakeFeedback>());
    testing_support::buildScope(scope, *feedback);
    scope.get<zunaro::Api>().setTimeouts({3000ms, 3000ms, 3000ms});
    scope.get<zunaro::Api>().initialize();
    // The scope hands out the session by its base type, and login needs the concrete provider. The
    // cast gives null if another implementation is registered, hence the check before use.
    auth = dynamic_cast<zunaro::AuthProvider*>(&scope.get<zunaro::AuthSession>());
    ASSERT_NE(auth, nullptr);
    zunaro::JsonObject body;
    body["email"] = "dono@zunaro.test";
    body["password"] = "Dono123";
    testing_support::drive(auth->login(zunaro::Json(body)));
    ASSERT_TRUE(auth->isSignedIn());

    ASSERT_TRUE(device.listen());
    // Comes after the login because it changes the configuration held by the signed-in session,
    // and after listen() because it needs the port of the fake printer.
    testing_support::useOneNetworkPrinter(*auth, device.host(), device.port());
  }

  // Closes sheets that a failed test left open while the scope and the servers still exist, since
  // the fixture's members are destroyed only after this returns.
  void TearDown() override {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* sheet = qobject_cast<zunaro::BottomSheetDialog*>(top)) sheet->reject();
    }
    QCoreApplication::processEvents();
  }

  // Gives null until a sheet is on screen, which lets the test poll it. Hidden sheets are passed
  // over because a top-level widget can exist without being shown.
  static zunaro::BottomSheetDialog* shownSheet() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* sheet = qobject_cast<zunaro::BottomSheetDialog*>(top);
      if (sheet && sheet->isVisible()) return sheet;
    }
    return nullptr;
  }

  // Members are destroyed in reverse order, so the scope goes before the server it talks to, the
  // environment, the temporary folder with its logs and the translations. Keep the scope below
  // them.
  zunaro::LocalizationScope l10n;
  testing_support::TempDir dir;
  testing_support::ScopedEnv env;
  standin::StandinServer server;
  zunaro::AppScope scope;
  testing_support::FakeFeedback* feedback{};
  zunaro::AuthProvider* auth{};
  testing_support::FakeEscPosPrinter device;
};

TEST_F(PaymentsPrintout, PrintsThroughThePickerToTheNetworkPrinter) {
  QJsonArray rows;
  // The counts add up to 6 and the values to 50, so the shares are 30 / 50 = 60% and twice 10 / 50
  // = 20%. The null name leaves the key out of the row altogether.
  const QList<std::tuple<const char*, int, double>> methods{
      {"Pix", 3, 30.0}, {"Cartão de crédito", 2, 10.0}, {nullptr, 1, 10.0}};
  for (const auto& [name, count, value] : methods) {
    QJsonObject row{{QStringLiteral("total_payments"), count},
                    {QStringLiteral("total_value"), value}};
    if (name) row.insert(QStringLiteral("name"), QString::fromUtf8(name));
    rows.append(row);
  }
  // The seed has to be in place before the search button is clicked, as the rows come with the
  // answer to that search.
  server.findChild<standin::StandinReports*>()->setSeed(
      QStringLiteral("reports/payment-method"), QJsonObject{{QStringLiteral("rows"), rows}});

  auto screen = std::make_unique<zunaro::ReportPaymentPerMethodScreen>(
      scope.get<zunaro::Api>(), feedback, auth, zunaro::ToolbarDeps{},
      std::function<zunaro::ClientListDeps()>{}, zunaro::PrinterPickerDeps::fromScope(scope));
  screen->resize(1280, 1000);
  screen->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
  QTest::mouseClick(screen->searchButton(), Qt::LeftButton);
  // The loading flag is also false before a search begins, so the page must show its content as
  // well.
  ASSERT_TRUE(testing_support::waitUntil([&] {
    return !screen->searchButton()->options().isLoading &&
           screen->shown() == zunaro::ReportPage::Shown::Content;
  }));
  QCoreApplication::processEvents();
  ASSERT_TRUE(screen->printButton()->isVisible());

  // The print button opens the picker; its one printer prints.
  QTest::mouseClick(screen->printButton(), Qt::LeftButton);
  zunaro::BottomSheetDialog* sheet = nullptr;
  // The condition stores what it finds, so the sheet is set once the wait succeeds.
  ASSERT_TRUE(testing_support::waitUntil([&] { return (sheet = shownSheet()) != nullptr; }));
  auto* picker = sheet->findChild<zunaro::PrinterSelectionModalWidget*>();
  ASSERT_NE(picker, nullptr);
  // The cards are counted only after the provider has finished loading its printers.
  ASSERT_TRUE(testing_support::waitUntil([&] { return !picker->provider().isLoading(); }));
  QCoreApplication::processEvents();
  ASSERT_EQ(picker->cards().size(), 1);
  QTest::mouseClick(picker->cards()[0]->printButton(), Qt::LeftButton);
  // A job can be listed while its bytes are still arriving, so the wait goes on until it is marked
  // complete; decoding earlier could cut the printout short.
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return !device.jobs().empty() && device.jobs()[0].complete; }, 10000));

  const auto decoded = testing_support::decodeEscPos(device.jobs()[0].bytes);
  ASSERT_TRUE(decoded.ok()) << decoded.error.toStdString();
  const QStringList lines = decoded.lines();
  const std::string all = lines.join(u'|').toStdString();
  EXPECT_EQ(lines.value(1), QStringLiteral("TOTAL POR FORMA DE PAGAMENTO")) << all;
  // The totals, then the methods in their order, each with its money,
  // count and share on 48 columns; the one without a name as "not informed".
  const QStringList expected{
      QStringLiteral("PAGAMENTOS.....................................6"),
      QStringLiteral("VALOR BRUTO.............................R$ 50,00"),
      QStringLiteral("PIX"),
      QStringLiteral("VALOR...................................R$ 30,00"),
      QStringLiteral("QUANTIDADE.....................................3"),
      QStringLiteral("Percentual................................60,00%"),
      QStringLiteral("CARTAO DE CREDITO"),
      QStringLiteral("VALOR...................................R$ 10,00"),
      QStringLiteral("QUANTIDADE.....................................2"),
      QStringLiteral("Percentual................................20,00%"),
      QStringLiteral("NAO INFORMADA"),
      QStringLiteral("QUANTIDADE.....................................1"),
      QStringLiteral("Percentual................................20,00%"),
  };
  // Each search starts after the previous match, which checks the order and makes the two equal
  // 20,00% lines match two different places. Other lines may stand between. After a miss the start
  // stays put, so the remaining lines are still checked.
  qsizetype from = 0;
  for (const QString& line : expected) {
    const qsizetype at = lines.indexOf(line, from);
    EXPECT_GE(at, 0) << line.toStdString() << " in " << all;
    if (at >= 0) from = at + 1;
  }
  // The search above would not notice an extra method, so the number of share lines is checked as
  // well.
  EXPECT_EQ(lines.filter(QStringLiteral("Percentual")).size(), 3) << all;
  // One click must send one job, not a second copy.
  EXPECT_EQ(device.jobs().size(), 1u);
  EXPECT_TRUE(feedback->errorAlerts.empty());
}

}  // namespace
}  // namespace payments_print_test
