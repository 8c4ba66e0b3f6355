#pragma once

#include <functional>
#include <optional>

#include "provider/company_add_address_widget_provider.h"
#include "widgets/address/address_form_body.h"

namespace zunaro {

class BottomSheetDialog;
class InputClicable;

// The company's address sheet: the address form without description or
// complement, the country as a tappable field with its error, "salvar" 50
// high.
class CompanyAddAddressWidget : public AddressFormBody {
  Q_OBJECT

 public:
  // The widget takes the provider over.
  explicit CompanyAddAddressWidget(CompanyAddAddressWidgetProvider* provider,
                                   QWidget* parent = nullptr);

  CompanyAddAddressWidgetProvider& provider() const { return *provider_; }
  InputClicable* countryField() const;

  // Opens the sheet titled "endereco" over context for the prefill and the
  // picked position; onSaved gets what a save answered. The sheet closes
  // through the returned dialog.
  static BottomSheetDialog* openSheet(QWidget* context, CompanyAddAddressWidgetProvider::Deps deps,
                                      const Company& prefill, double latitude, double longitude,
                                      std::function<void(std::optional<Company>)> onSaved);

 private:
  CompanyAddAddressWidgetProvider* provider_{};
};

}  // namespace zunaro
