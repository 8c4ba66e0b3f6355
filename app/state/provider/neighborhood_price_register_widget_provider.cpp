/*
 * Validates the neighbourhood price form and sends it to the server. The constructor fills the
 * fields from an existing entry, the user edits them, and save checks them, builds the body and
 * chooses between update and create. The result goes to onSave_, with the stored entry only when
 * the reply identified one. The loading flag blocks a second save while one is running, and both
 * coroutines hold a QPointer because the form can be destroyed while they wait.
 */
#include "provider/neighborhood_price_register_widget_provider.h"

#include <QLocale>
#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/refusal_alert.h"
#include "service/api/neighborhood_price_service.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"

namespace zunaro {
namespace {

QLocale::Language neighborhoodCountryLanguage() {
  const QLocale::Language language = QLocale(Translations::getCurrentLanguage()).language();
  // QLocale falls back to the C locale for a name it does not know, and C is no language to show
  // country names in.
  return language == QLocale::C ? QLocale::English : language;
}

}  // namespace

QStringList NeighborhoodPriceRegisterWidgetProvider::favouriteCountries() {
  return {QStringLiteral("BR"), QStringLiteral("AR"), QStringLiteral("MX"), QStringLiteral("VE"),
          QStringLiteral("BO")};
}

NeighborhoodPriceRegisterWidgetProvider::NeighborhoodPriceRegisterWidgetProvider(
    Api* api, Feedback* feedback, std::optional<NeighborhoodDeliveryPrice> price, OnSave onSave,
    CountryPicker picker, QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
      price_(std::move(price)),
      onSave_(std::move(onSave)),
      picker_(std::move(picker)),
      selectedCountry_(CountryCatalog::find(QStringLiteral("BR"), neighborhoodCountryLanguage())) {
  // Brazil is already selected at this point; init replaces it only when the given entry has a
  // known country.
  init();
}

void NeighborhoodPriceRegisterWidgetProvider::init() {
  if (!price_) return;
  try {
    const QString code = price_->country.trimmed().toUpper();
    const CountryOption country = CountryCatalog::find(code, neighborhoodCountryLanguage());
    // An empty code means the catalogue has no such country. The throw goes to the catch below, so
    // Brazil stays selected and the text fields are not filled.
    if (country.code.isEmpty()) {
      throw std::runtime_error(
          QStringLiteral("País desconhecido: %1").arg(price_->country).toStdString());
    }
    selectedCountry_ = country;
    state_.controller.setText(price_->state);
    city_.controller.setText(price_->city);
    neighborhood_.controller.setText(price_->neighborhood);
    priceText_.controller.setText(CurrencyInputMask::formatDouble(
        price_->price, false, CurrencyInputMask::getCurrencySymbol()));
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

int NeighborhoodPriceRegisterWidgetProvider::stateMaxLength() const {
  return selectedCountry_.code == QLatin1String("BR") ? 2 : 20;
}

QCoro::Task<void> NeighborhoodPriceRegisterWidgetProvider::openCountryPicker() {
  QPointer<NeighborhoodPriceRegisterWidgetProvider> self(this);
  try {
    if (!picker_) co_return;
    QCoro::Task<void> shown =
        picker_(CountryCatalog::countries(favouriteCountries(), neighborhoodCountryLanguage()),
                [self](const CountryOption& country) {
                  if (self) self->chooseCountry(country);
                });
    co_await std::move(shown);
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), std::nullopt);
  }
}

void NeighborhoodPriceRegisterWidgetProvider::chooseCountry(const CountryOption& country) {
  // An option without a code is ignored, since the code is what body sends as the country.
  if (country.code.isEmpty()) return;
  selectedCountry_ = country;
  // The field shows what will be sent: a longer state is cut to the limit.
  const int limit = stateMaxLength();
  // Switching to Brazil with "Buenos Aires" in the field leaves "Bu"; a text within the limit is
  // not rewritten.
  if (state_.controller.text().size() > limit)
    state_.controller.setText(state_.controller.text().left(limit));
  notifyListeners();
}

// Keeps only the digits 0 to 9, so symbol and separators do not matter: "R$ 12,50" becomes "1250"
// and then 12.5, while a lone "7" is 0.07. No digits give 0, which save refuses.
double NeighborhoodPriceRegisterWidgetProvider::priceValue() const {
  QString digits;
  for (const QChar c : priceText_.controller.text()) {
    if (c >= u'0' && c <= u'9') digits += c;
  }
  if (digits.isEmpty()) return 0;
  return digits.toDouble() / 100;
}

Json NeighborhoodPriceRegisterWidgetProvider::body() const {
  JsonObject body;
  body["country"] = jsonString(selectedCountry_.code);
  // The state is upper-cased as well as trimmed, so "sp " is sent as "SP"; city and neighbourhood
  // keep their case.
  body["state"] = jsonString(state_.controller.text().trimmed().toUpper());
  body["city"] = jsonString(city_.controller.text().trimmed());
  body["neighborhood"] = jsonString(neighborhood_.controller.text().trimmed());
  body["price"] = priceValue();
  return Json(std::move(body));
}

QCoro::Task<void> NeighborhoodPriceRegisterWidgetProvider::save() {
  if (isLoading()) co_return;
  setIsLoading(true);
  // Each refusal must end the loading state set above, or the guard at the top would block every
  // later save.
  auto stop = [this](OptionalErrorField& field, const char* key) {
    field.refuse(Translations::tr(key));
    setIsLoading(false);
  };
  if (state_.controller.text().trimmed().size() < 2) {
    stop(state_, "informeEstado");
    co_return;
  }
  state_.error.reset();
  if (city_.controller.text().trimmed().isEmpty()) {
    stop(city_, "informeCidade");
    co_return;
  }
  city_.error.reset();
  if (neighborhood_.controller.text().trimmed().isEmpty()) {
    stop(neighborhood_, "informeBairro");
    co_return;
  }
  neighborhood_.error.reset();
  if (!(priceValue() > 0)) {
    stop(priceText_, "informe_um_valor_valido");
    co_return;
  }
  priceText_.error.reset();
  // Shows the cleared errors before the request goes out.
  notifyListeners();

  QPointer<NeighborhoodPriceRegisterWidgetProvider> self(this);
  bool saved = false;
  std::optional<NeighborhoodDeliveryPrice> stored;
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    // Built before the wait, so typing during the request does not change what is sent.
    Json request = body();
    // A copied entry arrives with its uuid cleared and so takes the create path, although price_
    // is set.
    const bool changing = price_ && !price_->uuid.isEmpty();
    QCoro::Task<ApiReply<Json>> sent =
        changing ? NeighborhoodPriceService::update(*api_, std::move(request), price_->uuid)
                 : NeighborhoodPriceService::save(*api_, std::move(request));
    const ApiReply<Json> reply = co_await std::move(sent);
    // self is tested first because isDisposed reads this object, which may be gone after the wait.
    if (!self || isDisposed()) co_return;
    if (reply.ok()) {
      saved = true;
      // Only an entry with its identity goes into the list; anything else
      // makes the list read itself again.
      const Json& data = reply.value();
      if (data.is_object()) {
        NeighborhoodDeliveryPrice entry = NeighborhoodDeliveryPrice::fromMap(data);
        if (!entry.uuid.isEmpty()) stored = std::move(entry);
      }
    } else if (!reply.handled() && reply.error().kind != ApiErrorKind::Cancelled) {
      alertRefusal(feedback(), reply.error().body, reply.message());
    }
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), std::nullopt);
  }
  // Checked again because the catch above also leads here, possibly after the form was destroyed.
  if (!self || isDisposed()) co_return;
  setIsLoading(false);
  if (!saved) co_return;
  if (!stored) toast(Translations::tr("sucesso"), ToastOverlayTypeEnum::ok);
  // Runs last, with loading already cleared. After a failure it is not called, and the typed
  // fields stay for another try.
  if (onSave_) onSave_(std::move(stored));
}

}  // namespace zunaro
