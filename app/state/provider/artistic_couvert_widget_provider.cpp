/*
 * Fills the cover charge sheet from the order, checks both fields and sends them, the value first
 * and then the people count. A failed check marks its field through refuse and ends the save
 * before anything is sent. A good reply replaces order_ before confirmed runs; other replies go to
 * readBackAfter, after a toast where one is due.
 */
#include "provider/artistic_couvert_widget_provider.h"

#include <QPointer>

#include <cmath>
#include <exception>

#include "feedback/feedback.h"
#include "service/api/api_reply.h"
#include "service/api/order_service.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/validations.h"

namespace zunaro {

ArtisticCouvertWidgetProvider::ArtisticCouvertWidgetProvider(OnConfirm onUpdate, Order order,
                                                             OrderDialogDeps deps, QObject* parent)
    : OrderMoneyDialogProvider(std::move(onUpdate), std::move(order), std::move(deps), parent) {
  init();
}

void ArtisticCouvertWidgetProvider::init() {
  try {
    // NaN and infinity count as 0. An order value of 0 or less gives way to the company's: own 0
    // with a company value of 12.5 shows 12.5.
    const double own = std::isfinite(order_.couvertValue) ? order_.couvertValue : 0.0;
    const double fallback =
        std::isfinite(deps_.companyCouvertValue) ? deps_.companyCouvertValue : 0.0;
    value_.controller.setText(CurrencyInputMask::formatDouble(own > 0 ? own : fallback));
    people_.controller.setText(QString::number(order_.peoplesCouvert));
  } catch (const std::exception& error) {
    toastThrown(feedback(), error);
  }
}

// "+5" gives 5, "-3" gives -3 for save to refuse by range, and a lone "+" gives none. Empty text
// gives 0, which save accepts and sends.
std::optional<qint64> ArtisticCouvertWidgetProvider::parsePeople(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return 0;
  qsizetype start = 0;
  if (trimmed.front() == QLatin1Char('-') || trimmed.front() == QLatin1Char('+')) start = 1;
  // At most 12 digits after the sign keeps toLongLong far from overflow, so its result needs no
  // check.
  if (start == trimmed.size() || trimmed.size() - start > 12) return std::nullopt;
  for (qsizetype i = start; i < trimmed.size(); ++i) {
    if (trimmed[i] < QLatin1Char('0') || trimmed[i] > QLatin1Char('9')) return std::nullopt;
  }
  return trimmed.toLongLong();
}

QCoro::Task<void> ArtisticCouvertWidgetProvider::save() {
  if (isLoading()) co_return;
  QPointer<ArtisticCouvertWidgetProvider> self(this);
  // Set before the first wait, so a second call made meanwhile returns at the test above.
  setIsLoading(true);
  try {
    const QString plain = CurrencyInputMask::unformat(value_.controller.text());
    if (Validations::isValidValue(plain, std::nullopt, 0.0) != Validations::valueOk) {
      refuse(value_, "informe_um_valor_valido");
      co_return;
    }
    value_.error.clear();
    // A count that is not a number is refused rather than sent as 0.
    const std::optional<qint64> people = parsePeople(people_.controller.text());
    // Both ends are allowed: 0 and 99 pass, -1 and 100 are refused.
    if (!people || *people < 0 || *people > 99) {
      refuse(people_, "informe_a_quantidade");
      co_return;
    }
    people_.error.clear();
    notifyListeners();
    // Without an Api the fields are still checked but nothing is sent; this early return has to
    // end the loading itself.
    if (!deps_.api) {
      setIsLoading(false);
      co_return;
    }

    JsonObject body;
    // The amount travels as the unmasked text, not as a number, while the people count is sent as
    // an integer.
    body["couvert_value"] = plain.toStdString();
    body["peoples_couvert"] = *people;
    QCoro::Task<ApiReply<Order>> sent =
        OrderService::setArtisticCouvert(*deps_.api, Json(std::move(body)), order_.id);
    ApiReply<Order> reply = co_await std::move(sent);
    if (!self) co_return;
    if (reply.ok()) {
      if (Feedback* out = feedback()) {
        out->toast(Translations::tr(QStringLiteral("sucesso")), ToastOverlayTypeEnum::ok);
      }
      order_ = std::move(reply).value();
      confirmed();
      co_return;
    }
    const ApiError& error = reply.error();
    // A handled or cancelled error shows no toast here, but readBackAfter below still receives it.
    if (!error.handled && error.kind != ApiErrorKind::Cancelled) {
      // A refusal without a message of its own gets the generic text; a
      // success without an order is shown like any failure to read it.
      const bool own = error.kind != ApiErrorKind::Refused ||
                       (error.serverMessage && !error.message.trimmed().isEmpty());
      if (Feedback* out = feedback()) {
        out->toast(
            own ? error.message : Translations::tr(QStringLiteral("falha_ao_executar_operacao")),
            ToastOverlayTypeEnum::error);
      }
    }
    deps_.readBackAfter(error);
  } catch (const std::exception& error) {
    // The exception may arrive after the wait, when the sheet is already gone, and feedback()
    // needs a living object.
    if (self) toastThrown(feedback(), error);
  }
  if (self) setIsLoading(false);
}

}  // namespace zunaro
