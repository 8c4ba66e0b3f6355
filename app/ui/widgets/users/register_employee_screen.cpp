/*
 * Builds the employee form once and from then on keeps it in step with its provider. The
 * constructor lays out the header, the scrolled fields and the save button; after that each
 * `changed` from the provider runs refresh(), which pushes errors, meter text, type, checklist and
 * busy state into the widgets. Edits travel the other way, through callbacks that call the
 * provider. The type dropdown and the checklist are replaced rather than updated, so the shown
 * values are remembered to tell when a replacement is due, and the save button is then put last in
 * the Tab order again.
 */
#include "widgets/users/register_employee_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "provider/register_employee_screen_provider.h"
#include "provider/user_permissions_register_list_widget_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/searchable_dropdown.h"
#include "widgets/kit/swap_widget.h"
#include "widgets/users/password_strenght_meter.h"
#include "widgets/users/user_form_parts.h"
#include "widgets/users/user_permissions_register_list_widget.h"

namespace zunaro {
namespace {

// Plain text, so a translation holding "<" or "&" is shown as written instead of being read as
// markup.
QLabel* employeeFormLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setStyleSheet(QStringLiteral("color:#232323;font-size:15px;font-weight:600;"));
  return label;
}

// Runs while the base class is being constructed, before provider_ is set, hence the provider as
// an argument. The button text is chosen here once: a form opened on a new employee says
// "cadastrar" for its whole life.
FormFrameOptions employeeFrame(RegisterEmployeeScreenProvider* provider) {
  FormFrameOptions frame;
  frame.margins = {};
  frame.spacing = 0;
  frame.buttons = FormButtons::save;
  frame.saveText = Translations::tr(provider->isNew() ? "cadastrar" : "alterar");
  // The raw pointer holds because the constructor makes the provider a child of the form that owns
  // this callback.
  frame.onSave = [provider] { fireAndForget(provider->save()); };
  return frame;
}

}  // namespace

RegisterEmployeeScreen::RegisterEmployeeScreen(RegisterEmployeeScreenProvider* provider,
                                               QWidget* parent)
    : FormFrame(employeeFrame(provider), parent), provider_(provider) {
  setObjectName(QStringLiteral("RegisterEmployeeScreen"));
  // Ownership passes here: the provider is deleted with the form, so provider_ stays valid for the
  // callbacks that capture `this`.
  provider_->setParent(this);
  QVBoxLayout* outer = FormFrame::body();

  // Header card: person, "dados_cadastrais", "fechar".
  auto* header = new QWidget(this);
  header->setObjectName(QStringLiteral("employeeFormHeader"));
  auto* top = new QHBoxLayout(header);
  top->setContentsMargins(20, 14, 12, 10);
  top->setSpacing(10);
  QLabel* icon = kitIconLabel(QStringLiteral("person"), 24, KitThemeColor::primary(), header);
  top->addWidget(icon);
  auto* title = employeeFormLabel(Translations::tr("dados_cadastrais"), header);
  // A style sheet is replaced as a whole, so colour and weight are repeated here to change the
  // size alone.
  title->setStyleSheet(QStringLiteral("color:#232323;font-size:18px;font-weight:600;"));
  top->addWidget(title, 1);
  KitIconButton::Options close;
  close.symbol = KitIcon::Close;
  close.tooltip = Translations::tr("fechar");
  // The form knows nothing of its dialog: it only emits, and open() turns the signal into a close.
  close.onPressed = [this] { Q_EMIT closeRequested(); };
  auto* closeButton = new KitIconButton(close, header);
  closeButton->setObjectName(QStringLiteral("closeEmployeeForm"));
  top->addWidget(closeButton);
  outer->addWidget(header);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("employeeFormScroll"));
  // The body follows the viewport's width; with the horizontal bar off, anything wider could not
  // be reached.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab goes through the fields; the area itself is no stop.
  scroll->setFocusPolicy(Qt::NoFocus);
  // Created without a parent, since setWidget() takes it over further down.
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(24, 8, 24, 24);
  column->setSpacing(6);

  name_ = addTitledInput(column, employeeFormLabel(Translations::tr("nome_completo"), body),
                         user_form::nameOptions(*provider_), QStringLiteral("employeeName"));
  email_ = addTitledInput(column, employeeFormLabel(Translations::tr("email_valido"), body),
                          user_form::emailOptions(*provider_), QStringLiteral("employeeEmail"));

  // Decided once, at construction. Without a password both password_ and meter_ stay null, which
  // is why refresh() tests them.
  if (provider_->showsPassword()) {
    InputApp::Options password = user_form::newPasswordOptions(*provider_);
    // The meter is not fed from here: refresh() copies the provider's typed text into it, so the
    // provider stays the one source.
    password.onChanged = [this](const QString& text) { provider_->setPassword(text); };
    password_ = addTitledInput(column, employeeFormLabel(Translations::tr("senha"), body), password,
                               QStringLiteral("employeePassword"));
    // Advisory only: the strength it reports is not used.
    meter_ = new PasswordStrenghtMeter([](double) {}, body);
    column->addWidget(meter_);
  }

  auto* typeRow = new QHBoxLayout;
  typeRow->setSpacing(4);
  typeRow->addWidget(employeeFormLabel(Translations::tr("tipo_de_funcionario"), body));
  KitIconButton::Options help;
  help.symbol = KitIcon::HelpOutline;
  help.size = 18;
  help.padding = 2;
  help.onPressed = [this] { provider_->showTypeHelp(); };
  auto* helpButton = new KitIconButton(help, body);
  helpButton->setObjectName(QStringLiteral("employeeTypeHelp"));
  typeRow->addWidget(helpButton);
  typeRow->addStretch(1);
  column->addLayout(typeRow);
  // An empty slot that rebuildType() fills. It keeps the dropdown between its title and the error
  // label however often it is replaced.
  typeHolder_ = new QVBoxLayout;
  typeHolder_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(typeHolder_);
  typeError_ = new QLabel(body);
  typeError_->setObjectName(QStringLiteral("employeeTypeError"));
  typeError_->setStyleSheet(
      QStringLiteral("color:%1;font-size:12px;").arg(KitTheme::current().error.name()));
  column->addWidget(typeError_);

  // Holds the checklist when there is one; refresh() fills and empties it.
  checklistHolder_ = new QVBoxLayout;
  checklistHolder_->setContentsMargins(0, 8, 0, 0);
  column->addLayout(checklistHolder_);

  column->addSpacing(16);
  // The button already carries its text and save action from the frame, so its options are read,
  // extended with the icon and set back whole.
  ButtonApp::Options save = appSaveButton()->options();
  save.icon = QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("send")), 22, Qt::white,
                                        devicePixelRatioF()));
  save.iconSize = 20;
  appSaveButton()->setOptions(save);
  appSaveButton()->setObjectName(QStringLiteral("saveEmployee"));
  // Comes after both holders have joined the column, so the button stays below whatever they
  // receive later.
  placeButtonsLast(column);
  column->addStretch(1);
  // The layout must already be on the body when the scroll area takes it, or the body would not
  // show.
  scroll->setWidget(body);
  outer->addWidget(scroll, 1);

  // Needed before the first refresh(): with no type chosen and no error, the remembered strings
  // are as empty as the provider's, so refresh() would see no difference and build no dropdown.
  rebuildType();
  connect(provider_, &NotifierDefault::changed, this, &RegisterEmployeeScreen::refresh);
  refresh();
}

// Records the value and the error it shows, then builds a new dropdown from the provider.
// refresh() compares against that record, so both must map "none" to an empty string in the same
// way.
void RegisterEmployeeScreen::rebuildType() {
  const auto& chosen = provider_->chosenType();
  shownTypeValue_ = chosen ? chosen->value : QString();
  shownTypeError_ = provider_->typeError().value_or(QString());
  SearchableDropdown<EmployeeTypeChoice>::Options options;
  options.items = provider_->typeChoices();
  options.value = chosen;
  options.itemLabel = [](const EmployeeTypeChoice& choice) { return choice.label; };
  options.hint = Translations::tr("selecione_um_tipo");
  options.showSearch = false;
  options.error = shownTypeError_;
  // The dropdown may call back when the provider is gone; the guard turns that into nothing. An
  // empty choice is ignored too, leaving the chosen type as it was.
  QPointer<RegisterEmployeeScreenProvider> holder(provider_);
  options.onChanged = [holder](const std::optional<EmployeeTypeChoice>& choice) {
    if (holder && choice) holder->chooseType(*choice);
  };
  auto* made = new SearchableDropdown<EmployeeTypeChoice>(std::move(options), this);
  made->setObjectName(QStringLiteral("employeeType"));
  // In the old one's place, for Tab too, and with its focus (a choice made
  // from the keyboard goes on from here).
  kit::swapWidget(typeHolder_, type_, static_cast<QWidget*>(made));
}

// Can run any number of times: what is costly to replace is compared first, and the rest is simply
// set again.
void RegisterEmployeeScreen::refresh() {
  name_->setError(provider_->nameError().value_or(QString()));
  email_->setError(provider_->emailError().value_or(QString()));
  if (password_) password_->setError(provider_->passwordError().value_or(QString()));
  // Skips the meter when something else changed, such as an error or the busy state.
  if (meter_ && meterText_ != provider_->typedPassword()) {
    meterText_ = provider_->typedPassword();
    meter_->setPassword(meterText_, meterText_);
  }
  const auto& chosen = provider_->chosenType();
  // With nothing chosen the record is ""; picking "waiter" makes "waiter" != "" and rebuilds once.
  // A later change to the name finds both strings equal and leaves the dropdown, and any focus in
  // it, alone.
  if ((chosen ? chosen->value : QString()) != shownTypeValue_ ||
      provider_->typeError().value_or(QString()) != shownTypeError_) {
    rebuildType();
  }
  typeError_->setText(provider_->typeError().value_or(QString()));
  typeError_->setVisible(provider_->typeError().has_value());
  // Compares the provider pointers, not their contents: ticks inside the same checklist do not
  // rebuild it.
  if (provider_->checklist() != shownChecklist_) {
    shownChecklist_ = provider_->checklist();
    if (checklist_ != nullptr) {
      // Deferred, so the old checklist can finish an event it is still handling; the pointer is
      // cleared at once so checklist() does not hand out a widget about to go.
      checklist_->deleteLater();
      checklist_ = nullptr;
    }
    if (shownChecklist_ != nullptr) {
      // Must come before the connect below, as Qt runs slots in the order they were connected.
      checklist_ = new UserPermissionsRegisterListWidget(shownChecklist_, this);
      checklistHolder_->addWidget(checklist_);
      // After the checklist's own refresh, which builds its cards.
      connect(shownChecklist_, &NotifierDefault::changed, this,
              &RegisterEmployeeScreen::keepSaveLast);
    }
  }
  setBusy(provider_->isLoading());
  keepSaveLast();
}

// Walks the focus chain onward from the save button until it leaves the form or comes round again.
// With save, type, card, then a widget outside, `last` ends as the card and the order becomes
// type, card, save. If no Tab stop follows, `last` is still the button and nothing moves.
void RegisterEmployeeScreen::keepSaveLast() {
  QWidget* save = appSaveButton();
  QWidget* last = save;
  // The last Tab stop after it (Qt orders nothing after a widget without one).
  for (QWidget* next = save->nextInFocusChain(); next != save && isAncestorOf(next);
       next = next->nextInFocusChain()) {
    // Tests the bit, not equality: Qt::StrongFocus contains Tab focus and counts, while
    // Qt::ClickFocus does not.
    if (next->focusPolicy() & Qt::TabFocus) last = next;
  }
  if (last != save) QWidget::setTabOrder(last, save);
}

KitDialog* RegisterEmployeeScreen::open(QWidget* context,
                                        RegisterEmployeeScreenProvider* provider) {
  DialogOptions options;
  options.objectName = QStringLiteral("registerEmployee");
  options.width = 640;
  const QWidget* window = context ? context->window() : nullptr;
  return openDialog(context, options, [provider, window](KitDialog* dialog) {
    auto* form = new RegisterEmployeeScreen(provider, dialog->card());
    // 85% of the window's height but at least 420: a window of 1000 gives 850, one of 400 gives
    // 340 and so 420. Without a context the height is 640.
    form->setFixedHeight(window ? qMax(420, int(window->height() * 0.85)) : 640);
    QPointer<KitDialog> guard(dialog);
    // The visibility test keeps a second press from rejecting a dialog that is already closed.
    connect(form, &RegisterEmployeeScreen::closeRequested, dialog, [guard] {
      if (guard && guard->isVisible()) guard->reject();
    });
    return form;
  });
}

}  // namespace zunaro
