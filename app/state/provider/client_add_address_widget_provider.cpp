/*
 * Adapts the shared address form to adding an address for one client. The constructor chooses the
 * form's rules and starts it on Brazil, body() gathers the fields with the client's uuid, and
 * save() checks, sends and reports to onAddAddress_. It only creates addresses; there is no path
 * that updates one.
 */
#include "provider/client_add_address_widget_provider.h"

#include <QLocale>
#include <QPointer>

#include <exception>
#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/register_form_send.h"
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
  // When the catalogue has no entry for the code, a hand-made option takes its place, so the form
  // starts with country "BR" either way.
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
  out["cep"] = cep().sent().toStdString();
  out["street"] = field(Field::street);
  out["number"] = field(Field::number);
  out["complement"] = field(Field::complement);
  out["neighborhood"] = field(Field::neighborhood);
  out["city"] = field(Field::city);
  // The state is sent in capitals however it was typed: "sp" goes out as "SP".
  out["uf"] = text(Field::state).toUpper().toStdString();
  // A new address is never sent as the principal one.
  out["principal"] = false;
  out["client_id"] = client_.uuid.toStdString();
  return Json(std::move(out));
}

QCoro::Task<void> ClientAddAddressWidgetProvider::save() {
  if (isLoading()) co_return;
  setIsLoading(true);
  if (!checkFields()) co_return;
  notifyListeners();
  // A success without the stored address is still a success: the list
  // reads itself again rather than show a blank card.
  std::optional<ClientAddress> stored;
  // body() runs when the lambda is called, not when it is built, so it reads the fields at that
  // moment.
  QCoro::Task<RegisterFormReply> sending = sendRegisterForm(
      this, feedback(), api_, RegisterFormRequest::create,
      [this](Api& api) { return ClientAddressService::save(api, body()); },
      [&stored](const Json& record) {
        ClientAddress read = ClientAddress::fromMap(record);
        // A record without a uuid counts as no stored address, so `stored` stays empty and the
        // opener is not given an address it cannot identify.
        if (!read.uuid.isEmpty()) stored = std::move(read);
      });
  const RegisterFormReply sent = co_await std::move(sending);
  // Must precede the toast and setIsLoading(), which are calls on this object.
  if (sent.gone) co_return;
  if (sent.saved) toast(Translations::tr(QStringLiteral("sucesso")), ToastOverlayTypeEnum::ok);
  setIsLoading(false);
  // A send that may have been saved shows no success toast but still reaches the opener, since the
  // server might already hold the address.
  if ((sent.saved || sent.mayBeSaved) && onAddAddress_) onAddAddress_(std::move(stored));
}

}  // namespace zunaro
