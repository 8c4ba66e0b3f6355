#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>

#include "provider/notifier_default.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class AuthProvider;

// The account deletion dialog: the current password, refused only when
// blank and otherwise sent exactly as typed (as the login sends it), and
// the server's refusal under the field. One holder per opening; the
// password lives in the field only and is never logged.
class ModalDeleteAccountWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // close: ends the dialog once the account is gone.
  ModalDeleteAccountWidgetProvider(AuthProvider* auth, Feedback* feedback,
                                   std::function<void()> close, QObject* parent = nullptr);
  ~ModalDeleteAccountWidgetProvider() override;

  TextEditingController& passwordController() { return password_; }
  FocusNode& passwordFocus() { return passwordFocus_; }
  // The text under the field: a local refusal or the server's message and
  // errors, one per line; empty without one.
  const QString& passwordError() const { return passwordError_; }
  // Whether the session reports a deletion in progress (the buttons follow it).
  bool isDeleting() const;

  // Checks the password and asks the session to delete the account.
  [[nodiscard]] QCoro::Task<void> remove();

  // What a refused deletion shows: the message, then each of `data.errors`
  // on its own line.
  static QString refusalText(const Json& reply);

 private:
  [[nodiscard]] QCoro::Task<void> runRemove();

  AuthProvider* auth_{};
  std::function<void()> close_;
  TextEditingController password_;
  FocusNode passwordFocus_;
  QString passwordError_;
};

}  // namespace zunaro
