#include "widgets/products/select_flavor_to_order_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/default_skeleton.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/picker_pages.h"
#include "widgets/products/product_flavor_card_select.h"

namespace zunaro {
namespace {

enum FlavorPage { kFlavorLoading, kFlavorError, kFlavorEmpty, kFlavorLoaded };

}  // namespace

SelectFlavorToOrderWidget::SelectFlavorToOrderWidget(SelectFlavorToOrderWidgetProvider* provider,
                                                     QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("selectFlavorToOrderWidget"));
  provider_->setParent(this);
  setMinimumSize(560, 480);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  stack_ = new QStackedWidget(this);
  column->addWidget(stack_);

  addPickerSkeleton(stack_, 6, 8, std::nullopt);
  addPickerError(
      stack_, [this] { provider_->retry(); }, QStringLiteral("flavorError"));
  EmptyPageOptions empty;
  empty.title = Translations::tr(QStringLiteral("nenhum_produto_encontrado"));
  addPickerEmpty(stack_, std::move(empty), QStringLiteral("flavorEmpty"));

  auto* loaded = new QWidget(stack_);
  auto* loadedLayout = new QVBoxLayout(loaded);
  loadedLayout->setContentsMargins(16, 12, 16, 12);
  loadedLayout->setSpacing(10);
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
  loadedLayout->addWidget(search_);
  stockStrip_ = new QLabel(loaded);
  stockStrip_->setObjectName(QStringLiteral("flavorStockStrip"));
  stockStrip_->setTextFormat(Qt::PlainText);
  KitTheme::setStyleSheet(stockStrip_, QStringLiteral("background:@primary.lighter(185);"
                                                      "color:@primary;border-radius:8px;"
                                                      "padding:8px 12px;font-weight:600;"));
  loadedLayout->addWidget(stockStrip_);
  auto* scroll = new QScrollArea(loaded);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* rowsHost = new QWidget(scroll);
  rowsLayout_ = new QVBoxLayout(rowsHost);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(8);
  rowsLayout_->addStretch(1);
  scroll->setWidget(rowsHost);
  loadedLayout->addWidget(scroll, 1);
  ButtonApp::Options confirm;
  confirm.text = Translations::tr(QStringLiteral("confirmar"));
  confirm.onPressed = [this] { provider_->selectFlavors(); };
  auto* confirmButton = new ButtonApp(confirm, loaded);
  confirmButton->setObjectName(QStringLiteral("confirmFlavors"));
  loadedLayout->addWidget(confirmButton);
  stack_->addWidget(loaded);

  holderLink_.follow(this, provider_, &SelectFlavorToOrderWidget::refresh);
}

void SelectFlavorToOrderWidget::refresh() {
  if (provider_->isLoading()) {
    stack_->setCurrentIndex(kFlavorLoading);
    return;
  }
  if (provider_->hasError()) {
    stack_->setCurrentIndex(kFlavorError);
    return;
  }
  if (provider_->items().isEmpty()) {
    stack_->setCurrentIndex(kFlavorEmpty);
    return;
  }
  stack_->setCurrentIndex(kFlavorLoaded);
  const std::optional<QString> strip = provider_->stockInfoText();
  stockStrip_->setVisible(strip.has_value());
  if (strip) stockStrip_->setText(QStringLiteral("📦  ") + *strip);
  // A row's own button may be what asked for this refresh: let the old
  // rows go once their signals have returned.
  for (ProductFlavorCardSelect* old : rows_) {
    old->hide();
    old->deleteLater();
  }
  rows_.clear();
  const bool canAdd = provider_->remainingVariations() > 0;
  QPointer<SelectFlavorToOrderWidgetProvider> holder(provider_);
  for (int index : provider_->itemsToShow()) {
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
    auto* card = new ProductFlavorCardSelect(row, rowsLayout_->parentWidget());
    rowsLayout_->insertWidget(rows_.size(), card);
    rows_.append(card);
  }
}

}  // namespace zunaro
