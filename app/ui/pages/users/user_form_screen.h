#pragma once

#include <QWidget>

#include "provider/user_profile_screen_provider.h"
#include "provider/user_registration_screen_provider.h"
#include "utils/files/file_utils.h"
#include "widgets/kit/toolbar_app.h"

class QLabel;

namespace zunaro {

class AuthProvider;
class ButtonApp;
class FormFrame;
class ImageCacheManager;
class InputApp;
class PasswordStrenghtMeter;
class ProfilePageUserDataWidget;
class ThemeProvider;
class UrlLauncherPlugin;

// What the user form is built from; a mode uses only its own parts.
struct UserFormScreenDeps {
  Api* api{};
  Feedback* feedback{};
  // The file dialogs for the photo.
  FileAccess files{};
  ToolbarDeps toolbar{};
  // registration: the launcher of the two policy links.
  UrlLauncherPlugin* launcher{};
  // profile: the session and theme a save updates, the stored photo's cache.
  AuthProvider* auth{};
  ThemeProvider* theme{};
  ImageCacheManager* images{};
};

// The user form in its two modes, one route each, both a centred card with
// the photo, the name and the e-mail:
// - "/user/registration": a new owner's sign-up, with the password (and its
//   strength meter) and the policy notice. A successful sign-up closes the
//   route with {email, password} for the login screen's fields; while it
//   runs the route cannot be left.
// - "/user/profile" ("dados_cadastrais", "Meus dados"): the signed-in
//   user's own data, loaded after the first frame, with the way to delete
//   the account; at most 1100 wide.
class UserFormScreen : public QWidget {
  Q_OBJECT

 public:
  enum class Mode { registration, profile };

  UserFormScreen(Mode mode, UserFormScreenDeps deps, QWidget* parent = nullptr);
  ~UserFormScreen() override;

  Mode mode() const { return mode_; }
  // registration: its holder and fields; none in the profile.
  UserRegistrationScreenProvider* registration() const { return registration_; }
  InputApp* nameInput() const { return name_; }
  InputApp* emailInput() const { return email_; }
  InputApp* passwordInput() const { return password_; }
  PasswordStrenghtMeter* meter() const { return meter_; }
  ButtonApp* saveButton() const { return save_; }
  QWidget* photoButton() const { return photo_; }
  QLabel* termsNotice() const { return terms_; }
  // The two links of the notice: "terms" and "privacy".
  void openLink(const QString& which);
  // profile: the form of the user's own data; none in the registration.
  ProfilePageUserDataWidget* form() const { return profile_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* registrationCard(QWidget* page);
  void refresh();

  Mode mode_;
  UserFormScreenDeps deps_;
  // registration
  UserRegistrationScreenProvider* registration_{};
  FormFrame* frame_{};
  InputApp* name_{};
  InputApp* email_{};
  InputApp* password_{};
  PasswordStrenghtMeter* meter_{};
  ButtonApp* save_{};
  QWidget* photo_{};
  QLabel* terms_{};
  QString meterText_;
  bool guarded_{false};
  // profile
  UserProfileScreenProvider* profileHolder_{};
  ProfilePageUserDataWidget* profile_{};
};

}  // namespace zunaro
