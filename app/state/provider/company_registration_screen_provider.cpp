/*
 * Collects what a signed-in user enters to register a first company and sends it as one multipart
 * request. The setters and pickers store a value and notify the listeners; save() holds the
 * loading flag around runSave(), which checks the name, sends what buildForm() makes of the fields
 * and goes on to registered() once the session has a company with a positive id. The object may be
 * destroyed while a coroutine waits, so the coroutines hold a QPointer to it and test that before
 * they touch a member again. Exceptions end as an error toast.
 */
#include "provider/company_registration_screen_provider.h"

#include <QFuture>
#include <QLocale>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <exception>
#include <stdexcept>

#include "models/company.h"
#include "models/user.h"
#include "provider/auth_provider.h"
#include "provider/theme_provider.h"
#include "service/api/api.h"
#include "service/api/company_service.h"
#include "service/api/user_service.h"
#include "translations/translations.h"
#include "utils/country_favorites.h"
#include "utils/fire_and_forget.h"
#include "utils/images/image_decoding.h"
#include "utils/picked_jpeg.h"
#include "utils/phone/phone_numbers.h"

namespace zunaro {
namespace {

QString companyRegistrationTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

// The interface's language for country names; English when unknown.
QLocale::Language companyRegistrationLanguage() {
  // A QLocale built from a name it does not know is the C locale, so C here means the language was
  // not recognised.
  const QLocale::Language language = QLocale(Translations::getCurrentLanguage()).language();
  return language == QLocale::C ? QLocale::English : language;
}

}  // namespace

// The base class is initialised before deps_, so deps.feedback is read before deps is moved from.
CompanyRegistrationScreenProvider::CompanyRegistrationScreenProvider(CompanyRegistrationDeps deps,
                                                                     QObject* parent)
    : NotifierDefault(deps.feedback, parent), deps_(std::move(deps)) {
  // Matches the "BR" that phoneCountryCode_ starts with.
  selectedCountry_ = CountryCatalog::find(QStringLiteral("BR"), companyRegistrationLanguage());
  // buildForm() sends only the code, so a catalogue without this entry still leaves a country to
  // send.
  if (selectedCountry_.code.isEmpty()) selectedCountry_.code = QStringLiteral("BR");
}

CompanyRegistrationScreenProvider::~CompanyRegistrationScreenProvider() = default;

void CompanyRegistrationScreenProvider::toast(const QString& message, ToastOverlayTypeEnum type,
                                              std::optional<std::chrono::milliseconds> duration) {
  Feedback* out = feedback();
  if (out == nullptr) return;
  ToastOptions options;
  options.type = type;
  options.duration = duration;
  out->toast(message, std::move(options));
}

// Both values are stored before the single notification, so listeners do not see a new country
// beside the old digits.
void CompanyRegistrationScreenProvider::setPhone(const QString& iso, const QString& digits) {
  phoneCountryCode_ = iso;
  phoneDigits_ = digits;
  notifyListeners();
}

// Follows the phone, not selectedCountry_: a company in another country with a Brazilian phone is
// still asked for a CPF or CNPJ. buildForm() repeats this comparison on its own values, so the two
// must change together.
bool CompanyRegistrationScreenProvider::documentIsBrazilian() const {
  return phoneCountryCode_ == QLatin1String("BR");
}

void CompanyRegistrationScreenProvider::setSelectedCountry(const CountryOption& country) {
  selectedCountry_ = country;
  notifyListeners();
}

void CompanyRegistrationScreenProvider::setPrimaryColor(const QColor& color) {
  primaryColor_ = color;
  notifyListeners();
}

void CompanyRegistrationScreenProvider::setSecondaryColor(const QColor& color) {
  secondaryColor_ = color;
  notifyListeners();
}

void CompanyRegistrationScreenProvider::setTertiary(const QColor& color) {
  tertiary_ = color;
  notifyListeners();
}

void CompanyRegistrationScreenProvider::setOutline(const QColor& color) {
  outline_ = color;
  notifyListeners();
}

QString CompanyRegistrationScreenProvider::colorText(const QColor& color) {
  // rgba() is 0xAARRGGBB and number() drops leading zeros, so a transparent 0x00123456 comes out
  // as "123456" and needs the padding to become "00123456".
  return QString::number(color.rgba(), 16).toUpper().rightJustified(8, u'0');
}

ApiMultipart CompanyRegistrationScreenProvider::buildForm(const FormValues& values) {
  ApiMultipart form;
  form.addField("name", values.name);
  const bool brazilian = values.phoneCountryCode == QLatin1String("BR");
  const QString document = values.document.trimmed();
  // With a Brazilian phone "123.456.789-09" is sent as "12345678909"; other documents keep their
  // letters and punctuation and lose only the outer spaces.
  form.addField("document", brazilian ? PhoneNumbers::digitsOf(document) : document);
  form.addField("country", values.country);
  if (!values.phoneDigits.isEmpty()) {
    const QString phone = PhoneNumbers::e164(values.phoneCountryCode, values.phoneDigits);
    // Digits that give no international number leave the field out instead of sending it empty.
    if (!phone.isEmpty()) form.addField("phone", phone);
  }
  form.addField("primary_color", colorText(values.primary));
  form.addField("secondary_color", colorText(values.secondary));
  form.addField("tertiary_color", colorText(values.tertiary));
  form.addField("outline_color", colorText(values.outline));
  if (values.logo && !values.logo->bytes.isEmpty()) {
    // The name and type can be fixed because addPhoto() stores only JPEG bytes.
    form.addFile("logo", QStringLiteral("logo.jpg"), values.logo->bytes, "image/jpg");
  }
  return form;
}

QCoro::Task<void> CompanyRegistrationScreenProvider::save() {
  // One request per press: a second press while saving is not a second company.
  if (isLoading()) co_return;
  QPointer<CompanyRegistrationScreenProvider> self(this);
  setIsLoading(true);
  try {
    QCoro::Task<void> running = runSave();
    co_await std::move(running);
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  // A refused name, a refused request, a success and an exception all come through here, so the
  // form becomes usable again after each.
  if (self && !isDisposed()) setIsLoading(false);
}

QCoro::Task<void> CompanyRegistrationScreenProvider::runSave() {
  QPointer<CompanyRegistrationScreenProvider> self(this);
  const QString name = name_.text().trimmed();
  // Measured after trimming: " A " counts as 1 and is refused, "Bo" counts as 2 and passes.
  if (name.size() < 2) {
    nameError_ = companyRegistrationTr("informe_um_nome_valido");
    nameFocus_.requestFocus();
    notifyListeners();
    co_return;
  }
  nameError_.clear();
  notifyListeners();

  // A copy of the fields as they are now; edits made while the request runs do not reach it.
  FormValues values;
  values.name = name;
  values.document = document_.text();
  values.phoneCountryCode = phoneCountryCode_;
  values.phoneDigits = phoneDigits_;
  values.country = selectedCountry_.code;
  values.primary = primaryColor_;
  values.secondary = secondaryColor_;
  values.tertiary = tertiary_;
  values.outline = outline_;
  values.logo = logo_;
  // Caught in save(), which shows the text as a toast and clears the loading flag.
  if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
  QCoro::Task<ApiReply<Json>> sent = CompanyService::save(*deps_.api, buildForm(values));
  const ApiReply<Json> reply = co_await std::move(sent);
  if (!self || isDisposed()) co_return;
  if (!reply) {
    // A refusal already dealt with, or a cancelled request, gets no second message.
    if (reply.handled() || reply.cancelled()) co_return;
    // The alert is not awaited, so save() can finish while it is still open.
    if (Feedback* out = feedback()) fireAndForget(out->alertErrors(refusalBody(reply.error())));
    co_return;
  }
  std::optional<Company> company;
  // A body that is not an object leaves company empty and, like an id of 0, leads to the reload
  // below.
  if (reply.value().is_object()) company = Company::fromMap(reply.value());
  if (company && company->id > 0 && deps_.auth != nullptr) {
    // The user is copied and only its company replaced, so the rest of the session's user stays.
    // This comes before registered(), which expects the session to have the company.
    User user = deps_.auth->user();
    user.company = *company;
    deps_.auth->setUser(std::move(user));
    registered();
    co_return;
  }
  // A success without the company: ask the server who we are now, rather
  // than send the user back to an empty form to register a second one.
  if (deps_.auth != nullptr) {
    QCoro::Task<void> reloading = deps_.auth->updateMe();
    co_await std::move(reloading);
    if (!self || isDisposed()) co_return;
    if (deps_.auth->user().company.id > 0) {
      registered();
      co_return;
    }
  }
  // Neither the reply nor the reload gave a company. The fields are untouched, so the user can
  // press save again.
  if (Feedback* out = feedback()) {
    fireAndForget(out->alert(companyRegistrationTr("falha_ao_salvar")));
  }
}

void CompanyRegistrationScreenProvider::registered() {
  if (deps_.theme != nullptr) deps_.theme->initColors();
  toast(companyRegistrationTr("cadastro_realizado_com_sucesso"), ToastOverlayTypeEnum::ok);
  if (Feedback* out = feedback()) {
    fireAndForget(out->openRoute(QString(), {}, RouteMode::replaceAll));
  }
}

// A cancelled pick ends silently and an unreadable image ends with a toast; in both cases, and
// after an exception, the logo chosen earlier stays.
QCoro::Task<void> CompanyRegistrationScreenProvider::addPhoto() {
  if (!deps_.pickLogo) co_return;
  QPointer<CompanyRegistrationScreenProvider> self(this);
  try {
    QCoro::Task<PickedJpeg> picking = pickAsJpeg(deps_.pickLogo);
    const PickedJpeg picked = co_await std::move(picking);
    if (!self || picked.outcome == PickedJpeg::Outcome::none) co_return;
    if (picked.outcome == PickedJpeg::Outcome::unreadable) {
      toast(companyRegistrationTr("falha_ao_carregar_imagem"), ToastOverlayTypeEnum::error);
      co_return;
    }
    logo_ = ImageData{picked.bytes};
    notifyListeners();
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<void> CompanyRegistrationScreenProvider::openCountryPicker() {
  if (!deps_.pickCountry) co_return;
  QPointer<CompanyRegistrationScreenProvider> self(this);
  try {
    QCoro::Task<void> shown = deps_.pickCountry(
        CountryCatalog::countries(CountryFavorites::list(), companyRegistrationLanguage()),
        [self](const CountryOption& country) {
          if (self) self->setSelectedCountry(country);
        });
    co_await std::move(shown);
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

// The QPointer covers this provider only: whatever else `setter` captures must live as long as the
// dialog. An empty setter is skipped, since calling it would throw.
QCoro::Task<void> CompanyRegistrationScreenProvider::openColorPicker(
    QString title, std::function<void(const QColor&)> setter, QColor colour) {
  if (!deps_.pickColor) co_return;
  QPointer<CompanyRegistrationScreenProvider> self(this);
  try {
    QCoro::Task<void> shown = deps_.pickColor(
        std::move(title), colour, [self, setter = std::move(setter)](const QColor& chosen) {
          if (self && setter) setter(chosen);
        });
    co_await std::move(shown);
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

// The answer does not depend on the form's state; the reason is shown for three seconds on each
// attempt.
bool CompanyRegistrationScreenProvider::mayLeaveNow() {
  toast(companyRegistrationTr("aviso_cadastro_obrigatorio_negocio"), ToastOverlayTypeEnum::warn,
        std::chrono::seconds(3));
  return false;
}

}  // namespace zunaro
