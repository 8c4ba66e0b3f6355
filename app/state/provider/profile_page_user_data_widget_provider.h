#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/user.h"
#include "provider/notifier_default.h"
#include "service/api/api_types.h"
#include "utils/images/image_data.h"
#include "provider/user_form_fields.h"

namespace zunaro {

class Api;
class AuthProvider;
class ThemeProvider;

// What the profile form gives its holder: the REST client, the feedback,
// the session (none without a window), the theme that follows the company,
// the photo picker (pick, crop, JPEG; none when cancelled) and how the
// deletion dialog opens.
struct ProfilePageUserDataDeps {
  Api* api{};
  Feedback* feedback{};
  AuthProvider* auth{};
  ThemeProvider* theme{};
  std::function<QCoro::Task<std::optional<ImageData>>()> pickPhoto{};
  std::function<void()> openDeleteAccount{};
};

// The signed-in user's own name, e-mail and photo: loaded from the server,
// checked together (every error shown, the first refused focused), sent as
// one form. A successful save makes the server's user the session's user
// only when the reply carries that same user; the session is never emptied
// here.
class ProfilePageUserDataWidgetProvider : public NotifierDefault, public UserIdentityFields {
  Q_OBJECT

 public:
  explicit ProfilePageUserDataWidgetProvider(ProfilePageUserDataDeps deps,
                                             QObject* parent = nullptr);
  ~ProfilePageUserDataWidgetProvider() override;

  // Translated error texts, empty without an error.
  const QString& nameError() const { return nameError_; }
  const QString& emailError() const { return emailError_; }
  bool isSaving() const { return isSaving_; }
  void setIsSaving(bool value) { setAndNotify(isSaving_, value); }
  // The user the form shows; none until loaded.
  const std::optional<User>& user() const { return user_; }
  // A newly chosen, cropped picture; none until one is chosen.
  const std::optional<ImageData>& photo() const { return photo_; }
  // A chosen photo, a name or an e-mail not yet saved: leaving loses them.
  bool hasUnsavedChanges() const;

  // Refreshes the session's user from the server and fills the form.
  [[nodiscard]] QCoro::Task<void> loadUser();
  // Puts the user's name and e-mail into the fields; nothing without one.
  void init(const std::optional<User>& user);
  // Checks, sends and applies the answer; a press while saving is ignored.
  [[nodiscard]] QCoro::Task<void> save();
  // Picks and crops a photo; a cancelled pick or crop changes nothing.
  [[nodiscard]] QCoro::Task<void> addPhoto();
  void openDeleteAccountModal();

  // The form as it is sent, for the checked values.
  static ApiMultipart buildForm(qint64 id, const QString& name, const QString& email,
                                const std::optional<ImageData>& photo);

 private:
  [[nodiscard]] QCoro::Task<void> runSave();
  [[nodiscard]] QCoro::Task<void> applySaved(Json reply);

  ProfilePageUserDataDeps deps_;
  QString nameError_;
  QString emailError_;
  bool isSaving_{false};
  std::optional<User> user_;
  std::optional<ImageData> photo_;
  // What the server holds as far as the form knows: loaded or last saved.
  QString savedName_;
  QString savedEmail_;
  QByteArray savedPhoto_;
};

}  // namespace zunaro
