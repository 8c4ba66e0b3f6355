/*
 * Builds the form that configures a local printer and opens it in a bottom sheet. The provider
 * holds the state: the controls write to it through its setters and its text controller, its
 * changed signal leads to refresh, and refresh brings the look controls and both buttons in line
 * with it. Testing and saving are operations of the provider, and the buttons start neither while
 * it is loading.
 */
#include "widgets/print/configure_local_printer_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "provider/configure_local_printer_widget_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/switch_app.h"

namespace zunaro {

using namespace printer_form;

namespace {

FormFrameOptions localPrinterFrame() {
  FormFrameOptions frame;
  frame.margins = {4, 4, 4, 4};
  // The constructor adds its own test and save pair, so the frame is asked for none.
  frame.buttons = FormButtons::none;
  return frame;
}

}  // namespace

ConfigureLocalPrinterWidget::ConfigureLocalPrinterWidget(
    ConfigureLocalPrinterWidgetProvider* provider, QWidget* parent)
    : FormFrame(localPrinterFrame(), parent), provider_(provider) {
  setObjectName(QStringLiteral("configureLocalPrinterWidget"));
  // The form now owns the provider and deletes it with itself, so the caller must not delete it or
  // use it after the form is gone. It must not be null, as it is used right away.
  provider_->setParent(this);
  QVBoxLayout* column = scrolledFields(body(), this);
  column->addWidget(sectionLabel(Translations::tr("nome_da_impressora"), this));
  auto* box = new QWidget(this);
  box->setObjectName(QStringLiteral("systemNameBox"));
  box->setAttribute(Qt::WA_StyledBackground, true);
  // The selector names the box, which keeps the rule off the labels inside it.
  box->setStyleSheet(QStringLiteral("#systemNameBox{background:#EEEEEE;border-radius:12px;}"));
  auto* boxRow = new QHBoxLayout(box);
  boxRow->setContentsMargins(14, 12, 14, 12);
  boxRow->addWidget(kitIconLabel(QStringLiteral("print"), 20, kGrey, box));
  // Set once and not editable; refresh leaves it as it is.
  systemName_ = kitTextLabel(provider_->printerName(), 15, 500, kInk, box);
  systemName_->setObjectName(QStringLiteral("systemName"));
  boxRow->addWidget(systemName_, 1);
  column->addWidget(box);

  column->addWidget(sectionLabel(Translations::tr("nome_personalizado"), this));
  InputApp::Options nameOptions;
  // The field edits the provider's own controller, so no handler here has to copy the typed name
  // across.
  nameOptions.controller = &provider_->customNameController();
  nameOptions.hint = provider_->printerName();
  nameOptions.maxLength = 40;
  nameOptions.keyboardType = InputApp::KeyboardType::name;
  nameOptions.textInputAction = InputApp::TextInputAction::next;
  customName_ = new InputApp(nameOptions, this);
  customName_->setObjectName(QStringLiteral("customNameField"));
  column->addWidget(customName_);

  // The three font setters go by position: general, kitchen, company name. Swapping two would
  // compile and change the wrong size.
  const LookHandlers handlers =
      lookHandlers(provider_, &ConfigureLocalPrinterWidgetProvider::setModel,
                   {&ConfigureLocalPrinterWidgetProvider::setFontSize,
                    &ConfigureLocalPrinterWidgetProvider::setKitchenFontSize,
                    &ConfigureLocalPrinterWidgetProvider::setCompanyNameFontSize},
                   &ConfigureLocalPrinterWidgetProvider::setPrintLocale);
  // look_ has to be assigned before addSectorAndCut, which works on it.
  look_ = addPaperAndFonts(column, *provider_, handlers, this);
  addSectorAndCut(column, look_, sectionLabel(Translations::tr("local_de_impressao"), this),
                  provider_->printLocale(), handlers, this);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(12);
  ButtonApp::Options testOptions;
  testOptions.text = Translations::tr("testar");
  testOptions.themeFill = ButtonApp::Options::ThemeFill::secondary;
  testOptions.icon = KitPainting::icon(QStringLiteral("print"));
  testOptions.iconSize = 22;
  testOptions.onPressed = [this] {
    // A press while the provider is loading is dropped, not kept for later.
    if (provider_->isLoading()) return;
    fireAndForget(provider_->testPrinter());
  };
  test_ = new ButtonApp(testOptions, this);
  test_->setObjectName(QStringLiteral("testButton"));
  buttons->addWidget(test_, 1);
  ButtonApp::Options saveOptions;
  saveOptions.text = Translations::tr("salvar");
  saveOptions.onPressed = [this] {
    if (provider_->isLoading()) return;
    fireAndForget(provider_->save());
  };
  save_ = new ButtonApp(saveOptions, this);
  save_->setObjectName(QStringLiteral("saveButton"));
  buttons->addWidget(save_, 1);
  // Added to the form's body rather than to the column of fields, so the buttons are laid out
  // after that column and not within it.
  body()->addLayout(buttons);

  // The signal reports later changes only, so refresh is also called once by hand to show the
  // state the provider already has.
  connect(provider_, &NotifierDefault::changed, this, &ConfigureLocalPrinterWidget::refresh);
  refresh();
}

void ConfigureLocalPrinterWidget::refresh() {
  const ConfigureLocalPrinterWidgetProvider& p = *provider_;
  showLook(look_, p, p.printLocale());
  // Both buttons follow the one loading flag, so they show progress together whichever was
  // pressed.
  setButtonLoading(test_, p.isLoading());
  setButtonLoading(save_, p.isLoading());
}

BottomSheetDialog* openConfigureLocalPrinter(QWidget* context,
                                             ConfigureLocalPrinterWidgetProvider* provider) {
  // Created without a parent and passed on to the sheet. From here the provider belongs to the
  // form, so each call needs a provider of its own.
  auto* form = new ConfigureLocalPrinterWidget(provider);
  return DynamicBottomSheet::bottomSheet(form, context,
                                         Translations::tr("adicionar_impressora_local"),
                                         printerSheetOptions(QStringLiteral("print")));
}

}  // namespace zunaro
