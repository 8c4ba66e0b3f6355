/*
 * Drives one company form in two modes: registration, which creates a company from blank fields,
 * and profile, which edits the session's company. The constructor sets the colours and country or
 * prefills from the session; the pickers then change the form's state and save dispatches to
 * register_ or update. A successful save puts the returned company into the session user before
 * the theme is refreshed. The address follows its own path: a map position opens a sheet, and
 * addressSaved copies its result back. Pickers and requests are awaited, so each coroutine checks
 * that the form still exists before going on.
 */
#include "provider/company_form_provider.h"

#include <QLocale>
#include <QPointer>

#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "models/user.h"
#include "provider/auth_provider.h"
#include "provider/theme_provider.h"
#include "service/api/api.h"
#include "service/api/company_service.h"
#include "service/api/user_service.h"
#include "translations/translations.h"
#include "utils/app_colors.h"
#include "utils/country_favorites.h"
#include "utils/document_mask_formatter.h"
#include "utils/fire_and_forget.h"
#include "utils/picked_jpeg.h"
#include "utils/phone/phone_numbers.h"

namespace zunaro {
namespace {

// The interface's language for country names; English when unknown.
QLocale::Language companyFormLanguage() {
  const QLocale::Language language = QLocale(Translations::getCurrentLanguage()).language();
  return language == QLocale::C ? QLocale::English : language;
}

// A value of the map picker's result that is a floating-point number.
std::optional<double> pickedCoordinate(const QVariantMap& result, const char* key) {
  // The stored type must be a double or a float; no conversion is tried. A value of 10.0 is
  // accepted, while the integer 10 or the text "10.0" gives none.
  const QVariant value = result.value(QString::fromLatin1(key));
  if (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float) {
    return std::nullopt;
  }
  return value.toDouble();
}

}  // namespace

QColor CompanyFormProvider::defaultColor(Mode mode, int index) {
  // Values are alpha, red, green, blue, in the order primary, secondary, tertiary, outline. An
  // index outside 0 to 3 makes at() throw.
  static const std::array<QRgb, 4> registration{0xFF003453, 0xFF000000, 0xFFD9A21B, 0xFF229E74};
  static const std::array<QRgb, 4> profile{0xFF1E487B, 0xFF000000, 0xFFD9A21B, 0xFF00C19D};
  return QColor::fromRgba(
      (mode == Mode::registration ? registration : profile).at(std::size_t(index)));
}

// The base is initialised before deps_, so deps.feedback is read before the rest of deps is moved
// away.
CompanyFormProvider::CompanyFormProvider(Mode mode, CompanyFormDeps deps, QObject* parent)
    : NotifierDefault(deps.feedback, parent), mode_(mode), deps_(std::move(deps)) {
  for (int index = 0; index < 4; ++index) colors_[std::size_t(index)] = defaultColor(mode, index);
  if (mode_ == Mode::registration) {
    selectedCountry_ = CountryCatalog::find(QStringLiteral("BR"), companyFormLanguage());
    // The code is set even when the catalogue lacks the entry, because registration sends
    // selectedCountry_.code as the country.
    if (selectedCountry_.code.isEmpty()) selectedCountry_.code = QStringLiteral("BR");
    return;
  }
  if (deps_.auth == nullptr) {
    toast(QStringLiteral("context is null"), ToastOverlayTypeEnum::error);
    return;
  }
  // This is a copy: later changes to the session do not reach the form unless copyAddress brings
  // them in.
  company_ = deps_.auth->user().company;
  initProfile();
}

CompanyFormProvider::~CompanyFormProvider() = default;

void CompanyFormProvider::initProfile() {
  try {
    openingName_ = company_.name;
    changedName_ = company_.name;
    name_.controller.setText(company_.name);
    message_.setText(company_.deliveryMessage);
    const QString stored[4] = {company_.primaryColor, company_.secondaryColor,
                               company_.tertiaryColor, company_.outlineColor};
    // The default for the slot is passed along as the fallback for a stored colour. The order of
    // stored must match the slots of colors_.
    for (int index = 0; index < 4; ++index) {
      colors_[std::size_t(index)] =
          AppColors::fromCompanyHex(stored[index], defaultColor(mode_, index));
    }
    document_.controller.setText(DocumentMaskFormatter::mask(company_.document));
    if (company_.timezone && !company_.timezone->isEmpty()) {
      systemTimezone_ = company_.timezone;
    } else {
      // Only a company without a stored time zone gets the device's offset; a stored one is sent
      // back unchanged.
      loadSystemTimezone();
    }
    QString iso = company_.country.trimmed().toUpper();
    // The phone field needs a country with a dial code, so a blank or unknown company country
    // falls back to "BR".
    if (iso.isEmpty() || PhoneNumbers::dialCodeOf(iso) == 0) iso = QStringLiteral("BR");
    phoneIso_ = iso;
    phoneDigits_.clear();
    const QString phone = company_.phone.value_or(QString()).trimmed();
    if (!phone.isEmpty()) {
      // A number that parses brings its own country, which may differ from the company's. One that
      // does not parse keeps its digits under the country chosen above.
      if (const std::optional<PhoneNumbers::Parsed> parsed = PhoneNumbers::parse(phone)) {
        phoneIso_ = parsed->iso;
        phoneDigits_ = parsed->national;
      } else {
        phoneDigits_ = PhoneNumbers::digitsOf(phone);
      }
    }
    // Connected after the prefill, so setting the stored name does not notify; from here each edit
    // does, which keeps showNameWarning current.
    connect(&name_.controller, &TextEditingController::textChanged, this,
            [this](const QString& text) {
              changedName_ = text;
              notifyListeners();
            });
  } catch (const std::exception&) {
    // A company that cannot be read leaves the form as far as it got.
  }
}

void CompanyFormProvider::toast(const QString& message, std::optional<ToastOverlayTypeEnum> type,
                                std::optional<std::chrono::milliseconds> duration) {
  Feedback* out = feedback();
  // Repeats the disposed check for callers that only tested whether the object still exists.
  if (out == nullptr || isDisposed()) return;
  ToastOptions options;
  options.type = type;
  options.duration = duration;
  out->toast(message, std::move(options));
}

void CompanyFormProvider::setPhone(const QString& iso, const QString& digits) {
  phoneIso_ = iso;
  phoneDigits_ = digits;
  notifyListeners();
}

void CompanyFormProvider::setColor(int index, const QColor& color) {
  // at() throws for an index outside the four slots, negative ones included, since the cast turns
  // them into huge values.
  colors_.at(std::size_t(index)) = color;
  notifyListeners();
}

QString CompanyFormProvider::colorText(const QColor& color) {
  // Hex digits of alpha, red, green and blue, padded to eight because leading zeros are lost in
  // the number: 0x0A003453 prints as "A003453" and becomes "0A003453".
  return QString::number(color.rgba(), 16).toUpper().rightJustified(8, u'0');
}

QCoro::Task<void> CompanyFormProvider::save() {
  // One request per press: a second press while saving is not a second
  // company nor a second update.
  if (isLoading()) co_return;
  QPointer<CompanyFormProvider> self(this);
  setIsLoading(true);
  try {
    // Validation failures and refusals end these coroutines normally, after showing their own
    // message; an exception is reported below. Both ways reach the reset of the loading flag.
    QCoro::Task<void> running = mode_ == Mode::registration ? register_() : update();
    co_await std::move(running);
  } catch (const std::exception& error) {
    if (self) {
      toast(QString::fromUtf8(error.what()), mode_ == Mode::registration
                                                 ? std::optional(ToastOverlayTypeEnum::error)
                                                 : std::nullopt);
    }
  }
  if (self && !isDisposed()) setIsLoading(false);
}

QCoro::Task<void> CompanyFormProvider::addPhoto() {
  if (!deps_.pickLogo) co_return;
  QPointer<CompanyFormProvider> self(this);
  try {
    QCoro::Task<PickedJpeg> picking = pickAsJpeg(deps_.pickLogo);
    const PickedJpeg picked = co_await std::move(picking);
    // No picture was chosen, so the current logo stays. The unreadable case below keeps it too,
    // but says so.
    if (!self || picked.outcome == PickedJpeg::Outcome::none) co_return;
    if (picked.outcome == PickedJpeg::Outcome::unreadable) {
      toast(Translations::tr("falha_ao_carregar_imagem"), ToastOverlayTypeEnum::error);
      co_return;
    }
    logo_ = ImageData{picked.bytes};
    notifyListeners();
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<void> CompanyFormProvider::openColorPicker(int index, QString title) {
  if (!deps_.pickColor) co_return;
  QPointer<CompanyFormProvider> self(this);
  try {
    // The picker may report a colour at any time while it is open, so its callback checks the form
    // by itself instead of relying on the checks in this coroutine.
    QCoro::Task<void> shown =
        deps_.pickColor(std::move(title), color(index), [self, index](const QColor& chosen) {
          if (self) self->setColor(index, chosen);
        });
    co_await std::move(shown);
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

// registration ----------------------------------------------------------

bool CompanyFormProvider::refused(const ApiReply<Json>& reply) {
  // True means the caller must stop, not that a message was shown: handled and cancelled replies
  // also stop it, silently.
  if (reply) return false;
  if (reply.handled() || reply.cancelled()) return true;
  if (Feedback* out = feedback()) fireAndForget(out->alertErrors(refusalBody(reply.error())));
  return true;
}

bool CompanyFormProvider::documentIsBrazilian() const {
  return phoneIso_ == QLatin1String("BR");
}

ApiMultipart CompanyFormProvider::buildForm(const FormValues& values) {
  ApiMultipart form;
  form.addField("name", values.name);
  // The phone's country, not the company's, decides how the document is sent. With "BR"
  // punctuation is dropped, so "12.345.678" goes as "12345678"; elsewhere the document is only
  // trimmed, as it may contain letters.
  const bool brazilian = values.phoneCountryCode == QLatin1String("BR");
  const QString document = values.document.trimmed();
  form.addField("document", brazilian ? PhoneNumbers::digitsOf(document) : document);
  form.addField("country", values.country);
  if (!values.phoneDigits.isEmpty()) {
    const QString phone = PhoneNumbers::e164(values.phoneCountryCode, values.phoneDigits);
    // A number that cannot be put into international form is left out rather than sent in another
    // shape.
    if (!phone.isEmpty()) form.addField("phone", phone);
  }
  form.addField("primary_color", colorText(values.primary));
  form.addField("secondary_color", colorText(values.secondary));
  form.addField("tertiary_color", colorText(values.tertiary));
  form.addField("outline_color", colorText(values.outline));
  if (values.logo && !values.logo->bytes.isEmpty()) {
    form.addFile("logo", QStringLiteral("logo.jpg"), values.logo->bytes, "image/jpg");
  }
  return form;
}

bool CompanyFormProvider::acceptName(qsizetype minimum) {
  // Counts characters after trimming: " A " has one, enough for the profile's minimum of 1 but not
  // for registration's 2. Listeners are told either way, so an old error also disappears.
  const bool accepted = name_.controller.text().trimmed().size() >= minimum;
  if (accepted) {
    name_.error.clear();
  } else {
    name_.refuse(Translations::tr("informe_um_nome_valido"));
  }
  notifyListeners();
  return accepted;
}

QCoro::Task<void> CompanyFormProvider::register_() {
  QPointer<CompanyFormProvider> self(this);
  const QString name = name_.controller.text().trimmed();
  if (!acceptName(2)) co_return;

  // The values are gathered before the request starts, so edits made while it is running do not
  // change what is sent.
  FormValues values;
  values.name = name;
  values.document = document_.controller.text();
  values.phoneCountryCode = phoneIso_;
  values.phoneDigits = phoneDigits_;
  values.country = selectedCountry_.code;
  values.primary = color(0);
  values.secondary = color(1);
  values.tertiary = color(2);
  values.outline = color(3);
  values.logo = logo_;
  // Thrown on purpose rather than returned: save catches it, shows the text and resets the loading
  // flag.
  if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
  QCoro::Task<ApiReply<Json>> sent = CompanyService::save(*deps_.api, buildForm(values));
  const ApiReply<Json> reply = co_await std::move(sent);
  if (!self || isDisposed()) co_return;
  if (refused(reply)) co_return;
  std::optional<Company> company;
  if (reply.value().is_object()) company = Company::fromMap(reply.value());
  if (company && company->id > 0 && deps_.auth != nullptr) {
    // Works on a copy of the session user, so the fields outside company survive the replacement.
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
    // A positive id after the reload proves that the company exists, so it counts as registered;
    // otherwise the failure alert below is shown.
    if (deps_.auth->user().company.id > 0) {
      registered();
      co_return;
    }
  }
  if (Feedback* out = feedback()) fireAndForget(out->alert(Translations::tr("falha_ao_salvar")));
}

void CompanyFormProvider::registered() {
  // The session must already hold the new company at this point, so both callers update it first.
  // The route replaces the whole stack, which leaves no way back to the form.
  if (deps_.theme != nullptr) deps_.theme->initColors();
  toast(Translations::tr("cadastro_realizado_com_sucesso"), ToastOverlayTypeEnum::ok);
  if (Feedback* out = feedback()) {
    fireAndForget(out->openRoute(QString(), {}, RouteMode::replaceAll));
  }
}

QCoro::Task<void> CompanyFormProvider::openCountryPicker() {
  if (!deps_.pickCountry) co_return;
  QPointer<CompanyFormProvider> self(this);
  try {
    QCoro::Task<void> shown = deps_.pickCountry(
        CountryCatalog::countries(CountryFavorites::list(), companyFormLanguage()),
        [self](const CountryOption& country) {
          if (self) self->setSelectedCountry(country);
        });
    co_await std::move(shown);
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

bool CompanyFormProvider::mayLeaveNow() {
  toast(Translations::tr("aviso_cadastro_obrigatorio_negocio"), ToastOverlayTypeEnum::warn,
        std::chrono::seconds(3));
  // Leaving is refused every time; the toast tells the user why.
  return false;
}

// profile ---------------------------------------------------------------

bool CompanyFormProvider::showNameWarning() const {
  // Compares with the name the form opened with, so typing the old name again removes the warning.
  // It matters only while the online menu is shown.
  return changedName_ != openingName_ && company_.configuration.showOnlineMenu;
}

std::optional<QString> CompanyFormProvider::logoThumb() const {
  if (deps_.auth == nullptr) return std::nullopt;
  // Read from the session on each call, not from the form's copy, so a logo saved meanwhile is
  // picked up.
  return deps_.auth->user().company.logoThumb;
}

QString CompanyFormProvider::offsetText(int seconds) {
  // The sign is written separately because whole hours can be zero: -1800 gives "-0:30:00.000000".
  // Hours are not padded, minutes and seconds are: -10800 gives "-3:00:00.000000" and 19800 gives
  // "5:30:00.000000".
  const int magnitude = std::abs(seconds);
  return QStringLiteral("%1%2:%3:%4.000000")
      .arg(seconds < 0 ? QStringLiteral("-") : QString())
      .arg(magnitude / 3600)
      .arg((magnitude / 60) % 60, 2, 10, QLatin1Char('0'))
      .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}

void CompanyFormProvider::loadSystemTimezone() {
  try {
    systemTimezone_ = offsetText(nowFrom(deps_.clock).offsetFromUtc());
    notifyListeners();
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

ApiMultipart CompanyFormProvider::profileForm() const {
  ApiMultipart form;
  form.addField("name", name_.controller.text());
  if (!phoneDigits_.isEmpty()) {
    const QString phone = PhoneNumbers::e164(phoneIso_, phoneDigits_);
    if (!phone.isEmpty()) form.addField("phone", phone);
  }
  // Here the company's own country decides, unlike in buildForm, and copyAddress can change it
  // when a new address is saved. For other countries the document is not part of the update.
  if (company_.country == QLatin1String("BR")) {
    form.addField("document", PhoneNumbers::digitsOf(document_.controller.text().trimmed()));
  }
  form.addField("primary_color", colorText(color(0)));
  form.addField("secondary_color", colorText(color(1)));
  form.addField("tertiary_color", colorText(color(2)));
  form.addField("outline_color", colorText(color(3)));
  // Sent even when empty, so clearing the message reaches the server.
  form.addField("delivery_message", message_.text());
  if (systemTimezone_) form.addField("timezone", *systemTimezone_);
  // Holds a picture only if one was picked in this form; otherwise the update carries no logo at
  // all.
  if (logo_ && !logo_->bytes.isEmpty()) {
    form.addFile("logo", QStringLiteral("image.jpg"), logo_->bytes, "image/jpg");
  }
  return form;
}

QCoro::Task<void> CompanyFormProvider::update() {
  QPointer<CompanyFormProvider> self(this);
  if (!acceptName(1)) co_return;
  // The country cannot be typed in this mode; it comes with a saved address, so the user is told
  // to provide it and nothing is sent.
  if (company_.country.trimmed().isEmpty()) {
    if (Feedback* out = feedback()) {
      AlertOptions options;
      options.title = Translations::tr("paisObrigatorio");
      fireAndForget(out->alert(Translations::tr("informarPaisParaContinuar"), std::move(options)));
    }
    co_return;
  }
  if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
  QCoro::Task<ApiReply<Json>> sent = CompanyService::update(*deps_.api, profileForm());
  const ApiReply<Json> reply = co_await std::move(sent);
  if (!self || isDisposed()) co_return;
  if (refused(reply)) co_return;
  if (!reply.value().is_object()) co_return;
  const Company saved = Company::fromMap(reply.value());
  // A reply without the company changes nothing: the session keeps its own.
  if (saved.id <= 0) co_return;
  if (deps_.auth != nullptr) {
    // The session gets the company as the server returned it, not the typed values, and the theme
    // reads its colours only after that.
    User user = deps_.auth->user();
    user.company = saved;
    deps_.auth->setUser(std::move(user));
    if (deps_.theme != nullptr) deps_.theme->initColors();
  }
  toast(reply.message().isEmpty() ? Translations::tr("sucesso") : reply.message(),
        ToastOverlayTypeEnum::ok);
}

QCoro::Task<void> CompanyFormProvider::pickLocationOnMap() {
  QPointer<CompanyFormProvider> self(this);
  try {
    QVariantMap arguments{
        {QStringLiteral("title"), Translations::tr("marcar_localizacao_da_loja")}};
    // Each known coordinate is passed on its own; a company without a position opens the map
    // without one.
    if (company_.latitude) arguments.insert(QStringLiteral("latitude"), *company_.latitude);
    if (company_.longitude) arguments.insert(QStringLiteral("longitude"), *company_.longitude);
    QVariant result;
    if (deps_.pickLocation) {
      QCoro::Task<QVariant> picking = deps_.pickLocation(std::move(arguments));
      result = co_await std::move(picking);
    } else if (Feedback* out = feedback()) {
      QCoro::Task<QVariant> picking = out->openRoute(QStringLiteral("/map-picker"), arguments);
      result = co_await std::move(picking);
    }
    if (!self || isDisposed()) co_return;
    // Anything but a map, such as the empty value left when there was no picker to open, means
    // that no position was chosen.
    if (result.typeId() != QMetaType::QVariantMap) co_return;
    const QVariantMap picked = result.toMap();
    const std::optional<double> latitude = pickedCoordinate(picked, "latitude");
    const std::optional<double> longitude = pickedCoordinate(picked, "longitude");
    if (!latitude || !longitude) co_return;
    // Starts from an empty company rather than company_, so parts the map did not find are not
    // filled with the old address.
    Company prefill;
    const QVariant found = picked.value(QStringLiteral("address"));
    if (found.typeId() == QMetaType::QVariantMap) {
      const QVariantMap address = found.toMap();
      const auto text = [&address](const char* key) {
        const QVariant value = address.value(QString::fromLatin1(key));
        // Values of another type are treated as missing instead of being converted, so a numeric
        // "number" is left blank.
        return value.typeId() == QMetaType::QString ? value.toString() : QString();
      };
      prefill.street = text("street");
      prefill.number = text("number");
      prefill.neighborhood = text("neighborhood");
      prefill.city = text("city");
      prefill.uf = text("uf");
      prefill.cep = text("cep");
      prefill.country = text("country");
    }
    if (!deps_.openAddressSheet) co_return;
    // The close handle is stored when openAddressSheet returns, so the sheet must report its save
    // later than that; a report from inside the call would find no handle to close it with.
    closeSheet_ = deps_.openAddressSheet(prefill, *latitude, *longitude,
                                         [self](std::optional<Company> saved) {
                                           if (self && !self->isDisposed()) {
                                             fireAndForget(self->addressSaved(std::move(saved)));
                                           }
                                         });
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

// Copies the address and its coordinates only, so the name, colours, settings and id in the form's
// copy stay as they were. A new address field in Company must be added here too.
void CompanyFormProvider::copyAddress(const Company& from) {
  company_.cep = from.cep;
  company_.street = from.street;
  company_.number = from.number;
  company_.neighborhood = from.neighborhood;
  company_.city = from.city;
  company_.uf = from.uf;
  company_.country = from.country;
  company_.latitude = from.latitude;
  company_.longitude = from.longitude;
  company_.coordinatesSource = from.coordinatesSource;
  company_.coordinatesDefinedAt = from.coordinatesDefinedAt;
}

QCoro::Task<void> CompanyFormProvider::addressSaved(std::optional<Company> saved) {
  QPointer<CompanyFormProvider> self(this);
  // The handle moves into this coroutine and the member is emptied, so a sheet opened during the
  // reload can store its own without being closed by this call.
  CompanyFormDeps::CloseSheet close = std::move(closeSheet_);
  closeSheet_ = {};
  try {
    if (saved) {
      copyAddress(*saved);
      if (deps_.auth != nullptr) {
        User user = deps_.auth->user();
        user.company = *saved;
        deps_.auth->setUser(std::move(user));
      }
    } else if (deps_.auth != nullptr) {
      // The reply did not carry the company: ask the server for it rather
      // than store a blank one.
      QCoro::Task<void> reloading = deps_.auth->updateMe();
      co_await std::move(reloading);
      if (!self || isDisposed()) co_return;
      // The address is taken over only if the reloaded session still belongs to the same company.
      if (deps_.auth->user().company.id == company_.id) copyAddress(deps_.auth->user().company);
    }
    notifyListeners();
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  // Also reached after an exception, so a failed reload does not leave the sheet open; the early
  // return above skips it when the form is gone.
  if (close) close();
}

}  // namespace zunaro
