// The route "/order" in the running shell: a card's order opens the order
// view, and closing it hands the order it shows back to the opener.
#include <QTest>

#include "models/order.h"
#include "pages/order/order_view_screen.h"
#include "provider/order_view_screen_provider.h"
#include "routes/route_page.h"
#include "shell_fixture.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/toolbar_app.h"

namespace shell_test {
namespace {

using zunaro::Order;
using zunaro::OrderViewScreen;

class OrderViewRouteFixture : public NavigatorFixture {};

TEST_F(OrderViewRouteFixture, BackHandsTheCurrentOrderToTheOpener) {
  signIn("dono@zunaro.test", "Dono123");
  stack.resize(1300, 850);
  stack.show();
  Order copy;
  copy.id = QStringLiteral("9b1c0d3e-0000-4000-8000-000000000101");
  copy.name = QStringLiteral("Cópia do quadro");
  auto opened = navigation().push(
      QStringLiteral("/order"), QVariantMap{{QStringLiteral("id"), copy.id},
                                            {QStringLiteral("order"), QVariant::fromValue(copy)}});
  zunaro::RoutePage* page = navigation().currentPage();
  ASSERT_NE(page, nullptr);
  auto* screen = qobject_cast<OrderViewScreen*>(page->screen());
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return screen->body() == OrderViewScreen::Body::normal; }, 8000));
  EXPECT_EQ(screen->toolbar()->title(), QStringLiteral("Balcão 1"));

  // An action replaced the order on screen; back returns that one.
  Order changed = screen->provider().order();
  changed.name = QStringLiteral("Balcão 1 (alterado)");
  screen->provider().setOrder(changed);
  QCoreApplication::processEvents();
  auto* back = screen->toolbar()->backButton();
  ASSERT_TRUE(back->isVisible());
  QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
  const QVariant result = testing_support::drive(std::move(opened));
  ASSERT_EQ(result.metaType(), QMetaType::fromType<Order>());
  EXPECT_EQ(result.value<Order>().name, QStringLiteral("Balcão 1 (alterado)"));
  EXPECT_EQ(result.value<Order>().items.size(), 2u);
}

}  // namespace
}  // namespace shell_test
