#include "widgets/payments/payment_method_filter_widget.h"

#include <QVBoxLayout>

#include "translations/translations.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/text_editing_controller.h"

namespace zunaro {

PaymentMethodFilterWidgetProvider::PaymentMethodFilterWidgetProvider(OnSelect onSelect,
                                                                     QList<PaymentMethod> initial,
                                                                     QObject* parent)
    : QObject(parent), onSelect_(std::move(onSelect)), selected_(std::move(initial)) {}

PaymentMethodFilterWidget::PaymentMethodFilterWidget(PaymentMethodFilterWidgetProvider* provider,
                                                     QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("PaymentMethodFilterWidget"));
  provider_->setParent(this);
  QStringList names;
  for (const PaymentMethod& method : provider_->selected()) names << method.name;
  text_ = new TextEditingController(names.join(QStringLiteral(", ")), this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  KitText::Options labelOptions;
  labelOptions.style.size = 14;
  labelOptions.style.weight = 500;
  column->addWidget(
      new KitText(Translations::tr(QStringLiteral("formas_de_pagamento")), labelOptions, this));
  InputApp::Options options;
  options.controller = text_;
  options.hint = Translations::tr(QStringLiteral("formas_de_pagamento"));
  options.enabled = false;
  field_ = new InputApp(options, this);
  column->addWidget(field_);
}

}  // namespace zunaro
