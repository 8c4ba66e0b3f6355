/*
 * Builds the tab for waiting online orders: a filter card, then a grid, skeleton, empty or error
 * page picked from the holder's state. State flows one way: the holder's changed signal leads to
 * refresh, which hands the flags and orders to showState. What the user does flows back through
 * callbacks into the holder. Most of these hold it in a QPointer and test it first, so a holder
 * that is gone turns them into no-ops. Declining or editing an order opens a sheet or the order
 * view, whose own callback reports the result to the holder.
 */
#include "pages/order/online_order_widget.h"
#include "pages/order/order_tab_body.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>
#include <vector>

#include "feedback/feedback.h"
#include "pages/order/table_pending_order_empty_body.h"
#include "provider/online_order_widget_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/order_utils/order_axis_utils.h"
#include "utils/order_utils/order_utils.h"
#include "widgets/clients/client_filter_widget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/default_skeleton.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/scroll_load_more.h"
#include "widgets/kit/search_box.h"
#include "widgets/orders/order_grid_model.h"
#include "widgets/orders/order_grid_view.h"
#include "widgets/kit/holder_view.h"

namespace zunaro {
namespace {

// The label starts without a parent; it gets one when the layout it is added to becomes part of a
// widget's layout.
QLabel* fieldLabel(const QString& text) {
  auto* label = new QLabel(text);
  label->setFont(KitPainting::font(14, 600));
  return label;
}

}  // namespace

OnlineOrderWidget::OnlineOrderWidget(OnlineOrderWidgetProvider* holder, OrderBoardDeps board,
                                     QWidget* parent)
    : OrderTabWidget(std::move(board), "OnlineOrderWidget", parent), holder_(holder) {
  QVBoxLayout* column = column_;
  // Copied into the callbacks below, so each one notices by itself when the holder has been
  // destroyed.
  QPointer<OnlineOrderWidgetProvider> guarded = holder_;

  // Filter card: clients on the left, the name search on the right; only
  // the button searches.
  auto* filterRow = new QWidget;
  auto* halves = new QHBoxLayout(filterRow);
  halves->setContentsMargins(14, 10, 14, 12);
  halves->setSpacing(16);

  auto* left = new QVBoxLayout;
  left->setSpacing(6);
  left->addWidget(fieldLabel(Translations::tr("cliente")));
  ClientFilterWidget::Options clients;
  clients.hint = Translations::tr("toque_para_selecionar");
  // Starting from the holder's filter keeps the widget in step with a client choice made before
  // this tab was built.
  if (holder_->filter().clients()) clients.initial = *holder_->filter().clients();
  clients.onSelect = [guarded](std::vector<Client> chosen) {
    if (guarded) guarded->setFilterClients(std::move(chosen));
  };
  clients.deps = board_.clientList;
  clientFilter_ = new ClientFilterWidget(std::move(clients), filterRow);
  left->addWidget(clientFilter_);
  // Takes up spare height, so the label and the client box stay at the top if the other half is
  // taller.
  left->addStretch(1);
  // Both halves have stretch 1 and share the width evenly. A row 1000 wide loses 28 to margins and
  // 16 to spacing, which leaves 478 for each half, as long as their minimum sizes allow it.
  halves->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  right->setSpacing(6);
  right->addWidget(fieldLabel(Translations::tr("descricao")));
  auto* searchRow = new QHBoxLayout;
  searchRow->setSpacing(10);
  // One call yields both the search provider and its box; both go into members inherited from the
  // base class.
  const OrderTabNameSearch search = orderTabNameSearch(guarded, feedback(), this, filterRow);
  searchProvider_ = search.provider;
  searchBox_ = search.box;
  searchRow->addWidget(searchBox_, 1);
  ButtonApp::Options button;
  button.text = Translations::tr("buscar");
  button.height = 42;
  button.padding = QMargins(22, 0, 22, 0);
  // The filter is read at the moment of the press, so clients chosen since the last search are
  // part of this one.
  button.onPressed = [guarded] {
    if (guarded) fireAndForget(guarded->searchFilter(guarded->filter()));
  };
  searchButton_ = new ButtonApp(std::move(button), filterRow);
  searchButton_->setObjectName(QStringLiteral("onlineSearchButton"));
  searchRow->addWidget(searchButton_);
  right->addLayout(searchRow);
  halves->addLayout(right, 1);

  addFilterCard(column, filterRow, QStringLiteral("onlineFilterCard"));

  OrderCardCallbacks callbacks;
  callbacks.onOrderReturned = [guarded](const Order& order) {
    if (guarded) guarded->checkAfterOpen(order);
  };
  callbacks.onMenuSelected = [this](const Order& order, const QString& value) {
    onOpenMenu(order, value);
  };
  // Table orders are only accepted or declined in the order view.
  callbacks.hasMenu = [](const Order& order) { return order.orderType != OrderTypeEnum::table; };
  makeGrid(QStringLiteral("onlineGrid"), std::move(callbacks), guarded);

  // The skeleton is made again whenever the grid's shape changes.
  skeletonPage_ = new QWidget(this);
  skeletonPage_->setObjectName(QStringLiteral("onlineSkeletonPage"));
  // This layout lives as long as the page, while the skeleton inside it is swapped by
  // rebuildSkeleton.
  auto* skeletonColumn = new QVBoxLayout(skeletonPage_);
  skeletonColumn->setContentsMargins(0, 0, 0, 0);
  // "Try again" asks for the same page again. A pull keeps the search and
  // clients in force; the load stops the new-order sound as every load does.
  addPages(skeletonPage_, holderAction(holder_.data(), &OnlineOrderWidgetProvider::loadItems),
           new TablePendingOrderEmptyBody(this), [guarded] {
             if (guarded) fireAndForget(guarded->reload());
           });

  rebuildSkeleton();
  connect(holder_, &NotifierDefault::changed, this, &OnlineOrderWidget::refresh);
  // The signal tells only of later changes, so the state the holder already has is shown by hand
  // once.
  refresh();
}

// Called from the constructor and at each resize. It returns early while the column count stays
// the same, so dragging the window edge makes a new skeleton only when a column is gained or lost.
void OnlineOrderWidget::rebuildSkeleton() {
  // The skeleton takes the grid's shape: its columns and its cells.
  const int columns = OrderAxisUtils::axisCount(std::max(width(), 1));
  if (skeleton_ && columns == skeletonColumns_) return;
  skeletonColumns_ = columns;
  DefaultSkeletonOptions options;
  options.crossAxisCount = columns;
  // Two rows of placeholders: 4 columns give 8 cards.
  options.itemCount = columns * 2;
  options.spacing = OrderGridView::kGap;
  options.childAspectRatio = 1 / 1.1;
  auto* skeleton = new DefaultSkeleton(options, skeletonPage_);
  skeleton->setObjectName(QStringLiteral("onlineSkeleton"));
  // Cut to the space there is: the cards must not make the window taller.
  skeleton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  if (skeleton_) {
    skeletonPage_->layout()->replaceWidget(skeleton_, skeleton);
    delete skeleton_;
  } else {
    skeletonPage_->layout()->addWidget(skeleton);
  }
  // A child added to a parent that is already visible stays hidden until it is shown.
  skeleton->show();
  // Stored last, because the swap above still needs the old pointer.
  skeleton_ = skeleton;
}

void OnlineOrderWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  rebuildSkeleton();
}

// The flags are plain booleans matched by position: loading, failed, loading more. Swapping two
// would still compile and show the wrong page.
void OnlineOrderWidget::refresh() {
  if (!holder_) return;
  showState({holder_->isLoading(), holder_->hasError(), holder_->isLoadingMore()},
            holder_->orders());
}

// Values other than the two below do nothing. The lambda captures the arguments by reference, so
// it must run before this method returns.
void OnlineOrderWidget::onOpenMenu(const Order& order, const QString& value) {
  toastWhatFails(
      feedback(),
      [&] {
        if (value == QStringLiteral("inactivate")) {
          declineOrderModal(order);
        } else if (value == QStringLiteral("update")) {
          openRegister(order);
        }
      },
      std::nullopt);
}

void OnlineOrderWidget::declineOrderModal(const Order& order) {
  toastWhatFails(
      feedback(),
      [&] {
        // The callback does not capture this widget, only the guarded holder, the sheet pointer
        // and a copy of the order.
        QPointer<OnlineOrderWidgetProvider> guarded = holder_;
        // The sheet closes itself only through us, after a decline.
        auto sheet = std::make_shared<QPointer<QDialog>>();
        // The sheet stays open after this method returns, when the caller's reference may no
        // longer be valid. The callback uses this copy and ignores the order it is given.
        const Order declined = order;
        *sheet = OrderUtils::declineOrderModal(
            board_, this,
            [guarded, sheet, declined](const Order&) {
              if (guarded) guarded->onDeclined(declined);
              if (*sheet) (*sheet)->accept();
            },
            order);
      },
      ToastOverlayTypeEnum::error);
}

void OnlineOrderWidget::openRegister(const Order& order) {
  toastWhatFails(
      feedback(),
      [&] {
        // The sound stops as soon as the user goes to the order, before the order view opens.
        if (holder_) holder_->stopNotifySong();
        QPointer<OnlineOrderWidgetProvider> guarded = holder_;
        Feedback* shown = feedback();
        // With the holder gone the whole callback is skipped, including the reopening. Otherwise
        // the holder hears of the save first, and the order is opened again only if that was asked
        // for and a saved order came back.
        OrderUtils::OnSave onSave = [guarded, shown](std::optional<Order> saved, bool openAfter) {
          if (!guarded) return;
          guarded->onRegisterSaved(saved);
          // What the order view hands back from here is not applied.
          if (openAfter && saved && shown) fireAndForget(OrderUtils::openOrder(*shown, 0, *saved));
        };
        OrderUtils::openRegister(board_, true, this, std::move(onSave), order, order.orderType,
                                 true);
      },
      ToastOverlayTypeEnum::error);
}

}  // namespace zunaro
