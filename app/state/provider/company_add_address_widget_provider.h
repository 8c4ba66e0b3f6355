#pragma once

#include <functional>
#include <optional>

#include "models/company.h"
#include "provider/address_form_provider.h"
#include "service/api/api_types.h"

namespace zunaro {

// The company's address sheet, opened after a position was picked on the
// map: the address form prefilled with what the map found, saved with the
// picked coordinates as a partial company update. A look-up empties the
// number; the country is required.
class CompanyAddAddressWidgetProvider : public AddressFormProvider {
  Q_OBJECT

 public:
  // The company the server answered with, or none when its reply did not
  // carry the signed-in company (the caller then reloads the session).
  using OnSave = std::function<void(std::optional<Company> saved)>;
  struct Deps {
    Api* api{};
    Feedback* feedback{};
    // The signed-in company: only a reply carrying it is handed on.
    qint64 companyId{};
    PickCountry pickCountry;
    // The postal-code look-up; none: a ViaCepService per look-up.
    LookUp lookUp;
  };

  CompanyAddAddressWidgetProvider(Company company, OnSave onSave, double latitude, double longitude,
                                  Deps deps, QObject* parent = nullptr);

  const Company& company() const { return company_; }
  double latitude() const { return latitude_; }
  double longitude() const { return longitude_; }

  void init();
  [[nodiscard]] QCoro::Task<void> save() override;
  // The form save sends for the fields as they are.
  ApiMultipart buildForm() const;
  // A coordinate as the form writes it: shortest decimal, no exponent.
  static QString decimalText(double value);

 private:
  Company company_;
  OnSave onSave_;
  double latitude_{};
  double longitude_{};
  Api* api_{};
  qint64 companyId_{};
};

}  // namespace zunaro
