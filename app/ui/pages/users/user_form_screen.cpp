/*
 * Runs one screen in two modes that share the toolbar, the scroll area and the centring. In the
 * registration mode the constructor creates the holder first, then registrationCard() builds
 * fields bound to it, and from then on each change of the holder runs refresh(), which copies
 * errors, password, photo and busy state into the widgets. In the profile mode the card is a
 * ProfilePageUserDataWidget with a holder of its own, and the registration members stay null. Code
 * that touches those members therefore has to be reached in the registration mode alone, or check
 * registration_ first.
 */
#include "pages/users/user_form_screen.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>

#include "interface/platform_plugins.h"
#include "pages/users/profile_page_user_data_widget.h"
#include "routes/route_page.h"
#include "service/api/links.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/form_frame.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_navigation.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/users/password_strenght_meter.h"
#include "utils/files/file_utils.h"
#include "widgets/users/user_form_parts.h"
#include "widgets/users/user_photo_button.h"

namespace zunaro {

namespace {

// A rich text whose links are in the brand's colour: written again, just
// before it paints, whenever the brand changed since it was written.
class BrandLinkText : public QObject {
 public:
  // The label is the parent and deletes this object, so the caller need not keep it. The first
  // text is written here, so the label has its size before any paint.
  BrandLinkText(QLabel* label, std::function<QString(const QColor&)> write)
      : QObject(label), label_(label), write_(std::move(write)) {
    rewriteIfChanged();
    label->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returning false lets the label go on to paint, now with the new text.
    if (watched == label_ && event->type() == QEvent::Paint) rewriteIfChanged();
    return false;
  }

 private:
  void rewriteIfChanged() {
    const QColor primary = KitTheme::current().primary;
    // setText() asks for another paint, and this comparison ends the cycle: the second paint finds
    // the same colour and writes nothing. written_ starts as an invalid colour, so the first call
    // writes for any valid brand colour.
    if (primary == written_) return;
    written_ = primary;
    label_->setText(write_(primary));
  }

  QLabel* label_;
  std::function<QString(const QColor&)> write_;
  QColor written_;
};

}  // namespace
UserFormScreen::UserFormScreen(Mode mode, UserFormScreenDeps deps, QWidget* parent)
    : QWidget(parent), mode_(mode), deps_(std::move(deps)) {
  // From here on deps_ is read, because the parameter was moved from in the initialiser list.
  const bool registration = mode == Mode::registration;
  setObjectName(registration ? QStringLiteral("UserRegistrationScreen")
                             : QStringLiteral("UserProfileScreen"));
  if (registration) {
    UserRegistrationDeps holderDeps;
    holderDeps.api = deps_.api;
    holderDeps.feedback = deps_.feedback;
    holderDeps.pickPhoto = photoPicker(deps_.files, this);
    // The holder closes the route after its request has finished, when the screen may already be
    // gone.
    QPointer<QWidget> self(this);
    holderDeps.close = [self](const QVariantMap& result) {
      if (self) kit::closeRoute(self, QVariant(result));
    };
    registration_ = new UserRegistrationScreenProvider(std::move(holderDeps), this);
  } else {
    profileHolder_ = new UserProfileScreenProvider(deps_.feedback, this);
  }

  ToolbarAppOptions toolbar;
  toolbar.title = Translations::tr(registration ? "registro_de_usuario" : "dados_cadastrais");
  if (registration) {
    toolbar.showUserMenu = false;
    toolbar.hideUpdate = true;
  }
  toolbar.deps = deps_.toolbar;
  QVBoxLayout* column = toolbarColumn(this, toolbar);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(registration ? QStringLiteral("registrationScroll")
                                     : QStringLiteral("profileScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // Created without a parent; setWidget() below hands it to the scroll area, which then owns it.
  auto* page = new QWidget;
  auto* centred = new QHBoxLayout(page);
  centred->setContentsMargins(16, 24, 16, 24);
  QWidget* card = nullptr;
  if (registration) {
    card = registrationCard(page);
  } else {
    profile_ = new ProfilePageUserDataWidget(deps_, page);
    profile_->setMaximumWidth(1100);
    card = profile_;
  }
  // The card has the one positive stretch, so it takes the width up to its maximum, and the rest
  // is split between the two sides. With 968 pixels free and a maximum of 640, about 164 are left
  // on each side.
  centred->addStretch(0);
  centred->addWidget(card, 1, Qt::AlignTop);
  centred->addStretch(0);
  scroll->setWidget(page);
  column->addWidget(scroll, 1);

  if (registration) {
    // Connected after the card is built, since refresh() uses its widgets unchecked. The direct
    // call shows the holder's starting state without waiting for a first change.
    connect(registration_, &NotifierDefault::changed, this, &UserFormScreen::refresh);
    refresh();
  }
}

UserFormScreen::~UserFormScreen() {
  // The holders are children, deleted by the QObject base after this body, so both pointers are
  // still valid here. One of them is null, depending on the mode.
  if (registration_ != nullptr) registration_->dispose();
  if (profileHolder_ != nullptr) profileHolder_->dispose();
}

// Needs registration_ to exist already, because the field options are made from it. Fills frame_,
// photo_, the inputs, meter_, save_ and terms_ for refresh() to use.
QWidget* UserFormScreen::registrationCard(QWidget* page) {
  auto* card = new QFrame(page);
  card->setObjectName(QStringLiteral("registrationCard"));
  card->setMaximumWidth(640);
  card->setStyleSheet(
      QStringLiteral("#registrationCard { background: white; border-radius: 16px; }"));
  const user_form::UserFormFrame made = user_form::frameWithPhoto(
      card, Translations::tr("cadastrar"), {}, [this] { fireAndForget(registration_->save()); },
      QStringLiteral("registrationPhoto"), [this] { fireAndForget(registration_->addPhoto()); });
  QVBoxLayout* column = made.column;
  frame_ = made.frame;
  photo_ = made.photo;
  QVBoxLayout* form = frame_->body();

  InputApp::Options name = user_form::nameOptions(*registration_);
  name.hint = Translations::tr("digite_aqui");
  name.onSubmitted = [this](const QString&) { registration_->emailFocus().requestFocus(); };
  name_ = user_form::titledInput(form, "person", "nome_completo", name, QStringLiteral("nameInput"),
                                 card);

  InputApp::Options email = user_form::emailOptions(*registration_);
  email.hint = QStringLiteral("seuemail@exemplo.com.br");
  email.autofillHints = {QStringLiteral("email"), QStringLiteral("username")};
  email.onSubmitted = [this](const QString&) { registration_->passwordFocus().requestFocus(); };
  email_ = user_form::titledInput(form, "mail", "email_valido", email, QStringLiteral("emailInput"),
                                  card);

  InputApp::Options password = user_form::newPasswordOptions(*registration_);
  password.keyboardType = InputApp::KeyboardType::visiblePassword;
  password.textInputAction = InputApp::TextInputAction::done;
  password.hint = QStringLiteral("••••••••");
  // The text does not go to the meter from here: it goes to the holder, and refresh() passes it on
  // when it differs from the last one shown.
  password.onChanged = [this](const QString& text) { registration_->setPasswordText(text); };
  password.onSubmitted = [this](const QString&) { fireAndForget(registration_->save()); };
  password_ = user_form::titledInput(form, "lock", "senha", password,
                                     QStringLiteral("passwordInput"), card);
  form->addSpacing(8);
  // The meter's own result is not needed, hence the empty callback.
  meter_ = new PasswordStrenghtMeter([](double) {}, card);
  form->addWidget(meter_);
  form->addSpacing(20);

  save_ = frame_->appSaveButton();
  save_->setObjectName(QStringLiteral("registerButton"));
  column->addSpacing(16);

  auto* noticeRow = new QHBoxLayout;
  noticeRow->setSpacing(8);
  auto* shield = new QLabel(card);
  shield->setPixmap(KitPainting::tinted(KitPainting::icon(QStringLiteral("security")), 20,
                                        QColor::fromRgba(0xFF5A5A5A), devicePixelRatioF()));
  noticeRow->addWidget(shield, 0, Qt::AlignTop);
  // The three-argument arg() replaces all places in one pass, so a "%1" inside a translation stays
  // as it is. The label is escaped because the result is read as HTML. Nothing is captured, so the
  // function can be copied into the writer below, which runs long after this method returns.
  const auto link = [](const QColor& primary, const QString& href, const char* key) {
    return QStringLiteral("<a href=\"%1\" style=\"color: %2; text-decoration: underline;\">%3</a>")
        .arg(href, primary.name(), Translations::tr(key).toHtmlEscaped());
  };
  terms_ = new QLabel(card);
  terms_->setObjectName(QStringLiteral("termsNotice"));
  terms_->setTextFormat(Qt::RichText);
  terms_->setWordWrap(true);
  terms_->setFont(KitPainting::font(13));
  terms_->setStyleSheet(QStringLiteral("color: #5A5A5A;"));
  // The hrefs are the bare words "terms" and "privacy", not addresses Qt could open, so the click
  // has to arrive as linkActivated.
  terms_->setOpenExternalLinks(false);
  terms_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  new BrandLinkText(terms_, [link](const QColor& primary) {
    return Translations::tr("ao_se_cadastrar_voce_concorda").toHtmlEscaped() + QStringLiteral(" ") +
           link(primary, QStringLiteral("terms"), "termos_de_uso") + QStringLiteral(" ") +
           Translations::tr("e_a").toHtmlEscaped() + QStringLiteral(" ") +
           link(primary, QStringLiteral("privacy"), "politica_de_privacidade");
  });
  connect(terms_, &QLabel::linkActivated, this, &UserFormScreen::openLink);
  noticeRow->addWidget(terms_, 1);
  column->addLayout(noticeRow);

  return card;
}

void UserFormScreen::openLink(const QString& which) {
  // Any word other than "terms" leads to the privacy policy.
  const QString path = which == QLatin1String("terms") ? QStringLiteral("/terms-of-service")
                                                       : QStringLiteral("/privacy-policy");
  const QUrl url(Links::siteOrigin() + path);
  // Without a launcher, or when it refuses the address, the click does nothing.
  if (deps_.launcher != nullptr && deps_.launcher->canLaunch(url)) deps_.launcher->launch(url);
}

void UserFormScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // guarded_ is set once a route is found, not before, so a show outside a RoutePage leaves the
  // next show to try again. The profile form sets its own guard through its frame.
  if (guarded_ || registration_ == nullptr) return;
  if (RoutePage* route = RoutePage::enclosing(this)) {
    guarded_ = true;
    QPointer<UserRegistrationScreenProvider> holder(registration_);
    // The route may ask after the holder is gone, and leaving is then allowed. This function is no
    // coroutine itself: it returns a task from either branch, so its captures are not needed after
    // the call. The inner coroutine captures nothing for the same reason, as its lambda is a
    // temporary.
    route->setLeaveGuard([holder]() -> QCoro::Task<bool> {
      if (!holder) return []() -> QCoro::Task<bool> { co_return true; }();
      return holder->mayLeave();
    });
  }
}

void UserFormScreen::refresh() {
  name_->setError(registration_->nameError());
  email_->setError(registration_->emailError());
  password_->setError(registration_->passwordError());
  // The holder also reports changes of errors, photo or loading, and the meter is left alone for
  // those.
  if (meterText_ != registration_->passwordText()) {
    meterText_ = registration_->passwordText();
    meter_->setPassword(meterText_, meterText_);
  }
  // The cast is valid because photo_ was set from the frame's photo button. Without a photo an
  // empty array is passed, so the call is made in either case.
  static_cast<UserPhotoButton*>(photo_)->setPicture(
      registration_->photo() ? registration_->photo()->bytes : QByteArray());
  frame_->setBusy(registration_->isLoading());
}

}  // namespace zunaro
