/*
 * Lets the user search a product's flavours, set amounts for them and confirm the choice. The
 * constructor builds the fixed parts around the rows once; typing, retrying and confirming call
 * the provider, and refresh() picks the page and makes the rows again from the provider's state.
 * The rows call back with positions in the provider's full list, not in the filtered one.
 */
#include "widgets/products/select_flavor_to_order_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/picker_pages.h"
#include "widgets/products/product_flavor_card_select.h"

namespace zunaro {

SelectFlavorToOrderWidget::SelectFlavorToOrderWidget(SelectFlavorToOrderWidgetProvider* provider,
                                                     QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("selectFlavorToOrderWidget"));
  provider_->setParent(this);
  setMinimumSize(560, 480);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  PickerBodyOptions body;
  body.skeletonRows = 6;
  body.skeletonAspect = 8;
  body.errorName = QStringLiteral("flavorError");
  body.retry = [this] { provider_->retry(); };
  body.empty.title = Translations::tr(QStringLiteral("nenhum_produto_encontrado"));
  body.emptyName = QStringLiteral("flavorEmpty");
  body.listMargins = QMargins(16, 12, 16, 12);
  body.listSpacing = 10;
  body_ = new PickerBody(*provider_, std::move(body), this);
  column->addWidget(body_);

  // Above the rows: the search and the shared-stock strip; under them
  // "confirmar".
  QWidget* loaded = body_->listPage();
  search_ = new QLineEdit(loaded);
  search_->setObjectName(QStringLiteral("flavorSearch"));
  search_->setPlaceholderText(Translations::tr(QStringLiteral("digite_aqui")));
  search_->setClearButtonEnabled(true);
  search_->setMinimumHeight(40);
  search_->setStyleSheet(
      QStringLiteral("QLineEdit{border:1px solid #D0D0D0;border-radius:8px;padding:0 10px;"
                     "font-size:14px;}"));
  connect(search_, &QLineEdit::textChanged, this,
          [this](const QString& text) { provider_->search(text); });
  body_->listLayout()->insertWidget(0, search_);
  stockStrip_ = new QLabel(loaded);
  stockStrip_->setObjectName(QStringLiteral("flavorStockStrip"));
  stockStrip_->setTextFormat(Qt::PlainText);
  KitTheme::setStyleSheet(stockStrip_, QStringLiteral("background:@primary.lighter(185);"
                                                      "color:@primary;border-radius:8px;"
                                                      "padding:8px 12px;font-weight:600;"));
  // Inserted at 1, directly after the search field at 0; both indexes count from the top of the
  // list page's layout.
  body_->listLayout()->insertWidget(1, stockStrip_);
  ButtonApp::Options confirm;
  confirm.text = Translations::tr(QStringLiteral("confirmar"));
  confirm.onPressed = [this] { provider_->selectFlavors(); };
  auto* confirmButton = new ButtonApp(confirm, loaded);
  confirmButton->setObjectName(QStringLiteral("confirmFlavors"));
  body_->listLayout()->addWidget(confirmButton);

  // Comes after all the parts are made, since refresh() uses the body and the strip without
  // testing them.
  holderLink_.follow(this, provider_, &SelectFlavorToOrderWidget::refresh);
}

QList<ProductFlavorCardSelect*> SelectFlavorToOrderWidget::rows() const {
  return body_->rowsAs<ProductFlavorCardSelect>();
}

void SelectFlavorToOrderWidget::refresh() {
  // The search may show none of the flavours: the list stays, with its
  // search field.
  body_->showState(!provider_->items().isEmpty());
  // On the other pages the strip and the rows are not touched; they are brought up to date the
  // next time the content page is shown.
  if (body_->shownPage() != ListPage::content) return;
  const std::optional<QString> strip = provider_->stockInfoText();
  stockStrip_->setVisible(strip.has_value());
  if (strip) stockStrip_->setText(QStringLiteral("📦  ") + *strip);
  const QList<int> shown = provider_->itemsToShow();
  // Worked out once for all rows: when no variation remains, each row gets canAdd as false, while
  // its remove handler is still set so that amounts can be taken back.
  const bool canAdd = provider_->remainingVariations() > 0;
  QPointer<SelectFlavorToOrderWidgetProvider> holder(provider_);
  // This builder refers to local variables, so it is only good during the call. The two handlers
  // below outlive it and therefore copy the index and a guarded pointer, which turns a click after
  // the provider's deletion into nothing.
  body_->remakeRows(int(shown.size()), [&](int at) {
    // Translates the row's place into the place in items(). With shown holding 0 and 3, the second
    // row has at = 1 and index = 3: it shows items().at(3), and its buttons change amount 3, not
    // 1.
    const int index = shown.at(at);
    ProductFlavorCardSelect::Options row;
    row.flavor = provider_->items().at(index);
    row.canAdd = canAdd;
    row.stockByMainProduct = provider_->product().stockByMainProduct;
    row.useStock = provider_->useStockNow();
    row.onAdd = [holder, index] {
      if (holder) holder->addAmount(index);
    };
    row.onRemove = [holder, index] {
      if (holder) holder->removeAmount(index);
    };
    return new ProductFlavorCardSelect(row);
  });
}

}  // namespace zunaro
