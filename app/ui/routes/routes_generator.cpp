#include "routes/routes_generator.h"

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

namespace zunaro {
namespace {

using Access = RouteRow::Access;
using Required = RouteRow::Required;

bool isNumber(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return true;
    default:
      return false;
  }
}

const AuthProvider* contextAuth() {
  return contextAuthProvider();
}

// One of the table's own pages ("/login", "/not-found", "/access-denied"),
// shown without arguments.
RouteDecision ownPage(RouteDecision::Kind kind, const QString& name) {
  return RouteDecision{kind, name, QVariantMap(), RouteGenerator::findRow(name)};
}

}  // namespace
const RouteRow* RouteGenerator::findRow(const QString& name) {
  for (const RouteRow& candidate : table()) {
    if (candidate.name == name) return &candidate;
  }
  return nullptr;
}

QVariantMap RouteGenerator::argumentsMap(const QVariant& arguments) {
  if (arguments.typeId() == QMetaType::QVariantMap) return arguments.toMap();
  if (arguments.typeId() == QMetaType::QVariantHash) {
    const QVariantHash hash = arguments.toHash();
    QVariantMap map;
    for (auto it = hash.begin(); it != hash.end(); ++it) map.insert(it.key(), it.value());
    return map;
  }
  return {};
}

std::optional<QString> RouteGenerator::optionalText(const QVariantMap& arguments,
                                                    const QString& key) {
  const QVariant value = arguments.value(key);
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  return value.toString();
}

std::optional<bool> RouteGenerator::optionalBool(const QVariantMap& arguments, const QString& key) {
  const QVariant value = arguments.value(key);
  if (value.typeId() != QMetaType::Bool) return std::nullopt;
  return value.toBool();
}

OrderViewRouteArgs RouteGenerator::orderViewArgs(const QVariantMap& arguments) {
  OrderViewRouteArgs out;
  out.id = optionalText(arguments, QStringLiteral("id")).value_or(QString());
  out.readOnly = optionalBool(arguments, QStringLiteral("readOnly")).value_or(false);
  const QVariant order = arguments.value(QStringLiteral("order"));
  if (order.isValid() && !order.isNull()) out.order = order;
  return out;
}

MapPickerRouteArgs RouteGenerator::mapPickerArgs(const QVariantMap& arguments) {
  MapPickerRouteArgs out;
  const QVariant latitude = arguments.value(QStringLiteral("latitude"));
  const QVariant longitude = arguments.value(QStringLiteral("longitude"));
  if (isNumber(latitude)) out.latitude = latitude.toDouble();
  if (isNumber(longitude)) out.longitude = longitude.toDouble();
  out.title = optionalText(arguments, QStringLiteral("title"));
  return out;
}

double RouteGenerator::prepaidDebitBalance(const QVariantMap& arguments) {
  const QVariant balance = arguments.value(QStringLiteral("balance"));
  return isNumber(balance) ? balance.toDouble() : 0.0;
}

QString RouteGenerator::_redirectTo() {
  return RoutesEnum::accessDenied;
}

std::optional<QString> RouteGenerator::_guard(const QString& name) {
  const AuthProvider* auth = contextAuth();
  const bool staff = auth && auth->hasTarvixPermission();
  for (const QString& prefix : RoutesEnum::adminRoutes) {
    if (name.startsWith(prefix) && !staff) return _redirectTo();
  }
  return std::nullopt;
}

RouteDecision RouteGenerator::decide(const RouteSettings& settings) {
  using Kind = RouteDecision::Kind;
  if (const std::optional<QString> redirect = _guard(settings.name)) {
    // Starts again with a request that holds only the target's name.
    return decide(RouteSettings{*redirect, QVariant()});
  }
  const QVariantMap arguments = argumentsMap(settings.arguments);
  const RouteRow* match = findRow(settings.name);
  if (!match) return ownPage(Kind::notFound, RoutesEnum::notFound);

  const AuthProvider* auth = contextAuth();
  // Without a session only the way in is open.
  if (!(auth && auth->isSignedIn()) && !RoutesEnum::signedOutRoutes.contains(match->name)) {
    return ownPage(Kind::matched, RoutesEnum::login);
  }
  if (match->access == Access::staff && !(auth && auth->hasTarvixPermission())) {
    return ownPage(Kind::accessDenied, RoutesEnum::accessDenied);
  }
  if (match->required == Required::client) {
    const QVariant client = arguments.value(QStringLiteral("client"));
    if (!client.isValid() || client.isNull()) return ownPage(Kind::notFound, RoutesEnum::notFound);
  }
  if (match->required == Required::clientUuid &&
      optionalText(arguments, QStringLiteral("clientUuid")).value_or(QString()).isEmpty()) {
    return ownPage(Kind::notFound, RoutesEnum::notFound);
  }
  if (!match->permission.isEmpty()) {
    const QString alias = match->permission == QLatin1String("*") ? QString() : match->permission;
    if (!(auth && auth->hasAdminPermission(alias))) {
      return ownPage(Kind::accessDenied, RoutesEnum::accessDenied);
    }
  }
  return RouteDecision{Kind::matched, match->name, arguments, match};
}

RoutePage* RouteGenerator::generateRoute(const RouteSettings& settings) {
  const RouteDecision decision = decide(settings);
  switch (decision.kind) {
    case RouteDecision::Kind::notFound:
      return unknownRoute();
    case RouteDecision::Kind::accessDenied:
      return permissionDenied();
    case RouteDecision::Kind::matched:
      break;
  }
  const RouteRow& matched = *decision.row;
  QWidget* screen = matched.build(RouteArgs{matched, decision.arguments});
  return new RoutePage(decision.pageName, decision.arguments, screen);
}

}  // namespace zunaro
