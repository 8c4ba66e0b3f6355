#include "widgets/print/printer_bluetooth_register_widget.h"

#include <QLabel>
#include <QVBoxLayout>

#include "provider/printer_bluetooth_register_widget_provider.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/switch_app.h"

namespace zunaro {

// The form parts' names are used inside the functions only: a directive at
// namespace scope reaches every later file of a unity batch.

PrinterBluetoothRegisterWidget::PrinterBluetoothRegisterWidget(
    PrinterBluetoothRegisterWidgetProvider* provider, Feedback* feedback, QWidget* parent)
    : FormFrame(printer_form::printerFrame([provider] { fireAndForget(provider->save()); }),
                parent),
      provider_(provider),
      feedback_(feedback) {
  using namespace printer_form;
  setObjectName(QStringLiteral("printerBluetoothRegisterWidget"));
  provider_->setParent(this);
  QVBoxLayout* column = body();
  column->addWidget(sectionLabel(trText("nome_da_impressora"), this));
  column->addWidget(bodyText(trText("instrucoes_nome_da_impressora"), 14, kGrey, this));
  InputApp::Options nameOptions;
  nameOptions.controller = &provider_->nameController();
  nameOptions.focusNode = &provider_->nameFocus();
  nameOptions.maxLength = 20;
  nameOptions.textCapitalization = InputApp::TextCapitalization::words;
  nameOptions.keyboardType = InputApp::KeyboardType::text;
  name_ = new InputApp(nameOptions, this);
  name_->setObjectName(QStringLiteral("nameField"));
  column->addWidget(name_);

  column->addWidget(sectionLabel(trText("modelo_da_impressao"), this));
  paper_ = optionDropdown(
      trText("modelo"), provider_->paperItems(), provider_->selectedPaper(),
      [this](const std::optional<PrinterOptionItem>& item) { provider_->setSelectedPaper(item); },
      this);
  paper_->setObjectName(QStringLiteral("paperDropdown"));
  column->addWidget(paper_);
  fonts_ = addFontDropdowns(column, provider_->fontSizeItems(),
                            {[this](const std::optional<PrinterOptionItem>& item) {
                               provider_->setSelectedFontSize(item);
                             },
                             [this](const std::optional<PrinterOptionItem>& item) {
                               provider_->setSelectedKitchenFontSize(item);
                             },
                             [this](const std::optional<PrinterOptionItem>& item) {
                               provider_->setSelectedCompanyNameFontSize(item);
                             }},
                            this);
  column->addWidget(labelWithHelp(
      trText("velocidade_de_impressao"),
      [this] { showHelp(feedback_, trText("instrucoes_velocidade_de_impressao")); }, this,
      QStringLiteral("speedHelp")));
  speed_ = optionDropdown(
      trText("velocidade_de_impressao"), provider_->speedItems(), std::nullopt,
      [this](const std::optional<PrinterOptionItem>& item) {
        provider_->setSelectedPrinterSpeed(item);
      },
      this);
  speed_->setObjectName(QStringLiteral("speedDropdown"));
  column->addWidget(speed_);
  column->addWidget(labelWithHelp(
      trText("local_de_impressao"),
      [this] { showHelp(feedback_, trText("instrucoes_local_de_impressao")); }, this,
      QStringLiteral("sectorHelp")));
  sector_ = printer_form::sectorDropdown(
      provider_->printLocale(),
      [this](const std::optional<PrintLocaleEnum>& sector) { provider_->setPrintLocale(sector); },
      this);
  sector_->setObjectName(QStringLiteral("sectorDropdown"));
  column->addWidget(sector_);
  column->addWidget(sectionLabel(trText("cortador_automatico"), this));
  autoCut_ =
      printer_form::autoCutSwitch([this](bool value) { provider_->setHasAutoCut(value); }, this);
  column->addWidget(autoCut_);

  connect(provider_, &NotifierDefault::changed, this, &PrinterBluetoothRegisterWidget::refresh);
  refresh();
}

void PrinterBluetoothRegisterWidget::refresh() {
  using namespace printer_form;
  const PrinterBluetoothRegisterWidgetProvider& p = *provider_;
  InputApp::Options nameOptions = name_->options();
  const QString nameError = p.nameError().value_or(QString());
  if (nameOptions.error != nameError) {
    nameOptions.error = nameError;
    name_->setOptions(nameOptions);
  }
  paper_->setValue(p.selectedPaper());
  fonts_.at(0)->setValue(p.selectedFontSize());
  fonts_.at(1)->setValue(p.selectedKitchenFontSize());
  fonts_.at(2)->setValue(p.selectedCompanyNameFontSize());
  speed_->setValue(p.selectedPrinterSpeed());
  sector_->setValue(p.printLocale());
  autoCut_->setValue(p.hasAutoCut());
  setBusy(p.isLoading());
}

BottomSheetDialog* openPrinterBluetoothRegister(QWidget* context,
                                                PrinterBluetoothRegisterWidgetProvider* provider,
                                                Feedback* feedback) {
  auto* form = new PrinterBluetoothRegisterWidget(provider, feedback);
  BottomSheetOptions options;
  options.cancelable = false;
  options.iconName = QStringLiteral("edit");
  return DynamicBottomSheet::bottomSheet(form, context, printer_form::trText("alterar_nome"),
                                         options);
}

}  // namespace zunaro
