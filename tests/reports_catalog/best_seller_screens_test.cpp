// The five best-seller reports as the user meets them, against the
// stand-in over loopback: each variant's path, body, export name and totals
// rule; the rows' figures; the totals put back at every search; the export
// of page 1 after scrolling; and the products printout, all pages loaded
// first, sent to a printer on loopback whose lines add up to the total.

#include <QApplication>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "../reports/report_fixture.h"
#include "pages/reports/best_seller/report_best_seller_screens.h"
#include "pages/reports/report_painted_list.h"
#include "provider/network_print_provider.h"
#include "provider/reports/report_best_seller_screen_providers.h"
#include "standin_fault.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/print/report_printouts.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/switch_app.h"
#include "widgets/reports/report_card_list_best_seller.h"

namespace reports_catalog_test {
namespace {

using reports_test::ReportFixture;
using standin::StandinFault;
using zunaro::ReportBestSeller;
using zunaro::ReportBestSellerOption;
using zunaro::ReportBestSellerVariant;
using zunaro::ReportPage;
using Kind = ReportBestSellerVariant::Kind;

// Expected texts go through the same translation table as the screens, so the tests follow a
// reworded translation and fail only when a screen uses another key.
QString bestTr(const char* key) {
  return zunaro::Translations::tr(QString::fromLatin1(key));
}

// Expected amounts are built with the application's own formatter, so the tests check which number
// is shown, not how currency is written.
QString money(double value) {
  return zunaro::CurrencyInputMask::formatDouble(value);
}

// Saves a picture when ZUNARO_SHOTS is set, and its value is taken as the target directory. A
// normal run returns at once and writes nothing.
void saveBestSellerShot(QWidget& widget, const QString& name) {
  if (!qEnvironmentVariableIsSet("ZUNARO_SHOTS")) return;
  widget.grab().save(QString::fromLocal8Bit(qgetenv("ZUNARO_SHOTS")) + u'/' + name);
}

// Adds to the report fixture what the five screens share: building them, searching, scrolling and
// knowing their paths. The server and the feedback recorder belong to the fixture and outlast a
// single screen, so tests that loop over variants must clear recorded files or toasts between
// rounds.
class BestSellerScreensTest : public ReportFixture {
 protected:
  // Hands out plain pointers to objects the fixture holds, so a screen made with them must be gone
  // before the fixture is torn down.
  zunaro::ReportBestSellerDeps deps() {
    zunaro::ReportBestSellerDeps made;
    made.api = api.get();
    made.feedback = &feedback;
    return made;
  }

  // Builds the concrete screen for a kind and shows it at a fixed size. The switch has no default:
  // a new Kind needs a case here, otherwise the pointer stays null and the resize below
  // dereferences it. pathOf needs the same addition.
  std::unique_ptr<zunaro::ReportBestSellerReportScreen> make(Kind kind) {
    std::unique_ptr<zunaro::ReportBestSellerReportScreen> screen;
    switch (kind) {
      case Kind::Products:
        screen = std::make_unique<zunaro::ReportBestSellerScreen>(deps());
        break;
      case Kind::ByDate:
        screen = std::make_unique<zunaro::ReportBestSellerDateScreen>(deps());
        break;
      case Kind::Additional:
        screen = std::make_unique<zunaro::ReportBestSellerAdditionalScreen>(deps());
        break;
      case Kind::Option:
        screen = std::make_unique<zunaro::ReportBestSellerOptionScreen>(deps());
        break;
      case Kind::Flavor:
        screen = std::make_unique<zunaro::ReportBestSellerFlavorScreen>(deps());
        break;
    }
    screen->resize(1100, 760);
    screen->show();
    return screen;
  }

  // Clicks search and waits for the answer to be on the page. Use it only where the click really
  // sends a request: a search refused by the period check would run into the timeout. The
  // assertion leaves just this helper, so a caller continues after a failure here.
  void search(ReportPage& page) {
    const int before = server.requests().size();
    QTest::mouseClick(page.searchButton(), Qt::LeftButton);
    // Both conditions are needed. Right after the click the page may still show the previous
    // result, which is no skeleton either, so the request count proves that a new search went out.
    ASSERT_TRUE(testing_support::waitUntil([&] {
      return server.requests().size() > before && page.shown() != ReportPage::Shown::Skeleton;
    }));
  }

  // Moves to the end of the list, which makes the page ask for its next rows. The scroll range is
  // still 0 until the rows are laid out, and setting the value to 0 would move nothing, hence the
  // wait first.
  void scrollToEnd(ReportPage& page) {
    QScrollBar* bar = page.scrollArea()->verticalScrollBar();
    ASSERT_TRUE(testing_support::waitUntil([&] { return bar->maximum() > 0; }));
    bar->setValue(bar->maximum());
  }

  // The paths are written out here instead of being read from the variant, so a wrong path in the
  // variant table shows up as a request count of 0.
  static QString pathOf(const ReportBestSellerVariant& variant) {
    switch (variant.kind) {
      case Kind::Products:
        return QStringLiteral("reports/best-seller");
      case Kind::ByDate:
        return QStringLiteral("reports/best-seller-date");
      case Kind::Additional:
        return QStringLiteral("reports/best-seller-additional");
      case Kind::Option:
        return QStringLiteral("reports/best-seller-option-ranking");
      case Kind::Flavor:
        return QStringLiteral("reports/flavor/best-seller");
    }
    return {};
  }
};

// The variant table, row by row, through the screens.
TEST_F(BestSellerScreensTest, VariantsSendTheirPathBodyAndExportName) {
  struct Expected {
    Kind kind;
    const char* route;
    const char* title;
    const char* prefix;
    // Whether the export button is already offered before the first search; after a search it must
    // be there for all five.
    bool exportBeforeSearch;
    // Whether the screen has a print button at all; without one, printButton() is null.
    bool prints;
    // Whether the switch for considering the item's date exists. The body carries
    // considers_item_date in either case.
    bool itemDate;
  };
  const Expected table[] = {
      {Kind::Products, "/reports/bestSelling", "produtos_mais_vendidos", "bestSellerReport_", false,
       true, true},
      {Kind::ByDate, "/reports/bestSellingDate", "produtos_mais_vendidos_por_data",
       "bestSellerDateReport_", true, false, false},
      {Kind::Additional, "/reports/bestSellingAddtional", "adicionais_mais_vendidos",
       "bestSellerAdditionalReport_", true, false, false},
      {Kind::Option, "/reports/bestSellingOption", "opcionais_mais_vendidos",
       "bestSellerOptionReport_", true, false, false},
      {Kind::Flavor, "/reports/bestSellingVariations", "variacoes_mais_vendidas",
       "bestSellerVariationsReport_", true, false, false},
  };
  for (const Expected& row : table) {
    SCOPED_TRACE(row.route);
    const ReportBestSellerVariant& variant = ReportBestSellerVariant::of(row.kind);
    EXPECT_STREQ(variant.route, row.route);
    auto screen = make(row.kind);
    EXPECT_EQ(screen->toolbar()->title(), bestTr(row.title));
    EXPECT_EQ(screen->shown(), ReportPage::Shown::Empty);
    // isHidden() tells whether the button itself was hidden, which does not depend on its parents
    // being visible, as isVisible() would.
    EXPECT_EQ(!screen->exportButton()->isHidden(), row.exportBeforeSearch);
    EXPECT_EQ(screen->printButton() != nullptr, row.prints);
    EXPECT_EQ(screen->itemDateSwitch() != nullptr, row.itemDate);
    EXPECT_EQ(screen->categories() != nullptr, row.kind != Kind::Option);
    EXPECT_EQ(screen->employees() != nullptr,
              row.kind == Kind::Option || row.kind == Kind::Products);
    const QString path = pathOf(variant);
    // Building and showing the screen must not search by itself. The count can start at 0 in each
    // round, although the server is shared, because no two variants use the same path.
    EXPECT_EQ(server.requestCount(path), 0);

    search(*screen);
    ASSERT_EQ(server.requestCount(path), 1);
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->rowList()->rowCount() > 0; }));
    const QJsonObject body = server.requests(path).last().json().toObject();
    QStringList keys = body.keys();
    keys.sort();
    // The exact key set matters: filters nobody touched are left out of the body instead of being
    // sent empty, so neither categories nor attendant_ids may appear, and a search carries no
    // export key.
    EXPECT_EQ(keys, (QStringList{"considers_item_date", "end_date", "only_opened_orders", "page",
                                 "per_page", "start_date"}));
    EXPECT_EQ(body.value("page").toInt(), 1);
    EXPECT_EQ(body.value("per_page").toInt(), 45);
    // A switch that is off is still sent, as false. toBool() would also give false for a missing
    // key, so this check leans on the key list above.
    EXPECT_FALSE(body.value("considers_item_date").toBool());
    EXPECT_FALSE(body.value("only_opened_orders").toBool());
    EXPECT_FALSE(screen->exportButton()->isHidden());
    if (screen->printButton()) {
      EXPECT_FALSE(screen->printButton()->isHidden());
    }
    // The totals row comes from the seed's extras, named as it comes.
    EXPECT_EQ(screen->totalsTexts().at(1).trimmed(), QStringLiteral("Total do período"));

    // Export: confirmed, then the workbook saved under the variant's name.
    feedback.alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
    // The confirming answer is queued before the click so that it is ready when the screen asks.
    QTest::mouseClick(screen->exportButton(), Qt::LeftButton);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !feedback.savedFiles.empty(); }));
    EXPECT_TRUE(feedback.savedFiles.back().name.startsWith(QString::fromLatin1(row.prefix)));
    EXPECT_TRUE(feedback.savedFiles.back().name.endsWith(QStringLiteral(".xlsx")));
    // With a single page loaded and no scrolling, the last request on this path is the export. It
    // goes to the same path as the search and differs by its export flag.
    const QJsonObject exported = server.requests(path).last().json().toObject();
    EXPECT_TRUE(exported.value("export").toBool());
    EXPECT_EQ(exported.value("page").toInt(), 1);
    saveBestSellerShot(*screen, QStringLiteral("best_seller_%1.png").arg(int(row.kind)));
    // Without this the next variant's wait for a saved file would end at once on the file of this
    // round.
    feedback.savedFiles.clear();
  }
}

// Categories go with the category reports, employees with the options
// report and the products report; the switches ride along.
TEST_F(BestSellerScreensTest, FiltersReachTheBodyOfTheirReportsOnly) {
  zunaro::Category pizzas;
  pizzas.id = 1;
  zunaro::User ana;
  ana.id = 7;
  ana.name = QStringLiteral("Ana");

  zunaro::ReportBestSellerScreen products(deps());
  // The filters are set on the provider directly, which skips the selection widgets; the test is
  // about what reaches the body.
  products.provider().setCategories({pizzas});
  products.provider().setEmployees({ana});
  QTest::mouseClick(products.itemDateSwitch(), Qt::LeftButton);
  QTest::mouseClick(products.openedOrdersSwitch(), Qt::LeftButton);
  // Checked before the search so that a click that missed its switch can be told from a filter
  // lost on the way to the body.
  EXPECT_TRUE(products.provider().filters().considersItemDate);
  EXPECT_TRUE(products.provider().filters().onlyOpenedOrders);
  search(products);
  QJsonObject body =
      server.requests(QStringLiteral("reports/best-seller")).last().json().toObject();
  // Categories and employees travel as bare lists of ids: the category with id 1 becomes [1], the
  // user with id 7 becomes [7].
  EXPECT_EQ(body.value("categories").toArray(), QJsonArray{1});
  EXPECT_EQ(body.value("attendant_ids").toArray(), QJsonArray{7});
  EXPECT_TRUE(body.value("considers_item_date").toBool());
  EXPECT_TRUE(body.value("only_opened_orders").toBool());

  zunaro::ReportBestSellerOptionScreen options(deps());
  options.provider().setEmployees({});
  search(options);
  body = server.requests(QStringLiteral("reports/best-seller-option-ranking"))
             .last()
             .json()
             .toObject();
  EXPECT_EQ(body.value("attendant_ids").toArray(), QJsonArray{});
  EXPECT_FALSE(body.contains("categories"));
}

// textsFor gives id, name, amount, value and date in that order. In a list row the value is a unit
// price and is multiplied by the amount, 3 x 2.50 = 7.50; in the totals row it is already a sum,
// so 100 with amount 7 stays 100 and does not become 700.
TEST_F(BestSellerScreensTest, RowFigures) {
  struct Case {
    const char* name;
    double amount;
    double value;
    // True for a row of the list, false for the totals row; it decides whether the value is
    // multiplied.
    bool listRow;
    // Whole amounts are written without decimals, others with two and a comma: 2 gives "2", 1.5
    // gives "1,50". The tiny 1e-9 is not whole, so it gives "0,00" and not "0".
    QString amountText;
    QString valueText;
  };
  const Case cases[] = {
      {"three_at_2_50", 3, 2.5, true, "3", money(7.5)},
      {"totals_value_as_it_comes", 7, 100, false, "7", money(100)},
      {"whole_amount", 2, 10, true, "2", money(20)},
      {"half_amount", 1.5, 10, true, "1,50", money(15)},
      {"negative_amount", -2, 5, true, "-2", money(-10)},
      {"zero_value", 4, 0, true, "4", money(0)},
      {"nano_amount", 1e-9, 1000, true, "0,00", money(1e-6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportBestSeller row;
    row.id = 12;
    row.name = QStringLiteral("Pudim");
    row.amount = c.amount;
    row.value = c.value;
    const QStringList texts = zunaro::ReportCardListBestSeller::textsFor(row, c.listRow);
    EXPECT_EQ(texts.at(0), QStringLiteral("12"));
    EXPECT_EQ(texts.at(1), QStringLiteral(" Pudim"));
    EXPECT_EQ(texts.at(2), c.amountText);
    EXPECT_EQ(texts.at(3), c.valueText);
    EXPECT_TRUE(texts.at(4).isEmpty());
  }
  // A dated row shows the day under the value; options are never multiplied.
  const ReportBestSeller dated = ReportBestSeller::fromMap(
      zunaro::Json(zunaro::JsonObject{{"id", 5},
                                      {"name", "Calabresa"},
                                      {"amount", 4},
                                      {"value", 30},
                                      {"date", "2026-12-10T15:00:00.000000Z"}}));
  // 4 x 30 = 120, and the date is shown day first. 15:00 UTC is still the 10th in zones west of
  // UTC and up to just under nine hours east, so the local zone does not shift the day there.
  const QStringList datedTexts = zunaro::ReportCardListBestSeller::textsFor(dated, true);
  EXPECT_EQ(datedTexts.at(3), money(120));
  EXPECT_EQ(datedTexts.at(4), QStringLiteral("10/12/2026"));
  // An option's totalValue already covers its 4 units, so 30 is shown as 30, not 120. Its row has
  // four texts: group, name, amount and value, with no id.
  ReportBestSellerOption option;
  option.groupName = QStringLiteral("Molhos");
  option.name = QStringLiteral("Barbecue");
  option.amount = 4;
  option.totalValue = 30;
  EXPECT_EQ(zunaro::ReportCardListBestSellerOption::textsFor(option),
            (QStringList{" Molhos", " Barbecue", "4", money(30)}));
  // The totals row without product_id or id shows 0.
  const ReportBestSeller nameless =
      ReportBestSeller::fromMap(zunaro::Json(zunaro::JsonObject{{"amount", 3}, {"value", 9}}));
  EXPECT_EQ(zunaro::ReportCardListBestSeller::textsFor(nameless, false).at(0), QStringLiteral("0"));
}

// Every search starts from a totals row of zeros named tr("total"); a
// reply without row list keeps it in the products and by-date reports but
// not in the others.
TEST_F(BestSellerScreensTest, TotalsRestartAtEverySearch) {
  // A normal success with one row but no extras, so nothing replaces the zeros the search started
  // from.
  const QJsonObject noExtras{
      {"code", 200},
      {"message", "OK"},
      {"data", QJsonObject{{"data", QJsonArray{QJsonObject{
                                        {"id", 1}, {"name", "X"}, {"amount", 1}, {"value", 2}}}}}}};
  // Here the row list is a string while the extras are present. This separates the variants that
  // read extras on their own from those that need a row list first.
  const QJsonObject extrasWithoutRows{
      {"code", 200},
      {"message", "OK"},
      {"data",
       QJsonObject{
           {"data", "none"},
           {"extras",
            QJsonObject{{"name", "Soma"}, {"amount", 9}, {"value", 99}, {"total_value", 99}}}}}};
  struct Case {
    Kind kind;
    // True where the extras are applied even though the reply has no row list, so the totals row
    // is named "Soma"; false where the fresh zeros stay.
    bool takesExtrasWithoutRows;
  };
  const Case cases[] = {{Kind::Products, false},
                        {Kind::ByDate, false},
                        {Kind::Additional, true},
                        {Kind::Option, true},
                        {Kind::Flavor, true}};
  for (const Case& c : cases) {
    const ReportBestSellerVariant& variant = ReportBestSellerVariant::of(c.kind);
    SCOPED_TRACE(variant.route);
    const QString path = pathOf(variant);
    auto screen = make(c.kind);
    search(*screen);
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->rowList()->rowCount() > 0; }));
    const QStringList seeded = screen->totalsTexts();
    // The seed must give the totals another name than tr("total"); otherwise the checks below
    // could not tell a reset from totals left over.
    EXPECT_NE(seeded.at(1).trimmed(), bestTr("total"));

    // error() serves here to replace the reply's body: with status 200 the application sees a
    // success. once() limits it to the next request, so later searches are not affected.
    server.setFault(QStringLiteral("POST ") + path, StandinFault::error(200, noExtras).once());
    search(*screen);
    QStringList totals = screen->totalsTexts();
    EXPECT_EQ(totals.at(1).trimmed(), bestTr("total"));
    EXPECT_EQ(totals.at(2), QStringLiteral("0"));
    EXPECT_EQ(totals.at(3), money(0));

    // A success whose rows are no list: an empty result, totals by the rule.
    server.setFault(QStringLiteral("POST ") + path,
                    StandinFault::error(200, extrasWithoutRows).once());
    search(*screen);
    EXPECT_EQ(screen->rowCount(), 0);
    EXPECT_EQ(screen->shown(), ReportPage::Shown::Empty);
    totals = screen->totalsTexts();
    EXPECT_EQ(totals.at(1).trimmed(),
              c.takesExtrasWithoutRows ? QStringLiteral("Soma") : bestTr("total"));
    feedback.toasts.clear();
  }
}

// The next page reuses the search's body: a period made impossible after
// the search, and a switch changed, reach only the next search; rows that
// are not maps are left out.
TEST_F(BestSellerScreensTest, NextPageKeepsTheSearchAndSkipsOddRows) {
  reports().generateBestSellerRows(60);
  QJsonObject seed = reports().seed(QStringLiteral("reports/best-seller"));
  QJsonArray rows = seed.value("rows").toArray();
  // Page 1 holds entries 0 to 44, so positions 50 and 51 fall on page 2. The seed now has 62
  // entries; page 2 brings 17, two are dropped, and 45 + 15 gives the 60 rows awaited below.
  rows.insert(50, QStringLiteral("not a row"));
  rows.insert(51, 42);
  seed.insert("rows", rows);
  // The seed was changed as a copy, so it has to be put back before the search asks for page 1.
  reports().setSeed(QStringLiteral("reports/best-seller"), seed);
  zunaro::ReportBestSellerScreen screen(deps());
  screen.resize(1100, 700);
  screen.show();
  search(screen);
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen.rowList()->rowCount() == 45; }));
  const QString path = QStringLiteral("reports/best-seller");
  const QJsonObject first = server.requests(path).last().json().toObject();
  // 31 February does not exist, so this period fails the check a search makes. It is set after the
  // search to show that paging does not read the filters again.
  screen.provider().filters().startDate = QStringLiteral("31/02/2025 00:00:00");
  QTest::mouseClick(screen.openedOrdersSwitch(), Qt::LeftButton);
  scrollToEnd(screen);
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen.rowList()->rowCount() == 60; }));
  QJsonObject second = server.requests(path).last().json().toObject();
  EXPECT_EQ(second.value("page").toInt(), 2);
  // With the page number made equal, the two bodies must match in full, including the old period
  // and the switch still off.
  second.insert("page", 1);
  EXPECT_EQ(second, first);
  EXPECT_TRUE(feedback.toasts.empty());
  // The next search checks the period: the toast, and nothing sent.
  const int sent = server.requestCount(path);
  QTest::mouseClick(screen.searchButton(), Qt::LeftButton);
  // There is no event to wait for when nothing should be sent, so a short wait gives a stray
  // request time to arrive. search() cannot be used here, as it waits for a request.
  QTest::qWait(50);
  EXPECT_EQ(server.requestCount(path), sent);
  ASSERT_FALSE(feedback.toasts.empty());
  EXPECT_EQ(feedback.toasts.back().message,
            QStringLiteral("É obrigatório informar o período de datas"));
  // A refused search leaves the earlier result on screen instead of clearing it.
  EXPECT_EQ(screen.rowList()->rowCount(), 60);
}

TEST_F(BestSellerScreensTest, ExportAfterScrollingAsksForPageOne) {
  // At 45 rows a page this makes four pages: the list grows to 45, 90 and 135 rows, and page 4
  // would bring the last 15.
  reports().generateBestSellerRows(150);
  zunaro::ReportBestSellerScreen screen(deps());
  screen.resize(1100, 700);
  screen.show();
  search(screen);
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen.rowList()->rowCount() == 45; }));
  scrollToEnd(screen);
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen.rowList()->rowCount() == 90; }));
  scrollToEnd(screen);
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen.rowList()->rowCount() == 135; }));
  const QString path = QStringLiteral("reports/best-seller");
  EXPECT_EQ(server.requests(path).last().field(QStringLiteral("page")).toInt(), 3);

  feedback.alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
  QTest::mouseClick(screen.exportButton(), Qt::LeftButton);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !feedback.savedFiles.empty(); }));
  QJsonObject exported;
  // The export is looked up by its flag, not taken as the last request: the list still stands at
  // its end and may ask for page 4 around the same time.
  for (const auto& request : server.requests(path)) {
    if (request.json().toObject().value("export").toBool()) exported = request.json().toObject();
  }
  EXPECT_EQ(exported.value("page").toInt(), 1);
  EXPECT_TRUE(exported.value("export").toBool());
  // An .xlsx file is a ZIP archive, and these are the bytes a ZIP entry starts with. They show
  // that the reply was saved as raw bytes, not as text.
  EXPECT_TRUE(feedback.savedFiles.back().bytes.startsWith("PK\x03\x04"));
  // The rows on screen stay (the page still at its end asked for the last).
  EXPECT_GE(screen.rowList()->rowCount(), 135);

  // A refusal as {message} or an HTML page saves nothing.
  feedback.savedFiles.clear();
  server.setFault(
      QStringLiteral("POST ") + path,
      StandinFault::error(422, QJsonObject{{"message", "Sem dados para exportar"}}).once());
  // Calling the provider directly lets the test run the download to its end, so checking that
  // nothing was saved needs no guess at a waiting time.
  QCoro::Task<void> refused = screen.provider().downloadReport();
  run(std::move(refused));
  EXPECT_TRUE(feedback.savedFiles.empty());
  ASSERT_FALSE(feedback.alerts.empty());
  EXPECT_EQ(feedback.alerts.back().message, QStringLiteral("Sem dados para exportar"));
  // The status is 200 this time, so success alone must not be enough to save the reply as a
  // workbook.
  server.setFault(QStringLiteral("POST ") + path,
                  StandinFault::error(200, "<html>oops</html>", "text/html").once());
  QCoro::Task<void> html = screen.provider().downloadReport();
  run(std::move(html));
  EXPECT_TRUE(feedback.savedFiles.empty());
  // The loading flag must be dropped on the failing paths too, or the page would stay busy after a
  // refused export.
  EXPECT_FALSE(screen.provider().isLoading());
}

// A printer on loopback: one job per connection, read until the sender
// closes.
class LoopbackPrinter : public QObject {
 public:
  LoopbackPrinter() {
    // The loop takes every connection that is pending when the signal arrives.
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // The buffer belongs to its connection and is shared by the two handlers below; the
        // disconnected handler copies it into jobs and then frees it.
        auto* job = new QByteArray;
        QObject::connect(socket, &QTcpSocket::readyRead, socket,
                         [socket, job] { job->append(socket->readAll()); });
        QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket, job] {
          // Picks up bytes that arrived together with the close and were not yet read.
          job->append(socket->readAll());
          jobs.push_back(*job);
          delete job;
          // The socket is still emitting its signal here, so it must not be deleted directly.
          socket->deleteLater();
        });
      }
    });
  }
  // Port 0 lets the system choose a free port, so runs side by side do not collide. Call this
  // before port().
  bool listen() { return server_.listen(QHostAddress::LocalHost, 0); }
  quint16 port() const { return server_.serverPort(); }
  // Jobs in the order their connections closed. An entry appears after the sender disconnects, so
  // a job found here has been received to its end.
  std::vector<QByteArray> jobs;

 private:
  QTcpServer server_;
};

// Reads the first amount of a line as whole cents, so sums are exact: "R$ 12,34" gives 12 x 100 +
// 34 = 1234. The digits must run unbroken up to the comma. A line without an amount gives -1,
// which the print test skips.
qint64 centsOf(const QString& line) {
  static const QRegularExpression moneyText(QStringLiteral("R\\$ (-?[0-9]+),([0-9]{2})"));
  const QRegularExpressionMatch match = moneyText.match(line);
  if (!match.hasMatch()) return -1;
  const qint64 whole = match.captured(1).toLongLong();
  return whole * 100 + (whole < 0 ? -1 : 1) * match.captured(2).toLongLong();
}

TEST_F(BestSellerScreensTest, PrintLoadsEveryPageAndAddsUp) {
  reports().generateBestSellerRows(150);
  zunaro::ReportBestSellerScreen screen(deps());
  screen.resize(1100, 700);
  screen.show();

  // Nothing loaded: the warning and no request.
  QCoro::Task<std::optional<zunaro::PrintBuilder>> empty = screen.provider().preparePrint();
  // An empty optional means there is nothing to print, and the caller must stop there.
  EXPECT_FALSE(run(std::move(empty)).has_value());
  ASSERT_FALSE(feedback.toasts.empty());
  EXPECT_EQ(feedback.toasts.back().message, bestTr("nada_a_ser_exibido"));

  search(screen);
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen.rowList()->rowCount() == 45; }));
  const QString path = QStringLiteral("reports/best-seller");

  // A later page refused while printing: nothing is printed.
  server.setFault(
      QStringLiteral("POST ") + path,
      StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "Falhou"}}).once());
  // preparePrint loads the missing pages before it builds anything, so the fault set above hits
  // page 2.
  QCoro::Task<std::optional<zunaro::PrintBuilder>> refused = screen.provider().preparePrint();
  EXPECT_FALSE(run(std::move(refused)).has_value());
  EXPECT_EQ(screen.provider().rows().size(), 45);
  // The refused page's alert; the rows stay.
  EXPECT_EQ(feedback.errorAlerts.size(), 1u);

  // "imprimir": pages 2 to 4 first, then the printer picker.
  const int before = server.requestCount(path);
  QTest::mouseClick(screen.printButton(), Qt::LeftButton);
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen.provider().rows().size() == 150; }));
  // 150 rows at 45 a page make four pages. Page 1 is there already, so exactly three requests
  // follow, and the refused attempt has not made the provider skip page 2.
  EXPECT_EQ(server.requestCount(path), before + 3);
  EXPECT_EQ(server.requests(path).last().field(QStringLiteral("page")).toInt(), 4);

  // With all rows loaded, preparing again sends nothing and hands the builder to the test, which
  // prints it without going through the picker.
  QCoro::Task<std::optional<zunaro::PrintBuilder>> prepared = screen.provider().preparePrint();
  std::optional<zunaro::PrintBuilder> builder = run(std::move(prepared));
  ASSERT_TRUE(builder.has_value());
  EXPECT_EQ(server.requestCount(path), before + 3);

  LoopbackPrinter device;
  ASSERT_TRUE(device.listen());
  zunaro::Printer printer;
  printer.printerType = QStringLiteral("network");
  printer.printerName = QStringLiteral("Caixa");
  printer.printerAddress = QStringLiteral("127.0.0.1");
  printer.printerPort = QString::number(device.port());
  printer.printerSize = QStringLiteral("80mm");
  zunaro::NetworkprintProvider network(nullptr, &feedback);
  zunaro::PrinterPickerDeps printDeps;
  printDeps.feedback = &feedback;
  printDeps.transports.network = &network;
  // Sends the builder over a real socket to the loopback device, so the sums below are read from
  // the bytes a printer would get.
  QCoro::Task<void> sent =
      zunaro::PrinterSelectionModalProvider::_printReport(printer, *builder, printDeps);
  run(std::move(sent));
  // The sending task can end before the device has handled the disconnect, so the job is awaited
  // on the receiving side.
  ASSERT_TRUE(testing_support::waitUntil([&] { return device.jobs.size() == 1; }));

  // Latin-1 turns each byte into one character, so printer control bytes cannot break the
  // decoding; the texts searched below are plain ASCII.
  const QStringList lines = QString::fromLatin1(device.jobs.front()).split(u'\n');
  qint64 rowCents = 0;
  int rowLines = 0;
  // Overwritten by each amount outside the product rows, so after the loop it holds the last one
  // printed, the total.
  qint64 lastCents = -1;
  for (const QString& line : lines) {
    const qint64 cents = centsOf(line);
    if (cents < 0) continue;
    // The generated products carry this text in their names, which tells their lines from the
    // totals.
    if (line.contains(QStringLiteral("PRODUTO 0"))) {
      rowCents += cents;
      ++rowLines;
    } else {
      lastCents = cents;
    }
  }
  // The count is checked as well, since equal sums alone would not show that all the rows were
  // printed.
  EXPECT_EQ(rowLines, 150);
  EXPECT_EQ(rowCents, lastCents);
  // The printed total must also match the totals held by the provider. Rounding is needed because
  // a double times 100 can land just beside the whole number.
  EXPECT_EQ(qRound64(screen.provider().totals().value * 100), lastCents);
}

}  // namespace
}  // namespace reports_catalog_test
