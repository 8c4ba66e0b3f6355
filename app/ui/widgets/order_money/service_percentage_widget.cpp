/*
 * Lays out the content of the service percentage dialog, a number field and a confirm button, and
 * keeps both in step with the provider. The constructor builds them with the order_money helpers
 * and then links refresh(), which passes on the provider's error and loading flag. create() makes
 * the provider, the content and the dialog in that order.
 */
#include "widgets/order_money/service_percentage_widget.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_text.h"
#include "widgets/order_money/order_money_parts.h"
#include "provider/service_percentage_widget_provider.h"

namespace zunaro {

ServicePercentageWidget::ServicePercentageWidget(ServicePercentageWidgetProvider* provider,
                                                 QWidget* parent)
    : HolderView(provider, "servicePercentage", parent) {
  QVBoxLayout* layout =
      order_money::dialogColumn(this, Translations::tr("definir_porcentagem_servico"),
                                Translations::tr("instrucoes_porcentagem_servico"),
                                Translations::tr("porcentagem_do_servico"));

  // The field edits the provider's own controller and focus node through pointers, so typed text
  // needs no copying back.
  field_ = new InputApp(
      order_money::numberField(&provider_->percentage().controller, &provider_->percentage().focus,
                               ServicePercentageWidgetProvider::kMaxLength),
      this);
  field_->setObjectName(QStringLiteral("percentageField"));
  layout->addWidget(field_);

  confirm_ = order_money::addConfirmRow(
      layout, holderAction(provider_.data(), &ServicePercentageWidgetProvider::confirm), this);

  // Linked after field_ and confirm_ are set, since the order_money helpers would silently skip a
  // null widget.
  holderLink_.follow(this, provider_.data(), &ServicePercentageWidget::refresh);
}

// The text is not written here, as the field already shares its controller with the provider.
void ServicePercentageWidget::refresh() {
  order_money::showError(field_, provider_->percentage().error);
  order_money::showLoading(confirm_, provider_->isLoading());
}

// The order, dependencies and callback are moved into the provider. The content has no parent
// until customDialog() puts it into a card 460 wide, which a click on the barrier does not
// dismiss.
KitDialog* ServicePercentageWidget::create(QWidget* context, Order order, OrderDialogDeps deps,
                                           std::function<void(Order)> onConfirm) {
  auto* provider =
      new ServicePercentageWidgetProvider(std::move(onConfirm), std::move(order), std::move(deps));
  auto* content = new ServicePercentageWidget(provider);
  return order_money::customDialog(context, "servicePercentageDialog",
                                   Translations::tr("porcentagem_do_servico"), 460, content, false);
}

}  // namespace zunaro
