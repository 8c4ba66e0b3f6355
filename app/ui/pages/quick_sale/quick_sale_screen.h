#pragma once

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <functional>

#include "pages/quick_sale/quick_sale_product_chooser.h"
#include "utils/json.h"
#include "widgets/clients/client_list_deps.h"
#include "provider/order_line_session.h"
#include "widgets/kit/toolbar_app.h"

class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QTimer;

namespace zunaro {

class Api;
class AppScope;
class ButtonApp;
class EmptyPage;
class Feedback;
class KitDialog;
class OrderItemsList;
class OrdersCardItem;
class QuickSaleScreenProvider;
class ToolbarApp;

// What the quick sale reads of the session and how it leaves.
struct QuickSaleSession {
  // The signed-in user's permission aliases.
  std::function<bool(const QString& alias)> can{};
  // The company configuration's `payment_method_required`.
  std::function<bool()> paymentMethodRequired{};
  // The line cards, the edit sheet and the close date field.
  OrderLineSession lineSession{};
  // What the client picker uses (the company's clients).
  ClientListDeps clientList{};
  // Puts the named route in place of the screen; unset: the navigator's
  // replacement, or the feedback's route without a navigator.
  std::function<void(const QString& route, const QVariantMap& arguments)> replaceRoute{};
  // The alert of a refused reply; unset: the application's alert.
  std::function<void(const Json& reply)> replyErrors{};
  // What the top bar follows.
  ToolbarDeps toolbar{};
};

// The route "order/quickSale": the counter sale's cart of line cards with
// its total, "adicionar_mais" and "cobrar"; an empty page while the cart is
// empty. The product picker opens by itself after the first frame when the
// cart is empty. Leaving the screen drops the cart.
class QuickSaleScreen : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kColumnWidth = 1000;

  // The route: the session, services and feedback of the scope.
  QuickSaleScreen(AppScope& scope, QuickSaleProductChooser chooser, QWidget* parent = nullptr);
  QuickSaleScreen(Api& api, Feedback& feedback, QuickSaleSession session,
                  QuickSaleProductChooser chooser, QWidget* parent = nullptr);
  ~QuickSaleScreen() override;

  QuickSaleScreenProvider& provider() const { return *provider_; }

  // Parts, for tests.
  ToolbarApp* toolbar() const { return toolbar_; }
  EmptyPage* emptyPage() const { return empty_; }
  bool showsEmptyPage() const;
  OrderItemsList* itemsList() const { return list_; }
  QList<OrdersCardItem*> cards() const;
  QLabel* totalValue() const { return total_; }
  ButtonApp* addMoreButton() const { return addMore_; }
  ButtonApp* chargeButton() const { return charge_; }
  // The payment sheet while it is open.
  KitDialog* paymentSheet() const;
  // Whether the cards still wait for the holder's latest change.
  bool refreshPending() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build();
  void refresh();
  QWidget* makeCard(const OrderItem& item, int index, QWidget* parent);

  QuickSaleSession session_;
  Feedback& feedback_;
  QuickSaleProductChooser chooser_;
  QuickSaleScreenProvider* provider_{};
  ToolbarApp* toolbar_{};
  QHBoxLayout* column_{};
  QStackedWidget* stack_{};
  EmptyPage* empty_{};
  QWidget* cart_{};
  OrderItemsList* list_{};
  QLabel* total_{};
  ButtonApp* addMore_{};
  ButtonApp* charge_{};
  QPointer<KitDialog> sheet_;
  QTimer* pendingRefresh_{};
};

}  // namespace zunaro
