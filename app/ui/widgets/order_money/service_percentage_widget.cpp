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
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("servicePercentage"));
  provider_->setParent(this);
  QVBoxLayout* layout =
      order_money::dialogColumn(this, Translations::tr("definir_porcentagem_servico"),
                                Translations::tr("instrucoes_porcentagem_servico"),
                                Translations::tr("porcentagem_do_servico"));

  InputApp::Options field;
  field.controller = &provider_->percentage().controller;
  field.focusNode = &provider_->percentage().focus;
  field.keyboardType = InputApp::KeyboardType::number;
  field.textInputAction = InputApp::TextInputAction::next;
  field.maxLength = ServicePercentageWidgetProvider::kMaxLength;
  field.onSubmitted = [focus = &provider_->percentage().focus](const QString&) {
    focus->nextFocus();
  };
  field_ = new InputApp(field, this);
  field_->setObjectName(QStringLiteral("percentageField"));
  layout->addWidget(field_);

  QPointer<ServicePercentageWidgetProvider> held(provider_);
  confirm_ = order_money::addConfirmRow(
      layout,
      [held] {
        if (held) fireAndForget(held->confirm());
      },
      this);

  connect(provider_, &NotifierDefault::changed, this, &ServicePercentageWidget::refresh);
  refresh();
}

void ServicePercentageWidget::refresh() {
  order_money::showError(field_, provider_->percentage().error);
  order_money::showLoading(confirm_, provider_->isLoading());
}

KitDialog* ServicePercentageWidget::create(QWidget* context, Order order, OrderDialogDeps deps,
                                           std::function<void(Order)> onConfirm) {
  auto* provider =
      new ServicePercentageWidgetProvider(std::move(onConfirm), std::move(order), std::move(deps));
  auto* content = new ServicePercentageWidget(provider);
  return order_money::customDialog(context, "servicePercentageDialog",
                                   Translations::tr("porcentagem_do_servico"), 460, content, false);
}

}  // namespace zunaro
