/*
 * Turns a delivery address and the company's fee settings into the text of a fee field. A reload
 * reads the session, lets stepFor choose between the fixed fee, a server request and an error, and
 * writes the result into the text controller. The controller's change signal then carries the
 * value to the owner's callback, so typed and computed fees take the same path. A generation
 * counter, shared by overlapping reloads, decides which of them may still touch the field.
 */
#include "provider/delivery_value_input_provider.h"

#include <QPointer>
#include <QVariantMap>

#include <cmath>

#include "feedback/feedback.h"
#include "service/api/delivery_service.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
namespace {

// A place part as the server gets it: blanks count as missing.
Json placePart(const QString& text) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? Json(nullptr) : Json(trimmed.toStdString());
}

// One blank part among the four is enough to make the address incomplete, as is having no address.
bool addressComplete(const std::optional<ClientAddress>& address) {
  if (!address) return false;
  for (const QString* part :
       {&address->neighborhood, &address->city, &address->uf, &address->country}) {
    if (part->trimmed().isEmpty()) return false;
  }
  return true;
}

}  // namespace

// The base class is initialized first, so it reads deps.feedback before deps_ moves the struct
// away.
DeliveryValueInputProvider::DeliveryValueInputProvider(Deps deps,
                                                       std::optional<ClientAddress> address,
                                                       OnChange onChaneValue, double startValue,
                                                       QObject* parent)
    : NotifierDefault(deps.feedback, parent),
      deps_(std::move(deps)),
      onChaneValue_(std::move(onChaneValue)) {
  // Set before init() connects the signal, so the start value itself is not reported back to the
  // owner.
  valueController_.setText(CurrencyInputMask::formatDouble(startValue));
  // Listening before the first reload: the fee it finds reaches the sheet in
  // every mode, so the sheet saves the fee the field shows.
  init();
  // Without an address nothing is computed here: the start value stays until someone calls
  // reload().
  if (address) {
    clientAddress_ = std::move(address);
    fireAndForget(reload());
  }
}

void DeliveryValueInputProvider::init() {
  connect(&valueController_, &TextEditingController::textChanged, this,
          &DeliveryValueInputProvider::valueChanged);
}

// Text that does not parse, such as an emptied field, is reported as 0, and so is an infinite or
// NaN result: the owner receives finite numbers.
void DeliveryValueInputProvider::valueChanged(const QString& text) {
  const double value =
      Convert::parseDouble(CurrencyInputMask::unformat(text).trimmed()).value_or(0.0);
  if (onChaneValue_) onChaneValue_(std::isfinite(value) ? value : 0.0);
}

bool DeliveryValueInputProvider::canOpenConfigurations() const {
  return deps_.hasAdminPermission && deps_.hasAdminPermission();
}

Json DeliveryValueInputProvider::requestBody(qint64 companyId,
                                             const std::optional<ClientAddress>& address) {
  JsonObject body;
  body["company_id"] = companyId;
  body["country"] = address ? placePart(address->country) : Json(nullptr);
  body["state"] = address ? placePart(address->uf) : Json(nullptr);
  body["city"] = address ? placePart(address->city) : Json(nullptr);
  body["neighborhood"] = address ? placePart(address->neighborhood) : Json(nullptr);
  return Json(std::move(body));
}

double DeliveryValueInputProvider::feeOf(const Json& data) {
  const double fee = Convert::toDoubleOrZero(Convert::valueAt(data, "delivery_price"));
  return std::isfinite(fee) ? fee : 0.0;
}

// The neighbourhood mode outranks the others. With it and the fixed fee on, an address lacking its
// city gives the fixed fee; with it and the per-km mode on but no fixed fee, the same address
// gives noMode.
DeliveryValueInputProvider::Step DeliveryValueInputProvider::stepFor(
    const Configuration& configuration, const std::optional<ClientAddress>& address) {
  const Configuration& c = configuration;
  if (!c.useNeighborhoodDeliveryPrice && !c.useDynamicDeliveryPrice && !c.useFixedDeliveryPrice)
    return Step::noMode;
  if (c.useNeighborhoodDeliveryPrice) {
    // Per km is not tried here: the server tries it after the neighbourhood.
    if (addressComplete(address)) return Step::askServer;
    return c.useFixedDeliveryPrice ? Step::fixed : Step::noMode;
  }
  // Asked even with an incomplete address: requestBody sends the blank parts as null.
  if (c.useDynamicDeliveryPrice) return Step::askServer;
  return Step::fixed;
}

void DeliveryValueInputProvider::showError() {
  error_ = Translations::tr(QStringLiteral("erro_sem_frete_configurado"));
  setHasError(true);
}

void DeliveryValueInputProvider::showFee(double fee) {
  error_.reset();
  setHasError(false);
  // The listener tells the sheet.
  valueController_.setText(CurrencyInputMask::formatDouble(fee));
}

QCoro::Task<void> DeliveryValueInputProvider::reload() {
  QPointer<DeliveryValueInputProvider> self(this);
  // Example: reload A takes 1, then B takes 2. When A's reply arrives, 1 no longer matches 2, so A
  // leaves without touching the fee, the error or the loading flag, which B still needs.
  const quint64 generation = ++generation_;
  setIsLoading(true);
  try {
    const std::optional<DeliveryFeeSession> session =
        deps_.session ? deps_.session() : std::nullopt;
    const Step step = session ? stepFor(session->configuration, clientAddress_) : Step::noMode;
    if (step == Step::noMode) {
      showError();
    } else if (step == Step::fixed) {
      // Any step but noMode implies a session, so the dereference holds here and in the request
      // below.
      showFee(session->configuration.fixedShippingCost);
    } else {
      // Empty means that no successful reply came, which differs from a fee of 0: a successful
      // reply without a usable price still shows 0 and clears the error.
      std::optional<double> fee;
      if (deps_.api != nullptr) {
        QCoro::Task<ApiReply<Json>> sent = DeliveryService::getDeliveryValue(
            *deps_.api, requestBody(session->companyId, clientAddress_));
        const ApiReply<Json> reply = co_await std::move(sent);
        // A later reload owns the field now.
        if (!self || generation != generation_) co_return;
        if (reply.ok()) fee = feeOf(reply.value());
      }
      if (fee) {
        showFee(*fee);
      } else {
        // The reply's own text is not shown, and the field keeps its value.
        showError();
      }
    }
  } catch (const std::exception& error) {
    // The same test as after the reply: a failure of an outdated reload, or of one whose provider
    // is gone, raises no toast.
    if (!self || generation != generation_) co_return;
    if (Feedback* out = feedback())
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  setIsLoading(false);
}

void DeliveryValueInputProvider::openConfigurations() {
  if (!canOpenConfigurations()) return;
  Feedback* out = feedback();
  if (out == nullptr) return;
  QVariantMap arguments;
  arguments.insert(QStringLiteral("page"), QStringLiteral("delivery"));
  fireAndForget(out->openRoute(QStringLiteral("/settings"), arguments));
}

}  // namespace zunaro
