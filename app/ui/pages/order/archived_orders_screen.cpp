/*
 * Fits the general order list to archived orders: a look supplies the wording, spacing and filter
 * choices, and the provider handed to the base class supplies the list. The provider's
 * open-register callback leads back to this screen, which opens the order sheet for editing. What
 * the sheet saves goes to the provider's onSaved.
 */
#include "pages/order/archived_orders_screen.h"

#include <QDialog>
#include <QPointer>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "provider/auth_provider.h"
#include "provider/order_list_screen_provider.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/orders/new_order_widget.h"

namespace zunaro {
namespace {

OrderListScreenLook archivedLook() {
  OrderListScreenLook look;
  look.title = QStringLiteral("Pedidos Arquivados");
  look.errorText = QStringLiteral("Não foi possível carregar os pedidos, deseja tentar novamente?");
  look.errorButton = QStringLiteral("Tentar novamente");
  look.emptyText = QStringLiteral("Nenhum pedido arquivado encontrado");
  look.emptyAsError = true;
  look.retryFromFirstPage = false;
  look.hidePaymentMethodFilter = true;
  look.mainAxisSpacing = 0;
  look.crossAxisSpacing = 0;
  return look;
}

}  // namespace

// The services callback keeps a reference to the scope and runs at each opening of the sheet, so
// the scope must outlive the screen.
ArchivedOrdersScreen::ArchivedOrdersScreen(AppScope& scope, QWidget* parent)
    : ArchivedOrdersScreen(
          new ArchivedOrdersScreenProvider(OrderListScreen::depsFrom(scope)),
          &scope.get<Feedback>(), [&scope] { return NewOrderWidget::services(scope); },
          toolbarFrom(scope), parent) {
  setCardSession(scope.authProvider());
}

ArchivedOrdersScreen::ArchivedOrdersScreen(ArchivedOrdersScreenProvider* provider,
                                           Feedback* feedback, SheetServices sheetServices,
                                           ToolbarDeps toolbar, QWidget* parent)
    : OrderListScreen(provider, archivedLook(), feedback, toolbar, parent),
      sheetServices_(std::move(sheetServices)) {
  setObjectName(QStringLiteral("ArchivedOrdersScreen"));
  provider->setOpenRegister([this](const Order& order) { openRegister(order); });
}

QDialog* ArchivedOrdersScreen::registerSheet() const {
  return sheet_;
}

ArchivedOrdersScreenProvider& ArchivedOrdersScreen::provider() const {
  // The downcast holds because the constructor accepts only this provider type and passes that
  // same object to the base.
  return static_cast<ArchivedOrdersScreenProvider&>(listProvider());
}

void ArchivedOrdersScreen::openRegister(const Order& order) {
  // The sheet's callback may run after the provider is gone, so it holds a guarded pointer and
  // drops the result once that is null. Without a services callback the sheet gets
  // default-constructed services.
  QPointer<ArchivedOrdersScreenProvider> holder(&provider());
  // An edit never opens the order after saving; the saved order takes its
  // card's place whatever its state now.
  sheet_ = NewOrderWidget::open(
      this, QStringLiteral("Editar Pedido"),
      sheetServices_ ? sheetServices_() : NewOrderWidgetProvider::Services{}, true,
      [holder](std::optional<Order> saved, bool) {
        if (holder) holder->onSaved(saved);
      },
      order);
}

}  // namespace zunaro
