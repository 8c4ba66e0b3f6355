// The online-menu evolution screen against the stand-in: twelve months
// painted as stacked bars and trend cards, the welcome view, months without
// a date, and loads that overtake each other.
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include "../reports/report_fixture.h"
#include "main/app_scope.h"
#include "pages/reports/online_menu/online_menu_report_parts.h"
#include "pages/reports/online_menu/report_online_menu_evolution_screen.h"
#include "provider/reports/report_online_menu_evolution_screen_provider.h"
#include "standin_fault.h"
#include "translations/translations.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/reports/report_aspect_grid.h"

namespace reports_test {
namespace {

using zunaro::OnlineMenuTrendCard;
using zunaro::ReportOnlineMenuEvolutionScreen;
using zunaro::ReportPage;

// Serves as the key for seeding, for counting requests and, with "POST " in front, for faults, so
// all three address the same endpoint.
const QString kEvolutionPath = QStringLiteral("reports/online-menu-evolution");
// The order types' colours, the same in Insights.
const QColor kDeliveryColour = QColor::fromRgba(0xFFFF7F0E);
const QColor kWithdrawalColour = QColor::fromRgba(0xFF0B2E59);
const QColor kLocalColour = QColor::fromRgba(0xFF7E57C2);

// Expected texts are looked up by key, so a reworded translation does not break these tests.
QString evolutionTestTr(const char* key) {
  return zunaro::Translations::tr(QString::fromLatin1(key));
}

// Does nothing unless the variable names a folder. The folder must already exist, since saving
// does not create it, and a failed save goes unnoticed.
void saveEvolutionShot(QWidget& widget, const QString& name) {
  if (!qEnvironmentVariableIsSet("ZUNARO_SHOTS")) return;
  widget.grab().save(QString::fromLocal8Bit(qgetenv("ZUNARO_SHOTS")) + u'/' + name);
}

// Builds a month whose views all belong to the menu, so the total and its parts agree. Orders are
// split by type only when byType is given: without it the month has a total but nothing to stack.
// Callers overwrite single fields afterwards where a case needs it.
QJsonObject evolutionMonth(const QString& month, const QString& label, int orders, int views,
                           QJsonObject byType = {}) {
  return QJsonObject{{"month", month},       {"label", label},          {"total_orders", orders},
                     {"canceled_orders", 0}, {"total_views", views},    {"views_menu", views},
                     {"views_delivery", 0},  {"views_table", 0},        {"new_clients", 0},
                     {"average_ticket", 0},  {"orders_by_type", byType}};
}

// Tests seed first, then call open(), which starts the load, then wait with settled() before
// reading anything from the screen. A test that does not seed gets the data the server already
// holds.
class EvolutionScreenTest : public ReportFixture {
 protected:
  void seedMonths(const QJsonArray& months) {
    reports().setSeed(
        kEvolutionPath,
        QJsonObject{{"data", QJsonObject{{"period", QJsonObject{}}, {"months", months}}}});
  }
  // The screen uses the fixture's api and feedback, so it must not outlive the fixture. Holding
  // the returned pointer in a local of the test body ensures that.
  std::unique_ptr<ReportOnlineMenuEvolutionScreen> open(int width = 1400) {
    auto screen = std::make_unique<ReportOnlineMenuEvolutionScreen>(
        *api, &feedback, zunaro::ToolbarDeps{}, QLocale(QLocale::Portuguese, QLocale::Brazil));
    screen->resize(width, 1600);
    screen->show();
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    screen->provider().getReport();
    return screen;
  }
  // Waits until the provider is idle and the page has left its skeleton. It does not say which
  // view came up, so callers check shown() themselves.
  bool settled(ReportOnlineMenuEvolutionScreen& screen) {
    return testing_support::waitUntil([&] {
      return !screen.provider().isLoading() && screen.shown() != ReportPage::Shown::Skeleton;
    });
  }
};

TEST_F(EvolutionScreenTest, TwelveSeededMonthsPainted) {
  auto screen = open();
  ASSERT_TRUE(settled(*screen));
  ASSERT_EQ(screen->shown(), ReportPage::Shown::Content);
  // Showing the screen and the explicit getReport() in open() together must cause a single
  // request.
  ASSERT_EQ(server.requestCount(kEvolutionPath), 1);
  // The report takes no filters. A body that is not a JSON object would also read as empty here.
  EXPECT_TRUE(server.requests(kEvolutionPath).last().json().toObject().isEmpty());
  // Month names of the screen's locale.
  const QLocale pt(QLocale::Portuguese, QLocale::Brazil);
  EXPECT_EQ(screen->subtitle()->text(),
            evolutionTestTr("ultimos_12_meses") + QStringLiteral(" · ") +
                pt.toString(QDate(2026, 1, 1), QStringLiteral("MMM/yyyy")) + QStringLiteral(" — ") +
                pt.toString(QDate(2026, 12, 1), QStringLiteral("MMM/yyyy")));
  zunaro::BarChart* orders = screen->ordersChart()->chart();
  ASSERT_EQ(orders->groups().size(), 12u);
  EXPECT_EQ(orders->groups().front().bottomLabel, pt.toString(QDate(2026, 1, 1), "MMM"));
  ASSERT_EQ(screen->trendCards().size(), 6);
  EXPECT_EQ(screen->trendGrid()->columns(), 6);
  const QStringList months = screen->trendCards().front()->chart()->monthLabelTexts();
  ASSERT_EQ(months.size(), 12);
  // With twelve months every third one is labelled, at 0, 3, 6 and 9; the others stay in the list
  // as empty strings.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(months.at(i).isEmpty(), i % 3 != 0) << i;
  // Laid out whole: each chart area as high as its chart.
  // (The layout may settle a turn of the event loop after the animation.)
  QTRY_VERIFY(!orders->isAnimating());
  EXPECT_TRUE(testing_support::waitUntil([&] {
    return screen->ordersChart()->height() == 360 && screen->viewsChart()->height() == 320;
  })) << screen->ordersChart()->height()
      << " " << screen->viewsChart()->height();
  saveEvolutionShot(*screen, QStringLiteral("online_menu_evolution.png"));
}

// In a window shorter than the report the page scrolls: nothing is
// squeezed to fit it, so each chart keeps its height with its legend under
// it, and the trend cards their rows.
TEST_F(EvolutionScreenTest, AShortWindowScrollsInsteadOfSqueezingTheCharts) {
  // The two charts alone need 360 + 320 = 680 pixels, more than the 600 of the lowest window and
  // nearly all of the 700 and 768 of the others, before legends and cards are counted.
  for (const QSize size : {QSize(1100, 700), QSize(800, 600), QSize(1366, 768)}) {
    SCOPED_TRACE(size.width());
    auto screen = open(size.width());
    // open() makes the window 1600 high, so this shrinks a screen that is already showing.
    screen->resize(size);
    ASSERT_TRUE(settled(*screen));
    ASSERT_EQ(screen->shown(), ReportPage::Shown::Content);
    QTRY_VERIFY(!screen->ordersChart()->chart()->isAnimating());
    // All conditions are checked together on each poll, because the layout may pass through states
    // where only some of them hold.
    const auto whole = [&] {
      const auto legendBelow = [](QWidget* chart, QWidget* legend) {
        // Both edges are mapped to window coordinates, since a chart and its legend need not share
        // a parent. Touching edges count as below.
        return legend->mapTo(legend->window(), QPoint()).y() >=
               chart->mapTo(chart->window(), QPoint(0, chart->height())).y();
      };
      // The cards have their full rows when the grid is at least as high as it asks to be at its
      // current width.
      zunaro::ReportAspectGrid* grid = screen->trendGrid();
      return screen->ordersChart()->height() == 360 && screen->viewsChart()->height() == 320 &&
             legendBelow(screen->ordersChart(), screen->ordersLegend()) &&
             legendBelow(screen->viewsChart(), screen->viewsLegend()) &&
             grid->height() >= grid->heightForWidth(grid->width());
    };
    EXPECT_TRUE(testing_support::waitUntil(whole))
        << screen->ordersChart()->height() << " " << screen->viewsChart()->height() << " "
        << screen->trendGrid()->height() << "/"
        << screen->trendGrid()->heightForWidth(screen->trendGrid()->width());
    saveEvolutionShot(*screen, QStringLiteral("online_menu_evolution_%1.png").arg(size.width()));
  }
}

TEST_F(EvolutionScreenTest, StackedSegmentsFromTheBottomInTheirColours) {
  QJsonArray months;
  for (int i = 1; i <= 12; ++i) {
    // Every month adds up to 20, so the axis is the same for all bars: 8 + 6 + 6 in the first
    // eleven, 8 + 0 + 12 in the last.
    months.append(evolutionMonth(
        QStringLiteral("2025-%1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("M%1").arg(i), 20, 30,
        QJsonObject{
            {"delivery", 8}, {"withdrawal", i == 12 ? 0 : 6}, {"local", i == 12 ? 12 : 6}}));
  }
  seedMonths(months);
  auto screen = open();
  ASSERT_TRUE(settled(*screen));
  zunaro::BarChart* chart = screen->ordersChart()->chart();
  // Pixels are sampled below, and a bar that is still growing would show the wrong colour at a
  // given height.
  QTRY_VERIFY(!chart->isAnimating());
  // Largest sum 20: top 23, step 5, labels 5 … 20.
  EXPECT_DOUBLE_EQ(chart->maxY(), 23);
  EXPECT_DOUBLE_EQ(chart->axisStep(), 5);
  EXPECT_EQ(chart->valueLabelTexts(), (QStringList{"5", "10", "15", "20"}));
  // Month 12 has no take-away: two segments, delivery under local.
  EXPECT_EQ(chart->groups().at(0).segments.size(), 3u);
  // A type with 0 orders gets no segment at all, not one of zero height.
  EXPECT_EQ(chart->groups().at(11).segments.size(), 2u);
  EXPECT_EQ(chart->groups().at(0).tooltip, QStringLiteral("20"));
  QImage image = chart->grab().toImage();
  const qreal dpr = image.devicePixelRatio();
  // Turns an axis value into a height within the chart, then scales by the pixel ratio, because
  // the grabbed image is in device pixels while the geometry is in logical ones.
  auto colourAt = [&](double x, double value) {
    const double y = zunaro::charts::BarChartGeometry::valueToY(chart->frame(), value);
    return image.pixelColor(int(x * dpr), int(y * dpr));
  };
  // Samples are taken mid-segment, away from the edges. In the first bar the segments cover 0–8,
  // 8–14 and 14–20, hence 4, 11 and 17. In the last, local covers 8–20, hence 14.
  const double first = chart->barRect(0).center().x();
  EXPECT_EQ(colourAt(first, 4), kDeliveryColour);
  EXPECT_EQ(colourAt(first, 11), kWithdrawalColour);
  EXPECT_EQ(colourAt(first, 17), kLocalColour);
  const double last = chart->barRect(11).center().x();
  EXPECT_EQ(colourAt(last, 4), kDeliveryColour);
  EXPECT_EQ(colourAt(last, 14), kLocalColour);
  // Above the bar: not a bar colour.
  EXPECT_NE(colourAt(first, 22), kLocalColour);
}

TEST_F(EvolutionScreenTest, WelcomeViewWithoutFigures) {
  struct Case {
    const char* name;
    QJsonObject seed;
  };
  QJsonArray zeros;
  for (int i = 1; i <= 12; ++i) {
    QJsonObject month = evolutionMonth(QStringLiteral("2025-%1").arg(i, 2, 10, QChar(u'0')),
                                       QStringLiteral("M%1").arg(i), 0, 0);
    // An average ticket alone does not count as a figure: with every counter at 0 the welcome view
    // is still expected.
    month.insert("average_ticket", 42.5);
    zeros.append(month);
  }
  // The last three cases are answers of the wrong shape. They must end in the same welcome view,
  // not in an error page or a chart without bars.
  const Case cases[] = {
      {"zeroCountersWithTickets", QJsonObject{{"data", QJsonObject{{"months", zeros}}}}},
      {"noMonths", QJsonObject{{"data", QJsonObject{}}}},
      {"monthsNotObjects", QJsonObject{{"data", QJsonObject{{"months", QJsonArray{1, "x"}}}}}},
      {"dataNotAMap", QJsonObject{{"data", QJsonArray{}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reports().setSeed(kEvolutionPath, c.seed);
    auto screen = open();
    ASSERT_TRUE(settled(*screen));
    EXPECT_EQ(screen->shown(), ReportPage::Shown::Empty);
    EXPECT_EQ(screen->emptyView()->messageLabel()->text(),
              evolutionTestTr("sem_dados_cardapio_digital_boas_vindas"));
    // The welcome view offers no action, so it has no button.
    EXPECT_EQ(screen->emptyView()->button(), nullptr);
  }
}

TEST_F(EvolutionScreenTest, MonthsWithoutADateAndDashes) {
  QJsonArray months;
  // Not a parseable month, but it has 5 orders and 10 views, so it must stay in the charts.
  months.append(evolutionMonth("abc", "Primeiro", 5, 10));
  months.append(evolutionMonth("2025-02", "Fev", 3, 6));
  // The latest month: no views, no orders.
  months.append(evolutionMonth("2025-03", "Mar", 0, 0));
  seedMonths(months);
  auto screen = open();
  ASSERT_TRUE(settled(*screen));
  ASSERT_EQ(screen->shown(), ReportPage::Shown::Content);
  // The range in the subtitle needs dates for its ends. The first month has none, so only the
  // plain text remains.
  EXPECT_EQ(screen->subtitle()->text(), evolutionTestTr("ultimos_12_meses"));
  // The views chart labels its months; "abc" has no date and keeps its label.
  zunaro::BarChart* views = screen->viewsChart()->chart();
  ASSERT_EQ(views->groups().size(), 3u);
  EXPECT_EQ(views->groups().at(0).bottomLabel, QStringLiteral("Primeiro"));
  EXPECT_EQ(views->groups().at(1).bottomLabel,
            QLocale(QLocale::Portuguese, QLocale::Brazil).toString(QDate(2025, 2, 1), "MMM"));
  // No orders by type at all: the orders card says so instead of a chart.
  EXPECT_TRUE(screen->ordersChart()->showsEmpty());
  EXPECT_FALSE(screen->viewsChart()->showsEmpty());
  const QList<OnlineMenuTrendCard*> cards = screen->trendCards();
  ASSERT_EQ(cards.size(), 6);
  QStringList headlines;
  for (auto* card : cards) headlines << card->headline();
  // Headlines show the latest month. Its order count is a real 0, but its conversion would be 0
  // orders over 0 views, so that card shows a dash.
  EXPECT_EQ(headlines.at(0), QStringLiteral("0"));
  EXPECT_EQ(headlines.at(5), QStringLiteral("—"));
  // Canceled orders, tickets and new clients were all 0: "—" in place of a chart.
  EXPECT_TRUE(cards.at(1)->chart()->showsDash());
  EXPECT_TRUE(cards.at(2)->chart()->showsDash());
  EXPECT_TRUE(cards.at(4)->chart()->showsDash());
  // One non-zero month is enough for a chart: the latest month has no orders, but the earlier ones
  // have 5 and 3.
  EXPECT_FALSE(cards.at(0)->chart()->showsDash());
  // Conversion 50 % in the first two months; the last one counts 0.
  zunaro::MiniTrendChart* conversion = cards.at(5)->chart();
  // 5 of 10 and 3 of 6 are both 50 %. The month without views is plotted as 0 although the
  // headline above shows a dash for it.
  EXPECT_EQ(conversion->values(), (std::vector<double>{50, 50, 0}));
  // The peak of 50 gives a top of 60 and a step of 10. The 60 is not labelled because it is the
  // top itself.
  EXPECT_EQ(conversion->valueLabelTexts(), (QStringList{"10%", "20%", "30%", "40%", "50%"}));
  EXPECT_EQ(conversion->tooltipText(0), QStringLiteral("Primeiro\n50,0%"));
}

TEST_F(EvolutionScreenTest, TicketCardIsALine) {
  auto screen = open();
  ASSERT_TRUE(settled(*screen));
  zunaro::MiniTrendChart* ticket = screen->trendCards().at(2)->chart();
  EXPECT_EQ(ticket->look().kind, zunaro::MiniTrendChart::Kind::Line);
  EXPECT_EQ(screen->trendCards().at(0)->chart()->look().kind, zunaro::MiniTrendChart::Kind::Bars);
  // The seeded December ticket heads the card, as money.
  EXPECT_TRUE(screen->trendCards().at(2)->headline().contains(QStringLiteral("67,95")))
      << screen->trendCards().at(2)->headline().toStdString();
}

TEST(OnlineMenuTrendChart, LineTouchWithinTenPixels) {
  // Declared before the chart so that it is destroyed after it.
  zunaro::AppScope scope;
  // With no animation time the points are at their final places as soon as the chart is shown.
  zunaro::MiniTrendChart chart({.kind = zunaro::MiniTrendChart::Kind::Line,
                                .color = QColor::fromRgba(0xFF33AF03),
                                .animationMs = 0});
  std::vector<double> values;
  QStringList labels;
  for (int i = 0; i < 12; ++i) {
    // The values run from 10 to 21, so index 4 holds 14, the number the tooltip shows.
    values.push_back(10 + i);
    labels << QStringLiteral("M%1").arg(i + 1);
  }
  chart.setSeries(values, labels);
  chart.resize(600, 200);
  chart.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
  const QPointF spot = chart.pointAt(4);
  EXPECT_EQ(chart.touchAt(spot + QPointF(9.5, 0)), 4);
  // The distance counts horizontally only: this point is about 10.8 pixels away in a straight
  // line, yet it still hits because it is exactly 10 to the side.
  EXPECT_EQ(chart.touchAt(spot - QPointF(10, 4)), 4);
  EXPECT_EQ(chart.touchAt(spot + QPointF(10.5, 0)), -1);
  // touchAt() also stores its result, so the miss just before has cleared the touched index. The
  // tooltip text below is asked for by index and does not depend on it.
  EXPECT_EQ(chart.touchedIndex(), -1);
  EXPECT_EQ(chart.tooltipText(4), QStringLiteral("M5\n14"));
  // The ringed dot in the card's colour at the touched point, the white ring around it.
  chart.touchAt(spot);
  // The spot is touched again before this grab, since the ring is painted for the touched point
  // only.
  QImage image = chart.grab().toImage();
  const qreal dpr = image.devicePixelRatio();
  auto at = [&](QPointF p) { return image.pixelColor(int(p.x() * dpr), int(p.y() * dpr)); };
  EXPECT_EQ(at(spot), QColor::fromRgba(0xFF33AF03));
  // The card's colour has almost no blue (0x03), so a high blue value 3.5 pixels out can only come
  // from the white ring.
  EXPECT_GT(at(spot + QPointF(3.5, 0)).blue(), 150);
  // The value axis: peak 21, top 25.2, step 5.
  EXPECT_EQ(chart.valueLabelTexts(), (QStringList{"5", "10", "15", "20", "25"}));
  EXPECT_EQ(chart.monthLabelTexts().at(3), QStringLiteral("M4"));
  EXPECT_TRUE(chart.monthLabelTexts().at(4).isEmpty());
}

TEST_F(EvolutionScreenTest, RefreshDisabledWhileLoadingAndOnlyTheNewestApplies) {
  auto screen = open();
  ASSERT_TRUE(settled(*screen));
  // Set after the first load has settled and valid for one request, so it slows the refresh click
  // and neither the load before it nor the F5 load after it.
  server.setFault(QStringLiteral("POST ") + kEvolutionPath,
                  standin::StandinFault::delay(400).once());
  QTest::mouseClick(screen->refreshButton(), Qt::LeftButton);
  ASSERT_TRUE(screen->provider().isLoading());
  // The delayed request must have reached the server before F5 is pressed; otherwise the newer
  // load could pick up the delay and the order would be reversed.
  ASSERT_TRUE(testing_support::waitUntil([&] { return server.requestCount(kEvolutionPath) == 2; }));
  EXPECT_FALSE(screen->refreshButton()->isEnabled());
  // Read while the refresh is still pending, so it is the number of the last report that was
  // applied. Each applied report raises it by one.
  const quint64 applied = screen->provider().reportGeneration();
  // A second press does nothing while disabled; F5 starts a newer load.
  QTest::mouseClick(screen->refreshButton(), Qt::LeftButton);
  EXPECT_EQ(server.requestCount(kEvolutionPath), 2);
  // Key events reach a window's shortcuts only while it is active.
  QApplication::setActiveWindow(screen.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
  QTest::keyClick(screen.get(), Qt::Key_F5);
  ASSERT_TRUE(testing_support::waitUntil([&] { return server.requestCount(kEvolutionPath) == 3; }));
  ASSERT_TRUE(settled(*screen));
  // Two loads were started but the number rises by one, so only one answer was applied.
  EXPECT_EQ(screen->provider().reportGeneration(), applied + 1);
  // The slow first answer arrives after the newer one and is dropped.
  QTest::qWait(600);
  EXPECT_EQ(screen->provider().reportGeneration(), applied + 1);
  // The dropped answer must not leave the screen loading or the button disabled.
  EXPECT_FALSE(screen->provider().isLoading());
  EXPECT_TRUE(screen->refreshButton()->isEnabled());
}

}  // namespace
}  // namespace reports_test
