#pragma once

#include <QPointer>
#include <QWidget>

#include "models/order.h"
#include "pages/order/order_tab_body.h"
#include "widgets/kit/simple_skeleton.h"
#include "provider/tables_order_widget_provider.h"
#include "widgets/orders/order_board_deps.h"

namespace zunaro {

class ButtonApp;
class KitFloatingButton;

// Page 1 of the dashboard's order board: the free tables as a grid of order
// cards, a search by name, and a floating button that adds a table. It reads
// its holder (owned by the dashboard) and forwards what the user does.
class TablesOrderWidget : public OrderTabWidget {
  Q_OBJECT

 public:
  static constexpr int kColumnGap = 4;
  static constexpr int kRowGap = 0;

  // board: the order view, the sheets and toasts, the cards' session.
  TablesOrderWidget(TablesOrderWidgetProvider* holder, OrderBoardDeps board,
                    QWidget* parent = nullptr);

  QWidget* searchButton() const { return searchButton_; }
  KitFloatingButton* addButton() const { return addButton_; }
  QWidget* skeleton() const { return skeletonArea_; }

  // The new or edit table sheet; no order: a new table.
  void openRegister(std::optional<Order> order = std::nullopt, int index = -1);
  // A card's menu choice: "delete" or "update".
  void popUpMenuClick(const Order& order, int index, const QString& value);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  void placeAddButton();

  QPointer<TablesOrderWidgetProvider> holder_;
  QWidget* searchButton_{};
  SimpleSkeleton* skeleton_{};
  QWidget* skeletonArea_{};
  KitFloatingButton* addButton_{};
};

}  // namespace zunaro
