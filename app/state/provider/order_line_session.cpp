/*
 * Copies the company settings, permissions and preferences the order line widgets need out of the
 * signed-in user into plain flags. The result is a snapshot: a permission or preference changed
 * later shows only after from() is called again. The feedback pointer is stored as given and not
 * owned, so it must outlive the session's use.
 */
#include "provider/order_line_session.h"

#include "provider/auth_provider.h"

namespace zunaro {

OrderLineSession OrderLineSession::from(const AuthProvider& auth, Feedback* feedback) {
  OrderLineSession session;
  const User& user = auth.user();
  session.useKds = user.company.configuration.useKds;
  session.individualPrinting = user.company.configuration.individualPrinting;
  session.editOrderItem = auth.hasAdminPermission(QStringLiteral("edit_order_item"));
  session.changeOrderItemPrice = auth.hasAdminPermission(QStringLiteral("change_order_item_price"));
  session.deleteOrderItemAdditional =
      auth.hasAdminPermission(QStringLiteral("delete_order_item_additional"));
  session.deleteOrderItemLockedKds =
      auth.hasAdminPermission(QStringLiteral("delete_order_item_locked_kds"));
  session.launchRetroactiveOrder =
      auth.hasAdminPermission(QStringLiteral("launch_retroactive_order"));
  session.hideEditOrderButton = user.preferences.hideEditOrderButton;
  session.hideRetroactiveFields = user.preferences.hideRetroactiveFields;
  session.feedback = feedback;
  return session;
}

}  // namespace zunaro
