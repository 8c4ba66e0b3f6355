#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/client_address.h"
#include "models/company.h"
#include "provider/notifier_default.h"
#include "service/api/api_types.h"
#include "utils/country_catalog.h"
#include "utils/json.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;

// The company's address sheet, opened after a position was picked on the
// map: country, postal code (looked up for Brazil), state, city,
// neighbourhood, street and number, saved with the picked coordinates as a
// partial company update. Fields a look-up filled stay read-only until the
// next look-up.
class CompanyAddAddressWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // The company the server answered with, or none when its reply did not
  // carry the signed-in company (the caller then reloads the session).
  using OnSave = std::function<void(std::optional<Company> saved)>;
  using LookUp = std::function<QCoro::Task<Json>(QString cep)>;
  struct Deps {
    Api* api{};
    Feedback* feedback{};
    // The signed-in company: only a reply carrying it is handed on.
    qint64 companyId{};
    // The country chooser; it calls back with the country picked, or not at all.
    std::function<void(std::function<void(const CountryOption&)> picked)> pickCountry;
    // The postal-code look-up; none: a ViaCepService per look-up.
    LookUp lookUp;
  };
  enum class Field { cep, state, city, neighborhood, street, number };
  static constexpr int kFieldCount = 6;

  CompanyAddAddressWidgetProvider(Company company, OnSave onSave, double latitude, double longitude,
                                  Deps deps, QObject* parent = nullptr);

  const Company& company() const { return company_; }
  double latitude() const { return latitude_; }
  double longitude() const { return longitude_; }
  const std::optional<CountryOption>& country() const { return country_; }
  TextEditingController& controller(Field field);
  FocusNode& focus(Field field);
  QString error(Field field) const;
  const QString& countryError() const { return countryError_; }
  void setCountryError(const QString& text);
  // Whether a look-up filled the field, which then stays read-only.
  bool locked(Field field) const;
  const QString& lastLookedUpCep() const { return lastLookedUpCep_; }

  void init();
  [[nodiscard]] QCoro::Task<void> loadCep(QString cep);
  void openCountryPicker();
  void setCountry(const CountryOption& country);
  [[nodiscard]] QCoro::Task<void> save();
  // The form save sends for the fields as they are.
  ApiMultipart buildForm() const;
  // A coordinate as the form writes it: shortest decimal, no exponent.
  static QString decimalText(double value);

 private:
  void cepChanged(const QString& text);
  void _setFields(const ClientAddress& found);
  bool check(Field field, bool ok, const char* key);
  void toastError(const QString& text);

  Company company_;
  OnSave onSave_;
  double latitude_{};
  double longitude_{};
  Deps deps_;
  std::optional<CountryOption> country_;
  TextEditingController fields_[kFieldCount];
  FocusNode focus_[kFieldCount];
  QString errors_[kFieldCount];
  QString countryError_;
  QString lastLookedUpCep_;
  ClientAddress lookedUp_;
};

}  // namespace zunaro
