#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/client.h"
#include "models/client_address.h"
#include "provider/notifier_default.h"
#include "utils/country_catalog.h"
#include "utils/json.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;

// The add-address form: country, description, CEP and the address fields.
// For Brazil a CEP of 8 digits (a "-" allowed) is looked up as it is typed;
// the street, neighbourhood, city and state it brings are filled in and
// locked until another look-up. Saving checks the fields in order and sends
// the address with `principal` false.
class ClientAddAddressWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // The stored address, or none when the server stored it but answered
  // without it.
  using OnAddAddress = std::function<void(std::optional<ClientAddress> stored)>;
  using LookUp = std::function<QCoro::Task<Json>(QString cep)>;
  struct Deps {
    Api* api{};
    Feedback* feedback{};
    // The country chooser; it calls back with the country picked, or not at all.
    std::function<void(std::function<void(const CountryOption&)> picked)> pickCountry;
    // The postal-code look-up; none: a new ViaCepService per look-up.
    LookUp lookUp;
  };
  enum class Field { description, cep, state, city, neighborhood, street, number, complement };

  ClientAddAddressWidgetProvider(Client client, OnAddAddress onAddAddress, Deps deps,
                                 QObject* parent = nullptr);

  const Client& client() const { return client_; }
  const CountryOption& country() const { return country_; }
  TextEditingController& controller(Field field);
  FocusNode& focus(Field field);
  // The field's error text (empty: none); the complement has none.
  QString error(Field field) const;
  const QString& countryError() const { return countryError_; }
  // Whether a look-up filled the field, which then stays read-only.
  bool locked(Field field) const;
  const QString& lastLookedUpCep() const { return lastLookedUpCep_; }
  const ClientAddress& lookedUpAddress() const { return lookedUp_; }

  // Whether the CEP text asks for a look-up: Brazil, 8 digits once the "-"
  // are gone, other than the last one looked up. Answers those digits.
  std::optional<QString> cepToLookUp(const QString& text) const;
  [[nodiscard]] QCoro::Task<void> loadCep(QString cep);
  void openCountryPicker();
  void setCountry(const CountryOption& country);
  [[nodiscard]] QCoro::Task<void> save();
  // The body save sends for the fields as they are.
  Json body() const;

 private:
  void cepChanged(const QString& text);
  void setError(Field field, const QString& text);
  bool check(Field field, bool ok, const char* key);
  void toastError(const QString& text);

  Client client_;
  OnAddAddress onAddAddress_;
  Deps deps_;
  CountryOption country_;
  TextEditingController fields_[8];
  FocusNode focus_[8];
  QString errors_[8];
  QString countryError_;
  QString lastLookedUpCep_;
  ClientAddress lookedUp_;
};

}  // namespace zunaro
