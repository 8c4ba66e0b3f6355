/*
 * Supplies the labels, input options, buttons and dialog shells that the money widgets are put
 * together from. The functions keep no state: the field helpers return options by value, from
 * which the caller builds or updates an InputApp, and the column helpers return a layout for the
 * caller to go on filling. showError() and showLoading() carry a provider's state into widgets
 * that already exist. customDialog() and sheet() come last, wrapping content that is already
 * built.
 */
#include "widgets/order_money/order_money_parts.h"

#include <QFrame>
#include <QVBoxLayout>

#include <memory>

#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/text_editing_controller.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/kit_default_button.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/toolbar_modal.h"

namespace zunaro::order_money {

// The color is fixed, so these labels keep the same dark grey whatever the theme.
KitText* text(const QString& value, double size, int weight, QWidget* parent) {
  KitText::Options options;
  options.style.size = size;
  options.style.weight = weight;
  options.style.color = QColor::fromRgba(0xFF232323);
  auto* label = new KitText(value, options, parent);
  return label;
}

// The submit handler keeps the bare focus pointer, so it must not be null and has to outlive the
// field that uses these options. No input formatter is set here; callers append their own.
InputApp::Options numberField(TextEditingController* controller, FocusNode* focus, int maxLength) {
  InputApp::Options options;
  options.controller = controller;
  options.focusNode = focus;
  options.keyboardType = InputApp::KeyboardType::number;
  options.textInputAction = InputApp::TextInputAction::next;
  options.maxLength = maxLength;
  options.onSubmitted = [focus](const QString&) { focus->nextFocus(); };
  return options;
}

InputApp::Options moneyField(TextEditingController* controller, FocusNode* focus, int maxLength) {
  InputApp::Options options = numberField(controller, focus, maxLength);
  // The translated placeholder marks the place of the currency symbol with '#', and each '#' in it
  // is replaced.
  options.hint = Translations::tr("placeholder_valor")
                     .replace(QLatin1Char('#'), CurrencyInputMask::getCurrencySymbol());
  // Options get copied, for instance in showError(). Through the shared pointer all copies of the
  // formatter use one mask, which lives as long as the last of them.
  auto mask = std::make_shared<CurrencyInputMask>();
  options.inputFormatters.append([mask](const QString& before, const QString& after) {
    // Each text is passed along with its own length, so "123" goes in with 3. Only the text of the
    // result is used.
    return mask->formatEditUpdate({before, int(before.size())}, {after, int(after.size())}).text;
  });
  return options;
}

// Made to be called on each refresh: a null field or an unchanged error returns before
// setOptions(). Otherwise the current options are copied and one value is changed, which keeps the
// controller, the formatters and the rest as they were.
void showError(InputApp* field, const QString& error) {
  if (!field || field->options().error == error) return;
  InputApp::Options options = field->options();
  options.error = error;
  field->setOptions(std::move(options));
}

// Constructing the layout with the sheet installs it there, so the sheet must not have a layout
// yet. The caller appends its own rows to the returned one.
QVBoxLayout* sheetColumn(QWidget* sheet, const QString& title, const QString& instructions) {
  auto* layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(text(title, 15, 600, sheet));
  layout->addWidget(text(instructions, 14, 400, sheet));
  return layout;
}

// Like sheetColumn(), installs the layout on the widget it is given, which must not have one yet;
// here the column brings its own margins. What the caller adds next lands right under the label.
QVBoxLayout* dialogColumn(QWidget* dialog, const QString& title, const QString& instructions,
                          const QString& label) {
  auto* layout = new QVBoxLayout(dialog);
  layout->setContentsMargins(24, 18, 24, 20);
  layout->setSpacing(10);
  layout->addWidget(text(title, 18, 700, dialog));
  layout->addWidget(text(instructions, 14, 400, dialog));
  layout->addSpacing(4);
  layout->addWidget(text(label, 15, 600, dialog));
  return layout;
}

// Places the button itself, unlike actionButton(), so the caller must not add it to a layout
// again. Call it after the other rows, since it appends at the end.
ButtonApp* addSaveButton(QVBoxLayout* column, std::function<void()> save, QWidget* parent) {
  column->addSpacing(8);
  ButtonApp* button = actionButton(Translations::tr("salvar"), std::move(save), parent);
  button->setObjectName(QStringLiteral("save"));
  column->addWidget(button);
  return button;
}

// Only creates the button; the caller has to put it into a layout and may give it an object name.
ButtonApp* actionButton(const QString& caption, std::function<void()> onPressed, QWidget* parent) {
  ButtonApp::Options options;
  options.text = caption;
  // The same fill as the confirm of the kit's cancel/confirm pair, so that a
  // dialog's lone confirm does not look like another kind of action.
  options.themeFill = ButtonApp::Options::ThemeFill::secondary;
  options.padding = QMargins(28, 0, 28, 0);
  options.onPressed = std::move(onPressed);
  return new ButtonApp(options, parent);
}

// The stretch stands before the button and takes up the free width, which pushes the button to the
// right. The row is made without a parent, and addLayout() hands it over to the outer layout.
ButtonApp* addConfirmRow(QBoxLayout* layout, std::function<void()> onPressed, QWidget* parent) {
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  ButtonApp* confirm = actionButton(Translations::tr("confirmar"), std::move(onPressed), parent);
  confirm->setObjectName(QStringLiteral("confirm"));
  markDefaultButton(confirm);
  row->addWidget(confirm);
  layout->addLayout(row);
  return confirm;
}

// Works like showError(): a null button or an unchanged flag returns early, so repeated refreshes
// do not set the options again.
void showLoading(ButtonApp* button, bool loading) {
  if (!button || button->options().isLoading == loading) return;
  ButtonApp::Options options = button->options();
  options.isLoading = loading;
  button->setOptions(std::move(options));
}

// A null context is accepted and gives a dialog without a parent.
KitDialog* customDialog(QWidget* context, const char* name, const QString& title, int width,
                        QWidget* content, bool dismissible) {
  auto* dialog = new KitDialog(context ? context->window() : nullptr);
  dialog->setObjectName(QString::fromUtf8(name));
  // Once closed, the dialog is deleted and the returned pointer dangles, so code that keeps it
  // longer needs a QPointer.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setBarrierDismissible(dismissible);
  QFrame* card = dialog->card();
  card->setFixedWidth(width);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  ToolbarModalOptions bar;
  bar.title = title;
  KitIconButton::Options close;
  close.symbol = KitIcon::Close;
  close.tooltip = Translations::tr("fechar");
  // Holding the bare dialog pointer works because the button sits in the dialog's own card.
  close.onPressed = [dialog] { dialog->reject(); };
  auto* closeButton = new KitIconButton(close);
  closeButton->setObjectName(QStringLiteral("closeDialog"));
  bar.actions = {closeButton};
  column->addWidget(new ToolbarModal(bar, card));
  // From here on the card owns the content, which callers may build without a parent.
  content->setParent(card);
  column->addWidget(content);
  return dialog;
}

BottomSheetDialog* sheet(QWidget* context, const char* name, const QString& title, const char* icon,
                         QWidget* content) {
  BottomSheetOptions options;
  options.cancelable = false;
  options.iconName = QString::fromLatin1(icon);
  BottomSheetDialog* made = DynamicBottomSheet::bottomSheet(content, context, title, options);
  // The result may be null; it is then passed on to the caller, who has to expect it.
  if (made) made->setObjectName(QString::fromLatin1(name));
  return made;
}

}  // namespace zunaro::order_money
