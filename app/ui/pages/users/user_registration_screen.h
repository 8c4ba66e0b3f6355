#pragma once

#include <QPointer>
#include <QWidget>

#include "provider/user_registration_screen_provider.h"
#include "utils/files/file_utils.h"
#include "widgets/kit/toolbar_app.h"

class QLabel;

namespace zunaro {

class ButtonApp;
class InputApp;
class PasswordStrenghtMeter;
class UrlLauncherPlugin;

// What the sign-up screen is built from: the REST client and the feedback,
// the file dialogs for the photo, the URL launcher for the two policy links
// and the top bar's collaborators.
struct UserRegistrationScreenDeps {
  Api* api{};
  Feedback* feedback{};
  FileAccess files{};
  UrlLauncherPlugin* launcher{};
  ToolbarDeps toolbar{};
};

// The route "/user/registration": a new owner's name, e-mail, password
// (with the strength meter) and optional photo. A successful sign-up closes
// the route with {email, password} for the login screen's fields; while it
// runs the route cannot be left.
class UserRegistrationScreen : public QWidget {
  Q_OBJECT

 public:
  explicit UserRegistrationScreen(UserRegistrationScreenDeps deps, QWidget* parent = nullptr);
  ~UserRegistrationScreen() override;

  UserRegistrationScreenProvider& provider() const { return *provider_; }
  InputApp* nameInput() const { return name_; }
  InputApp* emailInput() const { return email_; }
  InputApp* passwordInput() const { return password_; }
  PasswordStrenghtMeter* meter() const { return meter_; }
  ButtonApp* saveButton() const { return save_; }
  QWidget* photoButton() const { return photo_; }
  QLabel* termsNotice() const { return terms_; }

  // The two links of the notice: "terms" and "privacy".
  void openLink(const QString& which);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void refresh();

  UserRegistrationScreenDeps deps_;
  UserRegistrationScreenProvider* provider_{};
  InputApp* name_{};
  InputApp* email_{};
  InputApp* password_{};
  PasswordStrenghtMeter* meter_{};
  ButtonApp* save_{};
  QWidget* photo_{};
  QLabel* terms_{};
  QString meterText_;
  bool guarded_{false};
};

// Picks a file and crops it into a photo; none when either is cancelled.
[[nodiscard]] QCoro::Task<std::optional<ImageData>> pickAndCropPhoto(FileAccess files,
                                                                     QPointer<QWidget> context);

}  // namespace zunaro
