/*
 * Builds the form for a network printer and steers the keyboard through its address row of four
 * octets and a port. Texts, focus nodes and choices live in the provider: edits go into it, and
 * refresh() shows its state again on each change signal. A key press passes through eventFilter()
 * to addressKey() before the field gets it, while a changed octet text goes to octetChanged(),
 * which may find that focus has moved on. Both sides share movedTo_, the mark of such an automatic
 * move.
 */
#include "widgets/print/add_network_printer_widget.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "provider/add_network_printer_widget_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/switch_app.h"

namespace zunaro {
namespace {

using namespace printer_form;

// Keeps only ASCII digits, so "1a2" becomes "12" and digits of other scripts are dropped too. The
// text before the edit plays no part.
QString networkDigitsOnly(const QString&, const QString& typed) {
  QString digits;
  for (QChar c : typed) {
    if (c >= u'0' && c <= u'9') digits.append(c);
  }
  return digits;
}

// The options hold pointers to the provider's own controller and focus node, which is how the
// provider can read the text and move the focus.
InputApp* networkAddressField(TextEditingController& controller, FocusNode& focus,
                              const QString& hint, int maxLength,
                              std::function<void(const QString&)> onChanged, QWidget* parent) {
  InputApp::Options options;
  options.controller = &controller;
  options.focusNode = &focus;
  options.hint = hint;
  options.maxLength = maxLength;
  options.keyboardType = InputApp::KeyboardType::number;
  options.textInputAction = InputApp::TextInputAction::next;
  options.textAlign = Qt::AlignCenter;
  options.inputFormatters = {networkDigitsOnly};
  options.refusedInputError = InputApp::numberRefusal();
  options.padding = QMargins(6, 10, 6, 10);
  options.onChanged = std::move(onChanged);
  return new InputApp(options, parent);
}

}  // namespace

// The save action captures the parameter because the base class is built before provider_ is set.
AddNetworkPrinterWidget::AddNetworkPrinterWidget(AddNetworkPrinterWidgetProvider* provider,
                                                 Feedback* feedback, QWidget* parent)
    : FormFrame(printer_form::printerFrame([provider] { fireAndForget(provider->savePrinter()); }),
                parent),
      provider_(provider),
      feedback_(feedback) {
  setObjectName(QStringLiteral("addNetworkPrinterWidget"));
  // Makes the form the provider's owner, so the provider is deleted with it.
  provider_->setParent(this);
  QVBoxLayout* column = scrolledFields(body(), this);
  column->addWidget(sectionLabel(Translations::tr("adicionar_impressora_rede"), this));
  column->addWidget(bodyText(Translations::tr("instrucoes_impressora_rede"), 14, kGrey, this));
  column->addWidget(labelWithHelp(
      Translations::tr("ip_porta_impressora"),
      [this] {
        showHelp(feedback_, Translations::tr("dica_porta_impressora"), Translations::tr("porta"));
      },
      this, QStringLiteral("portHelp")));

  auto* address = new QHBoxLayout;
  address->setSpacing(6);
  const QString hints[] = {QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("1"),
                           QStringLiteral("15")};
  // Each handler captures its own index by value, which tells octetChanged() which field was
  // edited. The port below gets no handler, as no address field follows it.
  for (int i = 0; i < 4; ++i) {
    InputApp* octet = networkAddressField(
        provider_->octetController(i), provider_->octetFocus(i), hints[i], 3,
        [this, i](const QString& text) { octetChanged(i, text); }, this);
    octet->setObjectName(QStringLiteral("octet%1").arg(i + 1));
    octets_.append(octet);
    address->addWidget(octet, 3);
    if (i < 3) address->addWidget(kitTextLabel(QStringLiteral("."), 18, 700, kInk, this));
  }
  address->addWidget(kitTextLabel(QStringLiteral(":"), 18, 700, kInk, this));
  port_ = networkAddressField(provider_->portController(), provider_->portFocus(),
                              QStringLiteral("9100"), 5, {}, this);
  port_->setObjectName(QStringLiteral("portField"));
  address->addWidget(port_, 4);
  column->addLayout(address);
  // Has to wait until the port exists, since addressEditor(4) reads port_.
  for (int i = 0; i < 5; ++i) addressEditor(i)->installEventFilter(this);
  messageError_ = bodyText(QString(), 13, kErrorRed, this);
  messageError_->setObjectName(QStringLiteral("messageError"));
  column->addWidget(messageError_);

  column->addWidget(sectionLabel(Translations::tr("nome_impressora"), this));
  InputApp::Options nameOptions;
  nameOptions.controller = &provider_->nameController();
  nameOptions.focusNode = &provider_->nameFocus();
  nameOptions.hint = Translations::tr("nome_exemplo_balcao");
  nameOptions.maxLength = 40;
  nameOptions.keyboardType = InputApp::KeyboardType::name;
  nameOptions.textInputAction = InputApp::TextInputAction::next;
  name_ = new InputApp(nameOptions, this);
  name_->setObjectName(QStringLiteral("nameField"));
  column->addWidget(name_);

  const LookHandlers handlers = lookHandlers<PrinterLookProvider>(
      provider_, &AddNetworkPrinterWidgetProvider::setSelectedPaper,
      {&AddNetworkPrinterWidgetProvider::setSelectedFontSize,
       &AddNetworkPrinterWidgetProvider::setSelectedKitchenFontSize,
       &AddNetworkPrinterWidgetProvider::setSelectedCompanyNameFontSize},
      &AddNetworkPrinterWidgetProvider::setPrintLocale);
  look_ = addPaperAndFonts(column, *provider_, handlers, this);
  addSectorAndCut(column, look_, sectorHelpLabel(feedback_, this), provider_->printLocale(),
                  handlers, this);

  // The note is added to the body after this call, which puts it below the buttons.
  placeButtonsLast(body());
  QLabel* note = bodyText(Translations::tr("sincronizar_impressora_outros"), 13, kErrorRed, this);
  note->setObjectName(QStringLiteral("syncNote"));
  body()->addWidget(note);

  // The signal only tells of later changes, so the first refresh is made by hand to show what the
  // provider already holds.
  connect(provider_, &NotifierDefault::changed, this, &AddNetworkPrinterWidget::refresh);
  refresh();
}

// Indexes 0 to 3 are the octets and 4 is the port, so index + 1 is a valid field for each octet.
QLineEdit* AddNetworkPrinterWidget::addressEditor(int index) const {
  return index < 4 ? octets_.at(index)->lineEdit() : port_->lineEdit();
}

void AddNetworkPrinterWidget::octetChanged(int index, const QString& text) {
  using Jump = void (AddNetworkPrinterWidgetProvider::*)(const QString&);
  // Entry i leaves octet i: index 0 runs jumpToSecond and index 3 runs jumpToPort.
  static constexpr Jump kJumps[] = {
      &AddNetworkPrinterWidgetProvider::jumpToSecond, &AddNetworkPrinterWidgetProvider::jumpToThird,
      &AddNetworkPrinterWidgetProvider::jumpToFourth, &AddNetworkPrinterWidgetProvider::jumpToPort};
  QLineEdit* next = addressEditor(index + 1);
  // Asks the window for its focus widget instead of the field for hasFocus(), which would be false
  // while the window is not active.
  const auto isThere = [this, next] { return window()->focusWidget() == next; };
  const bool wasThere = isThere();
  (provider_->*kJumps[index])(text);
  // Only a move made during the call above counts. If focus was already on the next field or did
  // not get there, its selection and the mark stay as they are.
  if (wasThere || !isThere()) return;
  // What is there is replaced by the next digit, as after Tab.
  next->selectAll();
  movedTo_ = next;
}

// The mark is cleared on every key press, so it excuses just the key right after the move. If
// focus jumps after "192" and the user still types ".", that one is swallowed; a second "." is
// treated as an ordinary separator.
bool AddNetworkPrinterWidget::addressKey(int index, const QKeyEvent& key) {
  QLineEdit* line = addressEditor(index);
  const bool moved = movedTo_ == line;
  movedTo_ = nullptr;
  const int code = key.key();
  // A keypad's decimal key gives "," on a Brazilian keyboard.
  const bool dot = key.text() == u'.' || key.text() == u',';
  const bool separator = dot || key.text() == u':';
  const bool forward = code == Qt::Key_Tab || code == Qt::Key_Return || code == Qt::Key_Enter;
  // The keypad flag is ignored, so the keypad's Enter and decimal key count as plain; with Ctrl or
  // Shift held the key is not swallowed below.
  const bool plain = (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  // The full octet has already made the move this key asks for.
  if (moved && (separator || forward) && plain) return true;
  if (separator && index < 4) {
    // "." ends octets one to three and ":" the fourth; either is dropped in
    // an empty octet or where it does not belong.
    const bool belongs = (index < 3) == dot;
    // In the first octet "." gives true == true and moves on, while ":" gives true == false and is
    // dropped. In the fourth "." is dropped and ":" leads to the port. The Tab reason makes the
    // line edit select its text, so typing replaces it.
    if (belongs && !line->text().trimmed().isEmpty()) {
      addressEditor(index + 1)->setFocus(Qt::TabFocusReason);
    }
    // Used up even when dropped, so the separator never reaches the line edit, whose formatter
    // takes digits only.
    return true;
  }
  InputApp* field = index < 4 ? octets_.at(index) : port_;
  if (code == Qt::Key_Backspace && index > 0 && line->cursorPosition() == 0 &&
      !line->hasSelectedText() && !field->refusingInput()) {
    // Backspace at a field's start goes back to the end of the one before,
    // deleting nothing there; in a field refusing input it ends the refusal.
    QLineEdit* previous = addressEditor(index - 1);
    // A line edit selects all its text on this focus reason. The next two calls undo that and put
    // the cursor at the end, so another Backspace deletes one digit and not the whole octet.
    previous->setFocus(Qt::BacktabFocusReason);
    previous->deselect();
    previous->end(false);
    return true;
  }
  return false;
}

bool AddNetworkPrinterWidget::eventFilter(QObject* watched, QEvent* event) {
  for (int i = 0; i < 5; ++i) {
    if (watched != addressEditor(i)) continue;
    // Without this the mark would outlive the visit, and a separator typed on coming back later
    // would be swallowed.
    if (event->type() == QEvent::FocusOut && movedTo_ == watched) movedTo_ = nullptr;
    if (event->type() == QEvent::KeyPress && addressKey(i, *static_cast<QKeyEvent*>(event))) {
      return true;
    }
    break;
  }
  // What the address row did not use goes on to the base class, including key presses for which
  // addressKey() returned false.
  return FormFrame::eventFilter(watched, event);
}

// Only reads from the provider, so it can run after any change. The message label is hidden
// without an error, leaving no empty line under the address.
void AddNetworkPrinterWidget::refresh() {
  const AddNetworkPrinterWidgetProvider& p = *provider_;
  messageError_->setText(p.messageError().value_or(QString()));
  messageError_->setVisible(p.messageError().has_value());
  showFieldError(name_, p.nameError());
  showLook(look_, p, p.printLocale());
  setBusy(p.isLoading());
}

// Makes the provider and leaves it to the overload below, whose form becomes its owner.
BottomSheetDialog* openAddNetworkPrinter(
    QWidget* context, Api* api, Feedback* feedback, std::optional<Printer> printer,
    std::function<void(const std::optional<Printer>&)> onSave) {
  return openAddNetworkPrinter(
      context,
      new AddNetworkPrinterWidgetProvider(api, feedback, std::move(onSave), std::move(printer)),
      feedback);
}

BottomSheetDialog* openAddNetworkPrinter(QWidget* context, AddNetworkPrinterWidgetProvider* holder,
                                         Feedback* feedback) {
  // Created without a parent and handed to the sheet, which shows it.
  auto* form = new AddNetworkPrinterWidget(holder, feedback);
  return DynamicBottomSheet::bottomSheet(form, context, Translations::tr("adicionar_impressora"),
                                         printerSheetOptions(QStringLiteral("print")));
}

}  // namespace zunaro
