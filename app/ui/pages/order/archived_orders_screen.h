#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

#include "pages/order/order_list_screen.h"
#include "provider/new_order_widget_provider.h"

namespace zunaro {

class AppScope;
class ArchivedOrdersScreenProvider;
class Order;

// The route "/order/archived": the company's archived orders of a period,
// which may be opened, edited and deleted.
class ArchivedOrdersScreen : public OrderListScreen {
  Q_OBJECT

 public:
  // What the order sheet of "update" is built with, when it opens.
  using SheetServices = std::function<NewOrderWidgetProvider::Services()>;

  explicit ArchivedOrdersScreen(AppScope& scope, QWidget* parent = nullptr);
  // The screen takes the holder over.
  ArchivedOrdersScreen(ArchivedOrdersScreenProvider* provider, Feedback* feedback,
                       SheetServices sheetServices, ToolbarDeps toolbar, QWidget* parent = nullptr);

  ArchivedOrdersScreenProvider& provider() const;
  // The last order sheet opened by "update" (null once closed).
  QDialog* registerSheet() const;

 private:
  void openRegister(const Order& order);

  SheetServices sheetServices_;
  QPointer<QDialog> sheet_;
};

}  // namespace zunaro
