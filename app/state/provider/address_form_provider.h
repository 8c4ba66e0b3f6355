#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/client_address.h"
#include "provider/notifier_default.h"
#include "utils/cep_entry.h"
#include "utils/country_catalog.h"
#include "utils/json.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;

// What tells one address form from another.
struct AddressFormRules {
  // The optional fields the form has besides the six of every address.
  bool hasDescription{false};
  bool hasComplement{false};
  // A look-up empties the number: it belonged to the street typed before.
  bool clearNumberOnLookUp{false};
  // An answer that is no map, or a map whose `erro` is true, is a CEP the
  // service does not know: an error toast says so. Without it such answers
  // change nothing.
  bool toastUnknownCep{false};
};

// The body of the address forms (a client's new address, the company's
// address): country, CEP and the address fields. For Brazil a CEP of 8
// digits (a "-" allowed) is looked up as it is typed; the street,
// neighbourhood, city and state it brings are filled in and locked until
// another look-up. Saving is each form's own.
class AddressFormProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using LookUp = std::function<QCoro::Task<Json>(QString cep)>;
  // The country chooser; it calls back with the country picked, or not at all.
  using PickCountry = std::function<void(std::function<void(const CountryOption&)> picked)>;
  enum class Field { description, cep, state, city, neighborhood, street, number, complement };
  static constexpr int kFieldCount = 8;

  // `lookUp` none: a ViaCepService per look-up.
  AddressFormProvider(AddressFormRules rules, Feedback* feedback, PickCountry pickCountry,
                      LookUp lookUp, QObject* parent = nullptr);

  const AddressFormRules& rules() const { return rules_; }
  // Whether the form shows the field.
  bool has(Field field) const;
  const std::optional<CountryOption>& country() const { return country_; }
  TextEditingController& controller(Field field);
  FocusNode& focus(Field field);
  // The field's error text (empty: none).
  QString error(Field field) const;
  const QString& countryError() const { return countryError_; }
  void setCountryError(const QString& text) { setAndNotify(countryError_, text); }
  // Whether a look-up filled the field, which then stays read-only.
  bool locked(Field field) const;
  const QString& lastLookedUpCep() const { return lastLookedUpCep_; }
  const ClientAddress& lookedUpAddress() const { return lookedUp_; }

  // The CEP field's text as the user changes it from `before` to `after`:
  // for Brazil the mask shows over what was typed, which is what is sent;
  // another country's code stays as typed. Answers the text to show.
  QString cepEdited(const QString& before, const QString& after);
  // The CEP as the user left it: what is sent.
  const CepEntry& cep() const { return cep_; }

  // Whether the CEP text asks for a look-up: Brazil, 8 digits once the "-"
  // are gone, other than the last one looked up. Answers those digits.
  std::optional<QString> cepToLookUp(const QString& text) const;
  [[nodiscard]] QCoro::Task<void> loadCep(QString cep);
  void openCountryPicker();
  void setCountry(const CountryOption& country);
  [[nodiscard]] virtual QCoro::Task<void> save() = 0;

 protected:
  // Puts a given (stored) CEP in the field, shown as the country shows it;
  // untouched, it is sent exactly as given.
  void setCep(const QString& given);
  // Starts watching the CEP field from its text now.
  void watchCep();
  // Checks the fields the form has, in order; the first failure shows its
  // error, takes the focus and ends the loading.
  bool checkFields();
  QString text(Field field) const;
  void toastError(const QString& text);

  std::optional<CountryOption> country_;

 private:
  void cepChanged(const QString& text);
  void setFields(const ClientAddress& found);
  bool check(Field field, bool ok, const char* key);

  AddressFormRules rules_;
  PickCountry pickCountry_;
  LookUp lookUp_;
  TextEditingController fields_[kFieldCount];
  FocusNode focus_[kFieldCount];
  QString errors_[kFieldCount];
  QString countryError_;
  QString lastLookedUpCep_;
  ClientAddress lookedUp_;
  CepEntry cep_;
};

}  // namespace zunaro
