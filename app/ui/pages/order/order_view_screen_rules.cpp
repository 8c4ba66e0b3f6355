/*
 * Settles what the order view shows for a given order, set of permissions and width, and builds
 * the message pages that take the place of the normal body. The static rules read only their
 * arguments and keep no state, so they can be called again at each refresh. makeMessagePage is the
 * part that creates widgets: it reads the holder and the session, picks the text and button for
 * the state, and ties the button to an operation of the holder. That choice is made once, while
 * building, so a page has to be made again when the order's state changes.
 */
#include "pages/order/order_view_screen.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "feedback/feedback.h"
#include "interface/platform_plugins.h"
#include "interface/plugin_directory.h"
#include "main/app_scope.h"
#include "pages/mobile/mobile_page.h"
#include "pages/order/audit_logs_tab_widget.h"
#include "pages/order/order_items_list.h"
#include "pages/order/order_view_dialogs.h"
#include "pages/order/order_view_print_sheet.h"
#include "pages/order/order_view_screen_look.h"
#include "pages/order/order_view_pager.h"
#include "provider/audit_logs_tab_provider.h"
#include "provider/auth_provider.h"
#include "singleton/cache_config_app.h"
#include "utils/image_cache_manager.h"
#include "provider/dashboard_streams.h"
#include "provider/order_view_screen_provider.h"
#include "service/api/api.h"
#include "service/api/order_service.h"
#include "service/live/order_websocket_handler.h"
#include "singleton/alerts.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_navigation.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/offline_data_banner.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/order_editing/orders_card_item.h"
#include "provider/accept_or_decline_online_order_widget_provider.h"
#include "widgets/order_view/accept_or_decline_online_order_widget.h"
#include "widgets/order_view/modern_button.h"
#include "widgets/order_view/order_view_details.h"
#include "widgets/order_view/order_summary_receipt_card.h"
#include "widgets/order_view/order_view_tab_bar.h"
#include "widgets/order_view/total_order_widget.h"
#include "widgets/kit/holder_view.h"
#include "main/app_sessions.h"

// What the order view shows, by the rules, and its message pages (error,
// waiter call, cleaning, closed).

namespace zunaro {
namespace {

constexpr int kViewMessageWidth = 600;
const QColor kViewAmberText = QColor::fromRgba(0xFFFF8F00);
const QColor kViewAmberButton = QColor::fromRgba(0xFFFFC107);
const QColor kViewCleaningText = QColor::fromRgba(0xFF232323);
const QColor kViewDeepPurple = QColor::fromRgba(0xFF673AB7);

// A message page whose one button runs a step of the holder.
struct ActionMessage {
  const char* message;
  QColor color;
  const char* image;
  const char* button;
  const char* buttonImage;
  QColor buttonColor;
  // A pointer to a member, not a bound call: a look needs no holder, which comes in only when the
  // button is pressed. The step must take no arguments and return a task.
  QCoro::Task<void> (OrderViewOrderActions::*step)();
};

ErrorPageOptions actionMessageOptions(const ActionMessage& look,
                                      QPointer<OrderViewScreenProvider> holder) {
  ErrorPageOptions options;
  options.maxWidth = kViewMessageWidth;
  options.message = ovText(look.message);
  options.color = look.color;
  options.image = ovIcon(QString::fromLatin1(look.image));
  options.buttonText = ovText(look.button);
  options.buttonImage = ovIcon(QString::fromLatin1(look.buttonImage));
  options.buttonColor = look.buttonColor;
  // The step is copied out of the look, because the look may be a temporary, as it is for the
  // waiter call, and is gone before the button is pressed. The holder is a guarded pointer, so a
  // press after its end does nothing.
  options.onPressed = [holder, step = look.step] {
    if (holder) fireAndForget((holder->orderActions().*step)());
  };
  return options;
}

}  // namespace

// ---- what is shown, by the rules ---------------------------------------------

OrderViewScreen::Body OrderViewScreen::chooseBody(bool loading, bool hasError, const Order& order,
                                                  int width) {
  // The first match wins, so the order of the tests is the priority. A closed table on a narrow
  // screen gives closedTable, not narrow: the width matters only when nothing above has claimed
  // the body.
  if (loading) return Body::loading;
  if (hasError) return Body::error;
  if (order.waiterCallPending) return Body::waiterCall;
  if (!order.isOpen && order.orderType == OrderTypeEnum::table) return Body::closedTable;
  // The limit itself counts as normal: kNarrowWidth - 1 gives narrow, kNarrowWidth gives normal.
  if (width < kNarrowWidth) return Body::narrow;
  return Body::normal;
}

// Refresh and shortcuts are there for every order. Decline needs an order that is not a table and
// closeTable needs a table, so the two exclude each other and the list holds two to four entries.
// A locked, open table without lines gives the lock entry, refresh, shortcuts and closeTable.
QList<OrderViewScreen::TopBarEntry> OrderViewScreen::topBarEntries(const Order& order,
                                                                   const Permission& can) {
  QList<TopBarEntry> entries;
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

// Delivery, print, split and options are there for everyone, the other four by permission, so the
// list has four to eight entries. An order that cannot change keeps its buttons but disables them,
// except print and options.
QList<OrderViewScreen::GridEntry> OrderViewScreen::gridEntries(const Order& order,
                                                               const Permission& can) {
  const bool locked = !order.canChange();
  QList<GridEntry> entries;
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
    // Set after the list is complete, as a missing permission shifts the rest. With archive shown,
    // delivery has index 1 and is tertiary; without archive it moves to index 0 and becomes
    // primary.
    entries[i].scheme = i % 2 == 0 ? ButtonColorScheme::primary : ButtonColorScheme::tertiary;
  }
  return entries;
}

// The order matters: refreshItemsSide adds its pages in this same order and takes a third key as
// the sign that the audit log is allowed.
QStringList OrderViewScreen::tabKeys(const Permission& can) {
  QStringList keys{QStringLiteral("itens"), QStringLiteral("resumo")};
  if (can(QStringLiteral("view_order_audit_logs"))) keys.append(QStringLiteral("registro_de_logs"));
  return keys;
}

// An order that cannot change refuses deletion whatever the permissions. Otherwise only a line
// blocked by the kitchen display asks for the extra permission, and only with useKds set: without
// it a blocked line may be deleted.
bool OrderViewScreen::mayDelete(const Order& order, const OrderItem& item, bool useKds,
                                const Permission& can) {
  if (!order.canChange()) return false;
  if (useKds && item.isBlockedByKds()) return can(QStringLiteral("delete_order_item_locked_kds"));
  return true;
}

// Stops at the first line without a ticket id. An order with no lines gives false, so it counts as
// having nothing to send.
bool OrderViewScreen::hasUnsentLines(const Order& order) {
  for (const OrderItem& item : order.items) {
    if (!item.ticketId) return true;
  }
  return false;
}

// Expects error, waiterCall or closedTable: any other body falls through to the closed-table page.
// The page is a child of the stack but is not added to it as a page here.
QWidget* OrderViewScreen::makeMessagePage(Body body) {
  const Order& order = provider_->order();
  QPointer<OrderViewScreenProvider> holder(provider_);
  if (body == Body::error) {
    ErrorPageOptions options;
    options.maxWidth = kViewErrorWidth;
    // The holder's own message is shown without a button. Only the general message, used when the
    // holder has none, offers to load the order again.
    if (provider_->error()) {
      options.message = *provider_->error();
    } else {
      options.message = ovText("erro_nao_foi_possivel_carregar");
      options.buttonText = ovText("tentar_novamente");
      options.onPressed = holderAction(provider_, &OrderViewScreenProvider::loadOrder);
    }
    auto* page = centredIn(new ErrorPage(options), stack_);
    page->setObjectName(QStringLiteral("orderViewError"));
    return page;
  }

  if (body == Body::waiterCall) {
    auto* page = new QWidget(stack_);
    page->setObjectName(QStringLiteral("orderViewWaiterCall"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(kViewMargin, kViewMargin, kViewMargin, kViewMargin);
    column->setSpacing(kViewMargin);
    auto* totals = new TotalOrderWidget(order, true, [holder](const Order&) {
      if (holder) fireAndForget(holder->orderActions().onChangeStatus());
    });
    totals->setConfiguration(TotalsConfiguration::fromSession(session_.auth));
    // The waiter call's details: no change of attendant from here.
    OrderViewDetails::Options details;
    details.order = order;
    details.isAdmin = can(QString());
    auto* detailsWidget = new OrderViewDetails(std::move(details));
    // connectActions is given references, so both pointers must be set before they are followed.
    // Without them the details are shown unconnected.
    if (session_.api && session_.feedback) {
      detailsWidget->connectActions(*session_.api, *session_.feedback, session_.launcher,
                                    session_.auth);
    }
    totals->setDetails(detailsWidget);
    column->addWidget(centredIn(totals, page));
    totals->setFixedWidth(kViewMessageWidth);
    const ErrorPageOptions options = actionMessageOptions(
        {"solicitado_atendimento", kViewAmberText, "notifications_active", "confirmar", "check",
         kViewAmberButton, &OrderViewOrderActions::confirmWaiterCall},
        holder);
    column->addWidget(centredIn(new ErrorPage(options), page), 1);
    return page;
  }

  // A closed table: clean it first when it needs cleaning, else start serving.
  const QColor tone = KitTheme::brandPalette().l40;
  // A table marked for cleaning offers finishCleaning and not startService, so this page gives no
  // way to start serving until needsCleaning is cleared and the page is made again.
  const ActionMessage look = order.needsCleaning
                                 ? ActionMessage{"mesa_necessita_limpeza",
                                                 kViewCleaningText,
                                                 "cleaning",
                                                 "confirmar_limpeza",
                                                 "check",
                                                 kViewDeepPurple,
                                                 &OrderViewOrderActions::finishCleaning}
                                 : ActionMessage{"mesa_fechada_inicie_atendimento",
                                                 tone,
                                                 "menu",
                                                 "iniciar_atendimento",
                                                 "lock_open",
                                                 tone,
                                                 &OrderViewOrderActions::startService};
  const ErrorPageOptions options = actionMessageOptions(look, holder);
  auto* page = centredIn(new ErrorPage(options), stack_);
  page->setObjectName(QStringLiteral("orderViewClosedTable"));
  return page;
}

}  // namespace zunaro
