#include "provider/company_add_address_widget_provider.h"

#include <QLocale>
#include <QPointer>

#include <exception>
#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/api.h"
#include "service/api/company_service.h"
#include "service/api/user_service.h"
#include "service/outside/via_cep_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
namespace {

int companyAddressIndex(CompanyAddAddressWidgetProvider::Field field) {
  return static_cast<int>(field);
}

QString companyAddressTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

QCoro::Task<Json> companyAddressCepLookUp(QString cep) {
  // The service (and its HTTP client) lives as long as this look-up.
  ViaCepService service;
  QCoro::Task<Json> answer = service.getAddressByCep(std::move(cep));
  Json value = co_await std::move(answer);
  co_return value;
}

QLocale::Language companyAddressLanguage() {
  const QLocale::Language language = QLocale(Translations::getCurrentLanguage()).language();
  return language == QLocale::C ? QLocale::Portuguese : language;
}

}  // namespace

CompanyAddAddressWidgetProvider::CompanyAddAddressWidgetProvider(Company company, OnSave onSave,
                                                                 double latitude, double longitude,
                                                                 Deps deps, QObject* parent)
    : NotifierDefault(deps.feedback, parent),
      company_(std::move(company)),
      onSave_(std::move(onSave)),
      latitude_(latitude),
      longitude_(longitude),
      deps_(std::move(deps)) {
  if (!deps_.lookUp) deps_.lookUp = &companyAddressCepLookUp;
  init();
}

TextEditingController& CompanyAddAddressWidgetProvider::controller(Field field) {
  return fields_[companyAddressIndex(field)];
}

FocusNode& CompanyAddAddressWidgetProvider::focus(Field field) {
  return focus_[companyAddressIndex(field)];
}

QString CompanyAddAddressWidgetProvider::error(Field field) const {
  return errors_[companyAddressIndex(field)];
}

void CompanyAddAddressWidgetProvider::setCountryError(const QString& text) {
  countryError_ = text;
  notifyListeners();
}

bool CompanyAddAddressWidgetProvider::locked(Field field) const {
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

void CompanyAddAddressWidgetProvider::init() {
  try {
    const QString code =
        company_.country.isEmpty() ? QStringLiteral("BR") : company_.country.toUpper();
    const CountryOption found = CountryCatalog::find(code, companyAddressLanguage());
    if (found.code.isEmpty()) {
      throw std::runtime_error(
          QStringLiteral("País desconhecido: %1").arg(company_.country).toStdString());
    }
    country_ = found;
    controller(Field::cep).setText(company_.cep);
    controller(Field::street).setText(company_.street);
    controller(Field::number).setText(company_.number);
    controller(Field::neighborhood).setText(company_.neighborhood);
    controller(Field::city).setText(company_.city);
    controller(Field::state).setText(company_.uf);
    lastLookedUpCep_ = controller(Field::cep).text();
    // Only a change of the text asks: moving the cursor changes nothing here.
    connect(&controller(Field::cep), &TextEditingController::textChanged, this,
            &CompanyAddAddressWidgetProvider::cepChanged);
  } catch (const std::exception& error) {
    toastError(QString::fromUtf8(error.what()));
  }
}

void CompanyAddAddressWidgetProvider::cepChanged(const QString& text) {
  QString digits = text;
  digits.remove(QLatin1Char('-'));
  if (!country_ || country_->code != QLatin1String("BR") || digits.size() != 8) return;
  // Only digits reach the outside service's path.
  for (const QChar c : digits) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return;
  }
  if (digits == lastLookedUpCep_) return;
  fireAndForget(loadCep(digits));
}

QCoro::Task<void> CompanyAddAddressWidgetProvider::loadCep(QString cep) {
  QPointer<CompanyAddAddressWidgetProvider> self(this);
  setIsLoading(true);
  try {
    QCoro::Task<Json> asked = deps_.lookUp(std::move(cep));
    const Json answer = co_await std::move(asked);
    if (!self || isDisposed()) co_return;
    if (answer.is_object()) {
      lookedUp_ = ClientAddress::fromCepJsonToClientAddress(answer);
      if (!lookedUp_.cep.isEmpty()) _setFields(lookedUp_);
    }
  } catch (const std::exception& error) {
    if (!self) co_return;
    toastError(QString::fromUtf8(error.what()));
  }
  if (!self) co_return;
  setIsLoading(false);
}

void CompanyAddAddressWidgetProvider::_setFields(const ClientAddress& found) {
  try {
    controller(Field::street).setText(found.street);
    controller(Field::neighborhood).setText(found.neighborhood);
    controller(Field::city).setText(found.city);
    controller(Field::state).setText(found.uf);
    controller(Field::number).setText(QString());
    lastLookedUpCep_ = QString(found.cep).remove(QLatin1Char('-'));
    notifyListeners();
  } catch (const std::exception& error) {
    toastError(QString::fromUtf8(error.what()));
  }
}

void CompanyAddAddressWidgetProvider::openCountryPicker() {
  try {
    if (!deps_.pickCountry) return;
    QPointer<CompanyAddAddressWidgetProvider> self(this);
    deps_.pickCountry([self](const CountryOption& picked) {
      if (self && !self->isDisposed()) self->setCountry(picked);
    });
  } catch (const std::exception& error) {
    toastError(QString::fromUtf8(error.what()));
  }
}

void CompanyAddAddressWidgetProvider::setCountry(const CountryOption& country) {
  if (country.code.isEmpty()) return;
  country_ = country;
  countryError_.clear();
  notifyListeners();
}

bool CompanyAddAddressWidgetProvider::check(Field field, bool ok, const char* key) {
  if (ok) {
    errors_[companyAddressIndex(field)].clear();
    return true;
  }
  errors_[companyAddressIndex(field)] = companyAddressTr(key);
  focus(field).requestFocus();
  setIsLoading(false);
  return false;
}

QString CompanyAddAddressWidgetProvider::decimalText(double value) {
  return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

ApiMultipart CompanyAddAddressWidgetProvider::buildForm() const {
  const auto text = [this](Field field) {
    return fields_[companyAddressIndex(field)].text().trimmed();
  };
  ApiMultipart form;
  form.addField("cep", text(Field::cep));
  form.addField("street", text(Field::street));
  form.addField("number", text(Field::number));
  form.addField("neighborhood", text(Field::neighborhood));
  form.addField("city", text(Field::city));
  form.addField("uf", text(Field::state).toUpper());
  form.addField("country", country_ ? country_->code : QString());
  form.addField("latitude", decimalText(latitude_));
  form.addField("longitude", decimalText(longitude_));
  return form;
}

QCoro::Task<void> CompanyAddAddressWidgetProvider::save() {
  if (isLoading()) co_return;
  QPointer<CompanyAddAddressWidgetProvider> self(this);
  setIsLoading(true);
  const auto filled = [this](Field field) {
    return !fields_[companyAddressIndex(field)].text().trimmed().isEmpty();
  };
  if (!check(Field::cep, filled(Field::cep), "informeCep") ||
      !check(Field::state, controller(Field::state).text().trimmed().size() >= 2,
             "informeEstado") ||
      !check(Field::city, filled(Field::city), "informeCidade") ||
      !check(Field::neighborhood, filled(Field::neighborhood), "informeBairro") ||
      !check(Field::street, filled(Field::street), "informeRua") ||
      !check(Field::number, filled(Field::number), "informeNumero")) {
    co_return;
  }
  if (!country_) {
    countryError_ = companyAddressTr("selecioneUmPais");
    setIsLoading(false);
    co_return;
  }
  countryError_.clear();
  notifyListeners();
  try {
    if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = CompanyService::update(*deps_.api, buildForm());
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || isDisposed()) co_return;
    if (reply.ok()) {
      if (Feedback* out = feedback()) {
        out->toast(companyAddressTr("sucesso"), ToastOverlayTypeEnum::ok);
      }
      // Only the signed-in company itself replaces the session's copy.
      std::optional<Company> saved;
      if (reply.value().is_object()) {
        Company company = Company::fromMap(reply.value());
        if (company.id > 0 && company.id == deps_.companyId) saved = std::move(company);
      }
      setIsLoading(false);
      if (onSave_) onSave_(std::move(saved));
      co_return;
    }
    if (Feedback* out = feedback(); out && !reply.handled() && !reply.cancelled()) {
      fireAndForget(out->alertErrors(refusalBody(reply.error())));
    }
  } catch (const std::exception& error) {
    if (!self) co_return;
    toastError(QString::fromUtf8(error.what()));
  }
  if (!self) co_return;
  setIsLoading(false);
}

void CompanyAddAddressWidgetProvider::toastError(const QString& text) {
  if (Feedback* out = feedback(); out && !isDisposed()) {
    out->toast(text, ToastOverlayTypeEnum::error);
  }
}

}  // namespace zunaro
