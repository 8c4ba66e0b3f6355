#include "provider/delivery_value_input_provider.h"

#include "utils/currency_input_mask.h"

namespace zunaro {

DeliveryValueInputProvider::DeliveryValueInputProvider(Configuration configuration,
                                                       std::optional<ClientAddress> address,
                                                       OnChange onChange, double startValue,
                                                       QObject* parent)
    : NotifierDefault(nullptr, parent),
      configuration_(std::move(configuration)),
      clientAddress_(std::move(address)),
      onChange_(std::move(onChange)),
      value_(startValue) {
  text_.setText(CurrencyInputMask::formatDouble(startValue));
  connect(&text_, &TextEditingController::textChanged, this, &DeliveryValueInputProvider::typed);
  if (clientAddress_) reload();
}

void DeliveryValueInputProvider::typed(const QString& text) {
  if (writing_) return;
  value_ = CurrencyInputMask::unformat(text).toDouble();
  if (onChange_) onChange_(value_);
}

void DeliveryValueInputProvider::show(double value) {
  value_ = value;
  writing_ = true;
  text_.setText(CurrencyInputMask::formatDouble(value));
  writing_ = false;
  if (onChange_) onChange_(value_);
  notifyListeners();
}

void DeliveryValueInputProvider::reload() {
  ++reloads_;
  if (configuration_.useFixedDeliveryPrice) show(configuration_.fixedShippingCost);
}

}  // namespace zunaro
