/*
 * Runs the address form for a company whose position is already known. The constructor fills the
 * inherited fields from the given company; save checks them, sends them with the coordinates
 * through sendRegisterForm, and hands the outcome to the callback. The coordinates stay fixed for
 * the life of the form, while the country and the text fields are read when the request is built.
 */
#include "provider/company_add_address_widget_provider.h"

#include <QLocale>
#include <QPointer>

#include <exception>
#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/register_form_send.h"
#include "service/api/company_service.h"
#include "service/api/user_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
namespace {

// QLocale turns a language name it does not know into the C locale, which has no country names of
// its own, so Portuguese is used instead.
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

// An unknown country throws before a single field is filled, so the form then stays blank, shows
// the error and does not watch the postal code.
void CompanyAddAddressWidgetProvider::init() {
  try {
    // The catalogue is asked with an upper-case code: "br" is looked up as "BR", and a company
    // without a country starts as "BR".
    const QString code =
        company_.country.isEmpty() ? QStringLiteral("BR") : company_.country.toUpper();
    const CountryOption found = CountryCatalog::find(code, companyAddressLanguage());
    if (found.code.isEmpty()) {
      throw std::runtime_error(
          QStringLiteral("País desconhecido: %1").arg(company_.country).toStdString());
    }
    country_ = found;
    // Shown masked, sent as given unless the user changes it.
    setCep(company_.cep);
    controller(Field::street).setText(company_.street);
    controller(Field::number).setText(company_.number);
    controller(Field::neighborhood).setText(company_.neighborhood);
    controller(Field::city).setText(company_.city);
    controller(Field::state).setText(company_.uf);
    // Watching begins once the prefill is in place; the rules above let a look-up clear the
    // number, which may have just been filled in.
    watchCep();
  } catch (const std::exception& error) {
    toastError(QString::fromUtf8(error.what()));
  }
}

QString CompanyAddAddressWidgetProvider::decimalText(double value) {
  // Format 'f' rules out exponents and the shortest precision keeps just the digits needed to read
  // the same double back: 0.00001 gives "0.00001", not "1e-05".
  return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// Reads the fields at call time and validates nothing. The state is upper-cased ("sp" is sent as
// "SP"), and a missing country is written as an empty value, which save rules out beforehand.
ApiMultipart CompanyAddAddressWidgetProvider::buildForm() const {
  ApiMultipart form;
  form.addField("cep", cep().sent());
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
  setIsLoading(true);
  if (!checkFields()) co_return;
  if (!country_) {
    setCountryError(Translations::tr("selecioneUmPais"));
    setIsLoading(false);
    co_return;
  }
  setCountryError(QString());
  // Only the signed-in company itself replaces the session's copy.
  std::optional<Company> saved;
  // The second callback writes into saved, a local of this coroutine, so it may run only while
  // this call is still waiting for the reply.
  QCoro::Task<RegisterFormReply> sending = sendRegisterForm(
      this, feedback(), api_, RegisterFormRequest::change,
      [this](Api& api) { return CompanyService::update(api, buildForm()); },
      [this, &saved](const Json& record) {
        Company company = Company::fromMap(record);
        // The id must also be positive, because a companyId left at its default of 0 would
        // otherwise match a record whose id is 0.
        if (company.id > 0 && company.id == companyId_) saved = std::move(company);
      },
      [](Feedback& out, const ApiReply<Json>& reply) {
        fireAndForget(out.alertErrors(refusalBody(reply.error())));
      });
  const RegisterFormReply sent = co_await std::move(sending);
  // Once the form is gone no member may be touched, not even the loading flag.
  if (sent.gone) co_return;
  if (sent.saved) toast(Translations::tr("sucesso"), ToastOverlayTypeEnum::ok);
  setIsLoading(false);
  // Comes last because the callback may close the sheet that owns this form; nothing after it uses
  // the object.
  if (sent.saved && onSave_) onSave_(std::move(saved));
}

}  // namespace zunaro
