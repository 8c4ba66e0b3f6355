/*
 * Sets up the common order list screen for closed orders: closedLook() supplies the texts and
 * spacing, and the constructor taking an AppScope creates the provider and delegates to the one
 * taking ready parts, so both routes share the same base setup.
 */
#include "pages/order/closed_orders_screen.h"

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "provider/auth_provider.h"
#include "provider/order_list_screen_provider.h"
#include "translations/translations.h"

namespace zunaro {
namespace {

OrderListScreenLook closedLook() {
  OrderListScreenLook look;
  look.title = Translations::tr(QStringLiteral("pedidos_fechados"));
  look.errorText = Translations::tr(QStringLiteral("erro_carregar_dados_tentar_novamente"));
  look.errorButton = Translations::tr(QStringLiteral("tentar_novamente"));
  look.emptyText = Translations::tr(QStringLiteral("nenhumResultadoEncontrado"));
  look.retryFromFirstPage = true;
  look.mainAxisSpacing = 2;
  look.crossAxisSpacing = 6;
  return look;
}

}  // namespace

ClosedOrdersScreen::ClosedOrdersScreen(AppScope& scope, QWidget* parent)
    : ClosedOrdersScreen(new ClosedOrdersScreenProvider(OrderListScreen::depsFrom(scope)),
                         &scope.get<Feedback>(), toolbarFrom(scope), parent) {
  // Runs after the delegated constructor has finished, so the base screen is already complete
  // here.
  setCardSession(scope.authProvider());
}

ClosedOrdersScreen::ClosedOrdersScreen(ClosedOrdersScreenProvider* provider, Feedback* feedback,
                                       ToolbarDeps toolbar, QWidget* parent)
    : OrderListScreen(provider, closedLook(), feedback, toolbar, parent) {
  setObjectName(QStringLiteral("ClosedOrdersScreen"));
}

// The cast is unchecked; it relies on both constructors giving the base a
// ClosedOrdersScreenProvider and on listProvider() returning that object.
ClosedOrdersScreenProvider& ClosedOrdersScreen::provider() const {
  return static_cast<ClosedOrdersScreenProvider&>(listProvider());
}

}  // namespace zunaro
