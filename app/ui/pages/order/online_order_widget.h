#pragma once

#include <QPointer>
#include <QWidget>

#include "models/order.h"
#include "pages/order/order_tab_body.h"
#include "provider/online_order_widget_provider.h"
#include "widgets/orders/order_board_deps.h"

namespace zunaro {

class ButtonApp;
class ClientFilterWidget;
class DefaultSkeleton;

// Page 2 of the dashboard's order board: the online-menu orders waiting to
// be accepted as a grid of order cards, with a client filter and a search.
// It reads its holder (owned by the dashboard) and forwards what the user
// does.
class OnlineOrderWidget : public OrderTabWidget {
  Q_OBJECT

 public:
  // board: the order view, the sheets and toasts, the cards' session.
  OnlineOrderWidget(OnlineOrderWidgetProvider* holder, OrderBoardDeps board,
                    QWidget* parent = nullptr);

  ClientFilterWidget* clientFilter() const { return clientFilter_; }
  ButtonApp* searchButton() const { return searchButton_; }
  DefaultSkeleton* skeleton() const { return skeleton_; }

  // A card's menu choice: "inactivate" (decline) or "update".
  void onOpenMenu(const Order& order, const QString& value);
  void declineOrderModal(const Order& order);
  void openRegister(const Order& order);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  void rebuildSkeleton();

  QPointer<OnlineOrderWidgetProvider> holder_;
  ClientFilterWidget* clientFilter_{};
  ButtonApp* searchButton_{};
  QWidget* skeletonPage_{};
  DefaultSkeleton* skeleton_{};
  int skeletonColumns_{0};
};

}  // namespace zunaro
