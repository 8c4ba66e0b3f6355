/*
 * Sets up the shared address form for a company and opens it in a bottom sheet. The look fixes the
 * form's names, the height of its save button and its country field. openSheet builds the provider
 * first, then the widget, then the sheet, so the provider reaches the widget's country list
 * through a pointer that is filled in once the widget exists.
 */
#include "widgets/company/company_add_address_widget.h"

#include <memory>

#include "translations/translations.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/input_clicable.h"

namespace zunaro {
namespace {

AddressFormLook companyAddressLook() {
  AddressFormLook look;
  look.name = "companyAddAddress";
  look.saveName = "companyAddressSave";
  look.countryName = "companyCountryField";
  look.pickerName = "companyAddressCountryPicker";
  look.saveHeight = 50;
  look.countryField = true;
  look.favouriteCountries = true;
  return look;
}

}  // namespace

CompanyAddAddressWidget::CompanyAddAddressWidget(CompanyAddAddressWidgetProvider* provider,
                                                 QWidget* parent)
    : AddressFormBody(provider, companyAddressLook(), parent), provider_(provider) {}

InputClicable* CompanyAddAddressWidget::countryField() const {
  // The cast is unchecked: it holds only while the form built for this look uses an InputClicable
  // for the country.
  return static_cast<InputClicable*>(countryWidget());
}

BottomSheetDialog* CompanyAddAddressWidget::openSheet(
    QWidget* context, CompanyAddAddressWidgetProvider::Deps deps, const Company& prefill,
    double latitude, double longitude, std::function<void(std::optional<Company>)> onSaved) {
  auto widgetRef = std::make_shared<QPointer<CompanyAddAddressWidget>>();
  // Replaces whatever pickCountry the caller had set; once the widget is gone, a request to pick
  // does nothing.
  deps.pickCountry = [widgetRef](std::function<void(const CountryOption&)> picked) {
    if (*widgetRef) (*widgetRef)->openCountries(std::move(picked));
  };
  auto* provider = new CompanyAddAddressWidgetProvider(prefill, std::move(onSaved), latitude,
                                                       longitude, std::move(deps));
  auto* widget = new CompanyAddAddressWidget(provider);
  *widgetRef = widget;
  BottomSheetOptions options;
  options.cancelable = true;
  options.iconName = QStringLiteral("location");
  // The buttons are taken out of the form before the sheet is built, because they are passed to it
  // as its footer.
  options.footer = widget->takeButtonsRow();
  return DynamicBottomSheet::bottomSheet(widget, context,
                                         Translations::tr(QStringLiteral("endereco")), options);
}

}  // namespace zunaro
