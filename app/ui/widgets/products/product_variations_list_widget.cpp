/*
 * Shows the flavours of one product as a list of cards, or a single instruction page if the
 * product is not saved yet. That choice is made once, in the constructor: an unsaved product gets
 * no list body, and the other methods take a null body as the sign of it. Otherwise the body works
 * on the holder, calls makeRow() for its rows and sends additions back to the holder.
 */
#include "widgets/products/product_variations_list_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "provider/product_variations_list_widget_provider.h"
#include "translations/translations.h"
#include "widgets/kit/default_skeleton.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/products/product_flavor_card_list.h"

namespace zunaro {

namespace {

QWidget* saveFirstPage(QWidget* parent) {
  auto* page = new QWidget(parent);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(40, 40, 40, 40);
  auto* text = new QLabel(Translations::tr("instrucoes_salvar_antes_variacao"), page);
  text->setObjectName(QStringLiteral("saveFirst"));
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignCenter);
  text->setFont(kit::font(15, 500));
  text->setMaximumWidth(520);
  // Centred by stretches, not by an alignment: an aligned label gets its
  // one-line size hint's height and loses its last lines.
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  // The text's stretch of 100 against 1 on each side gives it nearly all the width until it
  // reaches its maximum of 520. On a page 700 wide the margins leave 620, so the text takes 520
  // and about 50 remain on either side.
  row->addWidget(text, 100);
  row->addStretch(1);
  column->addStretch(1);
  column->addLayout(row);
  column->addStretch(1);
  return page;
}

}  // namespace

ProductVariationsListWidget::ProductVariationsListWidget(
    ProductVariationsListWidgetProvider* provider, Options options, QWidget* parent)
    : QWidget(parent), provider_(provider), options_(options) {
  setObjectName(QStringLiteral("variationsList"));
  provider->setParent(this);
  holderLink_.own(provider_);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The holder's product stays the one it was made for: the form makes a new
  // list once the product is saved.
  if (!provider->isSaved()) {
    // Returning here leaves body_ null, which addButton() and state() test before they use it.
    column->addWidget(saveFirstPage(this));
    return;
  }

  DefaultSkeletonOptions skeleton;
  skeleton.itemCount = 5;
  skeleton.childAspectRatio = 8;
  skeleton.lines = 2;

  EmptyPageOptions empty;
  empty.message = Translations::tr("nenhum_adicional_toque_adicionar");
  empty.icon = KitIcon::Inbox;
  // A user who may not manage gets the empty page with its message alone: no button text and no
  // action are set.
  if (options_.canManage) {
    empty.buttonText = Translations::tr("add_item");
    empty.onPressed = [this] { provider_->addVariation(); };
  }
  // The holder fills the area while the page inside it is capped at 500 and centred; the cap alone
  // would not centre it.
  auto* emptyHolder = new QWidget;
  auto* emptyColumn = new QVBoxLayout(emptyHolder);
  auto* emptyPage = new EmptyPage(empty, emptyHolder);
  emptyPage->setObjectName(QStringLiteral("emptyVariations"));
  emptyPage->setMaximumWidth(500);
  emptyColumn->addWidget(emptyPage, 0, Qt::AlignCenter);

  RecordListBodyOptions list;
  // Qt's largest widget size, which means no limit: the rows use the full width of the tab.
  list.maxWidth = QWIDGETSIZE_MAX;
  list.margins = {};
  list.rowsMargins = {12, 12, 12, 0};
  list.endSpace = 80;  // room for the add button
  list.rowSpacing = 0;
  list.loadingPage = new DefaultSkeleton(skeleton);
  list.emptyWidget = emptyHolder;
  list.errorMessage = Translations::tr("erro_carregar_dados_tentar_novamente");
  list.errorButton = Translations::tr("tentar_novamente");
  list.makeRow = [this](int index) { return makeRow(index); };
  list.onAdd = [this] { provider_->addVariation(); };
  list.addButtonRight = 20;
  list.addButtonBottom = 20;
  list.addIconSize = 26;
  body_ = new RecordListBody(*provider, std::move(list), this);
  body_->scrollArea()->setObjectName(QStringLiteral("variationsScroll"));
  body_->addButton()->setObjectName(QStringLiteral("addVariation"));
  column->addWidget(body_);
}

QPushButton* ProductVariationsListWidget::addButton() const {
  return body_ ? body_->addButton() : nullptr;
}

// Finds the state by comparing the stack's current page with the known pages. A page that matches
// none of them counts as "list". The null test comes first because an unsaved product has no stack
// to ask.
QString ProductVariationsListWidget::state() const {
  if (!body_) return QStringLiteral("unsaved");
  const QWidget* shown = body_->stack()->currentWidget();
  if (shown == body_->loadingPage()) return QStringLiteral("loading");
  if (shown == body_->errorPage()) return QStringLiteral("error");
  if (shown == body_->emptyShown()) return QStringLiteral("empty");
  return QStringLiteral("list");
}

QWidget* ProductVariationsListWidget::makeRow(int index) {
  const ProductFlavor& flavor = provider_->flavors().at(index);
  ProductFlavorCardList::Options card;
  card.flavor = flavor;
  // Without a product in the holder the flag is false.
  card.stockByMainProduct = provider_->product() && provider_->product()->stockByMainProduct;
  card.useStock = options_.useStock;
  card.canManage = options_.canManage;
  // The handler keeps the id, not the index, because the index may be out of date when the menu is
  // used. If the flavour made as row 0 has moved to row 2, the loop finds its id at 2 and passes 2
  // on. If the id is no longer in the list, nothing is called.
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
  return new ProductFlavorCardList(card);
}

}  // namespace zunaro
