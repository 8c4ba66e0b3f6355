// The coupons report screen driven like a user: the first request of the
// month on opening, "buscar" with the typed period, the totals and rows of
// the seeded uses, a deleted coupon's painted row, an unknown type read as
// percent, the empty answer, a refusal and the column's width.
#include "coupons_support.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSet>
#include <QTest>

#include "pages/coupons/coupons_report_screen.h"
#include "pages/reports/report_painted_list.h"
#include "provider/coupons_report_screen_provider.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/filter_start_end_date.h"
#include "widgets/kit/kit_theme.h"

namespace coupons_test {
namespace {

using zunaro::CouponReportItem;
using zunaro::CouponsReportDeps;
using zunaro::CouponsReportScreen;
using zunaro::CouponsReportScreenProvider;
using zunaro::ReportPage;

// Requests are counted under this bare path, while the keys given to setFault carry the method as
// well, as in "POST coupons/report".
const QString kCouponReportPath = QStringLiteral("coupons/report");

// Runs the screen on a clock fixed at 15 March 2025, so the default period and the UTC times in
// the request bodies can be written out as constants.
class CouponsReportScreenTest : public CouponFixture {
 protected:
  static QDateTime march15() { return QDateTime(QDate(2025, 3, 15), QTime(10, 30)); }
  // The provider and the screen get the same fixed clock. The deps hold plain pointers to the
  // fixture's api and feedback; each test keeps the screen in a local, so it is gone before they
  // are.
  std::unique_ptr<CouponsReportScreen> open() {
    CouponsReportDeps deps;
    deps.api = api.get();
    deps.feedback = &feedback;
    deps.clock = [] { return march15(); };
    auto screen = std::make_unique<CouponsReportScreen>(
        new CouponsReportScreenProvider(deps), zunaro::ToolbarDeps{}, [] { return march15(); });
    screen->resize(1100, 800);
    screen->show();
    return screen;
  }
  // Both halves are needed: the count proves that a request reached the server, and isLoading
  // turning false proves that its reply was handled. After the first request the count stays above
  // zero, so a second search is awaited through a count of 2 or through the content appearing.
  bool settled(const CouponsReportScreen& screen) const {
    return !screen.provider().isLoading() && server.requestCount(kCouponReportPath) > 0;
  }
  // Sends real key events, so the text passes through the field's own input handling as it would
  // for a user. The old text is selected and erased first; otherwise the new digits would be added
  // to it.
  static void retype(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
  }
  // Dates are typed as eight digits, day first, and times as four. No seconds are typed, yet the
  // request for an end of 2359 carries second 59, so the end of the period covers its whole last
  // minute.
  static void typePeriod(CouponsReportScreen& screen, const QString& start, const QString& end) {
    retype(screen.period()->startDateField(), start);
    retype(screen.period()->startTimeField(), QStringLiteral("0000"));
    retype(screen.period()->endDateField(), end);
    retype(screen.period()->endTimeField(), QStringLiteral("2359"));
  }
  static void search(CouponsReportScreen& screen) {
    QTest::mouseClick(screen.searchButton(), Qt::LeftButton);
  }
};

TEST_F(CouponsReportScreenTest, OpensOnTheMonthAndSearchesTheTypedPeriod) {
  auto screen = open();
  // The request leaves at once; the search button waits for it.
  EXPECT_EQ(screen->shown(), ReportPage::Shown::Skeleton);
  // Checked before anything waits, because the loading state is gone once the reply has been
  // handled.
  EXPECT_TRUE(screen->searchButton()->options().isLoading);
  ASSERT_TRUE(waitUntil([&] { return settled(*screen); }));
  EXPECT_EQ(server.requestCount(kCouponReportPath), 1);
  // São Paulo is three hours behind UTC.
  EXPECT_EQ(lastBody(kCouponReportPath),
            jsonObject(R"({"date_ini":"2025-03-01 03:00:00","date_end":"2025-03-16 02:59:59"})"));
  // The default period ends on the clock's day, not at the end of the month: 15 March 23:59:59
  // local time is 16 March 02:59:59 UTC, as in the body above.
  EXPECT_EQ(screen->period()->startDateField()->text(), QStringLiteral("01/03/2025"));
  EXPECT_EQ(screen->period()->endDateField()->text(), QStringLiteral("15/03/2025"));
  // Nothing was used in March 2025.
  EXPECT_EQ(screen->shown(), ReportPage::Shown::Empty);
  EXPECT_EQ(screen->emptyView()->messageLabel()->text(), tr("nenhum_cupom_usado_periodo"));
  // An empty answer is not a failure, so its view offers no button. The refusal test below finds
  // the retry button under this same object name.
  EXPECT_EQ(screen->emptyView()->findChild<QWidget*>(QStringLiteral("errorButton")), nullptr);
  EXPECT_FALSE(screen->content()->isVisible());
  // Layout changes wait as posted events. They are delivered here so that the picture shows the
  // final geometry.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QApplication::processEvents();
  saveShot(*screen, QStringLiteral("coupons_report_empty"));

  typePeriod(*screen, QStringLiteral("01032025"), QStringLiteral("31032025"));
  EXPECT_EQ(server.requestCount(kCouponReportPath), 1);  // typing does not search
  search(*screen);
  // Only the arrival of the request is awaited, which is enough to read its body. The end, 31
  // March 23:59:59 local time, becomes 1 April 02:59:59 UTC.
  ASSERT_TRUE(waitUntil([&] { return server.requestCount(kCouponReportPath) == 2; }));
  EXPECT_EQ(lastBody(kCouponReportPath),
            jsonObject(R"({"date_ini":"2025-03-01 03:00:00","date_end":"2025-04-01 02:59:59"})"));
}

TEST_F(CouponsReportScreenTest, TotalsAndRowsOfTheSeededUsesWithTheDeletedCouponGrey) {
  auto screen = open();
  ASSERT_TRUE(waitUntil([&] { return settled(*screen); }));
  // A period this wide takes in the seeded uses without the test depending on their dates.
  typePeriod(*screen, QStringLiteral("01012000"), QStringLiteral("31122099"));
  search(*screen);
  // The opening search for March leaves the screen on Empty, so Content can only come from this
  // second search.
  ASSERT_TRUE(waitUntil([&] { return screen->shown() == ReportPage::Shown::Content; }));
  // A reference into the provider's current report: it is used only while no further request is
  // made that would replace the rows.
  const auto& items = screen->provider().report().items;
  ASSERT_EQ(items.size(), 4);
  EXPECT_EQ(screen->rowList()->rowCount(), 4);
  EXPECT_EQ(screen->usesValue()->text(), QStringLiteral("10"));
  EXPECT_EQ(screen->discountValue()->text(),
            zunaro::CurrencyInputMask::formatDouble(screen->provider().report().totalDiscount));
  // The check above formats both sides with the same function, so the decimal comma is pinned
  // separately here.
  EXPECT_TRUE(screen->discountValue()->text().contains(u','));

  // Finds the row by its flag, so the order of the rows does not matter. It stays at -1 when no
  // row is deleted, which the assertion below catches before the index is used.
  int deletedRow = -1;
  for (int i = 0; i < items.size(); ++i) {
    if (items[i].deleted) deletedRow = i;
  }
  ASSERT_GE(deletedRow, 0);
  const auto look = CouponsReportScreen::rowLook(items[deletedRow]);
  EXPECT_EQ(look.code, QStringLiteral("PASCOA15"));
  EXPECT_NEAR(items[deletedRow].totalDiscount, 16.25, 1e-9);  // still listed
  // The deleted look is pinned by relation, not by an exact grey: not the primary colour, and the
  // same for code and discount.
  EXPECT_NE(look.discountColor, zunaro::KitTheme::current().primary);
  EXPECT_EQ(look.codeColor, look.discountColor);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QApplication::processEvents();
  saveShot(*screen, QStringLiteral("coupons_report_rows"));

  // As painted: a live row's discount is in the primary colour, the
  // deleted row has the grey tag and no primary anywhere.
  const auto paintedColours = [&](int index) {
    // The box is in the list's coordinates. The painter is shifted by its top left corner so that
    // the row lands at 0,0 of an image of just its size.
    const QRect box = screen->rowList()->rowRect(index);
    QImage image(box.size(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled before painting; stray values could
    // otherwise be counted as colours.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-box.topLeft());
    CouponsReportScreen::paintRow(painter, box, CouponsReportScreen::rowLook(items[index]));
    // Finishes painting before the pixels are read; the painter would otherwise stay active on the
    // image until the lambda returns.
    painter.end();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    }
    return colours;
  };
  // rgb() has full alpha and the image starts as opaque white, so a fully covered pixel matches
  // exactly. Blended edge pixels count as other colours.
  const QRgb primary = zunaro::KitTheme::current().primary.rgb();
  EXPECT_FALSE(paintedColours(deletedRow).contains(primary));
  // Compares with row 0, or with row 1 when row 0 is the deleted one. This relies on the seed
  // holding a single deleted coupon.
  EXPECT_TRUE(paintedColours(deletedRow == 0 ? 1 : 0).contains(primary));
}

TEST_F(CouponsReportScreenTest, RowTextsByTypeAndState) {
  struct Case {
    const char* name;
    const char* json;
    const char* typeKey;
    bool deleted;
  };
  // The flag arrives as the text "1" or the number 1, and both mean deleted; without it the row is
  // live. A missing benefit type gets the same label as an unknown one.
  const Case cases[] = {
      {"percent", R"({"code":"A","benefit_type":"percent","uses":3,"total_discount":4.5})",
       "cupom_porcentagem", false},
      {"fixed", R"({"code":"B","benefit_type":"fixed","uses":1,"total_discount":10})",
       "cupom_valor_fixo", false},
      {"free shipping", R"({"code":"C","benefit_type":"free_shipping","uses":2})",
       "cupom_frete_gratis", false},
      {"unknown type", R"({"code":"D","benefit_type":"xyz","uses":5,"deleted":"1"})",
       "cupom_porcentagem", true},
      {"no type", R"({"code":"E","deleted":1})", "cupom_porcentagem", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CouponReportItem item = CouponReportItem::fromMap(catalog_test::parsed(c.json));
    const auto look = CouponsReportScreen::rowLook(item);
    // For the first case this is the percent label, " · ", the uses label and ": 3". The count is
    // taken from the parsed item, so rows without "uses" follow whatever fromMap gives them.
    EXPECT_EQ(look.detail, tr(c.typeKey) + QStringLiteral(" · ") + tr("usos") +
                               QStringLiteral(": ") + QString::number(item.uses));
    EXPECT_EQ(look.deleted, c.deleted);
    EXPECT_EQ(look.discount, zunaro::CurrencyInputMask::formatDouble(item.totalDiscount));
  }
}

TEST_F(CouponsReportScreenTest, ARefusalShowsTheErrorViewAndRetryAsksAgain) {
  server.setFault(
      QStringLiteral("POST coupons/report"),
      standin::StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "falhou"}}).once());
  auto screen = open();
  ASSERT_TRUE(waitUntil([&] { return settled(*screen); }));
  EXPECT_EQ(screen->shown(), ReportPage::Shown::Error);
  // The two lists are added up, so one alert of either kind passes, but a refusal reported twice
  // does not.
  EXPECT_EQ(feedback.errorAlerts.size() + feedback.alerts.size(), 1u);
  QTest::mouseClick(screen->errorView()->findChild<QAbstractButton*>(QStringLiteral("errorButton")),
                    Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return server.requestCount(kCouponReportPath) == 2; }));
  // The count reaches 2 when the request arrives, which is before its reply is handled, so the end
  // of loading is awaited separately.
  ASSERT_TRUE(waitUntil([&] { return !screen->provider().isLoading(); }));
  // The retry asks for the same March period, in which nothing was used, so success shows as
  // Empty.
  EXPECT_EQ(screen->shown(), ReportPage::Shown::Empty);
}

TEST_F(CouponsReportScreenTest, ContentAtMost1000Wide) {
  auto screen = open();
  screen->resize(1600, 800);
  ASSERT_TRUE(waitUntil([&] { return settled(*screen); }));
  QApplication::processEvents();
  // The card's parent is the column that holds the content; it stops at 1000 although the window
  // is 1600 wide.
  EXPECT_EQ(screen->filterCard()->parentWidget()->width(), 1000);
  screen->resize(800, 800);
  QApplication::processEvents();
  // Strictly less than the window: below the cap the column shrinks with it and still leaves some
  // room at the sides.
  EXPECT_LT(screen->filterCard()->parentWidget()->width(), 800);
}

}  // namespace
}  // namespace coupons_test
