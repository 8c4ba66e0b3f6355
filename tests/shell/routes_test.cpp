// The route table, its guards, the argument conversions and the navigator.
#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest/QTest>

#include "pages/default_screens/default_screens.h"
#include "routes/route_page.h"
#include "routes/routes_generator.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using testing_support::drive;
using zunaro::RouteDecision;
using zunaro::RouteGenerator;
using zunaro::RouteSettings;

// Id 3 and company id 1 are fixed, so two users built here differ only in type and in the aliases
// given. Each alias becomes one permission with just its alias filled in, and without aliases the
// permission list stays empty.
zunaro::User userOf(const QString& type, const QStringList& aliases = {}) {
  zunaro::User user;
  user.id = 3;
  user.companyId = 1;
  user.type = type;
  for (const QString& alias : aliases) {
    zunaro::UserPermissionForUser permission;
    permission.permissionAlias = alias;
    user.permissions.append(permission);
  }
  return user;
}

using RoutesTest = NavigatorFixture;

// One row of the table test. expectedPage holds the name of the page decided on, not the route
// asked for, so a refusal is written as "/access-denied", an unknown route as "/not-found" and a
// missing sign-in as "/login".
struct RouteCase {
  const char* name;
  QString user;  // type; empty: nobody signed in
  QStringList aliases;
  QString route;
  // An empty pair of braces in a row leaves this an invalid QVariant, which stands for a call
  // without arguments. That differs from an empty QVariantMap, which the prepaid debit row passes
  // on purpose.
  QVariant arguments;
  QString expectedPage;
};

// The rows also pin the order of the checks. "/versions/extra" is denied to an owner but not found
// for staff, so the staff prefix is tested before the row is looked up. "/nope" is not found even
// when signed out, so the lookup comes before the redirect to login.
TEST_F(RoutesTest, TableAndGuards) {
  const QString denied = QStringLiteral("/access-denied");
  const QString notFound = QStringLiteral("/not-found");
  // One map serves both outcomes: passed as it is, it opens the credit profile, and wrapped in a
  // QVariantList it ends at not-found. The waiter rows pass it too, so their refusal comes from
  // the permission and not from a missing client.
  QVariantMap client{{QStringLiteral("client"), QVariant::fromValue(QStringLiteral("c-1"))}};
  // Names must match letter for letter, leading slash included, which is why "reports/order" and
  // "/reports/order" are separate rows with different results. Bad or missing arguments end at
  // not-found, while missing rights end at access-denied, so a new row has to pick the right one
  // of the two.
  const std::vector<RouteCase> cases{
      {"unknown name", "owner", {}, "/nope", {}, notFound},
      {"name is case-sensitive", "owner", {}, "/Order", {}, notFound},
      {"no trailing-slash handling", "owner", {}, "/order/", {}, notFound},
      {"order view without arguments opens", "owner", {}, "/order", {}, "/order"},
      {"orders report without slash", "owner", {}, "reports/order", {}, "reports/order"},
      {"orders report with slash is unknown", "owner", {}, "/reports/order", {}, notFound},
      {"staff prefix refused to non-staff", "owner", {}, "/versions/extra", {}, denied},
      {"staff prefix passes staff, then no row", "admin_app", {}, "/versions/extra", {}, notFound},
      {"versions for staff", "admin_app", {}, "/versions", {}, "/versions"},
      {"versions refused to an owner", "owner", {}, "/versions", {}, denied},
      {"versions refused to a waiter", "waiter", {}, "/versions", {}, denied},
      {"faq for a waiter", "waiter", {}, "/support/faq", {}, "/support/faq"},
      {"table QR needs the online-menu alias", "waiter", {}, "order/listTable", {}, denied},
      {"permission-groups by its own row", "owner", {}, "/permission-groups", {}, denied},
      {"permission-groups for staff",
       "admin_app",
       {},
       "/permission-groups",
       {},
       "/permission-groups"},
      {"credit profile with a list",
       "owner",
       {},
       "/clients/credit-profile",
       QVariantList{client},
       notFound},
      {"credit profile with a client",
       "owner",
       {},
       "/clients/credit-profile",
       client,
       "/clients/credit-profile"},
      {"prepaid debit without client",
       "owner",
       {},
       "/clients/prepaid-debit",
       QVariantMap{},
       notFound},
      {"waiter: prepaid profile refused like its menu entry",
       "waiter",
       {},
       "/clients/prepaid-profile",
       client,
       denied},
      {"waiter: prepaid statement refused",
       "waiter",
       {},
       "/clients/prepaid-statement",
       client,
       denied},
      {"waiter with registrations opens a top-up",
       "waiter",
       {"manage_registrations"},
       "/clients/prepaid-deposit",
       client,
       "/clients/prepaid-deposit"},
      {"waiter: credit debtors refused", "waiter", {}, "/clients/credit-debtors", {}, denied},
      {"client profile with empty uuid",
       "owner",
       {},
       "clients/profile",
       QVariantMap{{QStringLiteral("clientUuid"), QString()}},
       notFound},
      {"client profile with uuid",
       "owner",
       {},
       "clients/profile",
       QVariantMap{{QStringLiteral("clientUuid"), QStringLiteral("u-1")}},
       "clients/profile"},
      {"signed out: dashboard goes to login", "", {}, "/dashboard", {}, "/login"},
      {"signed out: registration opens", "", {}, "/user/registration", {}, "/user/registration"},
      {"signed out: unknown is still unknown", "", {}, "/nope", {}, notFound},
      {"signed out: not-found opens directly", "", {}, notFound, {}, notFound},
      {"signed out: access-denied opens directly", "", {}, denied, {}, denied},
      {"waiter with the alias opens closed orders",
       "waiter",
       {"access_closed_orders"},
       "/order/closed",
       {},
       "/order/closed"},
      {"waiter without the alias: archived refused",
       "waiter",
       {"access_closed_orders"},
       "/order/archived",
       {},
       denied},
      {"waiter: settings refused", "waiter", {}, "/settings", {}, denied},
      {"admin: settings open", "admin", {}, "/settings", {}, "/settings"},
      {"waiter: cash register refused", "waiter", {}, "/cash-flow/register/open", {}, denied},
      {"waiter with cash permission",
       "waiter",
       {"manage_cash_flow"},
       "/cash-flow/register",
       {},
       "/cash-flow/register"},
      {"waiter: reports refused", "waiter", {}, "reports/ordersDeleted", {}, denied},
      {"waiter: dashboard opens", "waiter", {}, "/dashboard", {}, "/dashboard"},
  };
  for (const RouteCase& c : cases) {
    // The checks go on after a failure, so the row's name is needed to tell which of them failed.
    SCOPED_TRACE(c.name);
    // The session is shared by all rows, so the user is replaced each time. Otherwise the aliases
    // of one waiter row would carry over into the next one.
    auth->setUser(c.user.isEmpty() ? zunaro::User{} : userOf(c.user, c.aliases));
    // decide answers with the page name alone, so the rows can be checked without building a
    // screen for each.
    const RouteDecision decision = RouteGenerator::decide(RouteSettings{c.route, c.arguments});
    EXPECT_EQ(decision.pageName, c.expectedPage);
  }
}

// Works in two steps: the whole table is checked for having builders, without calling them, and
// then four routes are really built to compare the class of their screen.
TEST_F(RoutesTest, EveryRowBuildsItsScreen) {
  auth->setUser(userOf(QStringLiteral("owner")));
  for (const zunaro::RouteRow& row : RouteGenerator::table()) {
    // EXPECT rather than ASSERT lets the loop reach the end, so one run lists each row that lacks
    // a builder.
    EXPECT_TRUE(row.build) << row.name.toStdString();
  }
  struct Case {
    const char* route;
    const char* screenClass;
  };
  // "/nope" has no row of its own and must give the same class as "/not-found", which shows that
  // building a route goes through the same fallback as deciding on one.
  const Case cases[] = {
      {"/dashboard", "zunaro::DashboardScreen"},
      {"/not-found", "zunaro::NotFoundScreen"},
      {"/access-denied", "zunaro::AccessDeniedScreen"},
      {"/nope", "zunaro::NotFoundScreen"},
  };
  for (const Case& c : cases) {
    // The page is owned here and not by a navigator, so it is deleted at the end of its iteration.
    std::unique_ptr<zunaro::RoutePage> page(
        RouteGenerator::generateRoute(RouteSettings{QString::fromLatin1(c.route), {}}));
    // The next line dereferences the screen, so a missing one ends the whole test and not just
    // this row.
    ASSERT_NE(page->screen(), nullptr) << c.route;
    // className gives the name with its namespace, taken from the nearest class that declares
    // Q_OBJECT. A screen class without that macro would report the name of its base.
    EXPECT_STREQ(page->screen()->metaObject()->className(), c.screenClass) << c.route;
  }
}

// The table test opens "/versions" for this same user type. The one difference here is the missing
// navigator, so the decision depends on it as well as on the user, and without it the answer is a
// refusal.
TEST_F(RoutesTest, StaffRouteWithoutANavigatorIsDeniedEvenToStaff) {
  navigation().setNavigator(nullptr);
  auth->setUser(userOf(QStringLiteral("admin_app")));
  EXPECT_EQ(RouteGenerator::decide(RouteSettings{QStringLiteral("/versions"), {}}).pageName,
            QStringLiteral("/access-denied"));
}

// The conversions need no session, server or page stack, hence no fixture. The rule they keep is
// that a value of the wrong type counts as absent, even where QVariant itself could convert it.
TEST(RouteArguments, Conversions) {
  // The defaults for an empty map: an empty id, not read-only, and an invalid QVariant as the
  // order.
  const auto none = RouteGenerator::orderViewArgs({});
  EXPECT_EQ(none.id, QString());
  EXPECT_FALSE(none.readOnly);
  EXPECT_FALSE(none.order.isValid());
  // QVariant would turn the text "true" into true. The expected false shows that the stored type
  // is looked at, so callers have to pass a real bool.
  EXPECT_FALSE(RouteGenerator::orderViewArgs({{QStringLiteral("readOnly"), QStringLiteral("true")}})
                   .readOnly);
  EXPECT_TRUE(RouteGenerator::orderViewArgs({{QStringLiteral("readOnly"), true}}).readOnly);
  EXPECT_EQ(RouteGenerator::orderViewArgs({{QStringLiteral("id"), QStringLiteral("o-9")}}).id,
            QStringLiteral("o-9"));

  // The integer -23 is accepted as the coordinate -23.0, but the text "x" and the number given as
  // title leave their fields unset. Each field is judged alone, so a bad longitude does not
  // discard the latitude.
  const auto map =
      RouteGenerator::mapPickerArgs({{QStringLiteral("latitude"), -23},
                                     {QStringLiteral("longitude"), QStringLiteral("x")},
                                     {QStringLiteral("title"), 5}});
  // Has to hold before the optional is dereferenced on the next line.
  ASSERT_TRUE(map.latitude);
  EXPECT_DOUBLE_EQ(*map.latitude, -23.0);
  EXPECT_FALSE(map.longitude);
  EXPECT_FALSE(map.title);

  EXPECT_DOUBLE_EQ(RouteGenerator::prepaidDebitBalance({}), 0.0);
  // The text "12" gives 0.0 and not 12.0, the same result as a missing balance, whereas the number
  // 12.5 below passes through unchanged.
  EXPECT_DOUBLE_EQ(
      RouteGenerator::prepaidDebitBalance({{QStringLiteral("balance"), QStringLiteral("12")}}),
      0.0);
  EXPECT_DOUBLE_EQ(RouteGenerator::prepaidDebitBalance({{QStringLiteral("balance"), 12.5}}), 12.5);

  // A list is no argument map and becomes an empty one, while a QVariantHash is accepted and keeps
  // its entries, here "a" with the value 1.
  EXPECT_TRUE(RouteGenerator::argumentsMap(QVariantList{1, 2}).isEmpty());
  EXPECT_EQ(RouteGenerator::argumentsMap(QVariantHash{{QStringLiteral("a"), 1}})
                .value(QStringLiteral("a")),
            1);
}

// The task returned by push finishes with the value given to pop, which is how a page hands its
// result to whoever opened it.
TEST_F(RoutesTest, PushAnswersWhatThePageIsClosedWith) {
  auth->setUser(userOf(QStringLiteral("owner")));
  // The page is already current when push returns, before the task is driven. The task is kept and
  // driven only after the pop, since its result does not exist until the page is closed.
  auto task = navigation().push(QStringLiteral("/user/registration"));
  EXPECT_EQ(navigation().currentRouteName(), QStringLiteral("/user/registration"));
  const QVariantMap signUp{{QStringLiteral("email"), QStringLiteral("a@b.c")},
                           {QStringLiteral("password"), QStringLiteral("Abc123")}};
  navigation().pop(signUp);
  EXPECT_EQ(drive(std::move(task)).toMap(), signUp);
  // The page was the only one, so popping it leaves the navigator empty.
  EXPECT_TRUE(navigation().pages().isEmpty());
}

// Follows the page count: two pages are opened, a replacement swaps the top one and leaves two,
// and the removal leaves just the new page.
TEST_F(RoutesTest, ReplacementAndRemoveAll) {
  auth->setUser(userOf(QStringLiteral("owner")));
  navigation().navigateTo(QStringLiteral("/dashboard"));
  navigation().navigateTo(QStringLiteral("/order"));
  EXPECT_EQ(navigation().pages().size(), 2);
  // The page changes take place during the call. The task is held in a variable and not driven, as
  // the replacing page is not closed with a result here.
  auto replaced = navigation().pushReplacementNamed(QStringLiteral("/settings"));
  EXPECT_EQ(navigation().pages().size(), 2);
  EXPECT_EQ(navigation().currentRouteName(), QStringLiteral("/settings"));
  // No condition for stopping is passed, so both pages below go as well and the count falls from 2
  // to 1.
  auto alone = navigation().pushNamedAndRemoveUntil(QStringLiteral("/login"));
  ASSERT_EQ(navigation().pages().size(), 1);
  EXPECT_EQ(navigation().currentRouteName(), QStringLiteral("/login"));
}

// A closed screen's freed heap goes back to the system once it has gone,
// once for a burst of closes; opening screens gives nothing back. (Any
// amount left free counts here; the app waits for a large one.)
TEST_F(RoutesTest, LeavingScreensGivesTheirFreedMemoryBackOnce) {
  auth->setUser(userOf(QStringLiteral("owner")));
  navigation().setReturnMemoryAtLeast(0);
  navigation().navigateTo(QStringLiteral("reports/order"));
  navigation().navigateTo(QStringLiteral("/settings"));
  ASSERT_EQ(navigation().pages().size(), 2);
  // A QPointer turns null when its object is destroyed, so it shows when the page has really gone
  // and not merely left the list. This is the lower page, the one closed last.
  QPointer<zunaro::RoutePage> report = navigation().pages().constFirst();
  // Runs what opening the pages has queued, so a return of memory caused by it would already be
  // counted on the next line.
  QCoreApplication::processEvents();
  EXPECT_EQ(navigation().memoryReturns(), 0);

  // Both pops run without the event loop in between, which makes them one burst.
  navigation().pop();
  navigation().pop();
  // The closed pages are destroyed later, from the event loop. This wait keeps the loop running
  // for up to two seconds until the lower page has gone.
  ASSERT_TRUE(QTest::qWaitFor([&] { return report.isNull(); }, 2000));
  // At the moment the page is found gone the counter must still be 0: the return is a later step
  // of its own, not part of closing.
  EXPECT_EQ(navigation().memoryReturns(), 0) << "given back before the screens had gone";
  ASSERT_TRUE(QTest::qWaitFor([&] { return navigation().memoryReturns() > 0; }, 5000));
  // Two closes, one return.
  EXPECT_EQ(navigation().memoryReturns(), 1);
}

// Without a navigator, push still finishes, with an invalid QVariant, so a caller waiting on it is
// not left hanging, and pop has no effect.
TEST_F(RoutesTest, NavigationBeforeTheNavigatorDoesNothing) {
  navigation().setNavigator(nullptr);
  EXPECT_FALSE(drive(navigation().push(QStringLiteral("/dashboard"))).isValid());
  navigation().pop();
  EXPECT_EQ(stack.count(), 0);
}

TEST_F(RoutesTest, NotFoundPageTextsAndBackHome) {
  auth->setUser(userOf(QStringLiteral("owner")));
  // The argument is passed to show that it is dropped: the page shown carries its own name,
  // "/not-found", and an empty argument map.
  navigation().navigateTo(QStringLiteral("/does-not-exist"), QVariantMap{{QStringLiteral("x"), 1}});
  zunaro::RoutePage* page = navigation().currentPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->name(), QStringLiteral("/not-found"));
  EXPECT_TRUE(page->arguments().isEmpty());
  QStringList texts;
  // findChildren searches all levels below the page, so the checks do not depend on how the labels
  // are nested or ordered.
  for (QLabel* label : page->findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains(QStringLiteral("Página não encontrada")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Opss")));
  EXPECT_TRUE(texts.contains(QStringLiteral("A página solicitada não foi encontrada")));

  auto* home = page->findChild<QPushButton*>(QStringLiteral("backHomeButton"));
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->text(), QStringLiteral("Voltar ao início"));
  QTest::mouseClick(home, Qt::LeftButton);
  // The dashboard is pushed on top and the not-found page stays below it, hence 2 pages and not 1.
  ASSERT_EQ(navigation().pages().size(), 2);
  EXPECT_EQ(navigation().currentRouteName(), QStringLiteral("/dashboard"));
}

TEST_F(RoutesTest, DefaultPagesOfferBackOnlyOverAnotherPage) {
  auth->setUser(userOf(QStringLiteral("owner")));
  stack.show();
  // Looks the button up afresh on each call, because the current page changes during the test. It
  // gives null both without a page and without a button.
  auto backOf = [&] {
    zunaro::RoutePage* page = navigation().currentPage();
    return page ? page->findChild<QAbstractButton*>(QStringLiteral("toolbarBack")) : nullptr;
  };
  navigation().navigateTo(QStringLiteral("/dashboard"));
  ASSERT_NE(backOf(), nullptr);
  // isHidden reports whether the button itself was hidden, regardless of its parents, so this
  // holds because of the page's own choice and not because a window is not on screen yet.
  EXPECT_TRUE(backOf()->isHidden()) << "the first page has nothing to go back to";

  auto task = navigation().push(QStringLiteral("/does-not-exist"));
  ASSERT_NE(backOf(), nullptr);
  ASSERT_FALSE(backOf()->isHidden());
  // The click must close the not-found page and uncover the dashboard, not open a second
  // dashboard: the count goes from 2 back to 1.
  QTest::mouseClick(backOf(), Qt::LeftButton);
  EXPECT_EQ(navigation().pages().size(), 1);
  EXPECT_EQ(navigation().currentRouteName(), QStringLiteral("/dashboard"));
}

// The refused page appears under the name "/access-denied" and not "/settings". The texts are
// compared as whole strings, so a changed label needs the same change here.
TEST_F(RoutesTest, AccessDeniedPageTexts) {
  auth->setUser(userOf(QStringLiteral("waiter")));
  navigation().navigateTo(QStringLiteral("/settings"));
  zunaro::RoutePage* page = navigation().currentPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->name(), QStringLiteral("/access-denied"));
  QStringList texts;
  for (QLabel* label : page->findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains(QStringLiteral("Acesso negado")));
  EXPECT_TRUE(
      texts.contains(QStringLiteral("Você não tem possui permissão para acessar essa página")));
  EXPECT_TRUE(texts.contains(
      QStringLiteral("Se você acha que esta vendo isso por engano, contate o suporte")));
}

}  // namespace
}  // namespace shell_test
