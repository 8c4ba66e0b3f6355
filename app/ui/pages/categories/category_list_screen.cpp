#include "pages/categories/category_list_screen.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/admin_list_deps.h"
#include "main/app_sessions.h"
#include "provider/category_register_widget_provider.h"
#include "routes/routes_generator.h"
#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/categories/category_register_widget.h"
#include "widgets/emoji/emoji_widget.h"
#include "widgets/kit/app_divider.h"
#include "widgets/kit/accept_after.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/record_list_rows.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {
namespace {

namespace form = form_parts;

// The emoji panel in a sheet without a top bar; a pick goes to `onPick` and
// closes the sheet.
void openEmojiSheet(QPointer<QWidget> context, PreferencesStore* store,
                    std::function<void(const QString&)> onPick) {
  if (!context) return;
  auto sheetRef = std::make_shared<QPointer<BottomSheetDialog>>();
  EmojiWidget::Options options;
  options.store = store;
  options.onEmojiSelected = [sheetRef, context, onPick = std::move(onPick)](const QString& emoji) {
    if (onPick) onPick(emoji);
    if (*sheetRef) (*sheetRef)->close();
    // The keyboard goes back to the form, to the field the pick focused, so
    // that Enter saves it.
    if (context) context->window()->activateWindow();
  };
  auto* panel = new EmojiWidget(std::move(options));
  BottomSheetOptions sheet;
  sheet.showTop = false;
  sheet.scrollBody = false;
  *sheetRef = DynamicBottomSheet::bottomSheet(panel, context, QString(), sheet);
  if (*sheetRef) (*sheetRef)->setObjectName(QStringLiteral("emojiSheet"));
}

}  // namespace

CategoryCardList::CategoryCardList(const Category& category, bool canManage, QWidget* parent)
    : QFrame(parent), category_(category) {
  setObjectName(QStringLiteral("categoryCardList"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(14);
  QLabel* icon = form::text(category.icon, 30, 400, QColor::fromRgba(0xFF232323), this);
  icon->setObjectName(QStringLiteral("categoryIcon"));
  icon->setFixedWidth(48);
  icon->setAlignment(Qt::AlignCenter);
  row->addWidget(icon);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  QLabel* name = form::text(category.name, 16, 600, QColor::fromRgba(0xFF232323), this);
  name->setObjectName(QStringLiteral("categoryName"));
  texts->addWidget(name);
  if (!category.activeOnMenu) {
    inactive_ =
        form::text(QStringLiteral("⊘ ") + Translations::tr("inativo"), 12, 600, form::kRed, this);
    inactive_->setObjectName(QStringLiteral("inactiveChip"));
    inactive_->setStyleSheet(inactive_->styleSheet() +
                             QStringLiteral("background:#FDECEC;border-radius:8px;"
                                            "padding:2px 8px;"));
    texts->addWidget(inactive_, 0, Qt::AlignLeft);
  }
  row->addLayout(texts, 1);
  if (canManage && category.id > 0) {
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    edit_ = form::button(Translations::tr("alterar"), form::ButtonKind::outlined, this);
    edit_->setObjectName(QStringLiteral("editCategory"));
    delete_ = form::button(Translations::tr("excluir"), form::ButtonKind::danger, this);
    delete_->setObjectName(QStringLiteral("deleteCategory"));
    for (QPushButton* button : {edit_, delete_}) {
      button->setMinimumWidth(96);
      buttons->addWidget(button);
    }
    connect(edit_, &QPushButton::clicked, this, &CategoryCardList::editRequested);
    connect(delete_, &QPushButton::clicked, this, &CategoryCardList::deleteRequested);
    row->addLayout(buttons);
  }
  column->addLayout(row);
  column->addWidget(new AppDivider(this));
}

CategoryListDeps categoryListDepsFrom(AppScope& scope, std::shared_ptr<QPointer<QWidget>> context) {
  auto deps = adminListDepsFrom<CategoryListDeps>(scope);
  Api* api = deps.api;
  Feedback* feedback = deps.feedback;
  PreferencesStore* store = scope.find<PreferencesStore>();
  deps.openForm = [api, feedback, store, context](const std::optional<Category>& category,
                                                  qint64 order, CategoryOnSave onSave) {
    if (!context || !*context) return;
    QWidget* where = context->data();
    auto dialogRef = std::make_shared<QPointer<KitDialog>>();
    CategoryFormDeps formDeps;
    formDeps.api = api;
    formDeps.feedback = feedback;
    formDeps.openEmoji = [dialogRef, store](std::function<void(const QString&)> onPick) {
      if (*dialogRef) openEmojiSheet(dialogRef->data(), store, std::move(onPick));
    };
    auto* holder = new CategoryRegisterWidgetProvider(
        std::move(formDeps), category, acceptAfter(dialogRef, std::move(onSave)), order);
    *dialogRef = CategoryRegisterWidget::open(where, holder);
  };
  return deps;
}

CategoryListScreen::CategoryListScreen(AppScope& scope, const QVariant& arguments, QWidget* parent)
    : RecordListScreen(nullptr, parent) {
  *context_ = this;
  const QVariantMap args = RouteGenerator::argumentsMap(arguments);
  std::optional<bool> filterActive;
  const QVariant active = args.value(QStringLiteral("filterActive"));
  if (active.metaType() == QMetaType::fromType<bool>()) filterActive = active.toBool();
  provider_ = new CategoryListScreenProvider(
      categoryListDepsFrom(scope, context_), filterActive,
      RouteGenerator::optionalText(args, QStringLiteral("requestAction")));
  build(toolbarDepsFrom(scope));
}

CategoryListScreen::CategoryListScreen(CategoryListScreenProvider* provider,
                                       ToolbarDeps toolbarDeps, QWidget* parent)
    : RecordListScreen(provider, parent) {
  build(std::move(toolbarDeps));
}

void CategoryListScreen::build(ToolbarDeps toolbarDeps) {
  ToolbarAppOptions toolbar;
  toolbar.title = Translations::tr("categorias");
  toolbar.deps = std::move(toolbarDeps);
  QVBoxLayout* column = startColumn(QStringLiteral("categoryListScreen"), toolbar);

  RecordListBodyOptions options =
      managedListOptions(Translations::tr("nenhuma_categoria_cadastrada"), provider_->canManage(),
                         Translations::tr("adicionar_item"), [this] { provider_->openRegister(); });
  options.rowSpacing = 0;
  options.pullToRefresh = true;
  options.makeRow = [this](int index) { return makeRow(index); };
  addBody(column, std::move(options));
}

QWidget* CategoryListScreen::makeRow(int index) {
  auto* card = new CategoryCardList(provider_->items().at(index), provider_->canManage());
  onRow(card, &CategoryCardList::editRequested,
        [this](int at) { provider_->openRegister(provider_->items().at(at), at); });
  onRow(card, &CategoryCardList::deleteRequested,
        [this](int at) { fireAndForget(provider_->alertDelete(provider_->items().at(at), at)); });
  return card;
}

}  // namespace zunaro
