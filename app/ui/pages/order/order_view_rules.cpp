/*
 * Decides what the order view offers from the order's state, the measured width and a permission
 * callback, keeping nothing between calls. Bar and grid results are plain entries naming an
 * action, a text key and an icon, so no widget is touched here. An action that does not apply is
 * left out or kept as disabled, depending on the rule.
 */
#include "pages/order/order_view_rules.h"

namespace zunaro {

OrderViewRules::Body OrderViewRules::chooseBody(bool loading, bool hasError, const Order& order,
                                                int width) {
  // The order of the tests is the priority: a reload hides an earlier error, and a pending waiter
  // call comes before a closed table. At width 699 the result is narrow, at 700 normal. A closed
  // order that is not a table passes the table test and goes by width.
  if (loading) return Body::loading;
  if (hasError) return Body::error;
  if (order.waiterCallPending) return Body::waiterCall;
  if (!order.isOpen && order.orderType == OrderTypeEnum::table) return Body::closedTable;
  if (width < kNarrowWidth) return Body::narrow;
  return Body::normal;
}

QList<OrderViewRules::TopBarEntry> OrderViewRules::topBarEntries(const Order& order,
                                                                 const Permission& can) {
  QList<TopBarEntry> entries;
  // A locked order gets one lock entry: a working unlock with the permission, else a disabled one
  // that only tells why.
  if (order.isLocked) {
    if (can(QStringLiteral("unlock_printed_order"))) {
      entries.append(
          {TopAction::unlock, QStringLiteral("desbloquear_pedido"), QStringLiteral("lock"), true});
    } else {
      entries.append({TopAction::locked, QStringLiteral("pedido_bloqueado_impressao"),
                      QStringLiteral("lock"), false});
    }
  }
  entries.append({TopAction::refresh, QStringLiteral("atualizar"), QString(), true});
  entries.append(
      {TopAction::shortcuts, QStringLiteral("atalhos"), QStringLiteral("keyboard"), true});
  // Decline excludes tables and closing requires one, so the two never appear together.
  if (!order.closeDate && order.origin == QLatin1String("online_menu") && !order.isCanceled() &&
      order.orderType != OrderTypeEnum::table) {
    entries.append(
        {TopAction::decline, QStringLiteral("cancelar"), QStringLiteral("cancel"), true});
  }
  if (order.isOpen && order.orderType == OrderTypeEnum::table && order.items.empty()) {
    entries.append({TopAction::closeTable, QStringLiteral("fechar"), QStringLiteral("lock"), true});
  }
  return entries;
}

QList<OrderViewRules::GridEntry> OrderViewRules::gridEntries(const Order& order,
                                                             const Permission& can) {
  const bool locked = !order.canChange();
  QList<GridEntry> entries;
  // The scheme given here is provisional; the loop at the end sets it by final position.
  auto add = [&](GridAction action, const char* key, const char* icon, bool disabled) {
    entries.append({action, QString::fromUtf8(key), QString::fromUtf8(icon), disabled,
                    ButtonColorScheme::primary});
  };
  if (can(QStringLiteral("archive_order"))) {
    add(GridAction::archive, order.archived ? "desarquivar" : "arquivar", "archive", locked);
  }
  add(GridAction::delivery, "entrega", "checklist", locked);
  add(GridAction::print, "imprimir", "print", false);
  if (can(QStringLiteral("apply_discount")))
    add(GridAction::discount, "descontos", "discount", locked);
  if (can(QStringLiteral("change_service_percentage_order"))) {
    add(GridAction::percentage, "porcentagem_servico_abreviado", "percent", locked);
  }
  add(GridAction::split, "dividir", "call_split", locked);
  if (can(QStringLiteral("change_artistic_couvert_order"))) {
    add(GridAction::couvert, "couvert", "music_note", locked);
  }
  add(GridAction::options, "opcoes", "more_vert", false);
  // Left column primary, right column tertiary, by position among those shown.
  for (int i = 0; i < entries.size(); ++i) {
    // With none of the four permissions the list is delivery, print, split, options: indexes 0 and
    // 2 are primary, 1 and 3 tertiary.
    entries[i].scheme = i % 2 == 0 ? ButtonColorScheme::primary : ButtonColorScheme::tertiary;
  }
  return entries;
}

QStringList OrderViewRules::tabKeys(const Permission& can) {
  QStringList keys{QStringLiteral("itens"), QStringLiteral("resumo")};
  // Appended last, so its index is 2, which is kAuditLogTab.
  if (can(QStringLiteral("view_order_audit_logs"))) keys.append(QStringLiteral("registro_de_logs"));
  return keys;
}

bool OrderViewRules::mayDelete(const Order& order, const OrderItem& item, bool useKds,
                               const Permission& can) {
  if (!order.canChange()) return false;
  // The block counts only when the KDS is in use; otherwise a changeable order is enough.
  if (useKds && item.isBlockedByKds()) return can(QStringLiteral("delete_order_item_locked_kds"));
  return true;
}

bool OrderViewRules::hasUnsentLines(const Order& order) {
  // A line without a ticketId counts as unsent; an order with no lines gives false.
  for (const OrderItem& item : order.items) {
    if (!item.ticketId) return true;
  }
  return false;
}

}  // namespace zunaro
