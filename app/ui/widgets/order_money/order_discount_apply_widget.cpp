/*
 * Lays out the content of the discount dialog and keeps it in step with its provider. The
 * constructor builds the chips, the field and the confirm button, then links refresh() to the
 * provider. A tap on a chip only calls setDiscountType() on the provider; the look of the chips
 * and the kind of field change when refresh() reads the provider's state. The typed text and the
 * focus belong to the provider's discount(), and the field works on them through pointers.
 * create() joins provider, content and dialog.
 */
#include "widgets/order_money/order_discount_apply_widget.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"
#include "provider/order_discount_apply_widget_provider.h"
#include "widgets/order_money/order_money_parts.h"

namespace zunaro {

namespace {

// Both kinds edit the same controller and focus node, so a switch of kind replaces the field's
// options but not the objects behind it. Percent starts from numberField() and adds its own filter
// and refusal message; fixed money gets its hint and mask from moneyField().
InputApp::Options discountField(OrderDiscountApplyWidgetProvider& provider) {
  InputApp::Options options;
  if (provider.isPercent()) {
    options = order_money::numberField(&provider.discount().controller, &provider.discount().focus,
                                       OrderDiscountApplyWidgetProvider::kPercentMaxLength);
    options.hint = QStringLiteral("0");
    options.inputFormatters.append(&OrderDiscountApplyWidgetProvider::percentAccepted);
    options.refusedInputError = InputApp::numberRefusal();
  } else {
    options = order_money::moneyField(&provider.discount().controller, &provider.discount().focus,
                                      OrderDiscountApplyWidgetProvider::kFixedMaxLength);
  }
  // The options are replaced as a whole when the kind changes, and refresh() does not call
  // showError() on that path, so the current error has to travel with them.
  options.error = provider.discount().error;
  return options;
}

}  // namespace

OrderDiscountApplyWidget::OrderDiscountApplyWidget(OrderDiscountApplyWidgetProvider* provider,
                                                   QWidget* parent)
    : HolderView(provider, "orderDiscountApply", parent) {
  QVBoxLayout* layout = order_money::dialogColumn(this, Translations::tr("valor_do_desconto"),
                                                  Translations::tr("instrucoes_desconto"),
                                                  Translations::tr("tipo_de_desconto"));

  auto* chips = new QHBoxLayout();
  chips->setSpacing(10);
  // A QPointer turns null when the provider is destroyed, so a click that comes later does
  // nothing.
  QPointer<OrderDiscountApplyWidgetProvider> held(provider_);
  fixed_ = new KitFlatButton(Translations::tr("desconto_fixo"), {}, this);
  fixed_->setObjectName(QStringLiteral("chipFixed"));
  connect(fixed_, &QAbstractButton::clicked, this, [held] {
    if (held) held->setDiscountType(QStringLiteral("fixed"));
  });
  percent_ = new KitFlatButton(Translations::tr("desconto_percentual"), {}, this);
  percent_->setObjectName(QStringLiteral("chipPercent"));
  connect(percent_, &QAbstractButton::clicked, this, [held] {
    if (held) held->setDiscountType(QStringLiteral("percent"));
  });
  chips->addWidget(fixed_);
  chips->addWidget(percent_);
  chips->addStretch(1);
  layout->addLayout(chips);

  layout->addSpacing(4);
  layout->addWidget(order_money::text(Translations::tr("descontos"), 15, 600, this));
  // Has to match the kind discountField() uses on the next line, since refresh() compares against
  // it to decide whether the options are out of date.
  fieldIsPercent_ = provider_->isPercent();
  field_ = new InputApp(discountField(*provider_), this);
  field_->setObjectName(QStringLiteral("discountField"));
  layout->addWidget(field_);

  confirm_ = order_money::addConfirmRow(
      layout, holderAction(provider_.data(), &OrderDiscountApplyWidgetProvider::confirm), this);

  // Comes last because refresh() uses the chips without a null check.
  holderLink_.follow(this, provider_.data(), &OrderDiscountApplyWidget::refresh);
}

// Builds the whole look anew for either state, so nothing of the previous state stays behind. The
// radius of 19 is half the height of 38, which rounds the ends completely.
void OrderDiscountApplyWidget::typeChip(KitFlatButton* chip, bool selected) {
  KitFlatButton::Look look;
  // The brand, or a tenth of it under the brand, read when painting.
  look.themeFill = selected ? KitThemeColor::primary() : KitThemeColor::primary(26);
  look.foreground = Qt::white;
  if (!selected) look.themeForeground = KitThemeColor::primary();
  look.height = 38;
  look.radius = 19;
  look.textSize = 14;
  look.icon = KitIcon::None;
  look.image = selected ? KitPainting::icon(QStringLiteral("check")) : QIcon();
  look.iconFirst = true;
  look.iconSize = 18;
  chip->setLook(look);
  // QAbstractButton ignores setChecked(true) on a button that is not checkable, so this has to
  // come first.
  chip->setCheckable(true);
  chip->setChecked(selected);
}

// Replaces the field's options only when the kind has changed. Going from fixed to percent,
// percent is true and fieldIsPercent_ false, so the options are rebuilt once; the next call finds
// both true and only passes on the error.
void OrderDiscountApplyWidget::refresh() {
  const bool percent = provider_->isPercent();
  typeChip(fixed_, !percent);
  typeChip(percent_, percent);
  if (percent != fieldIsPercent_) {
    // The other kind takes other characters, length and hint.
    fieldIsPercent_ = percent;
    field_->setOptions(discountField(*provider_));
  } else {
    order_money::showError(field_, provider_->discount().error);
  }
  order_money::showLoading(confirm_, provider_->isLoading());
}

// The content is built without a parent and gets one in customDialog(). The 480 is the card's
// width, and the final false keeps a click on the barrier from dismissing the dialog.
KitDialog* OrderDiscountApplyWidget::create(QWidget* context, Order order, OrderDialogDeps deps,
                                            std::function<void(Order)> onConfirm) {
  auto* provider =
      new OrderDiscountApplyWidgetProvider(std::move(onConfirm), std::move(order), std::move(deps));
  auto* content = new OrderDiscountApplyWidget(provider);
  return order_money::customDialog(context, "discountDialog", Translations::tr("descontos"), 480,
                                   content, false);
}

}  // namespace zunaro
