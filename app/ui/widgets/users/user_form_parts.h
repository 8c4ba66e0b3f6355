#pragma once

#include <QMargins>
#include <QString>

#include <functional>

#include "widgets/kit/input_app.h"

class QVBoxLayout;
class QWidget;

namespace zunaro {

class FocusNode;
class FormFrame;
class InputApp;
class TextEditingController;
class UserCredentialFields;
class UserIdentityFields;
class UserPhotoButton;

namespace user_form {

// The user forms' name field: words capitalised, "next" moves on.
InputApp::Options nameOptions(UserIdentityFields& fields);
// The e-mail field: no capitals, "next" moves on.
InputApp::Options emailOptions(UserIdentityFields& fields);
// A new password: hidden, no capitals, offered to the password manager.
InputApp::Options newPasswordOptions(UserCredentialFields& fields);

// The sign-up's and "Meus dados"' frame, in a column of `host` (28 and 24
// around, 4 apart): one save button, `saveText` placed at
// `buttonsAlignment`, and the photo button (`photoName`) centred at the top
// of the frame's body.
struct UserFormFrame {
  QVBoxLayout* column{};
  FormFrame* frame{};
  UserPhotoButton* photo{};
};
UserFormFrame frameWithPhoto(QWidget* host, const QString& saveText, Qt::Alignment buttonsAlignment,
                             std::function<void()> onSave, const QString& photoName,
                             std::function<void()> onPhoto);

// An icon and a label over a field of the user forms.
QWidget* fieldTitle(const char* icon, const char* key, QWidget* parent);
// A field of `options` named `name` under its title, added to `form`.
InputApp* titledInput(QVBoxLayout* form, const char* icon, const char* key,
                      const InputApp::Options& options, const QString& name, QWidget* parent);

// The account dialogs' password that confirms who asks: hidden, as typed,
// filled from the stored password; done runs `submit`.
InputApp* confirmingPassword(TextEditingController* controller, FocusNode* focus,
                             std::function<void()> submit, QWidget* parent);

// A dialog's content on `widget`: the header (its title and a close button
// named `closeName`) over the body, `bodyMargins` inside and `spacing`
// apart; answers the body's column.
QVBoxLayout* headedDialog(QWidget* widget, const QString& title, const QString& closeName,
                          std::function<void()> onClose, const QMargins& bodyMargins, int spacing,
                          QWidget** closeButton = nullptr);

}  // namespace user_form
}  // namespace zunaro
