/*
 * Shows the products chosen so far, one framed line each with flavours, price and a remove button.
 * Nothing is updated in place: a change in the provider queues refresh(), which throws all lines
 * away and builds them again. Removing goes through the provider, and once its count is zero the
 * widget asks to be closed.
 */
#include "widgets/products/product_select_widget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "pricing/order_item_pricing_calculator.h"
#include "provider/list_categories_filter_widget_provider.h"
#include "provider/picker_texts.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "widgets/categories/list_categories_filter_widget.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/kit/list_photos.h"
#include "widgets/products/product_alert_order.h"
#include "widgets/products/product_meta_chip.h"

namespace zunaro {

SelectedCartWidget::SelectedCartWidget(ProductSelectWidgetProvider* provider, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("selectedCartWidget"));
  setMinimumWidth(560);
  rows_ = new QVBoxLayout(this);
  rows_->setContentsMargins(16, 8, 16, 16);
  rows_->setSpacing(8);
  // Queued, so the rebuild runs from the event loop after the code that raised the change has
  // returned. That code can be the click handler of a remove button, which sits in one of the
  // lines about to be replaced.
  connect(provider, &NotifierDefault::changed, this, [this] {
    QMetaObject::invokeMethod(this, &SelectedCartWidget::refresh, Qt::QueuedConnection);
  });
  refresh();
}

void SelectedCartWidget::refresh() {
  while (QLayoutItem* item = rows_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // deleteLater() leaves the old line a child of this widget until the event loop deletes it;
      // hidden, it does not show among the new lines meanwhile.
      widget->hide();
      widget->deleteLater();
    }
    // takeAt() hands the layout item to the caller, and deleting it does not delete its widget.
    // The closing stretch has no widget, so for it this is all there is to do.
    delete item;
  }
  // Tested after the clearing, so a missing provider leaves an empty widget and no stale lines.
  if (!provider_) return;
  const QList<Product> products = provider_->selectedProducts();
  if (products.isEmpty()) {
    auto* empty =
        new QLabel(QStringLiteral("🛒\n") + Translations::tr("nenhum_produto_encontrado"), this);
    empty->setObjectName(QStringLiteral("cartEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setFont(kit::font(15, 500));
    rows_->addWidget(empty);
    return;
  }
  for (const Product& product : products) {
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("cart_%1").arg(product.id));
    // The product's id is in the selector, for example "#cart_12" for product 12, so the border
    // does not spread to the labels inside the line.
    line->setStyleSheet(
        QStringLiteral("#cart_%1{border:1px solid #E4E4E4;border-radius:10px;}").arg(product.id));
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(12, 8, 8, 8);
    auto* column = new QVBoxLayout;
    auto* name = new QLabel(product.name, line);
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    // Room for two lines plus 2 pixels: a line spacing of 18 gives 38. The font measured must be
    // the one set below, or the limit would cut through a line.
    name->setMaximumHeight(QFontMetrics(kit::font(14, 600)).lineSpacing() * 2 + 2);
    name->setFont(kit::font(14, 600));
    column->addWidget(name);
    if (!product.selectedFlavors.isEmpty()) {
      auto* tags = new QHBoxLayout;
      for (const OrderItemProductFlavor& flavor : product.selectedFlavors) {
        ProductMetaChip::Options chip;
        chip.label = flavor.name;
        chip.themeColor = KitThemeColor::primary();
        tags->addWidget(new ProductMetaChip(chip, line));
      }
      tags->addStretch(1);
      column->addLayout(tags);
    }
    layout->addLayout(column, 1);
    // The price shown is the product's value with the extra of its selected options applied.
    auto* amount =
        new QLabel(CurrencyInputMask::formatDouble(OrderItemPricingCalculator::applyOptionsExtra(
                       product.selectedOptions, product.value)),
                   line);
    amount->setObjectName(QStringLiteral("cartAmount"));
    amount->setFont(kit::font(14, 700));
    layout->addWidget(amount);
    auto* remove = new QPushButton(QStringLiteral("🗑"), line);
    remove->setObjectName(QStringLiteral("cartRemove"));
    remove->setToolTip(Translations::tr("remover"));
    remove->setFixedSize(32, 32);
    remove->setStyleSheet(QStringLiteral("color:%1;border:none;font-size:17px;")
                              .arg(KitTheme::current().error.name()));
    // Copied because the product belongs to a local list that is gone by the time of the click.
    const qint64 id = product.id;
    connect(remove, &QPushButton::clicked, this, [this, id] {
      if (!provider_) return;
      provider_->removeFromCart(id);
      // Read after the removal: with two products, the first click leaves one and the widget
      // stays; the second leaves none and asks for closing.
      if (provider_->selectedCount() == 0) Q_EMIT closeRequested();
    });
    layout->addWidget(remove);
    rows_->addWidget(line);
  }
  // Takes up the spare height, so a few lines stay together at the top.
  rows_->addStretch(1);
}
}  // namespace zunaro
