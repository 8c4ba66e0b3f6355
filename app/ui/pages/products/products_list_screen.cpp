/*
 * Builds the product list page around one ProductsListScreenProvider, which holds the filter, the
 * rows and the export. The first constructor gathers what the page needs from the app scope and
 * delegates to the second, which makes the holder first, then the filter bar, then the list body.
 * The filter widgets write to the holder, and the body reads it back through callbacks, so the
 * screen keeps no copy of the rows. Row cards only emit signals; the screen looks the product up
 * again before passing the action to the holder.
 */
#include "pages/products/products_list_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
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
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/kit/form_parts.h"
#include "widgets/products/product_alert_order.h"
#include "widgets/products/product_form_opener.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/products/product_form_parts.h"

namespace zunaro {
namespace {

namespace form = form_parts;

// The tint is white unless `colour` says otherwise; the sort button passes kit::kText, since its
// own background is white.
QIcon whiteIcon(const char* name, int size, qreal ratio, const QColor& colour = Qt::white) {
  return QIcon(
      KitPainting::tinted(KitPainting::icon(QString::fromLatin1(name)), size, colour, ratio));
}

}  // namespace

// The lambda is called on the spot, so its reference to `scope` is used only while the
// dependencies are gathered. The holder then starts at once, because `true` is passed on.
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
            // Without a signed-in user the stock and online-menu flags keep the look's defaults.
            // They are read once here, so a later change of the configuration does not reach this
            // screen's look.
            if (auto* auth = scope.authProvider(); auth && auth->isSignedIn()) {
              const Configuration& config = auth->user().company.configuration;
              deps.look.useStock = config.useStock;
              deps.look.showOnlineMenu = config.showOnlineMenu;
            }
            deps.look.followBrand = true;
            deps.openForm = productFormOpener(scope);
            deps.openCategories = categoryPickerOpener(scope);
            return deps;
          }(),
          true, parent) {}

ProductsListScreen::ProductsListScreen(ProductsListScreenDeps deps, bool startAtOnce,
                                       QWidget* parent)
    : RecordListScreen(parent), deps_(std::move(deps)) {
  // The openers below hold this guarded pointer instead of `this`: a call that comes after the
  // screen is gone finds it null and does nothing.
  QPointer<ProductsListScreen> self(this);
  // The holder gets a copy of the list dependencies with its openers replaced. The form opener is
  // looked up in deps_ at each call, and an unset one is skipped.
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
    // Without configurations there is no preferences store, and the order dialog is given null for
    // it.
    PreferencesStore* store =
        self->deps_.list.configurations ? &self->deps_.list.configurations->store() : nullptr;
    ProductAlertOrder::open(self, store, self->deps_.list.feedback, std::move(onChosen));
  };
  const FileAccess files = deps_.files;
  holderDeps.saveFile = [files](ReplyFile file, QString name) -> QCoro::Task<void> {
    // The captured `files` is read in this body only before the co_await; after it the coroutine
    // needs just its own local `saved`. The optional string the task yields is dropped.
    QCoro::Task<std::optional<QString>> saved =
        saveDownloadedFile(files, std::move(file), std::move(name));
    co_await std::move(saved);
  };
  // Must come before the filter bar and the body: their set-up below already asks the holder for
  // its categories and for the right to manage.
  provider_ = new ProductsListScreenProvider(std::move(holderDeps), startAtOnce, this);
  // Overwrites whatever the caller put in look.canManage, so the cards and the holder agree on the
  // right. It is settled before makeRow() passes the look to a card.
  deps_.look.canManage = provider_->canManage();

  ToolbarAppOptions toolbar;
  toolbar.title = Translations::tr("produtos");
  toolbar.implyLeading = true;
  toolbar.deps = deps_.toolbar;
  QVBoxLayout* column = startColumn(QStringLiteral("productsListScreen"), toolbar);

  // The filter bar and its divider sit over the list, in its column.
  auto* filters = new QWidget(this);
  auto* bar = new QHBoxLayout(filters);
  bar->setContentsMargins(0, 0, 0, 0);
  bar->setSpacing(12);
  auto* nameBox = new QVBoxLayout;
  nameBox->setSpacing(4);
  nameBox->addWidget(
      form::text(Translations::tr("descricao_do_produto"), 13, 600, kit::kText, filters));
  name_ = product_form::searchField(QStringLiteral("productNameSearch"), filters);
  nameBox->addWidget(name_);
  // The name box and the category field both have stretch 3 and share the spare width equally; the
  // buttons have 0 and keep their own width. Bottom alignment puts the buttons level with the
  // search field and not with its caption.
  bar->addLayout(nameBox, 3);
  // Each edit hands the text to the holder; asking for a reload is a separate call, made on Enter
  // and by the search button.
  connect(name_, &QLineEdit::textChanged, this,
          [this](const QString& text) { provider_->setNameText(text); });
  connect(name_, &QLineEdit::returnPressed, this, [this] { provider_->reload(); });

  // The field starts from the categories already in the holder's filter, or from an empty list
  // when the filter has none.
  auto* categoryProvider = new CategoryFilterWidgetProvider(
      [this](const QList<Category>& chosen) { provider_->setCategories(chosen); },
      provider_->filter().categories.value_or(QList<Category>()),
      [self](const QList<Category>& chosen, std::function<void(const QList<Category>&)> onConfirm) {
        if (self && self->deps_.openCategories) {
          self->deps_.openCategories(self, chosen, std::move(onConfirm));
        }
      },
      deps_.list.feedback);
  categories_ = new CategoryFilterWidget(categoryProvider, filters);
  bar->addWidget(categories_, 3, Qt::AlignBottom);

  sort_ = new QToolButton(filters);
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
  export_ = form::exportButton(filters);
  export_->setObjectName(QStringLiteral("exportProducts"));
  // The export is a coroutine and a click handler cannot wait for it, so it is started and left to
  // run.
  connect(export_, &QPushButton::clicked, this,
          [this] { fireAndForget(provider_->alertDownloadReport()); });
  bar->addWidget(export_, 0, Qt::AlignBottom);
  search_ = product_form::searchButton(filters);
  search_->setObjectName(QStringLiteral("searchProducts"));
  connect(search_, &QPushButton::clicked, this, [this] { provider_->reload(); });
  bar->addWidget(search_, 0, Qt::AlignBottom);

  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::HLine);
  divider->setStyleSheet(QStringLiteral("color:#E2E5EA;"));

  RecordListBodyOptions options;
  options.above = {filters, divider};
  options.margins = QMargins(16, 12, 16, 0);
  options.endSpace = 80;
  options.errorMessage = Translations::tr("erro_carregar_dados_tentar_novamente");
  options.errorButton = Translations::tr("tentar_novamente");
  options.emptyMessage = Translations::tr("nenhum_produto_encontrado");
  options.emptyButton = Translations::tr("adicionar_item");
  // Without the right to manage, onAdd stays unset. The right is asked once, while the screen is
  // built.
  if (provider_->canManage()) options.onAdd = [this] { provider_->openRegister(); };
  // An export reads the list again: the skeleton shows meanwhile.
  options.loadingWhile = [this] { return provider_->isExporting(); };
  options.makeRow = [this](int index) { return makeRow(index); };
  // The holder counts its rows' changes: the rows are made again when the
  // count moves on, and a page appended adds its own only.
  RevisionListReads reads;
  reads.count = [this] { return int(provider_->products().size()); };
  reads.revision = [this] { return provider_->rowsRevision(); };
  reads.loadMore = [this] { provider_->loadMore(); };
  reads.reload = [this] { provider_->reload(); };
  reads.canReorder = [this] { return provider_->canReorder(); };
  // Dragging needs the right to manage as well. For a user without it, a reorderable list answers
  // true to canReorder and false here.
  reads.reorderEnabled = [this] { return provider_->canReorder() && provider_->canManage(); };
  reads.moveRow = [this](int from, int to) { provider_->moveRow(from, to); };
  addBody(column, std::move(options), std::move(reads));
  body_->errorPage()->setObjectName(QStringLiteral("productsError"));
  body_->emptyPage()->setObjectName(QStringLiteral("productsEmpty"));
  // The body is used only after addBody(), and its add button may be null, so it is named only
  // when there is one.
  if (QAbstractButton* add = body_->addButton()) add->setObjectName(QStringLiteral("addProduct"));
}

// `index` must be a valid row of the holder's current list. The card is made without a parent, so
// the caller has to place it.
QWidget* ProductsListScreen::makeRow(int index) {
  const Product& product = provider_->products().at(index);
  auto* card = new ProductCardList(product, index, deps_.look);
  const qint64 id = product.id;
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
  // A copy is registered as a product of its own, so unlike edit and remove it passes no row
  // position.
  connect(card, &ProductCardList::copy, this, [this, current] {
    if (auto found = current()) provider_->openRegisterCopy(found->first);
  });
  connect(card, &ProductCardList::remove, this, [this, current] {
    if (auto found = current()) fireAndForget(provider_->alertDelete(found->first, found->second));
  });
  return card;
}

}  // namespace zunaro
