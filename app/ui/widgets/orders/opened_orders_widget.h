#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

#include "models/order.h"
#include "provider/opened_orders_widget_provider.h"
#include "widgets/kit/kit_floating_button.h"
#include "widgets/kit/list_pages.h"
#include "widgets/orders/order_board_deps.h"

class QLabel;
class QTimer;
class QVBoxLayout;

namespace zunaro {

class AuthProvider;
class BatchModeBar;
class ButtonApp;
class Feedback;
class FocusNode;
class InputApp;
class LoadingMore;
class OfflineDataBanner;
class OpenedOrdersCardActions;
class OrderGridView;
class PullToRefresh;
class TextEditingController;

// The dashboard's open orders tab: the offline banner, the filter bar, the
// batch-mode bar, the grid of order cards (or its skeleton, error or empty
// page) and the floating quick sale and new order buttons. It renders its
// holder and forwards every action to it; the card actions that open a
// dialog are its OpenedOrdersCardActions.
//
// A hidden key listener takes the scanner's keystrokes whenever nothing
// else holds the keyboard: the search field keeps them while it has focus.
class OpenedOrdersWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSkeletonCards = 30;
  static constexpr int kSkeletonWidth = 700;
  static constexpr int kErrorWidth = 600;
  static constexpr int kEmptyWidth = 650;
  static constexpr int kRefocusDelayMs = 100;

  // The holder must outlive the view (the dashboard owns both with the
  // page); the board's feedback must be set; its session may be null (no
  // session: nothing is permitted).
  OpenedOrdersWidget(OpenedOrdersWidgetProvider* holder, OrderBoardDeps board,
                     QWidget* parent = nullptr);
  ~OpenedOrdersWidget() override;

  OpenedOrdersWidgetProvider* holder() const { return holder_; }
  // The page shown: the skeleton, the error or empty page, or the grid.
  ListPage body() const { return pages_->shownPage(); }
  ListPages* pages() const { return pages_; }
  OrderGridView* grid() const { return grid_; }
  QWidget* keyListener() const { return keyListener_; }
  InputApp* searchField() const { return search_; }
  BatchModeBar* batchBar() const { return batchBar_; }
  // Null while the banner is not shown.
  OfflineDataBanner* offlineBanner() const { return banner_; }
  KitFloatingButton* quickSaleButton() const { return quickSale_; }
  KitFloatingButton* newOrderButton() const { return newOrder_; }
  ButtonApp* kdsButton() const { return kds_; }
  QTimer* refocusTimer() const { return refocus_; }
  PullToRefresh* pullToRefresh() const { return pull_; }

  // The card actions (the card's menu, the sheets and dialogs they open).
  OpenedOrdersCardActions* actions() const { return actions_; }

  // The banner's text for the time the data shown was fetched.
  static QString offlineMessage(const std::optional<QDateTime>& cachedAt);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();
  void refreshBanner();
  // The floating quick sale and new order buttons.
  void refreshActions();
  void refreshBody();
  void refreshCallbacks();
  void applyEdit(const ListEdit& edit);
  void placeFloatingButtons();
  void onFocusChanged(QWidget* old, QWidget* now);
  void takeFocusBack();
  void openKds();
  QWidget* buildFilterBar();
  QWidget* buildSkeleton();
  QWidget* buildError();
  QWidget* buildEmpty();
  QWidget* buildGrid();

  QPointer<OpenedOrdersWidgetProvider> holder_;
  OrderBoardDeps board_;
  Feedback& feedback_;
  const AuthProvider* auth_{};
  OpenedOrdersCardActions* actions_{};
  QWidget* keyListener_{};
  QWidget* content_{};
  QVBoxLayout* column_{};
  OfflineDataBanner* banner_{};
  QString bannerText_;
  TextEditingController* searchText_{};
  FocusNode* searchFocus_{};
  InputApp* search_{};
  ButtonApp* kds_{};
  BatchModeBar* batchBar_{};
  ListPages* pages_{};
  OrderGridView* grid_{};
  LoadingMore* loadingMore_{};
  PullToRefresh* pull_{};
  KitFloatingButton* quickSale_{};
  KitFloatingButton* newOrder_{};
  QTimer* refocus_{};
  bool callbacksForSelecting_{false};
  bool callbacksSet_{false};
  bool focusedOnce_{false};
};

}  // namespace zunaro
