/*
 * Shows the orders that items can be transferred to and passes the user's actions on to the
 * provider. Typing goes through a debounce timer to searchByName(), scrolling asks for more with
 * loadOrders(false), and a tap on a card starts confirmTransfer(). The replies come back through
 * refresh(), which picks the page to show and updates the grid's model. The view does not close
 * its dialog: it emits closeRequested(), which create() connects to the dialog's reject().
 */
#include "widgets/order_transfer/transfer_items_widget.h"

#include <QFrame>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

#include "provider/auth_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/list_pages.h"
#include "widgets/kit/jumping_dots.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/search_box.h"
#include "provider/search_box_provider.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/orders/order_grid_model.h"
#include "widgets/orders/order_grid_view.h"
#include "widgets/kit/first_show.h"

#include <algorithm>

namespace zunaro {
// debounce_ is set here whether or not a timer is passed in, and the destructor, debouncedSearch()
// and clearSearch() rely on it never being null.
TransferItemsWidget::TransferItemsWidget(TransferItemsWidgetProvider* provider, Feedback* feedback,
                                         const AuthProvider* session,
                                         std::unique_ptr<DebounceTimer> debounce, QWidget* parent)
    : HolderView(provider, "transferItems", parent),
      debounce_(debounce ? std::move(debounce) : std::make_unique<QtDebounceTimer>()) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  ToolbarModalOptions bar;
  bar.title = Translations::tr("selecione_pedido_destino");
  KitIconButton::Options close;
  close.symbol = KitIcon::Close;
  close.tooltip = Translations::tr("fechar");
  // Only a signal, so the view needs no knowledge of the dialog around it.
  close.onPressed = [this] { Q_EMIT closeRequested(); };
  auto* closeButton = new KitIconButton(close);
  closeButton->setObjectName(QStringLiteral("closeTransfer"));
  bar.actions = {closeButton};
  column->addWidget(new ToolbarModal(bar, this));

  auto* card = new QFrame(this);
  card->setObjectName(QStringLiteral("searchCard"));
  auto* cardLayout = new QVBoxLayout(card);
  cardLayout->setContentsMargins(12, 10, 12, 10);
  // Belongs to this view as its QObject child, while the search state it works on comes from the
  // transfer provider.
  searchProvider_ = new SearchBoxProvider(provider_->search(), {}, false, feedback, this);
  SearchBox::Options search;
  search.hint = Translations::tr("buscar_pedido");
  search.hideSearchButton = true;
  // Typing waits for the timer, whereas the clear below goes straight to the provider.
  search.onChanged = [this](const QString& text) { debouncedSearch(text); };
  search.onClear = [this](const QString&) { clearSearch(); };
  search_ = new SearchBox(searchProvider_, search, card);
  cardLayout->addWidget(search_);
  column->addWidget(card);

  progress_ = new QWidget(this);
  auto* progressLayout = new QVBoxLayout(progress_);
  JumpingDots::Options dots;
  dots.size = 10;
  dots.color = KitTheme::current().primary;
  progressLayout->addWidget(new JumpingDots(dots, progress_), 0, Qt::AlignCenter);

  KitText::Options emptyStyle;
  emptyStyle.style.size = 16;
  emptyStyle.style.color = QColor(0xFF606060);
  emptyStyle.align = Qt::AlignCenter;
  empty_ =
      new KitText(Translations::tr("nenhum_pedido_aberto_para_transferencia"), emptyStyle, this);
  empty_->setObjectName(QStringLiteral("noDestination"));

  gridPage_ = new QWidget(this);
  auto* gridLayout = new QVBoxLayout(gridPage_);
  gridLayout->setContentsMargins(10, 10, 10, 10);
  gridLayout->setSpacing(6);
  grid_ = new OrderGridView(feedback, session, gridPage_);
  grid_->setObjectName(QStringLiteral("destinations"));
  OrderCardCallbacks callbacks;
  // The grid's callback must not keep the provider by a bare pointer: once the provider is gone,
  // the QPointer is null and a tap does nothing.
  QPointer<TransferItemsWidgetProvider> held(provider_);
  callbacks.onCardTap = [held](const Order& order) {
    if (held) fireAndForget(held->confirmTransfer(order));
  };
  grid_->setCallbacks(std::move(callbacks));
  gridLayout->addWidget(grid_, 1);
  // Sits under the grid on the same page, so the orders already loaded stay visible while more are
  // fetched.
  loadingMore_ = new LoadingMore(false, gridPage_);
  gridLayout->addWidget(loadingMore_);
  // No error page: a failed load tells its errors and keeps the orders shown.
  ListPagesOptions pages;
  // refresh() chooses between these three pages: the dots while nothing is there yet, the empty
  // text, and the grid.
  pages.loading = progress_;
  pages.empty = empty_;
  pages.content = gridPage_;
  body_ = new ListPages(std::move(pages), this);
  column->addWidget(body_, 1);

  // Connected only after grid_ exists; each move of the scroll bar makes onScroll() check whether
  // more orders are due.
  connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this,
          &TransferItemsWidget::onScroll);
  holderLink_.follow(this, provider_.data(), &TransferItemsWidget::refresh);
  // The first page loads once the dialog is on screen.
  afterFirstShow(this, [this] { fireAndForget(provider_->loadOrders(true)); });
}

// Drops a search that is still waiting, so that it does not start while the view is being torn
// down.
TransferItemsWidget::~TransferItemsWidget() {
  debounce_->cancel();
}

void TransferItemsWidget::debouncedSearch(const QString& text) {
  // The callback runs later from the timer, when the view may be gone, hence the guarded pointer.
  // The text is captured by value, so the search uses what was typed at the time of this call.
  QPointer<TransferItemsWidget> self(this);
  debounce_->start(kDebounceMs, [self, text] {
    if (self) fireAndForget(self->provider_->searchByName(text));
  });
}

// The cancel has to come first. If "ana" is typed and cleared 200 ms later, the waiting search
// would otherwise run 300 ms after the clear and ask for "ana" again, although the box is empty.
void TransferItemsWidget::clearSearch() {
  debounce_->cancel();
  fireAndForget(provider_->searchByName(QString()));
}

void TransferItemsWidget::onScroll() {
  QScrollBar* bar = grid_->verticalScrollBar();
  // A maximum of 0 means that the cards fit without scrolling, so there is no position from which
  // to judge the end of the list.
  if (bar->maximum() <= 0) return;
  // The check is given the loading flag as well as the position and the pagination, because
  // valueChanged can fire many times during one scroll.
  if (NotifierDefault::shouldLoadMore(bar->value(), bar->maximum(), provider_->isLoadingMore(),
                                      provider_->pagination())) {
    fireAndForget(provider_->loadOrders(false));
  }
}

// Reads everything anew from the provider, so it can run after any change. The dots appear only
// while loading with no orders to show.
void TransferItemsWidget::refresh() {
  const std::vector<Order>& orders = provider_->orders();
  // A search over orders already shown keeps them until its reply.
  body_->showFor(orders.empty() && provider_->isLoading(), false, !orders.empty());
  // The model is set again only when the ids or their order differ: 4, 7 against 7, 4 counts as a
  // change, the same 4, 7 does not. Sizes are compared first because std::equal with three
  // iterators would read past the end of a shorter second list.
  if (grid_->orders()->orders().size() != orders.size() ||
      !std::equal(orders.begin(), orders.end(), grid_->orders()->orders().begin(),
                  [](const Order& a, const Order& b) { return a.id == b.id; })) {
    grid_->orders()->setOrders(orders);
  }
  // Separate from the page choice above, since loading more goes on while the grid is shown.
  loadingMore_->setVisible(provider_->isLoadingMore());
}

// Works without a context too: the dialog then has no parent and uses the fallback height. Unlike
// the money dialogs, a click on the barrier dismisses this one.
KitDialog* TransferItemsWidget::create(QWidget* context, Order origin, QList<qint64> ids,
                                       TransferItemsDeps deps, const AuthProvider* session,
                                       std::function<void(Order)> onTransfer,
                                       std::unique_ptr<DebounceTimer> debounce) {
  auto* dialog = new KitDialog(context ? context->window() : nullptr);
  dialog->setObjectName(QStringLiteral("transferItemsDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setBarrierDismissible(true);
  QFrame* card = dialog->card();
  card->setFixedWidth(900);
  QWidget* window = context ? context->window() : nullptr;
  // Takes 80% of the window's height, with 420 as the lower bound applied below. A window 1000
  // high gives 800, one 500 high gives 400 and so 420, and no window gives 600.
  const int height = window ? int(window->height() * 0.8) : 600;
  // The grid gives way on a shorter window and scrolls inside itself; a fixed
  // height would make the dialog's frame scroll around the grid instead.
  dialog->setPreferredCardHeight(std::max(420, height));
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(0, 0, 0, 0);
  // Read before deps is moved into the provider below, because its contents cannot be relied on
  // after the move.
  Feedback* feedback = deps.dialog.feedback;
  auto* provider = new TransferItemsWidgetProvider(std::move(ids), std::move(onTransfer),
                                                   std::move(origin), std::move(deps));
  auto* view = new TransferItemsWidget(provider, feedback, session, std::move(debounce), card);
  layout->addWidget(view);
  // The close button thus ends in reject(), and with WA_DeleteOnClose the dialog and the view in
  // its card are then deleted.
  connect(view, &TransferItemsWidget::closeRequested, dialog, &QDialog::reject);
  return dialog;
}

}  // namespace zunaro
