#pragma once

#include <QString>

#include <initializer_list>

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

// Runs `checks` in order: those that pass lose their error; the first that
// fails shows its message and takes the focus, and those after it are left
// as they are. Answers whether all passed.
template <class Error>
bool passesInOrder(std::initializer_list<FieldCheck<Error>> checks) {
  for (const FieldCheck<Error>& check : checks) {
    if (!check.valid) {
      check.error = check.message;
      check.focus.requestFocus();
      return false;
    }
    check.error = Error{};
  }
  return true;
}

}  // namespace zunaro
