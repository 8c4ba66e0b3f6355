#include "widgets/company/delivery_value_input.h"

#include <QVBoxLayout>

#include <memory>

#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/input_app.h"

namespace zunaro {

DeliveryValueInput::DeliveryValueInput(DeliveryValueInputProvider* provider, QWidget* parent)
    : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  InputApp::Options options;
  options.controller = &provider->text();
  options.label = Translations::tr(QStringLiteral("valor_do_frete"));
  options.hint = Translations::tr(QStringLiteral("placeholder_valor"))
                     .replace(u'#', CurrencyInputMask::getCurrencySymbol());
  options.keyboardType = InputApp::KeyboardType::number;
  auto mask = std::make_shared<CurrencyInputMask>();
  options.inputFormatters.append([mask](const QString& before, const QString& after) {
    return mask->formatEditUpdate({before, int(before.size())}, {after, int(after.size())}).text;
  });
  field_ = new InputApp(options, this);
  field_->setObjectName(QStringLiteral("deliveryValue"));
  layout->addWidget(field_);
}

}  // namespace zunaro
