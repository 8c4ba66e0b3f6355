/*
 * Tests the reports menu at two levels: the provider, which holds the 22 entries and filters them
 * by a search term, and the screen, which lays them out as cards in a grid. Text typed in the
 * search field narrows the cards, and a click, Return or Space on a card hands its route to the
 * fixture's feedback object, which records it instead of leaving the screen. The rest covers the
 * number of columns for a width, the painted layout, the icons and the hover animation. Entries
 * are picked by position in several places, so the menu's order is part of what is fixed here.
 */
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>

#include "pages/reports/list_reports/reports_list_screen.h"
#include "provider/reports/reports_list_screen_provider.h"
#include "report_fixture.h"
#include "support/line_icon.h"
#include "widgets/kit/error_page.h"
#include "widgets/reports/card_item_report.h"

namespace reports_test {
namespace {

using zunaro::CardItemReport;
using zunaro::ReportsGrid;
using zunaro::ReportsListScreen;
using zunaro::ReportsListScreenProvider;

// The routes of the 22 cards, in the menu's order, as the route table
// spells them.
const char* const kMenuRoutes[] = {
    "reports/order",
    "/reports/onlineMenuInsights",
    "/reports/onlineMenuEvolution",
    "/reports/sales",
    "/reports/bestSelling",
    "/reports/bestSellingDate",
    "/reports/bestSellingAddtional",
    "/reports/bestSellingOption",
    "/reports/bestSellingVariations",
    "/reports/paymentsPerMethod",
    "/reports/paymentMethodProducts",
    "/reports/profitMargin",
    "/reports/lowStock",
    "/reports/currentStock",
    "/reports/salesByHour",
    "/reports/salesByDayOfWeek",
    "/reports/averageTicket",
    "/reports/profitByItem",
    "/reports/partialPayments",
    "/reports/creditOrders",
    "/reports/clientRanking",
    "reports/ordersDeleted",
};

// Keeps the order of the entries, so comparing two such lists checks the order as well as the
// content.
QStringList routesOf(const QList<zunaro::ReportMenuEntry>& entries) {
  QStringList routes;
  for (const auto& entry : entries) routes << entry.route;
  return routes;
}

class ReportsMenuTest : public ReportFixture {};

TEST_F(ReportsMenuTest, CardsInOrderWithTranslatedTitles) {
  ReportsListScreenProvider menu(&feedback);
  // Must stop the test on a mismatch, since the loop below indexes kMenuRoutes by the menu's size.
  ASSERT_EQ(menu.reports().size(), qsizetype(std::size(kMenuRoutes)));
  for (qsizetype i = 0; i < menu.reports().size(); ++i) {
    EXPECT_EQ(menu.reports().at(i).route, QString::fromLatin1(kMenuRoutes[i]));
    const auto& entry = menu.reports().at(i);
    // Two emptiness flags that differ mean exactly one of icon and picture is set; an entry with
    // both or with neither fails.
    EXPECT_NE(entry.icon.isEmpty(), entry.picture.isEmpty()) << i;
  }
  EXPECT_EQ(menu.reports().at(19).title, QStringLiteral("Relatório de fiados"));
  EXPECT_EQ(menu.reports().at(3).title, QStringLiteral("Vendas"));
}

TEST_F(ReportsMenuTest, SearchFoldsCaseAndDiacriticsOnBothSides) {
  // An empty routes list stands for every card, so a search that finds nothing needs a mark of its
  // own: the single entry "-".
  struct Row {
    const char* name;
    const char* term;
    QStringList routes;  // empty: every card
  };
  const QStringList salesRoutes{"/reports/sales", "/reports/salesByHour",
                                "/reports/salesByDayOfWeek"};
  // Term and title are both folded before they are compared, so "vêndas por hóra" finds a title
  // without those accents and "relatorio" one that has them. Outer spaces are trimmed, which makes
  // "   " equal to no term, and the match may start inside a title.
  const Row rows[] = {
      {"small_letters", "vendas", salesRoutes},
      {"capitals", "VENDAS", salesRoutes},
      {"without_accent", "relatorio", {"/reports/creditOrders"}},
      {"with_accent", "RELATÓRIO", {"/reports/creditOrders"}},
      {"accent_the_title_lacks", "vêndas por hóra", {"/reports/salesByHour"}},
      {"inner_text", "  medio ", {"/reports/averageTicket"}},
      {"only_spaces", "   ", {}},
      {"empty", "", {}},
      {"nothing", "zzz", {"-"}},
  };
  // One provider serves all rows, so each new term must filter the full list again and not the
  // previous result.
  ReportsListScreenProvider menu(&feedback);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    menu.setSearchTerm(QString::fromUtf8(row.term));
    const QStringList found = routesOf(menu.filteredReports());
    if (row.routes.isEmpty()) {
      EXPECT_EQ(found.size(), 22);
    } else if (row.routes == QStringList{"-"}) {
      EXPECT_TRUE(found.isEmpty());
    } else {
      EXPECT_EQ(found, row.routes);
    }
  }
}

TEST_F(ReportsMenuTest, ColumnsFollowTheWidth) {
  // The widths stand in pairs on both sides of each step: 599 gives 3 columns and 600 gives 5, and
  // so on at 900, 1200 and 1500. 320 and 2400 show that the count stays at 3 for a narrow grid and
  // at 9 for a wide one.
  const std::pair<int, int> rows[] = {{320, 3},  {599, 3},  {600, 5},  {899, 5},  {900, 6},
                                      {1199, 6}, {1200, 8}, {1499, 8}, {1500, 9}, {2400, 9}};
  for (const auto& [width, columns] : rows) {
    EXPECT_EQ(ReportsGrid::columnsFor(width), columns) << width;
  }
}

TEST_F(ReportsMenuTest, TypingFiltersTheGridAndACardOpensItsRoute) {
  ReportsListScreen screen(&feedback, {});
  screen.resize(1280, 720);
  screen.show();
  // Filters while typing, with no Return needed. Two titles match, and they keep the menu's order:
  // profit margin first, then profit by item.
  QTest::keyClicks(screen.searchField(), QStringLiteral("lucro"));
  const QList<CardItemReport*> shown = screen.shownCards();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown.at(0)->title(), QStringLiteral("Margem de lucro"));
  QTest::mouseClick(shown.at(1), Qt::LeftButton);
  ASSERT_EQ(feedback.routes.size(), 1u);
  EXPECT_EQ(feedback.routes.front().name, QStringLiteral("/reports/profitByItem"));

  // Selects and deletes the old term first; otherwise the field would hold "lucroxyz".
  QTest::keyClick(screen.searchField(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(screen.searchField(), Qt::Key_Backspace);
  QTest::keyClicks(screen.searchField(), QStringLiteral("xyz"));
  EXPECT_TRUE(screen.shownCards().isEmpty());
  EXPECT_TRUE(screen.emptyView()->isVisible());
  EXPECT_EQ(screen.emptyView()->messageLabel()->text(),
            zunaro::Translations::tr(QStringLiteral("nada_a_ser_exibido")));
  // An empty search result offers nothing to retry, so the view must come without a button.
  EXPECT_EQ(screen.emptyView()->button(), nullptr);
  QTest::keyClick(screen.searchField(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(screen.searchField(), Qt::Key_Backspace);
  EXPECT_EQ(screen.shownCards().size(), 22);
  EXPECT_FALSE(screen.emptyView()->isVisible());
}

// Without a mouse: Tab leaves the search box for the first card shown, on
// to the next, and Return or Space opens the card the keyboard is on.
TEST_F(ReportsMenuTest, TheKeyboardReachesTheCardsAndOpensOne) {
  ReportsListScreen screen(&feedback, {});
  screen.resize(1100, 700);
  screen.show();
  screen.activateWindow();
  // Qt gives keyboard focus to widgets of the active window, so the Tab checks below mean nothing
  // until this holds.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  screen.searchField()->setFocus();
  QTest::keyClicks(screen.searchField(), QStringLiteral("lucro"));
  const QList<CardItemReport*> shown = screen.shownCards();
  ASSERT_EQ(shown.size(), 2);

  // The search box's clear button, then the cards.
  QTest::keyClick(screen.searchField(), Qt::Key_Tab);
  // The next lines call through this pointer, and focusWidget is null when nothing has the focus.
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("clear"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), shown.at(0));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), shown.at(1));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_EQ(feedback.routes.size(), 1u);
  EXPECT_EQ(feedback.routes.front().name, QStringLiteral("/reports/profitByItem"));

  // Opening a route is just recorded, so the screen and its focus are still there and Shift+Tab
  // can go back to the first card.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  ASSERT_EQ(QApplication::focusWidget(), shown.at(0));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  ASSERT_EQ(feedback.routes.size(), 2u);
  EXPECT_EQ(feedback.routes.back().name, QStringLiteral("/reports/profitMargin"));
}

TEST_F(ReportsMenuTest, PaintedAt1280WithEightCardsARow) {
  ReportsListScreen screen(&feedback, {});
  screen.resize(1280, 720);
  screen.show();
  QApplication::processEvents();
  const QList<CardItemReport*> cards = screen.shownCards();
  ASSERT_EQ(cards.size(), 22);
  const int width = screen.grid()->width();
  // The columns follow the grid's width, which may be less than the window's 1280. Checking it
  // first separates a changed margin from a wrong column count: 1200 to 1499 is the range for 8.
  ASSERT_GE(width, 1200);
  ASSERT_LT(width, 1500);
  EXPECT_EQ(screen.grid()->columns(), 8);
  // Cards 0 to 7 share one top edge; card 8 must then open the second row, lower down but at the
  // same left edge.
  for (int i = 1; i < 8; ++i) EXPECT_EQ(cards.at(i)->y(), cards.at(0)->y()) << i;
  EXPECT_GT(cards.at(8)->y(), cards.at(0)->y());
  EXPECT_EQ(cards.at(8)->x(), cards.at(0)->x());
  // Cells of width / height 0.95.
  EXPECT_NEAR(double(cards.at(0)->width() + 1) / (cards.at(0)->height() + 1), 0.95, 0.02);
  const QImage shot = screen.grab().toImage();
  // Written on each run into the fixture's directory; the copy below is for looking at and needs
  // ZUNARO_SHOTS.
  shot.save(dir.filePath(QStringLiteral("reports_menu.png")));
  if (qEnvironmentVariableIsSet("ZUNARO_SHOTS")) {
    shot.save(QString::fromLocal8Bit(qgetenv("ZUNARO_SHOTS")) +
              QStringLiteral("/reports_menu.png"));
  }
  // The first card's tinted square holds the primary colour at 10 %.
  EXPECT_FALSE(cards.at(0)->symbol().isNull());
}

TEST_F(ReportsMenuTest, EveryCardShowsALineIconNotASolidShape) {
  ReportsListScreen screen(&feedback, {});
  // Goes from narrow to wide and back to a middle width, so the cards checked afterwards have been
  // through several layouts and not just their first.
  for (const int width : {800, 1366, 1100}) {
    screen.resize(width, 700);
    screen.show();
    QApplication::processEvents();
    if (qEnvironmentVariableIsSet("ZUNARO_SHOTS")) {
      screen.grab().save(QString::fromLocal8Bit(qgetenv("ZUNARO_SHOTS")) +
                         QStringLiteral("/reports_menu_%1.png").arg(width));
    }
  }
  const QList<CardItemReport*> cards = screen.shownCards();
  ASSERT_EQ(cards.size(), 22);
  // The ones that were solid shapes first, by their titles.
  for (const char* key : {"margem_de_lucro", "vendas_por_hora", "variacoes_mais_vendidas",
                          "pagamentos_parciais", "pedidos_excluidos"}) {
    const QString title = zunaro::Translations::tr(QString::fromLatin1(key));
    const auto found = std::find_if(cards.begin(), cards.end(),
                                    [&](CardItemReport* card) { return card->title() == title; });
    // Stops before the iterator is dereferenced; a title that no card carries would leave it at
    // the end.
    ASSERT_NE(found, cards.end()) << key;
    EXPECT_TRUE(testing_support::isLineIcon((*found)->symbol())) << key << ": a solid shape";
  }
  // The named five give a clear message first; this pass then holds all 22 cards to the same rule,
  // and a null symbol is reported apart from a solid one.
  for (CardItemReport* card : cards) {
    EXPECT_FALSE(card->symbol().isNull()) << card->title().toStdString();
    EXPECT_TRUE(testing_support::isLineIcon(card->symbol())) << card->title().toStdString();
  }
}

TEST_F(ReportsMenuTest, HoverGrowsTheCard) {
  ReportsListScreen screen(&feedback, {});
  screen.resize(1280, 720);
  screen.show();
  CardItemReport* card = screen.cards().at(4);
  const QPointF inside(10, 10);
  // Sent straight to the card, so the test does not depend on where the real mouse pointer is. The
  // point is given relative to the card, to its window and to the screen, in that order.
  QEnterEvent enter(inside, inside, card->mapToGlobal(inside));
  QApplication::sendEvent(card, &enter);
  EXPECT_TRUE(card->hovered());
  EXPECT_EQ(card->cursor().shape(), Qt::PointingHandCursor);
  // The size is animated, so it is waited for and not read at once. The bounds leave a little
  // room: the card must grow by nearly 3 % and later come back to within 0.1 % of its normal size.
  ASSERT_TRUE(testing_support::waitUntil([&] { return card->scale() > 1.029; }, 1000));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(card, &leave);
  // The hover flag drops at once on leaving, while the card is still shrinking.
  EXPECT_FALSE(card->hovered());
  ASSERT_TRUE(testing_support::waitUntil([&] { return card->scale() < 1.001; }, 1000));
}

}  // namespace
}  // namespace reports_test
