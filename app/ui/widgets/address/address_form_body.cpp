/*
 * Builds an address form from a provider and a look, and keeps the two in step. The provider holds
 * the text controllers, errors, locks and chosen country, while the look sets object names, the
 * kind of country control and the save button's height. The constructor creates the inputs from a
 * table and then lays them out; after that, each change of the provider runs refresh, which
 * touches only what differs. The country picker reports its choice through a callback given by
 * whoever opens it.
 */
#include "widgets/address/address_form_body.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "utils/country_favorites.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/swap_widget.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {

AddressFormBody::AddressFormBody(AddressFormProvider* provider, AddressFormLook look,
                                 QWidget* parent)
    : FormFrame(savingFrame(provider,
                            {.margins = {4, 4, 4, 4}, .spacing = 6, .buttons = FormButtons::save}),
                parent),
      form_(provider),
      look_(look) {
  setObjectName(QString::fromLatin1(look_.name));
  // The form owns the provider from here on, and the destructor relies on it still being alive.
  form_->setParent(this);
  setMinimumWidth(480);
  QVBoxLayout* column = body();

  struct FieldRow {
    Field field;
    const char* label;
    const char* name;
    int maxLength;
  };
  // The table gives each field its label, object name and length limit; the place on screen is
  // settled further down. The 10 characters for the postal code leave room for the 9 of 00000-000.
  static const FieldRow fieldRows[] = {
      {Field::description, "descricao", "descriptionField", 50},
      {Field::cep, "cep", "cepField", 10},
      {Field::state, "estado", "stateField", 20},
      {Field::city, "cidade", "cityField", 255},
      {Field::neighborhood, "bairro", "neighborhoodField", 255},
      {Field::street, "rua", "streetField", 255},
      {Field::number, "numero", "numberField", 10},
      {Field::complement, "complemento", "complementField", 45},
  };
  // The last field present gets the done key and saves on submit, while the others offer next.
  // That is the complement, or the number when the provider has no complement.
  const Field last = form_->has(Field::complement) ? Field::complement : Field::number;
  // Starts out all null, and an entry stays null when the provider lacks that field. The same
  // holds for fields_, which refresh checks.
  QWidget* boxes[AddressFormProvider::kFieldCount]{};
  for (const FieldRow& entry : fieldRows) {
    if (!form_->has(entry.field)) continue;
    InputApp::Options options;
    options.controller = &form_->controller(entry.field);
    options.focusNode = &form_->focus(entry.field);
    options.maxLength = entry.maxLength;
    options.textInputAction =
        entry.field == last ? InputApp::TextInputAction::done : InputApp::TextInputAction::next;
    if (entry.field == last) {
      // The save is started without waiting for it; its progress and errors come back through
      // refresh.
      options.onSubmitted = [this](const QString&) { fireAndForget(form_->save()); };
    }
    if (entry.field == Field::cep) {
      options.keyboardType = InputApp::KeyboardType::number;
      // A Brazilian CEP shows as 00000-000 while what was typed is kept
      // to be sent; other countries' postal codes stay as typed.
      options.inputFormatters.append([form = form_](const QString& before, const QString& after) {
        return form->cepEdited(before, after);
      });
    }
    // Capitals are only asked for through the keyboard setting; the text itself is not changed
    // here.
    if (entry.field == Field::state && look_.capitalState) {
      options.textCapitalization = InputApp::TextCapitalization::characters;
    }
    auto* input = new InputApp(options, this);
    input->setObjectName(QString::fromLatin1(entry.name));
    fields_[int(entry.field)] = input;
    auto* box = new QWidget(this);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->setSpacing(4);
    boxColumn->addWidget(
        form_parts::sectionLabel(Translations::tr(QString::fromLatin1(entry.label)), box));
    boxColumn->addWidget(input);
    boxes[int(entry.field)] = box;
  }
  if (boxes[int(Field::description)] != nullptr) {
    column->addWidget(boxes[int(Field::description)]);
  }
  column->addWidget(form_parts::sectionLabel(Translations::tr(QStringLiteral("pais")), this));
  countryBox_ = new QWidget(this);
  auto* countryLayout = new QVBoxLayout(countryBox_);
  countryLayout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(countryBox_);
  // The plain button is made once and later only changes its text. The other kind of control is
  // left to refreshCountry, so country_ stays null until the first refresh.
  if (!look_.countryField) {
    auto* button = form_parts::button(QString(), form_parts::ButtonKind::outlined, countryBox_);
    button->setObjectName(QString::fromLatin1(look_.countryName));
    connect(button, &QPushButton::clicked, this, [this] { form_->openCountryPicker(); });
    countryLayout->addWidget(button);
    country_ = button;
  }
  // The width is shared 5 to 3: a row of 492 loses 12 to the gap and splits the remaining 480 into
  // 300 and 180. Aligning to the top keeps both labels level when one side grows taller.
  const auto pair = [column](QWidget* left, QWidget* right) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(left, 5, Qt::AlignTop);
    row->addWidget(right, 3, Qt::AlignTop);
    column->addLayout(row);
  };
  // These fields are placed without a null check, so the provider must have all of them. Only the
  // description and the complement may be absent.
  pair(boxes[int(Field::cep)], boxes[int(Field::state)]);
  column->addWidget(boxes[int(Field::city)]);
  column->addWidget(boxes[int(Field::neighborhood)]);
  pair(boxes[int(Field::street)], boxes[int(Field::number)]);
  if (boxes[int(Field::complement)] != nullptr) column->addWidget(boxes[int(Field::complement)]);

  column->addSpacing(8);
  ButtonApp* save = appSaveButton();
  save->setObjectName(QString::fromLatin1(look_.saveName));
  // A height of zero or less keeps the button's own. Otherwise a copy of its options is changed
  // and set back, which preserves the rest.
  if (look_.saveHeight > 0) {
    ButtonApp::Options saveOptions = save->options();
    saveOptions.height = look_.saveHeight;
    save->setOptions(saveOptions);
  }

  // The connection brings only later changes, so refresh is also called once by hand. That first
  // call creates the country field and shows the state the provider already has.
  connect(form_, &NotifierDefault::changed, this, &AddressFormBody::refresh);
  refresh();
}

AddressFormBody::~AddressFormBody() {
  // Runs before Qt deletes the children, so the provider is still valid here even though the form
  // is its parent.
  form_->dispose();
}

void AddressFormBody::refreshCountry() {
  const std::optional<CountryOption>& country = form_->country();
  const QString shown =
      country ? CountryCatalog::flag(country->code) + QStringLiteral(" - ") + country->name
              : QString();
  // The cast holds because, without countryField, the constructor has stored a QPushButton in
  // country_. With no country chosen its text is empty.
  if (!look_.countryField) {
    static_cast<QPushButton*>(country_)->setText(shown);
    return;
  }
  // The field is made again only when its text or error differs from what was last shown. The null
  // test forces the first build, when an empty text and no error would otherwise look unchanged.
  if (country_ != nullptr && shown == shownCountry_ &&
      shownCountryError_ == form_->countryError()) {
    return;
  }
  shownCountry_ = shown;
  shownCountryError_ = form_->countryError();
  InputClicable::Options options;
  options.hint = Translations::tr(QStringLiteral("selecioneUmPais"));
  if (!shown.isEmpty()) options.value = shown;
  options.error = form_->countryError();
  options.onTap = [this] { form_->openCountryPicker(); };
  auto* field = new InputClicable(std::move(options), countryBox_);
  field->setObjectName(QString::fromLatin1(look_.countryName));
  kit::swapWidget(countryBox_->layout(), country_, field);
}

void AddressFormBody::refresh() {
  refreshCountry();
  for (int i = 0; i < AddressFormProvider::kFieldCount; ++i) {
    InputApp* input = fields_[i];
    if (input == nullptr) continue;
    const Field which = static_cast<Field>(i);
    // Works on a copy of the current options, so the controller, formatters and callbacks set in
    // the constructor are carried over.
    InputApp::Options options = input->options();
    // The complement is optional and never wrong.
    const QString error = which == Field::complement ? QString() : form_->error(which);
    const bool enabled = !form_->locked(which);
    // The provider may report a change that concerns another field, so an input with the same
    // error and enabled state is left untouched.
    if (options.error == error && options.enabled == enabled) continue;
    options.error = error;
    options.enabled = enabled;
    input->setOptions(options);
  }
  setBusy(form_->isLoading());
}

void AddressFormBody::openCountries(std::function<void(const CountryOption&)> picked) {
  QList<CountryOption> countries;
  if (look_.favouriteCountries) {
    QLocale::Language language = QLocale(Translations::getCurrentLanguage()).language();
    // QLocale falls back to the C locale for a language code it does not know, and Portuguese then
    // stands in for it.
    if (language == QLocale::C) language = QLocale::Portuguese;
    countries = CountryCatalog::countries(CountryFavorites::list(), language);
  } else {
    // Without favourites the names follow the application's default locale, not the language
    // chosen in the translations.
    countries = CountryCatalog::countries({}, QLocale().language());
  }
  auto* picker = new CountryPickerDialog(std::move(countries), window());
  picker_ = picker;
  picker->setObjectName(QString::fromLatin1(look_.pickerName));
  // Qt deletes the picker once it closes, so the local pointer must not be used after that.
  picker->setAttribute(Qt::WA_DeleteOnClose);
  // With the form as receiver, the connection ends when the form is destroyed, so a late choice
  // cannot reach it. The function returns while the picker is open, and the choice arrives through
  // this signal.
  connect(picker, &CountryPickerDialog::countryChosen, this,
          [picked = std::move(picked)](const CountryOption& country) {
            if (picked) picked(country);
          });
  picker->open();
}

}  // namespace zunaro
