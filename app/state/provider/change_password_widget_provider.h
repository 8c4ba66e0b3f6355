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

  TextEditingController& currentPasswordController() { return current_; }
  TextEditingController& newPasswordController() { return next_; }
  FocusNode& currentPasswordFocus() { return currentFocus_; }
  FocusNode& newPasswordFocus() { return nextFocus_; }
  // Translated error texts, empty without an error.
  const QString& currentPasswordError() const { return currentError_; }
  const QString& newPasswordError() const { return nextError_; }
  // The new password as typed: what the meter reads.
  const QString& newPasswordText() const { return nextText_; }
  void setNewPasswordText(const QString& text);

  // Checks and sends; a press while a change runs is ignored.
  [[nodiscard]] QCoro::Task<void> changePassword();

 private:
  [[nodiscard]] QCoro::Task<void> runChange();

  Api* api_{};
  std::function<void()> close_;
  TextEditingController current_;
  TextEditingController next_;
  FocusNode currentFocus_;
  FocusNode nextFocus_;
  QString currentError_;
  QString nextError_;
  QString nextText_;
};

}  // namespace zunaro
