// The online-menu insights screen driven like a user against the stand-in:
// the first request as it opens, the period rules, the texts of its figures
// and the orders-by-type bars.
#include <QApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "../reports/report_fixture.h"
#include "pages/reports/online_menu/online_menu_report_parts.h"
#include "pages/reports/online_menu/report_online_menu_insights_screen.h"
#include "provider/reports/report_online_menu_insights_screen_provider.h"
#include "standin_fault.h"
#include "translations/translations.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/filter_start_end_date.h"
#include "widgets/kit/switch_app.h"
#include "widgets/reports/report_aspect_grid.h"

namespace reports_test {
namespace {

using zunaro::ReportOnlineMenuInsightsScreen;
using zunaro::ReportPage;

// Serves both as the key the seeded reply is stored under and as the key of the request log; a
// fault needs the same path with "POST " in front.
const QString kInsightsPath = QStringLiteral("reports/online-menu-insights");

// Expected texts are named by translation key and looked up when compared, so the checks follow
// the wording of whichever language is loaded.
QString insightsTestTr(const char* key) {
  return zunaro::Translations::tr(QString::fromLatin1(key));
}

// Does nothing unless ZUNARO_SHOTS is set, and then takes its value as the target folder. The
// result of save() is dropped, so a picture that cannot be written fails no test.
void saveInsightsShot(QWidget& widget, const QString& name) {
  if (!qEnvironmentVariableIsSet("ZUNARO_SHOTS")) return;
  widget.grab().save(QString::fromLocal8Bit(qgetenv("ZUNARO_SHOTS")) + u'/' + name);
}

// Types digits into a masked field over what it holds.
void typeOver(QLineEdit* field, const QString& digits) {
  // Selecting all and pressing Backspace empties the field before the digits go in. With an empty
  // string nothing is typed afterwards and the field stays blank, which the blankStart case relies
  // on.
  field->setFocus();
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClicks(field, digits);
}

// Drives a real screen against the fixture's server: a test seeds a reply, opens or searches,
// waits with settled() and only then reads figures or the request log.
class InsightsScreenTest : public ReportFixture {
 protected:
  // Wraps the text in the reply's "data" envelope. Text that does not parse to an object turns
  // into an empty map, so a typing slip in a literal shows up as a report of zeros and not as a
  // parse failure.
  void seedInsights(const char* data) {
    reports().setSeed(
        kInsightsPath,
        QJsonObject{{QStringLiteral("data"), QJsonDocument::fromJson(QByteArray(data)).object()}});
  }
  // The caller owns the screen, while the fixture keeps the api and the feedback it points to. The
  // exposure check is an EXPECT because an ASSERT cannot be used in a function that returns a
  // value.
  std::unique_ptr<ReportOnlineMenuInsightsScreen> open(int width = 1280) {
    auto screen =
        std::make_unique<ReportOnlineMenuInsightsScreen>(*api, &feedback, zunaro::ToolbarDeps{});
    screen->resize(width, 1400);
    screen->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    return screen;
  }
  // A search is over once the button has stopped loading and the skeleton has gone. When a period
  // is refused without a request both may hold at once, so this also returns for searches that
  // send nothing.
  bool settled(ReportPage& page) {
    return testing_support::waitUntil([&] {
      return !page.searchButton()->options().isLoading &&
             page.shown() != ReportPage::Shown::Skeleton;
    });
  }
  // Dates are eight digits, day, month, year, and times are four, as in "04032025" and "2359"; the
  // fields' masks supply the separators.
  void period(ReportOnlineMenuInsightsScreen& screen, const QString& startDate,
              const QString& startTime, const QString& endDate, const QString& endTime) {
    typeOver(screen.period()->startDateField(), startDate);
    typeOver(screen.period()->startTimeField(), startTime);
    typeOver(screen.period()->endDateField(), endDate);
    typeOver(screen.period()->endTimeField(), endTime);
  }
  void search(ReportPage& page) { QTest::mouseClick(page.searchButton(), Qt::LeftButton); }
  // Keeps the order of the cards: views at 0, orders at 1 and conversion at 3 are the positions
  // the tests read.
  QStringList statValues(ReportOnlineMenuInsightsScreen& screen) {
    QStringList values;
    for (auto* card : screen.statCards()) values << card->value();
    return values;
  }
};

// Compares the opening request with dates worked out here from the machine's clock and time zone,
// then checks that the seeded reply replaces the skeleton.
TEST_F(InsightsScreenTest, OpensLoadingTheCurrentMonth) {
  auto screen = open();
  // The first request leaves as the screen opens, before any search.
  EXPECT_EQ(screen->shown(), ReportPage::Shown::Skeleton);
  ASSERT_TRUE(settled(*screen));
  // Exactly one request: opening must not ask twice, and last() below needs an entry to read.
  ASSERT_EQ(server.requestCount(kInsightsPath), 1);
  const QJsonObject body = server.requests(kInsightsPath).last().json().toObject();
  // The whole key list is compared, so a field added to the body fails here just as a dropped one
  // does.
  QStringList keys = body.keys();
  keys.sort();
  EXPECT_EQ(keys, (QStringList{"end_date", "include_canceled", "start_date"}));
  // The month's first day at local midnight (São Paulo, UTC−3) and today's end, in UTC.
  const QDate today = QDate::currentDate();
  // Built in local time and converted only when compared. At UTC−3 the month's first midnight goes
  // out as 03:00:00 of that day, and today's 23:59:59 as 02:59:59 of tomorrow.
  const QDateTime start(QDate(today.year(), today.month(), 1), QTime(0, 0), Qt::LocalTime);
  const QDateTime end(today, QTime(23, 59, 59), Qt::LocalTime);
  EXPECT_EQ(body.value("start_date").toString(),
            start.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  EXPECT_EQ(body.value("end_date").toString(),
            end.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  EXPECT_FALSE(body.value("include_canceled").toBool());
  // The seeded demo figures.
  ASSERT_EQ(screen->shown(), ReportPage::Shown::Content);
  EXPECT_EQ(statValues(*screen).at(0), QStringLiteral("1.234"));
  // The bars grow in an animation; waiting for its end gives the picture saved below their final
  // heights.
  QTRY_VERIFY(!screen->ordersByType()->chart()->isAnimating());
  EXPECT_EQ(screen->ordersByType()->height(), 320);
  // Delivery and take-away in the colours Evolution gives them.
  const auto& types = screen->ordersByType()->chart()->groups();
  // Fatal, because the next checks index the first two groups directly.
  ASSERT_GE(types.size(), 2u);
  EXPECT_EQ(types[0].segments.at(0).color, QColor::fromRgba(0xFFFF7F0E));
  EXPECT_EQ(types[1].segments.at(0).color, QColor::fromRgba(0xFF0B2E59));
  saveInsightsShot(*screen, QStringLiteral("online_menu_insights.png"));
}

// Runs every period through one screen, so each case also has to overcome what the one before left
// in the fields and on the page.
TEST_F(InsightsScreenTest, PeriodRulesAndTheUtcBody) {
  auto screen = open();
  ASSERT_TRUE(settled(*screen));
  // The count before the loop doubles as an index: with one opening request it is 1, and at(1) is
  // the first request the loop sends.
  const int opened = server.requestCount(kInsightsPath);
  struct Case {
    const char* name;
    const char* startDate;
    const char* startTime;
    const char* endDate;
    const char* endTime;
    const char* toast;  // null: sent
  };
  // The limit counts days between the two dates and ignores the times. 1 January to 4 March 2025
  // is 30 + 28 + 4 = 62 days and is sent; 5 March makes 63 and is refused, even from 23:59 to
  // 00:01, where barely more than 62 days pass. A day that does not exist is treated like a blank
  // one.
  const Case cases[] = {
      {"sixtyTwoDays", "01012025", "0000", "04032025", "2359", nullptr},
      {"sixtyThreeDays", "01012025", "0000", "05032025", "0000", "periodo_maximo_dois_meses"},
      {"sixtyThreeDaysWhateverTheTimes", "01012025", "2359", "05032025", "0001",
       "periodo_maximo_dois_meses"},
      {"endBeforeStart", "10012025", "0000", "09012025", "2359", "periodo_fim_antes_do_inicio"},
      {"endEarlierTheSameDay", "01012025", "2359", "01012025", "0000",
       "periodo_fim_antes_do_inicio"},
      {"impossibleDay", "31022025", "0000", "01032025", "2359", "periodo_de_datas_obrigatorio"},
      {"blankStart", "", "0000", "01032025", "2359", "periodo_de_datas_obrigatorio"},
  };
  // Running total of requests expected so far; only a case that is sent raises it.
  int sent = opened;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so the comparison below sees just the toast this search raised.
    feedback.toasts.clear();
    period(*screen, QString::fromLatin1(c.startDate), QString::fromLatin1(c.startTime),
           QString::fromLatin1(c.endDate), QString::fromLatin1(c.endTime));
    search(*screen);
    ASSERT_TRUE(settled(*screen));
    if (c.toast) {
      // Comparing the whole list demands exactly one toast, not merely the right one among
      // several.
      EXPECT_EQ(feedback.toastTexts(), QStringList{insightsTestTr(c.toast)});
      EXPECT_EQ(server.requestCount(kInsightsPath), sent);
      // The previous figures are not the answer to this period.
      EXPECT_EQ(screen->shown(), ReportPage::Shown::Empty);
    } else {
      EXPECT_TRUE(feedback.toastTexts().isEmpty());
      // Raised before it is compared, so the cases that follow are measured against the new total.
      EXPECT_EQ(server.requestCount(kInsightsPath), ++sent);
    }
  }
  // The 62-day period went out in UTC, three hours later than typed.
  const QJsonObject body = server.requests(kInsightsPath).at(opened).json().toObject();
  EXPECT_EQ(body.value("start_date").toString(), QStringLiteral("2025-01-01 03:00:00"));
  // The field holds 23:59 without seconds. The end is taken to the last second of that minute,
  // 23:59:59 on 4 March, and three hours more make it 02:59:59 on the 5th.
  EXPECT_EQ(body.value("end_date").toString(), QStringLiteral("2025-03-05 02:59:59"));
}

// Flipping the switch changes the provider at once but sends nothing; the new value travels with
// the next search.
TEST_F(InsightsScreenTest, TheSwitchWaitsForTheSearch) {
  auto screen = open();
  ASSERT_TRUE(settled(*screen));
  // Aimed at the switch's own rectangle. Without a position QTest clicks the centre of the whole
  // widget, which need not lie on the switch.
  QTest::mouseClick(screen->includeCanceledSwitch(), Qt::LeftButton, Qt::NoModifier,
                    screen->includeCanceledSwitch()->switchRect().center().toPoint());
  EXPECT_TRUE(screen->provider().includeCanceled());
  // Still the opening request alone.
  EXPECT_EQ(server.requestCount(kInsightsPath), 1);
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  // Fatal, so that last() below is surely the searched request and not the opening one.
  ASSERT_EQ(server.requestCount(kInsightsPath), 2);
  EXPECT_TRUE(
      server.requests(kInsightsPath).last().json().toObject().value("include_canceled").toBool());
}

// Replaces the seeded reply and searches again on one screen, so notices and the breakdown must
// also disappear when the next figures do not call for them.
TEST_F(InsightsScreenTest, FiguresBreakdownAndNotices) {
  struct Case {
    const char* name;
    const char* data;
    QStringList stats;   // views, orders, conversion
    QStringList legend;  // label, count text … or empty: no breakdown
    bool notice;
    bool noOrdersText;
    bool chartEmpty;
  };
  // Shares are taken from total_views and not from the sum of the parts: 5 of 20 reads 25%, though
  // the parts add up to 10. Conversion has one decimal, so 1.234 orders over 1.234.567 views,
  // about 0,09995%, reads 0,1%. Without views it is a dash and there is no breakdown. The chart is
  // empty wherever no order type has a count.
  const Case cases[] = {
      {"aThird",
       R"({"total_views":3,"views_menu":1,"views_delivery":1,"views_table":1,"total_orders":1,
           "orders_by_type":{"delivery":1}})",
       {"3", "1", "33,3%"},
       {"cardapio", "1  33%", "kds_tipo_delivery", "1  33%", "kds_tipo_mesa", "1  33%"},
       false,
       false,
       false},
      {"viewsWithoutOrders",
       R"({"total_views":10,"views_menu":10})",
       {"10", "0", "0,0%"},
       {"cardapio", "10  100%", "kds_tipo_delivery", "0  0%", "kds_tipo_mesa", "0  0%"},
       true,
       false,
       true},
      {"nothingAtAll", R"({})", {"0", "0", "—"}, {}, false, true, true},
      {"ordersWithoutViews",
       R"({"total_orders":4,"orders_by_type":{"withdrawal":4}})",
       {"0", "4", "—"},
       {},
       false,
       false,
       false},
      {"thousands",
       R"({"total_views":1234567,"views_menu":5,"views_delivery":5,"total_orders":1234})",
       {"1.234.567", "1.234", "0,1%"},
       {"cardapio", "5  0%", "kds_tipo_delivery", "5  0%", "kds_tipo_mesa", "0  0%"},
       false,
       false,
       true},
      {"sharesOfTotalViews",
       R"({"total_views":20,"views_menu":5,"views_delivery":5,"total_orders":2})",
       {"20", "2", "10,0%"},
       {"cardapio", "5  25%", "kds_tipo_delivery", "5  25%", "kds_tipo_mesa", "0  0%"},
       false,
       false,
       true},
      {"billion",
       R"({"total_views":1000000000,"views_menu":1000000000,"total_orders":1000000000,
           "orders_by_type":{"delivery":1000000000}})",
       {"1.000.000.000", "1.000.000.000", "100,0%"},
       {"cardapio", "1.000.000.000  100%", "kds_tipo_delivery", "0  0%", "kds_tipo_mesa", "0  0%"},
       false,
       false,
       false},
  };
  auto screen = open();
  // Lets the opening reply land first, so that it cannot overwrite the figures of the first case.
  ASSERT_TRUE(settled(*screen));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seedInsights(c.data);
    search(*screen);
    ASSERT_TRUE(settled(*screen));
    // Even the empty map counts as a report and shows content with zeros; the empty view is for a
    // reply whose data is no map.
    ASSERT_EQ(screen->shown(), ReportPage::Shown::Content);
    const QStringList values = statValues(*screen);
    ASSERT_EQ(values.size(), 4);
    // The card at 2 is left out of the comparison.
    EXPECT_EQ((QStringList{values.at(0), values.at(1), values.at(3)}), c.stats);
    QStringList legend;
    // Even entries are translation keys and odd ones are literal count texts, so only the even
    // ones are looked up.
    for (int i = 0; i < c.legend.size(); ++i) {
      legend << (i % 2 == 0 ? insightsTestTr(c.legend.at(i).toLatin1().constData())
                            : c.legend.at(i));
    }
    if (legend.isEmpty()) {
      // Without views the breakdown does not exist at all, rather than being hidden.
      EXPECT_EQ(screen->breakdown(), nullptr);
    } else {
      ASSERT_NE(screen->breakdown(), nullptr);
      EXPECT_EQ(screen->breakdown()->legendTexts(), legend);
    }
    EXPECT_EQ(screen->viewsWithoutOrdersNotice() != nullptr, c.notice);
    EXPECT_EQ(screen->noOrdersText()->isVisible(), c.noOrdersText);
    EXPECT_EQ(screen->ordersByType()->showsEmpty(), c.chartEmpty);
  }
}

// Seeded before the screen opens, so the opening request already brings these figures and no
// search is needed.
TEST_F(InsightsScreenTest, BreakdownBarSplitsByNonZeroCounts) {
  seedInsights(R"({"total_views":20,"views_menu":5,"views_delivery":5,"views_table":0,
                   "total_orders":2})");
  auto screen = open();
  ASSERT_TRUE(settled(*screen));
  ASSERT_NE(screen->breakdown(), nullptr);
  // Grabbed first: grabbing lays out what is pending (a scroll bar that
  // came with the data narrows the card), and the parts are read at the
  // width the picture has.
  QImage image = screen->breakdown()->grab().toImage();
  const std::vector<QRectF> parts = screen->breakdown()->barParts();
  // Three counts but two parts: the zero for tables gets no sliver of its own.
  ASSERT_EQ(parts.size(), 2u);
  const QRectF bar = screen->breakdown()->barRect();
  // The bar is shared out over the counted views, 5 + 5 = 10, so each part takes half of it
  // although total_views is 20 and the legend gives each 25%.
  EXPECT_DOUBLE_EQ(parts[0].width(), bar.width() / 2);
  EXPECT_DOUBLE_EQ(parts[1].left(), parts[0].right());
  EXPECT_DOUBLE_EQ(parts[1].right(), bar.right());
  EXPECT_DOUBLE_EQ(bar.height(), 10);
  // The halves in the menu's and delivery's colours, as in Evolution.
  const qreal dpr = image.devicePixelRatio();
  // Parts are in logical units and the image in device pixels. At a ratio of 2, a point at x 40 is
  // read from pixel 80.
  auto at = [&](QPointF p) { return image.pixelColor(int(p.x() * dpr), int(p.y() * dpr)); };
  EXPECT_EQ(at(parts[0].center()), QColor::fromRgba(0xFFE377C2));
  EXPECT_EQ(at(parts[1].center()), QColor::fromRgba(0xFFFF7F0E));
}

// Checks which bars appear, the labels of the value axis and its top for a few small counts.
TEST_F(InsightsScreenTest, OrdersByTypeBarsAndAxis) {
  struct Case {
    const char* name;
    const char* byType;
    QStringList bars;
    QStringList axis;
    double top;
  };
  // Delivery and withdrawal keep their bars even at zero, while local needs a positive count. The
  // axis ends one step above its last label: a largest bar of 10 gives steps of 2, labels up to 10
  // and a top of 12; a largest bar of 1 gives the label 1 and a top of 2.
  const Case cases[] = {
      {"localAbsentAtZero",
       R"({"delivery":3,"withdrawal":1,"local":0})",
       {"kds_tipo_delivery", "kds_tipo_retirada"},
       {"1", "2", "3"},
       4},
      {"localShown",
       R"({"delivery":10,"withdrawal":4,"local":2})",
       {"kds_tipo_delivery", "kds_tipo_retirada", "kds_tipo_local"},
       {"2", "4", "6", "8", "10"},
       12},
      {"largestOne",
       R"({"delivery":0,"withdrawal":1})",
       {"kds_tipo_delivery", "kds_tipo_retirada"},
       {"1"},
       2},
      {"negativeLocalIsAbsent",
       R"({"delivery":1,"withdrawal":1,"local":-5})",
       {"kds_tipo_delivery", "kds_tipo_retirada"},
       {"1"},
       2},
  };
  auto screen = open();
  ASSERT_TRUE(settled(*screen));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The total stays at 4 whatever the types add up to, 16 in the second case, so the bars can
    // only come from orders_by_type.
    seedInsights(QByteArray(R"({"total_views":9,"total_orders":4,"orders_by_type":)") + c.byType +
                 "}");
    search(*screen);
    ASSERT_TRUE(settled(*screen));
    zunaro::BarChart* chart = screen->ordersByType()->chart();
    ASSERT_FALSE(screen->ordersByType()->showsEmpty());
    QStringList bars;
    // Collected in drawing order, so the comparison fixes the sequence of the bars too.
    for (const auto& group : chart->groups()) bars << group.bottomLabel;
    QStringList expected;
    for (const QString& key : c.bars) expected << insightsTestTr(key.toLatin1().constData());
    EXPECT_EQ(bars, expected);
    EXPECT_EQ(chart->valueLabelTexts(), c.axis);
    EXPECT_DOUBLE_EQ(chart->maxY(), c.top);
  }
}

TEST_F(InsightsScreenTest, ColumnsFollowTheWidth) {
  auto screen = open(1280);
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->statGrid()->columns(), 4);
  const QRect cell = screen->statGrid()->cellRect(0);
  // Cells have whole-pixel sides, so the ratio of 1.8 is met only within a small tolerance.
  EXPECT_NEAR(double(cell.width()) / cell.height(), 1.8, 0.05);
  screen->resize(600, 1400);
  // Waited for, because the grid may take the new width in a later layout pass.
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen->statGrid()->columns() == 2; }));
}

TEST_F(InsightsScreenTest, BadRepliesKeepTheScreenWhole) {
  // Starts from good figures, so the views checked below have to replace content already on
  // screen.
  auto screen = open();
  ASSERT_TRUE(settled(*screen));
  // `data` no map: no report, the empty view.
  reports().setSeed(kInsightsPath, QJsonObject{{QStringLiteral("data"), QJsonArray{1, 2}}});
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->shown(), ReportPage::Shown::Empty);
  // A refusal: the error view with its retry, and the alert of the reply.
  server.setFault(
      QStringLiteral("POST ") + kInsightsPath,
      standin::StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "Falhou"}}).once());
  // Each fault is set for one request only, so every search here meets the reply prepared just
  // before it.
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->shown(), ReportPage::Shown::Error);
  EXPECT_EQ(feedback.errorAlerts.size(), 1u);
  // Malformed JSON: an error, nothing lost, no crash.
  server.setFault(
      QStringLiteral("POST ") + kInsightsPath,
      standin::StandinFault::error(200, QByteArray("{\"code\":200,"), "application/json").once());
  search(*screen);
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->shown(), ReportPage::Shown::Error);
}

}  // namespace
}  // namespace reports_test
