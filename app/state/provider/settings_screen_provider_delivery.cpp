// The delivery page's rules of the settings screen's holder: the online
// store's coupled switches, the fee modes, the text fields and the shortcuts
// of the error box.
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

// Turning the online menu off also clears the three order switches set here. Turning it on again
// brings none of them back, so each stays off until it is set by itself.
void SettingsScreenProvider::setShowOnlineMenu(bool value) {
  configuration_.showOnlineMenu = value;
  if (!value) {
    configuration_.acceptOnlineOrders = false;
    configuration_.isDeliveryOpen = false;
    configuration_.acceptOnlineTableOrder = false;
  }
  notify();
}

// The setters pass the value from before their write, so the warning shows only on a step from off
// to on: false to true warns, while true to true and any step to false do not. Listeners are told
// first in every case, also when there are no dialogs.
void SettingsScreenProvider::warnAutoAccept(bool before, bool after) {
  notify();
  if (before || !after || dialogs_ == nullptr) return;
  fireAndForget(dialogs_->showAutoAcceptWarning());
}

void SettingsScreenProvider::setAutoAcceptTableOrders(bool value) {
  // Read before the write below, since afterwards warnAutoAccept could no longer tell a change
  // from a repeat.
  const bool before = configuration_.autoAcceptTableOrders;
  configuration_.autoAcceptTableOrders = value;
  warnAutoAccept(before, value);
}

void SettingsScreenProvider::setAutoAcceptDeliveryOrders(bool value) {
  const bool before = configuration_.autoAcceptDeliveryOrders;
  configuration_.autoAcceptDeliveryOrders = value;
  warnAutoAccept(before, value);
}

void SettingsScreenProvider::setUseFixedDeliveryPrice(bool value) {
  configuration_.useFixedDeliveryPrice = value;
  // A fixed price and orders without freight exclude each other: switching one on clears the
  // other, here and in setAcceptOrderWithoutFreight. Switching one off leaves the other alone, so
  // both may be off.
  if (value) configuration_.acceptOrderWithoutFreight = false;
  notify();
}

void SettingsScreenProvider::setAcceptOrderWithoutFreight(bool value) {
  configuration_.acceptOrderWithoutFreight = value;
  if (value) configuration_.useFixedDeliveryPrice = false;
  notify();
}

// One coordinate alone is no pin, and without an auth provider the answer is false. This and the
// three checks below ask the auth provider on each call and keep nothing, so they follow what
// openAndRefreshCompany reads again.
bool SettingsScreenProvider::companyHasMapPin() const {
  if (!auth()) return false;
  const Company& company = auth()->user().company;
  return company.latitude.has_value() && company.longitude.has_value();
}

bool SettingsScreenProvider::companyHasHours() const {
  return auth() && !auth()->user().company.hours.isEmpty();
}

bool SettingsScreenProvider::companyHasAddress() const {
  return auth() && !auth()->user().company.completeAddress().isEmpty();
}

bool SettingsScreenProvider::companyHasPaymentMethod() const {
  return auth() && auth()->user().company.hasPaymentMethod;
}

// Switching off is accepted at once; switching on needs a map pin. Without one the configuration
// is left as it was, and the alert offers the company page instead.
QCoro::Task<void> SettingsScreenProvider::setUseDynamicDeliveryPrice(bool value) {
  if (!value || companyHasMapPin()) {
    configuration_.useDynamicDeliveryPrice = value;
    notify();
    co_return;
  }
  // The switch stays off; the owner marks the store on the map first.
  notifyListeners();
  Feedback* out = feedback();
  if (out == nullptr) co_return;
  // The alert can stay open longer than this holder lives. The QPointer turns null when the holder
  // is destroyed, which the check after the wait relies on.
  QPointer<SettingsScreenProvider> self(this);
  AlertOptions options;
  options.title = Translations::tr("atencao");
  options.titleOk = Translations::tr("marcar_local");
  options.cancelText = Translations::tr("voltar");
  options.cancelFunction = [] {};
  options.ownText = true;
  QCoro::Task<AlertAnswer> asked =
      out->alert(Translations::tr("aviso_ativar_km_sem_coordenada"), options);
  const AlertAnswer answer = co_await std::move(asked);
  // Any answer but the confirmation ends here without opening a page.
  if (!self || answer != AlertAnswer::Confirmed) co_return;
  fireAndForget(out->openRoute(QStringLiteral("/company/myCompany")));
}

void SettingsScreenProvider::setMoneyText(SettingsText which, const QString& text) {
  // The currency mask has to come off before the number is parsed. Text that yields no number is
  // stored as 0.0, not refused.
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
    // A field that is not one of the four amounts changes nothing and tells no listener.
    default:
      return;
  }
  notify();
}

void SettingsScreenProvider::setMinutesText(SettingsText which, const QString& text) {
  // Only a whole number of minutes counts: "1e2" or "-5" store 0, as an
  // empty field does.
  static const QRegularExpression whole(QStringLiteral("^\\d{1,3}$"));
  const QString plain = text.trimmed();
  // Trimming comes first, so " 45 " stores 45. One to three digits give a range of 0 to 999, which
  // cannot overflow; "1000" does not match and stores 0, it is not cut to 100.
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
  notify();
}

void SettingsScreenProvider::setDeliveryMaxKmAcceptText(const QString& text) {
  // The replacement works on a copy because it changes the string in place. A decimal comma
  // becomes a point, so "7,5" is read as 7.5.
  const double value = Convert::parseDouble(QString(text).replace(u',', u'.')).value_or(0.0);
  // A negative distance is stored as 0, the same as unreadable text.
  configuration_.deliveryMaxKmAccept = value > 0 ? value : 0;
  notify();
}

void SettingsScreenProvider::setMessageText(SettingsText which, const QString& text) {
  // An empty field is stored as no message at all. Text made only of blanks is not empty and is
  // kept as typed.
  const std::optional<QString> stored = text.isEmpty() ? std::nullopt : std::optional(text);
  if (which == SettingsText::addressRegisterMessage) {
    configuration_.addressRegisterMessage = stored;
  } else if (which == SettingsText::acceptOrderWithoutFreightMessage) {
    configuration_.acceptOrderWithoutFreightMessage = stored;
  } else {
    return;
  }
  notify();
}

QCoro::Task<void> SettingsScreenProvider::deliveryTimeModal() {
  QPointer<SettingsScreenProvider> self(this);
  try {
    // Thrown inside the try, so that missing dialogs end in the same toast as a dialog that fails.
    if (dialogs_ == nullptr) throw std::runtime_error("Sem janela para abrir o diálogo");
    QCoro::Task<void> shown = dialogs_->showDeliveryTime();
    co_await std::move(shown);
  } catch (const std::exception& error) {
    if (self) {
      if (Feedback* out = feedback()) out->toast(QString::fromUtf8(error.what()));
    }
  }
}

// Waits for the opened page's task to end, then has the auth provider read the user again. The
// route is taken by value, so the coroutine keeps its own copy while it is suspended.
QCoro::Task<void> SettingsScreenProvider::openAndRefreshCompany(QString route) {
  QPointer<SettingsScreenProvider> self(this);
  try {
    Feedback* out = feedback();
    if (out == nullptr) co_return;
    QCoro::Task<QVariant> opened = out->openRoute(route);
    co_await std::move(opened);
    // The holder or the session may have gone while the page was open; then there is nothing to
    // refresh, and the flag has not been set yet.
    if (!self || !auth()) co_return;
    // Only the company's facts come back: the edited copy and the typed
    // texts stay, and Save waits, so that an older read cannot answer after
    // a save.
    refreshingCompany_ = true;
    notifyListeners();
    QCoro::Task<void> reloaded = auth()->updateMe();
    co_await std::move(reloaded);
    if (!self) co_return;
    refreshingCompany_ = false;
    notifyListeners();
  } catch (const std::exception& error) {
    if (!self) co_return;
    // The flag must fall on failure too, or Save would go on waiting after a reload that ended in
    // an error.
    refreshingCompany_ = false;
    errorToast(error);
    notifyListeners();
  }
}

QCoro::Task<void> SettingsScreenProvider::updatePaymentMethod() {
  return openAndRefreshCompany(QStringLiteral("/paymentMethod/list"));
}

QCoro::Task<void> SettingsScreenProvider::updateCompanyInfo() {
  return openAndRefreshCompany(QStringLiteral("/company/myCompany"));
}

void SettingsScreenProvider::openNeighborhoodPrices() {
  // Unlike the two methods above, this one neither waits for the page nor reads the company again
  // afterwards.
  if (Feedback* out = feedback()) {
    fireAndForget(out->openRoute(QStringLiteral("settings/neighborhoodPriceList")));
  }
}

void SettingsScreenProvider::showHelp(const char* key) {
  Feedback* out = feedback();
  if (out == nullptr) return;
  AlertOptions options;
  options.ownText = true;
  fireAndForget(out->alert(Translations::tr(key), options));
}

}  // namespace zunaro
