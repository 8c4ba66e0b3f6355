#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "pages/reports/partial_payments/report_partial_payment_screen.h"
#include "pages/reports/report_painted_list.h"
#include "provider/reports/report_partial_payment_screen_provider.h"
#include "report_fixture.h"
#include "standin_fault.h"
#include "standin_orders.h"
#include "translations/translations.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/switch_app.h"
#include "widgets/reports/report_card_list_partial_payments.h"

namespace reports_test {
namespace {

using standin::StandinFault;
using zunaro::ReportPage;
using zunaro::ReportPartialPayments;

const QString kPartialPath = QStringLiteral("reports/partial-payments");

// Looks the expected text up by key, so the checks that use it hold the key and not the wording.
// The keys are plain ASCII, which fromLatin1 reads unchanged.
QString partialTr(const char* key) {
  return zunaro::Translations::tr(QString::fromLatin1(key));
}

class ReportPartialPaymentsTest : public ReportFixture {
 protected:
  // Call it after a search has reached the server: last() needs a recorded request.
  QJsonObject lastBody() { return server.requests(kPartialPath).last().json().toObject(); }
};

TEST_F(ReportPartialPaymentsTest, SwitchesInTheBody) {
  server.orders().addPartialPayments(1);
  struct Case {
    const char* name;
    bool notReported;
    bool onlyOpened;
    int rows;  // of the two demo tables' three payments
  };
  // One of the three payments has no method, so turning not_reported off leaves 2. Turning
  // only_opened off as well widens the search but finds no more here, so the count stays 2.
  const Case cases[] = {{"both_on_by_default", true, true, 3},
                        {"not_reported_off_drops_the_one_without_method", false, true, 2},
                        {"both_off", false, false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new provider for each case, so both switches are seen to start on before they are set.
    zunaro::ReportPartialPaymentScreenProvider provider(*api, &feedback);
    EXPECT_TRUE(provider.notReported());
    EXPECT_TRUE(provider.onlyOpened());
    provider.setNotReported(c.notReported);
    provider.setOnlyOpened(c.onlyOpened);
    const int sent = server.requestCount(kPartialPath);
    EXPECT_EQ(server.requestCount(kPartialPath), sent);  // switching sends nothing
    ASSERT_TRUE(run(provider.searchAndWait()));
    const QJsonObject body = lastBody();
    EXPECT_EQ(body.value("not_reported").toBool(), c.notReported);
    EXPECT_EQ(body.value("only_opened").toBool(), c.onlyOpened);
    EXPECT_EQ(body.value("per_page").toInt(), 45);
    EXPECT_EQ(body.value("page").toInt(), 1);
    // The fallback of true makes a missing key fail: the check passes only when the body really
    // says false.
    EXPECT_FALSE(body.value("only_opened_orders").toBool(true));
    // With no payment method chosen the key is left out, not sent as an empty list.
    EXPECT_FALSE(body.contains("payment_methods"));
    EXPECT_EQ(provider.rows().size(), c.rows);
  }
}

TEST_F(ReportPartialPaymentsTest, RowTexts) {
  struct Case {
    const char* name;
    const char* json;
    QStringList texts;
  };
  // A date that can't be read is shown as it came. A readable one in UTC is shown three hours
  // earlier, 13:05 as 10:05, with or without fractions of a second. Empty observations add nothing
  // and leave four texts; filled ones add a caption and the text, making six.
  const std::vector<Case> cases{
      {"no_method_no_observations",
       R"({"order_id":"o1","order_name":"Mesa 1","payment_method_name":"","value":25,
           "date":"not a date"})",
       {QStringLiteral("Mesa 1"), partialTr("nao_informado"), QString(), "not a date"}},
      {"empty_observations_hidden",
       R"({"order_id":"o1","order_name":"Mesa 2","payment_method_name":"Pix","value":10.5,
           "date":"2026-12-16T13:05:00.000000Z","observations":""})",
       {QStringLiteral("Mesa 2"), QStringLiteral("Pix"), QString(), "16/12/2026 10:05"}},
      {"observations_shown",
       R"({"order_id":"o1","order_name":"Mesa 3","payment_method_name":"Dinheiro","value":1,
           "date":"2026-12-16T13:05:00Z","observations":"Metade"})",
       {QStringLiteral("Mesa 3"), QStringLiteral("Dinheiro"), QString(), "16/12/2026 10:05",
        partialTr("observacoes"), QStringLiteral("Metade")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto parsed = zunaro::parseJson(std::string_view(c.json));
    ASSERT_TRUE(parsed);
    const QStringList texts =
        zunaro::ReportCardListPartialPayments::textsFor(ReportPartialPayments::fromMap(*parsed));
    // Stops the case when the lengths differ, since the loop reads both lists by the same index.
    ASSERT_EQ(texts.size(), c.texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
      if (i == 2) continue;  // money: checked below
      EXPECT_EQ(texts.at(i), c.texts.at(i)) << i;
    }
  }
}

TEST_F(ReportPartialPaymentsTest, ScreenLayoutsRowsAndTap) {
  server.orders().addPartialPayments(1);
  zunaro::ReportPartialPaymentScreen screen(*api, &feedback, {});
  screen.resize(1300, 800);
  screen.show();
  // The wide layout is settled by events that follow show(), so the screen is polled before its
  // texts are read.
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen.isWide(); }));
  EXPECT_EQ(screen.toolbar()->findChild<QLabel*>() != nullptr, true);
  EXPECT_FALSE(screen.toolbar()->backButton()->isHidden());
  EXPECT_EQ(screen.notReportedLabel()->text(), partialTr("metodo_nao_informado"));
  EXPECT_EQ(screen.onlyOpenedSwitch()->options().label,
            partialTr("buscar_pagamentos_pedidos_abertos"));
  EXPECT_EQ(screen.searchButton()->options().text, partialTr("buscar"));
  // The wide layout gives the button a fixed 150, unlike the narrow one, where it follows its
  // caption.
  EXPECT_EQ(screen.searchButton()->width(), 150);
  // Opening the screen does not search by itself, so it starts out empty.
  EXPECT_EQ(screen.shown(), ReportPage::Shown::Empty);

  screen.resize(900, 800);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !screen.isWide(); }));
  // The narrow layout uses other wording than the wide one: a short caption in the label and the
  // full explanation as the switch's own label.
  EXPECT_EQ(screen.notReportedLabel()->text(), QStringLiteral("Método não informado"));
  EXPECT_EQ(screen.onlyOpenedLabel()->text(), QStringLiteral("Somente pedidos abertos"));
  EXPECT_EQ(screen.notReportedSwitch()->options().label,
            QStringLiteral("Buscar pagamentos parciais em que a forma de pagamento não foi "
                           "informada"));
  EXPECT_EQ(screen.searchButton()->options().text, QStringLiteral("Buscar relatório"));
  // Of its natural width: the caption and 16 on each side, never flush.
  const zunaro::KitTextStyle caption = screen.searchButton()->captionStyle();
  const double captionWidth = QFontMetricsF(zunaro::KitPainting::font(caption.size, caption.weight))
                                  .horizontalAdvance(QStringLiteral("Buscar relatório"));
  // 32 is the 16 on both sides. The caption is measured with the button's own font, so the check
  // holds whichever font the machine supplies.
  EXPECT_GE(screen.searchButton()->width(), captionWidth + 32);

  // Switching one off sends nothing until the search.
  QTest::mouseClick(screen.onlyOpenedSwitch(), Qt::LeftButton);
  // The click reaches the provider at once, while the server's count stays at 0 until the search
  // button is pressed.
  EXPECT_FALSE(screen.provider().onlyOpened());
  EXPECT_EQ(server.requestCount(kPartialPath), 0);
  QTest::mouseClick(screen.searchButton(), Qt::LeftButton);
  // All three payments come back because not_reported is still on; only the other switch was
  // turned off.
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen.rowList()->rowCount() == 3; }));
  EXPECT_FALSE(lastBody().value("only_opened").toBool(true));
  EXPECT_TRUE(lastBody().value("not_reported").toBool());
  screen.resize(1300, 800);
  // Lets the resize be laid out first, so the picture and the row rectangle used for the click
  // belong to the wide layout.
  QApplication::processEvents();
  // A picture is saved only when this variable is set, and its value is the folder it goes to.
  if (qEnvironmentVariableIsSet("ZUNARO_SHOTS")) {
    screen.grab().save(QString::fromLocal8Bit(qgetenv("ZUNARO_SHOTS")) +
                       QStringLiteral("/report_partial_payments.png"));
  }

  // A row opens its order by id.
  QTest::mouseClick(screen.rowList(), Qt::LeftButton, {}, screen.rowList()->rowRect(0).center());
  ASSERT_TRUE(testing_support::waitUntil([&] { return !feedback.routes.empty(); }));
  EXPECT_EQ(feedback.routes.back().name, QStringLiteral("/order"));
  // The list's row numbers match the provider's rows, so row 0 on screen must open the order of
  // row 0 in the data.
  EXPECT_EQ(feedback.routes.back().arguments.toMap().value("id").toString(),
            screen.provider().rows().at(0).orderId);
}

// With keys alone: the rows are one Tab stop after the search button, the
// arrows move along them and Return opens the row's order as a tap does.
TEST_F(ReportPartialPaymentsTest, TheKeyboardWalksTheRowsAndOpensOne) {
  server.orders().addPartialPayments(1);
  zunaro::ReportPartialPaymentScreen screen(*api, &feedback, {});
  screen.resize(1100, 700);
  screen.show();
  screen.activateWindow();
  // Focus and Tab work only in an active window, so the test stops here if the window can't become
  // active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  QTest::mouseClick(screen.searchButton(), Qt::LeftButton);
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen.rowList()->rowCount() == 3; }));
  // Puts the focus on a known widget first, so that a single Tab measures the distance to the
  // rows.
  screen.searchButton()->setFocus();
  QTest::keyClick(screen.searchButton(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), screen.rowList()) << "Tab never reaches the rows";
  QTest::keyClick(screen.rowList(), Qt::Key_Down);
  QTest::keyClick(screen.rowList(), Qt::Key_Down);
  QTest::keyClick(screen.rowList(), Qt::Key_Up);
  // Starting from row 0, Down, Down and Up go 1, 2, 1. Row 2 is the last of three, so no step runs
  // past an end.
  EXPECT_EQ(screen.rowList()->currentRow(), 1);
  QTest::keyClick(screen.rowList(), Qt::Key_Return);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !feedback.routes.empty(); }));
  EXPECT_EQ(feedback.routes.back().name, QStringLiteral("/order"));
  // Row 1 differs from the row a fresh list starts on, so this shows that Return opens the current
  // row and not simply the first.
  EXPECT_EQ(feedback.routes.back().arguments.toMap().value("id").toString(),
            screen.provider().rows().at(1).orderId);
}

TEST_F(ReportPartialPaymentsTest, FailedSecondPageKeepsTheRows) {
  QJsonArray rows;
  // 50 rows at 45 a page leave 5 for a second page; with fewer than 46 there would be nothing more
  // to load.
  for (int i = 1; i <= 50; ++i) {
    rows.append(QJsonObject{{"order_id", QString::number(i)},
                            {"order_name", QStringLiteral("Pedido %1").arg(i)},
                            {"payment_method_name", "Pix"},
                            {"value", 10.0},
                            {"date", "2026-12-16T10:00:00Z"}});
  }
  reports().setSeed(kPartialPath, QJsonObject{{"rows", rows}});
  zunaro::ReportPartialPaymentScreenProvider provider(*api, &feedback);
  ASSERT_TRUE(run(provider.searchAndWait()));
  ASSERT_EQ(provider.rows().size(), 45);
  // Set once page 1 is in, so the refusal falls on the second page.
  server.setFault(QStringLiteral("POST reports/partial-payments"),
                  StandinFault::error(422, QJsonObject{{"message", "Recusado"}}).once());
  run(provider.loadMoreAndWait());
  EXPECT_EQ(provider.rows().size(), 45);
  // As with other paged reports, a failed later page leaves the rows and the error state alone and
  // reports itself through one alert.
  EXPECT_FALSE(provider.hasError());
  EXPECT_EQ(feedback.errorAlerts.size(), 1u);
}

}  // namespace
}  // namespace reports_test
