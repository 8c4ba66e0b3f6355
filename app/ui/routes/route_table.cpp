/*
 * Maps route names to functions that build their screens. row() fills in the descriptive part with
 * a placeholder builder, and the helper wrapped around it swaps in a builder suited to what the
 * screen needs: the top bar's collaborators, the whole scope, the request's arguments, or a set of
 * dependencies gathered here. The builders look the scope up when they run, not when the table is
 * made, so a single table made on first use is enough. RouteTable then answers lookups by exact
 * name and makes the not-found and access-denied pages directly.
 */
#include "routes/route_table.h"

#include <QMetaType>

#include "main/app_access.h"
#include "main/app_sessions.h"
#include "pages/dashboard/dashboard_screen.h"
#include "models/cash_register.h"
#include "pages/additionals/additionals_list_screen.h"
#include "pages/coupons/coupons_list_screen.h"
#include "pages/coupons/coupons_report_screen.h"
#include "pages/cash_register/cash_movement_screens.h"
#include "pages/cash_register/cash_register_close_result_screen.h"
#include "pages/cash_register/cash_register_history_detail_screen.h"
#include "pages/categories/category_list_screen.h"
#include "pages/company/company_form_screen.h"
#include "pages/cash_register/cash_register_screen.h"
#include "pages/cash_register/cash_register_shift_screen.h"
#include "pages/default_screens/default_screens.h"
#include "pages/login/login_screen.h"
#include "pages/my_printers/my_printers_screen.h"
#include "pages/online_menu/generate_table_qr_screen.h"
#include "pages/support/faq_list_screen.h"
#include "pages/versions/versions_controll_screen.h"
#include "pages/order/archived_orders_screen.h"
#include "pages/order/closed_orders_screen.h"
#include "pages/order/order_view_screen.h"
#include "pages/quick_sale/quick_sale_screen.h"
#include "pages/reports/average_ticket/report_average_valuation_screen.h"
#include "pages/reports/best_seller/report_best_seller_screens.h"
#include "pages/reports/client_ranking/report_client_ranking_screen.h"
#include "pages/reports/credit_orders/report_credit_orders_screen.h"
#include "pages/reports/list_reports/reports_list_screen.h"
#include "pages/reports/online_menu/report_online_menu_evolution_screen.h"
#include "pages/reports/online_menu/report_online_menu_insights_screen.h"
#include "pages/reports/payment_method_products/report_payment_method_products_screen.h"
#include "pages/reports/orders/report_orders_delete_screen.h"
#include "pages/reports/orders/report_orders_screen.h"
#include "pages/reports/partial_payments/report_partial_payment_screen.h"
#include "pages/reports/payment_per_method/report_payment_per_method_screen.h"
#include "pages/reports/profit_by_item/report_profit_by_item_screen.h"
#include "pages/reports/profit_margin/report_profit_margin_screen.h"
#include "pages/reports/sales/report_sales_screen.h"
#include "pages/reports/sales_by_hour/report_sales_by_hour_screen.h"
#include "pages/reports/sales_by_week/report_sales_by_week_screen.h"
#include "pages/reports/stock/report_current_stock_screen.h"
#include "pages/reports/stock/report_low_stock_screen.h"
#include "widgets/products/product_picker_opener.h"
#include "pages/payments/payment_method_list_screen.h"
#include "pages/products/products_list_screen.h"
#include "widgets/catalog/movimentations_history_screeen.h"
#include "widgets/catalog/product_option_groups_list_screen.h"
#include "widgets/clients/client_credit_profile_screen.h"
#include "widgets/clients/client_list_widget.h"
#include "widgets/clients/client_prepaid_change_screen.h"
#include "widgets/clients/client_profile_screen.h"
#include "widgets/map/map_picker_screen.h"
#include "widgets/clients/client_prepaid_profile_screen.h"
#include "widgets/clients/client_prepaid_statement_screen.h"
#include "widgets/clients/credit_debtors_list_screen.h"
#include "widgets/clients/prepaid_balances_list_screen.h"
#include "pages/settings/neighborhood_price_list_screen.h"
#include "pages/settings/settings_screen.h"
#include "pages/settings/user_preferences_screen.h"
#include "pages/start/start_screen.h"
#include "pages/update/update_screen.h"
#include "pages/users/list_employees_screen.h"
#include "pages/users/permission_group_screen.h"
#include "pages/users/permissions_list_screen.h"
#include "pages/users/user_form_screen.h"
#include "interface/platform_plugins.h"
#include "interface/plugin_directory.h"
#include "feedback/feedback.h"
#include "service/api/api.h"
#include "provider/auth_provider.h"
#include "provider/theme_provider.h"
#include "singleton/cache_config_app.h"
#include "provider/update_provider.h"
#include "routes/navigation_service.h"
#include "routes/route_page.h"
#include "routes/routes_enum.h"

// The route table: one row per route, with what builds its screen, and the
// table's own pages.

namespace zunaro {
namespace {

using Access = RouteRow::Access;
using Required = RouteRow::Required;

// The top bar's collaborators from the scope; none before there is one.
ToolbarDeps scopeToolbar() {
  // Looked up on each call, so a screen gets the collaborators of the scope that is current when
  // it is built. The null check lets the placeholder, not-found and access-denied screens be built
  // with no scope at all, unlike the builders below that dereference appScope().
  AppScope* scope = appScope();
  return scope ? toolbarDepsFrom(*scope) : ToolbarDeps{};
}

// Until a screen exists, its route shows a page naming it.
QWidget* placeholder(const RouteArgs& args) {
  // Passes on the row itself as well as the arguments, which is how the page can name the route it
  // stands for. A row shows it only when it is listed without a helper around row(); the table
  // below wraps each of its rows, so there it is just the starting value of build.
  return new PlaceholderScreen(args.row, args.arguments, scopeToolbar());
}

// The screen and holder strings are descriptive and play no part in what gets built; the helper
// around the row decides that. They need not match the C++ class: "/user/profile" says
// "UserProfileScreen" but userForm() builds a UserFormScreen.
RouteRow row(const char* name, const char* screen, const char* holder, const char* permission = "",
             Required required = Required::none, Access access = Access::all) {
  // The fields are filled by position, and their order differs from the parameters': access comes
  // before required and permission here, but last in row(). Adding or moving a field of RouteRow
  // means going over this list.
  return RouteRow{QString::fromUtf8(name),
                  QString::fromUtf8(screen),
                  QString::fromUtf8(holder),
                  access,
                  required,
                  QString::fromUtf8(permission),
                  &placeholder};
}

// A row whose screen is built with the top bar's collaborators.
template <class Screen>
RouteRow built(RouteRow route) {
  // Goes through scopeToolbar() rather than *appScope(), so these screens can also be built before
  // there is a scope. That suits the not-found and access-denied rows, which are the ones that use
  // it.
  route.build = [](const RouteArgs&) -> QWidget* { return new Screen(scopeToolbar()); };
  return route;
}

// The update offer, with the scope's update check.
RouteRow updateScreen(RouteRow route) {
  route.build = [](const RouteArgs&) -> QWidget* {
    // Needs a current scope, as do the other builders that dereference appScope(). The reference
    // is taken once so that the update check and the top bar come from the same scope.
    AppScope& scope = *appScope();
    return new UpdateScreen(scope.get<UpdateProvider>(), toolbarDepsFrom(scope));
  };
  return route;
}

// A row whose screen is handed the application's scope.
template <class Screen>
RouteRow withScope(RouteRow route) {
  // The lambda captures nothing and asks for the scope when a route is opened. Capturing the scope
  // here would tie the table, which is built once, to whichever scope existed at that moment. The
  // request's arguments are ignored; a screen that needs them belongs in withArguments().
  route.build = [](const RouteArgs&) -> QWidget* { return new Screen(*appScope()); };
  return route;
}

// The order view reads its arguments itself: an order handed over, its id,
// whether it is only to be read.
RouteRow orderView(RouteRow route) {
  // Builds the screen the same way as withArguments<OrderViewScreen> would, so a change to how
  // arguments are handed over has to be made in both places.
  route.build = [](const RouteArgs& args) -> QWidget* {
    return new OrderViewScreen(*appScope(), QVariant(args.arguments));
  };
  return route;
}

// The counter quick sale, with the product chooser it starts in.
RouteRow quickSale(RouteRow route) {
  route.build = [](const RouteArgs&) -> QWidget* {
    // The product chooser is made by quickSaleProductPicker() and passed in, so the screen is
    // given its way of choosing products instead of opening one by itself.
    return new QuickSaleScreen(*appScope(), quickSaleProductPicker(*appScope()));
  };
  return route;
}

// A row whose screen reads the scope and the request's arguments.
template <class Screen>
RouteRow withArguments(RouteRow route) {
  route.build = [](const RouteArgs& args) -> QWidget* {
    // The argument map is wrapped whole into a single QVariant, so the screen has to take the map
    // out again before it can read a key. A request without arguments still arrives as a valid
    // QVariant that holds an empty map, not as an invalid one.
    return new Screen(*appScope(), QVariant(args.arguments));
  };
  return route;
}

// The till with its collaborators from the scope.
RouteRow cashRegister(RouteRow route) {
  route.build = [](const RouteArgs&) -> QWidget* {
    // The dependencies are gathered anew for each screen, so reopening the till after the scope
    // has changed does not reuse stale ones.
    return new CashRegisterScreen(cashRegisterDepsFrom(*appScope()));
  };
  return route;
}

// A closed shift handed over under "register"; without one there is nothing
// to show.
RouteRow cashRegisterDetail(RouteRow route) {
  route.build = [](const RouteArgs& args) -> QWidget* {
    // A key that is not in the map gives an invalid QVariant, whose type differs from
    // CashRegister, so the one check below covers both a missing and a wrongly typed argument.
    const QVariant shift = args.arguments.value(QStringLiteral("register"));
    // The type must match exactly. Without this check value<CashRegister>() would answer a
    // default-constructed shift for anything it cannot convert, and the screen would show an empty
    // shift as if it were real. A map with the shift's fields is refused too: callers have to
    // store a CashRegister.
    if (shift.metaType() != QMetaType::fromType<CashRegister>()) {
      return new NotFoundScreen(scopeToolbar());
    }
    return new CashRegisterHistoryDetailScreen(cashRegisterDepsFrom(*appScope()),
                                               shift.value<CashRegister>());
  };
  return route;
}

// The till's form in one of its modes.
RouteRow shiftForm(CashRegisterShiftScreen::Mode mode, RouteRow route) {
  // The mode is captured by value because the builder runs long after shiftForm() has returned.
  // Each row keeps its own copy: "/cash-flow/register/open" always builds with Mode::open and
  // "/cash-flow/register/close" with Mode::close, though both share this code.
  route.build = [mode](const RouteArgs&) -> QWidget* {
    return new CashRegisterShiftScreen(mode, cashRegisterDepsFrom(*appScope()));
  };
  return route;
}

// A till screen built with the till's collaborators.
template <class Screen>
RouteRow tillScreen(RouteRow route) {
  route.build = [](const RouteArgs&) -> QWidget* {
    // Differs from withScope() only in what the constructor takes: the till's dependencies instead
    // of the scope. The deposit and withdrawal lists are built this way.
    return new Screen(cashRegisterDepsFrom(*appScope()));
  };
  return route;
}

// The closed shift handed over under "register".
RouteRow closeResult(RouteRow route) {
  route.build = [](const RouteArgs& args) -> QWidget* {
    const QVariant shift = args.arguments.value(QStringLiteral("register"));
    // The same exact type check as in cashRegisterDetail(); the two must agree on the key and the
    // type, since both expect the shift in the same form.
    if (shift.metaType() != QMetaType::fromType<CashRegister>()) {
      return new NotFoundScreen(scopeToolbar());
    }
    // The result is shown from the shift alone, so only the top bar's collaborators are passed and
    // not the till's.
    return new CashRegisterCloseResultScreen(shift.value<CashRegister>(), scopeToolbar());
  };
  return route;
}

// The user form in one of its modes: the sign-up with the file dialogs and
// the URL launcher of the host; the signed-in user's own data with the
// session, the theme, the picture cache and the file dialogs.
RouteRow userForm(UserFormScreen::Mode mode, RouteRow route) {
  // One screen class serves both routes and the captured mode picks its collaborators. The part
  // above the branch is common to both modes; a dependency set in only one branch keeps its
  // initial value in the other, so the form has to cope without it there.
  route.build = [mode](const RouteArgs&) -> QWidget* {
    AppScope& scope = *appScope();
    UserFormScreenDeps deps;
    deps.api = &scope.get<Api>();
    // find() may answer null where get() gives a reference, so the feedback, and below it the
    // theme and the plugin directory, are optional for this form while the API is not.
    deps.feedback = scope.find<Feedback>();
    deps.files = fileAccessFrom(scope);
    deps.toolbar = toolbarDepsFrom(scope);
    if (mode == UserFormScreen::Mode::registration) {
      // Two steps can come up empty here: the scope may have no plugin directory, and the
      // directory may have no launcher. The first is checked; the outcome of the second goes to
      // the form as it is.
      if (auto* directory = scope.find<PluginDirectory>()) {
        deps.launcher = directory->find<UrlLauncherPlugin>();
      }
    } else {
      deps.auth = scope.authProvider();
      deps.theme = scope.find<ThemeProvider>();
      // A static lookup, not one through the scope, so the picture cache does not follow the scope
      // the rest of the dependencies come from.
      deps.images = CacheConfigApp::findEternalCache();
    }
    // deps is a local put together for this one screen, so it is moved in; the pointers inside
    // refer to objects that belong elsewhere and have to outlive the form.
    return new UserFormScreen(mode, std::move(deps));
  };
  return route;
}

// The company form in one of its modes, with the session and theme it
// updates, the file dialogs for a logo and (profile) the picture cache for
// the stored one.
RouteRow companyForm(CompanyFormScreen::Mode mode, RouteRow route) {
  // Follows the pattern of userForm(), but session and theme are set in both modes, because a
  // registration updates them as well. The profile mode adds only the picture cache.
  route.build = [mode](const RouteArgs&) -> QWidget* {
    AppScope& scope = *appScope();
    CompanyFormScreenDeps deps;
    deps.api = &scope.get<Api>();
    deps.auth = scope.authProvider();
    // Taken with get(), so the pointer is never null here, whereas userForm() uses find() and may
    // pass a null theme.
    deps.theme = &scope.get<ThemeProvider>();
    deps.feedback = scope.find<Feedback>();
    // Without a stored logo there is nothing to look up in the cache, so a registration leaves
    // images at its initial value.
    if (mode == CompanyFormScreen::Mode::profile) deps.images = CacheConfigApp::findEternalCache();
    deps.files = fileAccessFrom(scope);
    deps.toolbar = toolbarDepsFrom(scope);
    return new CompanyFormScreen(mode, std::move(deps));
  };
  return route;
}

// The signed-in user's own switches of the order screens.
RouteRow userPreferences(RouteRow route) {
  route.build = [](const RouteArgs&) -> QWidget* {
    AppScope& scope = *appScope();
    // The holder is made here, before the screen, with its three collaborators as plain pointers;
    // the feedback may be null. The screen then receives the finished holder, so it does not need
    // the scope itself.
    auto* holder = new UserPreferencesScreenProvider(&scope.get<Api>(), scope.authProvider(),
                                                     scope.find<Feedback>());
    return new UserPreferencesScreen(holder, toolbarDepsFrom(scope));
  };
  return route;
}

// Each entry is read from the inside out: row() makes a RouteRow with the placeholder, and the
// helper around it takes that row by value, replaces build and returns it. For
// "/company/registration", companyForm() captures Mode::registration and the rest of the row stays
// as row() made it. Nothing in here touches the scope, so the table can be made before there is
// one.
std::vector<RouteRow> buildTable() {
  // The permission strings that many rows share are named once so that a typing slip cannot make
  // one row differ from the rest; a permission used by only a row or two, such as
  // "manage_stock_movimentations", is written in the row.
  const char* registrations = "manage_registrations";
  const char* cash = "manage_cash_flow";
  const char* reports = "access_reports";
  const char* admin = "*";
  // Names are lookup keys and must stay exactly as callers spell them, with or without a leading
  // slash: "reports/order" has none while "/reports/sales" has one. Rows that state a Required
  // value use withArguments(), since their screens read the client from the request; keep the two
  // together when adding such a row. Access is the last parameter of row(), so the staff rows
  // "/versions", "/permissions" and "/permission-groups" spell out the permission and
  // Required::none just to reach it.
  return {
      withScope<StartScreen>(row("", "StartScreen", "StartScreenProvider")),
      withScope<LoginScreen>(row("/login", "LoginScreen", "LoginScreenProvider")),
      withScope<DashboardScreen>(row("/dashboard", "DashboardScreen", "DashboardScreenProvider")),
      withScope<ProductsListScreen>(
          row("/products/list", "ProductsListScreen", "ProductsListScreenProvider", registrations)),
      withScope<MovimentationsHistoryScreeen>(
          row("stock-movimentations/list", "MovimentationsHistoryScreeen",
              "MovimentationsHistoryScreeenProvider", "manage_stock_movimentations")),
      withArguments<CategoryListScreen>(
          row("/category/list", "CategoryListScreen", "CategoryListScreenProvider", registrations)),
      withArguments<PaymentMethodListScreen>(row("/paymentMethod/list", "PaymentMethodListScreen",
                                                 "PaymentMethodListScreenProvider", registrations)),
      withArguments<SettingsScreen>(
          row("/settings", "SettingsScreen", "SettingsScreenProvider", admin)),
      userPreferences(row("/settings/user-preferences", "UserPreferencesScreen",
                          "UserPreferencesScreenProvider", admin)),
      withScope<MyPrintersScreen>(
          row("/printers/my-printers", "MyPrintersScreen", "MyPrintersScreenProvider")),
      withScope<FaqListScreen>(row("/support/faq", "FaqListScreen", "FaqListScreenProvider")),
      withScope<VersionsControllScreen>(row("/versions", "VersionsControllScreen",
                                            "VersionsControllScreenProvider", "", Required::none,
                                            Access::staff)),
      withScope<PermissionsListScreen>(row("/permissions", "PermissionsListScreen",
                                           "PermissionsListScreenProvider", "", Required::none,
                                           Access::staff)),
      withScope<PermissionGroupScreen>(row("/permission-groups", "PermissionGroupScreen",
                                           "PermissionGroupScreenProvider", "", Required::none,
                                           Access::staff)),
      userForm(UserFormScreen::Mode::profile,
               row("/user/profile", "UserProfileScreen", "UserProfileScreenProvider")),
      userForm(
          UserFormScreen::Mode::registration,
          row("/user/registration", "UserRegistrationScreen", "UserRegistrationScreenProvider")),
      withScope<AdditionalsListScreen>(row("/additionals/list", "AdditionalsListScreen",
                                           "AdditionalsListScreenProvider", registrations)),
      withScope<CouponsListScreen>(
          row("/coupons/list", "CouponsListScreen", "CouponsListScreenProvider", registrations)),
      withScope<CouponsReportScreen>(
          row("/coupons/report", "CouponsReportScreen", "CouponsReportScreenProvider", reports)),
      withScope<ProductOptionGroupsListScreen>(
          row("/product-option-groups/list", "ProductOptionGroupsListScreen",
              "ProductOptionGroupsListProvider", registrations)),
      withScope<ListEmployeesScreen>(row("/employee/list", "ListEmployeesScreen",
                                         "ListEmployeesScreenProvider", registrations)),
      withScope<ClosedOrdersScreen>(row("/order/closed", "ClosedOrdersScreen",
                                        "ClosedOrdersScreenProvider", "access_closed_orders")),
      withScope<ArchivedOrdersScreen>(row("/order/archived", "ArchivedOrdersScreen",
                                          "ArchivedOrdersScreenProvider",
                                          "access_archived_orders")),
      tillScreen<CashDepositListScreen>(row("/cash-flow/deposit", "CashDepositListScreen",
                                            "CashDepositListScreenProvider", cash)),
      tillScreen<CashWithdrawalListScreen>(row("/cash-flow/withdrawal", "CashWithdrawalListScreen",
                                               "CashWithdrawalListScreenProvider", cash)),
      cashRegister(
          row("/cash-flow/register", "CashRegisterScreen", "CashRegisterScreenProvider", cash)),
      shiftForm(CashRegisterShiftScreen::Mode::open,
                row("/cash-flow/register/open", "CashRegisterOpenScreen",
                    "CashRegisterOpenScreenProvider", cash)),
      shiftForm(CashRegisterShiftScreen::Mode::close,
                row("/cash-flow/register/close", "CashRegisterCloseScreen",
                    "CashRegisterCloseScreenProvider", cash)),
      closeResult(
          row("/cash-flow/register/close/result", "CashRegisterCloseResultScreen", "", cash)),
      cashRegisterDetail(row("/cash-flow/register/history/detail",
                             "CashRegisterHistoryDetailScreen",
                             "CashRegisterHistoryDetailScreenProvider", cash)),
      withScope<ReportsListScreen>(
          row("/reports/list", "ReportsListScreen", "ReportsListScreenProvider", reports)),
      withScope<ReportBestSellerScreen>(row("/reports/bestSelling", "ReportBestSellerScreen",
                                            "ReportBestSellerScreenProvider", reports)),
      withScope<ReportBestSellerDateScreen>(row("/reports/bestSellingDate",
                                                "ReportBestSellerDateScreen",
                                                "ReportBestSellerDateScreenProvider", reports)),
      withScope<ReportBestSellerAdditionalScreen>(
          row("/reports/bestSellingAddtional", "ReportBestSellerAdditionalScreen",
              "ReportBestSellerAdditionalScreenProvider", reports)),
      withScope<ReportBestSellerOptionScreen>(row("/reports/bestSellingOption",
                                                  "ReportBestSellerOptionScreen",
                                                  "ReportBestSellerOptionScreenProvider", reports)),
      withScope<ReportBestSellerFlavorScreen>(row("/reports/bestSellingVariations",
                                                  "ReportBestSellerFlavorScreen",
                                                  "ReportBestSellerFlavorScreenProvider", reports)),
      withScope<ReportSalesScreen>(
          row("/reports/sales", "ReportSalesScreen", "ReportSalesScreenProvider", reports)),
      withScope<ReportPaymentPerMethodScreen>(row("/reports/paymentsPerMethod",
                                                  "ReportPaymentPerMethodScreen",
                                                  "ReportPaymentPerMethodScreenProvider", reports)),
      withScope<ReportProfitMarginScreen>(row("/reports/profitMargin", "ReportProfitMarginScreen",
                                              "ReportProfitMarginScreenProvider", reports)),
      withScope<ReportLowStockScreen>(row("/reports/lowStock", "ReportLowStockScreen",
                                          "ReportLowStockScreenProvider", reports)),
      withScope<ReportCurrentStockScreen>(row("/reports/currentStock", "ReportCurrentStockScreen",
                                              "ReportCurrentStockScreenProvider", reports)),
      withScope<ReportSalesByHourScreen>(row("/reports/salesByHour", "ReportSalesByHourScreen",
                                             "ReportSalesByHourScreenProvider", reports)),
      withScope<ReportSalesByWeekScreen>(row("/reports/salesByDayOfWeek", "ReportSalesByWeekScreen",
                                             "ReportSalesByWeekScreenProvider", reports)),
      withScope<ReportAverageValuationScreen>(row("/reports/averageTicket",
                                                  "ReportAverageValuationScreen",
                                                  "ReportAverageValuationScreenProvider", reports)),
      withScope<ReportProfitByItemScreen>(row("/reports/profitByItem", "ReportProfitByItemScreen",
                                              "ReportProfitByItemScreenProvider", reports)),
      withScope<ReportPartialPaymentScreen>(row("/reports/partialPayments",
                                                "ReportPartialPaymentScreen",
                                                "ReportPartialPaymentScreenProvider", reports)),
      withScope<ReportCreditOrdersScreen>(row("/reports/creditOrders", "ReportCreditOrdersScreen",
                                              "ReportCreditOrdersScreenProvider", reports)),
      withScope<ReportPaymentMethodProductsScreen>(
          row("/reports/paymentMethodProducts", "ReportPaymentMethodProductsScreen",
              "ReportPaymentMethodProductsScreenProvider", reports)),
      withScope<ReportClientRankingScreen>(row("/reports/clientRanking",
                                               "ReportClientRankingScreen",
                                               "ReportClientRankingScreenProvider", reports)),
      withScope<ReportOrdersScreen>(
          row("reports/order", "ReportOrdersScreen", "ReportOrdersScreenProvider", reports)),
      withScope<ReportOrdersDeleteScreen>(row("reports/ordersDeleted", "ReportOrdersDeleteScreen",
                                              "ReportOrdersDeletedScreenProvider", reports)),
      withScope<ReportOnlineMenuInsightsScreen>(
          row("/reports/onlineMenuInsights", "ReportOnlineMenuInsightsScreen",
              "ReportOnlineMenuInsightsScreenProvider", reports)),
      withScope<ReportOnlineMenuEvolutionScreen>(
          row("/reports/onlineMenuEvolution", "ReportOnlineMenuEvolutionScreen",
              "ReportOnlineMenuEvolutionScreenProvider", reports)),
      updateScreen(row("/update", "UpdateScreen", "UpdateProvider")),
      withArguments<ClientListScreen>(
          row("/clients/list", "ClientListScreen", "ClientListWidgetProvider", registrations)),
      withArguments<ClientCreditProfileScreen>(
          row("/clients/credit-profile", "ClientCreditProfileScreen",
              "ClientCreditProfileScreenProvider", "allow_credit_sales", Required::client)),
      withArguments<ClientProfileScreen>(row("clients/profile", "ClientProfileScreen",
                                             "ClientProfileScreenProvider", "",
                                             Required::clientUuid)),
      withArguments<ClientPrepaidProfileScreen>(
          row("/clients/prepaid-profile", "ClientPrepaidProfileScreen",
              "ClientPrepaidProfileScreenProvider", registrations, Required::client)),
      withArguments<ClientPrepaidDepositScreen>(
          row("/clients/prepaid-deposit", "ClientPrepaidDepositScreen",
              "ClientPrepaidDepositScreenProvider", registrations, Required::client)),
      withArguments<ClientPrepaidDebitScreen>(
          row("/clients/prepaid-debit", "ClientPrepaidDebitScreen",
              "ClientPrepaidDebitScreenProvider", registrations, Required::client)),
      withArguments<ClientPrepaidStatementScreen>(
          row("/clients/prepaid-statement", "ClientPrepaidStatementScreen",
              "ClientPrepaidStatementScreenProvider", registrations, Required::client)),
      withScope<PrepaidBalancesListScreen>(row("/clients/prepaid-balances",
                                               "PrepaidBalancesListScreen",
                                               "PrepaidBalancesListScreenProvider", registrations)),
      withScope<CreditDebtorsListScreen>(row("/clients/credit-debtors", "CreditDebtorsListScreen",
                                             "CreditDebtorsListScreenProvider",
                                             "allow_credit_sales")),
      companyForm(CompanyFormScreen::Mode::profile, row("/company/myCompany", "CompanyUpdateScreen",
                                                        "CompanyUpdateScreenProvider", admin)),
      companyForm(CompanyFormScreen::Mode::registration,
                  row("/company/registration", "CompanyRegistrationScreen",
                      "CompanyRegistrationScreenProvider")),
      withArguments<MapPickerScreen>(row("/map-picker", "MapPickerScreen", "")),
      withScope<NeighborhoodPriceListScreen>(row("settings/neighborhoodPriceList",
                                                 "NeighborhoodPriceListScreen",
                                                 "NeighborhoodPriceListScreenProvider", admin)),
      withScope<GenerateTableQrScreen>(row("order/listTable", "GenerateTableQrScreen",
                                           "GenerateTableQrScreenProvider", "access_online_menu")),
      orderView(row("/order", "OrderViewScreen", "OrderViewScreenProvider")),
      quickSale(row("order/quickSale", "QuickSaleScreen", "QuickSaleScreenProvider")),
      built<NotFoundScreen>(row("/not-found", "NotFoundScreen", "")),
      built<AccessDeniedScreen>(row("/access-denied", "AccessDeniedScreen", "")),
  };
}

}  // namespace

const std::vector<RouteRow>& RouteTable::rows() {
  // Built on the first call and kept until the program ends; C++ guarantees that the
  // initialisation runs once even with several threads. The vector is const, so its rows never
  // move, and the pointers that find() hands out stay valid.
  static const std::vector<RouteRow> table = buildTable();
  return table;
}

const RouteRow* RouteTable::find(const QString& name) {
  for (const RouteRow& candidate : rows()) {
    // The comparison is exact and case-sensitive: "/Login" does not find "/login", and
    // "/order/quickSale" does not find "order/quickSale". The scan stops at the first match, so a
    // second row with the same name would never be reached.
    if (candidate.name == name) return &candidate;
  }
  // An unknown name is an ordinary answer here, so callers have to check for null before they use
  // the row.
  return nullptr;
}

RoutePage* RouteTable::notFoundPage() {
  // Made without going through the rows, so it needs neither a lookup nor a scope. The arguments
  // are left empty, which means the page does not carry those of the request that led to it. The
  // screen starts without a parent and the page's layout adopts it; the page itself has no parent
  // either and belongs to the caller until the navigator's stack takes it.
  return new RoutePage(RoutesEnum::notFound, QVariantMap(), new NotFoundScreen(scopeToolbar()));
}

RoutePage* RouteTable::accessDeniedPage() {
  // Built like the not-found page, under its own route name, so currentRouteName() reports the
  // denial and not the route that was asked for.
  return new RoutePage(RoutesEnum::accessDenied, QVariantMap(),
                       new AccessDeniedScreen(scopeToolbar()));
}

}  // namespace zunaro
