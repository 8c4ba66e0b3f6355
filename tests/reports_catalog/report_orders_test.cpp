#include <QApplication>
#include <QLabel>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimeZone>

#include <memory>
#include <stdexcept>

#include "../reports/report_fixture.h"
#include "models/order_filter.h"
#include "pages/reports/orders/report_orders_delete_screen.h"
#include "pages/reports/orders/report_orders_screen.h"
#include "pages/reports/report_painted_grid.h"
#include "provider/reports/report_orders_deleted_screen_provider.h"
#include "provider/reports/report_orders_screen_provider.h"
#include "standin_fault.h"
#include "standin_orders.h"
#include "translations/translations.h"
#include "utils/json.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/filter_start_end_date.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/reports/report_card_list_orders.h"

namespace reports_test {
namespace {

using standin::StandinFault;
using zunaro::Order;
using zunaro::ReportCardListOrders;
using zunaro::ReportPage;

// Both paths are keys into the server's request log; a fault on the same endpoint is keyed with
// "POST " in front.
const QString kOrdersPath = QStringLiteral("reports/orders");
const QString kDeletedPath = QStringLiteral("orders/deleted/list");

QString catalogTr(const char* key) {
  return zunaro::Translations::tr(QString::fromLatin1(key));
}

// Text that does not parse records a failure and goes on with an empty Json, so a broken literal
// is reported together with its text and no empty optional is dereferenced.
Order orderFrom(const char* json) {
  const std::optional<zunaro::Json> parsed = zunaro::parseJson(std::string_view(json));
  EXPECT_TRUE(parsed.has_value()) << json;
  return Order::fromMap(parsed ? *parsed : zunaro::Json());
}

// Waits 50 ms with the event loop running, so that pending layout and paint work is done before
// the widget is grabbed. Without ZUNARO_SHOTS it returns at once.
void saveCatalogShot(QWidget& widget, const QString& name) {
  if (!qEnvironmentVariableIsSet("ZUNARO_SHOTS")) return;
  QTest::qWait(50);
  widget.grab().save(QString::fromLocal8Bit(qgetenv("ZUNARO_SHOTS")) + u'/' + name);
}

// Adds the two things nearly every provider test here needs: the last body sent to a path and a
// period wide enough to find orders.
class ReportOrdersTest : public ReportFixture {
 protected:
  // Needs at least one logged request for the path, because last() must not be called on an empty
  // list.
  QJsonObject lastBody(const QString& path) {
    return server.requests(path).last().json().toObject();
  }
  // The whole seed's history falls in this period.
  void widePeriod(zunaro::ReportFilters& filters) {
    // Writes the filters directly, in the day/month/year text they hold, from 40 days back to the
    // end of tomorrow. The dates hang on today, so the period moves with the day of the run.
    const QDate today = QDate::currentDate();
    filters.startDate =
        today.addDays(-40).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 00:00:00");
    filters.endDate =
        today.addDays(1).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 23:59:59");
  }
};

// ---- the orders report's body --------------------------------------------

TEST_F(ReportOrdersTest, OrdersBodyByTheFilters) {
  // A case makes its choices on a new provider, a search sends them, and check reads the body the
  // server received.
  struct Case {
    const char* name;
    std::function<void(zunaro::ReportOrdersScreenProvider&)> choose;
    std::function<void(const QJsonObject&)> check;
  };
  const std::vector<Case> cases{
      {"todos_sends_null_status_and_no_origin", [](auto&) {},
       [](const QJsonObject& body) {
         // An absent key reads as undefined and not as null, so this holds only when the status is
         // really sent as null.
         EXPECT_TRUE(body.value("status").isNull());
         EXPECT_TRUE(body.contains("status"));
         EXPECT_FALSE(body.contains("origin"));
         // A missing key also reads as an empty string; the contains() check after it proves that
         // the empty text is sent.
         EXPECT_EQ(body.value("product_query").toString(), QString());
         EXPECT_TRUE(body.contains("product_query"));
         EXPECT_EQ(body.value("per_page").toInt(), 45);
         EXPECT_EQ(body.value("page").toInt(), 1);
         // The default of true makes an absent key fail, so the false has to be in the body.
         EXPECT_FALSE(body.value("only_opened_orders").toBool(true));
         EXPECT_FALSE(body.value("considers_item_date").toBool(true));
         EXPECT_FALSE(body.contains("client_ids"));
         EXPECT_FALSE(body.contains("attendant_ids"));
         EXPECT_FALSE(body.contains("payment_methods"));
       }},
      {"status_origin_and_trimmed_product",
       [](auto& p) {
         // The product text loses the spaces and the line break around it before it is sent.
         p.setStatusEnum(zunaro::OrderStatusEnum::canceled);
         p.setOriginEnum(zunaro::OrderOriginEnum::online_menu);
         p.setProductText(QStringLiteral("  X-Burguer \n"));
       },
       [](const QJsonObject& body) {
         EXPECT_EQ(body.value("status").toString(), QStringLiteral("canceled"));
         EXPECT_EQ(body.value("origin").toString(), QStringLiteral("online_menu"));
         EXPECT_EQ(body.value("product_query").toString(), QStringLiteral("X-Burguer"));
       }},
      {"clients_chosen_then_cleared_send_an_empty_list",
       [](auto& p) {
         // A list that was set and then emptied is sent as [], unlike one never touched, which the
         // first case shows is left out of the body.
         zunaro::Client client;
         client.uuid = QStringLiteral("5f0c1a2b-0000-4000-8000-0000000000c1");
         p.setClients({client});
         p.setClients({});
       },
       [](const QJsonObject& body) {
         ASSERT_TRUE(body.value("client_ids").isArray());
         EXPECT_TRUE(body.value("client_ids").toArray().isEmpty());
       }},
      {"employees_and_methods",
       [](auto& p) {
         // Employees and payment methods travel as plain lists of their ids, here 3 and 2.
         zunaro::User user;
         user.id = 3;
         p.setEmployees({user});
         zunaro::PaymentMethod method;
         method.id = 2;
         p.setPaymentMethods({method});
       },
       [](const QJsonObject& body) {
         EXPECT_EQ(body.value("attendant_ids").toArray(), QJsonArray{3});
         EXPECT_EQ(body.value("payment_methods").toArray(), QJsonArray{2});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new provider for each case, so no filter is carried over from the one before.
    zunaro::ReportOrdersScreenProvider provider(*api, &feedback);
    c.choose(provider);
    ASSERT_TRUE(run(provider.searchAndWait()));
    c.check(lastBody(kOrdersPath));
  }
}

// February has no 31st. The search gives up before any request, reports false and tells the user
// through a toast.
TEST_F(ReportOrdersTest, ImpossibleEndDateSendsNothing) {
  zunaro::ReportOrdersScreenProvider provider(*api, &feedback);
  provider.filters().endDate = QStringLiteral("31/02/2026 23:59:59");
  EXPECT_FALSE(run(provider.searchAndWait()));
  EXPECT_EQ(server.requestCount(kOrdersPath), 0);
  ASSERT_FALSE(feedback.toasts.empty());
  EXPECT_EQ(feedback.toasts.back().message, catalogTr("periodo_de_datas_obrigatorio"));
}

TEST_F(ReportOrdersTest, StandinFiltersTheStoredOrders) {
  struct Case {
    const char* name;
    std::function<void(zunaro::ReportOrdersScreenProvider&)> choose;
    std::function<bool(const Order&)> every;
  };
  const std::vector<Case> cases{
      {"closed", [](auto& p) { p.setStatusEnum(zunaro::OrderStatusEnum::closed); },
       [](const Order& o) { return o.closeDate.has_value(); }},
      {"online_menu", [](auto& p) { p.setOriginEnum(zunaro::OrderOriginEnum::online_menu); },
       [](const Order& o) { return o.origin == QStringLiteral("online_menu"); }},
      {"product_text", [](auto& p) { p.setProductText(QStringLiteral("refrigerante")); },
       [](const Order& o) {
         // One matching item is enough; the name is lowered first, so the letter case in the seed
         // does not matter.
         for (const auto& item : o.items) {
           if (item.name.toLower().contains(QStringLiteral("refrigerante"))) return true;
         }
         return false;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zunaro::ReportOrdersScreenProvider provider(*api, &feedback);
    widePeriod(provider.filters());
    c.choose(provider);
    ASSERT_TRUE(run(provider.searchAndWait()));
    // Fatal when empty, since the loop below would otherwise pass without looking at a single
    // order.
    ASSERT_FALSE(provider.rows().isEmpty());
    for (const Order& order : provider.rows()) {
      EXPECT_TRUE(c.every(order)) << order.name.toStdString();
      // Deleted orders belong to the other report and must not show up here under any of these
      // filters.
      EXPECT_FALSE(order.deletedAt.has_value());
    }
  }
}

TEST_F(ReportOrdersTest, NextPageKeepsTheSearchBody) {
  // 60 extra orders overfill the page size of 45, so a second page exists.
  server.orders().generate(1, 60);
  zunaro::ReportOrdersScreenProvider provider(*api, &feedback);
  widePeriod(provider.filters());
  provider.setProductText(QStringLiteral(""));
  ASSERT_TRUE(run(provider.searchAndWait()));
  // One full page. The size is fixed before more is loaded, so growth can be told apart from
  // replacement.
  ASSERT_EQ(provider.rows().size(), 45);
  // Changed after the search: the next page still asks with the search's body.
  provider.setStatusEnum(zunaro::OrderStatusEnum::closed);
  provider.setProductText(QStringLiteral("nada"));
  ASSERT_TRUE(run(provider.loadMoreAndWait()));
  // Only the page number has moved. Status and product text are those of the search, so both pages
  // come from the same result list.
  const QJsonObject body = lastBody(kOrdersPath);
  EXPECT_EQ(body.value("page").toInt(), 2);
  EXPECT_TRUE(body.value("status").isNull());
  EXPECT_EQ(body.value("product_query").toString(), QString());
  // The second page is added to the first 45 rows instead of taking their place.
  EXPECT_GT(provider.rows().size(), 45);
}

// ---- the card -------------------------------------------------------------

TEST(ReportOrderCard, ItemCount) {
  // The text counts amounts, not entries: two halves add up to 1 and take the singular, 1.5 is
  // written with a comma and takes the plural. An amount of 1e-9 rounds away to 0.
  struct Case {
    const char* name;
    const char* items;
    const char* text;
  };
  const Case cases[] = {
      {"halves_make_one_item", R"([{"amount":0.5,"value":1},{"amount":0.5,"value":1}])", "1 item"},
      {"one_item", R"([{"amount":1,"value":1}])", "1 item"},
      {"one_and_a_half", R"([{"amount":1.5,"value":1}])", "1,5 itens"},
      {"three", R"([{"amount":2,"value":1},{"amount":1,"value":1}])", "3 itens"},
      {"no_items", "[]", "0 itens"},
      {"tiny_amount", R"([{"amount":1e-9,"value":1}])", "0 itens"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary byte array lives until orderFrom() returns, which is long enough because the
    // text is parsed inside that call.
    const Order order = orderFrom(
        QStringLiteral(R"({"id":"a","name":"A","items":%1})").arg(c.items).toUtf8().constData());
    EXPECT_EQ(ReportCardListOrders::itemsText(order), QString::fromUtf8(c.text));
  }
}

TEST(ReportOrderCard, StatusChipPrecedence) {
  // Held for the whole test, since several expected labels are Portuguese literals and catalogTr()
  // is already called while the table is being built.
  ReportsPortuguese portuguese;
  const zunaro::KitTheme& theme = zunaro::KitTheme::current();
  struct Case {
    const char* name;
    const char* json;
    std::optional<QString> label;
    QColor color;
  };
  // The first state that applies wins: a deleted order has no chip, then comes a close date, then
  // the archived flag, and the status text last. A closed and archived order therefore reads
  // closed, and an archived, cancelled one reads archived. Unknown or absent status text gets its
  // own label in the primary colour.
  const std::vector<Case> cases{
      {"closed_and_archived_reads_closed",
       R"({"id":"a","close_date":"2026-12-01T10:00:00Z","archived":true,"status":"closed"})",
       QStringLiteral("Fechado"), theme.tertiary},
      {"archived_canceled_reads_archived", R"({"id":"a","archived":true,"status":"canceled"})",
       QStringLiteral("Arquivado"), theme.secondary},
      {"canceled", R"({"id":"a","status":"canceled"})", QStringLiteral("Cancelado"), theme.error},
      {"pending", R"({"id":"a","status":"pending"})", catalogTr("status_pendente"), theme.primary},
      {"unknown_text", R"({"id":"a","status":"lost"})", QStringLiteral("Status Desconhecido"),
       theme.primary},
      {"no_status", R"({"id":"a"})", QStringLiteral("Status Desconhecido"), theme.primary},
      {"deleted_has_none",
       R"({"id":"a","status":"opened","deleted_at":"2026-12-01T10:00:00Z"})",
       std::nullopt,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto chip = ReportCardListOrders::statusChip(orderFrom(c.json));
    // Fatal on a mismatch, so that neither side is dereferenced empty below.
    ASSERT_EQ(chip.has_value(), c.label.has_value());
    if (!chip) continue;
    EXPECT_EQ(chip->label, *c.label);
    EXPECT_EQ(chip->color, c.color);
  }
}

TEST(ReportOrderCard, FactsOriginDiscountAndDates) {
  ReportsPortuguese portuguese;
  // A fixed moment given as the clock keeps the texts about how long ago something happened
  // independent of the day the test runs.
  const QDateTime now(QDate(2026, 12, 16), QTime(15, 0), QTimeZone::utc());
  const zunaro::Clock clock = [now] { return now; };
  // Two items at 50 make 100, the base of the 10 % discount. The event lies 30 seconds after the
  // creation, too little to mark the order as retroactive.
  const Order percent = orderFrom(
      R"({"id":"a","name":"Mesa 1","order_type":"table","origin":"online_menu",
          "discount":10,"discount_type":"percent","service_percentage":10,
          "delivery_value":0,"created_at":"2026-12-16T12:00:00Z","event_date":"2026-12-16T12:00:30Z",
          "client":{"uuid":"c","name":"Maria"},
          "items":[{"amount":2,"value":50}]})");
  const auto texts = ReportCardListOrders::textsFor(percent, clock);
  EXPECT_EQ(texts.typeLabel, catalogTr("mesa"));
  // 10 % of 100, as money; not the percentage.
  EXPECT_TRUE(texts.discount.startsWith(QStringLiteral("- "))) << texts.discount.toStdString();
  EXPECT_TRUE(texts.discount.contains(QStringLiteral("10,00"))) << texts.discount.toStdString();
  EXPECT_EQ(texts.service, QStringLiteral("10%"));
  // A delivery value of zero gives no text; the second order, with 5, does get one.
  EXPECT_TRUE(texts.delivery.isEmpty());
  EXPECT_EQ(texts.client, QStringLiteral("Maria"));
  EXPECT_EQ(texts.origin.label, catalogTr("cardapio_digital"));
  EXPECT_EQ(texts.origin.color, zunaro::KitTheme::current().secondary);
  EXPECT_FALSE(texts.retroactive);  // 30 s apart
  EXPECT_TRUE(texts.closeDate.isEmpty());

  // The event lies three days before the creation, which makes it retroactive. Without an origin
  // the label falls back to the system's own.
  const Order retro = orderFrom(
      R"({"id":"b","name":"Venda","created_at":"2026-12-16T12:00:00Z",
          "event_date":"2026-12-13T12:00:00Z","delivery_value":5})");
  const auto retroTexts = ReportCardListOrders::textsFor(retro, clock);
  EXPECT_TRUE(retroTexts.retroactive);
  EXPECT_EQ(retroTexts.origin.label, catalogTr("sistema"));
  EXPECT_FALSE(retroTexts.delivery.isEmpty());
  EXPECT_TRUE(retroTexts.discount.isEmpty());

  struct Ago {
    const char* name;
    int daysAgo;
    QString text;
  };
  // Day 0 and day 1 have words of their own; from the larger example on, the number of days is
  // written out.
  const Ago agos[] = {{"today", 0, QStringLiteral("Hoje")},
                      {"yesterday", 1, QStringLiteral("Ontem")},
                      {"five_days", 5, QStringLiteral("Há 5 dias")}};
  for (const Ago& a : agos) {
    SCOPED_TRACE(a.name);
    // Steps back whole days from the fixed clock. The time is in UTC, so the text ends in Z and
    // reads back as the same instant.
    const QString deleted = now.addDays(-a.daysAgo).toString(Qt::ISODate);
    const Order order = orderFrom(QStringLiteral(R"({"id":"c","name":"X","deleted_at":"%1"})")
                                      .arg(deleted)
                                      .toUtf8()
                                      .constData());
    const auto agoTexts = ReportCardListOrders::textsFor(order, clock);
    EXPECT_EQ(agoTexts.deletedAgo, a.text);
    // The deletion text stands in place of a status: a deleted order carries no chip.
    EXPECT_FALSE(agoTexts.status.has_value());
  }
}

// The grid painted offscreen with orders of every state; the chips read
// back by pixel.
TEST_F(ReportOrdersTest, GridPaintsEveryStateAndOpensByTheId) {
  // First checks the grid's geometry on a live screen, then paints each loaded order alone into an
  // image and reads its chip colour, and last taps a card.
  zunaro::ReportOrdersScreen screen(*api, &feedback, {}, {}, {});
  screen.resize(1250, 900);
  screen.show();
  widePeriod(screen.provider().filters());
  QTest::mouseClick(screen.searchButton(), Qt::LeftButton);
  // Enough rows to fill several lines of the grid, so that the saved picture shows a range of
  // states.
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen.grid()->count() > 10; }));
  EXPECT_EQ(screen.shown(), ReportPage::Shown::Content);
  EXPECT_EQ(screen.grid()->columns(), 3);
  const QSize cell = screen.grid()->cellSize();
  // Cells are twice as wide as they are high, give or take the rounding to whole pixels.
  EXPECT_NEAR(cell.width(), 2 * cell.height(), 2);
  saveCatalogShot(screen, QStringLiteral("report_orders.png"));

  // Each painted card's status chip shows its colour at the chip's left.
  QImage image(cell, QImage::Format_ARGB32_Premultiplied);
  for (qsizetype i = 0; i < screen.provider().rows().size(); ++i) {
    const Order& order = screen.provider().rows().at(i);
    // Painted white for each order, because the chip's tint is translucent and the expected colour
    // is worked out over white.
    image.fill(Qt::white);
    {
      // The inner scope ends the painter before the image is read below.
      QPainter painter(&image);
      ReportCardListOrders::paint(painter, QRectF(QPointF(0, 0), cell), order, {}, 1.0);
    }
    const QRectF chip = ReportCardListOrders::statusChipRect(QRectF(QPointF(0, 0), cell), order);
    ASSERT_FALSE(chip.isEmpty());
    // Inside the chip, left of its label: the chip's colour at 15 % on white.
    const QColor fill = image.pixelColor(QPoint(int(chip.left() + 5), int(chip.center().y())));
    const QColor color = ReportCardListOrders::statusChip(order)->color;
    // Mixes 85 % white with 15 % of the colour: a channel at 0 comes out as 217 and one at 255
    // stays 255.
    auto tint = [](int channel) { return int(std::lround(255 * 0.85 + channel * 0.15)); };
    // The differences of the three channels are added up and may reach 11, which leaves room for
    // rounding in the blending.
    EXPECT_LT(std::abs(fill.red() - tint(color.red())) +
                  std::abs(fill.green() - tint(color.green())) +
                  std::abs(fill.blue() - tint(color.blue())),
              12)
        << order.name.toStdString() << " " << fill.name().toStdString();
  }

  // A tap opens the order view by the order's id, and sends nothing.
  const int before = int(server.requests().size());
  // The second card is tapped and not the first, so a grid that opened row 0 for any tap would be
  // noticed.
  QTest::mouseClick(screen.grid(), Qt::LeftButton, {}, screen.grid()->cellRect(1).center());
  ASSERT_TRUE(testing_support::waitUntil([&] { return !feedback.routes.empty(); }));
  EXPECT_EQ(feedback.routes.back().name, QStringLiteral("/order"));
  const QVariantMap arguments = feedback.routes.back().arguments.toMap();
  EXPECT_EQ(arguments.value("id").toString(), screen.provider().rows().at(1).id);
  // For the live report the key is left out altogether; the deleted-orders screen is the one that
  // sets it.
  EXPECT_FALSE(arguments.contains("readOnly"));
  EXPECT_EQ(int(server.requests().size()), before);
}

// With keys alone: the card grid is one Tab stop after the search button;
// the arrows move along the cards, row by row, and Return opens the card's
// order as a tap does.
TEST_F(ReportOrdersTest, TheKeyboardWalksTheCardsAndOpensOne) {
  // Follows the focus from the search button into the grid and down two rows, then checks
  // scrolling and opening.
  zunaro::ReportOrdersScreen screen(*api, &feedback, {}, {}, {});
  screen.resize(1100, 700);
  screen.show();
  screen.activateWindow();
  // Key focus belongs to the active window, so focusWidget() means nothing before this.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  widePeriod(screen.provider().filters());
  QTest::mouseClick(screen.searchButton(), Qt::LeftButton);
  // The walk ends on card 7, so at least eight cards are needed.
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen.grid()->count() > 7; }));
  // The page takes the cards' height a layout pass later (under load, more
  // than one): wait until it can scroll down to the last card.
  QScrollBar* bar = screen.scrollArea()->verticalScrollBar();
  QWidget* page = screen.scrollArea()->widget();
  ASSERT_TRUE(testing_support::waitUntil([&] {
    const QRect last = screen.grid()->cellRect(screen.grid()->count() - 1);
    const int bottom = screen.grid()->mapTo(page, last.bottomLeft()).y();
    // Maximum plus viewport height is the lowest point that scrolling can reach; it has to lie
    // below the bottom of the last card, measured in the page's coordinates.
    return bar->maximum() > 0 &&
           bar->maximum() + screen.scrollArea()->viewport()->height() > bottom;
  }));
  screen.searchButton()->setFocus();
  QTest::keyClick(screen.searchButton(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), screen.grid()) << "Tab never reaches the cards";
  // Arriving by Tab puts the keyboard on the first card.
  EXPECT_EQ(screen.grid()->currentIndex(), 0);
  // With three columns Right goes from 0 to 1, and each Down adds 3: first 4, then 7.
  QTest::keyClick(screen.grid(), Qt::Key_Right);
  QTest::keyClick(screen.grid(), Qt::Key_Down);
  EXPECT_EQ(screen.grid()->currentIndex(), 4);
  QTest::keyClick(screen.grid(), Qt::Key_Down);
  EXPECT_EQ(screen.grid()->currentIndex(), 7);
  // The card the keyboard is on comes into the page's view.
  const QRect card = screen.grid()->cellRect(7);
  QWidget* viewport = screen.scrollArea()->viewport();
  // The card's rectangle is moved into viewport coordinates, which already take the scroll
  // position into account.
  const QRect shown(screen.grid()->mapTo(viewport, card.topLeft()), card.size());
  EXPECT_TRUE(viewport->rect().contains(shown))
      << shown.y() << "+" << shown.height() << " in " << viewport->height() << ", bar "
      << bar->value() << "/" << bar->maximum();
  QTest::keyClick(screen.grid(), Qt::Key_Return);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !feedback.routes.empty(); }));
  EXPECT_EQ(feedback.routes.back().name, QStringLiteral("/order"));
  // The id comes from row 7, tying the keyboard's index to the provider's order of rows.
  EXPECT_EQ(feedback.routes.back().arguments.toMap().value("id").toString(),
            screen.provider().rows().at(7).id);
}

TEST_F(ReportOrdersTest, ScreenRadiosAndProductField) {
  // Works the filter controls by mouse and typing, checks that the provider follows each step, and
  // sends one search at the end.
  zunaro::ReportOrdersScreen screen(*api, &feedback, {}, {}, {});
  screen.resize(1100, 900);
  screen.show();
  ASSERT_EQ(screen.statusOptions().size(), 8);
  ASSERT_EQ(screen.originOptions().size(), 3);
  // Optional pictures at three widths, saved into the folder named by ZUNARO_SHOTS_DIR, a
  // different variable from the one saveCatalogShot() reads.
  if (const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !out.isEmpty()) {
    for (const int width : {800, 1100, 1366}) {
      screen.resize(width, 900);
      // One resize can queue further layout events, so the queue is worked off a few times before
      // the grab.
      for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
      screen.grab().save(out + QStringLiteral("/report_orders_%1.png").arg(width));
    }
    // Back to the starting width, so the clicks below meet the same layout whether or not pictures
    // were taken.
    screen.resize(1100, 900);
  }
  // Both rows start on their first option, the one that filters nothing.
  EXPECT_TRUE(screen.statusOptions().first()->isChecked());
  EXPECT_TRUE(screen.originOptions().first()->isChecked());
  EXPECT_EQ(screen.statusOptions().at(3)->text(), catalogTr("status_cancelado"));
  // On the option's label, as the user taps it.
  QTest::mouseClick(screen.statusOptions().at(3), Qt::LeftButton, {},
                    QPoint(20, screen.statusOptions().at(3)->height() / 2));
  QTest::mouseClick(screen.originOptions().at(2), Qt::LeftButton, {},
                    QPoint(20, screen.originOptions().at(2)->height() / 2));
  EXPECT_EQ(screen.provider().statusEnum(), zunaro::OrderStatusEnum::canceled);
  EXPECT_EQ(screen.provider().originEnum(), zunaro::OrderOriginEnum::online_menu);
  // One chip chosen per row: the tapped one.
  for (int i = 0; i < screen.statusOptions().size(); ++i) {
    // Choosing the fourth option has to release the first, so each chip of the row is compared
    // with its index.
    EXPECT_EQ(screen.statusOptions().at(i)->isChecked(), i == 3) << i;
  }
  EXPECT_FALSE(screen.originOptions().first()->isChecked());
  EXPECT_TRUE(screen.originOptions().at(2)->isChecked());
  EXPECT_EQ(server.requestCount(kOrdersPath), 0);  // choices send nothing

  QWidget* editor = screen.productField()->editor();
  editor->setFocus();
  QTest::keyClicks(editor, QStringLiteral("Pizza "));
  // An emoji is a surrogate pair without a key of its own, so it is sent as a key press that
  // carries only text.
  QKeyEvent emoji(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("🍕"));
  QApplication::sendEvent(editor, &emoji);
  QTest::keyClick(editor, Qt::Key_Return);
  // Return ends the editing. It leaves no line break behind, as the exact text checked next shows.
  EXPECT_FALSE(editor->hasFocus());
  EXPECT_EQ(screen.provider().productText(), QStringLiteral("Pizza 🍕"));
  const QString longText(600, u'a');
  QTest::keyClicks(editor, longText);
  // Seven characters are already there, "Pizza ", six of them, and the emoji, so 493 of the 600
  // letters fit. Counted in UTF-16 units the text would be 501 long, hence toUcs4().
  EXPECT_EQ(screen.provider().productText().toUcs4().size(), 500);  // characters, the emoji one

  QTest::mouseClick(screen.searchButton(), Qt::LeftButton);
  ASSERT_TRUE(testing_support::waitUntil([&] { return server.requestCount(kOrdersPath) == 1; }));
  // The count rises as soon as the request arrives; waiting for the provider as well lets the
  // reply finish before the screen is destroyed.
  ASSERT_TRUE(testing_support::waitUntil([&] { return !screen.provider().isLoading(); }));
  EXPECT_EQ(lastBody(kOrdersPath).value("status").toString(), QStringLiteral("canceled"));
}

// With keys alone: Tab reaches each chip row once, at its chosen chip, the
// arrows move the choice, and the search sends what was chosen.
TEST_F(ReportOrdersTest, TheChipRowsAnswerTheKeyboardAndTheSearchSendsTheirChoice) {
  // Walks from nowhere to the search button with Tab, choosing in both chip rows on the way.
  zunaro::ReportOrdersScreen screen(*api, &feedback, {}, {}, {});
  screen.resize(1100, 900);
  screen.show();
  screen.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  // Asked anew at every call, since each key press may move the focus.
  const auto focused = [] { return QApplication::focusWidget(); };
  // Before anything has the focus, the key goes to the screen itself.
  const auto press = [&](Qt::Key key) { QTest::keyClick(focused() ? focused() : &screen, key); };
  // The cast gives null for any widget that is not a radio, and null is not in the list, so the
  // result is -1 whenever the focus lies elsewhere.
  const auto chipOf = [&](const QList<zunaro::KitRadio*>& chips) {
    return int(chips.indexOf(qobject_cast<zunaro::KitRadio*>(focused())));
  };
  // Forty Tabs bound the search, so a broken focus chain ends in a failed check and not in an
  // endless loop. The origin row must not be reached first.
  for (int i = 0; i < 40 && chipOf(screen.statusOptions()) < 0; ++i) {
    ASSERT_LT(chipOf(screen.originOptions()), 0);
    press(Qt::Key_Tab);
  }
  // "Todos", the chosen one, with the keyboard's ring.
  ASSERT_EQ(chipOf(screen.statusOptions()), 0);
  EXPECT_TRUE(screen.statusOptions().first()->showsFocusRing());
  // The arrows choose as they move, so no Space is needed to select the fourth chip.
  for (int i = 0; i < 3; ++i) press(Qt::Key_Right);
  EXPECT_EQ(chipOf(screen.statusOptions()), 3);
  EXPECT_EQ(screen.statusOptions().at(3)->text(), catalogTr("status_cancelado"));
  EXPECT_TRUE(screen.statusOptions().at(3)->isChecked());
  EXPECT_FALSE(screen.statusOptions().first()->isChecked());
  EXPECT_EQ(screen.provider().statusEnum(), zunaro::OrderStatusEnum::canceled);
  if (const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !out.isEmpty()) {
    for (const int width : {800, 1100, 1366}) {
      screen.resize(width, 900);
      for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
      screen.grab().save(out + QStringLiteral("/report_orders_keys_%1.png").arg(width));
    }
    // Returns to the original width and lets the layout settle before the walk goes on.
    screen.resize(1100, 900);
    QCoreApplication::processEvents();
  }
  // One Tab stop per row: the next is the origin row's chosen chip.
  press(Qt::Key_Tab);
  // The focus enters at the chosen chip, which is still the first one in this row.
  ASSERT_EQ(chipOf(screen.originOptions()), 0);
  press(Qt::Key_Right);
  press(Qt::Key_Right);
  press(Qt::Key_Space);
  // Space on a chip the arrows have already chosen leaves it chosen.
  EXPECT_EQ(chipOf(screen.originOptions()), 2);
  EXPECT_TRUE(screen.originOptions().at(2)->isChecked());
  EXPECT_EQ(screen.provider().originEnum(), zunaro::OrderOriginEnum::online_menu);
  EXPECT_EQ(server.requestCount(kOrdersPath), 0);  // choices send nothing

  // Bounded like the first walk, because controls between the chips and the button also take the
  // focus.
  for (int i = 0; i < 40 && focused() != screen.searchButton(); ++i) press(Qt::Key_Tab);
  // Through the product field too, whose text keeps no tab.
  ASSERT_EQ(focused(), screen.searchButton()) << focused()->metaObject()->className();
  EXPECT_EQ(screen.provider().productText(), QString());
  press(Qt::Key_Space);
  // Space on the focused button starts the search just as a click does.
  ASSERT_TRUE(testing_support::waitUntil([&] { return server.requestCount(kOrdersPath) == 1; }));
  ASSERT_TRUE(testing_support::waitUntil([&] { return !screen.provider().isLoading(); }));
  EXPECT_EQ(lastBody(kOrdersPath).value("status").toString(), QStringLiteral("canceled"));
  EXPECT_EQ(lastBody(kOrdersPath).value("origin").toString(), QStringLiteral("online_menu"));
}

// Two searches overlap and the older answer comes last; it must be ignored.
TEST_F(ReportOrdersTest, OvertakenSearchShowsOnlyTheNewRows) {
  // The delay is used up by the first request, so the second one is answered right away and
  // overtakes it.
  server.setFault(QStringLiteral("POST reports/orders"), StandinFault::delay(400).once());
  zunaro::ReportOrdersScreenProvider provider(*api, &feedback);
  widePeriod(provider.filters());
  // Not awaited, so it is still under way when the next search begins.
  provider.search();  // slow, all orders
  provider.setStatusEnum(zunaro::OrderStatusEnum::canceled);
  ASSERT_TRUE(run(provider.searchAndWait()));
  // Longer than the 400 ms delay: by now the overtaken reply has had time to arrive and do its
  // harm.
  QTest::qWait(500);
  ASSERT_FALSE(provider.rows().isEmpty());
  // A row with another status could only come from the older, unfiltered search.
  for (const Order& order : provider.rows()) EXPECT_EQ(order.status, QStringLiteral("canceled"));
}

// A reply whose rows are not all maps: the maps are shown, the rest left
// out, and nothing of the search before stays on screen.
TEST_F(ReportOrdersTest, RowsThatAreNotMapsAreLeftOut) {
  // Loads real orders first, then answers single searches with prepared lists, and returns to the
  // stored orders after each case.
  zunaro::ReportOrdersScreen screen(*api, &feedback, {}, {}, {});
  screen.resize(1250, 900);
  screen.show();
  widePeriod(screen.provider().filters());
  QTest::mouseClick(screen.searchButton(), Qt::LeftButton);
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen.grid()->count() > 2; }));
  // Its item list holds a stray number as well, so leaving out what is not a map is tested one
  // level further down too.
  const QJsonObject valid{{"id", "9b1c0d3e-0000-4000-8000-00000000f001"},
                          {"name", "Pedido avulso"},
                          {"status", "opened"},
                          {"created_at", "2026-12-10T12:00:00Z"},
                          {"items", QJsonArray{42, QJsonObject{{"amount", 2}, {"value", 5}}}}};
  struct Case {
    const char* name;
    QJsonArray rows;
    int shown;
  };
  const std::vector<Case> cases{
      {"maps_among_others", QJsonArray{42, "texto", QJsonValue(), QJsonArray{1}, valid, true}, 1},
      {"no_map_at_all", QJsonArray{42, "texto", QJsonValue()}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The total counts every raw entry, six in the first case, although only one of them can
    // become a row.
    const QJsonObject pagination{
        {"current_page", 1}, {"last_page", 1}, {"per_page", 45}, {"total", c.rows.size()}};
    // Despite its name, error() with status 200 gives an ordinary successful reply with the chosen
    // body.
    server.setFault(
        QStringLiteral("POST reports/orders"),
        StandinFault::error(
            200, QJsonObject{{"code", 200},
                             {"message", "OK"},
                             {"data", QJsonObject{{"data", c.rows}, {"pagination", pagination}}}})
            .once());
    const int before = server.requestCount(kOrdersPath);
    QTest::mouseClick(screen.searchButton(), Qt::LeftButton);
    // Both conditions are needed: loading is also false before the request leaves, and the count
    // alone rises before the rows are replaced.
    ASSERT_TRUE(testing_support::waitUntil([&] {
      return server.requestCount(kOrdersPath) > before && !screen.provider().isLoading();
    }));
    ASSERT_EQ(int(screen.provider().rows().size()), c.shown);
    if (c.shown == 1) {
      EXPECT_EQ(screen.grid()->count(), 1);
      EXPECT_EQ(screen.provider().rows().at(0).name, QStringLiteral("Pedido avulso"));
      EXPECT_EQ(screen.shown(), ReportPage::Shown::Content);
      // The 42 in the item list adds nothing; the text comes from the one real item with its
      // amount of 2.
      EXPECT_EQ(ReportCardListOrders::itemsText(screen.provider().rows().at(0)),
                QStringLiteral("2 itens"));
      // Draws at once instead of queueing an update, so the odd order really passes through the
      // paint code within this test.
      screen.grid()->repaint();
    } else {
      EXPECT_EQ(screen.shown(), ReportPage::Shown::Empty);
      EXPECT_FALSE(screen.grid()->isVisible());
    }
    // Entries that were left out are not reported to the user as an error.
    EXPECT_TRUE(feedback.errorAlerts.empty());
    // Searched again as it stands: the stored orders come back.
    QTest::mouseClick(screen.searchButton(), Qt::LeftButton);
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen.grid()->count() > 2; }));
  }
}

// Values a card cannot read draw as nothing, not as a fault.
TEST(ReportOrderCard, UnreadableValuesDrawAsNothing) {
  ReportsPortuguese portuguese;
  // Every date is unreadable in its own way: a word, a day that does not exist, and a number. The
  // name is long enough to need cutting and contains an emoji.
  const Order order = orderFrom(
      R"({"id":"a","name":"Pedido 🍕 com um nome muito longo que não cabe no cartão de jeito nenhum",
          "status":"perdido","created_at":"ontem","event_date":"31/02/2026",
          "close_date":"nunca","deleted_at":12,"discount":"x","items":[{"amount":1e-9}]})");
  const auto texts = ReportCardListOrders::textsFor(order);
  EXPECT_TRUE(texts.closeDate.isEmpty());
  // The unreadable deletion date leaves the order counted as not deleted, which is why it still
  // has a status chip below.
  EXPECT_TRUE(texts.deletedDate.isEmpty());
  EXPECT_TRUE(texts.discount.isEmpty());
  EXPECT_EQ(texts.items, QStringLiteral("0 itens"));
  ASSERT_TRUE(texts.status.has_value());
  EXPECT_EQ(texts.status->label, QStringLiteral("Status Desconhecido"));
  // Nothing is compared here; the check is that painting such an order runs to its end.
  QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  ReportCardListOrders::paint(painter, QRectF(0, 0, 400, 200), order, {}, 1.0);
}

// A grid's kept card layouts: drawn anew when the rows are replaced, the
// cells change size or the day turns (the deletion's "how long ago").
TEST(ReportOrderCard, KeptLayoutsFollowRowsSizeAndDay) {
  // Compares pictures from the keeping object with pictures painted from scratch; wherever they
  // are equal, no outdated layout was used.
  ReportsPortuguese portuguese;
  QDateTime now(QDate(2026, 12, 16), QTime(15, 0), QTimeZone::utc());
  // Captures the variable by reference, so moving it forward further down also moves the day that
  // both ways of painting see.
  const zunaro::Clock clock = [&now] { return now; };
  const Order first = orderFrom(
      R"({"id":"a","name":"Mesa 1","status":"opened","deleted_at":"2026-12-16T10:00:00Z"})");
  const Order second = orderFrom(R"({"id":"b","name":"Balcão 2","status":"canceled"})");
  // Draws on a new white image each time, so two results can be compared pixel by pixel.
  auto drawn = [](const QSize& size, const std::function<void(QPainter&, const QRectF&)>& draw) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(painter, QRectF(QPointF(0, 0), size));
    return image;
  };
  auto fresh = [&](const Order& order, const QSize& size) {
    return drawn(size, [&](QPainter& p, const QRectF& box) {
      ReportCardListOrders::paint(p, box, order, clock, 1.0);
    });
  };
  zunaro::ReportOrderCardLayouts layouts;
  // The index is 0 for every call. Only the generation, the size and the clock tell the object
  // that its kept layout no longer fits.
  auto kept = [&](const Order& order, quint64 generation, const QSize& size) {
    return drawn(size, [&](QPainter& p, const QRectF& box) {
      layouts.paint(p, box, 0, order, generation, clock, 1.0);
    });
  };
  const QSize size(400, 200);
  EXPECT_EQ(kept(first, 1, size), fresh(first, size));
  EXPECT_EQ(kept(second, 2, size), fresh(second, size));  // rows replaced
  // Shows that the two orders look different; otherwise the comparison before this could not
  // reveal a layout left over from the first one.
  EXPECT_NE(fresh(second, size), fresh(first, size));
  EXPECT_EQ(kept(second, 2, QSize(500, 250)), fresh(second, QSize(500, 250)));  // resized
  const QImage today = kept(first, 3, size);
  now = now.addDays(1);
  // Same order, generation and size as the picture before, so the change of day alone has to renew
  // the layout.
  const QImage tomorrow = kept(first, 3, size);  // "Hoje" becomes "Ontem"
  EXPECT_EQ(tomorrow, fresh(first, size));
  EXPECT_NE(tomorrow, today);
}

// An order view that cannot open: the card's tap shows the reason in a
// toast, asks nothing of the server and leaves the report as it was.
class RefusingRouteFeedback : public testing_support::FakeFeedback {
 public:
  // Records the route before failing, so a test can still see what was asked for.
  QCoro::Task<QVariant> openRoute(QString name, QVariant arguments,
                                  zunaro::RouteMode mode) override {
    routes.push_back({name, arguments, mode});
    throw std::runtime_error("Tela do pedido indisponível");
    // Never reached, but it makes the function a coroutine. The exception then travels inside the
    // task and surfaces where the caller awaits it; in a plain function it would be thrown at the
    // call itself.
    co_return QVariant();
  }
};

// Runs the same failure through both screens, which differ only in how they are built and in the
// read-only argument they pass.
TEST_F(ReportOrdersTest, FailedOrderViewPushShowsItsReason) {
  struct Case {
    const char* name;
    // Builds the screen behind its base class, so a single loop can serve both types.
    std::function<std::unique_ptr<ReportPage>(zunaro::Feedback*)> open;
    bool readOnly;
  };
  const std::vector<Case> cases{
      {"orders",
       [this](zunaro::Feedback* out) -> std::unique_ptr<ReportPage> {
         return std::make_unique<zunaro::ReportOrdersScreen>(*api, out, zunaro::ToolbarDeps{},
                                                             nullptr, zunaro::EmployeePickerDeps{});
       },
       false},
      {"deleted_orders",
       [this](zunaro::Feedback* out) -> std::unique_ptr<ReportPage> {
         return std::make_unique<zunaro::ReportOrdersDeleteScreen>(
             *api, out, zunaro::ToolbarDeps{}, zunaro::OrderFilter(), zunaro::Clock{});
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the page and therefore destroyed after it, as the page keeps a pointer to
    // it.
    RefusingRouteFeedback refusing;
    std::unique_ptr<ReportPage> page = c.open(&refusing);
    page->resize(1250, 900);
    page->show();
    // The base class pointer is enough to search, but the grid has to be looked up among the child
    // widgets by its type.
    auto* grid = page->findChild<zunaro::ReportPaintedGrid*>();
    ASSERT_NE(grid, nullptr);
    QTest::mouseClick(page->searchButton(), Qt::LeftButton);
    ASSERT_TRUE(testing_support::waitUntil([&] { return grid->count() > 0; }));
    const int before = int(server.requests().size());
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(0).center());
    ASSERT_TRUE(testing_support::waitUntil([&] { return !refusing.toasts.empty(); }));
    EXPECT_EQ(refusing.toasts.back().message, QStringLiteral("Tela do pedido indisponível"));
    // One attempt only: a refused push is not tried again.
    ASSERT_EQ(refusing.routes.size(), 1u);
    EXPECT_EQ(refusing.routes.back().name, QStringLiteral("/order"));
    // A missing key reads as false, which fits the live report that leaves it out.
    EXPECT_EQ(refusing.routes.back().arguments.toMap().value("readOnly").toBool(), c.readOnly);
    EXPECT_EQ(int(server.requests().size()), before);
    EXPECT_EQ(page->shown(), ReportPage::Shown::Content);
    // The reason goes into a toast and does not open a dialog as well.
    EXPECT_TRUE(refusing.alerts.empty());
  }
}

// ---- deleted orders -------------------------------------------------------

TEST_F(ReportOrdersTest, DeletedBodyWithTheStoredSort) {
  // The sort comes from the filter object handed to the provider, and its text reaches the body
  // unchanged.
  zunaro::OrderFilter filter(QStringLiteral("tablesFirst"));
  zunaro::ReportOrdersDeletedScreenProvider provider(*api, &feedback, filter);
  widePeriod(provider.filters());
  // Blank text is trimmed to nothing, yet the name key is still sent.
  provider.setSearchText(QStringLiteral("  "));
  ASSERT_TRUE(run(provider.searchAndWait()));
  const QJsonObject body = lastBody(kDeletedPath);
  EXPECT_EQ(body.value("name").toString(), QString());
  EXPECT_TRUE(body.contains("name"));
  EXPECT_EQ(body.value("sort_by").toString(), QStringLiteral("tablesFirst"));
  EXPECT_EQ(body.value("per_page").toInt(), 45);
  // A dash shows that the dates were rewritten for the server, since the filters hold them with
  // slashes.
  EXPECT_TRUE(body.value("date_ini").toString().contains(u'-'));
  EXPECT_TRUE(body.value("date_end").toString().contains(u'-'));
  EXPECT_FALSE(body.contains("client_ids"));
  EXPECT_EQ(provider.rows().size(), 2);  // the seed's two deleted orders
  for (const Order& order : provider.rows()) EXPECT_TRUE(order.deletedAt.has_value());
}

TEST_F(ReportOrdersTest, DeletedRefusedSecondPageShowsTheErrorView) {
  // 50 deleted orders: two pages.
  server.orders().generate(1, 50);
  // Turns the generated orders into deleted ones by stamping a deletion time one minute ago,
  // putting more than one page of 45 into the list.
  for (const QString& id : server.orders().ids(1).mid(0, 50)) {
    QJsonObject order = server.orders().order(id);
    order.insert(QStringLiteral("deleted_at"),
                 standin::standinDateText(QDateTime::currentDateTimeUtc().addSecs(-60)));
    server.orders().replace(order);
  }
  zunaro::ReportOrdersDeleteScreen screen(*api, &feedback, {}, zunaro::OrderFilter(), {});
  screen.resize(1250, 700);
  screen.show();
  QTest::mouseClick(screen.searchButton(), Qt::LeftButton);
  // Exactly the first page; the rest has to wait for scrolling.
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen.grid()->count() == 45; }));
  saveCatalogShot(screen, QStringLiteral("report_orders_deleted.png"));
  // Set only after the first page has arrived, so the refusal meets the request for the second.
  server.setFault(QStringLiteral("POST orders/deleted/list"),
                  StandinFault::error(422, QJsonObject{{"message", "Recusado"}}).once());
  // The grid takes its height once laid out at its width: scroll to the end
  // as it stands until the next page is asked for.
  QScrollBar* bar = screen.scrollArea()->verticalScrollBar();
  // Scrolls again on each try, because the bar's maximum grows while the grid is still being laid
  // out and an early scroll may stop short of the end.
  ASSERT_TRUE(testing_support::waitUntil([&] {
    bar->setValue(bar->maximum());
    return server.requestCount(kDeletedPath) >= 2;
  }));
  ASSERT_TRUE(
      testing_support::waitUntil([&] { return screen.shown() == ReportPage::Shown::Error; }));
  // The refusal is told in the page itself, so no alert may cover it.
  EXPECT_TRUE(feedback.errorAlerts.empty());
  EXPECT_TRUE(feedback.alerts.empty());
  EXPECT_EQ(screen.errorView()->messageLabel()->text(),
            catalogTr("erro_carregar_dados_tentar_novamente"));

  // A card tap opens the record read-only and asks nothing of the server.
  QTest::mouseClick(screen.searchButton(), Qt::LeftButton);
  // The fault was good for one request, so the repeated search succeeds and brings the cards back.
  ASSERT_TRUE(
      testing_support::waitUntil([&] { return screen.shown() == ReportPage::Shown::Content; }));
  const int before = int(server.requests().size());
  QTest::mouseClick(screen.grid(), Qt::LeftButton, {}, screen.grid()->cellRect(0).center());
  ASSERT_TRUE(testing_support::waitUntil([&] { return !feedback.routes.empty(); }));
  // A deleted order is handed over whole under "order" and no "id" is passed, so the view has the
  // record without asking for it; the live report passes the id.
  const QVariantMap arguments = feedback.routes.back().arguments.toMap();
  EXPECT_EQ(feedback.routes.back().name, QStringLiteral("/order"));
  EXPECT_TRUE(arguments.value("readOnly").toBool());
  EXPECT_FALSE(arguments.contains("id"));
  EXPECT_EQ(arguments.value("order").value<Order>().id, screen.provider().rows().at(0).id);
  // Gives a stray request time to show up, as the count would otherwise be compared too early.
  QTest::qWait(50);
  EXPECT_EQ(int(server.requests().size()), before);

  // The information button.
  QTest::mouseClick(screen.infoButton(), Qt::LeftButton);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !feedback.alerts.empty(); }));
  EXPECT_EQ(feedback.alerts.back().message, catalogTr("aviso_expiracao_pedidos_excluidos"));
}

// A period the user cannot mean: the toast names what is wrong, nothing is
// sent and the orders of the search before leave the screen.
TEST_F(ReportOrdersTest, RefusedPeriodSaysWhyAndClearsTheOrders) {
  // Each case first runs a good search and then a refused one, so there are always orders on
  // screen to clear.
  zunaro::ReportOrdersScreen screen(*api, &feedback, {}, {}, {});
  screen.resize(1250, 900);
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
  // An empty string only clears the field, which is how the blankEnd case gets its missing date.
  const auto typeOver = [](QLineEdit* field, const QString& digits) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, digits);
  };
  // All four fields are typed anew at every call, so nothing of the previous period remains in
  // them.
  const auto period = [&](const QString& startDate, const char* startTime, const QString& endDate,
                          const char* endTime) {
    typeOver(screen.period()->startDateField(), startDate);
    typeOver(screen.period()->startTimeField(), QString::fromLatin1(startTime));
    typeOver(screen.period()->endDateField(), endDate);
    typeOver(screen.period()->endTimeField(), QString::fromLatin1(endTime));
  };
  const QDate today = QDate::currentDate();
  const auto digits = [](const QDate& day) { return day.toString(QStringLiteral("ddMMyyyy")); };
  struct Case {
    const char* name;
    QString startDate;
    const char* startTime;
    QString endDate;
    const char* endTime;
    const char* toast;
  };
  // Most dates are counted from today. The same-day case ends one minute before it starts, 11:59
  // against 12:00, so the times must be compared when the dates are equal.
  const std::vector<Case> cases{
      {"endTheDayBefore", digits(today), "0000", digits(today.addDays(-1)), "2359",
       "periodo_fim_antes_do_inicio"},
      {"endEarlierTheSameDay", digits(today), "1200", digits(today), "1159",
       "periodo_fim_antes_do_inicio"},
      {"impossibleDay", QStringLiteral("31022026"), "0000", digits(today), "2359",
       "periodo_de_datas_obrigatorio"},
      {"blankEnd", digits(today), "0000", QString(), "2359", "periodo_de_datas_obrigatorio"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    period(digits(today.addDays(-40)), "0000", digits(today.addDays(1)), "2359");
    // Taken anew for each case, since the good search adds one request every time round.
    const int before = server.requestCount(kOrdersPath);
    QTest::mouseClick(screen.searchButton(), Qt::LeftButton);
    ASSERT_TRUE(testing_support::waitUntil([&] {
      return server.requestCount(kOrdersPath) > before && !screen.provider().isLoading() &&
             screen.grid()->count() > 0;
    }));
    ASSERT_EQ(screen.shown(), ReportPage::Shown::Content);

    // Drops whatever was raised so far, so that the single toast expected below belongs to the
    // refused search.
    feedback.toasts.clear();
    period(c.startDate, c.startTime, c.endDate, c.endTime);
    QTest::mouseClick(screen.searchButton(), Qt::LeftButton);
    // Checked with no wait: the refusal is expected to happen within the click itself.
    ASSERT_EQ(feedback.toasts.size(), 1u);
    EXPECT_EQ(feedback.toasts.back().message, catalogTr(c.toast));
    // The one extra request is the good search; the refused one adds none.
    EXPECT_EQ(server.requestCount(kOrdersPath), before + 1);
    // The provider's rows are emptied too, so the orders are really gone and not just hidden
    // behind the empty view.
    EXPECT_TRUE(screen.provider().rows().isEmpty());
    EXPECT_EQ(screen.shown(), ReportPage::Shown::Empty);
    EXPECT_FALSE(screen.grid()->isVisible());
  }
  // The two texts differ in every language, so the user can tell them apart.
  EXPECT_NE(catalogTr("periodo_fim_antes_do_inicio"), catalogTr("periodo_de_datas_obrigatorio"));
}

}  // namespace
}  // namespace reports_test
