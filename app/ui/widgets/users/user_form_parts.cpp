/*
 * Supplies the parts that the user forms and dialogs share: input options, titled fields, a frame
 * with a photo button, a password field and a dialog body under a title bar. Options refer to
 * controllers and focus nodes that belong to the caller's field holder, so the holder must live as
 * long as the inputs made from them. Functions that return options leave the caller free to add
 * callbacks before creating the input; the others build their widgets under the given parent.
 */
#include "widgets/users/user_form_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

#include "provider/user_form_fields.h"
#include "translations/translations.h"
#include "widgets/kit/form_frame.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/users/user_photo_button.h"

namespace zunaro {

namespace user_form {

namespace {

// A field whose "next" moves on.
InputApp::Options nextFieldOptions(TextEditingController& controller, FocusNode& focus,
                                   InputApp::KeyboardType keyboard,
                                   InputApp::TextCapitalization capitalization) {
  // Addresses are stored, not copies, so what the user types lands directly in the holder's
  // controller.
  InputApp::Options options;
  options.controller = &controller;
  options.focusNode = &focus;
  options.keyboardType = keyboard;
  options.textCapitalization = capitalization;
  options.textInputAction = InputApp::TextInputAction::next;
  return options;
}

}  // namespace

InputApp::Options nameOptions(UserIdentityFields& fields) {
  return nextFieldOptions(fields.nameController(), fields.nameFocus(), InputApp::KeyboardType::name,
                          InputApp::TextCapitalization::words);
}

// No automatic capitals, unlike the name: they would get in the way of typing an address.
InputApp::Options emailOptions(UserIdentityFields& fields) {
  return nextFieldOptions(fields.emailController(), fields.emailFocus(),
                          InputApp::KeyboardType::emailAddress, InputApp::TextCapitalization::none);
}

UserFormFrame frameWithPhoto(QWidget* host, const QString& saveText, Qt::Alignment buttonsAlignment,
                             std::function<void()> onSave, const QString& photoName,
                             std::function<void()> onPhoto) {
  UserFormFrame made;
  // Installs itself as the host's layout, so the host must not have one yet.
  made.column = new QVBoxLayout(host);
  made.column->setContentsMargins(28, 24, 28, 24);
  made.column->setSpacing(4);
  FormFrameOptions options;
  // The column already sets 28 at the sides and 24 above and below; margins here would add to
  // those.
  options.margins = {0, 0, 0, 0};
  options.spacing = 4;
  options.buttons = FormButtons::save;
  options.saveText = saveText;
  options.buttonsAlignment = buttonsAlignment;
  options.onSave = std::move(onSave);
  made.frame = new FormFrame(options, host);
  made.column->addWidget(made.frame);
  made.photo = new UserPhotoButton(host);
  made.photo->setObjectName(photoName);
  // The callback moves into the connection and lives as long as the button. It is called without a
  // test, so `onPhoto` must not be empty.
  QObject::connect(made.photo, &QAbstractButton::clicked, made.photo,
                   [onPhoto = std::move(onPhoto)] { onPhoto(); });
  // Added before the frame is returned, so fields the caller adds to the body come below the
  // photo.
  made.frame->body()->addWidget(made.photo, 0, Qt::AlignHCenter);
  return made;
}

// Sets no callbacks and no input action; the caller adds what it needs, as the employee form does
// with onChanged.
InputApp::Options newPasswordOptions(UserCredentialFields& fields) {
  InputApp::Options password;
  password.controller = &fields.passwordController();
  password.focusNode = &fields.passwordFocus();
  password.isPassword = true;
  password.textCapitalization = InputApp::TextCapitalization::none;
  // Tells a password being chosen from an existing one, for which confirmingPassword() uses
  // "password".
  password.autofillHints = {QStringLiteral("newPassword")};
  return password;
}

// `icon` and `key` are read as Latin-1, so other characters would come out wrong.
QWidget* fieldTitle(const char* icon, const char* key, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 10, 0, 4);
  layout->setSpacing(8);
  auto* mark = new QLabel(row);
  // Tinted for the screen's pixel ratio, so the 20 pixel mark stays sharp on dense displays.
  mark->setPixmap(KitPainting::tinted(KitPainting::icon(QString::fromLatin1(icon)), 20,
                                      QColor::fromRgba(0xFF232323), row->devicePixelRatioF()));
  layout->addWidget(mark);
  auto* text = new QLabel(Translations::tr(QString::fromLatin1(key)), row);
  text->setTextFormat(Qt::PlainText);
  text->setFont(KitPainting::font(15, 600));
  text->setStyleSheet(QStringLiteral("color: #232323;"));
  // The text takes the spare width, which keeps the icon at the left edge.
  layout->addWidget(text, 1);
  return row;
}

InputApp* titledInput(QVBoxLayout* form, const char* icon, const char* key,
                      const InputApp::Options& options, const QString& name, QWidget* parent) {
  return addTitledInput(form, fieldTitle(icon, key, parent), options, name);
}

InputApp* confirmingPassword(TextEditingController* controller, FocusNode* focus,
                             std::function<void()> submit, QWidget* parent) {
  InputApp::Options password;
  password.controller = controller;
  password.focusNode = focus;
  password.isPassword = true;
  password.textCapitalization = InputApp::TextCapitalization::none;
  password.autofillHints = {QStringLiteral("password")};
  // Called without a test, so `submit` must not be empty: a caller that wants Enter to do nothing
  // passes `[] {}`, as the account deletion does.
  password.onSubmitted = [submit = std::move(submit)](const QString&) { submit(); };
  return new InputApp(password, parent);
}

// Returns the layout of the body under the bar. A caller that needs the body itself, as a parent
// for its fields, gets it from the layout's parentWidget().
QVBoxLayout* headedDialog(QWidget* widget, const QString& title, const QString& closeName,
                          std::function<void()> onClose, const QMargins& bodyMargins, int spacing,
                          QWidget** closeButton) {
  auto* column = new QVBoxLayout(widget);
  // No margins here, so the bar reaches the edges; `bodyMargins` applies to the body alone.
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  ToolbarModalOptions bar;
  bar.title = title;
  KitIconButton::Options close;
  close.symbol = KitIcon::Close;
  close.tooltip = Translations::tr(QStringLiteral("fechar"));
  close.onPressed = std::move(onClose);
  auto* button = new KitIconButton(close, widget);
  button->setObjectName(closeName);
  // Optional: a caller with no use for the button passes null.
  if (closeButton != nullptr) *closeButton = button;
  bar.actions = {button};
  column->addWidget(new ToolbarModal(bar, widget));
  auto* body = new QWidget(widget);
  auto* inner = new QVBoxLayout(body);
  inner->setContentsMargins(bodyMargins);
  inner->setSpacing(spacing);
  column->addWidget(body);
  return inner;
}

}  // namespace user_form
}  // namespace zunaro
