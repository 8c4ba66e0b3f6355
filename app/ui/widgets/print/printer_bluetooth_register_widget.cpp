/*
 * Builds the edit form of a saved Bluetooth printer and ties its fields to the holder in both
 * directions. A user's change goes straight into the holder through its setters, and the holder's
 * `changed` signal runs refresh(), which writes the holder's state back into the fields. Saving
 * only starts the holder's save() and does not wait for it; progress comes back through the same
 * signal, as the busy state.
 */
#include "widgets/print/printer_bluetooth_register_widget.h"

#include <QLabel>
#include <QVBoxLayout>

#include "provider/printer_bluetooth_register_widget_provider.h"
#include "translations/translations.h"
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
  // The save, dropdown and cutter callbacks hold the holder as a plain pointer, so it has to live
  // as long as the form; as a child it is deleted with it.
  provider_->setParent(this);
  QVBoxLayout* column = scrolledFields(body(), this);
  column->addWidget(sectionLabel(Translations::tr("nome_da_impressora"), this));
  column->addWidget(bodyText(Translations::tr("instrucoes_nome_da_impressora"), 14, kGrey, this));
  InputApp::Options nameOptions;
  // The field works on the holder's own controller and focus node, by address, so the name needs
  // no change handler here.
  nameOptions.controller = &provider_->name().controller;
  nameOptions.focusNode = &provider_->name().focus;
  nameOptions.maxLength = 20;
  nameOptions.textCapitalization = InputApp::TextCapitalization::words;
  nameOptions.keyboardType = InputApp::KeyboardType::text;
  name_ = new InputApp(nameOptions, this);
  name_->setObjectName(QStringLiteral("nameField"));
  column->addWidget(name_);

  // The holder type is spelled out because the setters are inherited: a pointer to an inherited
  // member has the base class's type, which would clash with the type deduced from `provider_`.
  const LookHandlers handlers = lookHandlers<PrinterLookProvider>(
      provider_, &PrinterBluetoothRegisterWidgetProvider::setSelectedPaper,
      {&PrinterBluetoothRegisterWidgetProvider::setSelectedFontSize,
       &PrinterBluetoothRegisterWidgetProvider::setSelectedKitchenFontSize,
       &PrinterBluetoothRegisterWidgetProvider::setSelectedCompanyNameFontSize},
      &PrinterBluetoothRegisterWidgetProvider::setPrintLocale);
  look_ = addPaperAndFonts(column, *provider_, handlers, this);
  column->addWidget(labelWithHelp(
      Translations::tr("velocidade_de_impressao"),
      [this] { showHelp(feedback_, Translations::tr("instrucoes_velocidade_de_impressao")); }, this,
      QStringLiteral("speedHelp")));
  // Starts with no value and so shows the hint; the refresh() at the end of the constructor puts
  // the holder's speed in.
  speed_ = optionDropdown(
      Translations::tr("velocidade_de_impressao"), provider_->speedItems(), std::nullopt,
      [this](const std::optional<PrinterOptionItem>& item) {
        provider_->setSelectedPrinterSpeed(item);
      },
      this);
  speed_->setObjectName(QStringLiteral("speedDropdown"));
  column->addWidget(speed_);
  // Fills the sector and cutter pointers of `look_`, which addPaperAndFonts left null and
  // refresh() dereferences.
  addSectorAndCut(column, look_, sectorHelpLabel(feedback_, this), provider_->printLocale(),
                  handlers, this);

  connect(provider_, &NotifierDefault::changed, this, &PrinterBluetoothRegisterWidget::refresh);
  // Has to stay last: refresh() uses the name, look and speed fields without null checks.
  refresh();
}

// Runs on every change of the holder, including those its own fields caused. The name error and
// the dropdowns compare with what they show first, so unchanged ones are not rebuilt under the
// user.
void PrinterBluetoothRegisterWidget::refresh() {
  using namespace printer_form;
  PrinterBluetoothRegisterWidgetProvider& p = *provider_;
  showFieldError(name_, p.name().error);
  showLook(look_, p, p.printLocale());
  speed_->setValue(p.selectedPrinterSpeed());
  setBusy(p.isLoading());
}

BottomSheetDialog* openPrinterBluetoothRegister(QWidget* context,
                                                PrinterBluetoothRegisterWidgetProvider* provider,
                                                Feedback* feedback) {
  auto* form = new PrinterBluetoothRegisterWidget(provider, feedback);
  return DynamicBottomSheet::bottomSheet(form, context, Translations::tr("alterar_nome"),
                                         printerSheetOptions(QStringLiteral("edit")));
}

}  // namespace zunaro
