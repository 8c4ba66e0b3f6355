#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "provider/client_add_address_widget_provider.h"
#include "widgets/kit/country_picker_dialog.h"

class QPushButton;

namespace zunaro {

class BottomSheetDialog;
class ButtonApp;
class InputApp;
struct ClientAddressDeps;

// The add-address form: description, country (the kit's country chooser),
// CEP beside the state, city, neighbourhood, street beside the number,
// complement and "salvar". Fields filled by the CEP look-up are read-only.
class ClientAddAddressWidget : public QWidget {
  Q_OBJECT

 public:
  using Field = ClientAddAddressWidgetProvider::Field;

  // The widget takes the provider over.
  explicit ClientAddAddressWidget(ClientAddAddressWidgetProvider* provider,
                                  QWidget* parent = nullptr);
  ~ClientAddAddressWidget() override;

  ClientAddAddressWidgetProvider& provider() const { return *provider_; }
  InputApp* field(Field which) const { return fields_[int(which)]; }
  QPushButton* countryButton() const { return country_; }
  ButtonApp* saveButton() const { return save_; }
  CountryPickerDialog* countryPicker() const { return picker_; }

  // Opens the form in a sheet titled "cadastroEnderecos" over context; a
  // tap outside does not close it. onAdded gets the stored address (or none
  // when the server answered without it), then the sheet closes.
  static BottomSheetDialog* openSheet(QWidget* context, ClientAddressDeps deps,
                                      const Client& client,
                                      std::function<void(std::optional<ClientAddress>)> onAdded);

 private:
  void refresh();
  void openCountries(std::function<void(const CountryOption&)> picked);

  ClientAddAddressWidgetProvider* provider_{};
  InputApp* fields_[8]{};
  QPushButton* country_{};
  ButtonApp* save_{};
  QPointer<CountryPickerDialog> picker_;
};

}  // namespace zunaro
