/*
 * Runs the discount dialog from the stored discount to the saved one. The constructor picks the
 * kind and fills the field; confirm reads the text by the rules of that kind, checks it against 0
 * to 100 or the order's total, and sends it. The reply goes through takeOrderChange, which updates
 * order_ before confirmed() runs.
 */
#include "provider/order_discount_apply_widget_provider.h"

#include <QPointer>

#include <cmath>
#include <exception>

#include "service/api/api_reply.h"
#include "service/api/order_service.h"
#include "utils/convert.h"
#include "utils/currency_input_mask.h"
#include "utils/validations.h"
#include "utils/number_text.h"

namespace zunaro {

OrderDiscountApplyWidgetProvider::OrderDiscountApplyWidgetProvider(OnConfirm onConfirm, Order order,
                                                                   OrderDialogDeps deps,
                                                                   QObject* parent)
    : OrderMoneyDialogProvider(std::move(onConfirm), std::move(order), std::move(deps), parent),
      discountType_(order_.discountType == QLatin1String("percent") ? QStringLiteral("percent")
                                                                    : QStringLiteral("fixed")) {
  init();
}

QString OrderDiscountApplyWidgetProvider::formatPercent(double value) {
  // The field is read back as typed: a point, whatever the language.
  return NumberText::wholeOrFixed(value, 2, NumberText::Separator::point);
}

// One character outside the set rejects the whole edit, and so does a text over six characters:
// "100.00" just fits, while "100.000" leaves the field as it was.
QString OrderDiscountApplyWidgetProvider::percentAccepted(const QString& before,
                                                          const QString& after) {
  for (const QChar c : after) {
    const bool allowed = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                         c == QLatin1Char('.') || c == QLatin1Char(',');
    if (!allowed) return before;
  }
  return after.size() > kPercentMaxLength ? before : after;
}

void OrderDiscountApplyWidgetProvider::init() {
  try {
    resetControllerForType();
  } catch (const std::exception& error) {
    toastThrown(feedback(), error);
  }
}

void OrderDiscountApplyWidgetProvider::resetControllerForType() {
  if (isPercent()) {
    discount_.controller.setText(order_.discount > 0 ? formatPercent(order_.discount) : QString());
    return;
  }
  // A discount that is not finite would print as "nan" or "inf", so the money field starts from
  // 0.00 instead.
  const double value = std::isfinite(order_.discount) ? order_.discount : 0.0;
  discount_.controller.setText(CurrencyInputMask::format(QString::number(value, 'f', 2)));
}

void OrderDiscountApplyWidgetProvider::setDiscountType(const QString& kind) {
  if (kind == discountType_) return;
  discountType_ =
      kind == QLatin1String("percent") ? QStringLiteral("percent") : QStringLiteral("fixed");
  // The same digits mean something else under the other kind: 10 percent must not turn into an
  // amount of 10.
  discount_.controller.clear();
  discount_.error.clear();
  notifyListeners();
}

QCoro::Task<void> OrderDiscountApplyWidgetProvider::confirm() {
  if (isLoading()) co_return;
  double number = 0;
  if (isPercent()) {
    QString text = discount_.controller.text();
    // Both decimal signs may be typed but the parser is given a point, so "12,5" is read as 12.5.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<double> read = Convert::parseDouble(text.trimmed());
    if (!read || !std::isfinite(*read)) {
      refuse(discount_, "informe_um_numero_valido");
      co_return;
    }
    number = *read;
    if (number < 0 || number > 100) {
      refuse(discount_, "percentual_invalido");
      co_return;
    }
  } else {
    const QString plain = CurrencyInputMask::unformat(discount_.controller.text().trimmed());
    if (Validations::isValidValue(plain, std::nullopt, 0.0) != Validations::valueOk) {
      refuse(discount_, "informe_um_numero_valido");
      co_return;
    }
    number = Convert::parseDouble(plain).value_or(0.0);
    if (!std::isfinite(number)) number = 0;
    // A fixed discount larger than the order would make it negative.
    if (number > order_.total()) {
      refuse(discount_, "informe_um_valor_valido");
      co_return;
    }
  }
  discount_.error.clear();
  if (!deps_.api) co_return;

  QPointer<OrderDiscountApplyWidgetProvider> self(this);
  // Set before the first wait, so a second confirm returns at the isLoading check instead of
  // sending the discount twice.
  setIsLoading(true);
  try {
    JsonObject body;
    body["discount"] = number;
    body["discount_type"] = discountType_.toStdString();
    QCoro::Task<bool> taken = takeOrderChange(
        *this, deps_, OrderService::applyDiscount(*deps_.api, Json(std::move(body)), order_.id),
        order_, [this, number](Order& held) {
          held.discount = number;
          held.discountType = discountType_;
        });
    if (co_await std::move(taken)) {
      confirmed();
      co_return;
    }
  } catch (const std::exception& error) {
    if (self) toastThrown(feedback(), error);
  }
  // Reached after a refusal or an exception, so the user can correct the value and try again. It
  // is skipped when the dialog went away during the wait.
  if (self) setIsLoading(false);
}

}  // namespace zunaro
