#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QSet>
#include <QTest>

#include "main/app_scope.h"
#include "pages/reports/charts/report_chart_parts.h"
#include "pages/reports/payment_method_products/report_payment_method_products_screen.h"
#include "pages/reports/payment_per_method/report_payment_per_method_screen.h"
#include "pages/reports/sales_by_hour/report_sales_by_hour_screen.h"
#include "pages/reports/sales_by_week/report_sales_by_week_screen.h"
#include "provider/reports/report_payment_method_products_screen_provider.h"
#include "provider/reports/report_payment_per_method_screen_provider.h"
#include "provider/reports/report_sales_by_hour_screen_provider.h"
#include "provider/reports/report_sales_by_week_screen_provider.h"
#include "report_fixture.h"
#include "standin_fault.h"
#include "translations/translations.h"
#include "utils/charts/report_chart_data.h"
#include "widgets/charts/legend_row.h"
#include "widgets/charts/ring_chart.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/switch_app.h"
#include "widgets/reports/chart_legend_rows.h"
#include "widgets/reports/payment_method_product_lines.h"

namespace reports_test {
namespace {

using zunaro::ReportPage;

// Each path does double duty: it is the key a reply is seeded under and the key for counting and
// reading the requests sent. For a fault it needs the prefix "POST " as well.
const QString kHourPath = QStringLiteral("reports/sales-by-hour");
const QString kWeekPath = QStringLiteral("reports/sales-by-day-of-week");
const QString kPaymentsPath = QStringLiteral("reports/payment-method");
const QString kProductsPath = QStringLiteral("reports/payment-method-products");

// Lets a test compare against the translation table instead of repeating its wording. The key is
// read as Latin-1, so it should stay plain ASCII.
QString chartTr(const char* key) {
  return zunaro::Translations::tr(QString::fromLatin1(key));
}

// Writes pictures only when ZUNARO_SHOTS names a directory. The result of the save is ignored, so
// a missing directory costs the picture but does not fail the test.
void saveChartShot(QWidget& widget, const QString& name) {
  if (!qEnvironmentVariableIsSet("ZUNARO_SHOTS")) return;
  widget.grab().save(QString::fromLocal8Bit(qgetenv("ZUNARO_SHOTS")) + u'/' + name);
}

// A fixed palette: colour i is (10·i + 10, 80, 160), so a test can tell
// which position a colour was drawn for. It records the bases asked for.
struct FixedPalette {
  // Shared rather than held by value: the screens keep copies of the draw function, and each copy
  // has to append to the very list the test reads afterwards.
  std::shared_ptr<QList<QColor>> bases = std::make_shared<QList<QColor>>();

  // Usable for positions 0 to 24, where red ends at 250. Position 25 would ask for red 260, which
  // is out of range and makes the colour invalid.
  static QColor at(int i) { return QColor(10 * i + 10, 80, 160); }

  // Without a base, `made.base` stays as ReportChartPalette sets it up, so the screen's own choice
  // of centre can be observed. With one, the test can see whether the screen uses it or ignores
  // it.
  zunaro::ReportChartPalette palette(std::optional<QColor> base = std::nullopt) const {
    zunaro::ReportChartPalette made;
    if (base) made.base = [base] { return base; };
    // The list is captured by value as a shared pointer, not through `this`, so the function
    // outlives the palette object it came from. Each call appends exactly one entry, which makes
    // the size of `bases` a count of draws.
    made.draw = [bases = bases](int count, const QColor& around) {
      bases->append(around);
      QList<QColor> colours;
      for (int i = 0; i < count; ++i) colours << at(i);
      return colours;
    };
    return made;
  }
};

// Takes a point in widget coordinates and scales it to the grabbed image, which is in device
// pixels. At a ratio of 2, point (10, 20) is read at (20, 40); without the scaling a high-density
// display would give the wrong pixel.
QColor pixelOf(QWidget* widget, QPoint at) {
  QImage image = widget->grab().toImage();
  const qreal dpr = image.devicePixelRatio();
  return image.pixelColor(int(at.x() * dpr), int(at.y() * dpr));
}

// The event is delivered synchronously, so its effect can be checked on the next line. With no
// button held, QApplication drops a move for a widget without mouse tracking, so the target must
// have tracking switched on.
void pointerAt(QWidget* widget, QPointF at) {
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

// Sent explicitly because a synthetic move never makes Qt produce the matching leave event.
void pointerLeaves(QWidget* widget) {
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(widget, &leave);
}

// Resizes `screen` until `watched` is exactly `width` wide (the screen's
// margins and scroll bar stand between the two).
void widenUntil(QWidget& screen, QWidget* watched, int width) {
  // One correction may not be enough, as resizing can change the space between the two widgets, so
  // the difference is measured again on each pass. With 1200 measured and 950 wanted, the screen
  // shrinks by 250. After four passes it returns without a signal, so callers assert the width
  // themselves.
  for (int attempt = 0; attempt < 4; ++attempt) {
    // Pending layout has to run before measuring, or the difference would come from a width that
    // is already out of date.
    QApplication::processEvents();
    const int delta = width - watched->width();
    if (delta == 0) return;
    screen.resize(screen.width() + delta, screen.height());
    QApplication::processEvents();
  }
}

class ChartReportScreensTest : public ReportFixture {
 protected:
  // Goes through the real button, so a search passes the same checks as a user's click.
  void search(ReportPage& page) { QTest::mouseClick(page.searchButton(), Qt::LeftButton); }
  // Waits for both signs of loading to clear, the button's spinner state and the skeleton page. It
  // cannot tell a finished search from one that never started, so tests of refused searches count
  // requests instead.
  bool settled(ReportPage& page) {
    return testing_support::waitUntil([&] {
      return !page.searchButton()->options().isLoading &&
             page.shown() != ReportPage::Shown::Skeleton;
    });
  }
  // Wraps the rows in the "series" key of the reply. The text must be a JSON array: anything else,
  // malformed text included, quietly becomes an empty series.
  void seedSeries(const QString& path, const char* json) {
    reports().setSeed(path, QJsonObject{{QStringLiteral("series"),
                                         QJsonDocument::fromJson(QByteArray(json)).array()}});
  }
  // Googletest builds a new fixture for each test, so the recorded bases start empty and a test
  // may check their exact number.
  FixedPalette fixed;
};

// An element that is not an object yields no bar, yet it still uses up its place in the palette.
// The test follows that rule through the bars, the labels and the legend.
TEST_F(ChartReportScreensTest, HoursKeepThePositionsAndColoursOfTheirReply) {
  // Of the four elements, the second is a bare string to be dropped and the third lacks its count.
  // That leaves three bars drawn from four colours.
  seedSeries(kHourPath, R"([{"hour":"9","total_sales":4},"not a row",{"hour":"11"},
                           {"hour":"12","total_sales":12}])");
  zunaro::ReportSalesByHourScreen screen(*api, &feedback, {}, {}, fixed.palette());
  screen.resize(1280, 900);
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
  // Opening the screen must not fetch anything: until the first search it is empty and the request
  // count is zero.
  EXPECT_EQ(screen.shown(), ReportPage::Shown::Empty);
  EXPECT_EQ(server.requestCount(kHourPath), 0);

  search(screen);
  ASSERT_TRUE(settled(screen));
  ASSERT_EQ(screen.shown(), ReportPage::Shown::Content);
  // The filter's keys alone, no paging.
  QStringList keys = server.requests(kHourPath).last().json().toObject().keys();
  // Sorted so that the check covers which keys are sent and not the order they arrive in.
  keys.sort();
  EXPECT_EQ(keys,
            (QStringList{"considers_item_date", "end_date", "only_opened_orders", "start_date"}));
  // No window context: the colours centre on 0xFF01D595, drawn for all 4 elements.
  ASSERT_EQ(fixed.bases->size(), 1);
  EXPECT_EQ(fixed.bases->first(), QColor::fromRgba(0xFF01D595));

  zunaro::BarChart* chart = screen.chart();
  ASSERT_EQ(chart->groups().size(), 3u);
  ASSERT_EQ(screen.legendRows().size(), 3);
  // The string held position 1, so the bars have red values 10, 30 and 40. Colouring only the
  // surviving rows would give 10, 20 and 30.
  const QList<QColor> expected = {FixedPalette::at(0), FixedPalette::at(2), FixedPalette::at(3)};
  const QStringList labels = {QStringLiteral("9H"), QStringLiteral("11H"), QStringLiteral("12H")};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(chart->groups()[size_t(i)].segments[0].color, expected[i]) << i;
    EXPECT_EQ(chart->groups()[size_t(i)].bottomLabel, labels[i]) << i;
    EXPECT_EQ(screen.legendRows()[i]->swatchColor(), expected[i]) << i;
  }
  EXPECT_EQ(screen.legendRows()[1]->titleText()->fullText(),
            QStringLiteral("11 ") + chartTr("horas"));
  // A missing count is 0, in the legend and as a flat bar.
  EXPECT_EQ(screen.legendRows()[1]->trailingText()->text(), QStringLiteral("0"));
  EXPECT_EQ(chart->barRect(1).height(), 0);
  // The axis ends five above the largest count, here 12 + 5 = 17.
  EXPECT_DOUBLE_EQ(chart->maxY(), 17);

  // The bar's middle pixel is its legend swatch's colour.
  QTRY_VERIFY(!chart->isAnimating());
  // Read only after the animation has ended, since a running one may not have painted the bar over
  // its whole rectangle yet.
  const QColor bar = pixelOf(chart, chart->barRect(2).center().toPoint());
  zunaro::LegendRow* row = screen.legendRows()[2];
  // Both colours are taken from painted pixels, so this catches a widget that stores the right
  // colour but paints another. The next check then ties the pair to the palette.
  EXPECT_EQ(bar, pixelOf(row, row->swatchRect().center()));
  EXPECT_EQ(bar, expected[2]);
  saveChartShot(screen, QStringLiteral("report_sales_by_hour.png"));
}

TEST_F(ChartReportScreensTest, HoursAllZeroRunTheAxisToFive) {
  seedSeries(kHourPath, R"([{"hour":"8","total_sales":0},{"hour":"9","total_sales":0}])");
  zunaro::ReportSalesByHourScreen screen(*api, &feedback, {}, {}, fixed.palette());
  screen.resize(1280, 900);
  screen.show();
  search(screen);
  ASSERT_TRUE(settled(screen));
  // With a largest count of 0, the margin of five is all that remains, which also keeps the axis
  // from having no height.
  EXPECT_DOUBLE_EQ(screen.chart()->maxY(), 5);
}

TEST_F(ChartReportScreensTest, HoursTakeTheThemeOutlineWithAWindow) {
  // This flag gives the screen a window context. The colours should then centre on the theme's
  // outline colour instead of the fixed green used without a context.
  feedback.context = true;
  seedSeries(kHourPath, R"([{"hour":"8","total_sales":1}])");
  // Keeps the real choice of base from themePalette and replaces only the drawing, so the base it
  // picks ends up in `fixed.bases`. The palette taken from `fixed` is a temporary, but its draw
  // function shares ownership of the list.
  zunaro::ReportSalesByHourScreen screen(*api, &feedback, {}, {}, [&] {
    zunaro::ReportChartPalette made = zunaro::ReportSalesByHourScreen::themePalette(&feedback);
    made.draw = fixed.palette().draw;
    return made;
  }());
  screen.show();
  search(screen);
  ASSERT_TRUE(settled(screen));
  ASSERT_EQ(fixed.bases->size(), 1);
  EXPECT_EQ(fixed.bases->first(), zunaro::KitTheme::current().outline);
}

TEST_F(ChartReportScreensTest, AnImpossibleStartSendsNothing) {
  seedSeries(kHourPath, R"([{"hour":"8","total_sales":1}])");
  zunaro::ReportSalesByHourScreen screen(*api, &feedback, {}, {}, fixed.palette());
  screen.show();
  // Written straight into the filters: the text has the right form, but 31 February does not
  // exist. The screen must refuse it before any request goes out.
  screen.provider().filters().startDate = QStringLiteral("31/02/2024 00:00:00");
  search(screen);
  // Lets queued work run first, so that the zero below is not read too early. Waiting for the
  // search to settle would prove nothing here, as no loading should begin.
  QApplication::processEvents();
  EXPECT_EQ(server.requestCount(kHourPath), 0);
  ASSERT_FALSE(feedback.toasts.empty());
  EXPECT_EQ(feedback.toasts.back().message,
            QStringLiteral("É obrigatório informar o período de datas"));
  EXPECT_EQ(screen.shown(), ReportPage::Shown::Empty);
}

// A single screen is searched four times, so each answer has to replace whatever the previous one
// left behind: a chart, then two kinds of empty answer, then a failure.
TEST_F(ChartReportScreensTest, ChartsAnswerEmptyOrRefusedRepliesWithoutTheOldChart) {
  seedSeries(kHourPath, R"([{"hour":"8","total_sales":1}])");
  zunaro::ReportSalesByHourScreen screen(*api, &feedback, {}, {}, fixed.palette());
  screen.show();
  search(screen);
  ASSERT_TRUE(settled(screen));
  ASSERT_EQ(screen.shown(), ReportPage::Shown::Content);
  // A success whose data is no list is an empty answer, not the old chart.
  reports().setSeed(kHourPath, QJsonObject{{QStringLiteral("data"), QJsonObject{}}});
  search(screen);
  ASSERT_TRUE(settled(screen));
  EXPECT_EQ(screen.shown(), ReportPage::Shown::Empty);
  // The old rows must be gone from the provider as well as from view, or they could come back with
  // a later rebuild.
  EXPECT_TRUE(screen.provider().items().empty());
  // A proper but empty list ends in the same state as the malformed answer above, not in a chart
  // without bars.
  seedSeries(kHourPath, "[]");
  search(screen);
  ASSERT_TRUE(settled(screen));
  EXPECT_EQ(screen.shown(), ReportPage::Shown::Empty);
  // The seed for this path is still in place, but the fault answers first. The server's failure
  // has to show the error view rather than the empty one.
  server.setFault(
      QStringLiteral("POST ") + kHourPath,
      standin::StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "Falhou"}}));
  search(screen);
  ASSERT_TRUE(settled(screen));
  EXPECT_EQ(screen.shown(), ReportPage::Shown::Error);
}

// One row of a breakpoint table, shared by four suites. `width` is the screen's width for the hour
// and week suites, but the width of an inner widget for the payments and product filter suites.
struct BreakpointCase {
  // Becomes the last part of the test's name, so it must be unique within its suite and limited to
  // characters googletest accepts there, such as letters and digits.
  const char* name;
  int width;
  bool beside;
};

// Each screen has its own fixture class because parameter values are attached to the class. If two
// screens shared one, each test would also run with the other's widths.
class HourBreakpoints : public ChartReportScreensTest,
                        public ::testing::WithParamInterface<BreakpointCase> {};

// No search is needed, since the arrangement of the cards can be read before there are any
// results.
TEST_P(HourBreakpoints, ChartBesideTheLegendFrom1800) {
  zunaro::ReportSalesByHourScreen screen(*api, &feedback, {}, {}, fixed.palette());
  screen.resize(GetParam().width, 800);
  screen.show();
  QApplication::processEvents();
  // Guards the case itself: if a minimum size or the platform changed the requested width, the
  // next check would be testing some other breakpoint.
  EXPECT_EQ(screen.width(), GetParam().width);
  EXPECT_EQ(screen.cards()->isBeside(), GetParam().beside);
}

// The pair 1799 and 1800 pins the limit to the pixel and shows that 1800 itself already counts as
// wide.
INSTANTIATE_TEST_SUITE_P(Reports, HourBreakpoints,
                         ::testing::Values(BreakpointCase{"at1800", 1800, true},
                                           BreakpointCase{"at1799", 1799, false},
                                           BreakpointCase{"wide", 2200, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Separate from the hour suite because this screen changes its arrangement at 1100 and not at
// 1800.
class WeekBreakpoints : public ChartReportScreensTest,
                        public ::testing::WithParamInterface<BreakpointCase> {};

TEST_P(WeekBreakpoints, ChartBesideTheLegendFrom1100) {
  zunaro::ReportSalesByWeekScreen screen(*api, &feedback, {}, {}, fixed.palette());
  screen.resize(GetParam().width, 800);
  screen.show();
  QApplication::processEvents();
  EXPECT_EQ(screen.cards()->isBeside(), GetParam().beside);
}

INSTANTIATE_TEST_SUITE_P(Reports, WeekBreakpoints,
                         ::testing::Values(BreakpointCase{"at1100", 1100, true},
                                           BreakpointCase{"at1099", 1099, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChartReportScreensTest, WeekdaysShowItemsAndMoney) {
  // The first row carries its money as a string, which must be read as a number. The second has no
  // money at all.
  seedSeries(kWeekPath, R"([{"day_of_week":"Sábado","total_sales":7,"total_sales_value":"120.5"},
                           {"day_of_week":"Domingo","total_sales":0}])");
  // Red is passed as a base on purpose: were the screen to use it, red would turn up in the
  // recorded bases.
  zunaro::ReportSalesByWeekScreen screen(*api, &feedback, {}, {}, fixed.palette(QColor(Qt::red)));
  screen.resize(1280, 900);
  screen.show();
  search(screen);
  ASSERT_TRUE(settled(screen));
  ASSERT_EQ(screen.legendRows().size(), 2);
  // Always around 0xFF01D595, whatever base the screen is given.
  EXPECT_EQ(fixed.bases->first(), QColor::fromRgba(0xFF01D595));
  const QString items = QStringLiteral("7 ") + chartTr("itens");
  // The tooltip is two lines of text, the item count first and the money second, so each is cut
  // out by its line number.
  EXPECT_EQ(screen.chart()->groups()[0].tooltip.section(u'\n', 0, 0), items);
  // Only the amount is matched, which leaves the currency sign and its spacing free.
  EXPECT_TRUE(
      screen.chart()->groups()[0].tooltip.section(u'\n', 1, 1).contains(QStringLiteral("120,50")));
  EXPECT_EQ(screen.chart()->groups()[0].bottomLabel, QStringLiteral("Sábado"));
  EXPECT_EQ(screen.legendRows()[0]->detailText()->text(), items);
  EXPECT_TRUE(screen.legendRows()[0]->trailingText()->text().contains(QStringLiteral("120,50")));
  // A missing money total is zero money.
  EXPECT_TRUE(screen.legendRows()[1]->trailingText()->text().contains(QStringLiteral("0,00")));
  // The same margin as for the hours: the largest count is 7, so the axis ends at 12.
  EXPECT_DOUBLE_EQ(screen.chart()->maxY(), 12);
  EXPECT_EQ(screen.chart()->look().barWidth, 16);
  EXPECT_EQ(screen.chart()->height(), 450);
  // Hovering a bar shows its tooltip.
  QTRY_VERIFY(!screen.chart()->isAnimating());
  // A bar's rectangle is only a dependable target once the animation is over, hence the wait
  // before the pointer is moved.
  pointerAt(screen.chart(), screen.chart()->barRect(0).center());
  EXPECT_EQ(screen.chart()->hoveredIndex(), 0);
  saveChartShot(screen, QStringLiteral("report_sales_by_week.png"));
}

TEST_F(ChartReportScreensTest, WeekdayEmployeesGoAsAttendantIds) {
  seedSeries(kWeekPath, R"([{"day_of_week":"Sábado","total_sales":1}])");
  zunaro::ReportSalesByWeekScreen screen(*api, &feedback, {}, {}, fixed.palette());
  screen.show();
  ASSERT_NE(screen.employees(), nullptr);
  zunaro::User waiter;
  // Only the id is filled in, as that is the one part of an employee the request is expected to
  // carry.
  waiter.id = 3;
  screen.provider().setEmployees({waiter});
  search(screen);
  ASSERT_TRUE(settled(screen));
  // The ids must go out as JSON numbers: a list holding the string "3" would not be equal.
  EXPECT_EQ(server.requests(kWeekPath).last().field(QStringLiteral("attendant_ids")).toArray(),
            QJsonArray{3});
  // Cleared after a choice: an empty list, not a missing key.
  screen.provider().setEmployees({});
  search(screen);
  ASSERT_TRUE(settled(screen));
  const QJsonObject body = server.requests(kWeekPath).last().json().toObject();
  // Checked on its own because a missing key also reads as an empty array, so the next line alone
  // could not tell the two apart.
  ASSERT_TRUE(body.contains(QStringLiteral("attendant_ids")));
  EXPECT_TRUE(body.value(QStringLiteral("attendant_ids")).toArray().isEmpty());
}

// --- Payments per method ---------------------------------------------------

QJsonObject methodRows(const QList<std::pair<QString, double>>& methods) {
  QJsonArray rows;
  // Numbers the payments by row: the first method gets 1, the second 2, the third 3. That is where
  // the "(1x)" and "(3x)" in the expected legend titles come from.
  int count = 1;
  for (const auto& [name, value] : methods) {
    QJsonObject row{{QStringLiteral("total_payments"), count++},
                    {QStringLiteral("total_value"), value}};
    // An empty name leaves the key out altogether, which is how a test asks for a method without a
    // name.
    if (!name.isEmpty()) row.insert(QStringLiteral("name"), name);
    rows.append(row);
  }
  return QJsonObject{{QStringLiteral("rows"), rows}};
}

class PaymentsScreen : public ChartReportScreensTest {
 protected:
  // Opens the screen with the fixed palette and hands ownership to the test. The result of waiting
  // for the window is discarded, so a platform that never reports exposure does not fail the test
  // at this point.
  std::unique_ptr<zunaro::ReportPaymentPerMethodScreen> open(int width = 1280) {
    auto screen = std::make_unique<zunaro::ReportPaymentPerMethodScreen>(
        *api, &feedback, nullptr, zunaro::ToolbarDeps{}, std::function<zunaro::ClientListDeps()>{},
        zunaro::PrinterPickerDeps{}, fixed.palette());
    screen->resize(width, 1000);
    screen->show();
    (void)QTest::qWaitForWindowExposed(screen.get());
    return screen;
  }
};

// The values 5, 4.99 and 90.01 add up to 100, so each one is also its percentage. The first two
// sit on either side of the limit: exactly 5 keeps its title on the ring, while 4.99 moves to a
// badge.
TEST_F(PaymentsScreen, FivePercentIsATitleAndBelowIsABadge) {
  reports().setSeed(
      kPaymentsPath,
      methodRows({{QStringLiteral("Pix"), 5}, {QStringLiteral("Vale"), 4.99}, {QString(), 90.01}}));
  auto screen = open();
  // There is nothing to print before a search; the button appears further down, once a positive
  // total has arrived.
  EXPECT_FALSE(screen->printButton()->isVisible());
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  ASSERT_EQ(screen->shown(), ReportPage::Shown::Content);
  const auto& sections = screen->ring()->sections();
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_FALSE(sections[0].badge);
  EXPECT_EQ(sections[0].text, QStringLiteral("5,00%"));
  EXPECT_TRUE(sections[1].badge);
  EXPECT_EQ(sections[1].text, QStringLiteral("4,99%"));
  // The legend writes the share as the ring does, in the interface language.
  ASSERT_EQ(screen->legendRows().size(), 3);
  EXPECT_EQ(screen->legendRows()[0]->detailText()->text(), QStringLiteral("5,00%"));
  EXPECT_EQ(screen->legendRows()[1]->detailText()->text(), QStringLiteral("4,99%"));
  EXPECT_EQ(screen->legendRows()[0]->titleText()->fullText(), QStringLiteral("Pix (1x)"));
  // The row without a name gets a fallback title and still keeps its own count of 3.
  EXPECT_EQ(screen->legendRows()[2]->titleText()->fullText(), QStringLiteral("Não informada (3x)"));
  EXPECT_EQ(screen->legendRows()[1]->swatchColor(), FixedPalette::at(1));
  EXPECT_EQ(sections[1].color, FixedPalette::at(1));
  EXPECT_TRUE(screen->printButton()->isVisible());
  // The badge stands outside the ring.
  QTRY_VERIFY(!screen->ring()->isAnimating());
  const QPointF centre = screen->ring()->shape().centre;
  // Taking 5 off the text anchor's x gives the point to measure from. It has to lie 230 from the
  // centre, within rounding error.
  const QPointF badge = screen->ring()->textAnchor(1) - QPointF(5, 0);
  EXPECT_NEAR(std::hypot(badge.x() - centre.x(), badge.y() - centre.y()), 230, 1e-6);
  saveChartShot(*screen, QStringLiteral("report_payments_per_method.png"));
}

TEST_F(PaymentsScreen, RingAndLegendShareOneNumberFormatPerLanguage) {
  // The two values add up to 100, so 36.2 is also the share expected in every language. One seed
  // serves all three searches.
  reports().setSeed(kPaymentsPath,
                    methodRows({{QStringLiteral("Pix"), 36.2}, {QStringLiteral("Vale"), 63.8}}));
  const struct {
    zunaro::AppLocale locale;
    const char* share;
  } cases[] = {
      {{QStringLiteral("pt"), QStringLiteral("BR")}, "36,20%"},
      {{QStringLiteral("en"), QString()}, "36.20%"},
      {{QStringLiteral("es"), QString()}, "36,20%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.share);
    // Set before the screen is opened, and a new screen is built for each language, so no text
    // formatted for the previous one can linger.
    portuguese.scope.setLocale(c.locale);
    auto screen = open();
    search(*screen);
    ASSERT_TRUE(settled(*screen));
    QStringList ring;
    for (const auto& section : screen->ring()->sections()) ring << section.text;
    QStringList legend;
    for (const auto* row : screen->legendRows()) legend << row->detailText()->text();
    // Looks for the share anywhere in the list, and on failure prints all the texts found, which
    // shows at once which separator was used.
    EXPECT_TRUE(ring.contains(QString::fromUtf8(c.share))) << ring.join(u' ').toStdString();
    EXPECT_TRUE(legend.contains(QString::fromUtf8(c.share))) << legend.join(u' ').toStdString();
  }
}

TEST_F(PaymentsScreen, SwitchesGoIntoTheBody) {
  reports().setSeed(kPaymentsPath, methodRows({{QStringLiteral("Pix"), 10}}));
  auto screen = open();
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  QJsonObject body = server.requests(kPaymentsPath).last().json().toObject();
  // The whole report is requested as a single page of up to 1000 rows.
  EXPECT_EQ(body.value(QStringLiteral("page")).toInt(), 1);
  EXPECT_EQ(body.value(QStringLiteral("per_page")).toInt(), 1000);
  EXPECT_EQ(body.value(QStringLiteral("only_closed")), QJsonValue(true));
  EXPECT_EQ(body.value(QStringLiteral("date_param")).toString(), QStringLiteral("order"));
  // Aims at the switch itself. Without a position, QTest clicks the centre of the widget, which
  // need not be where the switch is drawn.
  QTest::mouseClick(screen->orderDateSwitch(), Qt::LeftButton, Qt::NoModifier,
                    screen->orderDateSwitch()->switchRect().center().toPoint());
  QTest::mouseClick(screen->onlyClosedSwitch(), Qt::LeftButton, Qt::NoModifier,
                    screen->onlyClosedSwitch()->switchRect().center().toPoint());
  // The click must reach both the provider, which builds the request, and the options the switch
  // is drawn from.
  EXPECT_FALSE(screen->provider().considerOrderDate());
  EXPECT_FALSE(screen->orderDateSwitch()->options().value);
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  body = server.requests(kPaymentsPath).last().json().toObject();
  // Compared as a JSON value because toBool() would read a missing key as false too and so hide
  // its absence.
  EXPECT_EQ(body.value(QStringLiteral("only_closed")), QJsonValue(false));
  EXPECT_EQ(body.value(QStringLiteral("date_param")).toString(), QStringLiteral("payments"));
  // The filter's keys follow the report's own.
  const QByteArray raw = server.requests(kPaymentsPath).last().body;
  EXPECT_TRUE(raw.startsWith(
      R"({"page":1,"per_page":1000,"only_closed":false,"date_param":"payments","start_date")"))
      << raw.toStdString();
}

// With a total of 0 a share cannot be worked out by division, so the shares read 0,00%, the ring
// stays empty and printing is not offered. The legend still lists both methods.
TEST_F(PaymentsScreen, ANilTotalHidesPrintAndTheRing) {
  reports().setSeed(kPaymentsPath,
                    methodRows({{QStringLiteral("Pix"), 0}, {QStringLiteral("Dinheiro"), 0}}));
  auto screen = open();
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->provider().total(), 0);
  EXPECT_FALSE(screen->printButton()->isVisible());
  EXPECT_TRUE(screen->ring()->sections().empty());
  ASSERT_EQ(screen->legendRows().size(), 2);
  EXPECT_EQ(screen->legendRows()[0]->detailText()->text(), QStringLiteral("0,00%"));
  // A negative sum is no better.
  reports().setSeed(kPaymentsPath, methodRows({{QStringLiteral("Estorno"), -30}}));
  // The only value is also the total, so a plain division of -30 by -30 would show 100%. The share
  // must read 0,00% instead.
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  EXPECT_FALSE(screen->printButton()->isVisible());
  EXPECT_EQ(screen->legendRows()[0]->detailText()->text(), QStringLiteral("0,00%"));
}

TEST_F(PaymentsScreen, NonMapMethodsAreSkippedAndTheRestCommitted) {
  reports().setSeed(
      kPaymentsPath,
      QJsonObject{{QStringLiteral("rows"),
                   QJsonArray{QJsonObject{{"name", "Pix"}, {"total_value", 30}}, 7,
                              QJsonObject{{"name", "Cartão"}, {"total_value", 70}}}}});
  auto screen = open();
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->shown(), ReportPage::Shown::Content);
  // The total counts only the rows that are objects: 30 + 70 = 100, which makes the second share
  // 70%.
  EXPECT_DOUBLE_EQ(screen->provider().total(), 100);
  ASSERT_EQ(screen->legendRows().size(), 2);
  // The number 7 takes up position 1 without producing a row, so the second legend row gets the
  // colour of position 2.
  EXPECT_EQ(screen->legendRows()[1]->swatchColor(), FixedPalette::at(2));
  EXPECT_EQ(screen->legendRows()[1]->detailText()->text(), QStringLiteral("70,00%"));
}

TEST_F(PaymentsScreen, HoveringTheRingTintsItsLegendRow) {
  reports().setSeed(kPaymentsPath,
                    methodRows({{QStringLiteral("Pix"), 25}, {QStringLiteral("Dinheiro"), 75}}));
  auto screen = open();
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  zunaro::RingChart* ring = screen->ring();
  QTRY_VERIFY(!ring->isAnimating());
  const QPointF centre = ring->shape().centre;
  QColor tint = zunaro::KitTheme::current().primary;
  // The touched row is painted with the theme's primary colour at an alpha of 50 out of 255; the
  // other rows keep the plain surface colour.
  tint.setAlpha(50);
  // Pix sweeps 0°–90°, Dinheiro the rest.
  pointerAt(ring, zunaro::charts::RingChartGeometry::pointAt(centre, 150, 45));
  // Pix has 25 of 100 and so covers 90 of the 360 degrees, which puts 45 degrees inside it and 200
  // degrees inside Dinheiro. The touched index then decides which legend row is tinted.
  EXPECT_EQ(screen->provider().touchedIndex(), 0);
  EXPECT_EQ(screen->legendRows()[0]->background(), tint);
  EXPECT_EQ(screen->legendRows()[1]->background(), zunaro::KitTheme::current().surface);
  // Moves straight from one section to the other, so the first row must lose its tint without the
  // pointer leaving the ring in between.
  pointerAt(ring, zunaro::charts::RingChartGeometry::pointAt(centre, 150, 200));
  EXPECT_EQ(screen->provider().touchedIndex(), 1);
  EXPECT_EQ(screen->legendRows()[1]->background(), tint);
  EXPECT_EQ(screen->legendRows()[0]->background(), zunaro::KitTheme::current().surface);
  // Over the hole, then gone from the chart: no highlight.
  pointerAt(ring, centre);
  EXPECT_EQ(screen->provider().touchedIndex(), -1);
  // The hole has already cleared the highlight, so a section is touched again first. Otherwise the
  // leave event would have nothing to clear and the check could not fail.
  pointerAt(ring, zunaro::charts::RingChartGeometry::pointAt(centre, 150, 200));
  pointerLeaves(ring);
  EXPECT_EQ(screen->provider().touchedIndex(), -1);
  EXPECT_EQ(screen->legendRows()[1]->background(), zunaro::KitTheme::current().surface);
}

class PaymentsBreakpoints : public PaymentsScreen,
                            public ::testing::WithParamInterface<BreakpointCase> {};

// The limit applies to the content's width and not to the window's, so the screen is resized until
// the content has the wanted width. Searching first means the measurement is made with results in
// place.
TEST_P(PaymentsBreakpoints, LegendBesideTheRingFrom950) {
  reports().setSeed(kPaymentsPath, methodRows({{QStringLiteral("Pix"), 10}}));
  auto screen = open(1280);
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  widenUntil(*screen, screen->content(), GetParam().width);
  // Needed because widenUntil gives up silently; a width that was missed would otherwise be judged
  // against the wrong expectation.
  ASSERT_EQ(screen->content()->width(), GetParam().width);
  EXPECT_EQ(screen->cards()->isBeside(), GetParam().beside);
}

INSTANTIATE_TEST_SUITE_P(Reports, PaymentsBreakpoints,
                         ::testing::Values(BreakpointCase{"at950", 950, true},
                                           BreakpointCase{"at949", 949, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaymentsScreen, PrintingWithoutASessionSaysSo) {
  reports().setSeed(kPaymentsPath, methodRows({{QStringLiteral("Pix"), 10}}));
  auto screen = open();
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  // Called directly instead of through the button, so the check covers the dialog's own handling
  // of a missing session.
  screen->showPrintDialog();
  ASSERT_FALSE(feedback.toasts.empty());
  EXPECT_EQ(feedback.toasts.back().message, chartTr("erro_nao_foi_possivel_carregar"));
  // The printout's maps, in the methods' order.
  const auto rows = screen->provider().printRows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].value(QStringLiteral("name")).toString(), QStringLiteral("Pix"));
  EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("value")).toDouble(), 10);
  EXPECT_EQ(rows[0].value(QStringLiteral("count")).toLongLong(), 1);
  EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("percentage")).toDouble(), 100);
}

// --- Products per payment method ------------------------------------------

QJsonObject productGroups(const char* json) {
  // The reply is nested: the outer "data" holds an object that has its own "data" list of groups
  // beside the "totals". Text that is not a JSON object gives an empty one.
  return QJsonObject{{QStringLiteral("data"), QJsonDocument::fromJson(QByteArray(json)).object()}};
}

class ProductsScreen : public ChartReportScreensTest {
 protected:
  // Passes an explicit base so that a test can check that the screen hands this very colour to the
  // palette.
  std::unique_ptr<zunaro::ReportPaymentMethodProductsScreen> open(int width = 1280) {
    auto screen = std::make_unique<zunaro::ReportPaymentMethodProductsScreen>(
        *api, &feedback, zunaro::ToolbarDeps{}, zunaro::OpenCategoryPicker{},
        fixed.palette(QColor::fromRgba(0xFF1E487B)));
    screen->resize(width, 1000);
    screen->show();
    (void)QTest::qWaitForWindowExposed(screen.get());
    return screen;
  }
};

// The reply groups products by method, while the screen shows one flat list ordered by value
// across all groups: 50, 40, 30, 5. A line keeps the colour of its method's position in the reply,
// so the second line, from B, has colour 1.
TEST_F(ProductsScreen, LinesAreSortedByValueWithTheirMethodsChip) {
  reports().setSeed(kProductsPath, productGroups(R"({"data":[
      {"payment_method_id":1,"payment_method_name":"A","products":[
        {"product_name":"Cinquenta","quantity":3.0,"total_value":50},
        {"product_name":"Trinta","quantity":2.5,"total_value":30}]},
      {"payment_method_id":2,"payment_method_name":"B","products":[
        {"product_name":"Quarenta","quantity":1.333,"total_value":40}]},
      {"payment_method_id":3,"payment_method_name":"","products":[
        {"product_name":"Sem forma","quantity":1,"total_value":5}]}],
    "totals":{"total_value":125}})"));
  auto screen = open();
  // Before the first search, the frame's empty view asks for one.
  EXPECT_EQ(screen->shown(), ReportPage::Shown::Empty);
  ASSERT_NE(screen->prompt(), nullptr);
  // The page state is Empty both before a search and after one without results, so only these two
  // views tell the cases apart.
  EXPECT_TRUE(screen->prompt()->isVisible());
  EXPECT_FALSE(screen->emptyView()->isVisible());
  EXPECT_EQ(screen->prompt()->messageLabel()->text(), chartTr("ajuste_filtros_e_busque"));
  saveChartShot(*screen, QStringLiteral("report_payment_method_products_prompt.png"));
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  EXPECT_FALSE(screen->prompt()->isVisible());
  // Exactly the report's three keys without any filter chosen.
  QStringList keys = server.requests(kProductsPath).last().json().toObject().keys();
  // The body begins with a brace and a quote, so a key found at index 2 is the first key sent.
  // This must be read from the raw text, before the keys are sorted below.
  EXPECT_EQ(server.requests(kProductsPath).last().body.indexOf("start_date"), 2);
  keys.sort();
  EXPECT_EQ(keys, (QStringList{"date_param", "end_date", "start_date"}));
  EXPECT_EQ(server.requests(kProductsPath).last().field(QStringLiteral("date_param")).toString(),
            QStringLiteral("payments"));

  zunaro::PaymentMethodProductLines* lines = screen->resultList();
  const auto& rows = lines->rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].productName, QStringLiteral("Cinquenta"));
  EXPECT_EQ(rows[1].productName, QStringLiteral("Quarenta"));
  EXPECT_EQ(rows[2].productName, QStringLiteral("Trinta"));
  // An empty method name falls back to the translated wording for a line without a payment method.
  EXPECT_EQ(rows[3].methodName, chartTr("sem_forma_pagamento"));
  EXPECT_EQ(rows[0].methodColor, FixedPalette::at(0));
  EXPECT_EQ(rows[1].methodColor, FixedPalette::at(1));
  // Quantities show at most two decimals and no trailing zeros: 3.0 becomes 3, 2.5 becomes 2,5 and
  // 1.333 becomes 1,33.
  EXPECT_EQ(lines->quantityText(rows[0].qty), chartTr("qtd") + QStringLiteral(": 3"));
  EXPECT_EQ(lines->quantityText(rows[2].qty), chartTr("qtd") + QStringLiteral(": 2,5"));
  EXPECT_EQ(lines->quantityText(rows[1].qty), chartTr("qtd") + QStringLiteral(": 1,33"));
  EXPECT_TRUE(screen->totalText()->text().contains(QStringLiteral("125,00")));
  // The chips keep their colours across repaints: one palette per answer.
  QApplication::processEvents();
  const QColor before = pixelOf(lines, lines->chipDotCentre(1));
  EXPECT_EQ(before, FixedPalette::at(1));
  // The new width forces another layout and repaint. If colours were drawn while painting, the
  // list of bases would grow beyond its single entry.
  screen->resize(1100, 1000);
  QApplication::processEvents();
  lines->repaint();
  EXPECT_EQ(pixelOf(lines, lines->chipDotCentre(1)), before);
  EXPECT_EQ(fixed.bases->size(), 1);
  EXPECT_EQ(fixed.bases->first(), QColor::fromRgba(0xFF1E487B));
  saveChartShot(*screen, QStringLiteral("report_payment_method_products.png"));
}

// What counts is whether there are groups, not whether there are lines: no groups shows the empty
// view, a group without products still counts as content, and a server failure shows the error
// view.
TEST_F(ProductsScreen, NoGroupsIsNothingToShowAndAFailureTheErrorView) {
  reports().setSeed(kProductsPath, productGroups(R"({"data":[],"totals":{"total_value":0}})"));
  auto screen = open();
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->shown(), ReportPage::Shown::Empty);
  // Searched: nothing to show, no longer the prompt.
  EXPECT_TRUE(screen->emptyView()->isVisible());
  EXPECT_FALSE(screen->prompt()->isVisible());
  // Groups without lines: an empty list card and the total.
  reports().setSeed(kProductsPath, productGroups(R"({"data":[{"payment_method_id":1,
      "payment_method_name":"A","products":[]}],"totals":{"total_value":0}})"));
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->shown(), ReportPage::Shown::Content);
  EXPECT_TRUE(screen->resultList()->rows().empty());
  // The total card stays in view even when there is not a single line above it.
  EXPECT_TRUE(screen->totalCard()->isVisible());
  server.setFault(QStringLiteral("POST ") + kProductsPath,
                  standin::StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "x"}}));
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->shown(), ReportPage::Shown::Error);
}

TEST_F(ProductsScreen, MoreThanSixMonthsSendsNothing) {
  auto screen = open();
  screen->provider().filters().startDate = QStringLiteral("01/01/2025 00:00:00");
  // 1 July is the first end date that is too late for a start on 1 January, and 30 June below is
  // the last one accepted, so the two searches pin the limit to a day.
  screen->provider().filters().endDate = QStringLiteral("01/07/2025 23:59:59");
  search(*screen);
  QApplication::processEvents();
  EXPECT_EQ(server.requestCount(kProductsPath), 0);
  ASSERT_FALSE(feedback.toasts.empty());
  EXPECT_EQ(feedback.toasts.back().message, chartTr("periodo_maximo_seis_meses"));
  screen->provider().filters().endDate = QStringLiteral("30/06/2025 23:59:59");
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  // A count of exactly 1 also confirms that the refused search did not go out late.
  EXPECT_EQ(server.requestCount(kProductsPath), 1);
}

// Payment methods and products are sent as bare id lists after the report's own keys. With nothing
// chosen both keys are left out, as the test of the three plain keys shows.
TEST_F(ProductsScreen, ChosenFiltersJoinTheBodyAsIds) {
  auto screen = open();
  zunaro::PaymentMethod pix;
  pix.id = 7;
  screen->provider().setPaymentMethods({pix});
  zunaro::Product burger;
  burger.id = 42;
  screen->provider().setProducts({burger});
  QTest::mouseClick(screen->orderDateSwitch(), Qt::LeftButton, Qt::NoModifier,
                    screen->orderDateSwitch()->switchRect().center().toPoint());
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  const QByteArray raw = server.requests(kProductsPath).last().body;
  // Matched on the raw bytes to pin the order of the keys. The click on the switch has also
  // changed the date parameter from "payments" to "order".
  EXPECT_TRUE(raw.endsWith(R"("date_param":"order","payment_methods":[7],"product_ids":[42]})"))
      << raw.toStdString();
}

class ProductFilterBreakpoints : public ProductsScreen,
                                 public ::testing::WithParamInterface<BreakpointCase> {};

// Here the limit itself still stacks the two pickers: 1000 is not beside, 1001 is. The other
// breakpoint suites count their limit as wide already.
TEST_P(ProductFilterBreakpoints, MethodsBesideCategoriesAbove1000) {
  auto screen = open(1280);
  widenUntil(*screen, screen->filterCard(), GetParam().width);
  ASSERT_EQ(screen->filterCard()->width(), GetParam().width);
  EXPECT_EQ(screen->filterPair()->isBeside(), GetParam().beside);
}

INSTANTIATE_TEST_SUITE_P(Reports, ProductFilterBreakpoints,
                         ::testing::Values(BreakpointCase{"at1001", 1001, true},
                                           BreakpointCase{"at1000", 1000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- One palette for every chart -------------------------------------------

// The colour of each legend row, by the method's name ("Pix (1x)" → "Pix").
QHash<QString, QColor> swatchesByMethod(zunaro::ReportPaymentPerMethodScreen& screen) {
  QHash<QString, QColor> colours;
  for (zunaro::LegendRow* row : screen.legendRows()) {
    // Cuts the title at the first " (", so a method whose own name contains that text would lose
    // its end. Two rows with the same name would leave one entry, which is why callers check the
    // size.
    colours.insert(row->titleText()->fullText().section(QStringLiteral(" ("), 0, 0),
                   row->swatchColor());
  }
  return colours;
}

TEST_F(ChartReportScreensTest, AMethodKeepsItsColourAcrossSearchesAndReports) {
  // Built without a palette argument, unlike the other tests, because the subject here is the
  // colours the screens choose for themselves.
  auto payments = std::make_unique<zunaro::ReportPaymentPerMethodScreen>(
      *api, &feedback, nullptr, zunaro::ToolbarDeps{}, std::function<zunaro::ClientListDeps()>{},
      zunaro::PrinterPickerDeps{});
  payments->resize(1280, 1000);
  payments->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(payments.get()));
  reports().setSeed(kPaymentsPath, methodRows({{QStringLiteral("Pix"), 40},
                                               {QStringLiteral("Dinheiro"), 30},
                                               {QStringLiteral("Crédito"), 20},
                                               {QStringLiteral("Débito"), 10}}));
  search(*payments);
  ASSERT_TRUE(settled(*payments));
  // The colours are copied out by name, so they can still be compared after the next search has
  // replaced the legend rows.
  const QHash<QString, QColor> first = swatchesByMethod(*payments);
  ASSERT_EQ(first.size(), 4);
  // Four methods, four hues.
  QSet<QRgb> distinct;
  for (const QColor& colour : first) distinct.insert(colour.rgb());
  EXPECT_EQ(distinct.size(), 4);

  // The same methods in another order, one of them gone and a new one.
  reports().setSeed(kPaymentsPath, methodRows({{QStringLiteral("Débito"), 50},
                                               {QStringLiteral("Vale"), 25},
                                               {QStringLiteral("Pix"), 15},
                                               {QStringLiteral("Dinheiro"), 10}}));
  search(*payments);
  ASSERT_TRUE(settled(*payments));
  const QHash<QString, QColor> second = swatchesByMethod(*payments);
  ASSERT_EQ(second.size(), 4);
  // Only the methods present in both replies are compared. Their positions differ, with Pix moving
  // from first to third, so colours handed out by position would fail here.
  for (const QString& name :
       {QStringLiteral("Pix"), QStringLiteral("Dinheiro"), QStringLiteral("Débito")}) {
    EXPECT_EQ(second.value(name), first.value(name)) << name.toStdString();
  }
  // The ring paints the legend's colour.
  QTRY_VERIFY(!payments->ring()->isAnimating());
  const auto& sections = payments->ring()->sections();
  ASSERT_EQ(sections.size(), 4u);
  EXPECT_EQ(sections[0].color, second.value(QStringLiteral("Débito")));
  // Each swatch stands apart from its title.
  for (zunaro::LegendRow* row : payments->legendRows()) {
    EXPECT_GE(row->titleText()->geometry().left() - row->swatchRect().right(), 8);
  }
  // The title on the largest section reads on it: its darkest or lightest
  // pixel against the section's colour passes 4.5:1.
  const QRectF box =
      QRectF(0, 0, 40, 14).translated(payments->ring()->textAnchor(0) - QPointF(20, 7));
  // Grabbed in device pixels, so the box around the title has to be scaled by the same ratio in
  // the loops below.
  const QImage shot = payments->ring()->grab().toImage();
  const qreal dpr = shot.devicePixelRatio();
  // 1 is the lowest possible contrast ratio, that of a colour against itself.
  double best = 1;
  for (int y = int(box.top() * dpr); y < int(box.bottom() * dpr); ++y) {
    for (int x = int(box.left() * dpr); x < int(box.right() * dpr); ++x) {
      // Takes the strongest contrast in the box because smoothed letter edges blend into the
      // background; only a fully covered pixel shows the real text colour.
      best = std::max(best,
                      zunaro::CategoryPalette::contrast(shot.pixelColor(x, y), sections[0].color));
    }
  }
  EXPECT_GE(best, 4.5);
  saveChartShot(*payments, QStringLiteral("report_payments_palette.png"));

  // The products-per-method report gives Pix the ring's colour.
  reports().setSeed(kProductsPath, productGroups(R"({"data":[
      {"payment_method_id":7,"payment_method_name":"Pix","products":[
        {"product_name":"Pastel","quantity":1,"total_value":12}]}],
    "totals":{"total_value":12}})"));
  // The palette argument is left empty, so this screen also uses its own colours. The payments
  // replies carry no method id, which leaves the name as the only link between the two reports.
  zunaro::ReportPaymentMethodProductsScreen products(*api, &feedback, zunaro::ToolbarDeps{},
                                                     zunaro::OpenCategoryPicker{}, {});
  products.resize(1280, 1000);
  products.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&products));
  search(products);
  ASSERT_TRUE(settled(products));
  zunaro::PaymentMethodProductLines* lines = products.resultList();
  ASSERT_EQ(lines->rows().size(), 1u);
  EXPECT_EQ(lines->rows()[0].methodColor, first.value(QStringLiteral("Pix")));
  QApplication::processEvents();
  // Checks the painted dot as well as the stored colour, so the match between the reports holds
  // for what the user actually sees.
  EXPECT_EQ(pixelOf(lines, lines->chipDotCentre(0)), first.value(QStringLiteral("Pix")));
}

}  // namespace
}  // namespace reports_test
