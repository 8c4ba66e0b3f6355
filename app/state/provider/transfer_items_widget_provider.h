#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <vector>

#include "models/order.h"
#include "provider/notifier_default.h"
#include "provider/order_view_screen_provider.h"
#include "provider/paged_list_loader.h"
#include "provider/order_dialog_deps.h"

namespace zunaro {

// What the transfer dialog works with besides the client and the toasts.
struct TransferItemsDeps {
  OrderDialogDeps dialog;
  // The cancelable loading dialog shown while the transfer runs.
  OrderViewShowLoading showLoading{};
  // Loads the origin order again when the transfer's outcome is unknown on
  // this side (no origin in the reply, a dismissed or lost request).
  std::function<void()> reloadOrder{};
};

// The state of the transfer dialog: the other open orders (paged, searched
// by name) and the transfer of the chosen lines to one of them. The origin
// order is never listed.
class TransferItemsWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnTransfer = std::function<void(Order origin)>;

  static constexpr int kPerPage = 45;

  // Loads nothing by itself.
  TransferItemsWidgetProvider(QList<qint64> ids, OnTransfer callback, Order origin,
                              TransferItemsDeps deps, QObject* parent = nullptr);

  const Order& origin() const { return origin_; }
  const QList<qint64>& ids() const { return ids_; }
  const QString& search() const { return search_; }
  const std::vector<Order>& orders() const { return orders_; }
  bool isTransferring() const { return transferring_; }

  // The first page anew (reset), or the next one when there is one and none
  // is loading. A reply overtaken by a later load is dropped.
  [[nodiscard]] QCoro::Task<void> loadOrders(bool reset = false);
  [[nodiscard]] QCoro::Task<void> searchByName(QString text);
  // Asks "confirmar_transferencia_msg" and transfers when confirmed.
  [[nodiscard]] QCoro::Task<void> confirmTransfer(Order destination);
  // Ignored while a transfer runs.
  [[nodiscard]] QCoro::Task<void> transferTo(Order destination);

  // The list request's body for a page and a search text.
  static Json listBody(int page, const QString& search);

  // The dialog closed: a page still on its way changes nothing.
  void dispose() override;

 private:
  void reload();
  void applyPage(QList<Order> rows, bool replace);

  QList<qint64> ids_;
  OnTransfer callback_;
  Order origin_;
  TransferItemsDeps deps_;
  QString search_;
  bool transferring_{false};
  std::vector<Order> orders_;
  PagedListLoader<Order> loader_;
};

}  // namespace zunaro
