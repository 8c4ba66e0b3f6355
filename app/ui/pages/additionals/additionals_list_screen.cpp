#include "pages/additionals/additionals_list_screen.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/additional_register_widget_provider.h"
#include "provider/auth_provider.h"
#include "provider/product_filter_providers.h"
#include "provider/search_box_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "widgets/additionals/additional_register_widget.h"
#include "widgets/categories/category_filter_widget.h"
#include "widgets/categories/category_widget_select.h"
#include "widgets/kit/drag_handle_list.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/scroll_load_more.h"
#include "widgets/kit/search_box.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/payments/payment_form_parts.h"
#include "widgets/products/product_multi_select_widget.h"

namespace zunaro {
namespace {

namespace form = payment_form;

QString additionalsText(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

bool sameLook(const Additional& a, const Additional& b) {
  const auto categoryKey = [](const Additional& x) {
    return x.category ? x.category->icon + u'|' + x.category->name : QString();
  };
  return a.id == b.id && a.name == b.name && a.value == b.value && categoryKey(a) == categoryKey(b);
}

constexpr int kAddOnRowMenuWidth = 34;

// The options button's symbol, drawn once per pixel ratio for every row.
QPixmap addOnRowMenuIcon(qreal ratio) {
  const QString key = QStringLiteral("additional_row_menu:%1").arg(ratio);
  QPixmap icon;
  if (!QPixmapCache::find(key, &icon)) {
    icon = KitPainting::tinted(KitPainting::icon(QStringLiteral("more_vert")), 22,
                               QColor::fromRgba(0xFF232323), ratio);
    QPixmapCache::insert(key, icon);
  }
  return icon;
}

}  // namespace

AdditionalCardList::AdditionalCardList(const Additional& additional, bool canManage,
                                       QWidget* parent)
    : QWidget(parent),
      additional_(additional),
      symbol_(additional.category ? additional.category->icon : QStringLiteral("➕")),
      value_(CurrencyInputMask::formatDouble(additional.value)),
      canManage_(canManage) {
  setObjectName(QStringLiteral("additionalCardList"));
  setAccessibleName(additional.name);
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString AdditionalCardList::categoryText() const {
  return additional_.category ? additional_.category->name : QString();
}

QString AdditionalCardList::valueText() const {
  return value_;
}

QSize AdditionalCardList::sizeHint() const {
  return {600, kHeight};
}

QSize AdditionalCardList::minimumSizeHint() const {
  return {200, kHeight};
}

QRect AdditionalCardList::menuButtonRect() const {
  if (!canManage_) return {};
  return {width() - kAddOnRowMenuWidth - 8, (kHeight - 32) / 2, kAddOnRowMenuWidth, 32};
}

QMenu* AdditionalCardList::menu() {
  if (!canManage_) return nullptr;
  if (menu_ != nullptr) return menu_;
  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("additionalRowMenu"));
  QAction* update = menu_->addAction(
      QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("edit")), 18,
                                QColor::fromRgba(0xFF232323), devicePixelRatioF())),
      additionalsText("alterar_adicional_title"));
  update->setObjectName(QStringLiteral("update"));
  QAction* remove =
      menu_->addAction(QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("delete")), 18,
                                                 form::kRed, devicePixelRatioF())),
                       additionalsText("excluir_adicional"));
  remove->setObjectName(QStringLiteral("delete"));
  connect(update, &QAction::triggered, this,
          [this] { Q_EMIT menuChosen(QStringLiteral("update")); });
  connect(remove, &QAction::triggered, this,
          [this] { Q_EMIT menuChosen(QStringLiteral("delete")); });
  return menu_;
}

void AdditionalCardList::openMenu() {
  QMenu* options = menu();
  if (options == nullptr) return;
  options->popup(mapToGlobal(menuButtonRect().bottomLeft()));
}

bool AdditionalCardList::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString tip =
        menuButtonRect().contains(help->pos()) ? additionalsText("abrir_opcoes") : additional_.name;
    QToolTip::showText(help->globalPos(), tip, this);
    return true;
  }
  return QWidget::event(event);
}

void AdditionalCardList::mousePressEvent(QMouseEvent* event) {
  menuPressed_ =
      event->button() == Qt::LeftButton && menuButtonRect().contains(event->position().toPoint());
  QWidget::mousePressEvent(event);
}

void AdditionalCardList::mouseReleaseEvent(QMouseEvent* event) {
  const bool open = menuPressed_ && event->button() == Qt::LeftButton &&
                    menuButtonRect().contains(event->position().toPoint());
  menuPressed_ = false;
  QWidget::mouseReleaseEvent(event);
  if (open) openMenu();
}

void AdditionalCardList::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal ratio = devicePixelRatioF();
  const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(QColor::fromRgba(0xFFE2E5EA), 1));
  p.setBrush(Qt::white);
  p.drawRoundedRect(card, 10, 10);

  // The symbol's square.
  const QColor primary = form::primaryColor();
  QColor tint = primary;
  tint.setAlpha(28);
  const QRectF square(12, (kHeight - 44) / 2.0, 44, 44);
  p.setPen(Qt::NoPen);
  p.setBrush(tint);
  p.drawRoundedRect(square, 10, 10);
  const QPixmap symbol = KitPainting::symbol(symbol_, 20, ratio);
  const QSizeF symbolSize = symbol.deviceIndependentSize();
  p.drawPixmap(QPointF(square.center().x() - symbolSize.width() / 2,
                       square.center().y() - symbolSize.height() / 2),
               symbol);

  // From the right: the options button, then the price pill.
  qreal right = width() - 10;
  if (canManage_) {
    const QRect button = menuButtonRect();
    p.drawPixmap(QPointF(button.x() + (button.width() - 22) / 2.0,
                         button.y() + (button.height() - 22) / 2.0),
                 addOnRowMenuIcon(ratio));
    right = button.left() - 4;
  }
  const QFont valueFont = KitPainting::font(14, 600);
  const qreal valueWidth = QFontMetricsF(valueFont).horizontalAdvance(value_) + 22;
  const QRectF pill(right - valueWidth, (kHeight - 26) / 2.0, valueWidth, 26);
  p.setPen(QPen(primary, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  p.setFont(valueFont);
  p.drawText(pill, Qt::AlignCenter, value_);

  // The name over the category's name.
  const qreal textLeft = square.right() + 12;
  const qreal textWidth = std::max<qreal>(0, std::min<qreal>(520, pill.left() - 12 - textLeft));
  const QFont nameFont = KitPainting::font(15, 600);
  const QFontMetricsF nameMetrics(nameFont);
  const bool withCategory = additional_.category.has_value();
  const qreal nameHeight = nameMetrics.height();
  const QFont categoryFont = KitPainting::font(12, 400);
  const QFontMetricsF categoryMetrics(categoryFont);
  const qreal block = nameHeight + (withCategory ? 2 + categoryMetrics.height() : 0);
  const qreal top = (kHeight - block) / 2;
  p.setFont(nameFont);
  p.setPen(QColor::fromRgba(0xFF232323));
  p.drawText(QRectF(textLeft, top, textWidth, nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
             nameMetrics.elidedText(additional_.name, Qt::ElideRight, textWidth));
  if (withCategory) {
    p.setFont(categoryFont);
    p.setPen(form::kDarkGrey);
    p.drawText(QRectF(textLeft, top + nameHeight + 2, textWidth, categoryMetrics.height()),
               Qt::AlignLeft | Qt::AlignVCenter,
               categoryMetrics.elidedText(additional_.category->name, Qt::ElideRight, textWidth));
  }
}

AdditionalsListDeps additionalsListDepsFrom(AppScope& scope,
                                            std::shared_ptr<QPointer<QWidget>> context) {
  AdditionalsListDeps deps;
  deps.api = &scope.get<Api>();
  deps.feedback = &scope.get<Feedback>();
  QPointer<AuthProvider> session(scope.authProvider());
  deps.can = [session](const QString& alias) {
    return session && session->hasAdminPermission(alias);
  };
  Api* api = deps.api;
  Feedback* feedback = deps.feedback;
  deps.openForm = [api, feedback, context](const std::optional<Additional>& additional,
                                           AdditionalOnSave onSave) {
    if (!context || !*context) return;
    auto dialogRef = std::make_shared<QPointer<KitDialog>>();
    AdditionalFormDeps formDeps;
    formDeps.api = api;
    formDeps.feedback = feedback;
    formDeps.pickCategory = [api, feedback,
                             dialogRef](std::function<void(const QList<Category>&)> onPick) {
      if (!*dialogRef) return;
      CategoryWidgetSelect::open(dialogRef->data(), api, feedback, QStringLiteral("selectItem"),
                                 std::nullopt, std::move(onPick));
    };
    auto* holder = new AdditionalRegisterWidgetProvider(
        std::move(formDeps), additional,
        [dialogRef, onSave = std::move(onSave)](const std::optional<Additional>& saved) {
          if (onSave) onSave(saved);
          if (*dialogRef) (*dialogRef)->accept();
        });
    *dialogRef = AdditionalRegisterWidget::open(context->data(), holder, feedback);
  };
  const OpenCategoryPicker categories = categoryPickerOpener(scope);
  deps.openFilter = [context, categories, feedback](
                        const ProductFilter& copy,
                        std::function<void(const ProductFilter&)> onFilter) {
    if (!context || !*context) return;
    // The sheet edits its own copy; only "buscar" hands it back.
    auto edited = std::make_shared<ProductFilter>(copy);
    auto sheetRef = std::make_shared<QPointer<BottomSheetDialog>>();
    auto* holder = new WidgetFilterProductProvider(
        edited.get(),
        [edited, onFilter = std::move(onFilter)](ProductFilter& filter) {
          if (onFilter) onFilter(filter);
        },
        feedback,
        [sheetRef] {
          if (*sheetRef) (*sheetRef)->close();
        });
    auto* content = new WidgetFilterProduct(holder, categories);
    BottomSheetOptions options;
    options.iconName = QStringLiteral("tune");
    *sheetRef = DynamicBottomSheet::bottomSheet(content, context->data(),
                                                additionalsText("filtros"), options);
    if (*sheetRef) (*sheetRef)->setObjectName(QStringLiteral("additionalsFilterSheet"));
  };
  return deps;
}

AdditionalsListScreen::AdditionalsListScreen(AppScope& scope, QWidget* parent) : QWidget(parent) {
  *context_ = this;
  provider_ = new AdditionalsListScreenProvider(additionalsListDepsFrom(scope, context_));
  build(toolbarDepsFrom(scope));
}

AdditionalsListScreen::AdditionalsListScreen(AdditionalsListScreenProvider* provider,
                                             ToolbarDeps toolbar, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  build(std::move(toolbar));
}

void AdditionalsListScreen::build(ToolbarDeps toolbarDeps) {
  setObjectName(QStringLiteral("additionalsListScreen"));
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  ToolbarAppOptions toolbar;
  toolbar.title = additionalsText("adicionais");
  toolbar.deps = std::move(toolbarDeps);
  KitIconButton::Options filterOptions;
  filterOptions.icon =
      QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("tune")), 24,
                                QColor::fromRgba(0xFF232323), devicePixelRatioF()));
  filterOptions.tooltip = additionalsText("filtros");
  filterOptions.onPressed = [this] { provider_->openFilterBottomSheet(); };
  auto* filter = new KitIconButton(filterOptions);
  filter->setObjectName(QStringLiteral("filterButton"));
  filter_ = filter;
  toolbar.actions = {filter};
  column->addWidget(new ToolbarApp(toolbar, this));

  auto* centre = new QHBoxLayout;
  centre->setContentsMargins(16, 12, 16, 12);
  auto* body = new QWidget(this);
  body->setMaximumWidth(1000);
  auto* bodyLayout = new QVBoxLayout(body);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  bodyLayout->setSpacing(10);
  centre->addWidget(body);
  column->addLayout(centre, 1);

  // Typing and the clear icon both go through the holder's wait; the box
  // has no search button, so nothing else reports a search.
  searchProvider_ = new SearchBoxProvider(QString(), {}, false, nullptr, this);
  SearchBox::Options searchOptions;
  searchOptions.hint = additionalsText("digite_aqui");
  searchOptions.hideSearchButton = true;
  searchOptions.onChanged = [this](const QString& text) { provider_->onSearchChanged(text); };
  search_ = new SearchBox(searchProvider_, std::move(searchOptions), body);
  search_->setObjectName(QStringLiteral("additionalsSearch"));
  bodyLayout->addWidget(search_);

  stack_ = new QStackedWidget(body);
  SimpleSkeletonOptions skeletonOptions;
  skeletonOptions.itemCount = 10;
  skeleton_ = new SimpleSkeleton(skeletonOptions, stack_);
  ErrorPageOptions errorOptions;
  errorOptions.message = additionalsText("erro_carregar_dados_tentar_novamente");
  errorOptions.buttonText = additionalsText("tentar_novamente");
  errorOptions.onPressed = [this] { fireAndForget(provider_->loadAdditionals()); };
  error_ = new ErrorPage(errorOptions, stack_);
  error_->setObjectName(QStringLiteral("additionalsError"));
  ErrorPageOptions emptyOptions;
  emptyOptions.icon = KitIcon::Inbox;
  emptyOptions.message = additionalsText("nenhum_adicional_toque_adicionar");
  if (provider_->canManage()) {
    emptyOptions.buttonText = additionalsText("adicionar_item");
    emptyOptions.buttonIcon = KitIcon::Add;
    emptyOptions.onPressed = [this] { provider_->openRegister(); };
  }
  empty_ = new ErrorPage(emptyOptions, stack_);
  empty_->setObjectName(QStringLiteral("additionalsEmpty"));
  scroll_ = new QScrollArea(stack_);
  scroll_->setObjectName(QStringLiteral("additionalsScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* holder = new QWidget;
  auto* listColumn = new QVBoxLayout(holder);
  listColumn->setContentsMargins(0, 0, 0, 80);
  listColumn->setSpacing(8);
  list_ = new DragHandleList(holder);
  list_->setSpacing(8);
  listColumn->addWidget(list_);
  loadingMore_ = new LoadingMore(false, holder);
  listColumn->addWidget(loadingMore_);
  listColumn->addStretch(1);
  scroll_->setWidget(holder);
  stack_->addWidget(skeleton_);
  stack_->addWidget(error_);
  stack_->addWidget(scroll_);
  stack_->addWidget(empty_);
  bodyLayout->addWidget(stack_, 1);
  new ScrollLoadMore(
      scroll_->verticalScrollBar(), provider_, [this] { provider_->loadMore(); }, this);
  list_->setOnReorder([this](int from, int to) {
    int at = from < to ? to - 1 : to;
    at = std::clamp(at, 0, int(shown_.size()) - 1);
    if (from >= 0 && from < shown_.size()) shown_.move(from, at);
    provider_->moveRow(from, to);
  });

  if (provider_->canManage()) {
    add_ = form::button(QStringLiteral("+"), form::ButtonKind::filled, this);
    add_->setObjectName(QStringLiteral("addAdditional"));
    add_->setFixedSize(56, 56);
    add_->setStyleSheet(add_->styleSheet() +
                        QStringLiteral("QPushButton{border-radius:28px;font-size:28px;}"));
    connect(add_, &QPushButton::clicked, this, [this] { provider_->openRegister(); });
  }
  connect(provider_, &NotifierDefault::changed, this, &AdditionalsListScreen::refresh);
  refresh();
}

AdditionalsListScreen::~AdditionalsListScreen() {
  provider_->dispose();
}

QList<AdditionalCardList*> AdditionalsListScreen::rows() const {
  QList<AdditionalCardList*> out;
  for (int i = 0; i < list_->count(); ++i) {
    out.append(static_cast<AdditionalCardList*>(list_->content(i)));
  }
  return out;
}

void AdditionalsListScreen::syncRows() {
  const QList<Additional>& items = provider_->items();
  int same = 0;
  while (same < shown_.size() && same < items.size() && sameLook(shown_[same], items[same])) {
    ++same;
  }
  if (same == shown_.size() && same == items.size()) return;
  if (same < shown_.size()) {
    list_->setRows({});
    shown_.clear();
    same = 0;
  }
  const bool manage = provider_->canManage();
  QList<QWidget*> cards;
  for (int i = same; i < items.size(); ++i) {
    auto* card = new AdditionalCardList(items.at(i), manage);
    const qint64 id = items.at(i).id;
    connect(card, &AdditionalCardList::menuChosen, this, [this, id](const QString& entry) {
      const QList<Additional>& now = provider_->items();
      for (int at = 0; at < now.size(); ++at) {
        if (now.at(at).id == id) {
          provider_->popUpMenuClick(now.at(at), at, entry);
          return;
        }
      }
    });
    cards.append(card);
    shown_.append(items.at(i));
  }
  list_->appendRows(cards);
}

void AdditionalsListScreen::refresh() {
  if (provider_->isLoading()) {
    stack_->setCurrentWidget(skeleton_);
  } else if (provider_->hasError()) {
    stack_->setCurrentWidget(error_);
  } else if (!provider_->items().isEmpty()) {
    stack_->setCurrentWidget(scroll_);
  } else {
    stack_->setCurrentWidget(empty_);
  }
  syncRows();
  list_->setHandlesVisible(provider_->canReorder());
  list_->setHandlesEnabled(provider_->canReorder() && provider_->allPagesLoaded());
  loadingMore_->setVisible(provider_->isLoadingMore());
  if (add_ != nullptr) {
    add_->raise();
    placeAddButton();
  }
}

void AdditionalsListScreen::placeAddButton() {
  if (add_ == nullptr) return;
  add_->move(width() - add_->width() - 28, height() - add_->height() - 28);
}

void AdditionalsListScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeAddButton();
}

}  // namespace zunaro
