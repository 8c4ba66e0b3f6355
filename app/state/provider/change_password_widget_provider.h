#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>

#include "provider/notifier_default.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;

// The password change dialog: the current password (refused only when
// blank, sent exactly as typed, as the login sends it) and the new one
// (trimmed and held to the sign-up rule). One holder per opening; the texts
// live in the fields only and are never logged.
class ChangePasswordWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // close: ends the dialog after a successful change.
  ChangePasswordWidgetProvider(Api* api, Feedback* feedback, std::function<void()> close,
                               QObject* parent = nullptr);
  ~ChangePasswordWidgetProvider() override;

  FormTextField<>& currentPassword() { return current_; }
  FormTextField<>& newPassword() { return next_; }
  // The new password as typed: what the meter reads.
  const QString& newPasswordText() const { return nextText_; }
  void setNewPasswordText(const QString& text) { setAndNotify(nextText_, text); }

  // Checks and sends; a press while a change runs is ignored.
  [[nodiscard]] QCoro::Task<void> changePassword();

 private:
  [[nodiscard]] QCoro::Task<void> runChange();

  Api* api_{};
  std::function<void()> close_;
  FormTextField<> current_;
  FormTextField<> next_;
  QString nextText_;
};

}  // namespace zunaro
