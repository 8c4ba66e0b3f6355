#pragma once

#include <functional>
#include <optional>

#include "models/client.h"
#include "models/client_address.h"
#include "provider/address_form_provider.h"

namespace zunaro {

// A client's new address: the address form with a description and a
// complement; a CEP the service does not know says so. Saving checks the
// fields in order and sends the address with `principal` false.
class ClientAddAddressWidgetProvider : public AddressFormProvider {
  Q_OBJECT

 public:
  // The stored address, or none when the server stored it but answered
  // without it.
  using OnAddAddress = std::function<void(std::optional<ClientAddress> stored)>;
  struct Deps {
    Api* api{};
    Feedback* feedback{};
    PickCountry pickCountry;
    // The postal-code look-up; none: a new ViaCepService per look-up.
    LookUp lookUp;
  };

  ClientAddAddressWidgetProvider(Client client, OnAddAddress onAddAddress, Deps deps,
                                 QObject* parent = nullptr);

  const Client& client() const { return client_; }
  [[nodiscard]] QCoro::Task<void> save() override;
  // The body save sends for the fields as they are.
  Json body() const;

 private:
  Client client_;
  OnAddAddress onAddAddress_;
  Api* api_{};
};

}  // namespace zunaro
