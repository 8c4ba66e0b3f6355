#include "widgets/company/company_add_address_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <memory>

#include "translations/translations.h"
#include "utils/country_favorites.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/payments/payment_form_parts.h"

namespace zunaro {
namespace {

QString companyAddressText(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

}  // namespace

CompanyAddAddressWidget::CompanyAddAddressWidget(CompanyAddAddressWidgetProvider* provider,
                                                 QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("companyAddAddress"));
  provider_->setParent(this);
  setMinimumWidth(480);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(6);

  struct FieldRow {
    Field field;
    const char* label;
    const char* name;
    int maxLength;
  };
  const FieldRow fieldRows[] = {
      {Field::cep, "cep", "cepField", 10},
      {Field::state, "estado", "stateField", 20},
      {Field::city, "cidade", "cityField", 255},
      {Field::neighborhood, "bairro", "neighborhoodField", 255},
      {Field::street, "rua", "streetField", 255},
      {Field::number, "numero", "numberField", 10},
  };
  QWidget* boxes[CompanyAddAddressWidgetProvider::kFieldCount]{};
  for (const FieldRow& entry : fieldRows) {
    InputApp::Options options;
    options.controller = &provider_->controller(entry.field);
    options.focusNode = &provider_->focus(entry.field);
    options.maxLength = entry.maxLength;
    options.textInputAction = entry.field == Field::number ? InputApp::TextInputAction::done
                                                           : InputApp::TextInputAction::next;
    if (entry.field == Field::number) {
      options.onSubmitted = [this](const QString&) { fireAndForget(provider_->save()); };
    }
    if (entry.field == Field::cep) options.keyboardType = InputApp::KeyboardType::number;
    auto* input = new InputApp(options, this);
    input->setObjectName(QString::fromLatin1(entry.name));
    fields_[int(entry.field)] = input;
    auto* box = new QWidget(this);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->setSpacing(4);
    boxColumn->addWidget(payment_form::sectionLabel(companyAddressText(entry.label), box));
    boxColumn->addWidget(input);
    boxes[int(entry.field)] = box;
  }
  column->addWidget(payment_form::sectionLabel(companyAddressText("pais"), this));
  countryBox_ = new QWidget(this);
  auto* countryLayout = new QVBoxLayout(countryBox_);
  countryLayout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(countryBox_);
  const auto pair = [column](QWidget* left, QWidget* right) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(left, 5, Qt::AlignTop);
    row->addWidget(right, 3, Qt::AlignTop);
    column->addLayout(row);
  };
  pair(boxes[int(Field::cep)], boxes[int(Field::state)]);
  column->addWidget(boxes[int(Field::city)]);
  column->addWidget(boxes[int(Field::neighborhood)]);
  pair(boxes[int(Field::street)], boxes[int(Field::number)]);

  ButtonApp::Options saveOptions;
  saveOptions.text = companyAddressText("salvar");
  saveOptions.height = 50;
  saveOptions.onPressed = [this] { fireAndForget(provider_->save()); };
  save_ = new ButtonApp(saveOptions, this);
  save_->setObjectName(QStringLiteral("companyAddressSave"));
  column->addSpacing(8);
  column->addWidget(save_);
  column->addStretch(1);

  connect(provider_, &NotifierDefault::changed, this, &CompanyAddAddressWidget::refresh);
  refresh();
}

CompanyAddAddressWidget::~CompanyAddAddressWidget() {
  provider_->dispose();
}

void CompanyAddAddressWidget::rebuildCountry() {
  const std::optional<CountryOption>& country = provider_->country();
  const QString shown =
      country ? CountryCatalog::flag(country->code) + QStringLiteral(" - ") + country->name
              : QString();
  if (country_ != nullptr && shown == shownCountry_ &&
      shownCountryError_ == provider_->countryError()) {
    return;
  }
  shownCountry_ = shown;
  shownCountryError_ = provider_->countryError();
  InputClicable::Options options;
  options.hint = companyAddressText("selecioneUmPais");
  if (!shown.isEmpty()) options.value = shown;
  options.error = provider_->countryError();
  options.onTap = [this] { provider_->openCountryPicker(); };
  auto* field = new InputClicable(std::move(options), countryBox_);
  field->setObjectName(QStringLiteral("companyCountryField"));
  if (country_ != nullptr) {
    countryBox_->layout()->replaceWidget(country_, field);
    country_->deleteLater();
  } else {
    countryBox_->layout()->addWidget(field);
  }
  country_ = field;
}

void CompanyAddAddressWidget::refresh() {
  rebuildCountry();
  for (int i = 0; i < CompanyAddAddressWidgetProvider::kFieldCount; ++i) {
    InputApp* input = fields_[i];
    const Field which = static_cast<Field>(i);
    InputApp::Options options = input->options();
    const QString error = provider_->error(which);
    const bool enabled = !provider_->locked(which);
    if (options.error == error && options.enabled == enabled) continue;
    options.error = error;
    options.enabled = enabled;
    input->setOptions(options);
  }
  ButtonApp::Options saveOptions = save_->options();
  if (saveOptions.isLoading != provider_->isLoading()) {
    saveOptions.isLoading = provider_->isLoading();
    save_->setOptions(saveOptions);
  }
}

void CompanyAddAddressWidget::openCountries(std::function<void(const CountryOption&)> picked) {
  QLocale::Language language = QLocale(Translations::getCurrentLanguage()).language();
  if (language == QLocale::C) language = QLocale::Portuguese;
  auto* picker = new CountryPickerDialog(
      CountryCatalog::countries(CountryFavorites::list(), language), window());
  picker_ = picker;
  picker->setObjectName(QStringLiteral("companyAddressCountryPicker"));
  picker->setAttribute(Qt::WA_DeleteOnClose);
  connect(picker, &CountryPickerDialog::countryChosen, this,
          [picked = std::move(picked)](const CountryOption& country) {
            if (picked) picked(country);
          });
  picker->open();
}

BottomSheetDialog* CompanyAddAddressWidget::openSheet(
    QWidget* context, CompanyAddAddressWidgetProvider::Deps deps, const Company& prefill,
    double latitude, double longitude, std::function<void(std::optional<Company>)> onSaved) {
  auto widgetRef = std::make_shared<QPointer<CompanyAddAddressWidget>>();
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
  return DynamicBottomSheet::bottomSheet(widget, context, companyAddressText("endereco"), options);
}

}  // namespace zunaro
