#include "widgets/clients/client_add_address_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/clients/client_addresses_list_widget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/country_picker_dialog.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/input_app.h"
#include "widgets/payments/payment_form_parts.h"

namespace zunaro {
namespace {

namespace form = payment_form;
using Field = ClientAddAddressWidgetProvider::Field;

QString addTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

QString addressCountryText(const CountryOption& country) {
  return CountryCatalog::flag(country.code) + QStringLiteral(" - ") + country.name;
}

}  // namespace

ClientAddAddressWidget::ClientAddAddressWidget(ClientAddAddressWidgetProvider* provider,
                                               QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("clientAddAddress"));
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
      {Field::description, "descricao", "descriptionField", 50},
      {Field::cep, "cep", "cepField", 10},
      {Field::state, "estado", "stateField", 20},
      {Field::city, "cidade", "cityField", 255},
      {Field::neighborhood, "bairro", "neighborhoodField", 255},
      {Field::street, "rua", "streetField", 255},
      {Field::number, "numero", "numberField", 10},
      {Field::complement, "complemento", "complementField", 45},
  };
  QWidget* boxes[8]{};
  for (const FieldRow& entry : fieldRows) {
    InputApp::Options options;
    options.controller = &provider_->controller(entry.field);
    options.focusNode = &provider_->focus(entry.field);
    options.maxLength = entry.maxLength;
    options.textInputAction = entry.field == Field::complement ? InputApp::TextInputAction::done
                                                               : InputApp::TextInputAction::next;
    if (entry.field == Field::complement) {
      options.onSubmitted = [this](const QString&) { fireAndForget(provider_->save()); };
    }
    if (entry.field == Field::cep) options.keyboardType = InputApp::KeyboardType::number;
    if (entry.field == Field::state) {
      options.textCapitalization = InputApp::TextCapitalization::characters;
    }
    auto* input = new InputApp(options, this);
    input->setObjectName(QString::fromLatin1(entry.name));
    fields_[int(entry.field)] = input;
    auto* box = new QWidget(this);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->setSpacing(4);
    boxColumn->addWidget(form::sectionLabel(addTr(entry.label), box));
    boxColumn->addWidget(input);
    boxes[int(entry.field)] = box;
  }
  column->addWidget(boxes[int(Field::description)]);
  column->addWidget(form::sectionLabel(addTr("pais"), this));
  country_ = form::button(QString(), form::ButtonKind::outlined, this);
  country_->setObjectName(QStringLiteral("countryField"));
  connect(country_, &QPushButton::clicked, this, [this] { provider_->openCountryPicker(); });
  column->addWidget(country_);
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
  column->addWidget(boxes[int(Field::complement)]);

  ButtonApp::Options saveOptions;
  saveOptions.text = addTr("salvar");
  saveOptions.onPressed = [this] { fireAndForget(provider_->save()); };
  save_ = new ButtonApp(saveOptions, this);
  save_->setObjectName(QStringLiteral("addressSave"));
  column->addSpacing(8);
  column->addWidget(save_);
  column->addStretch(1);

  connect(provider_, &NotifierDefault::changed, this, &ClientAddAddressWidget::refresh);
  refresh();
}

ClientAddAddressWidget::~ClientAddAddressWidget() {
  provider_->dispose();
}

void ClientAddAddressWidget::refresh() {
  country_->setText(addressCountryText(provider_->country()));
  for (int i = 0; i < 8; ++i) {
    InputApp* input = fields_[i];
    const Field which = static_cast<Field>(i);
    InputApp::Options options = input->options();
    const QString error = which == Field::complement ? QString() : provider_->error(which);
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

void ClientAddAddressWidget::openCountries(std::function<void(const CountryOption&)> picked) {
  auto* picker =
      new CountryPickerDialog(CountryCatalog::countries({}, QLocale().language()), window());
  picker_ = picker;
  picker->setObjectName(QStringLiteral("addressCountryPicker"));
  picker->setAttribute(Qt::WA_DeleteOnClose);
  connect(picker, &CountryPickerDialog::countryChosen, this,
          [picked = std::move(picked)](const CountryOption& country) {
            if (picked) picked(country);
          });
  picker->open();
}

BottomSheetDialog* ClientAddAddressWidget::openSheet(
    QWidget* context, ClientAddressDeps deps, const Client& client,
    std::function<void(std::optional<ClientAddress>)> onAdded) {
  auto sheetRef = std::make_shared<QPointer<BottomSheetDialog>>();
  auto widgetRef = std::make_shared<QPointer<ClientAddAddressWidget>>();
  ClientAddAddressWidgetProvider::Deps providerDeps;
  providerDeps.api = deps.api;
  providerDeps.feedback = deps.feedback;
  providerDeps.pickCountry = [widgetRef](std::function<void(const CountryOption&)> picked) {
    if (*widgetRef) (*widgetRef)->openCountries(std::move(picked));
  };
  auto* provider = new ClientAddAddressWidgetProvider(
      client,
      [sheetRef, onAdded = std::move(onAdded)](std::optional<ClientAddress> stored) {
        if (onAdded) onAdded(std::move(stored));
        if (*sheetRef) (*sheetRef)->accept();
      },
      std::move(providerDeps));
  auto* widget = new ClientAddAddressWidget(provider);
  *widgetRef = widget;
  BottomSheetOptions options;
  options.cancelable = false;
  options.iconName = QStringLiteral("location");
  BottomSheetDialog* sheet =
      DynamicBottomSheet::bottomSheet(widget, context, addTr("cadastroEnderecos"), options);
  *sheetRef = sheet;
  return sheet;
}

}  // namespace zunaro
