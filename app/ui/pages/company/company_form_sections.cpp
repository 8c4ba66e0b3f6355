/*
 * Builds the parts of the company form that differ between its two modes, plus the document field
 * both share, and keeps them in step with the holder. The add methods append widgets to the form's
 * layout and have to run before the matching refresh: applyDocumentKind and rebuildCountryField
 * for registration, refreshProfile for the profile. The refresh methods run on every change notice
 * of the holder, so most of their steps first compare with what is shown. Taps go straight to the
 * holder, whose next notice brings the result back.
 */
#include "pages/company/company_form_sections.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

#include "provider/company_form_provider.h"
#include "provider/company_business_hours_widget_provider.h"
#include "translations/translations.h"
#include "utils/cep_entry.h"
#include "utils/date_utils_app.h"
#include "utils/document_mask_formatter.h"
#include "utils/fire_and_forget.h"
#include "widgets/company/address_with_map_pin.h"
#include "widgets/company/company_business_hours_widget.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {
namespace {

// A brazilian document: digits only, masked as a CPF or a CNPJ.
void maskAsBrazilian(InputApp::Options& options) {
  // Adds to the options it is given and leaves the existing formatters in place, so a caller that
  // switches kinds has to clear them first.
  options.keyboardType = InputApp::KeyboardType::number;
  options.textCapitalization = InputApp::TextCapitalization::none;
  // The formatter is shared because the options, and the lambda with them, get copied; the copies
  // then work on one formatter.
  auto mask = std::make_shared<DocumentMaskFormatter>();
  // The input hands over plain texts, so the cursor is taken to stand at the end of both.
  options.inputFormatters.append([mask](const QString& before, const QString& after) {
    return mask->formatEditUpdate({before, int(before.size())}, {after, int(after.size())}).text;
  });
}

// The company's one-line address with its CEP shown as the address sheet
// shows it.
QString companyAddressLine(Company company) {
  // Works on its own copy of the company, so the CEP formatted for display never reaches the
  // holder's data. The country code is put in capitals before it is passed on.
  company.cep = CepEntry::shown(company.cep, company.country.toUpper());
  return company.completeAddress();
}

}  // namespace

// Creates no widgets. It keeps a reference to the holder and plain pointers to the rest, so they
// have to outlive this object.
CompanyFormSections::CompanyFormSections(QWidget* screen, CompanyFormProvider& provider, Api* api,
                                         AuthProvider* auth, Feedback* feedback,
                                         FieldTitle fieldTitle)
    : screen_(screen),
      provider_(provider),
      api_(api),
      auth_(auth),
      feedback_(feedback),
      fieldTitle_(std::move(fieldTitle)) {}

// registration ----------------------------------------------------------

void CompanyFormSections::addBanner(QVBoxLayout* form, QWidget* content) {
  // The banner saying why the screen is there.
  auto* banner = new QFrame(content);
  // The style sheet below selects by this name, so the two have to change together. Selecting by
  // name also keeps the background and the rounded corners off the labels inside.
  banner->setObjectName(QStringLiteral("registrationBanner"));
  // "@primary" is no Qt style sheet syntax, so the sheet has to go through KitTheme and not
  // through the widget's own setStyleSheet.
  KitTheme::setStyleSheet(banner, QStringLiteral("#registrationBanner { background: @primary/20; "
                                                 "border-radius: 12px; }"));
  auto* bannerRow = new QHBoxLayout(banner);
  bannerRow->setContentsMargins(16, 14, 16, 14);
  bannerRow->setSpacing(12);
  QLabel* info = kitIconLabel(QStringLiteral("info"), 28, KitThemeColor::primary(), banner);
  bannerRow->addWidget(info, 0, Qt::AlignTop);
  auto* bannerTexts = new QVBoxLayout;
  bannerTexts->setSpacing(4);
  auto* bannerTitle = new QLabel(Translations::tr("cadastrar_empresa"), banner);
  bannerTitle->setTextFormat(Qt::PlainText);
  bannerTitle->setFont(KitPainting::font(16, 700));
  bannerTexts->addWidget(bannerTitle);
  auto* bannerText = new QLabel(Translations::tr("aviso_cadastro_obrigatorio_negocio"), banner);
  bannerText->setObjectName(QStringLiteral("bannerText"));
  bannerText->setTextFormat(Qt::PlainText);
  bannerText->setWordWrap(true);
  bannerText->setFont(KitPainting::font(14));
  bannerTexts->addWidget(bannerText);
  bannerRow->addLayout(bannerTexts, 1);
  form->addWidget(banner);
  form->addSpacing(16);
}

// Leaves an empty slot under the title; the field itself comes with the first rebuildCountryField,
// which needs this slot.
void CompanyFormSections::addCountry(QVBoxLayout* form, QWidget* content) {
  form->addWidget(fieldTitle_("globe", "pais", content, nullptr));
  countrySlot_ = new QVBoxLayout;
  countrySlot_->setContentsMargins(0, 0, 0, 0);
  form->addLayout(countrySlot_);
}

// Shows the flag, two spaces and the name, or the code when the country has no name: code "PT"
// without a name reads as the flag followed by "PT". Without a code the text is empty.
void CompanyFormSections::rebuildCountryField() {
  const CountryOption& country = provider_.selectedCountry();
  const QString shown = country.code.isEmpty()
                            ? QString()
                            : CountryCatalog::flag(country.code) + QStringLiteral("  ") +
                                  (country.name.isEmpty() ? country.code : country.name);
  // Testing the pointer as well lets the first pass create the field even when no country is
  // selected and both texts are empty.
  if (country_ != nullptr && shown == shownCountry_) return;
  shownCountry_ = shown;
  InputClicable::Options options;
  options.hint = Translations::tr("selecioneUmPais");
  // The value stays unset without a country, which leaves the hint as the text to show.
  if (!shown.isEmpty()) options.value = shown;
  options.onTap = [holder = QPointer<CompanyFormProvider>(&provider_)] {
    if (holder) fireAndForget(holder->openCountryPicker());
  };
  auto* field = new InputClicable(std::move(options), screen_);
  field->setObjectName(QStringLiteral("countryField"));
  if (country_ != nullptr) {
    // The old field may be the one whose tap led here, so it is swapped out of the layout now and
    // deleted later from the event loop.
    countrySlot_->replaceWidget(country_, field);
    country_->deleteLater();
  } else {
    countrySlot_->addWidget(field);
  }
  country_ = field;
}

// Both modes edit the holder's document controller. Registration gets a bare input whose rules are
// set later; the profile gets a masked input inside a box of its own.
void CompanyFormSections::addDocument(QVBoxLayout* form, QWidget* content) {
  InputApp::Options document;
  document.controller = &provider_.document().controller;
  if (provider_.mode() == CompanyFormProvider::Mode::registration) {
    // Its title and rules follow the phone's country (applyDocumentKind).
    form->addWidget(fieldTitle_("badge", nullptr, content, &documentLabel_));
    documentLabel_->setObjectName(QStringLiteral("documentLabel"));
    document.focusNode = &provider_.document().focus;
    document.textInputAction = InputApp::TextInputAction::done;
    document_ = new InputApp(document, content);
    document_->setObjectName(QStringLiteral("documentInput"));
    form->addWidget(document_);
    return;
  }
  // The profile asks for a Brazilian company's document only.
  documentBox_ = new QWidget(content);
  auto* documentColumn = new QVBoxLayout(documentBox_);
  documentColumn->setContentsMargins(0, 0, 0, 0);
  documentColumn->setSpacing(4);
  documentColumn->addWidget(fieldTitle_(nullptr, "cnpj_ou_cpf", documentBox_, nullptr));
  maskAsBrazilian(document);
  document_ = new InputApp(document, documentBox_);
  document_->setObjectName(QStringLiteral("documentInput"));
  documentColumn->addWidget(document_);
  form->addWidget(documentBox_);
}

// Switches the input between the masked Brazilian document and a free one. It needs the label and
// input made by addDocument in registration mode, and does nothing while the kind stays the same.
void CompanyFormSections::applyDocumentKind() {
  const bool brazilian = provider_.documentIsBrazilian();
  if (documentBrazilian_ == brazilian) return;
  documentBrazilian_ = brazilian;
  documentLabel_->setText(Translations::tr(brazilian ? "cnpj_ou_cpf" : "documento_identificacao"));
  InputApp::Options options = document_->options();
  // Formatters are appended, so without this the previous kind's would stay active: after a switch
  // away from Brazil the mask would go on reshaping a foreign document.
  options.inputFormatters.clear();
  if (brazilian) {
    maskAsBrazilian(options);
    // Removes the limit a foreign document may have set; otherwise it would still apply after
    // switching back.
    options.maxLength.reset();
  } else {
    // Any identity document, in capitals; what is already typed stays.
    options.keyboardType = InputApp::KeyboardType::text;
    options.textCapitalization = InputApp::TextCapitalization::characters;
    options.maxLength = CompanyFormProvider::kForeignDocumentLength;
    options.inputFormatters.append(
        [](const QString&, const QString& after) { return after.toUpper(); });
  }
  document_->setOptions(options);
}

// profile ---------------------------------------------------------------

void CompanyFormSections::addProfileSections(QVBoxLayout* form, QWidget* content) {
  CompanyFormProvider* holder = &provider_;
  form->addWidget(fieldTitle_(nullptr, "endereco", content, nullptr));
  // Both coordinates have to be set for the row to count as having a map position; refreshProfile
  // repeats the same test.
  address_ = new AddressWithMapPin(
      companyAddressLine(provider_.company()),
      provider_.company().latitude && provider_.company().longitude,
      [holder] { fireAndForget(holder->pickLocationOnMap()); }, content);
  form->addWidget(address_);

  Feedback* feedback = feedback_;
  form->addWidget(form_parts::labelWithHelp(
      Translations::tr("fuso_horario"),
      [feedback] {
        if (feedback != nullptr) {
          fireAndForget(feedback->alert(Translations::tr("fuso_horario_descricao")));
        }
      },
      content));
  auto* zoneRow = new QHBoxLayout;
  zoneRow->setSpacing(8);
  InputApp::Options zone;
  // The zone is for display only: the input is disabled and its text starts empty, to be written
  // by refreshProfile. It therefore has a controller of its own and not one of the holder's.
  zone.controller = new TextEditingController(QString(), screen_);
  zone.enabled = false;
  timezone_ = new InputApp(zone, content);
  timezone_->setObjectName(QStringLiteral("timezoneInput"));
  zoneRow->addWidget(timezone_, 1);
  KitIconButton::Options refreshZone;
  refreshZone.symbol = KitIcon::Refresh;
  refreshZone.size = 24;
  refreshZone.padding = 9;
  // Asks the holder to read the system's zone again; the input changes with the holder's next
  // notice.
  refreshZone.onPressed = [holder] { holder->loadSystemTimezone(); };
  refreshTimezone_ = new KitIconButton(refreshZone, content);
  refreshTimezone_->setObjectName(QStringLiteral("timezoneRefresh"));
  refreshTimezone_->setFixedSize(42, 42);
  zoneRow->addWidget(refreshTimezone_);
  form->addLayout(zoneRow);

  form->addWidget(form_parts::labelWithHelp(
      Translations::tr("mensagem_informativa_cardapio"),
      [feedback] {
        if (feedback == nullptr) return;
        AlertOptions options;
        options.title = Translations::tr("titulo_mensagem_informativa_cardapio");
        fireAndForget(feedback->alert(Translations::tr("descricao_mensagem_informativa_cardapio"),
                                      std::move(options)));
      },
      content));
  InputApp::Options message;
  // The message is edited directly in the holder's controller, which is why refreshProfile has no
  // step for it.
  message.controller = &provider_.messageController();
  message.textCapitalization = InputApp::TextCapitalization::words;
  message_ = new InputApp(message, content);
  message_->setObjectName(QStringLiteral("messageInput"));
  form->addWidget(message_);
}

// The company's hours are read once, here. Later notices of the form's holder do not reach this
// widget, which works through a provider of its own.
void CompanyFormSections::addHours(QVBoxLayout* form, QWidget* content) {
  CompanyBusinessHoursWidgetProvider::Deps hoursDeps;
  hoursDeps.api = api_;
  hoursDeps.auth = auth_;
  hoursDeps.feedback = feedback_;
  QPointer<QWidget> self(screen_);
  // The callback can be called after the screen is gone; it then opens nothing and onSave is not
  // called.
  hoursDeps.openSheet = [self](int day, std::function<void(CompanyBusinessHour)> onSave) {
    if (self) CompanyBusinessHoursWidget::openSheet(self, day, std::move(onSave));
  };
  hours_ = new CompanyBusinessHoursWidget(
      new CompanyBusinessHoursWidgetProvider(provider_.company().hours, std::move(hoursDeps)),
      content);
  form->addWidget(hours_);
  form->addSpacing(20);
}

// Needs the widgets of addDocument and addProfileSections, both built in profile mode. The address
// is written on every notice, so a new map position shows without further calls.
void CompanyFormSections::refreshProfile() {
  documentBox_->setVisible(provider_.showDocument());
  const Company& company = provider_.company();
  address_->setAddress(companyAddressLine(company), company.latitude && company.longitude);
  const QString zone = DateUtilsApp::formatTimezoneOffset(provider_.systemTimezone());
  // Writing the text only when it differs spares the controller a change on notices that leave the
  // zone as it was.
  if (timezone_->options().controller->text() != zone) {
    timezone_->options().controller->setText(zone);
  }
}

}  // namespace zunaro
