#include "widgets/products/product_variations_list_widget.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "provider/product_variations_list_widget_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/default_skeleton.h"
#include "widgets/kit/drag_handle_list.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/products/product_flavor_card_list.h"

namespace zunaro {

namespace {

QString listText(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

}  // namespace

ProductVariationsListWidget::ProductVariationsListWidget(
    ProductVariationsListWidgetProvider* provider, Options options, QWidget* parent)
    : QWidget(parent), provider_(provider), options_(options) {
  setObjectName(QStringLiteral("variationsList"));
  provider->setParent(this);
  stack_ = new QStackedLayout(this);
  stack_->setContentsMargins(0, 0, 0, 0);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("variationsScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll_);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(12, 12, 12, 80);  // room for the add button
  list_ = new DragHandleList(body);
  list_->setOnReorder([this](int from, int to) { provider_->moveFlavor(from, to); });
  column->addWidget(list_);
  column->addStretch(1);
  scroll_->setWidget(body);
  stack_->addWidget(scroll_);

  if (provider->isSaved()) {
    add_ = new QPushButton(this);
    add_->setObjectName(QStringLiteral("addVariation"));
    add_->setFixedSize(56, 56);
    add_->setCursor(Qt::PointingHandCursor);
    add_->setIcon(QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("add")), 26, Qt::white,
                                            devicePixelRatioF())));
    add_->setIconSize(QSize(26, 26));
    add_->setStyleSheet(QStringLiteral("QPushButton{border-radius:28px;background:%1;}")
                            .arg(KitTheme::current().primary.name()));
    connect(add_, &QPushButton::clicked, this, [this] { provider_->addVariation(); });
  }

  connect(provider, &NotifierDefault::changed, this, &ProductVariationsListWidget::refresh);
  refresh();
}

ProductVariationsListWidget::~ProductVariationsListWidget() {
  provider_->dispose();
}

void ProductVariationsListWidget::showPage(QWidget* page, const QString& state) {
  state_ = state;
  if (page_ && page_ != page) {
    stack_->removeWidget(page_);
    page_->deleteLater();
  }
  page_ = page;
  if (!page) {
    stack_->setCurrentWidget(scroll_);
  } else {
    stack_->addWidget(page);
    stack_->setCurrentWidget(page);
  }
  placeAddButton();
}

void ProductVariationsListWidget::refresh() {
  ProductVariationsListWidgetProvider& holder = *provider_;
  if (!holder.isSaved()) {
    if (state_ == QLatin1String("unsaved")) return;
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(40, 40, 40, 40);
    auto* text = new QLabel(listText("instrucoes_salvar_antes_variacao"), page);
    text->setObjectName(QStringLiteral("saveFirst"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setFont(kit::font(15, 500));
    text->setMaximumWidth(520);
    column->addStretch(1);
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addStretch(1);
    showPage(page, QStringLiteral("unsaved"));
    return;
  }
  if (holder.isLoading()) {
    if (state_ == QLatin1String("loading")) return;
    DefaultSkeletonOptions skeleton;
    skeleton.itemCount = 5;
    skeleton.childAspectRatio = 8;
    skeleton.lines = 2;
    showPage(new DefaultSkeleton(skeleton, this), QStringLiteral("loading"));
    return;
  }
  if (holder.hasError()) {
    ErrorPageOptions error;
    error.message = listText("erro_carregar_dados_tentar_novamente");
    error.buttonText = listText("tentar_novamente");
    error.onPressed = [this] { fireAndForget(provider_->loadVariations()); };
    showPage(new ErrorPage(error, this), QStringLiteral("error"));
    return;
  }
  if (holder.flavors().isEmpty()) {
    EmptyPageOptions empty;
    empty.message = listText("nenhum_adicional_toque_adicionar");
    empty.icon = KitIcon::Inbox;
    if (options_.canManage) {
      empty.buttonText = listText("add_item");
      empty.onPressed = [this] { provider_->addVariation(); };
    }
    auto* holderPage = new QWidget(this);
    auto* column = new QVBoxLayout(holderPage);
    auto* page = new EmptyPage(empty, holderPage);
    page->setObjectName(QStringLiteral("emptyVariations"));
    page->setMaximumWidth(500);
    column->addWidget(page, 0, Qt::AlignCenter);
    showPage(holderPage, QStringLiteral("empty"));
    return;
  }
  buildRows();
  showPage(nullptr, QStringLiteral("list"));
}

void ProductVariationsListWidget::buildRows() {
  QList<QWidget*> rows;
  const auto& flavors = provider_->flavors();
  const bool byMain = provider_->product() && provider_->product()->stockByMainProduct;
  rows.reserve(flavors.size());
  for (const ProductFlavor& flavor : flavors) {
    ProductFlavorCardList::Options card;
    card.flavor = flavor;
    card.stockByMainProduct = byMain;
    card.useStock = options_.useStock;
    card.canManage = options_.canManage;
    const qint64 id = flavor.id;
    card.onMenu = [this, id](const ProductFlavor& chosen, const QString& action) {
      // The row's index as the list stands now.
      const auto& now = provider_->flavors();
      for (int i = 0; i < now.size(); ++i) {
        if (now.at(i).id == id) {
          provider_->onOpenMenu(chosen, i, action);
          return;
        }
      }
    };
    rows.append(new ProductFlavorCardList(card));
  }
  list_->setRows(rows);
}

void ProductVariationsListWidget::placeAddButton() {
  if (!add_) return;
  add_->move(width() - add_->width() - 20, height() - add_->height() - 20);
  add_->raise();
}

void ProductVariationsListWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeAddButton();
}

}  // namespace zunaro
