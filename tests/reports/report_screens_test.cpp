/*
 * Drives the profit-by-item and client-ranking screens through their widgets against the fixture's
 * test server. A click on the search button posts the filters, the page moves from Empty through
 * Skeleton to Content or Error, and scrolling to the end fetches the next page. Alerts, toasts and
 * opened routes are recorded in the fixture's feedback object, where the tests read them back.
 * Replies arrive through the event loop, so a test waits for a state or row count before it checks
 * anything else, and seeds and faults must be in place before the click that is to meet them.
 */
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "pages/reports/client_ranking/report_client_ranking_screen.h"
#include "pages/reports/profit_by_item/report_profit_by_item_screen.h"
#include "provider/reports/report_client_ranking_screen_provider.h"
#include "provider/reports/report_profit_by_item_screen_provider.h"
#include "report_fixture.h"
#include "standin_fault.h"
#include "translations/translations.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_icon_button.h"
#include "pages/reports/report_painted_list.h"
#include "widgets/reports/report_card_list_client_ranking.h"
#include "widgets/reports/report_card_profit_by_item.h"

namespace reports_test {
namespace {

using standin::StandinFault;
using zunaro::ReportPage;
using zunaro::ReportProfitByItem;

// The same path looks up the server's recorded requests and the seeds; a fault needs the method in
// front of it, as in "POST reports/profit-by-item".
const QString kScreenProfitPath = QStringLiteral("reports/profit-by-item");
const QString kScreenRankingPath = QStringLiteral("reports/client-ranking");

QString trKey(const char* key) {
  return zunaro::Translations::tr(QString::fromLatin1(key));
}

// Does nothing unless ZUNARO_SHOTS names a directory. The result of save is dropped, so a
// directory that does not exist yields no picture and no failure either.
void saveShot(QWidget& widget, const QString& name) {
  if (!qEnvironmentVariableIsSet("ZUNARO_SHOTS")) return;
  widget.grab().save(QString::fromLocal8Bit(qgetenv("ZUNARO_SHOTS")) + u'/' + name);
}

class ReportScreensTest : public ReportFixture {
 protected:
  // Goes through the button rather than the provider, so whatever the button does with a press
  // while busy is tested too.
  void click(ReportPage& page) { QTest::mouseClick(page.searchButton(), Qt::LeftButton); }
  // Scrolls the page to its end, as the user does to reach the next page.
  // The page's height follows the rows one layout pass later, so wait for the bar's range
  // before moving it: a move to a maximum of 0 is no move at all.
  void scrollToEnd(ReportPage& page) {
    QScrollBar* bar = page.scrollArea()->verticalScrollBar();
    // A failed ASSERT here returns from this helper alone; the calling test runs on and fails at
    // its own next wait.
    ASSERT_TRUE(testing_support::waitUntil([&] { return bar->maximum() > 0; }));
    bar->setValue(bar->maximum());
  }
};

TEST_F(ReportScreensTest, ProfitPagesToItsTotal) {
  // With 45 rows to a page, 60 rows make one full page and a second of 15, the least that shows
  // both a partial and a complete total.
  reports().generateProfitRows(60);
  zunaro::ReportProfitByItemScreen screen(*api, &feedback, {}, {});
  screen.resize(1100, 700);
  screen.show();
  EXPECT_EQ(screen.shown(), ReportPage::Shown::Empty);
  EXPECT_EQ(screen.emptyView()->messageLabel()->text(), trKey("nada_a_ser_exibido"));
  EXPECT_FALSE(screen.toolbar()->backButton()->isHidden());
  // Showing the screen must not search by itself; the first request belongs to the click below.
  EXPECT_EQ(server.requestCount(kScreenProfitPath), 0);

  click(screen);
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen.rowList()->rowCount() == 45; }));
  EXPECT_EQ(screen.shown(), ReportPage::Shown::Content);
  const QJsonObject body = server.requests(kScreenProfitPath).last().json().toObject();
  QStringList keys = body.keys();
  keys.sort();
  // The whole key list is compared, so an added filter key fails as surely as a lost one.
  EXPECT_EQ(keys, (QStringList{"considers_item_date", "end_date", "only_opened_orders", "page",
                               "per_page", "start_date"}));
  // The loaded and total counts stand behind the label while rows are still to come, here 45 of
  // 60. Once all are loaded the suffix goes away, as checked after the scroll.
  EXPECT_EQ(screen.totalCard()->texts().at(0), trKey("total") + QStringLiteral(" (45/60)"));
  saveShot(screen, QStringLiteral("profit_by_item.png"));

  scrollToEnd(screen);
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen.rowList()->rowCount() == 60; }));
  EXPECT_EQ(server.requests(kScreenProfitPath).last().field(QStringLiteral("page")).toInt(), 2);
  EXPECT_EQ(screen.totalCard()->texts().at(0), trKey("total"));
  // The total over the 60 rows: amounts i % 9 + 1.
  double amount = 0;
  // Six full rounds of 1 to 9 cover rows 1 to 54 and give 270; rows 55 to 60 add 2 to 7, which is
  // 27, so the expected sum is 297. It can only match if the second page is added to the first
  // rather than replacing it.
  for (int i = 1; i <= 60; ++i) amount += i % 9 + 1;
  EXPECT_DOUBLE_EQ(screen.provider().total().totalAmount, amount);
  scrollToEnd(screen);
  // That no third request follows cannot be waited for as a condition, so a fixed pause gives a
  // wrong one the time to arrive.
  QTest::qWait(100);
  EXPECT_EQ(server.requestCount(kScreenProfitPath), 2);

  // A new search starts again at page 1 and replaces the rows.
  click(screen);
  // The list held 60 rows before, so reaching 45 shows that the old rows were dropped and not
  // added to.
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen.rowList()->rowCount() == 45; }));
  EXPECT_EQ(server.requests(kScreenProfitPath).last().field(QStringLiteral("page")).toInt(), 1);
}

TEST_F(ReportScreensTest, ColumnCappedAt1200) {
  zunaro::ReportProfitByItemScreen screen(*api, &feedback, {}, {});
  screen.resize(1600, 700);
  screen.show();
  // The layout settles in the event loop, and the width read below would be stale without this.
  QApplication::processEvents();
  EXPECT_EQ(screen.filterCard()->parentWidget()->width(), 1200);
}

TEST_F(ReportScreensTest, ProfitRowFigures) {
  // The quantity must match in full, while unitHas is compared with the end of its text, which
  // leaves open what stands before the figure.
  struct Row {
    const char* name;
    double amount;
    double value;
    const char* quantity;
    const char* unitHas;
  };
  // The unit value is value divided by amount: 100 / 8 gives 12,50 and 10 / 2.5 gives 4,00. An
  // amount of 0 must show 0,00 rather than the result of a division by zero. Whole amounts are
  // written without decimals, others with two.
  const Row rows[] = {
      {"zero_amount", 0, 50, "0", "0,00"},
      {"eight_for_100", 8, 100, "8", "12,50"},
      {"whole_amount", 3.0, 30, "3", "10,00"},
      {"half_amount", 2.5, 10, "2,50", "4,00"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ReportProfitByItem item;
    item.name = QStringLiteral("Item");
    item.totalAmount = row.amount;
    item.totalValue = row.value;
    zunaro::ReportCardProfitByItem card(item, false);
    EXPECT_EQ(card.texts().at(1), QString::fromUtf8(row.quantity));
    EXPECT_TRUE(card.texts().at(2).endsWith(QString::fromUtf8(row.unitHas)))
        << card.texts().at(2).toStdString();
  }
}

TEST_F(ReportScreensTest, ProfitFailedFirstPageOffersRetry) {
  reports().generateProfitRows(3);
  // The fault applies to one request, so the first search fails and the retry gets the real three
  // rows.
  server.setFault(QStringLiteral("POST ") + kScreenProfitPath,
                  StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "Fora"}}).once());
  zunaro::ReportProfitByItemScreen screen(*api, &feedback, {}, {});
  screen.resize(1100, 700);
  screen.show();
  click(screen);
  ASSERT_TRUE(
      testing_support::waitUntil([&] { return screen.shown() == ReportPage::Shown::Error; }));
  EXPECT_EQ(feedback.errorAlerts.size(), 1u);
  // The button is clicked through this pointer next, so a missing one has to end the test here.
  ASSERT_NE(screen.errorView()->button(), nullptr);
  QTest::mouseClick(screen.errorView()->button(), Qt::LeftButton);
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen.rowList()->rowCount() == 3; }));
  // All 3 rows fit on the first page, so no count follows the label.
  EXPECT_EQ(screen.totalCard()->texts().at(0), trKey("total"));
}

// The result area takes the room of what it shows: after a long list of
// rows, the placeholder rows and the error view are no taller than
// themselves.
TEST_F(ReportScreensTest, StatePagesTakeOnlyTheirOwnRoomAfterRows) {
  reports().generateProfitRows(60);
  zunaro::ReportProfitByItemScreen screen(*api, &feedback, {}, {});
  screen.resize(1100, 700);
  screen.show();
  click(screen);
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen.rowList()->rowCount() == 45; }));
  QScrollBar* bar = screen.scrollArea()->verticalScrollBar();
  ASSERT_TRUE(testing_support::waitUntil([&] { return bar->maximum() > 0; }));
  // Read after the scroll bar has gained a range, because the height follows the rows a layout
  // pass later. Taken too early it would be small and spoil the comparison below.
  const int rowsHeight = screen.content()->height();

  // The delay holds the reply back long enough for the placeholder state to be seen; without it
  // the wait for Skeleton could miss it.
  server.setFault(QStringLiteral("POST ") + kScreenProfitPath, StandinFault::delay(300).once());
  click(screen);
  ASSERT_TRUE(
      testing_support::waitUntil([&] { return screen.shown() == ReportPage::Shown::Skeleton; }));
  QApplication::processEvents();
  EXPECT_LT(screen.content()->parentWidget()->height(), rowsHeight / 2);
  // The delayed search has to finish before the next click, or that click would fall into a
  // running search and the fault set below would not be met.
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen.rowList()->rowCount() == 45; }));

  server.setFault(QStringLiteral("POST ") + kScreenProfitPath,
                  StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "Fora"}}).once());
  click(screen);
  ASSERT_TRUE(
      testing_support::waitUntil([&] { return screen.shown() == ReportPage::Shown::Error; }));
  // The error view at its own height, not the rows'.
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen.errorView()->isVisible(); }));
  QApplication::processEvents();
  EXPECT_EQ(screen.errorView()->height(), 360);
}

TEST_F(ReportScreensTest, SearchButtonBusyWhileLoading) {
  reports().generateProfitRows(3);
  // Keeps the first request open for 400 ms, so the checks and the second click fall within the
  // loading time.
  server.setFault(QStringLiteral("POST ") + kScreenProfitPath, StandinFault::delay(400).once());
  zunaro::ReportProfitByItemScreen screen(*api, &feedback, {}, {});
  screen.show();
  click(screen);
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen.provider().isLoading(); }));
  EXPECT_EQ(screen.shown(), ReportPage::Shown::Skeleton);
  EXPECT_TRUE(screen.searchButton()->options().isLoading);
  // A click during loading must be ignored. The request count of 1, read after the rows have
  // arrived, proves that no second search was sent or queued.
  click(screen);
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen.rowList()->rowCount() == 3; }));
  EXPECT_EQ(server.requestCount(kScreenProfitPath), 1);
  EXPECT_FALSE(screen.searchButton()->options().isLoading);
}

TEST_F(ReportScreensTest, RankingRowsTotalsAndProfiles) {
  zunaro::ReportClientRankingScreen screen(*api, &feedback, {}, {});
  screen.resize(1100, 700);
  screen.show();
  click(screen);
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen.rowList()->rowCount() == 45; }));
  // Expected figures and ids are read from the seed the server answers with, so the test follows
  // the seed when that changes.
  const QJsonObject seed = reports().seed(kScreenRankingPath);
  const QJsonObject totals = seed.value("top_extras").toObject();
  EXPECT_EQ(screen.totalsCard()->texts().at(0), trKey("total"));
  // The space after the number ends the match: without it a seed value of 12 would also accept a
  // text that starts with 120.
  EXPECT_TRUE(screen.totalsCard()->texts().at(2).startsWith(
      QString::number(totals.value("total_orders").toInteger()) + u' '));
  EXPECT_FALSE(screen.totalsCard()->opens());
  saveShot(screen, QStringLiteral("client_ranking.png"));

  // Blank names and rows without a client id, as the seed has them.
  const QJsonArray rows = seed.value("rows").toArray();
  int blank = -1;
  int withoutId = -1;
  // Looks at the first 45 rows because just that page is on screen at this point. Each index ends
  // on the last match, and the asserts below make sure the seed holds both kinds.
  for (int i = 0; i < 45; ++i) {
    const QJsonObject row = rows.at(i).toObject();
    if (row.value("client_name").toString().trimmed().isEmpty()) blank = i;
    if (row.value("client_id").toString().isEmpty()) withoutId = i;
  }
  ASSERT_GE(blank, 0);
  ASSERT_GE(withoutId, 0);
  EXPECT_EQ(screen.rowTexts(blank).at(0), trKey("cliente_sem_nome"));
  // Clicks where the name stands, the one spot that opens a profile for other rows, so the missing
  // id alone must stop it.
  QTest::mouseClick(screen.rowList(), Qt::LeftButton, {}, screen.namePoint(withoutId));
  EXPECT_TRUE(feedback.routes.empty());
  // Beside the name, on the figures, nothing opens either.
  QTest::mouseClick(screen.rowList(), Qt::LeftButton, {},
                    screen.rowList()->rowRect(0).topRight() + QPoint(-20, 20));
  EXPECT_TRUE(feedback.routes.empty());

  QTest::mouseClick(screen.rowList(), Qt::LeftButton, {}, screen.namePoint(0));
  // The count must be exactly one before front() is read; it also shows that the two earlier
  // clicks left nothing behind.
  ASSERT_EQ(feedback.routes.size(), 1u);
  EXPECT_EQ(feedback.routes.front().name, QStringLiteral("clients/profile"));
  EXPECT_EQ(feedback.routes.front().arguments.toMap().value("clientUuid").toString(),
            rows.at(0).toObject().value("client_id").toString());

  scrollToEnd(screen);
  ASSERT_TRUE(
      testing_support::waitUntil([&] { return screen.rowList()->rowCount() == rows.size(); }));
}

// With keys alone: Tab reaches the rows, End moves to the last row, and
// Return opens a client's profile, but never a row without a client id.
TEST_F(ReportScreensTest, RankingRowsOpenFromTheKeyboard) {
  zunaro::ReportClientRankingScreen screen(*api, &feedback, {}, {});
  screen.resize(1100, 700);
  screen.show();
  screen.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  click(screen);
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen.rowList()->rowCount() == 45; }));
  const QJsonArray rows = reports().seed(kScreenRankingPath).value("rows").toArray();
  int withoutId = -1;
  for (int i = 0; i < 45 && withoutId < 0; ++i) {
    if (rows.at(i).toObject().value("client_id").toString().isEmpty()) withoutId = i;
  }
  // Greater than 0, not just found: row 0 has to own a client id, since Home and Return open it
  // further down.
  ASSERT_GT(withoutId, 0);
  screen.searchButton()->setFocus();
  QTest::keyClick(screen.searchButton(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), screen.rowList()) << "Tab never reaches the rows";
  // Pressing Down withoutId times lands on that row only if Tab makes row 0 the current one; the
  // assert below checks both together.
  for (int i = 0; i < withoutId; ++i) QTest::keyClick(screen.rowList(), Qt::Key_Down);
  ASSERT_EQ(screen.rowList()->currentRow(), withoutId);
  QTest::keyClick(screen.rowList(), Qt::Key_Return);
  EXPECT_TRUE(feedback.routes.empty());
  QTest::keyClick(screen.rowList(), Qt::Key_Home);
  QTest::keyClick(screen.rowList(), Qt::Key_Return);
  ASSERT_EQ(feedback.routes.size(), 1u);
  EXPECT_EQ(feedback.routes.front().name, QStringLiteral("clients/profile"));
  EXPECT_EQ(feedback.routes.front().arguments.toMap().value("clientUuid").toString(),
            rows.at(0).toObject().value("client_id").toString());
}

TEST_F(ReportScreensTest, RankingWithoutExtrasKeepsAnEmptyTotal) {
  // Works on a copy of the seed, which must be handed back with setSeed before the search to have
  // any effect.
  QJsonObject seed = reports().seed(kScreenRankingPath);
  seed.remove(QStringLiteral("top_extras"));
  reports().setSeed(kScreenRankingPath, seed);
  zunaro::ReportClientRankingScreen screen(*api, &feedback, {}, {});
  screen.show();
  click(screen);
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen.rowList()->rowCount() > 0; }));
  // Without the extras the totals keep their label and zeros, so the total card has something to
  // show instead of blank or old figures.
  EXPECT_EQ(screen.provider().totals().clientName, trKey("total"));
  EXPECT_EQ(screen.provider().totals().totalOrders, 0);
  EXPECT_DOUBLE_EQ(screen.provider().totals().totalValue, 0.0);
}

TEST_F(ReportScreensTest, RankingRefusesMoreThanSixMonths) {
  zunaro::ReportClientRankingScreen screen(*api, &feedback, {}, {});
  screen.show();
  // Set directly on the provider, which the search reads from. Six months from 01/01/2025 end at
  // 01/07/2025 00:00:00, so this end is one day too late.
  screen.provider().filters().startDate = QStringLiteral("01/01/2025 00:00:00");
  screen.provider().filters().endDate = QStringLiteral("02/07/2025 00:00:00");
  click(screen);
  // Leaves time for a request that should not be sent; the period must be refused with a toast
  // before anything reaches the server.
  QTest::qWait(50);
  EXPECT_EQ(server.requestCount(kScreenRankingPath), 0);
  ASSERT_EQ(feedback.toasts.size(), 1u);
  EXPECT_EQ(feedback.toasts.front().message, trKey("periodo_maximo_seis_meses"));
}

TEST_F(ReportScreensTest, ReportsRefusedWithoutTheRight) {
  // Changes the signed-in user before the screen searches. The refusal must end on the error page,
  // not leave the placeholder rows or an empty list standing.
  signInAs(3);
  zunaro::ReportClientRankingScreen screen(*api, &feedback, {}, {});
  screen.show();
  click(screen);
  ASSERT_TRUE(
      testing_support::waitUntil([&] { return screen.shown() == ReportPage::Shown::Error; }));
}

}  // namespace
}  // namespace reports_test
