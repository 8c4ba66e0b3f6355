/*
 * Applies edits from the delivery settings to a borrowed configuration and keeps switches that
 * depend on or exclude each other consistent. The setters write through configuration_ and then
 * call notify; the text setters parse first and choose the field by SettingsText. The company
 * checks fetch the signed-in user at each call, so they follow a change of session. This class is
 * no QObject, so its coroutines watch the owner to learn whether they may go on after a wait.
 */
#include "provider/settings_delivery_rules.h"

#include <QPointer>
#include <QRegularExpression>

#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/auth_provider.h"
#include "provider/settings_screen_provider.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

// Members are initialised in declaration order, so needs_ is filled before configuration_ reads
// from it; the parameter has been moved from by then. The configuration pointer must not be null
// and must outlive this object.
SettingsDeliveryRules::SettingsDeliveryRules(Needs needs)
    : needs_(std::move(needs)), configuration_(*needs_.configuration) {}

void SettingsDeliveryRules::setShowOnlineMenu(bool value) {
  configuration_.showOnlineMenu = value;
  // The three online options cannot stay on without the menu. Turning the menu on again does not
  // bring them back; each has to be switched on anew.
  if (!value) {
    configuration_.acceptOnlineOrders = false;
    configuration_.isDeliveryOpen = false;
    configuration_.acceptOnlineTableOrder = false;
  }
  needs_.notify();
}

// Notifies in every case, but warns only on a change from off to on: false to true opens the
// dialog, true to true does not. Callers must read the old value before writing the new one.
void SettingsDeliveryRules::warnAutoAccept(bool before, bool after) {
  needs_.notify();
  if (before || !after || needs_.dialogs() == nullptr) return;
  fireAndForget(needs_.dialogs()->showAutoAcceptWarning());
}

void SettingsDeliveryRules::setAutoAcceptTableOrders(bool value) {
  const bool before = configuration_.autoAcceptTableOrders;
  configuration_.autoAcceptTableOrders = value;
  warnAutoAccept(before, value);
}

void SettingsDeliveryRules::setAutoAcceptDeliveryOrders(bool value) {
  const bool before = configuration_.autoAcceptDeliveryOrders;
  configuration_.autoAcceptDeliveryOrders = value;
  warnAutoAccept(before, value);
}

// A fixed price and accepting orders without freight exclude each other, so turning one on turns
// the other off. Turning one off leaves the other alone, so both may be off.
void SettingsDeliveryRules::setUseFixedDeliveryPrice(bool value) {
  configuration_.useFixedDeliveryPrice = value;
  if (value) configuration_.acceptOrderWithoutFreight = false;
  needs_.notify();
}

void SettingsDeliveryRules::setAcceptOrderWithoutFreight(bool value) {
  configuration_.acceptOrderWithoutFreight = value;
  if (value) configuration_.useFixedDeliveryPrice = false;
  needs_.notify();
}

bool SettingsDeliveryRules::companyHasMapPin() const {
  AuthProvider* auth = needs_.auth();
  if (!auth) return false;
  const Company& company = auth->user().company;
  // Tests presence, not value, so a coordinate of 0 counts as set; one coordinate alone is not
  // enough.
  return company.latitude.has_value() && company.longitude.has_value();
}

bool SettingsDeliveryRules::companyHasHours() const {
  AuthProvider* auth = needs_.auth();
  return auth && !auth->user().company.hours.isEmpty();
}

bool SettingsDeliveryRules::companyHasAddress() const {
  AuthProvider* auth = needs_.auth();
  return auth && !auth->user().company.completeAddress().isEmpty();
}

bool SettingsDeliveryRules::companyHasPaymentMethod() const {
  AuthProvider* auth = needs_.auth();
  return auth && auth->user().company.hasPaymentMethod;
}

QCoro::Task<void> SettingsDeliveryRules::setUseDynamicDeliveryPrice(bool value) {
  // Switching off needs no pin. Without a signed-in holder companyHasMapPin answers false, so
  // switching on then takes the alert path.
  if (!value || companyHasMapPin()) {
    configuration_.useDynamicDeliveryPrice = value;
    needs_.notify();
    co_return;
  }
  // The switch stays off; the owner marks the store on the map first.
  needs_.redraw();
  Feedback* out = needs_.feedback();
  if (out == nullptr) co_return;
  QPointer<QObject> self(needs_.owner);
  AlertOptions options;
  options.title = Translations::tr("atencao");
  options.titleOk = Translations::tr("marcar_local");
  options.cancelText = Translations::tr("voltar");
  options.cancelFunction = [] {};
  options.ownText = true;
  QCoro::Task<AlertAnswer> asked =
      out->alert(Translations::tr("aviso_ativar_km_sem_coordenada"), options);
  const AlertAnswer answer = co_await std::move(asked);
  // Confirming only opens the company's screen. The switch is not set afterwards, so the owner has
  // to turn it on again once the pin exists.
  if (!self || answer != AlertAnswer::Confirmed) co_return;
  fireAndForget(out->openRoute(QStringLiteral("/company/myCompany")));
}

void SettingsDeliveryRules::setMoneyText(SettingsText which, const QString& text) {
  const double value = Convert::parseDouble(CurrencyInputMask::unformat(text)).value_or(0.0);
  switch (which) {
    case SettingsText::deliveryMinValue:
      configuration_.deliveryMinValue = value;
      break;
    case SettingsText::fixedShippingCost:
      configuration_.fixedShippingCost = value;
      break;
    case SettingsText::deliveryValuePerKm:
      configuration_.deliveryValuePerKm = value;
      break;
    case SettingsText::deliveryMinPrice:
      configuration_.deliveryMinPrice = value;
      break;
    default:
      // A field that is not a money field leaves before notify, so the copy is not marked as
      // changed.
      return;
  }
  needs_.notify();
}

void SettingsDeliveryRules::setMinutesText(SettingsText which, const QString& text) {
  // Only a whole number of minutes counts: "1e2" or "-5" store 0, as an
  // empty field does.
  static const QRegularExpression whole(QStringLiteral("^\\d{1,3}$"));
  const QString plain = text.trimmed();
  // Up to three digits pass, so 45 gives 45 while 1000 gives 0 and not 999. The length limit also
  // rules out overflow in toLongLong.
  const qint64 minutes = whole.match(plain).hasMatch() ? plain.toLongLong() : 0;
  switch (which) {
    case SettingsText::minDeliveryTime:
      configuration_.minDeliveryTime = minutes;
      break;
    case SettingsText::minPickupTime:
      configuration_.minPickupTime = minutes;
      break;
    case SettingsText::orderPreparationTime:
      configuration_.orderPreparationTime = minutes;
      break;
    default:
      return;
  }
  needs_.notify();
}

void SettingsDeliveryRules::setDeliveryMaxKmAcceptText(const QString& text) {
  const double value = Convert::parseDouble(QString(text).replace(u',', u'.')).value_or(0.0);
  // Negative numbers become 0, and so would NaN, because it fails the comparison. The comma
  // replaced above makes 3,5 read as 3.5.
  configuration_.deliveryMaxKmAccept = value > 0 ? value : 0;
  needs_.notify();
}

void SettingsDeliveryRules::setMessageText(SettingsText which, const QString& text) {
  // The text is not trimmed, so a message of blanks is stored as text and only a truly empty one
  // becomes null.
  const std::optional<QString> stored = text.isEmpty() ? std::nullopt : std::optional(text);
  if (which == SettingsText::addressRegisterMessage) {
    configuration_.addressRegisterMessage = stored;
  } else if (which == SettingsText::acceptOrderWithoutFreightMessage) {
    configuration_.acceptOrderWithoutFreightMessage = stored;
  } else {
    return;
  }
  needs_.notify();
}

QCoro::Task<void> SettingsDeliveryRules::deliveryTimeModal() {
  QPointer<QObject> self(needs_.owner);
  try {
    SettingsDialogs* dialogs = needs_.dialogs();
    // Thrown so that a missing dialog host takes the same path as a failing dialog: the catch
    // below shows it as a toast.
    if (dialogs == nullptr) throw std::runtime_error("Sem janela para abrir o diálogo");
    QCoro::Task<void> shown = dialogs->showDeliveryTime();
    co_await std::move(shown);
  } catch (const std::exception& error) {
    // needs_ may be gone with the owner after the wait, so feedback is fetched only once self has
    // been tested.
    if (self) {
      if (Feedback* out = needs_.feedback()) out->toast(QString::fromUtf8(error.what()));
    }
  }
}

void SettingsDeliveryRules::openNeighborhoodPrices() {
  if (Feedback* out = needs_.feedback()) {
    fireAndForget(out->openRoute(QStringLiteral("settings/neighborhoodPriceList")));
  }
}

// The user's answer is not awaited or read, so this suits notices only, not questions.
void SettingsDeliveryRules::showHelp(const char* key) {
  Feedback* out = needs_.feedback();
  if (out == nullptr) return;
  AlertOptions options;
  options.ownText = true;
  fireAndForget(out->alert(Translations::tr(key), options));
}

}  // namespace zunaro
