/*
 * Checks what a clickable card does when tapped or held: open a route, or run a callback in its
 * place. A click travels through the real NavigationService to a fake navigator, which records the
 * route and its arguments and then waits. Emitting its closed signal plays the part of the opened
 * screen returning a value, which travels back to the card's onResult. Events are processed after
 * each click and each closing, so that queued work is done before the checks.
 */
#include "kit_test_helpers_1.h"

#include "routes/navigation_service.h"
#include "widgets/kit/open_page.h"

#include <QLabel>
#include <QPointer>

#include <QCoroSignal>

#include <gtest/gtest.h>

using namespace zunaro;
using kit_test::click;

namespace {

// Stands for the order record in these tests.
struct FakeOrder {
  QString id;
};

}  // namespace

// Lets a QVariant carry the order. The macro specialises a Qt template and must stand at global
// scope, which is why the unnamed namespace is closed before it and opened again after.
Q_DECLARE_METATYPE(FakeOrder)

namespace {

// A route that stays open until the test closes it with a value.
class FakeNavigator : public QObject {
  Q_OBJECT
 public:
  QStringList opened;
  QVariantList arguments;

  // The parameters are taken by value because the coroutine outlives the call: it is suspended
  // until closed is emitted. One emission resumes every push then waiting, and one sent while none
  // waits is lost, so a test must open a route before closing it.
  QCoro::Task<QVariant> push(QString route, QVariant args) {
    opened.append(route);
    arguments.append(args);
    const QVariant result = co_await qCoro(this, &FakeNavigator::closed);
    co_return result;
  }

 Q_SIGNALS:
  void closed(const QVariant& result);
};

class OpenPageTest : public ::testing::Test {
 protected:
  AppScope scope;
  QWidget window;
  FakeNavigator navigator;
  // The real navigator, shown, with routes that stay open until the test
  // closes them in place of its page stack.
  void SetUp() override {
    window.show();
    NavigationService& navigation = scope.get<NavigationService>();
    navigation.setMainWindow(&window);
    navigation.setRouteOpener([this](QString route, QVariant args) {
      return navigator.push(std::move(route), std::move(args));
    });
  }
  // Members are destroyed in reverse order, the window before the scope, so the service must let
  // go of its pointer first.
  void TearDown() override { scope.get<NavigationService>().setMainWindow(nullptr); }
};

TEST_F(OpenPageTest, OpensTheRouteAndHandsBackTheReturnedOrder) {
  QStringList received;
  // Made on the heap because the test deletes it while its route is still open.
  auto* page =
      new OpenPage({.child = new QLabel(QStringLiteral("Mesa 3")),
                    .route = QStringLiteral("/order"),
                    .arguments = QVariantMap{{QStringLiteral("id"), QStringLiteral("abc")}},
                    .onResult = OpenPage::whenResultIs<FakeOrder>(
                        [&](const FakeOrder& order) { received.append(order.id); })});
  kit_test::show(page, {200, 80});
  click(page);
  QCoreApplication::processEvents();
  ASSERT_EQ(navigator.opened, QStringList{QStringLiteral("/order")});
  EXPECT_EQ(navigator.arguments.first().toMap().value(QStringLiteral("id")), QStringLiteral("abc"));
  // The card goes away while the order screen is open; the order still arrives.
  delete page;
  Q_EMIT navigator.closed(QVariant::fromValue(FakeOrder{QStringLiteral("abc")}));
  QCoreApplication::processEvents();
  EXPECT_EQ(received, QStringList{QStringLiteral("abc")});
}

// Closes the route once with an empty result and once with the number 42. Neither holds a
// FakeOrder, so whenResultIs must filter out both; the two recorded openings show that the card
// still works after the first closing.
TEST_F(OpenPageTest, ClosingWithoutAnOrderCallsNothing) {
  int calls = 0;
  OpenPage page(
      {.child = new QLabel(QStringLiteral("x")),
       .route = QStringLiteral("/order"),
       .onResult = OpenPage::whenResultIs<FakeOrder>([&](const FakeOrder&) { ++calls; })});
  kit_test::show(&page, {200, 80});
  click(&page);
  QCoreApplication::processEvents();
  Q_EMIT navigator.closed(QVariant());
  click(&page);
  QCoreApplication::processEvents();
  Q_EMIT navigator.closed(QVariant(42));
  QCoreApplication::processEvents();
  EXPECT_EQ(navigator.opened.size(), 2);
  EXPECT_EQ(calls, 0);
}

// Route and arguments are both set here, so an empty list of openings shows that onTap replaces
// the navigation rather than running beside it.
TEST_F(OpenPageTest, OnTapWinsOverTheRoute) {
  int taps = 0;
  OpenPage page({.child = new QLabel(QStringLiteral("x")),
                 .route = QStringLiteral("/order"),
                 .onTap = [&] { ++taps; },
                 .arguments = QVariantMap{{QStringLiteral("id"), 1}}});
  kit_test::show(&page, {200, 80});
  click(&page);
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(navigator.opened.isEmpty());
}

TEST_F(OpenPageTest, LongPressRunsOnLongPressInsteadOfTheTap) {
  int longs = 0;
  int taps = 0;
  OpenPage page({.child = new QLabel(QStringLiteral("x")),
                 .route = QStringLiteral("/order"),
                 .onTap = [&] { ++taps; },
                 .onLongPress = [&] { ++longs; }});
  kit_test::show(&page, {200, 80});
  // Press and release are sent apart, since a plain click would let go at once. The button stays
  // down until the long press fires, for at most 3000 ms, and the release that follows must not
  // count as a tap.
  QTest::mousePress(&page, Qt::LeftButton, Qt::NoModifier, {100, 40});
  ASSERT_TRUE(QTest::qWaitFor([&] { return longs == 1; }, 3000));
  QTest::mouseRelease(&page, Qt::LeftButton, Qt::NoModifier, {100, 40});
  EXPECT_EQ(taps, 0);
}

}  // namespace

#include "open_page_test.moc"
