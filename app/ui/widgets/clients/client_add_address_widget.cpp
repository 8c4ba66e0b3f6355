/*
 * Builds the add-address form and the sheet that holds it. The provider's callbacks need the form
 * and the sheet, which are made after it, so openSheet gives them shared QPointer boxes and fills
 * these later. A stored address goes from the provider to onAdded, and then the sheet is accepted.
 */
#include "widgets/clients/client_add_address_widget.h"

#include <QPushButton>

#include <memory>

#include "translations/translations.h"
#include "widgets/clients/client_addresses_list_widget.h"
#include "widgets/kit/dynamic_bottom_sheet.h"

namespace zunaro {
namespace {

AddressFormLook clientAddressLook() {
  AddressFormLook look;
  look.name = "clientAddAddress";
  look.saveName = "addressSave";
  look.countryName = "countryField";
  look.pickerName = "addressCountryPicker";
  look.capitalState = true;
  return look;
}

}  // namespace

ClientAddAddressWidget::ClientAddAddressWidget(ClientAddAddressWidgetProvider* provider,
                                               QWidget* parent)
    : AddressFormBody(provider, clientAddressLook(), parent), provider_(provider) {}

QPushButton* ClientAddAddressWidget::countryButton() const {
  // The cast is unchecked, so the base form must have built its country field as a QPushButton.
  return static_cast<QPushButton*>(countryWidget());
}

BottomSheetDialog* ClientAddAddressWidget::openSheet(
    QWidget* context, ClientAddressDeps deps, const Client& client,
    std::function<void(std::optional<ClientAddress>)> onAdded) {
  auto sheetRef = std::make_shared<QPointer<BottomSheetDialog>>();
  auto widgetRef = std::make_shared<QPointer<ClientAddAddressWidget>>();
  ClientAddAddressWidgetProvider::Deps providerDeps;
  providerDeps.api = deps.api;
  providerDeps.feedback = deps.feedback;
  // The box is read when the country is asked for; if the form is gone by then, the request is
  // dropped.
  providerDeps.pickCountry = [widgetRef](std::function<void(const CountryOption&)> picked) {
    if (*widgetRef) (*widgetRef)->openCountries(std::move(picked));
  };
  auto* provider = new ClientAddAddressWidgetProvider(
      client,
      [sheetRef, onAdded = std::move(onAdded)](std::optional<ClientAddress> stored) {
        // The caller gets the address before the sheet closes. The box is checked afterwards
        // because onAdded may itself have destroyed the sheet.
        if (onAdded) onAdded(std::move(stored));
        if (*sheetRef) (*sheetRef)->accept();
      },
      std::move(providerDeps));
  auto* widget = new ClientAddAddressWidget(provider);
  *widgetRef = widget;
  BottomSheetOptions options;
  options.cancelable = false;
  options.iconName = QStringLiteral("location");
  options.footer = widget->takeButtonsRow();
  BottomSheetDialog* sheet = DynamicBottomSheet::bottomSheet(
      widget, context, Translations::tr(QStringLiteral("cadastroEnderecos")), options);
  *sheetRef = sheet;
  return sheet;
}

}  // namespace zunaro
