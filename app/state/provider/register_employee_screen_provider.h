#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/user.h"
#include "provider/notifier_default.h"
#include "provider/user_form_fields.h"

namespace zunaro {

class Api;
class AuthProvider;
class Feedback;
class UserPermissionsRegisterListWidgetProvider;

// One of the form's type choices: a label key's text and the wire value.
struct EmployeeTypeChoice {
  QString label;
  QString value;
  bool operator==(const EmployeeTypeChoice&) const = default;
};

// The employee form's state: name, e-mail, password, type and, for a
// waiter, the permission checklist (built when "waiter" is chosen, dropped
// when another type is). It keeps its own copy of the granted aliases, as
// the checklist last handed them over.
class RegisterEmployeeScreenProvider : public NotifierDefault, public UserCredentialFields {
  Q_OBJECT

 public:
  // The saved employee, or nothing when the server's success carried none.
  using OnSave = std::function<void(std::optional<User>)>;

  RegisterEmployeeScreenProvider(Api* api, Feedback* feedback, AuthProvider* auth,
                                 std::optional<User> employee, OnSave onSave,
                                 QObject* parent = nullptr);
  ~RegisterEmployeeScreenProvider() override;

  const std::optional<User>& employee() const { return employee_; }
  bool isNew() const { return !employee_.has_value(); }
  // A new employee, or the owner (or staff) changing one.
  bool showsPassword() const;
  // "administrador" only for those who may create admins, then "garcom".
  const QList<EmployeeTypeChoice>& typeChoices() const { return typeChoices_; }
  const std::optional<EmployeeTypeChoice>& chosenType() const { return chosenType_; }
  void chooseType(const EmployeeTypeChoice& choice);

  // The password as typed, for the strength meter.
  const QString& typedPassword() const { return typedPassword_; }
  // Every change of the password field: stored and announced.
  void setPassword(QString text);

  const std::optional<QString>& nameError() const { return nameError_; }
  const std::optional<QString>& emailError() const { return emailError_; }
  const std::optional<QString>& passwordError() const { return passwordError_; }
  const std::optional<QString>& typeError() const { return typeError_; }

  // The waiter's checklist while the chosen type is "waiter".
  UserPermissionsRegisterListWidgetProvider* checklist() const { return checklist_; }
  // The aliases the checklist last handed over; none while it loads or
  // after it failed.
  const std::optional<QStringList>& permissions() const { return permissions_; }

  // The help beside the type: what each type may do.
  void showTypeHelp();
  // Checks the fields in order and posts users/employee.
  [[nodiscard]] QCoro::Task<void> save();

  void dispose() override;

 private:
  void init();
  void stopLoading();
  void buildChecklist();
  void dropChecklist();

  Api* api_{};
  QPointer<AuthProvider> auth_;
  std::optional<User> employee_;
  OnSave onSave_;
  QList<EmployeeTypeChoice> typeChoices_;
  std::optional<EmployeeTypeChoice> chosenType_;
  QString typedPassword_;
  std::optional<QString> nameError_;
  std::optional<QString> emailError_;
  std::optional<QString> passwordError_;
  std::optional<QString> typeError_;
  UserPermissionsRegisterListWidgetProvider* checklist_{};
  std::optional<QStringList> permissions_;
};

}  // namespace zunaro
