/*
 * Holds the state an address form shares with its derived forms: texts, focus nodes and errors sit
 * in arrays indexed by Field, next to the chosen country and the last look-up's answer. A change
 * of the CEP text runs through cepChanged and cepToLookUp to loadCep, which awaits the service and
 * keeps the answer in lookedUp_. That record, not the field texts, decides what locked reports. A
 * derived form with a stored address sets country_ first, since setCep reads it, and calls
 * watchCep last, because a CEP put in after that can start a look-up.
 */
#include "provider/address_form_provider.h"

#include <QPointer>

#include <exception>

#include "feedback/feedback.h"
#include "models/record_fields.h"
#include "service/outside/via_cep_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
namespace {

// The enum value is the array index, so Field has to start at 0 and kFieldCount has to match its
// number of entries.
int addressFieldIndex(AddressFormProvider::Field field) {
  return static_cast<int>(field);
}

// Accepts the flag as a bool, an integer or a string: true, 1, "true" and "1" count. Anything else
// is false, including "True", 1.0 and null.
bool cepErroIsTrue(const Json& value) {
  if (value.is_bool()) return value.as_bool();
  if (value.is_int64()) return value.as_int64() == 1;
  if (value.is_uint64()) return value.as_uint64() == 1;
  if (value.is_string()) {
    const std::string_view text = value.as_string();
    return text == "true" || text == "1";
  }
  return false;
}

QCoro::Task<Json> viaCepLookUp(QString cep) {
  // The service (and its HTTP client) lives as long as this look-up.
  ViaCepService service;
  QCoro::Task<Json> answer = service.getAddressByCep(std::move(cep));
  Json value = co_await std::move(answer);
  co_return value;
}

}  // namespace

// This connection is made before the one in watchCep, and Qt runs slots in connection order, so
// cep_ already holds the new text when cepChanged runs.
AddressFormProvider::AddressFormProvider(AddressFormRules rules, Feedback* feedback,
                                         PickCountry pickCountry, LookUp lookUp, QObject* parent)
    : NotifierDefault(feedback, parent),
      rules_(rules),
      pickCountry_(std::move(pickCountry)),
      lookUp_(lookUp ? std::move(lookUp) : LookUp(&viaCepLookUp)) {
  // A text the CEP field takes other than through cepEdited is held as it
  // stands.
  connect(&controller(Field::cep), &TextEditingController::textChanged, this,
          [this](const QString& text) { cep_.follow(text); });
}

bool AddressFormProvider::has(Field field) const {
  if (field == Field::description) return rules_.hasDescription;
  if (field == Field::complement) return rules_.hasComplement;
  return true;
}

TextEditingController& AddressFormProvider::controller(Field field) {
  return fields_[addressFieldIndex(field)];
}

FocusNode& AddressFormProvider::focus(Field field) {
  return focus_[addressFieldIndex(field)];
}

QString AddressFormProvider::error(Field field) const {
  return errors_[addressFieldIndex(field)];
}

QString AddressFormProvider::text(Field field) const {
  return fields_[addressFieldIndex(field)].text().trimmed();
}

// A field is locked only if the look-up brought a value for it. An answer with just a city and a
// state leaves street and neighbourhood open for typing.
bool AddressFormProvider::locked(Field field) const {
  switch (field) {
    case Field::street:
      return !lookedUp_.street.isEmpty();
    case Field::neighborhood:
      return !lookedUp_.neighborhood.isEmpty();
    case Field::city:
      return !lookedUp_.city.isEmpty();
    case Field::state:
      return !lookedUp_.uf.isEmpty();
    default:
      return false;
  }
}

QString AddressFormProvider::cepEdited(const QString& before, const QString& after) {
  // No country chosen yet counts as Brazil here and in setCep, while cepToLookUp wants Brazil
  // actually chosen.
  if (country_ && country_->code != QLatin1String("BR")) return after;
  return cep_.edit(before, after);
}

void AddressFormProvider::setCep(const QString& given) {
  // The reset comes first because shownText is read from the entry it fills.
  cep_.reset(given, country_ ? country_->code : QStringLiteral("BR"));
  controller(Field::cep).setText(cep_.shownText());
}

void AddressFormProvider::watchCep() {
  // Its digits, as a look-up compares them: a stored CEP may show its dash.
  lastLookedUpCep_ = QString(controller(Field::cep).text()).remove(QLatin1Char('-'));
  // Only a change of the text asks: moving the cursor changes nothing here.
  connect(&controller(Field::cep), &TextEditingController::textChanged, this,
          &AddressFormProvider::cepChanged);
}

std::optional<QString> AddressFormProvider::cepToLookUp(const QString& text) const {
  // "12345-678" becomes "12345678", has 8 characters and goes on; "12345-67" leaves 7 and stops at
  // the size test.
  const QString digits = QString(text).remove(QLatin1Char('-'));
  if (!country_ || country_->code != QLatin1String("BR") || digits.size() != 8) return std::nullopt;
  // Only digits reach the outside service's path.
  for (const QChar c : digits) {
    // The explicit bounds admit ASCII digits only; QChar::isDigit would also take digits of other
    // scripts.
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  }
  // setFields records a CEP only once it is found, so one that failed or was unknown can be asked
  // for again.
  if (digits == lastLookedUpCep_) return std::nullopt;
  return digits;
}

void AddressFormProvider::cepChanged(const QString& text) {
  if (const std::optional<QString> cep = cepToLookUp(text)) fireAndForget(loadCep(*cep));
}

QCoro::Task<void> AddressFormProvider::loadCep(QString cep) {
  // The form may be destroyed while the look-up is awaited, so no member is touched after the wait
  // until this pointer is checked.
  QPointer<AddressFormProvider> self(this);
  setIsLoading(true);
  try {
    QCoro::Task<Json> asked = lookUp_(std::move(cep));
    const Json answer = co_await std::move(asked);
    if (!self || isDisposed()) co_return;
    const Json* erro = answer.is_object() ? answer.as_object().if_contains("erro") : nullptr;
    const bool unknown = !answer.is_object() || (erro && cepErroIsTrue(*erro));
    // Tested first because a refused reply is a map too and would otherwise reach the last branch,
    // replacing lookedUp_ and with it the locks.
    if (answer.is_object() && answer.as_object().contains(ViaCepService::kReplyRefused)) {
      // Nothing of the reply was read: the last look-up and the fields stay.
      toastError(record_fields::textAt(answer, "message"));
    } else if (unknown && rules_.toastUnknownCep) {
      // The previous look-up and its locks stay. With the rule off, an answer that is no map
      // matches no branch, while a map with a true `erro` goes on to the branch below.
      toastError(Translations::tr(QStringLiteral("cepNaoEncontrado")));
    } else if (answer.is_object()) {
      // A map without `cep` (a failed request) releases every lock.
      lookedUp_ = ClientAddress::fromCepJsonToClientAddress(answer);
      // Without a CEP in the answer the typed texts stay, though the locks have already changed
      // with lookedUp_.
      if (!lookedUp_.cep.isEmpty()) setFields(lookedUp_);
      notifyListeners();
    }
  } catch (const std::exception& error) {
    if (!self) co_return;
    toastError(QString::fromUtf8(error.what()));
  }
  if (!self) co_return;
  setIsLoading(false);
}

// Overwrites the four address fields even with empty values: a CEP found without a street clears
// the street, which then stays editable.
void AddressFormProvider::setFields(const ClientAddress& found) {
  controller(Field::street).setText(found.street);
  controller(Field::neighborhood).setText(found.neighborhood);
  controller(Field::city).setText(found.city);
  controller(Field::state).setText(found.uf);
  if (rules_.clearNumberOnLookUp) controller(Field::number).setText(QString());
  // Stored without the dash, the form cepToLookUp compares: "12345-678" is kept as "12345678".
  lastLookedUpCep_ = QString(found.cep).remove(QLatin1Char('-'));
}

void AddressFormProvider::openCountryPicker() {
  try {
    if (!pickCountry_) return;
    // The chooser may answer after the form is gone, so its callback holds a guarded pointer
    // rather than `this`.
    QPointer<AddressFormProvider> self(this);
    pickCountry_([self](const CountryOption& picked) {
      if (self && !self->isDisposed()) self->setCountry(picked);
    });
  } catch (const std::exception& error) {
    toastError(QString::fromUtf8(error.what()));
  }
}

void AddressFormProvider::setCountry(const CountryOption& country) {
  // An option without a code is ignored and the country chosen before stays.
  if (country.code.isEmpty()) return;
  country_ = country;
  countryError_.clear();
  notifyListeners();
}

// Sets or clears one field's error and passes `ok` on, so that checkFields can chain the calls. A
// failure also ends the loading, so the caller only has to return.
bool AddressFormProvider::check(Field field, bool ok, const char* key) {
  if (ok) {
    errors_[addressFieldIndex(field)].clear();
    return true;
  }
  errors_[addressFieldIndex(field)] = Translations::tr(QString::fromLatin1(key));
  focus(field).requestFocus();
  setIsLoading(false);
  return false;
}

// The && chain stops at the first failure, so later fields are not examined and keep whatever
// error they had. A state needs two characters after trimming: "S" fails, "SP" passes. Neither the
// complement nor the country is checked here.
bool AddressFormProvider::checkFields() {
  const auto filled = [this](Field field) { return !text(field).isEmpty(); };
  return (!rules_.hasDescription ||
          check(Field::description, filled(Field::description), "informe_descricao_valida")) &&
         check(Field::cep, filled(Field::cep), "informeCep") &&
         check(Field::state, text(Field::state).size() >= 2, "informeEstado") &&
         check(Field::city, filled(Field::city), "informeCidade") &&
         check(Field::neighborhood, filled(Field::neighborhood), "informeBairro") &&
         check(Field::street, filled(Field::street), "informeRua") &&
         check(Field::number, filled(Field::number), "informeNumero");
}

void AddressFormProvider::toastError(const QString& text) {
  if (Feedback* out = feedback(); out && !isDisposed()) {
    out->toast(text, ToastOverlayTypeEnum::error);
  }
}

}  // namespace zunaro
