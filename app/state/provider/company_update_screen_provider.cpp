/*
 * Edits the signed-in company: its fields are copied from the session into the form, and save()
 * sends them back as a partial update. The address takes a separate path, from pickLocationOnMap()
 * through a sheet to addressSaved(), which updates company_ and the session without sending the
 * rest of the form. company_ is a copy taken at construction that later changes only in its
 * address, while the session's user receives the whole saved company. Coroutines hold a QPointer
 * to the provider and test it after a wait, because the screen may close meanwhile.
 */
#include "provider/company_update_screen_provider.h"

#include <QFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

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
#include "utils/document_mask_formatter.h"
#include "utils/fire_and_forget.h"
#include "utils/images/image_decoding.h"
#include "utils/picked_jpeg.h"
#include "utils/phone/phone_numbers.h"

namespace zunaro {
namespace {

QString companyUpdateTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

QString companyUpdateColorText(const QColor& color) {
  // The padding restores zeros that number() drops: 0x0A0B0C0D gives "A0B0C0D", seven characters,
  // and becomes "0A0B0C0D".
  return QString::number(color.rgba(), 16).toUpper().rightJustified(8, u'0');
}

// A value of the map picker's result that is a floating-point number.
std::optional<double> companyUpdateCoordinate(const QVariantMap& result, const char* key) {
  const QVariant value = result.value(QString::fromLatin1(key));
  if (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float) {
    return std::nullopt;
  }
  return value.toDouble();
}

}  // namespace

// The base takes deps.feedback before deps is moved, so toast() already works in this body.
// Without a session init() is skipped and the form keeps its initial values. Otherwise company_
// must be set first, because init() reads everything from it.
CompanyUpdateScreenProvider::CompanyUpdateScreenProvider(CompanyUpdateDeps deps, QObject* parent)
    : NotifierDefault(deps.feedback, parent), deps_(std::move(deps)) {
  if (deps_.auth == nullptr) {
    toast(QStringLiteral("context is null"), ToastOverlayTypeEnum::error);
    return;
  }
  company_ = deps_.auth->user().company;
  init();
}

CompanyUpdateScreenProvider::~CompanyUpdateScreenProvider() = default;

void CompanyUpdateScreenProvider::init() {
  try {
    openingName_ = company_.name;
    // openingName_ keeps this value while changedName_ follows the text field; showNameWarning()
    // compares the two.
    changedName_ = company_.name;
    name_.setText(company_.name);
    message_.setText(company_.deliveryMessage);
    primaryColor_ = AppColors::fromCompanyHex(company_.primaryColor, kPrimary);
    secondaryColor_ = AppColors::fromCompanyHex(company_.secondaryColor, kSecondary);
    tertiary_ = AppColors::fromCompanyHex(company_.tertiaryColor, kTertiary);
    outline_ = AppColors::fromCompanyHex(company_.outlineColor, kOutline);
    // The mask is for display only; buildForm() reduces the text to digits again.
    document_.setText(DocumentMaskFormatter::mask(company_.document));
    // The company's own time zone wins. The machine's offset is used only when none is stored, and
    // then goes out with the next save.
    if (company_.timezone && !company_.timezone->isEmpty()) {
      systemTimezone_ = company_.timezone;
    } else {
      loadSystemTimezone();
    }
    QString iso = company_.country.trimmed().toUpper();
    // The phone field needs a country with a dial code. " pt " is first normalised to "PT"; an
    // empty or unknown code falls back to Brazil.
    if (iso.isEmpty() || PhoneNumbers::dialCodeOf(iso) == 0) iso = QStringLiteral("BR");
    phoneIso_ = iso;
    phoneDigits_.clear();
    const QString phone = company_.phone.value_or(QString()).trimmed();
    if (!phone.isEmpty()) {
      // A number that can be parsed brings its own country, which replaces the company's. One that
      // cannot keeps the company's country and only its digits.
      if (const std::optional<PhoneNumbers::Parsed> parsed = PhoneNumbers::parse(phone)) {
        phoneIso_ = parsed->iso;
        phoneDigits_ = parsed->national;
      } else {
        phoneDigits_ = PhoneNumbers::digitsOf(phone);
      }
    }
    // Connected after the setText() above, so filling the form does not count as an edit. Passing
    // this as the context object ends the connection when the provider is destroyed.
    connect(&name_, &TextEditingController::textChanged, this, [this](const QString& text) {
      changedName_ = text;
      notifyListeners();
    });
  } catch (const std::exception&) {
    // A company that cannot be read leaves the form as far as it got.
  }
}

bool CompanyUpdateScreenProvider::showNameWarning() const {
  // Typing the opening name back removes the warning. The comparison is exact, so an added space
  // or a change of case counts as a new name.
  return changedName_ != openingName_ && company_.configuration.showOnlineMenu;
}

void CompanyUpdateScreenProvider::setPhone(const QString& iso, const QString& digits) {
  phoneIso_ = iso;
  phoneDigits_ = digits;
  notifyListeners();
}

std::optional<QString> CompanyUpdateScreenProvider::logoThumb() const {
  if (deps_.auth == nullptr) return std::nullopt;
  // Read from the session and not from company_, so a logo stored by save() shows up here although
  // company_ is left as it was.
  return deps_.auth->user().company.logoThumb;
}

void CompanyUpdateScreenProvider::setPrimaryColor(const QColor& color) {
  primaryColor_ = color;
  notifyListeners();
}

void CompanyUpdateScreenProvider::setSecondaryColor(const QColor& color) {
  secondaryColor_ = color;
  notifyListeners();
}

void CompanyUpdateScreenProvider::setTertiary(const QColor& color) {
  tertiary_ = color;
  notifyListeners();
}

void CompanyUpdateScreenProvider::setOutline(const QColor& color) {
  outline_ = color;
  notifyListeners();
}

QString CompanyUpdateScreenProvider::offsetText(int seconds) {
  // The sign is split off first because dividing a negative number would put a minus into several
  // parts. For -12600 seconds the magnitude 12600 gives 3 hours, 210 % 60 = 30 minutes and 0
  // seconds: "-3:30:00.000000". Hours are not padded and a positive offset has no plus sign, so
  // 19800 gives "5:30:00.000000".
  const int magnitude = std::abs(seconds);
  return QStringLiteral("%1%2:%3:%4.000000")
      .arg(seconds < 0 ? QStringLiteral("-") : QString())
      .arg(magnitude / 3600)
      .arg((magnitude / 60) % 60, 2, 10, QLatin1Char('0'))
      .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}

void CompanyUpdateScreenProvider::loadSystemTimezone() {
  try {
    // The offset belongs to this moment: a zone with daylight saving gives different texts in
    // summer and winter.
    systemTimezone_ = offsetText(nowFrom(deps_.clock).offsetFromUtc());
    notifyListeners();
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

void CompanyUpdateScreenProvider::toast(const QString& message,
                                        std::optional<ToastOverlayTypeEnum> type) {
  Feedback* out = feedback();
  // A disposed provider stays silent, so the coroutines' error handlers need to test only that the
  // object still exists.
  if (out == nullptr || isDisposed()) return;
  ToastOptions options;
  options.type = type;
  out->toast(message, std::move(options));
}

ApiMultipart CompanyUpdateScreenProvider::buildForm() const {
  ApiMultipart form;
  form.addField("name", name_.text());
  // Without usable digits the phone is left out of the update, not sent empty.
  if (!phoneDigits_.isEmpty()) {
    const QString phone = PhoneNumbers::e164(phoneIso_, phoneDigits_);
    if (!phone.isEmpty()) form.addField("phone", phone);
  }
  // Decided by the company's country, not the phone's. copyAddress() can change that country, so
  // after an address saved abroad the document is no longer sent.
  if (company_.country == QLatin1String("BR")) {
    form.addField("document", PhoneNumbers::digitsOf(document_.text().trimmed()));
  }
  form.addField("primary_color", companyUpdateColorText(primaryColor_));
  form.addField("secondary_color", companyUpdateColorText(secondaryColor_));
  form.addField("tertiary_color", companyUpdateColorText(tertiary_));
  form.addField("outline_color", companyUpdateColorText(outline_));
  form.addField("delivery_message", message_.text());
  if (systemTimezone_) form.addField("timezone", *systemTimezone_);
  // logo_ holds only an image picked on this screen; without one the update carries no logo part.
  if (logo_ && !logo_->bytes.isEmpty()) {
    form.addFile("logo", QStringLiteral("image.jpg"), logo_->bytes, "image/jpg");
  }
  return form;
}

QCoro::Task<void> CompanyUpdateScreenProvider::save() {
  // Drops a second press while the first request is still running.
  if (isLoading()) co_return;
  QPointer<CompanyUpdateScreenProvider> self(this);
  setIsLoading(true);
  try {
    QCoro::Task<void> running = runSave();
    co_await std::move(running);
  } catch (const std::exception& error) {
    // Passes no toast type, unlike the other error toasts here.
    if (self) toast(QString::fromUtf8(error.what()), std::nullopt);
  }
  // Reached after a refused field, a refused request, a success or an exception alike, unless the
  // provider is gone or disposed.
  if (self && !isDisposed()) setIsLoading(false);
}

QCoro::Task<void> CompanyUpdateScreenProvider::runSave() {
  QPointer<CompanyUpdateScreenProvider> self(this);
  // One character that is not a space is enough here, where the registration asks for two.
  if (name_.text().trimmed().isEmpty()) {
    nameError_ = companyUpdateTr("informe_um_nome_valido");
    nameFocus_.requestFocus();
    notifyListeners();
    co_return;
  }
  nameError_.clear();
  notifyListeners();
  // The form has no country field of its own: the country arrives with the address, through
  // copyAddress(). Until then nothing is sent and the alert says what is missing.
  if (company_.country.trimmed().isEmpty()) {
    if (Feedback* out = feedback()) {
      AlertOptions options;
      options.title = companyUpdateTr("paisObrigatorio");
      fireAndForget(out->alert(companyUpdateTr("informarPaisParaContinuar"), std::move(options)));
    }
    co_return;
  }
  if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
  // buildForm() runs before the first suspension, so later edits do not alter the request.
  QCoro::Task<ApiReply<Json>> sent = CompanyService::update(*deps_.api, buildForm());
  const ApiReply<Json> reply = co_await std::move(sent);
  if (!self || isDisposed()) co_return;
  if (!reply) {
    // Refusals already dealt with and cancelled requests end without an alert.
    if (reply.handled() || reply.cancelled()) co_return;
    if (Feedback* out = feedback()) fireAndForget(out->alertErrors(refusalBody(reply.error())));
    co_return;
  }
  if (!reply.value().is_object()) co_return;
  const Company saved = Company::fromMap(reply.value());
  // A reply without the company changes nothing: the session keeps its own.
  if (saved.id <= 0) co_return;
  if (deps_.auth != nullptr) {
    User user = deps_.auth->user();
    // Only the session gets the saved company. The rest of its user is kept by changing a copy and
    // setting it back, and the theme's colours are set up after that.
    user.company = saved;
    deps_.auth->setUser(std::move(user));
    if (deps_.theme != nullptr) deps_.theme->initColors();
  }
  // The server's own message is preferred; the translated text stands in when it is empty.
  toast(reply.message().isEmpty() ? companyUpdateTr("sucesso") : reply.message(),
        ToastOverlayTypeEnum::ok);
}

QCoro::Task<void> CompanyUpdateScreenProvider::addPhoto() {
  if (!deps_.pickLogo) co_return;
  QPointer<CompanyUpdateScreenProvider> self(this);
  try {
    QCoro::Task<PickedJpeg> picking = pickAsJpeg(deps_.pickLogo);
    const PickedJpeg picked = co_await std::move(picking);
    if (!self || picked.outcome == PickedJpeg::Outcome::none) co_return;
    if (picked.outcome == PickedJpeg::Outcome::unreadable) {
      toast(companyUpdateTr("falha_ao_carregar_imagem"), ToastOverlayTypeEnum::error);
      co_return;
    }
    // Reached only with a readable image, so a cancelled or failed pick leaves the earlier logo in
    // place. The bytes wait here until save() sends them.
    logo_ = ImageData{picked.bytes};
    notifyListeners();
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<void> CompanyUpdateScreenProvider::openColorPicker(
    QString title, std::function<void(const QColor&)> setter, QColor colour) {
  if (!deps_.pickColor) co_return;
  QPointer<CompanyUpdateScreenProvider> self(this);
  try {
    QCoro::Task<void> shown = deps_.pickColor(
        std::move(title), colour, [self, setter = std::move(setter)](const QColor& chosen) {
          // The dialog may answer after the provider is gone, and calling an empty std::function
          // would throw, so both are checked.
          if (self && setter) setter(chosen);
        });
    co_await std::move(shown);
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<void> CompanyUpdateScreenProvider::pickLocationOnMap() {
  QPointer<CompanyUpdateScreenProvider> self(this);
  try {
    QVariantMap arguments{{QStringLiteral("title"), companyUpdateTr("marcar_localizacao_da_loja")}};
    // Each coordinate is passed only when known, so the map can tell an unset position from 0.
    if (company_.latitude) arguments.insert(QStringLiteral("latitude"), *company_.latitude);
    if (company_.longitude) arguments.insert(QStringLiteral("longitude"), *company_.longitude);
    QVariant result;
    // The injected picker goes first and the route is the fallback. With neither, result stays an
    // invalid QVariant and the type check below ends the method.
    if (deps_.pickLocation) {
      QCoro::Task<QVariant> picking = deps_.pickLocation(std::move(arguments));
      result = co_await std::move(picking);
    } else if (Feedback* out = feedback()) {
      QCoro::Task<QVariant> picking = out->openRoute(QStringLiteral("/map-picker"), arguments);
      result = co_await std::move(picking);
    }
    if (!self || isDisposed()) co_return;
    if (result.typeId() != QMetaType::QVariantMap) co_return;
    const QVariantMap picked = result.toMap();
    const std::optional<double> latitude = companyUpdateCoordinate(picked, "latitude");
    const std::optional<double> longitude = companyUpdateCoordinate(picked, "longitude");
    // Half a position is useless: if either number is missing or has another type, the sheet is
    // not opened.
    if (!latitude || !longitude) co_return;
    // Starts blank, not from company_, so the old street is not mixed with the new position. If
    // the picker found no address, the sheet opens with the coordinates alone.
    Company prefill;
    const QVariant found = picked.value(QStringLiteral("address"));
    if (found.typeId() == QMetaType::QVariantMap) {
      const QVariantMap address = found.toMap();
      const auto text = [&address](const char* key) {
        const QVariant value = address.value(QString::fromLatin1(key));
        // A value that is not text becomes empty: a house number given as the integer 120 is not
        // taken over, "120" is.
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
    // The closing function is kept in a member because the save callback receives only the
    // company; addressSaved() takes it from there.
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

// Copies the address, the position and the position's origin and nothing else, so edits to the
// name, colours or message that are not yet saved survive an address save.
void CompanyUpdateScreenProvider::copyAddress(const Company& from) {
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

QCoro::Task<void> CompanyUpdateScreenProvider::addressSaved(std::optional<Company> saved) {
  QPointer<CompanyUpdateScreenProvider> self(this);
  CompanyUpdateDeps::CloseSheet close = std::move(closeSheet_);
  // A moved-from std::function has an unspecified state, so the member is emptied explicitly and
  // the sheet's function is held by the local alone.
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
      // The reloaded session may hold another company; its address is then not copied into this
      // form.
      if (deps_.auth->user().company.id == company_.id) copyAddress(deps_.auth->user().company);
    }
    notifyListeners();
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  // Also runs after a caught exception. `close` is a local, so calling it does not depend on the
  // provider still existing.
  if (close) close();
}

}  // namespace zunaro
