/*
 * Seeds a text field with the order's service percentage, validates what the user typed and saves
 * it through the order service. The constructor calls init, and confirm later reads the same field
 * back, so decimalText and the parser must agree on the point as separator. The held order's
 * percentage is written here only by the callback given to takeOrderChange.
 */
#include "provider/service_percentage_widget_provider.h"

#include <QPointer>

#include <cmath>
#include <exception>

#include "service/api/api_reply.h"
#include "service/api/order_service.h"
#include "utils/convert.h"
#include "utils/validations.h"
#include "utils/number_text.h"

namespace zunaro {

ServicePercentageWidgetProvider::ServicePercentageWidgetProvider(OnConfirm onConfirm, Order order,
                                                                 OrderDialogDeps deps,
                                                                 QObject* parent)
    : OrderMoneyDialogProvider(std::move(onConfirm), std::move(order), std::move(deps), parent) {
  init();
}

QString ServicePercentageWidgetProvider::decimalText(double value) {
  return NumberText::plain(value, NumberText::Separator::point);
}

void ServicePercentageWidgetProvider::init() {
  try {
    percentage_.controller.setText(decimalText(order_.servicePercentage));
  } catch (const std::exception& error) {
    toastThrown(feedback(), error);
  }
}

QCoro::Task<void> ServicePercentageWidgetProvider::confirm() {
  if (isLoading()) co_return;
  // A number with a point only: a decimal comma is no number here.
  const QString text = percentage_.controller.text().trimmed();
  if (Validations::isValidValue(text, kMaximum, 0.0) != Validations::valueOk) {
    refuse(percentage_, "informe_um_numero_valido");
    co_return;
  }
  percentage_.error.clear();
  // The text has passed the range check by now; the 0.0 is only a fallback should the parser still
  // give nothing.
  const double number = Convert::parseDouble(text).value_or(0.0);
  if (!deps_.api) co_return;

  QPointer<ServicePercentageWidgetProvider> self(this);
  setIsLoading(true);
  try {
    JsonObject body;
    body["service_percentage"] = number;
    // The callback captures number by value, so it does not depend on this coroutine's locals when
    // it runs.
    QCoro::Task<bool> taken = takeOrderChange(
        *this, deps_,
        OrderService::setServicePercentage(*deps_.api, Json(std::move(body)), order_.id), order_,
        [number](Order& held) { held.servicePercentage = number; });
    if (co_await std::move(taken)) {
      // Success returns without reaching setIsLoading(false), so clean-up meant for both outcomes
      // does not belong at the end.
      confirmed();
      co_return;
    }
  } catch (const std::exception& error) {
    // Shown under the field, where the user is looking.
    if (self) percentage_.error = QString::fromUtf8(error.what());
  }
  // Both a false answer and a caught exception come here, which makes the dialog usable again for
  // another try.
  if (self) setIsLoading(false);
}

}  // namespace zunaro
