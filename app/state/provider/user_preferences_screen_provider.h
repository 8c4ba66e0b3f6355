#pragma once

#include <QCoroTask>

#include "models/user_preferences.h"
#include "provider/notifier_default.h"

namespace zunaro {

class Api;
class AuthProvider;

// The signed-in user's three switches of the order screens, edited on a
// working copy taken once when the screen opens. A save sends all three;
// only a successful one changes the session's user (and the stored copy),
// so the order screens follow at once and after a restart.
class UserPreferencesScreenProvider : public NotifierDefault {
  Q_OBJECT

 public:
  UserPreferencesScreenProvider(Api* api, AuthProvider* auth, Feedback* feedback,
                                QObject* parent = nullptr);
  ~UserPreferencesScreenProvider() override;

  const UserPreferences& preferences() const { return preferences_; }
  // Any switch changed since the screen opened or was last saved; a switch
  // turned on and off again still counts.
  bool isUpdatedSomeField() const { return isUpdatedSomeField_; }
  bool isSaving() const { return isSaving_; }

  void hideEditOrderButton(bool value);
  void hideRetroactiveFields(bool value);
  void hideQuickSaleButton(bool value);

  // Sends the three flags; a press while saving is ignored.
  [[nodiscard]] QCoro::Task<void> save();
  // Whether the screen may close: at once without changes, otherwise when
  // the user confirms leaving without saving.
  [[nodiscard]] QCoro::Task<bool> alertClose();

 private:
  void change(bool& flag, bool value);

  Api* api_{};
  AuthProvider* auth_{};
  UserPreferences preferences_;
  bool isUpdatedSomeField_{false};
  bool isSaving_{false};
};

}  // namespace zunaro
