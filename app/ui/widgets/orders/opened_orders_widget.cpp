/*
 * Shows the open orders as a grid of cards under a filter bar, with a batch bar, an offline banner
 * and two floating buttons. State flows one way: user input calls the holder or the card actions,
 * the holder signals back, and refresh() brings the widgets in line with it. Row changes take a
 * path of their own, from itemsEdited through applyEdit() into the grid's model. The tab also
 * keeps the keyboard for a scanner: when focus leaves the content, a short timer gives it to a
 * tiny key listener whose keys go to the holder.
 */
#include "widgets/orders/opened_orders_widget.h"
#include "widgets/orders/opened_orders_card_actions.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "feedback/feedback.h"
#include "interface/platform_plugins.h"
#include "provider/auth_provider.h"
#include "provider/opened_orders_widget_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/order_utils/order_axis_utils.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/default_skeleton.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_floating_button.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/offline_data_banner.h"
#include "widgets/kit/pull_to_refresh.h"
#include "widgets/kit/scroll_load_more.h"
#include "utils/text_editing_controller.h"
#include "widgets/orders/batch_mode_bar.h"
#include "widgets/orders/order_grid_model.h"
#include "widgets/orders/order_grid_view.h"
#include "widgets/kit/holder_view.h"
#include "zunaro/kds_settings.h"

namespace zunaro {
namespace {

constexpr int kFloatingMargin = KitFloatingButton::kMargin;
constexpr int kFloatingGap = 12;

// A widget counts as inside itself, and null on either side gives false. isAncestorOf stops at the
// window's edge, so a dialog parented to the tab is not inside it.
bool isInside(const QWidget* widget, const QWidget* ancestor) {
  return widget && ancestor && (widget == ancestor || ancestor->isAncestorOf(widget));
}
// Finds an order by its id and returns -1 when it is no longer in the list.
int positionOf(const QList<Order>& orders, const QString& id) {
  for (qsizetype i = 0; i < orders.size(); ++i)
    if (orders[i].id == id) return int(i);
  return -1;
}
// A non-empty environment variable wins over the built-in address; one that is set but empty is
// treated as unset.
QString kdsAddress() {
  const QByteArray fromEnvironment = qgetenv("ZUNARO_KDS_URL");
  return fromEnvironment.isEmpty() ? QString::fromUtf8(deployment::kKdsUrl)
                                   : QString::fromUtf8(fromEnvironment);
}

}  // namespace

OpenedOrdersWidget::OpenedOrdersWidget(OpenedOrdersWidgetProvider* holder, OrderBoardDeps board,
                                       QWidget* parent)
    : QWidget(parent),
      holder_(holder),
      board_(std::move(board)),
      feedback_(*board_.feedback),
      auth_(board_.session) {
  setObjectName(QStringLiteral("OpenedOrdersWidget"));
  // The actions get a copy of the board, because openKds() still reads the launcher from this one.
  actions_ = new OpenedOrdersCardActions(holder_.data(), board_, this);

  // The scanner's keys arrive here whenever nothing else holds the keyboard.
  keyListener_ = new QWidget(this);
  keyListener_->setObjectName(QStringLiteral("scanKeyListener"));
  keyListener_->setFocusPolicy(Qt::StrongFocus);
  // One pixel in the corner instead of a hidden widget, because a hidden widget cannot hold the
  // keyboard focus.
  keyListener_->setGeometry(0, 0, 1, 1);
  keyListener_->installEventFilter(this);

  // The content is in no layout of the tab: resizeEvent and showEvent give it its size. That
  // leaves the floating buttons free to lie over it as siblings.
  content_ = new QWidget(this);
  content_->setObjectName(QStringLiteral("openedOrdersContent"));
  column_ = new QVBoxLayout(content_);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(10);
  column_->addWidget(buildFilterBar());

  BatchModeBar::Actions batch;
  batch.onCancel = holderAction(holder_.data(), &OpenedOrdersWidgetProvider::cancelSelection);
  batch.onClose = [this] { actions_->openCloseBatchModal(); };
  batch.onDelete = holderAction(holder_.data(), &OpenedOrdersWidgetProvider::alertDeleteSelected);
  batchBar_ = new BatchModeBar(std::move(batch), content_);
  column_->addWidget(batchBar_);

  // pages_ has to exist before the build methods run, since they parent their pages to it.
  // buildGrid() also creates pull_, which the pages made later use to join the pull gesture.
  pages_ = new ListPages(content_);
  pages_->setObjectName(QStringLiteral("openedOrdersBody"));
  pages_->setPages(buildSkeleton(), nullptr, nullptr, buildGrid());
  // The error and empty pages are made the first time they are shown: most
  // starts go from the skeleton (or the offline copy) straight to the cards.
  // They pull the way the grid does.
  pages_->makeWhenShown(ListPage::error, [this] {
    QWidget* page = buildError();
    pull_->watch(page);
    return page;
  });
  pages_->makeWhenShown(ListPage::empty, [this] {
    QWidget* page = buildEmpty();
    pull_->watch(page);
    return page;
  });
  column_->addWidget(pages_, 1);

  // The kit's labelled floating buttons over the grid, named after their
  // text: the brand colour read when painting, under a dialog's backdrop.
  const auto floating = [this](const char* key, const char* icon, std::function<void()> onPressed) {
    // Parented to the tab and not to content_, so the column does not lay the button out and it
    // can be stacked above the grid.
    auto* button =
        new KitFloatingButton(std::move(onPressed),
                              KitFloatingButton::Labelled{Translations::tr(QString::fromUtf8(key)),
                                                          QString::fromLatin1(icon)},
                              this);
    button->setObjectName(QString::fromLatin1(key));
    return button;
  };
  quickSale_ = floating("venda_rapida", "bolt", [this] {
    fireAndForget(feedback_.openRoute(QStringLiteral("order/quickSale")));
  });
  newOrder_ = floating("novo_pedido", "add",
                       [this] { actions_->openRegister(std::nullopt, std::nullopt); });

  // F5 over the tab does what the pull does.
  auto* reload = new QShortcut(QKeySequence(Qt::Key_F5), this);
  // The key works while the focus is on the tab or one of its descendants, so F5 pressed elsewhere
  // in the window does not reload the orders.
  reload->setContext(Qt::WidgetWithChildrenShortcut);
  connect(reload, &QShortcut::activated, this,
          holderAction(holder_.data(), &OpenedOrdersWidgetProvider::search));

  // Starting a running single-shot timer begins its delay again, so a burst of focus changes ends
  // in one call of takeFocusBack(), after the last of them.
  refocus_ = new QTimer(this);
  refocus_->setSingleShot(true);
  refocus_->setInterval(kRefocusDelayMs);
  connect(refocus_, &QTimer::timeout, this, &OpenedOrdersWidget::takeFocusBack);
  connect(qApp, &QApplication::focusChanged, this, &OpenedOrdersWidget::onFocusChanged);

  if (holder_) {
    // Two signals with separate work: itemsEdited says which rows changed and updates the grid's
    // model, while changed brings the rest of the tab up to date.
    connect(holder_, &OpenedOrdersWidgetProvider::itemsEdited, this,
            &OpenedOrdersWidget::applyEdit);
    connect(holder_, &NotifierDefault::changed, this, &OpenedOrdersWidget::refresh);
  }
  // The user's own preferences hide the quick sale at once when saved.
  if (auth_) connect(auth_, &NotifierDefault::changed, this, &OpenedOrdersWidget::refreshActions);
  // The holder may already have items or a selection before the tab is built, so its present state
  // is shown without waiting for a signal.
  refresh();
}

OpenedOrdersWidget::~OpenedOrdersWidget() = default;

QWidget* OpenedOrdersWidget::buildFilterBar() {
  auto* bar = new QWidget(content_);
  bar->setObjectName(QStringLiteral("openedOrdersFilterBar"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);

  ButtonApp::Options kds;
  kds.text = QStringLiteral("KDS");
  kds.icon = KitPainting::icon(QStringLiteral("open_in_new"));
  kds.iconSize = 18;
  kds.themeFill = ButtonApp::Options::ThemeFill::primary;
  kds.radius = 10;
  kds.padding = QMargins(16, 0, 14, 0);
  kds.onPressed = [this] { openKds(); };
  // Kept in a member because refresh() shows or hides it by the company's configuration and the
  // user's permission.
  kds_ = new ButtonApp(kds, bar);
  kds_->setObjectName(QStringLiteral("kdsButton"));
  row->addWidget(kds_, 0, Qt::AlignBottom);

  auto* searchBlock = new QWidget(bar);
  auto* searchColumn = new QVBoxLayout(searchBlock);
  searchColumn->setContentsMargins(0, 0, 0, 0);
  searchColumn->setSpacing(4);
  auto* label = new QLabel(Translations::tr("descricao_do_pedido"), searchBlock);
  label->setObjectName(QStringLiteral("searchLabel"));
  label->setFont(KitPainting::font(13, 500));
  label->setStyleSheet(QStringLiteral("color: #5F6368;"));
  searchColumn->addWidget(label);
  // Starts from the holder's text, so a search already in force is still in the field when the tab
  // is built again.
  searchText_ = new TextEditingController(holder_ ? holder_->searchText() : QString(), this);
  searchFocus_ = new FocusNode(this);
  InputApp::Options field;
  field.controller = searchText_;
  field.hint = Translations::tr("digite_aqui");
  field.focusNode = searchFocus_;
  field.keyboardType = InputApp::KeyboardType::name;
  field.textCapitalization = InputApp::TextCapitalization::sentences;
  field.textInputAction = InputApp::TextInputAction::search;
  field.radius = 10;
  field.enabledBorderColor = QColor(0xDA, 0xDC, 0xE0);
  field.prefixIcon = KitPainting::icon(QStringLiteral("search"));
  // Typing only changes the filter; Enter runs the search.
  field.onChanged = [this](const QString& text) {
    if (holder_) holder_->onchangeDescription(text);
  };
  field.onSubmitted = [this](const QString&) {
    if (holder_) holder_->search();
  };
  search_ = new InputApp(field, searchBlock);
  search_->setObjectName(QStringLiteral("searchField"));
  searchColumn->addWidget(search_);
  row->addWidget(searchBlock, 1);

  KitIconButton::Options sort;
  sort.icon = KitPainting::icon(QStringLiteral("sort_by_alpha"));
  sort.size = 26;
  sort.padding = 12;
  sort.radius = 10;
  sort.color = QColor(0x23, 0x23, 0x23);
  sort.tooltip = Translations::tr("definir_ordenacao");
  sort.onPressed = [this] { fireAndForget(actions_->showSortModal()); };
  auto* sortButton = new KitIconButton(sort, bar);
  sortButton->setObjectName(QStringLiteral("sortButton"));
  sortButton->setStyleSheet(QString());
  row->addWidget(sortButton, 0, Qt::AlignBottom);

  ButtonApp::Options find;
  find.text = Translations::tr("buscar");
  find.icon = KitPainting::icon(QStringLiteral("search"));
  find.iconSize = 20;
  find.radius = 10;
  find.padding = QMargins(18, 0, 16, 0);
  find.onPressed = holderAction(holder_.data(), &OpenedOrdersWidgetProvider::search);
  auto* findButton = new ButtonApp(find, bar);
  findButton->setObjectName(QStringLiteral("buscar"));
  row->addWidget(findButton, 0, Qt::AlignBottom);
  return bar;
}

QWidget* OpenedOrdersWidget::buildSkeleton() {
  auto* scroll = new QScrollArea(pages_);
  scroll->setObjectName(QStringLiteral("skeletonPage"));
  scroll->setFrameShape(QFrame::NoFrame);
  // With both bars off, a skeleton larger than the page is cut off at the edge instead of showing
  // scroll bars while loading.
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  DefaultSkeletonOptions options;
  options.itemCount = kSkeletonCards;
  // The column count and the height below come from the same fixed width, so the two agree
  // whatever the size of the tab.
  options.crossAxisCount = OrderAxisUtils::axisCount(kSkeletonWidth);
  options.spacing = OrderGridView::kGap;
  options.childAspectRatio = 1 / 1.1;
  auto* skeleton = new DefaultSkeleton(options);
  skeleton->setObjectName(QStringLiteral("skeleton"));
  skeleton->setFixedWidth(kSkeletonWidth);
  skeleton->setFixedHeight(int(DefaultSkeleton::gridHeight(kSkeletonWidth, options)));
  scroll->setWidget(skeleton);
  return scroll;
}

QWidget* OpenedOrdersWidget::buildError() {
  ErrorPageOptions options;
  options.message = Translations::tr("erro_carregar_dados_tentar_novamente");
  options.buttonText = Translations::tr("tentar_novamente");
  options.maxWidth = kErrorWidth;
  // The page that failed, again.
  options.onPressed = [this] {
    if (holder_) fireAndForget(holder_->loadItems());
  };
  auto* page = new QWidget(pages_);
  page->setObjectName(QStringLiteral("errorPage"));
  auto* row = new QHBoxLayout(page);
  row->addStretch();
  row->addWidget(new ErrorPage(options, page));
  row->addStretch();
  return page;
}

QWidget* OpenedOrdersWidget::buildEmpty() {
  EmptyPageOptions options;
  options.icon = KitIcon::Receipt;
  options.title = Translations::tr("nenhum_pedido_aberto");
  options.message = Translations::tr("esta_vazio_por_aqui");
  options.buttonText = Translations::tr("novo_pedido");
  options.onPressed = [this] { actions_->openRegister(std::nullopt, std::nullopt); };
  auto* page = new QWidget(pages_);
  page->setObjectName(QStringLiteral("emptyPage"));
  auto* row = new QHBoxLayout(page);
  row->addStretch();
  auto* empty = new EmptyPage(options, page);
  empty->setFixedWidth(kEmptyWidth);
  row->addWidget(empty);
  row->addStretch();
  return page;
}

// Builds the page and also sets grid_, loadingMore_ and pull_, which the refresh methods use
// without a null check. It therefore has to run before the first refresh().
QWidget* OpenedOrdersWidget::buildGrid() {
  auto* page = new QWidget(pages_);
  page->setObjectName(QStringLiteral("gridPage"));
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  grid_ = new OrderGridView(&feedback_, auth_, page);
  // Cards take no keyboard focus: the scanner keeps it.
  grid_->setFocusPolicy(Qt::NoFocus);
  grid_->setEnvironment(OrderCardEnvironment::fromSession(auth_));
  column->addWidget(grid_, 1);
  loadingMore_ = new LoadingMore(false, page);
  column->addWidget(loadingMore_);
  // Scrolling continues the paging through loadItems(), the call the error page's button also
  // makes; the pull below goes through search() instead.
  new ScrollLoadMore(
      grid_->verticalScrollBar(), holder_,
      [this] {
        if (holder_) fireAndForget(holder_->loadItems());
      },
      grid_);
  // Dragged down at its top: the paging starts over from page 1, with the
  // search in force.
  pull_ =
      new PullToRefresh(grid_, holderAction(holder_.data(), &OpenedOrdersWidgetProvider::search));
  return page;
}

QString OpenedOrdersWidget::offlineMessage(const std::optional<QDateTime>& cachedAt) {
  // A copy whose time is unknown gets the message without a date.
  if (!cachedAt) return Translations::tr("falha_ao_carregar_exibindo_dados_offline");
  QString text = Translations::tr("falha_ao_carregar_exibindo_dados_offline_de");
  // Each '#' in the translated text gives way to the time in the machine's own zone: a copy taken
  // at 18:30 UTC reads 15:30 on a machine three hours behind. A translation without '#' would show
  // no time.
  text.replace(QLatin1Char('#'),
               cachedAt->toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
  return text;
}

void OpenedOrdersWidget::refresh() {
  // refreshBanner(), refreshCallbacks() and refreshBody() use the holder without a check of their
  // own, so they rely on this one.
  if (!holder_ || holder_->isDisposed()) return;
  refreshBanner();

  const Configuration* config = auth_ ? &auth_->user().company.configuration : nullptr;
  // The button needs both the company's setting and the user's permission. With no session config
  // is null, and the condition ends before auth_ is used.
  const bool kds =
      config && config->useKds && auth_->hasAdminPermission(QStringLiteral("kds_access"));
  kds_->setVisible(kds);
  // Written back when the two differ, so a refresh caused by the user's own typing does not
  // rewrite the field under the cursor.
  if (searchText_->text() != holder_->searchText()) searchText_->setText(holder_->searchText());

  batchBar_->setState(holder_->isSelecting(), holder_->selectedCount());
  refreshCallbacks();
  refreshBody();
  refreshActions();
}

void OpenedOrdersWidget::refreshActions() {
  // Checked again here because a change of the session calls this method directly, without going
  // through refresh().
  if (!holder_ || holder_->isDisposed()) return;
  const bool selecting = holder_->isSelecting();
  const bool hideQuickSale = auth_ && auth_->user().preferences.hideQuickSaleButton;
  quickSale_->setVisible(!selecting && !hideQuickSale);
  newOrder_->setVisible(!selecting);
  // Comes after the visibility is set, because the placement skips hidden buttons and moves the
  // others into their room.
  placeFloatingButtons();
}

void OpenedOrdersWidget::refreshBanner() {
  const bool shown = holder_->isOfflineData() && !holder_->bannerDismissed();
  const QString text = shown ? offlineMessage(holder_->cachedAt()) : QString();
  // A banner whose text still holds is kept, so frequent refreshes do not rebuild it. When it is
  // no longer wanted the text is empty, differs from the old one, and the banner is deleted below.
  if (banner_ && text == bannerText_) return;
  delete banner_;
  banner_ = nullptr;
  bannerText_ = text;
  if (!shown) return;
  OfflineDataBannerOptions options;
  options.message = text;
  options.onClose = holderAction(holder_.data(), &OpenedOrdersWidgetProvider::dismissOfflineBanner);
  options.onRetry = holderAction(holder_.data(), &OpenedOrdersWidgetProvider::search);
  banner_ = new OfflineDataBanner(options, content_);
  banner_->setObjectName(QStringLiteral("offlineBanner"));
  // Index 0 puts the banner above the filter bar; the layout moves the other rows down.
  column_->insertWidget(0, banner_);
}

void OpenedOrdersWidget::refreshBody() {
  // The rows follow the holder's edits (applyEdit); a grid that does not
  // match (the first showing) takes the whole list once.
  const QList<Order>& items = holder_->items();
  // Just the counts are compared: with 20 rows and 20 items nothing is copied, and a change within
  // a row reaches the grid through applyEdit() alone.
  if (grid_->orders()->rowCount() != items.size())
    grid_->orders()->setOrders(std::vector<Order>(items.begin(), items.end()));
  loadingMore_->setLoading(holder_->isLoadingMore());
  pages_->showFor(holder_->isLoading(), holder_->hasError(), !items.isEmpty());
}

// Copies the rows an edit touched out of the holder's list and hands them to the grid's model. The
// list is read as it is now, so the holder has to change it before it sends the signal.
void OpenedOrdersWidget::applyEdit(const ListEdit& edit) {
  if (!holder_) return;
  const QList<Order>& items = holder_->items();
  std::vector<Order> rows;
  if (edit.kind == ListEdit::Kind::reset) {
    rows.assign(items.begin(), items.end());
  } else if (edit.kind != ListEdit::Kind::removed) {
    // The range is cut to the list. With 10 items, an edit from 8 with a count of 5 gives first 8
    // and last 10, so rows 8 and 9 are copied.
    const qsizetype first = std::clamp<qsizetype>(edit.first, 0, items.size());
    const qsizetype last = std::min<qsizetype>(items.size(), first + edit.count);
    rows.assign(items.begin() + first, items.begin() + last);
  }
  // For a removal rows is empty: the edit itself says which rows go.
  grid_->orders()->apply(edit, std::move(rows));
}

void OpenedOrdersWidget::refreshCallbacks() {
  const bool selecting = holder_->isSelecting();
  // The callbacks differ by selection mode alone, so they are set again when the mode changes and
  // not on every refresh. callbacksSet_ lets the first call through, when the mode could match by
  // chance.
  if (callbacksSet_ && callbacksForSelecting_ == selecting) return;
  callbacksSet_ = true;
  callbacksForSelecting_ = selecting;
  QPointer<OpenedOrdersWidget> self(this);
  OrderCardCallbacks callbacks;
  callbacks.onOrderReturned = [self](const Order& order) {
    if (self && self->holder_) self->holder_->replaceItem(order);
  };
  callbacks.onMenuSelected = [self](const Order& order, const QString& value) {
    if (!self || !self->holder_) return;
    // Looked up when the menu entry is chosen, because rows may have moved since the card was
    // drawn. An order that has left the list gives -1.
    const int position = positionOf(self->holder_->items(), order.id);
    self->actions_->popUpMenuClick(order, position, value);
  };
  callbacks.onCardLongPress = [self](const Order& order) {
    if (!self || !self->holder_) return;
    // Batch mode is for who may delete orders.
    if (!self->auth_ || !self->auth_->hasAdminPermission(QStringLiteral("delete_order"))) return;
    self->holder_->onHoldOrder(order);
  };
  // A tap selects the card in selection mode; outside it no tap callback is set here.
  if (selecting) {
    callbacks.onCardTap = [self](const Order& order) {
      if (self && self->holder_) self->holder_->selectOrder(order);
    };
  }
  grid_->setCallbacks(std::move(callbacks));
}

namespace {

// Whether a visible sibling stacked above `button` overlaps it, the other
// floating buttons and the buttons' shadows aside. A parent's children are
// kept in stacking order, the topmost last.
bool floatingButtonCovered(const QWidget* button, std::initializer_list<const QWidget*> floating) {
  const QObjectList& siblings = button->parentWidget()->children();
  // The search starts just after the button, since siblings before it lie underneath and cannot
  // cover it. For a button at index 3 of 6 children, 4 and 5 are looked at.
  for (qsizetype i = siblings.indexOf(button) + 1; i < siblings.size(); ++i) {
    const auto* sibling = qobject_cast<const QWidget*>(siblings.at(i));
    // The tab's children include timers and shortcuts, for which the cast gives null. The two
    // floating buttons do not count as cover for each other, or each could be raised in turn.
    if (sibling == nullptr || sibling->isHidden() ||
        std::find(floating.begin(), floating.end(), sibling) != floating.end() ||
        sibling->objectName() == QLatin1String("buttonElevationShadow"))
      continue;
    if (sibling->geometry().intersects(button->geometry())) return true;
  }
  return false;
}

}  // namespace

// Moved and raised only when that changes something: the board refreshes
// on every live event, and each raise restacks the button's shadow and
// repaints the cards under both.
void OpenedOrdersWidget::placeFloatingButtons() {
  // The buttons stack upwards from the lower right corner. With a height of 600, a margin of 16
  // and buttons 48 high, the new order spans 536 to 584 and the quick sale 476 to 524. bottom ends
  // at 464, so the grid gets 136 of space at its end.
  int bottom = height() - kFloatingMargin;
  for (KitFloatingButton* button : {newOrder_, quickSale_}) {
    // isHidden() and not !isVisible(): before the tab itself is shown its buttons are not visible
    // either, yet they need their places. A hidden button takes no room, so the next one moves
    // down.
    if (button->isHidden()) continue;
    const QSize size = button->sizeHint();
    const QRect place(width() - kFloatingMargin - size.width(), bottom - size.height(),
                      size.width(), size.height());
    if (button->geometry() != place) button->setGeometry(place);
    // Tested after the move, since the overlap is judged by the button's new geometry.
    if (floatingButtonCovered(button, {newOrder_, quickSale_})) button->raise();
    bottom -= size.height() + kFloatingGap;
  }
  // The last cards scroll up clear of the buttons.
  grid_->setEndSpace(height() - bottom);
}

void OpenedOrdersWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  content_->setGeometry(rect());
  placeFloatingButtons();
}

void OpenedOrdersWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  content_->setGeometry(rect());
  placeFloatingButtons();
  // Later showings, such as coming back to the tab, leave the focus where it is.
  if (focusedOnce_) return;
  focusedOnce_ = true;
  // After the first frame the search field takes the keyboard.
  QPointer<OpenedOrdersWidget> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) self->searchFocus_->requestFocus();
  });
}

bool OpenedOrdersWidget::eventFilter(QObject* watched, QEvent* event) {
  // Presses and releases both go to the holder and stop here, so the scanner's keys do not travel
  // on to the parent widgets. Without a holder they take their usual way.
  if (watched == keyListener_ && holder_ &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    holder_->handleKeyEvent(*static_cast<QKeyEvent*>(event));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void OpenedOrdersWidget::onFocusChanged(QWidget* old, QWidget* now) {
  // The focus left the tab's content (the search field gave it up, say):
  // the key listener asks for it again a moment later.
  if (isInside(now, keyListener_)) {
    // The listener already has the keyboard, so a pending request for it is dropped.
    refocus_->stop();
    return;
  }
  // The signal comes for the whole application, so the test is whether the focus left this tab's
  // content. A move to a dialog starts the timer too; takeFocusBack() decides, when the delay is
  // over, whether the focus may be taken.
  if (isInside(old, content_) && !isInside(now, content_)) refocus_->start();
}

void OpenedOrdersWidget::takeFocusBack() {
  if (!isVisible()) return;
  // Nothing takes the keyboard from a dialog or a field that holds it.
  if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
  QWidget* focused = QApplication::focusWidget();
  // A focused widget elsewhere in the window, outside this tab, keeps the keyboard.
  if (focused && !isInside(focused, this)) return;
  // The search field keeps it too, or typing would be cut short. What remains is no focus at all
  // or another widget of the tab, such as a button just clicked, and there the listener takes
  // over.
  if (focused && isInside(focused, search_)) return;
  keyListener_->setFocus(Qt::OtherFocusReason);
}

void OpenedOrdersWidget::openKds() {
  UrlLauncherPlugin* launcher = board_.launcher;
  // The address is worked out at each click. A missing launcher or an invalid address leaves the
  // click without effect.
  const QUrl address(kdsAddress());
  // Nothing happens when the system cannot open the address.
  if (launcher && address.isValid()) launcher->launch(address);
}

}  // namespace zunaro
