#include "pages/categories/category_list_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/auth_provider.h"
#include "provider/category_register_widget_provider.h"
#include "routes/routes_generator.h"
#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/categories/category_register_widget.h"
#include "widgets/emoji/emoji_widget.h"
#include "widgets/kit/app_divider.h"
#include "widgets/kit/drag_handle_list.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/scroll_load_more.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/payments/payment_form_parts.h"

namespace zunaro {
namespace {

namespace form = payment_form;

QString categoryListText(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

// What a row shows; a row whose category changed in any of these is made
// again.
bool sameLook(const Category& a, const Category& b) {
  return a.id == b.id && a.name == b.name && a.icon == b.icon && a.activeOnMenu == b.activeOnMenu;
}

// The emoji panel in a sheet without a top bar; a pick goes to `onPick` and
// closes the sheet.
void openEmojiSheet(QPointer<QWidget> context, PreferencesStore* store,
                    std::function<void(const QString&)> onPick) {
  if (!context) return;
  auto sheetRef = std::make_shared<QPointer<BottomSheetDialog>>();
  EmojiWidget::Options options;
  options.store = store;
  options.onEmojiSelected = [sheetRef, onPick = std::move(onPick)](const QString& emoji) {
    if (onPick) onPick(emoji);
    if (*sheetRef) (*sheetRef)->close();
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
        form::text(QStringLiteral("⊘ ") + categoryListText("inativo"), 12, 600, form::kRed, this);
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
    edit_ = form::button(categoryListText("alterar"), form::ButtonKind::outlined, this);
    edit_->setObjectName(QStringLiteral("editCategory"));
    delete_ = form::button(categoryListText("excluir"), form::ButtonKind::danger, this);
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
  CategoryListDeps deps;
  deps.api = &scope.get<Api>();
  deps.feedback = &scope.get<Feedback>();
  QPointer<AuthProvider> session(scope.authProvider());
  deps.can = [session](const QString& alias) {
    return session && session->hasAdminPermission(alias);
  };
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
        std::move(formDeps), category,
        [dialogRef, onSave = std::move(onSave)](const std::optional<Category>& saved) {
          if (onSave) onSave(saved);
          if (*dialogRef) (*dialogRef)->accept();
        },
        order);
    *dialogRef = CategoryRegisterWidget::open(where, holder);
  };
  return deps;
}

CategoryListScreen::CategoryListScreen(AppScope& scope, const QVariant& arguments, QWidget* parent)
    : QWidget(parent) {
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
    : QWidget(parent), provider_(provider) {
  build(std::move(toolbarDeps));
}

void CategoryListScreen::build(ToolbarDeps toolbarDeps) {
  setObjectName(QStringLiteral("categoryListScreen"));
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  ToolbarAppOptions toolbar;
  toolbar.title = categoryListText("categorias");
  toolbar.deps = std::move(toolbarDeps);
  column->addWidget(new ToolbarApp(toolbar, this));

  auto* centre = new QHBoxLayout;
  centre->setContentsMargins(16, 12, 16, 12);
  stack_ = new QStackedWidget(this);
  stack_->setMaximumWidth(1200);
  centre->addWidget(stack_);
  column->addLayout(centre, 1);

  SimpleSkeletonOptions skeletonOptions;
  skeletonOptions.itemCount = 10;
  skeleton_ = new SimpleSkeleton(skeletonOptions, stack_);
  ErrorPageOptions errorOptions;
  errorOptions.message = categoryListText("erro_carregar_dados_tentar_novamente");
  errorOptions.buttonText = categoryListText("tentar_novamente");
  errorOptions.onPressed = [this] { provider_->retry(); };
  error_ = new ErrorPage(errorOptions, stack_);
  error_->setObjectName(QStringLiteral("categoriesError"));
  ErrorPageOptions emptyOptions;
  emptyOptions.icon = KitIcon::Inbox;
  emptyOptions.message = categoryListText("nenhuma_categoria_cadastrada");
  if (provider_->canManage()) {
    emptyOptions.buttonText = categoryListText("adicionar_item");
    emptyOptions.buttonIcon = KitIcon::Add;
    emptyOptions.onPressed = [this] { provider_->openRegister(); };
  }
  empty_ = new ErrorPage(emptyOptions, stack_);
  empty_->setObjectName(QStringLiteral("categoriesEmpty"));
  scroll_ = new QScrollArea(stack_);
  scroll_->setObjectName(QStringLiteral("categoriesScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* holder = new QWidget;
  auto* listColumn = new QVBoxLayout(holder);
  listColumn->setContentsMargins(0, 0, 0, 80);
  listColumn->setSpacing(0);
  list_ = new DragHandleList(holder);
  list_->setSpacing(0);
  listColumn->addWidget(list_);
  loadingMore_ = new LoadingMore(false, holder);
  listColumn->addWidget(loadingMore_);
  listColumn->addStretch(1);
  scroll_->setWidget(holder);
  stack_->addWidget(skeleton_);
  stack_->addWidget(error_);
  stack_->addWidget(scroll_);
  stack_->addWidget(empty_);
  new ScrollLoadMore(
      scroll_->verticalScrollBar(), provider_, [this] { provider_->loadMore(); }, this);
  // The list has moved the row's widget already; the mirror follows it.
  list_->setOnReorder([this](int from, int to) {
    int at = from < to ? to - 1 : to;
    at = std::clamp(at, 0, int(shown_.size()) - 1);
    if (from >= 0 && from < shown_.size()) shown_.move(from, at);
    provider_->moveRow(from, to);
  });

  if (provider_->canManage()) {
    add_ = form::button(QStringLiteral("+"), form::ButtonKind::filled, this);
    add_->setObjectName(QStringLiteral("addCategory"));
    add_->setFixedSize(56, 56);
    add_->setStyleSheet(add_->styleSheet() +
                        QStringLiteral("QPushButton{border-radius:28px;font-size:28px;}"));
    connect(add_, &QPushButton::clicked, this, [this] { provider_->openRegister(); });
  }
  connect(provider_, &NotifierDefault::changed, this, &CategoryListScreen::refresh);
  refresh();
}

CategoryListScreen::~CategoryListScreen() {
  provider_->dispose();
}

QList<CategoryCardList*> CategoryListScreen::rows() const {
  QList<CategoryCardList*> out;
  for (int i = 0; i < list_->count(); ++i) {
    out.append(static_cast<CategoryCardList*>(list_->content(i)));
  }
  return out;
}

void CategoryListScreen::syncRows() {
  const QList<Category>& items = provider_->items();
  // Rows already shown in the same order stay; a page appended only adds
  // its own rows.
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
  for (int i = same; i < items.size(); ++i) {
    auto* card = new CategoryCardList(items.at(i), manage);
    const qint64 id = items.at(i).id;
    // Each action finds its category by id: rows move and go meanwhile.
    const auto current = [this, id]() -> std::optional<std::pair<Category, int>> {
      const QList<Category>& now = provider_->items();
      for (int at = 0; at < now.size(); ++at) {
        if (now.at(at).id == id) return std::make_pair(now.at(at), at);
      }
      return std::nullopt;
    };
    connect(card, &CategoryCardList::editRequested, this, [this, current] {
      if (auto found = current()) provider_->openRegister(found->first, found->second);
    });
    connect(card, &CategoryCardList::deleteRequested, this, [this, current] {
      if (auto found = current()) {
        fireAndForget(provider_->alertDelete(found->first, found->second));
      }
    });
    list_->appendRow(card);
    shown_.append(items.at(i));
  }
}

void CategoryListScreen::refresh() {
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
  list_->setHandlesVisible(true);
  list_->setHandlesEnabled(provider_->canReorder());
  loadingMore_->setVisible(provider_->isLoadingMore());
  if (add_ != nullptr) {
    add_->raise();
    placeAddButton();
  }
}

void CategoryListScreen::placeAddButton() {
  if (add_ == nullptr) return;
  add_->move(width() - add_->width() - 28, height() - add_->height() - 28);
}

void CategoryListScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeAddButton();
}

}  // namespace zunaro
