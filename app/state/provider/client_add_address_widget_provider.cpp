#include "provider/client_add_address_widget_provider.h"

#include <QLocale>
#include <QPointer>
#include <QSignalBlocker>

#include <exception>
#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/client_address_service.h"
#include "service/outside/via_cep_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
namespace {

int addressFieldIndex(ClientAddAddressWidgetProvider::Field field) {
  return static_cast<int>(field);
}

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

QString addressTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

QCoro::Task<Json> viaCepLookUp(QString cep) {
  // The service (and its HTTP client) lives as long as this look-up.
  ViaCepService service;
  QCoro::Task<Json> answer = service.getAddressByCep(std::move(cep));
  Json value = co_await std::move(answer);
  co_return value;
}

}  // namespace

ClientAddAddressWidgetProvider::ClientAddAddressWidgetProvider(Client client,
                                                               OnAddAddress onAddAddress, Deps deps,
                                                               QObject* parent)
    : NotifierDefault(deps.feedback, parent),
      client_(std::move(client)),
      onAddAddress_(std::move(onAddAddress)),
      deps_(std::move(deps)) {
  country_ = CountryCatalog::find(QStringLiteral("BR"), QLocale::Portuguese);
  if (country_.code.isEmpty())
    country_ = CountryOption{QStringLiteral("BR"), QStringLiteral("Brasil"), {}};
  if (!deps_.lookUp) deps_.lookUp = &viaCepLookUp;
  lastLookedUpCep_ = fields_[addressFieldIndex(Field::cep)].text();
  // Only a change of the text asks: moving the cursor changes nothing here.
  connect(&fields_[addressFieldIndex(Field::cep)], &TextEditingController::textChanged, this,
          &ClientAddAddressWidgetProvider::cepChanged);
}

TextEditingController& ClientAddAddressWidgetProvider::controller(Field field) {
  return fields_[addressFieldIndex(field)];
}

FocusNode& ClientAddAddressWidgetProvider::focus(Field field) {
  return focus_[addressFieldIndex(field)];
}

QString ClientAddAddressWidgetProvider::error(Field field) const {
  return errors_[addressFieldIndex(field)];
}

bool ClientAddAddressWidgetProvider::locked(Field field) const {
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

std::optional<QString> ClientAddAddressWidgetProvider::cepToLookUp(const QString& text) const {
  QString digits = text;
  digits.remove(QLatin1Char('-'));
  if (country_.code != QLatin1String("BR") || digits.size() != 8) return std::nullopt;
  for (const QChar c : digits) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  }
  if (digits == lastLookedUpCep_) return std::nullopt;
  return digits;
}

void ClientAddAddressWidgetProvider::cepChanged(const QString& text) {
  if (const std::optional<QString> cep = cepToLookUp(text)) fireAndForget(loadCep(*cep));
}

QCoro::Task<void> ClientAddAddressWidgetProvider::loadCep(QString cep) {
  QPointer<ClientAddAddressWidgetProvider> self(this);
  setIsLoading(true);
  try {
    QCoro::Task<Json> asked = deps_.lookUp(std::move(cep));
    const Json answer = co_await std::move(asked);
    if (!self || isDisposed()) co_return;
    const Json* erro = answer.is_object() ? answer.as_object().if_contains("erro") : nullptr;
    if (answer.is_object() && !(erro && cepErroIsTrue(*erro))) {
      lookedUp_ = ClientAddress::fromCepJsonToClientAddress(answer);
      if (!lookedUp_.cep.isEmpty()) {
        controller(Field::street).setText(lookedUp_.street);
        controller(Field::neighborhood).setText(lookedUp_.neighborhood);
        controller(Field::city).setText(lookedUp_.city);
        controller(Field::state).setText(lookedUp_.uf);
        lastLookedUpCep_ = QString(lookedUp_.cep).remove(QLatin1Char('-'));
      }
      notifyListeners();
    } else {
      toastError(addressTr("cepNaoEncontrado"));
    }
  } catch (const std::exception& error) {
    if (!self) co_return;
    toastError(QString::fromUtf8(error.what()));
  }
  if (!self) co_return;
  setIsLoading(false);
}

void ClientAddAddressWidgetProvider::openCountryPicker() {
  try {
    if (!deps_.pickCountry) return;
    QPointer<ClientAddAddressWidgetProvider> self(this);
    deps_.pickCountry([self](const CountryOption& picked) {
      if (self && !self->isDisposed()) self->setCountry(picked);
    });
  } catch (const std::exception& error) {
    toastError(QString::fromUtf8(error.what()));
  }
}

void ClientAddAddressWidgetProvider::setCountry(const CountryOption& country) {
  if (country.code.isEmpty()) return;
  country_ = country;
  countryError_.clear();
  notifyListeners();
}

void ClientAddAddressWidgetProvider::setError(Field field, const QString& text) {
  errors_[addressFieldIndex(field)] = text;
}

bool ClientAddAddressWidgetProvider::check(Field field, bool ok, const char* key) {
  if (ok) {
    setError(field, {});
    return true;
  }
  setError(field, addressTr(key));
  focus(field).requestFocus();
  setIsLoading(false);
  return false;
}

Json ClientAddAddressWidgetProvider::body() const {
  const auto text = [this](Field field) {
    return fields_[addressFieldIndex(field)].text().trimmed().toStdString();
  };
  JsonObject out;
  out["country"] = country_.code.toStdString();
  out["description"] = text(Field::description);
  out["cep"] = text(Field::cep);
  out["street"] = text(Field::street);
  out["number"] = text(Field::number);
  out["complement"] = text(Field::complement);
  out["neighborhood"] = text(Field::neighborhood);
  out["city"] = text(Field::city);
  out["uf"] = fields_[addressFieldIndex(Field::state)].text().trimmed().toUpper().toStdString();
  out["principal"] = false;
  out["client_id"] = client_.uuid.toStdString();
  return Json(std::move(out));
}

QCoro::Task<void> ClientAddAddressWidgetProvider::save() {
  if (isLoading()) co_return;
  QPointer<ClientAddAddressWidgetProvider> self(this);
  setIsLoading(true);
  const auto filled = [this](Field field) {
    return !fields_[addressFieldIndex(field)].text().trimmed().isEmpty();
  };
  if (!check(Field::description, filled(Field::description), "informe_descricao_valida") ||
      !check(Field::cep, filled(Field::cep), "informeCep") ||
      !check(Field::state, fields_[addressFieldIndex(Field::state)].text().trimmed().size() >= 2,
             "informeEstado") ||
      !check(Field::city, filled(Field::city), "informeCidade") ||
      !check(Field::neighborhood, filled(Field::neighborhood), "informeBairro") ||
      !check(Field::street, filled(Field::street), "informeRua") ||
      !check(Field::number, filled(Field::number), "informeNumero")) {
    co_return;
  }
  notifyListeners();
  try {
    if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = ClientAddressService::save(*deps_.api, body());
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || isDisposed()) co_return;
    if (reply.ok()) {
      if (Feedback* out = feedback()) out->toast(addressTr("sucesso"), ToastOverlayTypeEnum::ok);
      // A success without the stored address is still a success: the list
      // reads itself again rather than show a blank card.
      std::optional<ClientAddress> stored;
      if (reply.value().is_object() && !ClientAddress::fromMap(reply.value()).uuid.isEmpty()) {
        stored = ClientAddress::fromMap(reply.value());
      }
      setIsLoading(false);
      if (onAddAddress_) onAddAddress_(std::move(stored));
      co_return;
    }
    if (Feedback* out = feedback(); out && !reply.handled() && !reply.cancelled()) {
      if (reply.error().body.is_object()) {
        fireAndForget(out->alertErrors(reply.error().body));
      } else {
        fireAndForget(out->alert(reply.message()));
      }
    }
  } catch (const std::exception& error) {
    if (!self) co_return;
    toastError(QString::fromUtf8(error.what()));
  }
  if (!self) co_return;
  setIsLoading(false);
}

void ClientAddAddressWidgetProvider::toastError(const QString& text) {
  if (Feedback* out = feedback(); out && !isDisposed())
    out->toast(text, ToastOverlayTypeEnum::error);
}

}  // namespace zunaro
