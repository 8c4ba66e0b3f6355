#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include "provider/company_add_address_widget_provider.h"
#include "widgets/kit/country_picker_dialog.h"

namespace zunaro {

class BottomSheetDialog;
class ButtonApp;
class InputApp;
class InputClicable;

// The company's address sheet: country, postal code beside the state, city,
// neighbourhood, street beside the number, and "salvar". Fields filled by a
// postal-code look-up are read-only.
class CompanyAddAddressWidget : public QWidget {
  Q_OBJECT

 public:
  using Field = CompanyAddAddressWidgetProvider::Field;

  // The widget takes the provider over.
  explicit CompanyAddAddressWidget(CompanyAddAddressWidgetProvider* provider,
                                   QWidget* parent = nullptr);
  ~CompanyAddAddressWidget() override;

  CompanyAddAddressWidgetProvider& provider() const { return *provider_; }
  InputApp* field(Field which) const { return fields_[int(which)]; }
  InputClicable* countryField() const { return country_; }
  ButtonApp* saveButton() const { return save_; }
  CountryPickerDialog* countryPicker() const { return picker_; }

  // Opens the sheet titled "endereco" over context for the prefill and the
  // picked position; onSaved gets what a save answered. The sheet closes
  // through the returned dialog.
  static BottomSheetDialog* openSheet(QWidget* context, CompanyAddAddressWidgetProvider::Deps deps,
                                      const Company& prefill, double latitude, double longitude,
                                      std::function<void(std::optional<Company>)> onSaved);

 private:
  void refresh();
  void rebuildCountry();
  void openCountries(std::function<void(const CountryOption&)> picked);

  CompanyAddAddressWidgetProvider* provider_{};
  InputApp* fields_[CompanyAddAddressWidgetProvider::kFieldCount]{};
  QWidget* countryBox_{};
  InputClicable* country_{};
  QString shownCountry_;
  QString shownCountryError_;
  ButtonApp* save_{};
  QPointer<CountryPickerDialog> picker_;
};

}  // namespace zunaro
