#include "widgets/catalog/product_option_groups_list_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/admin_list_deps.h"
#include "main/app_sessions.h"
#include "provider/product_option_groups_list_provider.h"
#include "provider/search_box_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/catalog/product_option_group_register_screen.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/accept_after.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_popups.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/search_box.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {

namespace {

namespace form = form_parts;

}  // namespace

QString optionGroupDetails(const ProductOptionGroup& group) {
  return OptionGroupSelectionTypeEnumExtension::getDescription(group.selectionType) +
         QStringLiteral(" • ") + QString::number(group.options.size()) + u' ' +
         Translations::tr("opcoes_do_grupo").toLower();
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
    : Pressable<QFrame>(parent), group_(group) {
  setObjectName(QStringLiteral("optionGroupCard"));
  // With the keyboard's focus the card's outline takes the theme's colour.
  KitTheme::setStyleSheet(
      this, QStringLiteral(
                "#optionGroupCard{background:white;border:1px solid #E2E5EA;border-radius:10px;}"
                "#optionGroupCard:focus{border:1px solid @primary;}"));
  if (canManage) {
    setCursor(Qt::PointingHandCursor);
    // The card opens the group: Tab stops at it before its options.
    setFocusPolicy(Qt::StrongFocus);
  }
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 10, 8, 10);
  row->setSpacing(12);
  QLabel* symbol =
      kitIconLabel(optionGroupIconName(group.selectionType), 24, KitThemeColor::primary(), this);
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
    required_ = form::text(Translations::tr("obrigatorio_label"), 11, 600, form::kRed, this);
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
    kit::RowEditMenuOptions menu;
    menu.buttonStyle = QStringLiteral(
        "QToolButton{border:none;padding:2px 8px;}QToolButton::menu-indicator{image:none;}");
    menu.onChosen = [this](const QString& action) { Q_EMIT menuChosen(action); };
    const kit::RowEditMenu made = kit::makeRowEditMenu(this, std::move(menu));
    menuButton_ = made.button;
    menu_ = made.menu;
    row->addWidget(menuButton_);
  }
}

ProductOptionGroupsListScreen::ProductOptionGroupsListScreen(AppScope& scope, QWidget* parent)
    : ProductOptionGroupsListScreen(
          new ProductOptionGroupsListProvider(&scope.get<Api>(), &scope.get<Feedback>(),
                                              adminPermissionFrom(scope)),
          &scope.get<Feedback>(), toolbarDepsFrom(scope), parent) {}

ProductOptionGroupsListScreen::ProductOptionGroupsListScreen(
    ProductOptionGroupsListProvider* provider, Feedback* feedback, ToolbarDeps toolbarDeps,
    QWidget* parent)
    : RecordListScreen(provider, parent), feedback_(feedback) {
  ToolbarAppOptions toolbar;
  toolbar.title = Translations::tr("grupos_opcionais");
  toolbar.deps = toolbarDeps;
  QVBoxLayout* column = startColumn(QStringLiteral("productOptionGroupsListScreen"), toolbar);

  addTypingSearch(Translations::tr("digite_aqui"));

  RecordListBodyOptions options = managedListOptions(
      Translations::tr("nenhum_grupo_opcional_cadastrado"), provider_->canManage(),
      Translations::tr("novo_grupo_opcional"), [this] { provider_->openRegister(); });
  options.maxWidth = 1000;
  options.above = {search_};
  options.emptyImage = KitPainting::icon(QStringLiteral("tune"));
  options.pullToRefresh = true;
  options.makeRow = [this](int index) { return makeRow(index); };
  addBody(column, std::move(options));
  provider_->setOpenForm(
      [this](const std::optional<ProductOptionGroup>& group,
             ProductOptionGroupsListProvider::OnSaved onSaved) { openForm(group, onSaved); });
}

void ProductOptionGroupsListScreen::openForm(
    const std::optional<ProductOptionGroup>& group,
    std::function<void(const std::optional<ProductOptionGroup>&)> onSaved) {
  auto dialog = std::make_shared<QPointer<KitDialog>>();
  *dialog = openProductOptionGroupRegister(this, provider_->api(), feedback_, group,
                                           acceptAfter(dialog, std::move(onSaved)));
}

QWidget* ProductOptionGroupsListScreen::makeRow(int index) {
  auto* row = new ProductOptionGroupCardList(provider_->items().at(index), provider_->canManage());
  onRow(row, &ProductOptionGroupCardList::tapped, [this](int at) {
    if (provider_->canManage()) provider_->openRegister(provider_->items().at(at), at);
  });
  onRow(row, &ProductOptionGroupCardList::menuChosen, [this](int at, const QString& action) {
    provider_->popUpMenuClick(provider_->items().at(at), at, action);
  });
  return row;
}

}  // namespace zunaro
