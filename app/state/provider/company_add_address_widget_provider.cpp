#include "provider/company_add_address_widget_provider.h"

#include <QLocale>
#include <QPointer>

#include <exception>
#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/company_service.h"
#include "service/api/user_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
namespace {

QLocale::Language companyAddressLanguage() {
  const QLocale::Language language = QLocale(Translations::getCurrentLanguage()).language();
  return language == QLocale::C ? QLocale::Portuguese : language;
}

AddressFormRules companyAddressRules() {
  AddressFormRules rules;
  rules.clearNumberOnLookUp = true;
  return rules;
}

}  // namespace

CompanyAddAddressWidgetProvider::CompanyAddAddressWidgetProvider(Company company, OnSave onSave,
                                                                 double latitude, double longitude,
                                                                 Deps deps, QObject* parent)
    : AddressFormProvider(companyAddressRules(), deps.feedback, std::move(deps.pickCountry),
                          std::move(deps.lookUp), parent),
      company_(std::move(company)),
      onSave_(std::move(onSave)),
      latitude_(latitude),
      longitude_(longitude),
      api_(deps.api),
      companyId_(deps.companyId) {
  init();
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
    watchCep();
  } catch (const std::exception& error) {
    toastError(QString::fromUtf8(error.what()));
  }
}

QString CompanyAddAddressWidgetProvider::decimalText(double value) {
  return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

ApiMultipart CompanyAddAddressWidgetProvider::buildForm() const {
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
  if (!checkFields()) co_return;
  if (!country_) {
    setCountryError(Translations::tr("selecioneUmPais"));
    setIsLoading(false);
    co_return;
  }
  setCountryError(QString());
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = CompanyService::update(*api_, buildForm());
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || isDisposed()) co_return;
    if (reply.ok()) {
      if (Feedback* out = feedback()) {
        out->toast(Translations::tr("sucesso"), ToastOverlayTypeEnum::ok);
      }
      // Only the signed-in company itself replaces the session's copy.
      std::optional<Company> saved;
      if (reply.value().is_object()) {
        Company company = Company::fromMap(reply.value());
        if (company.id > 0 && company.id == companyId_) saved = std::move(company);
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

}  // namespace zunaro
