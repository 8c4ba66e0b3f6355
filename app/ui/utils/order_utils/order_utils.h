#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "utils/print/print_context.h"
#include "models/order.h"
#include "widgets/orders/order_board_deps.h"
#include "utils/enum/order_type_enum.h"

class QDialog;
class QWidget;

namespace zunaro {

class Feedback;
class UrlLauncherPlugin;

// The order board's shared openers: the order view, the order sheet, the
// decline sheet, the delete confirmation, the client message dialog and the
// address links. Every failure ends in an error toast, never with the caller.
class OrderUtils {
 public:
  // The form's report after saving: the saved order and whether to open it;
  // no order when the server saved without answering one (reload the list).
  using OnSave = std::function<void(std::optional<Order> order, bool openOrder)>;
  using OnUpdate = std::function<void(const Order& order, int position)>;

  // The arguments of the order view's route: {"id", "order"}, or
  // {"order", "readOnly": true} for a deleted order.
  static QVariantMap orderRouteArguments(const Order& order);
  // Opens the order view and waits until it closes; an Order handed back
  // goes to onUpdate with the position. Anything else is ignored.
  [[nodiscard]] static QCoro::Task<void> openOrder(Feedback& feedback, int position, Order order,
                                                   OnUpdate onUpdate = {});

  // The new/edit order sheet ("novo_pedido" without an order, else
  // "alterar_pedido"); not dismissed by a tap outside. tableDisabled: the
  // open orders tab, where tables are made in the tables tab.
  static QDialog* openRegister(const OrderBoardDeps& openers, bool canChange, QWidget* context,
                               OnSave onSave, std::optional<Order> order,
                               std::optional<OrderTypeEnum> initialType = std::nullopt,
                               bool tableDisabled = false);
  // The decline sheet; onCancelOrder runs with the declined order.
  static QDialog* declineOrderModal(const OrderBoardDeps& openers, QWidget* context,
                                    std::function<void(const Order&)> onCancelOrder,
                                    const Order& order);
  // The delete confirmation over the navigator's context (nothing without
  // one); a confirmation runs onConfirm with the position.
  static void alertDelete(Feedback& feedback, int position, const Order& order,
                          std::function<void(int)> onConfirm);
  // The chat dialog for the order's client over `context`'s window; the
  // details are the order's receipt text in the print context given then.
  static void onCallClient(QWidget* context, Feedback& feedback, const Order& order,
                           UrlLauncherPlugin* launcher, std::function<PrintContext()> print);

  struct MapLinks {
    QUrl mapSearch;
    QUrl navigation;
  };
  // The two address links, the address trimmed and percent-encoded; nothing
  // for a blank address. Origins without a trailing slash.
  static std::optional<MapLinks> mapLinks(const QString& address, const QString& mapSearchOrigin,
                                          const QString& navigationOrigin);
  // The deployment's origins (ZUNARO_MAP_SEARCH_ORIGIN and
  // ZUNARO_NAVIGATION_ORIGIN in the environment win).
  static QString mapSearchOrigin();
  static QString navigationOrigin();
  // The dialog offering both links; nothing for a blank address.
  // The launcher opens the chosen link (none: an error toast).
  static void openAddressInMap(Feedback& feedback, UrlLauncherPlugin* launcher,
                               const QString& address);
};

}  // namespace zunaro
