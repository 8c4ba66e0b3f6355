#pragma once

#include <QString>
#include <QVariantMap>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "provider/notifier_default.h"
#include "provider/user_form_fields.h"
#include "utils/images/image_data.h"

namespace zunaro {

class Api;

// What the sign-up screen gives its holder: the REST client, the feedback,
// the photo picker (pick, then crop; none when cancelled) and how the screen
// closes with its result.
struct UserRegistrationDeps {
  Api* api{};
  Feedback* feedback{};
  std::function<QCoro::Task<std::optional<ImageData>>()> pickPhoto{};
  std::function<void(const QVariantMap& result)> close{};
};

// The owner sign-up: name, e-mail, password and an optional photo, checked
// together (every error shown, the first refused focused), sent as one form
// and handed back to the login screen as {email, password}. The password is
// held in the field only: never logged and never stored.
class UserRegistrationScreenProvider : public NotifierDefault, public UserCredentialFields {
  Q_OBJECT

 public:
  explicit UserRegistrationScreenProvider(UserRegistrationDeps deps, QObject* parent = nullptr);
  ~UserRegistrationScreenProvider() override;

  // Translated error texts, empty without an error.
  const QString& nameError() const { return nameError_; }
  const QString& emailError() const { return emailError_; }
  const QString& passwordError() const { return passwordError_; }
  // The password field's text as typed, blanks included: what the meter reads.
  const QString& passwordText() const { return passwordText_; }
  void setPasswordText(const QString& text) { setAndNotify(passwordText_, text); }
  const std::optional<ImageData>& photo() const { return photo_; }

  // Checks, sends, reports and closes. A press while a save runs is ignored.
  [[nodiscard]] QCoro::Task<void> save();
  // Picks and crops a photo; a cancelled pick or crop changes nothing.
  [[nodiscard]] QCoro::Task<void> addPhoto();
  // Whether the screen may be left: not while saving (a warning says so).
  [[nodiscard]] QCoro::Task<bool> mayLeave();
  bool mayLeaveNow();

  // The form as it is sent, for the checked values.
  static ApiMultipart buildForm(const QString& name, const QString& email, const QString& password,
                                const std::optional<ImageData>& photo);

 private:
  [[nodiscard]] QCoro::Task<void> runSave();

  UserRegistrationDeps deps_;
  QString nameError_;
  QString emailError_;
  QString passwordError_;
  QString passwordText_;
  std::optional<ImageData> photo_;
};

}  // namespace zunaro
