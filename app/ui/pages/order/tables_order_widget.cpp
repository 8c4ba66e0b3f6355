/*
 * Puts a name search, a skeleton, a grid and an empty view into the tab frame it inherits, and
 * lets the holder decide what is seen. User actions go to the holder or to the shared order
 * sheets; the holder's change signal then runs refresh(), which hands the loading flags and the
 * tables to the frame. Callbacks that may run later hold the holder through a QPointer and do
 * nothing once it is gone. The constructor must have made the floating button before the first
 * refresh, because refreshing raises it.
 */
#include "pages/order/tables_order_widget.h"
#include "pages/order/order_tab_body.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <vector>

#include "feedback/feedback.h"
#include "provider/tables_order_widget_provider.h"
#include "translations/translations.h"
#include "utils/enum/order_type_enum.h"
#include "utils/fire_and_forget.h"
#include "utils/order_utils/order_utils.h"
#include "widgets/kit/kit_floating_button.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/scroll_load_more.h"
#include "widgets/kit/search_box.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/orders/order_grid_model.h"
#include "widgets/orders/order_grid_view.h"
#include "widgets/kit/holder_view.h"

namespace zunaro {
namespace {

// Distance of the floating button from the edges; placeAddButton() adds 14 more on one axis for
// the scroll bar.
constexpr int kAddButtonMargin = 20;
constexpr int kEmptyWidth = 650;

}  // namespace

TablesOrderWidget::TablesOrderWidget(TablesOrderWidgetProvider* holder, OrderBoardDeps board,
                                     QWidget* parent)
    : OrderTabWidget(std::move(board), "TablesOrderWidget", parent), holder_(holder) {
  QVBoxLayout* column = column_;

  // Filter card: the name search, run by the button beside it.
  auto* filterRow = new QWidget;
  auto* row = new QHBoxLayout(filterRow);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(10);
  // This copy is captured by value in the callbacks below. It turns null when the holder is
  // destroyed, so a late press or reply is dropped instead of reaching a dead object.
  QPointer<TablesOrderWidgetProvider> guarded = holder_;
  const OrderTabNameSearch search = orderTabNameSearch(guarded, feedback(), this, filterRow);
  searchProvider_ = search.provider;
  searchBox_ = search.box;
  row->addWidget(searchBox_, 1);
  ButtonApp::Options button;
  button.width = 45;
  button.height = 45;
  button.radius = 28.0 / 3.0;
  button.icon = KitPainting::icon(QStringLiteral("search"));
  button.iconSize = 24;
  button.textColor = KitTheme::current().surface;
  // The filter is read at the moment of the press, not when the button is built, so the search
  // runs with the holder's current one.
  button.onPressed = [guarded] {
    if (guarded) fireAndForget(guarded->searchFilter(guarded->filter()));
  };
  auto* searchButton = new ButtonApp(std::move(button), filterRow);
  searchButton->setObjectName(QStringLiteral("tablesSearchButton"));
  searchButton_ = searchButton;
  row->addWidget(searchButton);
  addFilterCard(column, filterRow, QStringLiteral("tablesFilterCard"));

  // The rows are cut to the space there is: they must not make the window
  // taller.
  auto* skeletonArea = new QScrollArea(this);
  skeletonArea->setFrameShape(QFrame::NoFrame);
  skeletonArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  skeletonArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Resizable makes the skeleton follow the area's width; with both scroll bars off, whatever does
  // not fit in height is simply clipped.
  skeletonArea->setWidgetResizable(true);
  skeletonArea->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  skeleton_ = new SimpleSkeleton(SimpleSkeleton::standardList());
  skeletonArea->setWidget(skeleton_);
  skeletonArea_ = skeletonArea;

  OrderCardCallbacks callbacks;
  callbacks.onOrderReturned = [guarded](const Order& order) {
    if (guarded) guarded->updateOrder(order);
  };
  // The row is looked up by the order's id when the menu is used, since a position remembered from
  // the card's creation could be outdated after the list changes.
  callbacks.onMenuSelected = [this](const Order& order, const QString& value) {
    popUpMenuClick(order, grid_->orders()->rowOf(order.id), value);
  };
  makeGrid(QStringLiteral("tablesGrid"), std::move(callbacks), guarded);
  grid_->setGaps(kColumnGap, kRowGap);

  // The empty view, 650 wide and centred.
  EmptyPageOptions emptyOptions;
  emptyOptions.title = Translations::tr("nenhuma_mesa_disponivel");
  emptyOptions.message = Translations::tr("nenhuma_mesa_disponivel_descricao");
  emptyOptions.icon = KitIcon::Inbox;
  emptyOptions.buttonText = Translations::tr("novo_registro");
  // Called without arguments, openRegister() gets no order and index -1, which means a new table.
  emptyOptions.onPressed = [this] { openRegister(); };
  auto* empty = new QWidget(this);
  empty->setObjectName(QStringLiteral("tablesEmpty"));
  auto* emptyRow = new QHBoxLayout(empty);
  emptyRow->setContentsMargins(0, 0, 0, 0);
  auto* emptyPage = new EmptyPage(std::move(emptyOptions), empty);
  emptyPage->setFixedWidth(kEmptyWidth);
  emptyRow->addStretch(1);
  emptyRow->addWidget(emptyPage);
  emptyRow->addStretch(1);
  // The search in force stays on a pull: only the paging starts over.
  addPages(skeletonArea_, holderAction(holder_.data(), &TablesOrderWidgetProvider::reload), empty,
           [guarded] {
             if (guarded) fireAndForget(guarded->reload());
           });

  addButton_ =
      new KitFloatingButton([this] { openRegister(); }, Translations::tr("novo_registro"), this);
  addButton_->setObjectName(QStringLiteral("tablesAddButton"));

  // Connected last, then run once by hand: the holder may already have a state whose signal was
  // sent before this widget listened.
  connect(holder_, &NotifierDefault::changed, this, &TablesOrderWidget::refresh);
  refresh();
}

// The holder belongs to someone else and can go first, in which case the last state stays on show.
// The button is a sibling of other child widgets, so it is raised again after the state is applied
// to stay on top of them.
void TablesOrderWidget::refresh() {
  if (!holder_) return;
  showState({holder_->isLoading(), holder_->hasError(), holder_->isLoadingMore()},
            holder_->tables());
  addButton_->raise();
}

// The floating button is in no layout, so nothing moves it when the tab's size changes except this
// call.
void TablesOrderWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeAddButton();
}

void TablesOrderWidget::placeAddButton() {
  // Clear of the grid's scroll bar.
  addButton_->place(kAddButtonMargin + 14, kAddButtonMargin);
}

// Whether an order was given decides both the new flag and the type, table being the default. Both
// are worked out before the order is moved into the sheet call, as the moved-from optional can no
// longer be relied on.
void TablesOrderWidget::openRegister(std::optional<Order> order, int index) {
  toastWhatFails(
      feedback(),
      [&] {
        QPointer<TablesOrderWidgetProvider> guarded = holder_;
        Feedback* shown = feedback();
        const bool isNew = !order.has_value();
        const OrderTypeEnum type = order ? order->orderType : OrderTypeEnum::table;
        // Everything is captured by value because saving happens after this method has returned.
        // The holder is told of the save first; the order view opens only if asked for, with a
        // saved order and feedback present. A new table's index of -1 becomes 0 there, while an
        // index of 3 stays 3.
        OrderUtils::OnSave onSave = [guarded, shown, isNew, index](std::optional<Order> saved,
                                                                   bool openAfter) {
          if (!guarded) return;
          guarded->onRegisterSaved(saved, isNew);
          // What the order view hands back from here is not applied.
          if (openAfter && saved && shown)
            fireAndForget(OrderUtils::openOrder(*shown, std::max(index, 0), *saved));
        };
        OrderUtils::openRegister(board_, false, this, std::move(onSave), std::move(order), type);
      },
      ToastOverlayTypeEnum::error);
}

// Values other than "delete" and "update" are ignored. Deleting needs feedback to show its
// question, so without it nothing is deleted.
void TablesOrderWidget::popUpMenuClick(const Order& order, int index, const QString& value) {
  toastWhatFails(
      feedback(),
      [&] {
        if (value == QStringLiteral("delete")) {
          Feedback* shown = feedback();
          if (!shown) return;
          QPointer<TablesOrderWidgetProvider> guarded = holder_;
          // The order is copied into the callback, as the reference passed in may not outlive the
          // question. The index handed back is unused: the holder deletes by the order itself.
          OrderUtils::alertDelete(*shown, index, order, [guarded, order](int) {
            if (guarded) fireAndForget(guarded->_deleteOrder(order));
          });
        } else if (value == QStringLiteral("update")) {
          openRegister(order, index);
        }
      },
      ToastOverlayTypeEnum::error);
}

}  // namespace zunaro
