#pragma once

#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>

#include "feedback/feedback.h"
#include "provider/notifier_default.h"
#include "translations/translations.h"
#include "utils/images/image_data.h"
#include "utils/picked_jpeg.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

// The name and e-mail fields every user form has (the sign-up, "Meus
// dados", the employee form): their text and focus, owned by the holder.
class UserIdentityFields {
 public:
  TextEditingController& nameController() { return name_; }
  TextEditingController& emailController() { return email_; }
  FocusNode& nameFocus() { return nameFocus_; }
  FocusNode& emailFocus() { return emailFocus_; }

 protected:
  TextEditingController name_;
  TextEditingController email_;
  FocusNode nameFocus_;
  FocusNode emailFocus_;
};

// The same with the password field (the sign-up, the employee form).
class UserCredentialFields : public UserIdentityFields {
 public:
  TextEditingController& passwordController() { return password_; }
  FocusNode& passwordFocus() { return passwordFocus_; }

 protected:
  TextEditingController password_;
  FocusNode passwordFocus_;
};

// One check of a form's field: whether its value passes, where its error
// shows (a QString or an optional one), the error's text and its focus.
template <class Error>
struct FieldCheck {
  bool valid;
  Error& error;
  QString message;
  FocusNode& focus;
};

// Runs every one of `checks`: those that pass lose their error, each that
// fails shows its message, so one press shows all there is to correct; the
// first that fails, in the order given, takes the focus. Answers whether all
// passed.
template <class Error>
bool passesInOrder(std::initializer_list<FieldCheck<Error>> checks) {
  FocusNode* first = nullptr;
  for (const FieldCheck<Error>& check : checks) {
    if (check.valid) {
      check.error = Error{};
      continue;
    }
    check.error = check.message;
    if (first == nullptr) first = &check.focus;
  }
  if (first != nullptr) first->requestFocus();
  return first == nullptr;
}

// A user form's photo: picked and cropped through `pick`, kept in `*photo`
// and announced by `holder`; errors go to `feedback`. A cancelled pick or crop changes nothing; an
// unreadable picture or a failure is an error toast.
[[nodiscard]] inline QCoro::Task<void> pickUserPhoto(
    NotifierDefault* holder, Feedback* feedback,
    std::function<QCoro::Task<std::optional<ImageData>>()> pick, std::optional<ImageData>* photo) {
  if (!pick) co_return;
  QPointer<NotifierDefault> self(holder);
  auto toastError = [&self, feedback](const QString& message) {
    if (!self || feedback == nullptr) return;
    ToastOptions options;
    options.type = ToastOverlayTypeEnum::error;
    feedback->toast(message, std::move(options));
  };
  try {
    QCoro::Task<PickedJpeg> picking = pickAsJpeg(std::move(pick));
    const PickedJpeg picked = co_await std::move(picking);
    if (!self || picked.outcome == PickedJpeg::Outcome::none) co_return;
    if (picked.outcome == PickedJpeg::Outcome::unreadable) {
      toastError(Translations::tr(QStringLiteral("falha_ao_carregar_imagem")));
      co_return;
    }
    *photo = ImageData{picked.bytes};
    holder->notifyListeners();
  } catch (const std::exception& error) {
    toastError(QString::fromUtf8(error.what()));
  }
}

}  // namespace zunaro
