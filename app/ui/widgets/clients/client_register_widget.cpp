/*
 * Builds the form for a client's data over a provider that holds the texts, flags and errors. The
 * name, email, document and credit limit fields edit the provider's text controllers directly; the
 * phone field has a controller of its own and converts between laid-out text and plain digits.
 * Switches and the country picker call the provider's setters, and refresh brings the provider's
 * state back into the widgets.
 */
#include "widgets/clients/client_register_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <memory>

#include "provider/client_register_widget_provider.h"
#include "translations/translations.h"
#include "utils/country_catalog.h"
#include "utils/currency_input_mask.h"
#include "utils/document_mask_formatter.h"
#include "utils/fire_and_forget.h"
#include "utils/phone/phone_countries.h"
#include "utils/phone/phone_numbers.h"
#include "utils/phone/phone_text.h"
#include "utils/text_editing_controller.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/country_picker_dialog.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_formatter_validator.h"
#include "widgets/kit/switch_app.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {
namespace {

namespace form = form_parts;

// A filled "salvar" under the fields that only greys while saving.
FormFrameOptions clientFrame(ClientRegisterWidgetProvider* provider) {
  FormFrameOptions frame;
  frame.margins = {4, 4, 4, 4};
  frame.spacing = 8;
  frame.buttons = FormButtons::save;
  // Capturing the plain pointer works because the constructor makes the provider a child of the
  // form, so it lives as long as the save button can be pressed.
  frame.onSave = [provider] { fireAndForget(provider->save()); };
  frame.busyDots = false;
  return frame;
}

// For "BR" this gives the flag followed by "BR  +55".
QString countryCaption(const QString& iso) {
  return CountryCatalog::flag(iso) + u' ' + iso + QStringLiteral("  +") +
         PhoneCountries::dialCodeOf(iso);
}

}  // namespace

ClientRegisterWidget::ClientRegisterWidget(ClientRegisterWidgetProvider* provider, QWidget* parent)
    : FormFrame(clientFrame(provider), parent), provider_(provider) {
  setObjectName(QStringLiteral("clientRegister"));
  // The form takes the provider over; it is deleted along with the form's other children.
  provider->setParent(this);
  setMinimumWidth(520);
  QVBoxLayout* column = body();

  InputApp::Options nameOptions;
  nameOptions.controller = &provider->name().controller;
  nameOptions.focusNode = &provider->name().focus;
  nameOptions.maxLength = 45;
  nameOptions.textCapitalization = InputApp::TextCapitalization::sentences;
  nameOptions.textInputAction = InputApp::TextInputAction::next;
  name_ = addTitledInput(
      column, form::sectionLabel(Translations::tr("nome_completo") + QStringLiteral(" *"), this),
      nameOptions, QStringLiteral("nameField"));

  column->addWidget(form::sectionLabel(Translations::tr("celularWhatsapp"), this));
  column->addWidget(form::text(Translations::tr("cadastroMesasDeixeTelefoneVazio"), 13, 400,
                               QColor::fromRgba(0xFF8A8A8A), this));
  auto* phoneRow = new QHBoxLayout;
  phoneRow->setSpacing(8);
  country_ = form::button(QString(), form::ButtonKind::outlined, this);
  country_->setObjectName(QStringLiteral("phoneCountry"));
  country_->setMinimumWidth(130);
  // Tab goes from the name straight to the number; the country is changed
  // with the mouse, rarely.
  country_->setFocusPolicy(Qt::ClickFocus);
  connect(country_, &QPushButton::clicked, this, &ClientRegisterWidget::openCountries);
  phoneRow->addWidget(country_, 0, Qt::AlignTop);
  // The field shows the number laid out ("(11) 98765-4321") while the form
  // keeps and sends its digits alone.
  InputApp::Options phoneOptions;
  phoneOptions.controller = new TextEditingController(QString(), this);
  phoneOptions.keyboardType = InputApp::KeyboardType::number;
  phoneOptions.inputFormatters.append(
      phoneInputFormatter([provider = QPointer<ClientRegisterWidgetProvider>(provider)] {
        return provider ? provider->phoneCountry() : QStringLiteral("BR");
      }));
  phoneOptions.refusedInputError = InputApp::numberRefusal();
  phoneOptions.onChanged = [this](const QString& shown) {
    // Setting the digits makes the provider's controller emit textChanged, and the handler
    // connected below would then rewrite the field in the middle of typing. The flag holds that
    // off and is restored on leaving, whichever way the function ends. Typing "(11) 98765-4321"
    // stores "11987654321".
    const QScopedValueRollback typing(phoneTyped_, true);
    provider_->phoneNumberController().setText(PhoneNumbers::digitsOf(shown));
  };
  phone_ = new InputApp(phoneOptions, this);
  phone_->setObjectName(QStringLiteral("phoneField"));
  phoneRow->addWidget(phone_, 1);
  column->addLayout(phoneRow);
  // Handles digits that change from elsewhere than this field, such as a number set by the
  // provider.
  connect(&provider->phoneNumberController(), &TextEditingController::textChanged, this, [this] {
    if (!phoneTyped_) showPhone();
  });
  // The controller began empty, and a number the provider already holds has raised no signal here,
  // so it is laid out once by hand.
  showPhone();

  InputApp::Options emailOptions;
  emailOptions.controller = &provider->email().controller;
  emailOptions.focusNode = &provider->email().focus;
  emailOptions.keyboardType = InputApp::KeyboardType::emailAddress;
  emailOptions.textCapitalization = InputApp::TextCapitalization::none;
  emailOptions.maxLength = 100;
  email_ = addTitledInput(column, form::sectionLabel(Translations::tr("email"), this), emailOptions,
                          QStringLiteral("emailField"));

  InputApp::Options documentOptions;
  documentOptions.controller = &provider->document().controller;
  documentOptions.focusNode = &provider->document().focus;
  documentOptions.keyboardType = InputApp::KeyboardType::number;
  document_ = addTitledInput(column, form::sectionLabel(Translations::tr("cnpj_ou_cpf"), this),
                             documentOptions, QStringLiteral("documentField"));
  // Set to the opposite of the wanted state so that applyDocumentMask sees a difference. With
  // equal values its early return would leave the field without its formatter and maximum length.
  documentMasked_ = !provider->documentMasked();  // applied below
  applyDocumentMask();

  acceptOrder_ =
      addSwitch("aceitarPedidos", "descricaoBloqueioPedido", "permitirPedidoCliente",
                &ClientRegisterWidgetProvider::setAcceptOrder, QStringLiteral("acceptOrderSwitch"));
  allowCredit_ =
      addSwitch("permitir_fiado", "descricao_permitir_fiado", "permitir_cliente_comprar_fiado",
                &ClientRegisterWidgetProvider::setAllowCredit, QStringLiteral("allowCreditSwitch"));

  // One container for the label, hint and field lets refresh show or hide the credit limit as a
  // whole. Hiding does not clear the text, so a limit typed earlier is still there when credit is
  // allowed again.
  creditBlock_ = new QWidget(this);
  auto* credit = new QVBoxLayout(creditBlock_);
  credit->setContentsMargins(0, 0, 0, 0);
  credit->setSpacing(6);
  credit->addWidget(form::labelWithHelp(
      Translations::tr("limite_de_credito"), [this] { help("descricao_limite_credito"); },
      creditBlock_));
  credit->addWidget(form::text(Translations::tr("deixe_vazio_sem_limite"), 13, 400,
                               QColor::fromRgba(0xFF8A8A8A), creditBlock_));
  InputApp::Options limitOptions;
  limitOptions.controller = &provider->creditLimitController();
  limitOptions.keyboardType = InputApp::KeyboardType::number;
  // The '#' in the translated hint marks the place of the currency symbol.
  limitOptions.hint =
      Translations::tr("placeholder_valor").replace(u'#', CurrencyInputMask::getCurrencySymbol());
  limitOptions.inputFormatters.append(moneyInputFormatter());
  creditLimit_ = new InputApp(limitOptions, creditBlock_);
  creditLimit_->setObjectName(QStringLiteral("creditLimitField"));
  credit->addWidget(creditLimit_);
  column->addWidget(creditBlock_);

  saveButton()->setObjectName(QStringLiteral("saveClient"));
  column->addSpacing(6);

  // Follows the provider only once the widgets exist, since refresh uses nearly all of them
  // without null checks.
  holderLink_.follow(this, provider, &ClientRegisterWidget::refresh);
}

// Adds a titled switch at the end of the body, so the order of calls is the order on screen. The
// setter comes as a member pointer, which lets one handler serve different flags. `helpKey` is
// kept as a bare pointer for later clicks and has to outlive the form, as a string literal does.
SwitchApp* ClientRegisterWidget::addSwitch(const char* titleKey, const char* helpKey,
                                           const char* labelKey,
                                           void (ClientRegisterWidgetProvider::*set)(bool),
                                           const QString& name) {
  body()->addWidget(form::labelWithHelp(
      Translations::tr(titleKey), [this, helpKey] { help(helpKey); }, this));
  SwitchAppOptions options;
  options.label = Translations::tr(labelKey);
  options.onChanged = [this, set](bool value) { (provider_->*set)(value); };
  auto* toggle = new SwitchApp(options, this);
  toggle->setObjectName(name);
  body()->addWidget(toggle);
  return toggle;
}

void ClientRegisterWidget::help(const char* key) {
  provider_->showHelp(Translations::tr(key));
}

// Called on each refresh, so it touches the field only when the masked state differs from the one
// last applied. A new maximum length alone, with the mask unchanged, is therefore not picked up.
void ClientRegisterWidget::applyDocumentMask() {
  const bool masked = provider_->documentMasked();
  if (masked == documentMasked_) return;
  documentMasked_ = masked;
  // Starting from the field's present options keeps its controller, focus node and keyboard type.
  // The formatters are cleared first, or switching the mask off would leave it in place and
  // switching it on again would add a second one.
  InputApp::Options options = document_->options();
  options.inputFormatters.clear();
  options.maxLength = provider_->documentMaxLength();
  if (masked) {
    options.inputFormatters.append(textInputFormatter(std::make_shared<DocumentMaskFormatter>()));
  }
  document_->setOptions(options);
}

CountryPickerDialog* ClientRegisterWidget::countryPicker() const {
  return picker_;
}

void ClientRegisterWidget::openCountries() {
  QList<CountryOption> countries;
  const QLocale::Language language = QLocale().language();
  for (const PhoneCountry& country : PhoneCountries::offered()) {
    CountryOption option = CountryCatalog::find(country.iso, language);
    // A country the catalogue does not know comes back without a code; its ISO code is filled in
    // so that choosing it still gives setPhoneCountry something to work with.
    if (option.code.isEmpty()) option.code = country.iso;
    countries.append(option);
  }
  auto* picker = new CountryPickerDialog(countries, window());
  picker_ = picker;
  picker->setObjectName(QStringLiteral("phoneCountryPicker"));
  // A new picker is made for each opening and deletes itself on closing, otherwise they would
  // gather under the window.
  picker->setAttribute(Qt::WA_DeleteOnClose);
  connect(picker, &CountryPickerDialog::countryChosen, this,
          [this](const CountryOption& country) { provider_->setPhoneCountry(country.code); });
  // open() returns at once; the choice arrives later through countryChosen, and closing without
  // one leaves the country as it was.
  picker->open();
}

void ClientRegisterWidget::showPhone() {
  // A stored or given number laid out for its country; the layout of what
  // was typed already is the same, so typing is left as it is.
  const QString shown =
      PhoneText::typing(provider_->phoneCountry(), provider_->phoneNumberController().text());
  TextEditingController* field = phone_->options().controller;
  if (field->text() != shown) field->setText(shown);
}

void ClientRegisterWidget::refresh() {
  // The button was created without a caption and gets it here, also after a new country is picked.
  country_->setText(countryCaption(provider_->phoneCountry()));
  // After a change of country the digits stay the same, but their layout may not, so they are laid
  // out again.
  showPhone();
  name_->setError(provider_->name().error);
  email_->setError(provider_->email().error);
  applyDocumentMask();
  acceptOrder_->setValue(provider_->acceptOrder());
  allowCredit_->setValue(provider_->allowCredit());
  // The limit is only of use while credit is allowed, so its block follows the switch above it.
  creditBlock_->setVisible(provider_->allowCredit());
  setBusy(provider_->isLoading());
}

}  // namespace zunaro
