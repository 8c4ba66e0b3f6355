/*
 * Builds the sign-up form by hand, from toolbar to policy notice, around a holder that owns the
 * text controllers, the focus nodes and the state of the request. Typing and clicks go to the
 * holder; its changed signal runs refresh(), which writes errors, password strength, photo and
 * loading state back into the widgets. A photo comes through pickAndCropPhoto(), which the holder
 * calls by way of a callback. The holder has to be created before the fields, since their options
 * point into it, and the signal is connected after the last widget exists. showEvent() lets the
 * holder decide whether the route may be left.
 */
#include "pages/users/user_registration_screen.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

#include "interface/platform_plugins.h"
#include "routes/route_page.h"
#include "service/api/links.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_navigation.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/users/password_strenght_meter.h"
#include "widgets/users/user_photo_button.h"

namespace zunaro {
namespace {

constexpr int kCardWidth = 640;

// The keys in this code are plain ASCII, so reading them as Latin-1 loses nothing.
QString registrationText(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

// An icon and a label over a field.
QWidget* fieldTitle(const char* icon, const char* key, QWidget* parent) {
  // The row belongs to the parent at once, but the caller still has to add it to a layout.
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 10, 0, 4);
  layout->setSpacing(8);
  auto* mark = new QLabel(row);
  // The icon is drawn for the pixel ratio at the time of building, to stay sharp on a dense
  // screen.
  mark->setPixmap(KitPainting::tinted(KitPainting::icon(QString::fromLatin1(icon)), 20,
                                      QColor::fromRgba(0xFF232323), row->devicePixelRatioF()));
  layout->addWidget(mark);
  auto* text = new QLabel(registrationText(key), row);
  // Plain text, so a translation with "<" or "&" in it is shown as written and not read as markup.
  text->setTextFormat(Qt::PlainText);
  text->setFont(KitPainting::font(15, 600));
  text->setStyleSheet(QStringLiteral("color: #232323;"));
  layout->addWidget(text, 1);
  return row;
}

}  // namespace

// Lets the user pick a file and then crop it. Gives nothing when no file was picked, when the
// context widget has gone by then, or when the cropping delivers no image. Both parameters are
// taken by value because they are used again after a suspension.
QCoro::Task<std::optional<ImageData>> pickAndCropPhoto(FileAccess files,
                                                       QPointer<QWidget> context) {
  QCoro::Task<std::optional<QString>> picking = FileUtils::pickPicture(files);
  const std::optional<QString> file = co_await std::move(picking);
  // The context is checked after the wait, as the screen can be closed while the file dialog is
  // open.
  if (!file || !context) co_return std::nullopt;
  // The callback shares ownership of the result, so it can write there even if it runs after this
  // coroutine's frame is gone. The value starts empty and stays so if the callback is not called.
  auto result = std::make_shared<std::optional<ImageData>>();
  QCoro::Task<void> cropping = FileUtils::cropImage(
      files, context, *file, [result](std::optional<ImageData> image) { *result = image; });
  co_await std::move(cropping);
  // Read after the cropping has finished; before that the callback may not have run.
  std::optional<ImageData> cropped = *result;
  co_return cropped;
}

UserRegistrationScreen::UserRegistrationScreen(UserRegistrationScreenDeps deps, QWidget* parent)
    : QWidget(parent), deps_(deps) {
  setObjectName(QStringLiteral("UserRegistrationScreen"));
  UserRegistrationDeps holderDeps;
  holderDeps.api = deps.api;
  holderDeps.feedback = deps.feedback;
  const FileAccess files = deps.files;
  // Both callbacks below can be called after a dialog or a request, so they hold the screen
  // through a QPointer.
  QPointer<QWidget> self(this);
  // The coroutine copies the file access and the pointer into its own frame, so it does not depend
  // on this lambda while it waits.
  holderDeps.pickPhoto = [files, self] { return pickAndCropPhoto(files, self); };
  holderDeps.close = [self](const QVariantMap& result) {
    if (self) kit::closeRoute(self, QVariant(result));
  };
  provider_ = new UserRegistrationScreenProvider(std::move(holderDeps), this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  ToolbarAppOptions toolbar;
  toolbar.title = registrationText("registro_de_usuario");
  toolbar.showUserMenu = false;
  toolbar.hideUpdate = true;
  toolbar.deps = deps.toolbar;
  column->addWidget(new ToolbarApp(toolbar, this));

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("registrationScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // Has no parent until setWidget() below gives it to the scroll area.
  auto* page = new QWidget;
  auto* centred = new QHBoxLayout(page);
  centred->setContentsMargins(16, 24, 16, 24);
  auto* card = new QFrame(page);
  card->setObjectName(QStringLiteral("registrationCard"));
  card->setMaximumWidth(kCardWidth);
  card->setStyleSheet(
      QStringLiteral("#registrationCard { background: white; border-radius: 16px; }"));
  centred->addStretch(0);
  // AlignTop keeps the card at its own height instead of stretching it down the page. Across, it
  // takes all the width up to kCardWidth, and the two stretches share what is left.
  centred->addWidget(card, 1, Qt::AlignTop);
  centred->addStretch(0);
  scroll->setWidget(page);
  column->addWidget(scroll, 1);

  auto* form = new QVBoxLayout(card);
  form->setContentsMargins(28, 24, 28, 24);
  form->setSpacing(4);
  auto* photo = new UserPhotoButton(card);
  photo->setObjectName(QStringLiteral("registrationPhoto"));
  // The member has a more general type than the local variable, so refresh() casts it back before
  // setting a picture.
  photo_ = photo;
  connect(photo, &QAbstractButton::clicked, this, [this] { fireAndForget(provider_->addPhoto()); });
  form->addWidget(photo, 0, Qt::AlignHCenter);

  form->addWidget(fieldTitle("person", "nome_completo", card));
  InputApp::Options name;
  // The field works on the holder's controller and focus node, so the holder can read the text and
  // other fields can move the focus here. The e-mail and password fields below are bound in the
  // same way.
  name.controller = &provider_->nameController();
  name.focusNode = &provider_->nameFocus();
  name.keyboardType = InputApp::KeyboardType::name;
  name.textCapitalization = InputApp::TextCapitalization::words;
  name.textInputAction = InputApp::TextInputAction::next;
  name.hint = registrationText("digite_aqui");
  // Enter walks down the form: name to e-mail, e-mail to password, and from the password it starts
  // the save.
  name.onSubmitted = [this](const QString&) { provider_->emailFocus().requestFocus(); };
  name_ = new InputApp(name, card);
  name_->setObjectName(QStringLiteral("nameInput"));
  form->addWidget(name_);

  form->addWidget(fieldTitle("mail", "email_valido", card));
  InputApp::Options email;
  email.controller = &provider_->emailController();
  email.focusNode = &provider_->emailFocus();
  email.keyboardType = InputApp::KeyboardType::emailAddress;
  email.textCapitalization = InputApp::TextCapitalization::none;
  email.textInputAction = InputApp::TextInputAction::next;
  email.hint = QStringLiteral("seuemail@exemplo.com.br");
  email.autofillHints = {QStringLiteral("email"), QStringLiteral("username")};
  email.onSubmitted = [this](const QString&) { provider_->passwordFocus().requestFocus(); };
  email_ = new InputApp(email, card);
  email_->setObjectName(QStringLiteral("emailInput"));
  form->addWidget(email_);

  form->addWidget(fieldTitle("lock", "senha", card));
  InputApp::Options password;
  password.controller = &provider_->passwordController();
  password.focusNode = &provider_->passwordFocus();
  password.isPassword = true;
  password.keyboardType = InputApp::KeyboardType::visiblePassword;
  password.textCapitalization = InputApp::TextCapitalization::none;
  password.textInputAction = InputApp::TextInputAction::done;
  password.hint = QStringLiteral("••••••••");
  password.autofillHints = {QStringLiteral("newPassword")};
  // Keeps the holder's password text current, from which refresh() feeds the meter.
  password.onChanged = [this](const QString& text) { provider_->setPasswordText(text); };
  // The same call as the button's, so Enter and a click take one path through the holder.
  password.onSubmitted = [this](const QString&) { fireAndForget(provider_->save()); };
  password_ = new InputApp(password, card);
  password_->setObjectName(QStringLiteral("passwordInput"));
  form->addWidget(password_);
  form->addSpacing(8);
  // The callback is empty because nothing on this screen uses the meter's result.
  meter_ = new PasswordStrenghtMeter([](double) {}, card);
  form->addWidget(meter_);
  form->addSpacing(20);

  ButtonApp::Options save;
  save.text = registrationText("cadastrar");
  save.onPressed = [this] { fireAndForget(provider_->save()); };
  save_ = new ButtonApp(save, card);
  save_->setObjectName(QStringLiteral("registerButton"));
  form->addWidget(save_);
  form->addSpacing(16);

  auto* noticeRow = new QHBoxLayout;
  noticeRow->setSpacing(8);
  auto* shield = new QLabel(card);
  shield->setPixmap(KitPainting::tinted(KitPainting::icon(QStringLiteral("security")), 20,
                                        QColor::fromRgba(0xFF5A5A5A), devicePixelRatioF()));
  noticeRow->addWidget(shield, 0, Qt::AlignTop);
  const QString primary = KitTheme::current().primary.name();
  // Holds the colour by reference, which works because the function is used in this constructor
  // alone; it must not be stored for later. The label is escaped, as it becomes part of HTML.
  const auto link = [&primary](const QString& href, const char* key) {
    return QStringLiteral("<a href=\"%1\" style=\"color: %2; text-decoration: underline;\">%3</a>")
        .arg(href, primary, registrationText(key).toHtmlEscaped());
  };
  terms_ = new QLabel(card);
  terms_->setObjectName(QStringLiteral("termsNotice"));
  terms_->setTextFormat(Qt::RichText);
  terms_->setWordWrap(true);
  terms_->setFont(KitPainting::font(13));
  terms_->setStyleSheet(QStringLiteral("color: #5A5A5A;"));
  // The hrefs are short words and not full addresses, so Qt must not open them itself; openLink()
  // turns them into addresses.
  terms_->setOpenExternalLinks(false);
  terms_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  terms_->setText(registrationText("ao_se_cadastrar_voce_concorda").toHtmlEscaped() +
                  QStringLiteral(" ") + link(QStringLiteral("terms"), "termos_de_uso") +
                  QStringLiteral(" ") + registrationText("e_a").toHtmlEscaped() +
                  QStringLiteral(" ") + link(QStringLiteral("privacy"), "politica_de_privacidade"));
  connect(terms_, &QLabel::linkActivated, this, &UserRegistrationScreen::openLink);
  noticeRow->addWidget(terms_, 1);
  form->addLayout(noticeRow);

  // The holder may have state to show before its first signal, hence the direct call after
  // connecting.
  connect(provider_, &NotifierDefault::changed, this, &UserRegistrationScreen::refresh);
  refresh();
}

UserRegistrationScreen::~UserRegistrationScreen() {
  // The holder is a child and is deleted after this body, so it is still there to be disposed of.
  provider_->dispose();
}

void UserRegistrationScreen::openLink(const QString& which) {
  // "terms" gives the terms page; every other word gives the privacy page.
  const QString path = which == QLatin1String("terms") ? QStringLiteral("/terms-of-service")
                                                       : QStringLiteral("/privacy-policy");
  const QUrl url(Links::siteOrigin() + path);
  // A missing launcher is allowed: the links then do nothing.
  if (deps_.launcher != nullptr && deps_.launcher->canLaunch(url)) deps_.launcher->launch(url);
}

void UserRegistrationScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The screen can be shown many times, but one guard is enough. If no route encloses it yet, the
  // flag stays false and the next show looks again.
  if (guarded_) return;
  if (RoutePage* route = RoutePage::enclosing(this)) {
    guarded_ = true;
    QPointer<UserRegistrationScreenProvider> holder(provider_);
    route->setLeaveGuard([holder]() -> QCoro::Task<bool> {
      // A route that outlives the holder may be left freely. Both branches return a task, as the
      // guard's caller awaits the answer.
      if (!holder) return []() -> QCoro::Task<bool> { co_return true; }();
      return holder->mayLeave();
    });
  }
}

void UserRegistrationScreen::refresh() {
  const auto setError = [](InputApp* input, const QString& error) {
    // Skips setOptions() when the error is the same, since refresh() runs on every signal.
    // Otherwise a copy of the options is changed, which keeps the controller, focus node and
    // callbacks.
    if (input->options().error == error) return;
    InputApp::Options options = input->options();
    options.error = error;
    input->setOptions(options);
  };
  setError(name_, provider_->nameError());
  setError(email_, provider_->emailError());
  setError(password_, provider_->passwordError());
  // meterText_ remembers what the meter last got, so a change of, say, the photo does not make it
  // work out the strength again.
  if (meterText_ != provider_->passwordText()) {
    meterText_ = provider_->passwordText();
    meter_->setPassword(meterText_, meterText_);
  }
  // Passing an empty array when there is no photo makes the call in both cases, so the button is
  // told when a photo is removed.
  static_cast<UserPhotoButton*>(photo_)->setPicture(provider_->photo() ? provider_->photo()->bytes
                                                                       : QByteArray());
  ButtonApp::Options save = save_->options();
  // As with the errors, the button's options are written back when the loading state has changed
  // and not on each signal.
  if (save.isLoading != provider_->isLoading()) {
    save.isLoading = provider_->isLoading();
    save_->setOptions(save);
  }
}

}  // namespace zunaro
