// The closed and archived order screens over the stand-in's demo orders, as
// a signed-in owner sees them; each is also written to /tmp as a picture.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "pages/order/archived_orders_screen.h"
#include "pages/order/closed_orders_screen.h"
#include "provider/order_list_screen_provider.h"
#include "shell_fixture.h"
#include "translations/localization_scope.h"
#include "utils/json.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/orders/closed_order_filter_widget.h"
#include "widgets/orders/order_grid_model.h"
#include "widgets/orders/order_grid_view.h"

namespace {

// Puts the screens up on their own, without the navigator, and checks which orders their grids
// hold and what their filter bar sends. SetUp() signs in first, because the lists are loaded for
// the session's user. A test then builds a screen from the fixture's scope and hands it to
// showAndLoad(), which waits until loading has ended and the grid is the visible body. After that
// the grid's model and the request bodies kept by the server can be read directly.
class OrderListsScreenFixture : public shell_test::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    signIn("dono@zunaro.test", "Dono123");
  }

  void showAndLoad(zunaro::OrderListScreen& screen) {
    screen.resize(1280, 800);
    screen.show();
    // The provider may not be loading yet right after show(), so the visible body is checked as
    // well. A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(testing_support::waitUntil([&] {
      return !screen.listProvider().isLoading() &&
             screen.currentBody() == screen.grid()->parentWidget();
    }));
  }

  static void save(QWidget& screen, const char* name) {
    screen.grab().save(QDir::temp().filePath(QString::fromUtf8(name)));
  }
};

TEST_F(OrderListsScreenFixture, ClosedShowsTodaysClosedOrdersWithThePaymentFilter) {
  zunaro::ClosedOrdersScreen screen(scope);
  showAndLoad(screen);
  save(screen, "closed_orders_screen.png");
  EXPECT_NE(screen.filterBar()->paymentMethodFilter(), nullptr);
  QStringList names;
  for (const zunaro::Order& order : screen.grid()->orders()->orders()) names << order.name;
  // The seed's orders closed today, archived ones and yesterday's left out.
  EXPECT_TRUE(names.contains("Balcão 7"));
  EXPECT_FALSE(names.contains("Balcão 3 (ontem)"));
  EXPECT_FALSE(names.contains("Balcão arquivado"));
  // The card's area: 1280 less the margins leaves between 1000 and 1300.
  EXPECT_EQ(screen.grid()->columnCount(), 7);
  const QRect first = screen.grid()->visualRect(screen.grid()->orders()->index(0));
  // The cell's width less 4 pixels must be 0.8 of its height, give or take 0.02: a cell 164 wide
  // and 200 high fits exactly.
  EXPECT_NEAR(double(first.width() - 4) / first.height(), 0.8, 0.02);
}

TEST_F(OrderListsScreenFixture, ArchivedHidesThePaymentFilterAndNamesItsEmptyList) {
  zunaro::ArchivedOrdersScreen screen(scope);
  showAndLoad(screen);
  save(screen, "archived_orders_screen.png");
  EXPECT_EQ(screen.toolbar()->title(), "Pedidos Arquivados");
  EXPECT_EQ(screen.filterBar()->paymentMethodFilter(), nullptr);
  // An ASSERT, because the next line reads through the pointer to the first order.
  ASSERT_EQ(screen.grid()->orders()->rowCount(), 1);
  EXPECT_EQ(screen.grid()->orders()->orderAt(0)->name, "Balcão arquivado");

  // The name is set in the provider's own filter; onFilter() then starts the search. No order
  // matches, so the empty page takes the grid's place.
  screen.listProvider().filter().name = QStringLiteral("ninguém");
  screen.listProvider().onFilter(screen.listProvider().filter());
  ASSERT_TRUE(
      testing_support::waitUntil([&] { return screen.currentBody() == screen.emptyPage(); }));
  auto* empty = qobject_cast<zunaro::ErrorPage*>(screen.emptyPage());
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->messageLabel()->text(), "Nenhum pedido arquivado encontrado");
}

// Typed key by key, the description is searched with Enter as with "buscar",
// on both screens that share the filter bar.
TEST_F(OrderListsScreenFixture, EnterInTheDescriptionSearchesIt) {
  zunaro::ClosedOrdersScreen closed(scope);
  zunaro::ArchivedOrdersScreen archived(scope);
  for (zunaro::OrderListScreen* screen : {static_cast<zunaro::OrderListScreen*>(&closed),
                                          static_cast<zunaro::OrderListScreen*>(&archived)}) {
    SCOPED_TRACE(screen->objectName().toStdString());
    showAndLoad(*screen);
    // Counted after showAndLoad(), so that the screen's first load is not taken for the search.
    const int before = server.requestCount(QStringLiteral("orders/list"));
    QLineEdit* field = screen->filterBar()->descriptionField()->lineEdit();
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Mesa 4"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return server.requestCount(QStringLiteral("orders/list")) == before + 1; }));
    const auto body = zunaro::parseJson(server.requests(QStringLiteral("orders/list")).last().body);
    ASSERT_TRUE(body && body->is_object());
    // The six keys and Return lead to one request, which carries the whole text.
    EXPECT_EQ(body->as_object().at("name"), zunaro::Json("Mesa 4"));
    // Hidden so that the next screen gets the focus and the keys to itself.
    screen->hide();
  }
}

}  // namespace
