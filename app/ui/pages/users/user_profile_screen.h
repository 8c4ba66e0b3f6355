#pragma once

#include <QPointer>
#include <QWidget>

#include "provider/profile_page_user_data_widget_provider.h"
#include "provider/user_profile_screen_provider.h"
#include "utils/files/file_utils.h"
#include "widgets/kit/toolbar_app.h"

class QLabel;
class QPushButton;
class QStackedWidget;

namespace zunaro {

class ButtonApp;
class ErrorPage;
class ImageCacheManager;
class InputApp;
class SimpleSkeleton;
class UserPhotoButton;

// What the profile is built from: the REST client, the feedback, the
// session, the theme, the picture cache for the stored photo, the file
// dialogs for a new one and the top bar's collaborators.
struct UserProfileScreenDeps {
  Api* api{};
  Feedback* feedback{};
  AuthProvider* auth{};
  ThemeProvider* theme{};
  ImageCacheManager* images{};
  FileAccess files{};
  ToolbarDeps toolbar{};
};

// The form of the signed-in user's own data: the skeleton while it loads,
// the error page with a retry after a failed load, otherwise the photo,
// name, e-mail, save and the way to delete the account. It loads once,
// after its first frame.
class ProfilePageUserDataWidget : public QWidget {
  Q_OBJECT

 public:
  ProfilePageUserDataWidget(UserProfileScreenDeps deps, QWidget* parent = nullptr);
  ~ProfilePageUserDataWidget() override;

  ProfilePageUserDataWidgetProvider& provider() const { return *provider_; }
  // The page shown now: the skeleton, the form or the error page.
  QWidget* currentPage() const;
  SimpleSkeleton* skeleton() const { return skeleton_; }
  QWidget* form() const { return form_; }
  ErrorPage* errorPage() const { return error_; }
  UserPhotoButton* photoButton() const { return photo_; }
  InputApp* nameInput() const { return name_; }
  InputApp* emailInput() const { return email_; }
  ButtonApp* saveButton() const { return save_; }
  QPushButton* deleteAccountButton() const { return delete_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void refresh();
  void refreshPhoto();
  [[nodiscard]] QCoro::Task<void> loadThumb(QString url);

  UserProfileScreenDeps deps_;
  ProfilePageUserDataWidgetProvider* provider_{};
  QStackedWidget* states_{};
  SimpleSkeleton* skeleton_{};
  QWidget* form_{};
  ErrorPage* error_{};
  UserPhotoButton* photo_{};
  InputApp* name_{};
  InputApp* email_{};
  ButtonApp* save_{};
  QPushButton* delete_{};
  QString thumbShown_;
  bool loaded_{false};
};

// The route "/user/profile": the top bar "dados_cadastrais" with the user
// menu and the form, centred, at most 1100 wide.
class UserProfileScreen : public QWidget {
  Q_OBJECT

 public:
  explicit UserProfileScreen(UserProfileScreenDeps deps, QWidget* parent = nullptr);
  ~UserProfileScreen() override;

  UserProfileScreenProvider& provider() const { return *provider_; }
  ProfilePageUserDataWidget* form() const { return form_; }

 private:
  UserProfileScreenProvider* provider_{};
  ProfilePageUserDataWidget* form_{};
};

}  // namespace zunaro
