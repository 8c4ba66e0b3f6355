/*
 * Shows three account dialogs: password change, sign-out and account deletion. Each opener creates
 * a sticky dialog, puts a content widget in its card and tells it what Esc does. The contents copy
 * their provider's state into the widgets in refresh(), once at construction and again on
 * `changed`, and start the work as detached coroutines. The password and deletion providers get a
 * callback that accepts the dialog, while the sign-out closes its own dialog after waiting. Since
 * a dialog deletes itself on close and such work may end later, those paths hold guarded pointers.
 */
#include "widgets/users/user_dialogs.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <functional>

#include "provider/auth_provider.h"
#include "provider/change_password_widget_provider.h"
#include "provider/modal_delete_account_widget_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/users/password_strenght_meter.h"
#include "widgets/users/user_form_parts.h"

namespace zunaro {
namespace {

// Only its own controls close it: a press outside is ignored, and Esc does
// what its close or cancel button does (nothing while that one waits).
class UserStickyDialog : public KitDialog {
 public:
  explicit UserStickyDialog(QWidget* parent) : KitDialog(parent) {
    setBarrierDismissible(false);
    // Closing destroys the dialog together with its content, so the pointer an opener returns must
    // not be used after that without a guard.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
  }
  // Until this is set, a plain Esc is swallowed and does nothing.
  void setOnBack(std::function<void()> onBack) { onBack_ = std::move(onBack); }

 protected:
  // Plain Esc never reaches the base class, whose own handling could close the dialog past the
  // busy checks in cancel(). Esc with a modifier, and other keys, go on to it.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
      event->accept();
      if (onBack_) onBack_();
      return;
    }
    KitDialog::keyPressEvent(event);
  }

 private:
  std::function<void()> onBack_;
};

QLabel* userDialogLabel(const QString& text, double size, int weight, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setFont(KitPainting::font(size, weight));
  label->setStyleSheet(QStringLiteral("color: #232323;"));
  return label;
}

// A confirmation's column, `bottom` pixels above its lower edge, opening
// with its centred title.
QVBoxLayout* confirmationColumn(QWidget* widget, const QString& title, int bottom) {
  auto* column = new QVBoxLayout(widget);
  column->setContentsMargins(24, 24, 24, bottom);
  // No automatic gaps: the callers set each distance themselves with addSpacing().
  column->setSpacing(0);
  QLabel* heading = userDialogLabel(title, 22, 700, widget);
  heading->setObjectName(QStringLiteral("title"));
  heading->setAlignment(Qt::AlignCenter);
  column->addWidget(heading);
  return column;
}

// Installs the card's layout, so it is meant for one call per dialog. It does not wait for the
// dialog to close: the openers go on and return it while it is showing.
void showIn(KitDialog* dialog, QWidget* content, int width) {
  auto* layout = new QVBoxLayout(dialog->card());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content);
  dialog->card()->setFixedWidth(width);
  dialog->open();
}

}  // namespace

ChangePasswordWidget::ChangePasswordWidget(ChangePasswordWidgetProvider* provider, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("ChangePasswordWidget"));
  // The widget owns the provider from here, so the fields may point into its controllers and focus
  // nodes for as long as they live.
  provider_->setParent(this);
  QVBoxLayout* inner = user_form::headedDialog(
      this, Translations::tr("alterar_senha"), QStringLiteral("closeButton"),
      [this] {
        // window() returns the widget itself when it sits in no dialog; the comparison then keeps
        // it from closing itself.
        if (QWidget* dialog = window(); dialog && dialog != this) dialog->close();
      },
      {24, 16, 24, 24}, 6, &close_);
  // headedDialog() returns only the layout; the widget that carries it is the parent the fields
  // need.
  QWidget* body = inner->parentWidget();
  inner->addWidget(userDialogLabel(Translations::tr("senha_atual"), 15, 600, body));
  // Enter here does not send the form: it moves the focus to the new password.
  current_ = user_form::confirmingPassword(
      &provider_->currentPassword().controller, &provider_->currentPassword().focus,
      [this] { provider_->newPassword().focus.requestFocus(); }, body);
  {
    // The helper sets no input action. Its options are read, changed and set back, which keeps the
    // controller, focus node and submit callback it put in.
    InputApp::Options current = current_->options();
    current.textInputAction = InputApp::TextInputAction::next;
    current_->setOptions(current);
  }
  current_->setObjectName(QStringLiteral("currentPasswordInput"));
  inner->addWidget(current_);
  inner->addSpacing(8);
  inner->addWidget(userDialogLabel(Translations::tr("nova_senha"), 15, 600, body));
  InputApp::Options next;
  next.controller = &provider_->newPassword().controller;
  next.focusNode = &provider_->newPassword().focus;
  next.isPassword = true;
  next.textCapitalization = InputApp::TextCapitalization::none;
  next.textInputAction = InputApp::TextInputAction::done;
  next.autofillHints = {QStringLiteral("newPassword")};
  // The text reaches the meter by way of the provider: it is stored there, and refresh() passes it
  // on.
  next.onChanged = [this](const QString& text) { provider_->setNewPasswordText(text); };
  next.onSubmitted = [this](const QString&) { fireAndForget(provider_->changePassword()); };
  next_ = new InputApp(next, body);
  next_->setObjectName(QStringLiteral("newPasswordInput"));
  inner->addWidget(next_);
  inner->addSpacing(8);
  // The reported strength is dropped, so a weak password is shown as such but not blocked by the
  // meter.
  meter_ = new PasswordStrenghtMeter([](double) {}, body);
  inner->addWidget(meter_);
  inner->addSpacing(50);
  ButtonApp::Options change;
  change.text = Translations::tr("alterar_senha");
  change.onPressed = [this] { fireAndForget(provider_->changePassword()); };
  change.width = 240;
  change_ = new ButtonApp(change, body);
  change_->setObjectName(QStringLiteral("changePasswordButton"));
  inner->addWidget(change_, 0, Qt::AlignHCenter);
  // Each part keeps its full height when the dialog is short: the card
  // scrolls instead of squeezing a field or the meter.
  for (QWidget* part : body->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Minimum makes the size hint the least height a part may have; the horizontal policy is kept.
    // The loop takes only direct children, so it must run once all the parts are in the body.
    part->setSizePolicy(part->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
  }

  connect(provider_, &NotifierDefault::changed, this, &ChangePasswordWidget::refresh);
  refresh();
}

void ChangePasswordWidget::refresh() {
  current_->setError(provider_->currentPassword().error);
  next_->setError(provider_->newPassword().error);
  // Errors and the loading state also end up here; the comparison leaves the meter alone unless
  // the text itself changed.
  if (meterText_ != provider_->newPasswordText()) {
    meterText_ = provider_->newPasswordText();
    meter_->setPassword(meterText_, meterText_);
  }
  change_->setLoading(provider_->isLoading());
}

// The session holder is borrowed, not taken over, since it serves more than this dialog. It may be
// null: cancelling still works and confirming does nothing.
SignOutWidget::SignOutWidget(AuthProvider* auth, QWidget* parent) : QWidget(parent), auth_(auth) {
  setObjectName(QStringLiteral("SignOutWidget"));
  QVBoxLayout* column = confirmationColumn(this, Translations::tr("desconectar_do_aplicativo"), 16);
  column->addSpacing(20);
  QLabel* question = userDialogLabel(Translations::tr("confirmar_desconectar"), 18, 400, this);
  question->setObjectName(QStringLiteral("message"));
  question->setAlignment(Qt::AlignCenter);
  column->addWidget(question);
  column->addSpacing(16);
  AlertButtons::Options buttons;
  buttons.confirmText = Translations::tr("desconectar");
  buttons.onConfirm = [this] { confirm(); };
  buttons.onCancel = [this] { cancel(); };
  buttons_ = new AlertButtons(buttons, this);
  column->addWidget(buttons_);
  if (auth_ != nullptr) connect(auth_, &NotifierDefault::changed, this, &SignOutWidget::refresh);
  refresh();
}

// Also reached through Esc, which the loading buttons do not stop, so the check has to be made
// here.
void SignOutWidget::cancel() {
  if (signingOut_ || (auth_ != nullptr && auth_->isLoading())) return;
  if (QWidget* dialog = window(); dialog && dialog != this) dialog->close();
}

void SignOutWidget::refresh() {
  // Either one is enough: signingOut_ covers this dialog's own request, isLoading() also work the
  // session holder started for another reason.
  const bool busy = signingOut_ || (auth_ != nullptr && auth_->isLoading());
  for (ButtonApp* button : {buttons_->cancelButton(), buttons_->confirmButton()}) {
    if (button != nullptr) button->setLoading(busy);
  }
}

void SignOutWidget::confirm() {
  if (signingOut_ || auth_ == nullptr || auth_->isLoading()) return;
  // Set before the work starts, so a second confirm returns at the check above even if the session
  // holder does not yet report that it is loading.
  signingOut_ = true;
  refresh();
  // Passed as coroutine parameters, not captured: parameters are copied into the coroutine's
  // frame, while captures would die with the temporary lambda at the first suspension.
  QPointer<SignOutWidget> self(this);
  QPointer<AuthProvider> auth(auth_);
  // The session holder tells the server, clears the session and opens the
  // start route; a refusal keeps the session and says why. Either way the
  // confirmation has done its part.
  fireAndForget(
      [](QPointer<SignOutWidget> widget, QPointer<AuthProvider> session) -> QCoro::Task<void> {
        if (session) co_await session->signOut(true);
        // The widget may have been destroyed during the wait; nothing of it may be touched then.
        if (!widget) co_return;
        // Matters when the widget stands without a dialog: nothing closes it, and a flag left set
        // would refuse every later confirm and cancel.
        widget->signingOut_ = false;
        if (QWidget* dialog = widget->window(); dialog && dialog != widget) dialog->close();
      }(self, auth));
}

ModalDeleteAccountWidget::ModalDeleteAccountWidget(ModalDeleteAccountWidgetProvider* provider,
                                                   QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("ModalDeleteAccountWidget"));
  // Taken over as in the password dialog: the password field below uses the provider's own
  // controller and focus node.
  provider_->setParent(this);
  QVBoxLayout* column = confirmationColumn(this, Translations::tr("confirmar_exclusao"), 20);
  column->addSpacing(16);
  QLabel* instructions =
      userDialogLabel(Translations::tr("instrucoes_exclusao_conta"), 15, 400, this);
  instructions->setObjectName(QStringLiteral("instructions"));
  column->addWidget(instructions);
  column->addSpacing(16);
  // Enter in the password deletes nothing: only "excluir" does.
  password_ = user_form::confirmingPassword(
      &provider_->passwordController(), &provider_->passwordFocus(), [] {}, this);
  password_->setObjectName(QStringLiteral("passwordInput"));
  column->addWidget(password_);
  column->addSpacing(20);

  // The kit's pair; the delete keeps the warning's red and, as every
  // deletion, does not answer an Enter pressed by habit.
  AlertButtons::Options pair;
  pair.confirmText = Translations::tr("excluir");
  // No password is passed along: the provider holds the controller the field edits.
  pair.onConfirm = [this] { fireAndForget(provider_->remove()); };
  pair.onCancel = [this] { this->cancel(); };
  pair.destructive = true;
  pair.confirmColor = QColor::fromRgba(0xFFC42033);
  pair.paddingFactor = 0;
  auto* buttons = new AlertButtons(std::move(pair), this);
  // The two buttons are kept apart because refresh() treats them differently: cancel is disabled
  // while the delete button shows the loading.
  cancel_ = buttons->cancelButton();
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  delete_ = buttons->confirmButton();
  delete_->setObjectName(QStringLiteral("deleteButton"));
  column->addWidget(buttons);

  connect(provider_, &NotifierDefault::changed, this, &ModalDeleteAccountWidget::refresh);
  refresh();
}

// Disabling the button does not stop Esc, which also calls this, so a running deletion is checked
// here as well.
void ModalDeleteAccountWidget::cancel() {
  if (provider_->isDeleting()) return;
  if (QWidget* dialog = window(); dialog && dialog != this) dialog->close();
}

void ModalDeleteAccountWidget::refresh() {
  password_->setError(provider_->passwordError());
  const bool deleting = provider_->isDeleting();
  // Sets the options only when the state flips. When a deletion starts, false != true disables the
  // button; further changes during it compare true with true and skip this.
  if (cancel_->options().isDisabled != deleting) {
    ButtonApp::Options options = cancel_->options();
    options.isDisabled = deleting;
    cancel_->setOptions(options);
  }
  delete_->setLoading(deleting);
}

KitDialog* openChangePassword(QWidget* context, Api* api, Feedback* feedback) {
  auto* dialog = new UserStickyDialog(context != nullptr ? context->window() : nullptr);
  dialog->setObjectName(QStringLiteral("changePasswordDialog"));
  // The provider may call back after the user has closed the dialog; the guard is null by then and
  // the call does nothing.
  QPointer<KitDialog> guard(dialog);
  auto* holder = new ChangePasswordWidgetProvider(api, feedback, [guard] {
    if (guard) guard->accept();
  });
  showIn(dialog, new ChangePasswordWidget(holder, dialog->card()), 460);
  // Esc closes at once, as the header's close button does, without asking whether a change is
  // running.
  dialog->setOnBack([guard] {
    if (guard) guard->close();
  });
  return dialog;
}

KitDialog* openSignOut(QWidget* context, AuthProvider* auth) {
  auto* dialog = new UserStickyDialog(context != nullptr ? context->window() : nullptr);
  dialog->setObjectName(QStringLiteral("signOutDialog"));
  auto* content = new SignOutWidget(auth, dialog->card());
  // The raw pointer is enough: the content is a child of the card, and the callback lives in the
  // dialog that owns both.
  dialog->setOnBack([content] { content->cancel(); });
  showIn(dialog, content, 440);
  return dialog;
}

KitDialog* openDeleteAccount(QWidget* context, AuthProvider* auth, Feedback* feedback) {
  auto* dialog = new UserStickyDialog(context != nullptr ? context->window() : nullptr);
  dialog->setObjectName(QStringLiteral("deleteAccountDialog"));
  QPointer<KitDialog> guard(dialog);
  // Closes the dialog from the provider's side; cancel() is the user's way out and is refused
  // while the deletion runs.
  auto* holder = new ModalDeleteAccountWidgetProvider(auth, feedback, [guard] {
    if (guard) guard->accept();
  });
  auto* content = new ModalDeleteAccountWidget(holder, dialog->card());
  dialog->setOnBack([content] { content->cancel(); });
  showIn(dialog, content, 460);
  return dialog;
}

}  // namespace zunaro
