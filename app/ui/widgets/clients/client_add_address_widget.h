#pragma once

#include <functional>
#include <optional>

#include "provider/client_add_address_widget_provider.h"
#include "widgets/address/address_form_body.h"

class QPushButton;

namespace zunaro {

class BottomSheetDialog;
struct ClientAddressDeps;

// The add-address form: the address form with a description and a
// complement, the country as an outlined button (the kit's country
// chooser), the state in capitals.
class ClientAddAddressWidget : public AddressFormBody {
  Q_OBJECT

 public:
  // The widget takes the provider over.
  explicit ClientAddAddressWidget(ClientAddAddressWidgetProvider* provider,
                                  QWidget* parent = nullptr);

  ClientAddAddressWidgetProvider& provider() const { return *provider_; }
  QPushButton* countryButton() const;

  // Opens the form in a sheet titled "cadastroEnderecos" over context; a
  // tap outside does not close it. onAdded gets the stored address (or none
  // when the server answered without it), then the sheet closes.
  static BottomSheetDialog* openSheet(QWidget* context, ClientAddressDeps deps,
                                      const Client& client,
                                      std::function<void(std::optional<ClientAddress>)> onAdded);

 private:
  ClientAddAddressWidgetProvider* provider_{};
};

}  // namespace zunaro
