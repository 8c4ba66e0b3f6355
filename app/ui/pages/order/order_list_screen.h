#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "widgets/kit/toolbar_app.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/list_pages.h"

namespace zunaro {

class AppScope;
class AuthProvider;
class ClosedOrderFilterWidget;
class DefaultSkeleton;
class EmptyPage;
class ErrorPage;
class Feedback;
class LoadingMore;
class OrderGridView;
class OrderListScreenProvider;
class ToolbarApp;
struct OrderListDeps;

// What tells the closed and archived lists apart on screen.
struct OrderListScreenLook {
  QString title;
  QString errorText;
  QString errorButton;
  // Without orders: the empty view with an inbox icon, or (emptyText set
  // with emptyAsError) the error view without a button.
  QString emptyText;
  bool emptyAsError{false};
  // The error view's button starts over from page 1 (else: the same page).
  bool retryFromFirstPage{true};
  bool hidePaymentMethodFilter{false};
  int mainAxisSpacing{2};
  int crossAxisSpacing{6};
};

// The frame both order lists share: the top bar, a centred card at most
// 1200 pixels wide with the filter bar over the body, and the body by the
// holder's state (placeholder grid, error view, orders, empty view) with
// the loading-more row under the grid. The screen reads its holder at every
// change and forwards every action to it.
class OrderListScreen : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxWidth = 1200;
  static constexpr int kSkeletonCards = 30;
  static constexpr double kAspectRatio = 0.8;

  // Columns for the width the body has.
  static int columnsFor(int width);
  // The holder's dependencies from the application's scope.
  static OrderListDeps depsFrom(AppScope& scope);
  static ToolbarDeps toolbarFrom(AppScope& scope);

  OrderListScreenProvider& listProvider() const { return *provider_; }
  ToolbarApp* toolbar() const { return toolbar_; }
  ClosedOrderFilterWidget* filterBar() const { return filterBar_; }
  OrderGridView* grid() const { return grid_; }
  // The cards' permissions and settings follow this session.
  void setCardSession(const AuthProvider* session);
  ErrorPage* errorPage() const { return body_->errorPage(); }
  QWidget* emptyPage() const { return emptyPage_; }
  DefaultSkeleton* skeleton() const { return skeleton_; }
  LoadingMore* loadingMore() const { return loadingMore_; }
  // The body on show.
  QWidget* currentBody() const;
  // The refresh gesture.
  void refreshList();

 protected:
  // The screen takes the holder over.
  OrderListScreen(OrderListScreenProvider* provider, OrderListScreenLook look, Feedback* feedback,
                  ToolbarDeps toolbar, QWidget* parent);
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  void rebuildSkeleton();

  OrderListScreenProvider* provider_{};
  OrderListScreenLook look_;
  ToolbarApp* toolbar_{};
  ClosedOrderFilterWidget* filterBar_{};
  ListPages* body_{};
  QWidget* skeletonHost_{};
  DefaultSkeleton* skeleton_{};
  int skeletonColumns_{0};
  QWidget* emptyPage_{};
  QWidget* gridPage_{};
  OrderGridView* grid_{};
  LoadingMore* loadingMore_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
