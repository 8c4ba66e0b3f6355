/*
 * Has a country picked for the company and saves it on the server. chooseCountry() keeps the pick,
 * and save() refuses to send anything without one. When the reply holds a company with a positive
 * id, that company replaces the one in the session's user. Both coroutines guard against this
 * object being destroyed while they wait.
 */
#include "provider/mandatory_country_modal_provider.h"

#include <QLocale>

#include <exception>

#include "feedback/feedback.h"
#include "models/company.h"
#include "models/user.h"
#include "provider/auth_provider.h"
#include "service/api/api.h"
#include "service/api/company_service.h"
#include "translations/translations.h"
#include "utils/country_favorites.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
namespace {

// The interface's language for the country names; English when unknown.
QLocale::Language countryNamesLanguage() {
  const QLocale::Language language = QLocale(Translations::getCurrentLanguage()).language();
  // QLocale falls back to the C locale for a code it does not recognise, hence the test for that
  // value.
  return language == QLocale::C ? QLocale::English : language;
}

}  // namespace

MandatoryCountryModalProvider::MandatoryCountryModalProvider(Api& api, AuthProvider* auth,
                                                             Feedback* feedback,
                                                             CountryPicker picker)
    : NotifierDefault(feedback), api_(api), auth_(auth), picker_(std::move(picker)) {}

void MandatoryCountryModalProvider::toast(const QString& message, ToastOverlayTypeEnum type) {
  if (Feedback* shown = feedback()) shown->toast(message, type);
}

void MandatoryCountryModalProvider::chooseCountry(const CountryOption& country) {
  country_ = country;
  // Removes the message that an earlier save() without a country left behind.
  countryError_.clear();
  notifyListeners();
}

QCoro::Task<void> MandatoryCountryModalProvider::openCountryPicker() {
  QPointer<MandatoryCountryModalProvider> self(this);
  try {
    if (!picker_) co_return;
    // The callback captures the guarded pointer instead of `this`, so a choice arriving after the
    // provider is gone is ignored.
    QCoro::Task<void> shown =
        picker_(CountryCatalog::countries(CountryFavorites::list(), countryNamesLanguage()),
                [self](const CountryOption& country) {
                  if (self) self->chooseCountry(country);
                });
    co_await std::move(shown);
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<bool> MandatoryCountryModalProvider::save() {
  // A call made while a save is running returns false and sends nothing, so the update is not sent
  // twice.
  if (isLoading()) co_return false;
  if (!country_) {
    countryError_ = Translations::tr(QStringLiteral("paisObrigatorio"));
    setIsLoading(false);
    co_return false;
  }
  countryError_.clear();
  setIsLoading(true);
  QPointer<MandatoryCountryModalProvider> self(this);
  bool saved = false;
  try {
    ApiMultipart form;
    form.addField("country", country_->code);
    QCoro::Task<ApiReply<Json>> sent = CompanyService::update(api_, std::move(form));
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self) co_return false;
    if (reply) {
      std::optional<Company> company;
      if (reply.value().is_object()) company = Company::fromMap(reply.value());
      if (company && company->id > 0 && auth_) {
        // The user is copied, changed and handed back through setUser(), which leaves its other
        // fields as the session had them.
        User user = auth_->user();
        user.company = *company;
        auth_->setUser(std::move(user));
        toast(Translations::tr(QStringLiteral("sucesso")), ToastOverlayTypeEnum::ok);
      } else {
        // Nothing to store: the session keeps its company without a country,
        // so the prompt comes back on the next start instead of the user
        // being told it worked.
        toast(Translations::tr(QStringLiteral("erro_alteracoes_tente_mais_tarde")),
              ToastOverlayTypeEnum::error);
      }
      // True means the server accepted the update, even when its reply brought no usable company
      // and the error toast was shown.
      saved = true;
    } else if (!reply.handled()) {
      Json body = reply.error().body;
      // The alert is given a JSON object either way: a body of another kind, such as plain text,
      // is replaced by an object holding the reply's message.
      if (!body.is_object()) {
        JsonObject message;
        message["message"] = jsonString(reply.message());
        body = std::move(message);
      }
      if (Feedback* shown = feedback()) fireAndForget(shown->alertErrors(std::move(body)));
    }
  } catch (const std::exception& error) {
    if (!self) co_return false;
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (self) setIsLoading(false);
  co_return saved;
}

}  // namespace zunaro
