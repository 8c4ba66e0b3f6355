/*
 * Supplies the building blocks the printer forms share: labels with help, dropdowns, the save
 * frame, the scrolling column and the sheet options. A form first calls addPaperAndFonts, which
 * returns a LookFields, then addSectorAndCut, which completes it. After that the show functions
 * can write values into the fields. User changes leave through the LookHandlers callbacks, so
 * nothing here stores a printer's settings.
 */
#include "widgets/print/printer_form_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_scroll_area.h"
#include "widgets/kit/switch_app.h"

namespace zunaro::printer_form {

QLabel* sectionLabel(const QString& text, QWidget* parent) {
  QLabel* label = kitTextLabel(text, 15, 600, kInk, parent);
  label->setWordWrap(true);
  return label;
}

QLabel* bodyText(const QString& text, int size, const QColor& colour, QWidget* parent) {
  QLabel* label = kitTextLabel(text, size, 400, colour, parent);
  label->setWordWrap(true);
  return label;
}

// Puts the label and its help button in one row; `helpName` becomes the button's object name,
// which tells several help buttons in one form apart.
QWidget* labelWithHelp(const QString& text, std::function<void()> onHelp, QWidget* parent,
                       const QString& helpName) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(sectionLabel(text, row));
  KitIconButton::Options help;
  help.symbol = KitIcon::HelpOutline;
  help.size = 20;
  help.padding = 2;
  help.onPressed = std::move(onHelp);
  auto* button = new KitIconButton(help, row);
  button->setObjectName(helpName);
  layout->addWidget(button);
  // Takes up the spare width, so the icon stays next to the text instead of drifting to the far
  // edge.
  layout->addStretch(1);
  return row;
}

void showHelp(Feedback* feedback, const QString& text, const QString& title) {
  // Without a Feedback the help button does nothing.
  if (feedback == nullptr) return;
  AlertOptions options;
  options.title = title;
  options.textAlign = Qt::AlignLeft;
  options.ownText = true;
  // The alert is not waited for, so the click handler returns at once.
  fireAndForget(feedback->alert(text, options));
}

SwitchApp* autoCutSwitch(std::function<void(bool)> onChanged, QWidget* parent) {
  SwitchAppOptions options;
  options.label = Translations::tr("cortador_automatico_descricao");
  options.onChanged = std::move(onChanged);
  auto* toggle = new SwitchApp(options, parent);
  toggle->setObjectName(QStringLiteral("autoCutSwitch"));
  return toggle;
}

// Works on a copy of the button's current options, so only the loading flag changes; when the flag
// already matches, the button is left untouched.
void setButtonLoading(ButtonApp* button, bool loading) {
  if (button->options().isLoading == loading) return;
  ButtonApp::Options options = button->options();
  options.isLoading = loading;
  button->setOptions(options);
}

FormFrameOptions printerFrame(std::function<void()> onSave) {
  FormFrameOptions frame;
  frame.margins = {4, 4, 4, 4};
  frame.buttons = FormButtons::save;
  frame.saveText = Translations::tr("salvar");
  frame.onSave = std::move(onSave);
  return frame;
}

// Call this before adding anything that should sit below the fields, since the scroll area is
// appended to `body` at the moment of the call.
QVBoxLayout* scrolledFields(QVBoxLayout* body, QWidget* parent) {
  auto* scroll = new KitScrollArea(parent);
  scroll->setObjectName(QStringLiteral("printerFormFields"));
  // Tab goes through the fields; the area itself is no stop.
  scroll->setFocusPolicy(Qt::NoFocus);
  auto* fields = new QWidget(scroll);
  auto* column = new QVBoxLayout(fields);
  column->setContentsMargins(0, 0, 0, 0);
  // Copies the spacing of `body`, so fields inside the scroll area are spaced like the rows
  // outside it.
  column->setSpacing(body->spacing());
  scroll->setWidget(fields);
  // setWidget fills the content's background: the sheet shows through.
  fields->setAutoFillBackground(false);
  // With stretch 1 the scroll area takes the spare height, while rows added later without stretch
  // keep their own.
  body->addWidget(scroll, 1);
  return column;
}

BottomSheetOptions printerSheetOptions(const QString& iconName) {
  BottomSheetOptions options;
  options.cancelable = false;
  options.iconName = iconName;
  // The forms scroll their own fields through scrolledFields; a sheet that scrolled as well would
  // carry the buttons out of view.
  options.scrollBody = false;
  options.fitBody = true;
  return options;
}

// An empty `value` is allowed: the closed box then shows `hint` until setValue() gives it an item.
OptionDropdown* optionDropdown(
    const QString& hint, const QList<PrinterOptionItem>& items,
    std::optional<PrinterOptionItem> value,
    std::function<void(const std::optional<PrinterOptionItem>&)> onChanged, QWidget* parent) {
  OptionDropdown::Options options;
  options.value = std::move(value);
  options.items = items;
  options.onChanged = std::move(onChanged);
  options.itemLabel = [](const PrinterOptionItem& item) { return item.label; };
  options.hint = hint;
  options.showSearch = false;
  return new OptionDropdown(options, parent);
}

// The order is a contract: index 0 is the body, 1 the kitchen and 2 the company name, in the
// labels, in `onChanged` and in the list returned. showLook() reads the list by the same indices,
// so a reordering here alone would show one size under another's label.
QList<OptionDropdown*> addFontDropdowns(QBoxLayout* column, const QList<PrinterOptionItem>& items,
                                        const std::array<OptionChanged, 3>& onChanged,
                                        QWidget* parent) {
  const char* labels[] = {"tamanho_da_fonte", "tamanho_da_fonte_para_cozinha",
                          "tamanho_da_fonte_nome_empresa"};
  QList<OptionDropdown*> fonts;
  for (int i = 0; i < 3; ++i) {
    column->addWidget(sectionLabel(Translations::tr(labels[i]), parent));
    // All three share one hint; the section label above each tells them apart. They start empty
    // and get their sizes from showLook().
    OptionDropdown* font = optionDropdown(Translations::tr("tamanho_da_fonte"), items, std::nullopt,
                                          onChanged[i], parent);
    font->setObjectName(QStringLiteral("fontSize%1").arg(i));
    fonts.append(font);
    column->addWidget(font);
  }
  return fonts;
}

SectorDropdown* sectorDropdown(std::optional<PrintLocaleEnum> value,
                               std::function<void(const std::optional<PrintLocaleEnum>&)> onChanged,
                               QWidget* parent) {
  SectorDropdown::Options options;
  options.value = value;
  // The items come from the enum's own list of options, so a sector added there appears here
  // without a change.
  for (PrintLocaleEnum sector : PrintLocaleEnumExtension::getAllOptions()) {
    options.items.append(sector);
  }
  options.onChanged = std::move(onChanged);
  options.itemLabel = [](const PrintLocaleEnum& sector) {
    return PrintLocaleEnumExtension::getDescription(sector);
  };
  options.hint = Translations::tr("local_de_impressao");
  options.showSearch = false;
  return new SectorDropdown(options, parent);
}

// No error and an empty text count as the same. Going from "x" to none sets the options once with
// an empty text; a second call with none finds it equal and returns, so repeated refreshes do not
// disturb the field being typed in.
void showFieldError(InputApp* field, const std::optional<QString>& error) {
  InputApp::Options options = field->options();
  const QString text = error.value_or(QString());
  if (options.error == text) return;
  options.error = text;
  field->setOptions(options);
}

// Only `paper` and `fonts` are set in the result. `sector` and `autoCut` stay null until
// addSectorAndCut runs, which lets a form place fields of its own in between, as the Bluetooth
// form does with the speed.
LookFields addPaperAndFonts(QBoxLayout* column, const QList<PrinterOptionItem>& paperItems,
                            std::optional<PrinterOptionItem> paper,
                            const QList<PrinterOptionItem>& fontItems, const LookHandlers& handlers,
                            QWidget* parent) {
  LookFields look;
  column->addWidget(sectionLabel(Translations::tr("modelo_da_impressao"), parent));
  look.paper = optionDropdown(Translations::tr("modelo"), paperItems, std::move(paper),
                              handlers.paper, parent);
  look.paper->setObjectName(QStringLiteral("paperDropdown"));
  column->addWidget(look.paper);
  look.fonts = addFontDropdowns(column, fontItems, handlers.fonts, parent);
  return look;
}

// Completes the `look` returned by addPaperAndFonts, in place. The sector is shown from the start,
// but the cutter switch gets no value here: it waits for showSectorAndCut.
void addSectorAndCut(QBoxLayout* column, LookFields& look, QWidget* sectorLabel,
                     std::optional<PrintLocaleEnum> sector, const LookHandlers& handlers,
                     QWidget* parent) {
  column->addWidget(sectorLabel);
  look.sector = sectorDropdown(sector, handlers.sector, parent);
  look.sector->setObjectName(QStringLiteral("sectorDropdown"));
  column->addWidget(look.sector);
  column->addWidget(sectionLabel(Translations::tr("cortador_automatico"), parent));
  look.autoCut = autoCutSwitch(handlers.autoCut, parent);
  column->addWidget(look.autoCut);
}

// Both pointers are used unchecked, so this may run only after addSectorAndCut has filled them.
void showSectorAndCut(const LookFields& look, std::optional<PrintLocaleEnum> sector, bool autoCut) {
  look.sector->setValue(sector);
  look.autoCut->setValue(autoCut);
}

// The click handler keeps `feedback` as a plain pointer: it may be null, but otherwise has to
// outlive the label.
QWidget* sectorHelpLabel(Feedback* feedback, QWidget* parent) {
  return labelWithHelp(
      Translations::tr("local_de_impressao"),
      [feedback] { showHelp(feedback, Translations::tr("instrucoes_local_de_impressao")); }, parent,
      QStringLiteral("sectorHelp"));
}

}  // namespace zunaro::printer_form
