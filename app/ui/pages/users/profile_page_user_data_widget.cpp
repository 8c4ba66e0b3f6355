/*
 * Builds the profile card and keeps it in step with its holder, provider_, which has the loaded
 * user, the chosen photo, the field errors and the busy flags. Input goes one way: buttons and
 * fields call the holder, through fireAndForget where the call is a coroutine. State comes back
 * the other way: a change in the holder runs refresh(), which picks the page, sets the errors and
 * leaves the picture to refreshPhoto(). A stored thumbnail is fetched by loadThumb(), and
 * thumbShown_ links the two by naming the address the button is meant to show.
 */
#include "pages/users/profile_page_user_data_widget.h"

#include <QFrame>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "provider/auth_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/image_cache_manager.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/form_frame.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/list_pages.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/kit/top_card.h"
#include "widgets/users/user_dialogs.h"
#include "utils/files/file_utils.h"
#include "widgets/users/user_form_parts.h"
#include "widgets/users/user_photo_button.h"

namespace zunaro {
namespace {

// Only addresses the picture cache fetches; anything else shows the
// silhouette.
bool isWebAddress(const QString& address) {
  const QUrl url(address);
  return url.isValid() && !url.host().isEmpty() &&
         (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

}  // namespace

ProfilePageUserDataWidget::ProfilePageUserDataWidget(UserFormScreenDeps deps, QWidget* parent)
    : QWidget(parent), deps_(deps) {
  setObjectName(QStringLiteral("ProfilePageUserDataWidget"));
  ProfilePageUserDataDeps holderDeps;
  holderDeps.api = deps.api;
  holderDeps.feedback = deps.feedback;
  holderDeps.auth = deps.auth;
  holderDeps.theme = deps.theme;
  holderDeps.pickPhoto = photoPicker(deps.files, this);
  // The callback is kept by the holder and runs later, so the widget and the session are tracked
  // through QPointer. The feedback is a plain pointer and has to outlive the callback.
  QPointer<QWidget> self(this);
  QPointer<AuthProvider> auth(deps.auth);
  Feedback* feedback = deps.feedback;
  holderDeps.openDeleteAccount = [self, auth, feedback] {
    if (self) openDeleteAccount(self, auth, feedback);
  };
  provider_ = new ProfilePageUserDataWidgetProvider(std::move(holderDeps), this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* card = new QFrame(this);
  card->setObjectName(QStringLiteral("profileCard"));
  card->setStyleSheet(QStringLiteral("#profileCard { background: white; border-radius: 16px; }"));
  column->addWidget(card);
  auto* inside = new QVBoxLayout(card);
  inside->setContentsMargins(0, 0, 0, 0);
  inside->setSpacing(0);
  inside->addWidget(
      new TopCard(QStringLiteral("person"), Translations::tr("dados_cadastrais"), card));

  states_ = new ListPages(card);
  states_->setObjectName(QStringLiteral("profileStates"));
  inside->addWidget(states_);
  skeleton_ = new SimpleSkeleton({4, true, false}, states_);
  ErrorPageOptions failed;
  failed.title = Translations::tr("atencao");
  failed.message = Translations::tr("erro_carregar_dados_tentar_novamente");
  failed.buttonText = Translations::tr("tentar_novamente");
  // The retry calls the load directly; loaded_ holds back just the automatic load in showEvent().
  failed.onPressed = [this] { fireAndForget(provider_->loadUser()); };
  error_ = new ErrorPage(failed, states_);

  form_ = new QWidget(states_);
  form_->setObjectName(QStringLiteral("profileForm"));
  const user_form::UserFormFrame made = user_form::frameWithPhoto(
      form_, Translations::tr("salvar_alteracoes"), Qt::AlignHCenter,
      [this] { fireAndForget(provider_->save()); }, QStringLiteral("profilePhoto"),
      [this] { fireAndForget(provider_->addPhoto()); });
  QVBoxLayout* formColumn = made.column;
  frame_ = made.frame;
  photo_ = made.photo;
  // The fields go into the frame's body, while the delete button further down goes into the outer
  // column.
  QVBoxLayout* form = frame_->body();

  InputApp::Options name = user_form::nameOptions(*provider_);
  // A name of pictures only is no name: they never reach the field.
  name.blockEmoji = true;
  name.onSubmitted = [this](const QString&) { provider_->emailFocus().requestFocus(); };
  name_ = user_form::titledInput(form, "person", "nome_completo", name, QStringLiteral("nameInput"),
                                 form_);

  InputApp::Options email = user_form::emailOptions(*provider_);
  email.autofillHints = {QStringLiteral("email")};
  email.onSubmitted = [this](const QString&) { provider_->emailFocus().nextFocus(); };
  email_ = user_form::titledInput(form, "mail", "email_valido", email, QStringLiteral("emailInput"),
                                  form_);
  form->addSpacing(24);

  save_ = frame_->appSaveButton();
  {
    // Changing a copy of the current options keeps whatever the frame has already set on the
    // button.
    ButtonApp::Options save = save_->options();
    save.width = 260;
    save_->setOptions(save);
  }
  formColumn->addSpacing(16);

  delete_ = new QPushButton(Translations::tr("excluir_minha_conta"), form_);
  delete_->setObjectName(QStringLiteral("deleteAccountButton"));
  delete_->setFlat(true);
  delete_->setCursor(Qt::PointingHandCursor);
  QFont small = KitPainting::font(11);
  small.setUnderline(true);
  delete_->setFont(small);
  delete_->setStyleSheet(
      QStringLiteral("QPushButton { color: #232323; border: none; background: transparent; }"));
  // The click goes through the holder, which calls back into the openDeleteAccount function set
  // above.
  connect(delete_, &QPushButton::clicked, this, [this] { provider_->openDeleteAccountModal(); });
  formColumn->addWidget(delete_, 0, Qt::AlignHCenter);
  // No user loaded shows the error page: there is no empty profile.
  states_->setPages(skeleton_, error_, error_, form_);

  // Leaving with a chosen photo or typed changes unsaved asks first, as the
  // settings do.
  QPointer<ProfilePageUserDataWidgetProvider> holder(provider_);
  // With the holder gone there is nothing left to save, so the guard then reports no changes.
  frame_->guardUnsavedChanges(deps.feedback, Translations::tr("sair_sem_salvar_alteracoes"),
                              [holder] { return holder && holder->hasUnsavedChanges(); });

  // Until the load starts, the skeleton.
  provider_->setIsLoading(true);
  // Linked last, because refresh() uses the pages, the fields, the frame and the photo button
  // without null checks.
  holderLink_.follow(this, provider_, &ProfilePageUserDataWidget::refresh);
}

QWidget* ProfilePageUserDataWidget::currentPage() const {
  return states_->currentWidget();
}

void ProfilePageUserDataWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget gets a show event each time it reappears. The flag is set before the timer fires, so
  // a second show in between queues no second load.
  if (loaded_) return;
  loaded_ = true;
  // After the first frame.
  QPointer<ProfilePageUserDataWidget> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) fireAndForget(self->provider_->loadUser());
  });
}

void ProfilePageUserDataWidget::refresh() {
  states_->showFor(provider_->isLoading(), provider_->hasError(), provider_->user().has_value());
  name_->setError(provider_->nameError());
  email_->setError(provider_->emailError());
  frame_->setBusy(provider_->isSaving());
  refreshPhoto();
}

void ProfilePageUserDataWidget::refreshPhoto() {
  // A photo chosen but not yet saved goes before the stored one. Clearing thumbShown_ does two
  // things: a thumbnail still loading finds its address replaced and drops its result, and the
  // stored address counts as new once the chosen photo is gone, so it is shown again.
  if (provider_->photo()) {
    thumbShown_.clear();
    photo_->setPicture(provider_->photo()->bytes);
    return;
  }
  const std::optional<User>& user = provider_->user();
  const QString thumb = user && user->photoThumb ? *user->photoThumb : QString();
  // refresh() runs for changes that have nothing to do with the photo, and without this return
  // each would blank and reload the picture. An empty address goes on: after a chosen photo
  // thumbShown_ is empty as well, yet the button still has that photo to clear.
  if (thumb == thumbShown_ && !thumb.isEmpty()) return;
  // Has to be set before the load starts, since loadThumb() compares its own address with it.
  thumbShown_ = thumb;
  photo_->setImage(QImage());
  if (!thumb.isEmpty() && isWebAddress(thumb) && deps_.images != nullptr) {
    fireAndForget(loadThumb(thumb));
  }
}

// The address is taken by value so that the coroutine keeps its own copy while it is suspended.
QCoro::Task<void> ProfilePageUserDataWidget::loadThumb(QString url) {
  QPointer<ProfilePageUserDataWidget> self(this);
  QPointer<ImageCacheManager> images(deps_.images);
  if (!images) co_return;
  // The cache is asked for device pixels: at a ratio of 2 the box is twice kSize on each side.
  // Fractions are cut off by the conversion to int.
  const double ratio = devicePixelRatioF();
  const QSize box(UserPhotoButton::kSize * ratio, UserPhotoButton::kSize * ratio);
  // A picture already in memory is set before the coroutine suspends at all, so the image cleared
  // by refreshPhoto() is not painted in between.
  const QImage ready = images->memoryImage(url, box);
  if (!ready.isNull()) {
    photo_->setImage(ready);
    co_return;
  }
  QCoro::Task<ImageCacheResult> loading = images->getImage(url, box);
  const ImageCacheResult result = co_await std::move(loading);
  // The widget may have been destroyed during the wait, so this check comes before any member is
  // touched.
  if (!self) co_return;
  // A new photo chosen meanwhile, or another user loaded, wins.
  if (provider_->photo() || thumbShown_ != url) co_return;
  photo_->setImage(result.image);
}

}  // namespace zunaro
