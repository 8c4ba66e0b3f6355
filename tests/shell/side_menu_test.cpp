// The dashboard's side menu: which entries a user sees, the search, what a
// tap opens and the live-event indicator, with the real session, navigator
// and live channel against the stand-in.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include "pages/dashboard/side_menu_row.h"
#include "pages/dashboard/side_menu_widget.h"
#include "provider/update_provider.h"
#include "routes/route_page.h"
#include "service/live/order_websocket_handler.h"
#include "service/live/reverb_service.h"
#include "shell_fixture.h"
#include "shell_print.h"
#include "support/fake_feedback.h"
#include "translations/localization_scope.h"
#include "widgets/kit/dialog_service.h"

namespace shell_test {
namespace side_menu_cases {

using testing_support::waitUntil;
using zunaro::SideMenuRow;
using zunaro::SideMenuWidget;

// The fixture sets this as the app version, and other texts spell it out again: kVersionLine and
// the staff version-line route case both hold "Versão: 9.9.9". Change them together, or the lists
// and taps on that row stop matching.
const QString kVersion = QStringLiteral("9.9.9");

// A user of company 1 as the session holds it: type, permission aliases and
// the company's switches that the menu reads.
struct MenuUser {
  // The trailing parameters are positional switches with defaults, so a case names just what it
  // needs: {"admin", {}, true} turns on showOnlineMenu alone, while stock alone takes {}, false,
  // false, false, true. The constructor is not explicit because tests pass bare braces to openAs()
  // and makeUser().
  MenuUser(QString type, QStringList aliases = {}, bool showOnlineMenu = false,
           bool acceptOnlineOrders = false, bool acceptOnlineTableOrder = false,
           bool useStock = false)
      : type(std::move(type)),
        aliases(std::move(aliases)),
        showOnlineMenu(showOnlineMenu),
        acceptOnlineOrders(acceptOnlineOrders),
        acceptOnlineTableOrder(acceptOnlineTableOrder),
        useStock(useStock) {}
  QString type;
  QStringList aliases;
  bool showOnlineMenu;
  bool acceptOnlineOrders;
  bool acceptOnlineTableOrder;
  bool useStock;
};

// Builds the whole user in memory, without a sign-in, so no token is stored along with it. The id
// is set before the loop because each permission row copies it. Every alias becomes one row, and
// an empty alias list leaves permissions empty.
zunaro::User makeUser(const MenuUser& from) {
  zunaro::User user;
  user.id = 41;
  user.companyId = 1;
  user.name = QStringLiteral("Teste Menu");
  user.type = from.type;
  user.company.id = 1;
  user.company.name = QStringLiteral("Cantina");
  user.company.configuration.showOnlineMenu = from.showOnlineMenu;
  user.company.configuration.acceptOnlineOrders = from.acceptOnlineOrders;
  user.company.configuration.acceptOnlineTableOrder = from.acceptOnlineTableOrder;
  user.company.configuration.useStock = from.useStock;
  for (const QString& alias : from.aliases) {
    zunaro::UserPermissionForUser permission;
    permission.usersId = user.id;
    permission.permissionAlias = alias;
    user.permissions << permission;
  }
  return user;
}

// Holds a real window with a page stack and, once a test opens it, the menu. Tests set the user
// first, open the menu, drive it by mouse, key or search, then compare shown() with the expected
// rows.
class SideMenuTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    window.resize(1100, 760);
    auto* layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    stack = new QStackedWidget(&window);
    layout->addWidget(stack);
    // The window has to be on screen before a menu is opened: isVisible() on a child is true only
    // while its ancestors are visible too, and several tests check it.
    window.show();
    navigation().setMainWindow(&window);
    navigation().setNavigator(stack);
    // Fixed to Brazilian Portuguese because the expected labels in this file are compared as
    // literal texts in that language.
    scope.get<zunaro::LocalizationScope>().setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    auth->setAppVersion(kVersion);
  }
  void TearDown() override {
    // Dialogs a test left open are closed first, since the service is reached through a global
    // instance and the next test counts its open dialogs. The menu goes next, while the navigator
    // and main window are still set.
    for (QDialog* dialog : zunaro::DialogService::instance().openDialogs()) dialog->done(0);
    menu.reset();
    navigation().setNavigator(nullptr);
    navigation().setMainWindow(nullptr);
  }
  zunaro::NavigationService& navigation() { return scope.get<zunaro::NavigationService>(); }

  // The menu at the window's left, with the scope's holders and services.
  SideMenuWidget& open(zunaro::SideMenuDeps deps) {
    // The menu has two owners, the unique_ptr and its parent window. That works as long as the
    // pointer lets go first: deleting a child takes it off its parent, whereas a window destroyed
    // first would delete the menu under the pointer.
    menu = std::make_unique<SideMenuWidget>(std::move(deps), &window);
    window.layout()->addWidget(menu.get());
    // A child created after its parent was shown starts hidden, so it is shown here at once
    // instead of when the event loop next runs.
    menu->show();
    return *menu;
  }
  SideMenuWidget& open() { return open(zunaro::SideMenuDeps::fromScope(scope)); }
  SideMenuWidget& openAs(const MenuUser& user) {
    // The user goes into the session before the menu is built, so the first list already belongs
    // to that user.
    auth->setUser(makeUser(user));
    return open();
  }

  // The rows listed, a group's leaves marked "· ".
  QStringList shown() const {
    // Leaves of a collapsed group are not among rows(), so the result depends on which groups are
    // open. The mark also separates equal labels: the group "Cardápio digital" and its leaf read
    // "Cardápio digital" and "· Cardápio digital".
    QStringList labels;
    for (SideMenuRow* row : menu->rows()) {
      labels << (row->kind() == SideMenuRow::Kind::child ? QStringLiteral("· ") : QString()) +
                    row->label();
    }
    return labels;
  }
  // Compares the plain label, without the leaf mark, and returns the first match. Where a group
  // and its leaf share a label, as with "Cardápio digital" and "Permissões", that is the group,
  // because it is listed above its leaves. The result is null while the entry is not listed, which
  // includes leaves of a collapsed group.
  SideMenuRow* row(const QString& label) const {
    for (SideMenuRow* row : menu->rows()) {
      if (row->label() == label) return row;
    }
    return nullptr;
  }
  // Taps every collapsed group open, as a user would.
  void expandAll() {
    // A tap changes the list of rows, so the walk stops after each one and starts again on a fresh
    // list instead of going on with old pointers. With three collapsed groups it makes three
    // passes that tap and a fourth that finds nothing and ends the loop. A group that did not open
    // when tapped would keep it running forever.
    for (bool found = true; found;) {
      found = false;
      for (SideMenuRow* r : menu->rows()) {
        if (r->kind() == SideMenuRow::Kind::group && !r->isExpanded()) {
          QTest::mouseClick(r, Qt::LeftButton);
          found = true;
          break;
        }
      }
    }
  }
  void tap(const QString& label) {
    SideMenuRow* r = row(label);
    // A missing row stops this helper before a null widget is clicked. The assertion returns from
    // tap() alone, so the calling test records the failure and carries on with its next line.
    ASSERT_NE(r, nullptr) << label.toStdString();
    QTest::mouseClick(r, Qt::LeftButton);
  }
  // Typed or pasted over what the field holds.
  void search(const QString& text) {
    menu->searchField()->setFocus();
    // Selecting everything first makes the new text replace the old one, so consecutive searches
    // do not add up. For an empty text, Backspace deletes the selection.
    menu->searchField()->selectAll();
    if (text.isEmpty()) {
      QTest::keyClick(menu->searchField(), Qt::Key_Backspace);
    } else {
      menu->searchField()->insert(text);
    }
  }

  // Declared before the menu so that it is destroyed after it, which the shared ownership of the
  // menu needs.
  QWidget window;
  // Owned by the window through its parent, so nothing here deletes it.
  QStackedWidget* stack{};
  std::unique_ptr<SideMenuWidget> menu;
};

// --- which entries a user sees ----------------------------------------------

struct SideMenuVisibilityCase {
  // Becomes the last part of the test's name, so within a suite it must be unique and made of
  // letters and digits, without spaces or dashes. The same goes for the search and route cases.
  const char* name;
  MenuUser user;
  QStringList expected;  // every group opened
};

// This and the next lists are written as shown() returns an open group: the group's own row, then
// its leaves in menu order. They are compared as whole lists, so moving an entry in the menu means
// moving it here.
const QStringList kRegistrations{QStringLiteral("Cadastros do sistema"),
                                 QStringLiteral("· Categorias"),
                                 QStringLiteral("· Produtos"),
                                 QStringLiteral("· Adicionais"),
                                 QStringLiteral("· Grupos opcionais"),
                                 QStringLiteral("· Formas de pagamento"),
                                 QStringLiteral("· Funcionários"),
                                 QStringLiteral("· Cupons"),
                                 QStringLiteral("· Clientes")};
// Also the expected result of the search for "caixa", where the leaves without that word are
// listed as well.
const QStringList kWholeCash{
    QStringLiteral("Controle de caixa"),   QStringLiteral("· Abrir/fechar caixa"),
    QStringLiteral("· Entradas"),          QStringLiteral("· Retiradas de caixa"),
    QStringLiteral("· Fundo de caixa"),    QStringLiteral("· Pagamento de fiado"),
    QStringLiteral("· Clientes com saldo")};
const QStringList kWholeOnlineMenu{
    QStringLiteral("Cardápio digital"), QStringLiteral("· Cardápio digital"),
    QStringLiteral("· Link do delivery"), QStringLiteral("· QR Code por mesa")};
const QString kClosed = QStringLiteral("Pedidos fechados");
const QString kArchived = QStringLiteral("Pedidos arquivados");
const QString kReports = QStringLiteral("Relatórios");
const QString kStock = QStringLiteral("Movimentações de estoque");
const QString kSettings = QStringLiteral("Configurações");
const QString kMyUser = QStringLiteral("Configurações do meu usuário");
const QString kPrinters = QStringLiteral("Minhas impressoras");
const QString kSupport = QStringLiteral("Suporte");
const QString kVersionLine = QStringLiteral("Versão: 9.9.9");
const QStringList kPermissions{QStringLiteral("Permissões"),
                               QStringLiteral("· Grupo de permissões"),
                               QStringLiteral("· Permissões")};

// Appends the parts in the order given, so a case reads from top to bottom like the menu it
// expects.
QStringList join(std::initializer_list<QStringList> parts) {
  QStringList all;
  for (const QStringList& part : parts) all << part;
  return all;
}

// An owner with all four company switches on, which lists eleven rows while the groups are
// collapsed. Tests that are not about permissions use it to have the online menu and stock entries
// at hand.
const MenuUser kEverythingOn{QStringLiteral("owner"), {}, true, true, true, true};

class SideMenuVisibility : public SideMenuTest,
                           public ::testing::WithParamInterface<SideMenuVisibilityCase> {};

// Comparing the full list checks three things at once: the allowed entries are there, no other
// entry is, and the order is right. The groups are opened first because their leaves have no rows
// until then.
TEST_P(SideMenuVisibility, ListsTheEntriesTheUserMayOpen) {
  openAs(GetParam().user);
  expandAll();
  EXPECT_EQ(shown(), GetParam().expected);
}

// The cases work in contrasts. For an owner the company switch is enough: turning all on adds the
// online menu group and the stock entry. A waiter needs the switch and the alias: all switches
// without aliases, or the stock alias without useStock, leave just printers, support and version.
// Inside the online menu group, acceptOnlineTableOrder brings the QR code leaf without the
// delivery link. The cash group is put together leaf by leaf: allow_credit_sales gives one,
// manage_cash_flow four others, and manage_registrations the clients with a balance.
INSTANTIATE_TEST_SUITE_P(
    Users, SideMenuVisibility,
    ::testing::Values(
        SideMenuVisibilityCase{"OwnerWithEveryCompanySwitchOff",
                               {QStringLiteral("owner")},
                               join({{kClosed, kArchived},
                                     kRegistrations,
                                     kWholeCash,
                                     {kReports, kSettings, kMyUser, kSupport, kVersionLine}})},
        SideMenuVisibilityCase{
            "OwnerWithEveryCompanySwitchOn", kEverythingOn,
            join({{kClosed, kArchived},
                  kRegistrations,
                  kWholeCash,
                  kWholeOnlineMenu,
                  {kReports, kStock, kSettings, kMyUser, kSupport, kVersionLine}})},
        SideMenuVisibilityCase{
            "AdminWithOnlineMenuButNoOnlineOrders",
            {QStringLiteral("admin"), {}, true},
            join({{kClosed, kArchived},
                  kRegistrations,
                  kWholeCash,
                  {QStringLiteral("Cardápio digital"), QStringLiteral("· Cardápio digital")},
                  {kReports, kSettings, kMyUser, kSupport, kVersionLine}})},
        SideMenuVisibilityCase{"StaffAlsoManagesPermissions",
                               {QStringLiteral("admin_app"), {}, false, false, false, true},
                               join({{kClosed, kArchived},
                                     kRegistrations,
                                     kWholeCash,
                                     {kReports, kStock, kSettings, kMyUser, kSupport},
                                     kPermissions,
                                     {kVersionLine}})},
        SideMenuVisibilityCase{"WaiterWithoutAliases",
                               {QStringLiteral("waiter"), {}, true, true, true, true},
                               {kPrinters, kSupport, kVersionLine}},
        SideMenuVisibilityCase{
            "WaiterWithOnlyCreditSales",
            {QStringLiteral("waiter"), {QStringLiteral("allow_credit_sales")}},
            {QStringLiteral("Controle de caixa"), QStringLiteral("· Pagamento de fiado"), kPrinters,
             kSupport, kVersionLine}},
        SideMenuVisibilityCase{
            "WaiterWithCashFlow",
            {QStringLiteral("waiter"), {QStringLiteral("manage_cash_flow")}},
            {QStringLiteral("Controle de caixa"), QStringLiteral("· Abrir/fechar caixa"),
             QStringLiteral("· Entradas"), QStringLiteral("· Retiradas de caixa"),
             QStringLiteral("· Fundo de caixa"), kPrinters, kSupport, kVersionLine}},
        SideMenuVisibilityCase{
            "WaiterWithRegistrationsGetsPrepaidClients",
            {QStringLiteral("waiter"), {QStringLiteral("manage_registrations")}},
            join({kRegistrations,
                  {QStringLiteral("Controle de caixa"), QStringLiteral("· Clientes com saldo"),
                   kPrinters, kSupport, kVersionLine}})},
        SideMenuVisibilityCase{
            "OnlineMenuAliasWithTheMenuOff",
            {QStringLiteral("waiter"), {QStringLiteral("access_online_menu")}, false, true, true},
            {kPrinters, kSupport, kVersionLine}},
        SideMenuVisibilityCase{
            "OnlineMenuAliasWithTableOrdersOnly",
            {QStringLiteral("waiter"), {QStringLiteral("access_online_menu")}, true, false, true},
            {QStringLiteral("Cardápio digital"), QStringLiteral("· Cardápio digital"),
             QStringLiteral("· QR Code por mesa"), kPrinters, kSupport, kVersionLine}},
        SideMenuVisibilityCase{
            "StockAliasWithoutStockControl",
            {QStringLiteral("waiter"), {QStringLiteral("manage_stock_movimentations")}},
            {kPrinters, kSupport, kVersionLine}},
        SideMenuVisibilityCase{"StockAliasWithStockControl",
                               {QStringLiteral("waiter"),
                                {QStringLiteral("manage_stock_movimentations")},
                                false,
                                false,
                                false,
                                true},
                               {kStock, kPrinters, kSupport, kVersionLine}},
        SideMenuVisibilityCase{
            "WaiterWithOrderHistoryAndReports",
            {QStringLiteral("waiter"),
             {QStringLiteral("access_archived_orders"), QStringLiteral("access_closed_orders"),
              QStringLiteral("access_reports")}},
            {kClosed, kArchived, kReports, kPrinters, kSupport, kVersionLine}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SideMenuTest, StartsCollapsedAndMarksTheNewEntries) {
  openAs(kEverythingOn);
  EXPECT_EQ(shown(),
            (QStringList{kClosed, kArchived, QStringLiteral("Cadastros do sistema"),
                         QStringLiteral("Controle de caixa"), QStringLiteral("Cardápio digital"),
                         kReports, kStock, kSettings, kMyUser, kSupport, kVersionLine}));
  // The marks are collected after opening the groups, because "Cupons" has no row before that. Its
  // group carries a mark of its own.
  expandAll();
  QStringList marked;
  for (SideMenuRow* r : menu->rows()) {
    if (r->isNew()) marked << r->label();
  }
  EXPECT_EQ(marked,
            (QStringList{QStringLiteral("Cadastros do sistema"), QStringLiteral("Cupons")}));
  EXPECT_EQ(menu->width(), 280);
}

// The menu from the keyboard: Tab walks the rows in their order, the row
// with the focus shows it, Enter opens a group and keeps the focus on it, so
// the next Tab reaches its first leaf, and Enter on a leaf opens its screen.
TEST_F(SideMenuTest, TheKeyboardWalksTheMenuAndSeesWhereItIs) {
  openAs(kEverythingOn);
  QApplication::setActiveWindow(&window);
  // Without an active window there is no application focus widget, and the key presses below would
  // have no target. The test therefore stops here if activation fails.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  menu->searchField()->setFocus();
  // Gives a readable text instead of null when the focus is outside the rows, so a failed
  // comparison shows what happened.
  const auto focusedLabel = [] {
    auto* focused = qobject_cast<SideMenuRow*>(QApplication::focusWidget());
    return focused ? focused->label() : QStringLiteral("(not a row)");
  };
  // The focus widget is looked up at each press, since Tab moves the focus and opening a group
  // changes the rows.
  const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };

  press(Qt::Key_Tab);
  EXPECT_EQ(focusedLabel(), kClosed);
  // The focused row looks different from the same row without the focus.
  SideMenuRow* closed = row(kClosed);
  ASSERT_NE(closed, nullptr);
  // Taken while the row has the focus. The same row is grabbed again after Tab has moved on, so
  // the focus is the difference under test and the label is not.
  const QImage focusedLook = closed->grab().toImage();
  press(Qt::Key_Tab);
  EXPECT_EQ(focusedLabel(), kArchived);
  EXPECT_NE(closed->grab().toImage(), focusedLook);

  press(Qt::Key_Tab);
  EXPECT_EQ(focusedLabel(), QStringLiteral("Cadastros do sistema"));
  press(Qt::Key_Return);
  // The leaf gets a row only when its group opens, so finding it proves that Enter worked, and the
  // focus checks after it rely on that.
  ASSERT_NE(row(QStringLiteral("Categorias")), nullptr);
  EXPECT_TRUE(row(QStringLiteral("Cadastros do sistema"))->isExpanded());
  EXPECT_EQ(focusedLabel(), QStringLiteral("Cadastros do sistema"));
  press(Qt::Key_Tab);
  EXPECT_EQ(focusedLabel(), QStringLiteral("Categorias"));
  press(Qt::Key_Return);
  EXPECT_TRUE(waitUntil(
      [&] { return navigation().currentRouteName() == QStringLiteral("/category/list"); }, 3000))
      << navigation().currentRouteName().toStdString();
}

// Every menu text comes from the interface language's table: no Portuguese
// word stays behind in Spanish or English.
TEST_F(SideMenuTest, CreditPaymentEntryIsInTheInterfaceLanguage) {
  // The entries carry the leaf mark because they are looked up in shown(). They are plain UTF-8
  // literals and are converted with fromUtf8() before the comparison.
  const struct {
    zunaro::AppLocale locale;
    const char* entry;
  } cases[] = {
      {{QStringLiteral("pt"), QStringLiteral("BR")}, "· Pagamento de fiado"},
      {{QStringLiteral("es"), QString()}, "· Pago de crédito"},
      {{QStringLiteral("en"), QString()}, "· Credit payment"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    scope.get<zunaro::LocalizationScope>().setLocale(c.locale);
    openAs(kEverythingOn);
    expandAll();
    EXPECT_TRUE(shown().contains(QString::fromUtf8(c.entry))) << shown().join(u'|').toStdString();
    // The Portuguese entry itself contains "fiado", so the search for leftovers applies to the
    // other two languages.
    if (c.locale.languageCode != QLatin1String("pt")) {
      for (const QString& label : shown()) {
        EXPECT_FALSE(label.contains(QStringLiteral("fiado"), Qt::CaseInsensitive))
            << label.toStdString();
      }
    }
    // Drops this language's menu before the next locale is set. Otherwise it would live through
    // the change and be replaced only after the next menu had been built beside it.
    menu.reset();
  }
}

TEST_F(SideMenuTest, FollowsTheSessionWhenItChanges) {
  openAs({QStringLiteral("waiter")});
  EXPECT_EQ(shown(), (QStringList{kPrinters, kSupport, kVersionLine}));
  // No events are processed between this call and the check, so the menu has to be up to date as
  // soon as setUser() returns. The same holds for the version below.
  auth->setUser(makeUser({QStringLiteral("waiter"), {QStringLiteral("access_reports")}}));
  EXPECT_EQ(shown(), (QStringList{kReports, kPrinters, kSupport, kVersionLine}));
  auth->setAppVersion(QStringLiteral("2.0.1"));
  EXPECT_EQ(shown().last(), QStringLiteral("Versão: 2.0.1"));
}

TEST_F(SideMenuTest, GroupTapFlipsItAndRunsTheToggleCallback) {
  auth->setUser(makeUser(kEverythingOn));
  int toggles = 0;
  zunaro::SideMenuDeps deps = zunaro::SideMenuDeps::fromScope(scope);
  // Set on the dependencies before they are moved into the menu, which is why this test does not
  // go through openAs().
  deps.onGroupToggled = [&toggles] { ++toggles; };
  open(std::move(deps));
  tap(QStringLiteral("Cardápio digital"));
  EXPECT_EQ(toggles, 1);
  EXPECT_TRUE(row(QStringLiteral("Cardápio digital"))->isExpanded());
  EXPECT_TRUE(shown().contains(QStringLiteral("· Link do delivery")));
  // An open group lists a leaf with the same label, but row() finds the group first, so this
  // second tap closes it. The callback is expected for closing as well as for opening, hence a
  // count of two.
  tap(QStringLiteral("Cardápio digital"));
  EXPECT_EQ(toggles, 2);
  EXPECT_FALSE(row(QStringLiteral("Cardápio digital"))->isExpanded());
  EXPECT_FALSE(shown().contains(QStringLiteral("· Link do delivery")));
}

TEST_F(SideMenuTest, PaintsADarkPanelWithTheIndicatorUnderTheList) {
  openAs(kEverythingOn);
  menu->resize(SideMenuWidget::kWidth, 900);
  // Delivers the pending layout events, so that the picture and the positions read below belong to
  // the new size.
  QCoreApplication::sendPostedEvents();
  const QImage picture = menu->grab().toImage();
  // The picture is in device pixels while widget positions are logical, so each sampled point is
  // multiplied by this. At a ratio of 2, the point (4, 4) is read at (8, 8).
  const double ratio = picture.devicePixelRatio();
  // Beside the search field and under the last row: the panel's own colour.
  EXPECT_EQ(picture.pixel(QPoint(4, 4) * ratio) | 0xFF000000u, 0xFF263238u);
  SideMenuRow* last = menu->rows().last();
  // Halfway across the 280 wide menu and 20 below the last row's bottom edge.
  const QPoint belowLast = last->mapTo(menu.get(), QPoint(140, last->height() + 20));
  // Makes sure the sampled point lies above the indicator. With a list long enough to reach it,
  // the colour check would read the indicator instead of the bare panel.
  ASSERT_LT(belowLast.y(), menu->indicator()->mapTo(menu.get(), QPoint()).y());
  EXPECT_EQ(picture.pixel(belowLast * ratio) | 0xFF000000u, 0xFF263238u);
  // The indicator sits at the bottom, under the list.
  EXPECT_GT(menu->indicator()->mapTo(menu.get(), QPoint()).y(), 900 - 80);
  // Pictures are written only when the variable names a folder, which must exist because save()
  // does not create it. This block stays at the end of the test, since its tap and searches change
  // the menu that the checks above look at.
  if (const QByteArray shots = qgetenv("ZUNARO_SHOTS_DIR"); !shots.isEmpty()) {
    picture.save(QString::fromUtf8(shots) + QStringLiteral("/side_menu.png"));
    tap(QStringLiteral("Cadastros do sistema"));
    QCoreApplication::sendPostedEvents();
    menu->grab().save(QString::fromUtf8(shots) + QStringLiteral("/side_menu_group.png"));
    search(QStringLiteral("cli"));
    QCoreApplication::sendPostedEvents();
    menu->grab().save(QString::fromUtf8(shots) + QStringLiteral("/side_menu_search.png"));
    search(QStringLiteral("pizza"));
    QCoreApplication::sendPostedEvents();
    menu->grab().save(QString::fromUtf8(shots) + QStringLiteral("/side_menu_no_results.png"));
  }
}

// --- search -------------------------------------------------------------------

struct SideMenuSearchCase {
  const char* name;
  const char* input;
  QStringList expected;
};

class SideMenuSearch : public SideMenuTest,
                       public ::testing::WithParamInterface<SideMenuSearchCase> {};

// The label for an empty result has to be visible exactly when no row is expected, and the
// indicator has to stay in both cases.
TEST_P(SideMenuSearch, ListsWhatMatches) {
  openAs(kEverythingOn);
  search(QString::fromUtf8(GetParam().input));
  EXPECT_EQ(shown(), GetParam().expected);
  EXPECT_EQ(menu->noResultsLabel()->isVisible(), GetParam().expected.isEmpty());
  EXPECT_TRUE(menu->indicator()->isVisible());
}

// What a group shows depends on where the text is found. "cupo" is in one leaf, so its group opens
// with that leaf alone. "cadastros" is only in the group's label, so the group is listed
// collapsed. "caixa" is in the group's label and in three leaves, so all six leaves appear,
// "Entradas" included. "clientes" is in one leaf of each of two groups and brings both groups,
// each with that single leaf.
INSTANTIATE_TEST_SUITE_P(
    Texts, SideMenuSearch,
    ::testing::Values(
        SideMenuSearchCase{"LeafOfACollapsedGroupOpensItWithThatLeafAlone",
                           "cupo",
                           {QStringLiteral("Cadastros do sistema"), QStringLiteral("· Cupons")}},
        SideMenuSearchCase{"InputIsTrimmedAndLowerCased",
                           "  CUPONS ",
                           {QStringLiteral("Cadastros do sistema"), QStringLiteral("· Cupons")}},
        SideMenuSearchCase{"GroupLabelAloneListsItCollapsed",
                           "cadastros",
                           {QStringLiteral("Cadastros do sistema")}},
        SideMenuSearchCase{"GroupAndLeavesMatchingShowsEveryLeaf", "caixa", kWholeCash},
        SideMenuSearchCase{
            "LeavesOfTwoGroups",
            "clientes",
            {QStringLiteral("Cadastros do sistema"), QStringLiteral("· Clientes"),
             QStringLiteral("Controle de caixa"), QStringLiteral("· Clientes com saldo")}},
        SideMenuSearchCase{"TopLevelEntries", "configura", {kSettings, kMyUser}},
        SideMenuSearchCase{"GroupLabelMatchShowsEveryLeaf", "cardápio", kWholeOnlineMenu},
        SideMenuSearchCase{"VersionLine", "versão", {kVersionLine}},
        SideMenuSearchCase{"NothingMatches", "pizza", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SideMenuTest, GroupFoundByItsOwnLabelOpensWithAllItsLeaves) {
  openAs(kEverythingOn);
  search(QStringLiteral("cadastros"));
  // None of the leaves contains "cadastros", yet the tap has to list all eight: a group found by
  // its own label does not filter its leaves.
  tap(QStringLiteral("Cadastros do sistema"));
  EXPECT_EQ(shown(), kRegistrations);
}

TEST_F(SideMenuTest, ClearButtonEmptiesTheSearch) {
  openAs({QStringLiteral("waiter")});
  EXPECT_FALSE(menu->clearAction()->isVisible());
  search(QStringLiteral("sup"));
  EXPECT_EQ(menu->searchText(), QStringLiteral("sup"));
  EXPECT_EQ(shown(), (QStringList{kSupport}));
  ASSERT_TRUE(menu->clearAction()->isVisible());
  EXPECT_EQ(menu->clearAction()->toolTip(), QStringLiteral("Cancelar"));
  // Runs the action directly, without looking for its button in the field. The checks after it
  // cover both the text in the field and the search the menu applies, because they are kept apart.
  menu->clearAction()->trigger();
  EXPECT_TRUE(menu->searchField()->text().isEmpty());
  EXPECT_TRUE(menu->searchText().isEmpty());
  EXPECT_FALSE(menu->clearAction()->isVisible());
  EXPECT_EQ(shown(), (QStringList{kPrinters, kSupport, kVersionLine}));
  // Blanks alone are no search.
  search(QStringLiteral("   "));
  // The field still holds three blanks here, but trimming leaves nothing, so the full list stays
  // and there is nothing to clear.
  EXPECT_FALSE(menu->clearAction()->isVisible());
  EXPECT_EQ(shown(), (QStringList{kPrinters, kSupport, kVersionLine}));
}

// --- what a tap opens ---------------------------------------------------------

struct SideMenuRouteCase {
  const char* name;
  MenuUser user;
  const char* group;  // opened first; "" for a top-level entry
  const char* entry;
  // Compared character by character with the current route name. Some routes start with a slash
  // and others, such as "order/listTable", do not, so they have to be written exactly as
  // registered.
  const char* route;
};

class SideMenuRoutes : public SideMenuTest,
                       public ::testing::WithParamInterface<SideMenuRouteCase> {};

TEST_P(SideMenuRoutes, TapPushesTheRouteOnTheDashboard) {
  openAs(GetParam().user);
  const QString group = QString::fromUtf8(GetParam().group);
  // A leaf has no row until its group is open, so the group is tapped first. Entries are found by
  // label, so a leaf named like its group cannot be reached this way.
  if (!group.isEmpty()) tap(group);
  tap(QString::fromUtf8(GetParam().entry));
  const QString route = QString::fromUtf8(GetParam().route);
  EXPECT_TRUE(waitUntil([&] { return navigation().currentRouteName() == route; }, 3000))
      << navigation().currentRouteName().toStdString();
}

// The version line is tapped here as admin_app, which opens a page. For an owner the same row
// opens a dialog, which the next test covers.
INSTANTIATE_TEST_SUITE_P(
    Entries, SideMenuRoutes,
    ::testing::Values(
        SideMenuRouteCase{
            "ClosedOrders", {QStringLiteral("owner")}, "", "Pedidos fechados", "/order/closed"},
        SideMenuRouteCase{"Coupons",
                          {QStringLiteral("owner")},
                          "Cadastros do sistema",
                          "Cupons",
                          "/coupons/list"},
        SideMenuRouteCase{"CreditPayments",
                          {QStringLiteral("waiter"), {QStringLiteral("allow_credit_sales")}},
                          "Controle de caixa",
                          "Pagamento de fiado",
                          "/clients/credit-debtors"},
        SideMenuRouteCase{"Withdrawals",
                          {QStringLiteral("admin")},
                          "Controle de caixa",
                          "Retiradas de caixa",
                          "/cash-flow/withdrawal"},
        SideMenuRouteCase{"TableQrCodes", kEverythingOn, "Cardápio digital", "QR Code por mesa",
                          "order/listTable"},
        SideMenuRouteCase{"StockMovements", kEverythingOn, "", "Movimentações de estoque",
                          "stock-movimentations/list"},
        SideMenuRouteCase{"MyUserSettings",
                          {QStringLiteral("admin")},
                          "",
                          "Configurações do meu usuário",
                          "/settings/user-preferences"},
        SideMenuRouteCase{"MyPrinters",
                          {QStringLiteral("waiter")},
                          "",
                          "Minhas impressoras",
                          "/printers/my-printers"},
        SideMenuRouteCase{"Support", {QStringLiteral("waiter")}, "", "Suporte", "/support/faq"},
        SideMenuRouteCase{"PermissionGroups",
                          {QStringLiteral("admin_app")},
                          "Permissões",
                          "Grupo de permissões",
                          "/permission-groups"},
        SideMenuRouteCase{
            "StaffVersionLine", {QStringLiteral("admin_app")}, "", "Versão: 9.9.9", "/versions"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SideMenuTest, VersionLineOfAnyoneElseShowsTheChangelog) {
  openAs({QStringLiteral("owner")});
  const QString before = navigation().currentRouteName();
  tap(kVersionLine);
  const QList<QDialog*> open = zunaro::DialogService::instance().openDialogs();
  ASSERT_EQ(open.size(), 1);
  EXPECT_EQ(open.first()->windowTitle(), QStringLiteral("Últimas alterações"));
  // The changelog is a dialog over the current page, so the route must not have changed. What gets
  // stored is the version whose changes were shown, not a yes or no.
  EXPECT_EQ(navigation().currentRouteName(), before);
  EXPECT_EQ(store().getString(QStringLiteral("isChangeLogShowed")), kVersion);
}

TEST_F(SideMenuTest, CashFundPopupClosesByEscOrItsButtonNotByTheBackdrop) {
  openAs({QStringLiteral("waiter"), {QStringLiteral("manage_cash_flow")}});
  tap(QStringLiteral("Controle de caixa"));
  tap(QStringLiteral("Fundo de caixa"));
  QList<QDialog*> open = zunaro::DialogService::instance().openDialogs();
  ASSERT_EQ(open.size(), 1);
  // A guarded pointer, because closing may delete the dialog. The wait at the end counts both a
  // deleted and a hidden popup as closed.
  QPointer<QDialog> popup = open.first();
  EXPECT_EQ(popup->objectName(), QStringLiteral("cashBalanceDialog"));
  // A press on the dimmed backdrop, outside the card.
  QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_TRUE(popup && popup->isVisible());
  auto* close = popup->findChild<QAbstractButton*>(QStringLiteral("closeButton"));
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->toolTip(), QStringLiteral("Fechar"));
  // Esc does what the close button does.
  QTest::keyClick(popup, Qt::Key_Escape);
  EXPECT_TRUE(waitUntil([&] { return !popup || !popup->isVisible(); }, 2000));
}

TEST_F(SideMenuTest, DeliveryLinkOpensTheDialogWithTheCompanysLink) {
  openAs(kEverythingOn);
  tap(QStringLiteral("Cardápio digital"));
  tap(QStringLiteral("Link do delivery"));
  const QList<QDialog*> open = zunaro::DialogService::instance().openDialogs();
  ASSERT_EQ(open.size(), 1);
  QDialog* dialog = open.first();
  auto* link = dialog->findChild<QLabel*>(QStringLiteral("deliveryLink"));
  ASSERT_NE(link, nullptr);
  // The expected text is computed from the same user in the session, so the check does not depend
  // on how the link is put together.
  EXPECT_EQ(link->text(), auth->user().company.delievryLink());
  // The header's close icon is the only way out besides a tap outside.
  auto* close = dialog->findChild<QAbstractButton*>(QStringLiteral("closeDeliveryLink"));
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->toolTip(), QStringLiteral("Fechar"));
  auto* copy = dialog->findChild<QWidget*>(QStringLiteral("copyDeliveryLink"));
  auto* qr = dialog->findChild<QWidget*>(QStringLiteral("deliveryQrCode"));
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(qr, nullptr);
  EXPECT_EQ(copy->width(), qr->width()) << "two buttons of equal width";
  // A tap on the link's box copies it.
  QGuiApplication::clipboard()->clear();
  auto* box = dialog->findChild<QWidget*>(QStringLiteral("deliveryLinkBox"));
  ASSERT_NE(box, nullptr);
  QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), auth->user().company.delievryLink());
  // The QR card opens over the dialog, which stays under it.
  QTest::mouseClick(qr, Qt::LeftButton, {}, qr->rect().center());
  ASSERT_TRUE(
      waitUntil([] { return zunaro::DialogService::instance().openDialogs().size() == 2; }));
  EXPECT_TRUE(dialog->isVisible());
  // Both dialogs are closed here, the QR card and the one beneath it, so neither is left for
  // TearDown.
  for (QDialog* shown : zunaro::DialogService::instance().openDialogs()) shown->reject();
}

// --- the live-event indicator -----------------------------------------------

class SideMenuIndicatorTest : public SideMenuTest {
 protected:
  zunaro::ReverbService& channel() { return scope.get<zunaro::ReverbService>(); }
  zunaro::OrderWebSocketHandler& orders() { return scope.get<zunaro::OrderWebSocketHandler>(); }

  SideMenuWidget& openRecording() {
    zunaro::SideMenuDeps deps = zunaro::SideMenuDeps::fromScope(scope);
    // Replaces the scope's feedback with the recording one, so a test can count the toasts and
    // read them. The menu keeps working with the scope's other services.
    deps.feedback = &feedback;
    return open(std::move(deps));
  }
  // Reads the colour really painted at the dot's centre, scaled to device pixels and with the
  // alpha bits set, so it can be compared with an opaque colour value.
  QRgb dotPixel() {
    const QImage picture = menu->indicator()->grab().toImage();
    return picture.pixel(menu->indicator()->dotCentre() * picture.devicePixelRatio()) | 0xFF000000u;
  }
  // Checks the text, the colour the indicator reports and the painted pixel, since a correct
  // property does not prove that the widget was redrawn.
  void expectDisconnectedLook() {
    EXPECT_EQ(menu->indicator()->text(), QStringLiteral("Sistema desconectado"));
    EXPECT_EQ(menu->indicator()->color().rgba(), 0xFFC42033u);
    EXPECT_EQ(dotPixel(), 0xFFC42033u);
  }

  // Belongs to the derived fixture, so it is destroyed before the menu pointer in the base class.
  // The menu holds its address, which stays valid because TearDown deletes the menu first.
  testing_support::FakeFeedback feedback;
};

TEST_F(SideMenuIndicatorTest, ConnectedIgnoresTapsAndADropOffersTheReconnect) {
  // A real sign-in is needed here, unlike in the tests that only set a user: the channel connects
  // with the stored token and fails without one.
  signIn("dono@zunaro.test", "Dono123");
  ASSERT_TRUE(auth->isSignedIn());
  openRecording();
  expectDisconnectedLook();

  testing_support::drive(orders().initialize(QString::number(auth->user().companyId)));
  ASSERT_TRUE(waitUntil([&] { return menu->indicator()->connected(); }, 5000));
  EXPECT_EQ(menu->indicator()->text(), QStringLiteral("Sistema conectado"));
  EXPECT_EQ(menu->indicator()->color().rgba(), 0xFF0EAC7Eu);
  EXPECT_EQ(dotPixel(), 0xFF0EAC7Eu);
  // Counted before the tap, so that a needless reconnect shows up as an extra socket even if the
  // state reads connected again.
  const int socketsBefore = server.pusher().connectionCount();
  QTest::mouseClick(menu->indicator(), Qt::LeftButton);
  EXPECT_TRUE(feedback.toasts.empty());
  EXPECT_EQ(channel().currentState(), zunaro::ReverbConnectionState::connected);
  EXPECT_EQ(server.pusher().connectionCount(), socketsBefore);

  // The server drops the socket: the channel waits five seconds before its
  // own next attempt, so a connection back well within that is the tap's.
  server.pusher().abortConnections();
  ASSERT_TRUE(waitUntil(
      [&] { return channel().currentState() == zunaro::ReverbConnectionState::reconnecting; },
      4500));
  // Waited for separately, because the indicator follows the channel and may change a moment after
  // it.
  ASSERT_TRUE(waitUntil([&] { return !menu->indicator()->connected(); }, 1000));
  expectDisconnectedLook();
  QTest::mouseClick(menu->indicator(), Qt::LeftButton);
  // Exactly one toast also confirms that the earlier tap, made while connected, added none. The
  // assertion has to be fatal, as front() on an empty list is undefined.
  ASSERT_EQ(feedback.toasts.size(), 1u);
  EXPECT_EQ(feedback.toasts.front().message, QStringLiteral("Conectando..."));
  EXPECT_EQ(feedback.toasts.front().options.type,
            std::optional(zunaro::ToastOverlayTypeEnum::warn));
  EXPECT_TRUE(waitUntil([&] { return menu->indicator()->connected(); }, 3000));
}

TEST_F(SideMenuIndicatorTest, ErrorStateTapStartsAReconnectAndTellsTheUser) {
  // A session without a stored token: the channel fails at once.
  auth->setUser(makeUser({QStringLiteral("owner")}));
  openRecording();
  // The company id given as text matches the one makeUser() sets.
  testing_support::drive(orders().initialize(QStringLiteral("1")));
  ASSERT_TRUE(waitUntil(
      [&] { return channel().currentState() == zunaro::ReverbConnectionState::error; }, 3000));
  expectDisconnectedLook();
  // Counting starts once the error state is reached, so the failure that led there is not
  // included. Any later change is enough for the final check: there is still no token, so the test
  // does not wait for a connection.
  int changes = 0;
  QObject::connect(&channel(), &zunaro::ReverbService::connectionState, &window,
                   [&changes] { ++changes; });
  QTest::mouseClick(menu->indicator(), Qt::LeftButton);
  ASSERT_EQ(feedback.toasts.size(), 1u);
  EXPECT_EQ(feedback.toasts.front().message, QStringLiteral("Conectando..."));
  // The reconnect closes the failed channel and tries again.
  EXPECT_TRUE(waitUntil([&] { return changes > 0; }, 3000));
}

}  // namespace side_menu_cases
}  // namespace shell_test
