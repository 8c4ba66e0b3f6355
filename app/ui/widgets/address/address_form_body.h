#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "provider/address_form_provider.h"
#include "widgets/kit/country_picker_dialog.h"
#include "widgets/kit/form_frame.h"

class QPushButton;

namespace zunaro {

class ButtonApp;
class InputApp;
class InputClicable;

// How one address form looks where it differs from the other.
struct AddressFormLook {
  const char* name{};
  const char* saveName{};
  const char* countryName{};
  const char* pickerName{};
  // The save button's height; 0: the kit's.
  int saveHeight{0};
  // The country as a tappable field with its hint and error; otherwise an
  // outlined button showing it.
  bool countryField{false};
  // The picker lists the favourite countries first, named in the
  // interface's language; otherwise all countries in the system's.
  bool favouriteCountries{false};
  // The state typed in capitals.
  bool capitalState{false};
};

// The address forms' one body: [description,] country, CEP beside the
// state, city, neighbourhood, street beside the number, [complement,] and
// "salvar", in the kit's form frame. Fields filled by a CEP look-up are
// read-only; the last field saves on done.
class AddressFormBody : public FormFrame {
  Q_OBJECT

 public:
  using Field = AddressFormProvider::Field;

  // The body takes the provider over.
  AddressFormBody(AddressFormProvider* provider, AddressFormLook look, QWidget* parent = nullptr);
  ~AddressFormBody() override;

  // None for a field the form does not have.
  InputApp* field(Field which) const { return fields_[int(which)]; }
  ButtonApp* saveButton() const { return appSaveButton(); }
  CountryPickerDialog* countryPicker() const { return picker_; }

  // Opens the country picker over the window; a pick calls `picked`.
  void openCountries(std::function<void(const CountryOption&)> picked);

 protected:
  AddressFormProvider& form() const { return *form_; }
  // The country's place: an InputClicable or a QPushButton.
  QWidget* countryWidget() const { return country_; }

 private:
  void refresh();
  void refreshCountry();

  AddressFormProvider* form_{};
  AddressFormLook look_;
  InputApp* fields_[AddressFormProvider::kFieldCount]{};
  QWidget* countryBox_{};
  QWidget* country_{};
  QString shownCountry_;
  QString shownCountryError_;
  QPointer<CountryPickerDialog> picker_;
};

}  // namespace zunaro
