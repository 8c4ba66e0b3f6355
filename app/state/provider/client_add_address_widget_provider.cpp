#include "provider/client_add_address_widget_provider.h"

#include <QLocale>
#include <QPointer>

#include <exception>
#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/refusal_alert.h"
#include "service/api/client_address_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
namespace {

AddressFormRules clientAddressRules() {
  AddressFormRules rules;
  rules.hasDescription = true;
  rules.hasComplement = true;
  rules.toastUnknownCep = true;
  return rules;
}

}  // namespace

ClientAddAddressWidgetProvider::ClientAddAddressWidgetProvider(Client client,
                                                               OnAddAddress onAddAddress, Deps deps,
                                                               QObject* parent)
    : AddressFormProvider(clientAddressRules(), deps.feedback, std::move(deps.pickCountry),
                          std::move(deps.lookUp), parent),
      client_(std::move(client)),
      onAddAddress_(std::move(onAddAddress)),
      api_(deps.api) {
  CountryOption brazil = CountryCatalog::find(QStringLiteral("BR"), QLocale::Portuguese);
  if (brazil.code.isEmpty())
    brazil = CountryOption{QStringLiteral("BR"), QStringLiteral("Brasil"), {}};
  country_ = brazil;
  watchCep();
}

Json ClientAddAddressWidgetProvider::body() const {
  const auto field = [this](Field which) { return text(which).toStdString(); };
  JsonObject out;
  out["country"] = country_ ? country_->code.toStdString() : std::string();
  out["description"] = field(Field::description);
  out["cep"] = field(Field::cep);
  out["street"] = field(Field::street);
  out["number"] = field(Field::number);
  out["complement"] = field(Field::complement);
  out["neighborhood"] = field(Field::neighborhood);
  out["city"] = field(Field::city);
  out["uf"] = text(Field::state).toUpper().toStdString();
  out["principal"] = false;
  out["client_id"] = client_.uuid.toStdString();
  return Json(std::move(out));
}

QCoro::Task<void> ClientAddAddressWidgetProvider::save() {
  if (isLoading()) co_return;
  QPointer<ClientAddAddressWidgetProvider> self(this);
  setIsLoading(true);
  if (!checkFields()) co_return;
  notifyListeners();
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = ClientAddressService::save(*api_, body());
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || isDisposed()) co_return;
    if (reply.ok()) {
      if (Feedback* out = feedback()) {
        out->toast(Translations::tr(QStringLiteral("sucesso")), ToastOverlayTypeEnum::ok);
      }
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
    if (!reply.handled() && !reply.cancelled()) {
      alertRefusal(feedback(), reply.error().body, reply.message());
    }
  } catch (const std::exception& error) {
    if (!self) co_return;
    toastError(QString::fromUtf8(error.what()));
  }
  if (!self) co_return;
  setIsLoading(false);
}

}  // namespace zunaro
