#include "widgets/catalog/product_option_groups_list_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/auth_provider.h"
#include "provider/product_option_groups_list_provider.h"
#include "provider/search_box_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/catalog/product_option_group_register_screen.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/scroll_load_more.h"
#include "widgets/kit/search_box.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/payments/payment_form_parts.h"

namespace zunaro {

namespace {

namespace form = payment_form;

QString groupsTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

}  // namespace

QString optionGroupDetails(const ProductOptionGroup& group) {
  return OptionGroupSelectionTypeEnumExtension::getDescription(group.selectionType) +
         QStringLiteral(" • ") + QString::number(group.options.size()) + u' ' +
         groupsTr("opcoes_do_grupo").toLower();
}

QString optionGroupIconName(OptionGroupSelectionTypeEnum type) {
  switch (type) {
    case OptionGroupSelectionTypeEnum::multiple:
      return QStringLiteral("check_box");
    case OptionGroupSelectionTypeEnum::quantity:
      return QStringLiteral("plus_minus");
    case OptionGroupSelectionTypeEnum::single:
      break;
  }
  return QStringLiteral("radio_checked");
}

ProductOptionGroupCardList::ProductOptionGroupCardList(const ProductOptionGroup& group,
                                                       bool canManage, QWidget* parent)
    : QFrame(parent), group_(group) {
  setObjectName(QStringLiteral("optionGroupCard"));
  setStyleSheet(QStringLiteral(
      "#optionGroupCard{background:white;border:1px solid #E2E5EA;border-radius:10px;}"));
  if (canManage) setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 10, 8, 10);
  row->setSpacing(12);
  QLabel* symbol =
      kitIconLabel(optionGroupIconName(group.selectionType), 24, form::primaryColor(), this);
  symbol->setObjectName(QStringLiteral("typeSymbol"));
  row->addWidget(symbol);

  auto* column = new QVBoxLayout;
  column->setSpacing(4);
  auto* top = new QHBoxLayout;
  top->setSpacing(8);
  QLabel* name = form::text(QString(), 15, 600, QColor::fromRgba(0xFF232323), this);
  name->setObjectName(QStringLiteral("groupName"));
  name->setWordWrap(false);
  name->setText(name->fontMetrics().elidedText(group.name, Qt::ElideRight, 560));
  name->setToolTip(group.name);
  top->addWidget(name);
  if (group.isRequired) {
    required_ = form::text(groupsTr("obrigatorio_label"), 11, 600, form::kRed, this);
    required_->setObjectName(QStringLiteral("requiredBadge"));
    required_->setWordWrap(false);
    required_->setStyleSheet(required_->styleSheet() +
                             QStringLiteral("background:#FDECEC;border-radius:6px;"
                                            "padding:1px 6px;"));
    top->addWidget(required_);
  }
  top->addStretch(1);
  column->addLayout(top);
  QLabel* details =
      form::text(optionGroupDetails(group), 13, 400, QColor::fromRgba(0xFF6A6A6A), this);
  details->setObjectName(QStringLiteral("groupDetails"));
  column->addWidget(details);
  row->addLayout(column, 1);

  if (canManage) {
    menuButton_ = new QToolButton(this);
    menuButton_->setObjectName(QStringLiteral("rowMenu"));
    menuButton_->setIcon(
        QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("more_vert")), 22,
                                  QColor::fromRgba(0xFF232323), devicePixelRatioF())));
    menuButton_->setIconSize(QSize(22, 22));
    menuButton_->setToolTip(groupsTr("abrir_opcoes"));
    menuButton_->setPopupMode(QToolButton::InstantPopup);
    menuButton_->setStyleSheet(QStringLiteral(
        "QToolButton{border:none;padding:2px 8px;}QToolButton::menu-indicator{image:none;}"));
    menu_ = new QMenu(menuButton_);
    QAction* update = menu_->addAction(
        QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("edit")), 18,
                                  QColor::fromRgba(0xFF232323), devicePixelRatioF())),
        groupsTr("alterar"));
    update->setObjectName(QStringLiteral("update"));
    QAction* remove =
        menu_->addAction(QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("delete")), 18,
                                                   form::kRed, devicePixelRatioF())),
                         groupsTr("excluir"));
    remove->setObjectName(QStringLiteral("delete"));
    connect(update, &QAction::triggered, this,
            [this] { Q_EMIT menuChosen(QStringLiteral("update")); });
    connect(remove, &QAction::triggered, this,
            [this] { Q_EMIT menuChosen(QStringLiteral("delete")); });
    menuButton_->setMenu(menu_);
    row->addWidget(menuButton_);
  }
}

void ProductOptionGroupCardList::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    Q_EMIT tapped();
  }
}

ProductOptionGroupsListScreen::ProductOptionGroupsListScreen(AppScope& scope, QWidget* parent)
    : ProductOptionGroupsListScreen(
          [&scope] {
            QPointer<AuthProvider> auth(scope.authProvider());
            return new ProductOptionGroupsListProvider(
                &scope.get<Api>(), &scope.get<Feedback>(),
                [auth](const QString& alias) { return auth && auth->hasAdminPermission(alias); });
          }(),
          &scope.get<Feedback>(), toolbarDepsFrom(scope), parent) {}

ProductOptionGroupsListScreen::ProductOptionGroupsListScreen(
    ProductOptionGroupsListProvider* provider, Feedback* feedback, ToolbarDeps toolbarDeps,
    QWidget* parent)
    : QWidget(parent), provider_(provider), feedback_(feedback) {
  setObjectName(QStringLiteral("productOptionGroupsListScreen"));
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  ToolbarAppOptions toolbar;
  toolbar.title = groupsTr("grupos_opcionais");
  toolbar.deps = toolbarDeps;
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

  searchProvider_ = new SearchBoxProvider(QString(), {}, false, nullptr, this);
  SearchBox::Options searchOptions;
  searchOptions.hint = groupsTr("digite_aqui");
  searchOptions.hideSearchButton = true;
  searchOptions.onChanged = [this](const QString& text) { provider_->onSearchChanged(text); };
  search_ = new SearchBox(searchProvider_, std::move(searchOptions), body);
  bodyLayout->addWidget(search_);

  stack_ = new QStackedWidget(body);
  SimpleSkeletonOptions skeletonOptions;
  skeletonOptions.itemCount = 10;
  skeleton_ = new SimpleSkeleton(skeletonOptions, stack_);
  ErrorPageOptions errorOptions;
  errorOptions.message = groupsTr("erro_carregar_dados_tentar_novamente");
  errorOptions.buttonText = groupsTr("tentar_novamente");
  errorOptions.onPressed = [this] { provider_->refresh(); };
  error_ = new ErrorPage(errorOptions, stack_);
  ErrorPageOptions emptyOptions;
  emptyOptions.icon = KitIcon::None;
  emptyOptions.image = KitPainting::icon(QStringLiteral("tune"));
  emptyOptions.message = groupsTr("nenhum_grupo_opcional_cadastrado");
  if (provider_->canManage()) {
    emptyOptions.buttonText = groupsTr("novo_grupo_opcional");
    emptyOptions.buttonIcon = KitIcon::Add;
    emptyOptions.onPressed = [this] { provider_->openRegister(); };
  }
  empty_ = new ErrorPage(emptyOptions, stack_);
  scroll_ = new QScrollArea(stack_);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* holder = new QWidget;
  listLayout_ = new QVBoxLayout(holder);
  listLayout_->setContentsMargins(0, 0, 0, 80);
  listLayout_->setSpacing(8);
  loadingMore_ = new LoadingMore(false, holder);
  listLayout_->addWidget(loadingMore_);
  listLayout_->addStretch(1);
  scroll_->setWidget(holder);
  stack_->addWidget(skeleton_);
  stack_->addWidget(error_);
  stack_->addWidget(empty_);
  stack_->addWidget(scroll_);
  bodyLayout->addWidget(stack_, 1);
  new ScrollLoadMore(
      scroll_->verticalScrollBar(), provider_, [this] { provider_->loadMore(); }, this);

  if (provider_->canManage()) {
    add_ = form::button(QStringLiteral("+"), form::ButtonKind::filled, this);
    add_->setObjectName(QStringLiteral("addOptionGroup"));
    add_->setFixedSize(56, 56);
    add_->setStyleSheet(add_->styleSheet() +
                        QStringLiteral("QPushButton{border-radius:28px;font-size:28px;}"));
    connect(add_, &QPushButton::clicked, this, [this] { provider_->openRegister(); });
  }
  provider_->setOpenForm(
      [this](const std::optional<ProductOptionGroup>& group,
             ProductOptionGroupsListProvider::OnSaved onSaved) { openForm(group, onSaved); });
  connect(provider_, &NotifierDefault::changed, this, &ProductOptionGroupsListScreen::refresh);
  refresh();
}

ProductOptionGroupsListScreen::~ProductOptionGroupsListScreen() {
  provider_->dispose();
}

void ProductOptionGroupsListScreen::openForm(
    const std::optional<ProductOptionGroup>& group,
    std::function<void(const std::optional<ProductOptionGroup>&)> onSaved) {
  auto dialog = std::make_shared<QPointer<KitDialog>>();
  *dialog = openProductOptionGroupRegister(
      this, provider_->api(), feedback_, group,
      [dialog, onSaved](const std::optional<ProductOptionGroup>& saved) {
        if (onSaved) onSaved(saved);
        if (*dialog) (*dialog)->accept();
      });
}

void ProductOptionGroupsListScreen::refresh() {
  loadingMore_->setVisible(provider_->isLoadingMore());
  if (provider_->isLoading()) {
    stack_->setCurrentWidget(skeleton_);
  } else if (provider_->hasError()) {
    stack_->setCurrentWidget(error_);
  } else if (provider_->items().isEmpty()) {
    stack_->setCurrentWidget(empty_);
  } else {
    const QList<ProductOptionGroup>& items = provider_->items();
    for (ProductOptionGroupCardList* row : rows_) row->deleteLater();
    rows_.clear();
    const bool manage = provider_->canManage();
    for (int i = 0; i < items.size(); ++i) {
      auto* row = new ProductOptionGroupCardList(items.at(i), manage, scroll_->widget());
      const ProductOptionGroup group = items.at(i);
      connect(row, &ProductOptionGroupCardList::tapped, this, [this, group, i] {
        if (provider_->canManage()) provider_->openRegister(group, i);
      });
      connect(
          row, &ProductOptionGroupCardList::menuChosen, this,
          [this, group, i](const QString& action) { provider_->popUpMenuClick(group, i, action); });
      listLayout_->insertWidget(listLayout_->count() - 2, row);
      rows_.append(row);
    }
    stack_->setCurrentWidget(scroll_);
  }
  if (add_ != nullptr) {
    add_->raise();
    placeAddButton();
  }
}

void ProductOptionGroupsListScreen::placeAddButton() {
  if (add_ != nullptr) add_->move(width() - add_->width() - 28, height() - add_->height() - 28);
}

void ProductOptionGroupsListScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeAddButton();
}

}  // namespace zunaro
