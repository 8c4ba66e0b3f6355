/*
 * Carries a client form from filling to saving: the constructor copies a stored client into the
 * fields, validatedBody turns the fields into a JSON body and save sends it. Whether a client was
 * given decides between an update under its uuid and a plain save. The phone's country and its
 * dialling code are a pair, which fill and setPhoneCountry set together. A failed check ends the
 * save before a request is made, and a failed request leaves the fields as typed.
 */
#include "provider/client_register_widget_provider.h"

#include <QPointer>
#include <QRegularExpression>

#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/api.h"
#include "service/api/client_service.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "utils/phone/phone_countries.h"
#include "utils/phone/phone_numbers.h"

namespace zunaro {
namespace {

// Keeps the ASCII digits 0 to 9 only, so "+55" gives "55"; QChar::isDigit would also let digits of
// other scripts through.
QString formDigitsOf(const QString& text) {
  QString out;
  for (const QChar c : text) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out.append(c);
  }
  return out;
}

}  // namespace

ClientRegisterWidgetProvider::ClientRegisterWidgetProvider(Api* api, Feedback* feedback,
                                                           std::optional<Client> client,
                                                           OnSaved onSaved,
                                                           std::optional<qint64> companyId,
                                                           QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
      client_(std::move(client)),
      onSaved_(std::move(onSaved)),
      companyId_(companyId) {
  // A failure while filling is shown as a toast and the form still comes up, with the fields set
  // so far.
  try {
    fill();
  } catch (const std::exception& error) {
    toastError(QString::fromUtf8(error.what()));
  }
}

void ClientRegisterWidgetProvider::fill() {
  phoneCountry_ = QStringLiteral("BR");
  if (client_) {
    name_.controller.setText(client_->name);
    document_.controller.setText(client_->cpf.value_or(QString()));
    email_.controller.setText(client_->email.value_or(QString()));
    acceptOrder_ = client_->acceptOrder;
    allowCredit_ = client_->allowCredit;
    // Without a stored limit the field stays empty, which validatedBody sends as null.
    if (client_->creditLimit) {
      creditLimit_.setText(CurrencyInputMask::formatDouble(*client_->creditLimit));
    }
    const QString stored = client_->phone.trimmed();
    if (!stored.isEmpty()) {
      // "+55" or "55": one "+" in front of the code's digits.
      const std::optional<PhoneNumbers::Parsed> parsed =
          PhoneNumbers::parse(u'+' + formDigitsOf(client_->countryCode) + stored);
      // The country is taken from the parsed number. A number that does not parse is shown as
      // stored, under the default BR, and is then checked as a BR number on saving.
      if (parsed) {
        phoneCountry_ = parsed->iso;
        phone_.setText(parsed->national);
      } else {
        phone_.setText(client_->phone);
      }
    }
  }
  dialCode_ = PhoneCountries::dialCodeOf(phoneCountry_);
}

// The code is looked up with the upper-cased ISO, so "br" and "BR" set the same pair. The number
// already typed is kept and is checked against the new country on the next save.
void ClientRegisterWidgetProvider::setPhoneCountry(const QString& iso) {
  phoneCountry_ = iso.toUpper();
  dialCode_ = PhoneCountries::dialCodeOf(phoneCountry_);
  notifyListeners();
}

void ClientRegisterWidgetProvider::showHelp(const QString& text) {
  if (Feedback* out = feedback()) fireAndForget(out->alert(text));
}

bool ClientRegisterWidgetProvider::validatePhone() const {
  return PhoneCountries::isValidNational(phoneCountry_, phone_.text());
}

// Stops at the first failed check, so one problem is shown at a time. An old error is cleared only
// when its own field passes: while the name is refused, an earlier e-mail error stays.
std::optional<Json> ClientRegisterWidgetProvider::validatedBody() {
  const QString name = name_.controller.text().trimmed();
  if (name.isEmpty()) {
    name_.refuse(Translations::tr("informe_um_nome_valido"));
    return std::nullopt;
  }
  name_.error.clear();

  const QString email = email_.controller.text().trimmed();
  static const QRegularExpression emailPattern(QStringLiteral("^[\\w.+-]+@[\\w-]+\\.[\\w.-]+$"),
                                               QRegularExpression::UseUnicodePropertiesOption);
  if (!email.isEmpty() && !emailPattern.match(email).hasMatch()) {
    email_.refuse(Translations::tr("informe_um_email_valido"));
    return std::nullopt;
  }
  email_.error.clear();

  JsonObject body;
  const QString phone = phone_.text().trimmed();
  // The phone is optional. When it is empty its three keys are left out of the body, whereas an
  // empty document or e-mail is sent as null.
  if (!phone.isEmpty()) {
    if (!validatePhone()) {
      if (Feedback* out = feedback()) {
        out->toast(Translations::tr("informeTelefoneValido") + u' ' + phoneCountry_,
                   ToastOverlayTypeEnum::error);
      }
      return std::nullopt;
    }
    body["phone_country_iso"] = jsonString(phoneCountry_);
    // The code is sent with its plus, "+55" for BR, while dialCode_ holds the digits alone.
    body["country_code"] = jsonString(u'+' + PhoneCountries::dialCodeOf(phoneCountry_));
    body["phone"] = jsonString(phone);
  }
  body["name"] = jsonString(name);
  body["accept_order"] = acceptOrder_;
  const QString document = document_.controller.text().trimmed();
  body["cpf"] = document.isEmpty() ? Json(nullptr) : jsonString(document);
  body["email"] = email.isEmpty() ? Json(nullptr) : jsonString(email);
  body["allow_credit"] = allowCredit_;
  // The limit typed stays and is sent even with credit switched off.
  const QString limit = creditLimit_.text().trimmed();
  if (limit.isEmpty()) {
    body["credit_limit"] = nullptr;
  } else {
    bool ok = false;
    const double value = CurrencyInputMask::unformat(limit).toDouble(&ok);
    body["credit_limit"] = ok ? Json(value) : Json(nullptr);
  }
  body["company_id"] = companyId_ ? Json(*companyId_) : Json(nullptr);
  return Json(std::move(body));
}

QCoro::Task<void> ClientRegisterWidgetProvider::save() {
  // The loading flag doubles as the guard: a second press while a save is waiting returns here, so
  // the form is not sent twice. It is raised before the checks, so a failed check has to lower it
  // again.
  if (isLoading()) co_return;
  QPointer<ClientRegisterWidgetProvider> self(this);
  setIsLoading(true);
  notifyListeners();
  std::optional<Json> body = validatedBody();
  if (!body) {
    setIsLoading(false);
    notifyListeners();
    co_return;
  }
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Client>> sent =
        client_ ? ClientService::update(*api_, std::move(*body), client_->uuid)
                : ClientService::save(*api_, std::move(*body));
    ApiReply<Client> reply = co_await std::move(sent);
    if (!self || isDisposed()) co_return;
    if (reply.ok()) {
      // Loading is ended and announced before the callback, and nothing here touches the provider
      // after it.
      setIsLoading(false);
      notifyListeners();
      if (onSaved_) onSaved_(reply.value());
      co_return;
    }
    const ApiError& error = reply.error();
    // At most one message is shown. A malformed reply gets the general save error even if marked
    // handled; otherwise a handled error stays silent, one with a body has its errors listed in an
    // alert, and one without a body shows its message as a toast.
    if (error.kind == ApiErrorKind::Malformed) {
      toastError(Translations::tr("erro_salvar_tente_novamente"));
    } else if (!error.handled && !error.body.is_null()) {
      if (Feedback* out = feedback()) fireAndForget(out->alertErrors(error.body));
    } else if (!error.handled) {
      toastError(error.message);
    }
  } catch (const std::exception& error) {
    if (!self || isDisposed()) co_return;
    toastError(QString::fromUtf8(error.what()));
  }
  if (!self || isDisposed()) co_return;
  setIsLoading(false);
  notifyListeners();
}

}  // namespace zunaro
