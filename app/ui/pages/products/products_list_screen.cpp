#include "pages/products/products_list_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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
#include "provider/theme_provider.h"
#include "service/api/api.h"
#include "singleton/configurations_singleton.h"
#include "translations/translations.h"
#include "utils/files/downloader.h"
#include "utils/fire_and_forget.h"
#include "widgets/categories/category_filter_widget.h"
#include "widgets/kit/drag_handle_list.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/scroll_load_more.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/payments/payment_form_parts.h"
#include "widgets/products/product_alert_order.h"
#include "widgets/products/product_form_opener.h"

namespace zunaro {
namespace {

namespace form = payment_form;

QString screenTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

QIcon whiteIcon(const char* name, int size, qreal ratio, const QColor& colour = Qt::white) {
  return QIcon(
      KitPainting::tinted(KitPainting::icon(QString::fromLatin1(name)), size, colour, ratio));
}

}  // namespace

ProductsListScreen::ProductsListScreen(AppScope& scope, QWidget* parent)
    : ProductsListScreen(
          [&scope] {
            ProductsListScreenDeps deps;
            const ClientListDeps session = clientListDepsFrom(scope);
            deps.list.api = session.api;
            deps.list.feedback = session.feedback;
            deps.list.can = session.can;
            deps.list.configurations = &scope.get<ConfigurationsSingleton>();
            deps.files = session.files;
            deps.toolbar = toolbarDepsFrom(scope);
            if (auto* auth = scope.authProvider(); auth && auth->isSignedIn()) {
              const Configuration& config = auth->user().company.configuration;
              deps.look.useStock = config.useStock;
              deps.look.showOnlineMenu = config.showOnlineMenu;
            }
            deps.look.palette = KitTheme::brandPalette();
            deps.look.secondary = KitTheme::current().secondary;
            deps.openForm = productFormOpener(scope);
            deps.openCategories = categoryPickerOpener(scope);
            return deps;
          }(),
          true, parent) {}

ProductsListScreen::ProductsListScreen(ProductsListScreenDeps deps, bool startAtOnce,
                                       QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("productsListScreen"));
  QPointer<ProductsListScreen> self(this);
  ProductsListDeps holderDeps = deps_.list;
  holderDeps.openForm = [self](std::optional<Product> product,
                               std::function<void(const Product&)> onSaved,
                               std::function<void()> reloadList) {
    if (self && self->deps_.openForm) {
      self->deps_.openForm(self, std::move(product), std::move(onSaved), std::move(reloadList));
    }
  };
  holderDeps.openSort = [self](std::function<void(const QString&)> onChosen) {
    if (!self) return;
    PreferencesStore* store =
        self->deps_.list.configurations ? &self->deps_.list.configurations->store() : nullptr;
    ProductAlertOrder::open(self, store, self->deps_.list.feedback, std::move(onChosen));
  };
  const FileAccess files = deps_.files;
  holderDeps.saveFile = [files](ReplyFile file, QString name) -> QCoro::Task<void> {
    QCoro::Task<std::optional<QString>> saved =
        saveDownloadedFile(files, std::move(file), std::move(name));
    co_await std::move(saved);
  };
  provider_ = new ProductsListScreenProvider(std::move(holderDeps), startAtOnce, this);
  deps_.look.canManage = provider_->canManage();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  ToolbarAppOptions toolbar;
  toolbar.title = screenTr("produtos");
  toolbar.implyLeading = true;
  toolbar.deps = deps_.toolbar;
  column->addWidget(new ToolbarApp(toolbar, this));

  // The content is centred in a column at most 1200 wide.
  auto* centre = new QHBoxLayout;
  centre->setContentsMargins(16, 12, 16, 0);
  auto* content = new QWidget(this);
  content->setMaximumWidth(1200);
  auto* body = new QVBoxLayout(content);
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(10);
  centre->addWidget(content);
  column->addLayout(centre, 1);

  // The filter bar.
  auto* bar = new QHBoxLayout;
  bar->setSpacing(12);
  auto* nameBox = new QVBoxLayout;
  nameBox->setSpacing(4);
  nameBox->addWidget(form::text(screenTr("descricao_do_produto"), 13, 600, kit::kText, content));
  name_ = new QLineEdit(content);
  name_->setObjectName(QStringLiteral("productNameSearch"));
  name_->setPlaceholderText(screenTr("digite_aqui"));
  name_->setMinimumHeight(40);
  name_->setStyleSheet(
      QStringLiteral(
          "QLineEdit{background:white;border:1px solid #D5D9E0;border-radius:10px;padding:0 12px;"
          "font-size:14px;}QLineEdit:focus{border-color:%1;}")
          .arg(form::primaryColor().name()));
  nameBox->addWidget(name_);
  bar->addLayout(nameBox, 3);
  connect(name_, &QLineEdit::textChanged, this,
          [this](const QString& text) { provider_->setNameText(text); });
  connect(name_, &QLineEdit::returnPressed, this, [this] { provider_->search(); });

  auto* categoryProvider = new CategoryFilterWidgetProvider(
      [this](const QList<Category>& chosen) { provider_->setCategories(chosen); },
      provider_->filter().categories.value_or(QList<Category>()),
      [self](const QList<Category>& chosen, std::function<void(const QList<Category>&)> onConfirm) {
        if (self && self->deps_.openCategories) {
          self->deps_.openCategories(self, chosen, std::move(onConfirm));
        }
      },
      deps_.list.feedback);
  categories_ = new CategoryFilterWidget(categoryProvider, content);
  bar->addWidget(categories_, 3, Qt::AlignBottom);

  sort_ = new QToolButton(content);
  sort_->setObjectName(QStringLiteral("sortProducts"));
  sort_->setIcon(whiteIcon("sort_by_alpha", 22, devicePixelRatioF(), kit::kText));
  sort_->setIconSize(QSize(22, 22));
  sort_->setFixedSize(44, 40);
  sort_->setCursor(Qt::PointingHandCursor);
  sort_->setStyleSheet(
      QStringLiteral("QToolButton{background:white;border:1px solid #D5D9E0;border-radius:10px;}"
                     "QToolButton:hover{background:#EEF0F3;}"));
  connect(sort_, &QToolButton::clicked, this, [this] { provider_->openOrderProduct(); });
  bar->addWidget(sort_, 0, Qt::AlignBottom);
  export_ = form::button(screenTr("exportar"), form::ButtonKind::outlined, content);
  export_->setObjectName(QStringLiteral("exportProducts"));
  export_->setIcon(whiteIcon("download", 18, devicePixelRatioF(), form::primaryColor()));
  connect(export_, &QPushButton::clicked, this,
          [this] { fireAndForget(provider_->alertDownloadReport()); });
  bar->addWidget(export_, 0, Qt::AlignBottom);
  search_ = form::button(screenTr("buscar"), form::ButtonKind::filled, content);
  search_->setObjectName(QStringLiteral("searchProducts"));
  search_->setIcon(whiteIcon("search", 18, devicePixelRatioF()));
  connect(search_, &QPushButton::clicked, this, [this] { provider_->search(); });
  bar->addWidget(search_, 0, Qt::AlignBottom);
  body->addLayout(bar);

  auto* divider = new QFrame(content);
  divider->setFrameShape(QFrame::HLine);
  divider->setStyleSheet(QStringLiteral("color:#E2E5EA;"));
  body->addWidget(divider);

  // The four states. Not on RecordListBody: the skeleton also shows while an
  // export runs, and the holder tells a revision, not the rows it changed.
  stack_ = new QStackedWidget(content);
  SimpleSkeletonOptions skeletonOptions;
  skeletonOptions.itemCount = 10;
  skeleton_ = new SimpleSkeleton(skeletonOptions, stack_);
  ErrorPageOptions errorOptions;
  errorOptions.message = screenTr("erro_carregar_dados_tentar_novamente");
  errorOptions.buttonText = screenTr("tentar_novamente");
  errorOptions.onPressed = [this] { provider_->search(); };
  error_ = new ErrorPage(errorOptions, stack_);
  error_->setObjectName(QStringLiteral("productsError"));
  ErrorPageOptions emptyOptions;
  emptyOptions.icon = KitIcon::Inbox;
  emptyOptions.message = screenTr("nenhum_produto_encontrado");
  if (provider_->canManage()) {
    emptyOptions.buttonText = screenTr("adicionar_item");
    emptyOptions.buttonIcon = KitIcon::Add;
    emptyOptions.onPressed = [this] { provider_->openRegister(); };
  }
  empty_ = new ErrorPage(emptyOptions, stack_);
  empty_->setObjectName(QStringLiteral("productsEmpty"));
  scroll_ = new QScrollArea(stack_);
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
  body->addWidget(stack_, 1);
  new ScrollLoadMore(
      scroll_->verticalScrollBar(), provider_, [this] { provider_->loadMore(); }, this);
  // The list has moved the row's widget already; the rows stay as they are.
  list_->setOnReorder([this](int from, int to) {
    shownRevision_ = provider_->rowsRevision() + 1;
    provider_->moveRow(from, to);
  });

  if (provider_->canManage()) {
    add_ = form::button(QString(), form::ButtonKind::filled, this);
    add_->setObjectName(QStringLiteral("addProduct"));
    add_->setIcon(whiteIcon("add", 28, devicePixelRatioF()));
    add_->setIconSize(QSize(28, 28));
    add_->setFixedSize(56, 56);
    add_->setStyleSheet(add_->styleSheet() + QStringLiteral("QPushButton{border-radius:28px;}"));
    connect(add_, &QPushButton::clicked, this, [this] { provider_->openRegister(); });
  }

  connect(provider_, &NotifierDefault::changed, this, &ProductsListScreen::refresh);
  refresh();
}

ProductsListScreen::~ProductsListScreen() {
  provider_->dispose();
}

QList<ProductCardList*> ProductsListScreen::rows() const {
  QList<ProductCardList*> out;
  for (int i = 0; i < list_->count(); ++i) {
    out.append(static_cast<ProductCardList*>(list_->content(i)));
  }
  return out;
}

void ProductsListScreen::rebuildRows(int from) {
  if (from == 0) list_->setRows({});
  const QList<Product>& products = provider_->products();
  for (int i = from; i < products.size(); ++i) {
    auto* card = new ProductCardList(products.at(i), i, deps_.look);
    const qint64 id = products.at(i).id;
    // Each action finds its product by id: rows move and go meanwhile.
    const auto current = [this, id]() -> std::optional<std::pair<Product, int>> {
      const QList<Product>& now = provider_->products();
      for (int at = 0; at < now.size(); ++at) {
        if (now.at(at).id == id) return std::make_pair(now.at(at), at);
      }
      return std::nullopt;
    };
    connect(card, &ProductCardList::edit, this, [this, current] {
      if (auto found = current()) provider_->openRegister(found->first, found->second);
    });
    connect(card, &ProductCardList::copy, this, [this, current] {
      if (auto found = current()) provider_->openRegisterCopy(found->first);
    });
    connect(card, &ProductCardList::remove, this, [this, current] {
      if (auto found = current())
        fireAndForget(provider_->alertDelete(found->first, found->second));
    });
    list_->appendRow(card);
  }
}

void ProductsListScreen::refresh() {
  if (provider_->isLoading() || provider_->isExporting()) {
    stack_->setCurrentWidget(skeleton_);
  } else if (provider_->hasError()) {
    stack_->setCurrentWidget(error_);
  } else if (!provider_->products().isEmpty()) {
    stack_->setCurrentWidget(scroll_);
  } else {
    stack_->setCurrentWidget(empty_);
  }
  // The rows follow the holder's: a page appended only adds its own.
  const int shown = list_->count();
  const int now = int(provider_->products().size());
  if (provider_->rowsRevision() != shownRevision_) {
    rebuildRows(0);
  } else if (now > shown) {
    rebuildRows(shown);
  }
  shownRevision_ = provider_->rowsRevision();
  const bool reorderable = provider_->canReorder();
  list_->setHandlesVisible(reorderable);
  list_->setHandlesEnabled(reorderable && provider_->canManage());
  loadingMore_->setVisible(provider_->isLoadingMore());
  if (add_ != nullptr) {
    add_->raise();
    placeAddButton();
  }
}

void ProductsListScreen::placeAddButton() {
  if (add_ == nullptr) return;
  add_->move(width() - add_->width() - 28, height() - add_->height() - 28);
}

void ProductsListScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeAddButton();
}

}  // namespace zunaro
