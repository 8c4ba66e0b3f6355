/*
 * Keeps the chosen country, its error text and the loading state for the prompt, and sends the
 * choice to the server. openCountryPicker() feeds chooseCountry() through a signal, and save()
 * later uploads the stored country's code. When the reply holds a usable company, save() puts it
 * into the signed-in user.
 */
#include "pages/dashboard/mandatory_country_modal_provider.h"

#include <QLocale>

#include <exception>

#include "models/company.h"
#include "models/user.h"
#include "provider/auth_provider.h"
#include "service/api/api.h"
#include "service/api/company_service.h"
#include "singleton/alerts.h"
#include "translations/translations.h"
#include "utils/country_favorites.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/country_picker_dialog.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/toast_overlay.h"

namespace zunaro {
namespace {

// The interface's language for the country names; English when unknown.
QLocale::Language countryNamesLanguage() {
  // QLocale falls back to the C locale for a name it does not know, and the next line turns that
  // into English.
  const QLocale::Language language = QLocale(Translations::getCurrentLanguage()).language();
  return language == QLocale::C ? QLocale::English : language;
}

}  // namespace

MandatoryCountryModalProvider::MandatoryCountryModalProvider(Api& api, AuthProvider* auth)
    : api_(api), auth_(auth) {}

void MandatoryCountryModalProvider::setCountryError(QString error) {
  countryError_ = std::move(error);
  notifyListeners();
}

// Choosing a country also drops an earlier error, so listeners see both changes in one
// notification.
void MandatoryCountryModalProvider::chooseCountry(const CountryOption& country) {
  country_ = country;
  countryError_.clear();
  notifyListeners();
}

QCoro::Task<void> MandatoryCountryModalProvider::openCountryPicker() {
  try {
    auto* picker = new CountryPickerDialog(
        CountryCatalog::countries(CountryFavorites::list(), countryNamesLanguage()));
    // The choice arrives by this signal, not by the dialog's result, so it is connected before the
    // picker is shown. With this as receiver, Qt drops the connection if the provider goes first.
    connect(picker, &CountryPickerDialog::countryChosen, this,
            &MandatoryCountryModalProvider::chooseCountry);
    QCoro::Task<int> shown = DialogService::instance().show(picker);
    co_await std::move(shown);
  } catch (const std::exception& error) {
    ToastOverlay::showMessage(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<bool> MandatoryCountryModalProvider::save() {
  // A second press during a running save sends no second request.
  if (isLoading()) co_return false;
  if (!country_) {
    countryError_ = Translations::tr(QStringLiteral("paisObrigatorio"));
    setIsLoading(false);
    co_return false;
  }
  countryError_.clear();
  setIsLoading(true);
  // The provider may be deleted while the request is out; after the wait, members are touched only
  // once this pointer has been checked.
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
      // A reply that is not an object leaves company empty and ends in the error branch below.
      if (reply.value().is_object()) company = Company::fromMap(reply.value());
      if (company && company->id > 0 && auth_) {
        // Works on a copy of the user and replaces only the company, so the rest of the session's
        // user stays as it was.
        User user = auth_->user();
        user.company = *company;
        auth_->setUser(std::move(user));
        ToastOverlay::showMessage(Translations::tr(QStringLiteral("sucesso")),
                                  ToastOverlayTypeEnum::ok);
      } else {
        // Nothing to store: the session keeps its company without a country,
        // so the prompt comes back on the next start instead of the user
        // being told it worked.
        ToastOverlay::showMessage(
            Translations::tr(QStringLiteral("erro_alteracoes_tente_mais_tarde")),
            ToastOverlayTypeEnum::error);
      }
      // Reached with either toast: the server accepted the request, so the caller gets true.
      saved = true;
    } else if (!reply.handled()) {
      Json body = reply.error().body;
      // The alert is given an object: a body of another kind, such as plain text, is replaced by
      // one with the reply's message under "message".
      if (!body.is_object()) {
        JsonObject message;
        message["message"] = jsonString(reply.message());
        body = std::move(message);
      }
      fireAndForget(Alerts::showAlertListError(std::move(body)));
    }
  } catch (const std::exception& error) {
    if (!self) co_return false;
    ToastOverlay::showMessage(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  // Success, refusal and exception all come through here; a loading state left on would make the
  // check at the top turn down every later save.
  if (self) setIsLoading(false);
  co_return saved;
}

}  // namespace zunaro
