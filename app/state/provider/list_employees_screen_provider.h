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
#include "provider/record_list_provider.h"

namespace zunaro {

class Api;
class AuthProvider;
class Feedback;

// The employee list's state: the company's users page by page (further
// pages as the list scrolls), the form's result put in place, status
// changes applied at once and undone when the server refuses, deletes after
// a confirmation, and the ownership transfer. Every row action finds its
// row by id when it lands.
class ListEmployeesScreenProvider : public RecordListProvider<User> {
 public:
  // What the form hands back: the saved user, or nothing when the server's
  // success carried none (the list is then read again).
  using OnEmployeeSaved = std::function<void(std::optional<User>)>;
  // What the transfer hands back on success: the two records when the
  // reply carried them.
  using OnTransferred =
      std::function<void(std::optional<User> previousOwner, std::optional<User> newOwner)>;
  // Opens the employee form for `employee` (none: a new one).
  using OpenForm = std::function<void(std::optional<User> employee, OnEmployeeSaved onSave)>;
  // Opens the transfer dialog for `target`.
  using OpenTransfer = std::function<void(User target, OnTransferred onDone)>;
  // Shows the loading alert; answers what closes it.
  using ShowLoading = std::function<std::function<void()>()>;

  // Starts loading page 1 at once. `auth` is the session (the signed-in
  // user and the permission checks).
  ListEmployeesScreenProvider(Api* api, Feedback* feedback, AuthProvider* auth,
                              QObject* parent = nullptr);

  QList<User> employees() const { return rows(); }
  // The signed-in user's id (0 without a session).
  qint64 signedInUserId() const;
  bool isOwnRow(const User& user) const;

  // The menu values a row offers, in order ("update", "activate",
  // "inactivate", "transfer", "delete"); empty: the row has no menu.
  QStringList menuFor(const User& user) const;

  void setOpenForm(OpenForm open) { openForm_ = std::move(open); }
  void setOpenTransfer(OpenTransfer open) { openTransfer_ = std::move(open); }
  void setShowLoading(ShowLoading show) { showLoading_ = std::move(show); }

  // POST users/employee/list with `page` and `per_page` 45.
  [[nodiscard]] QCoro::Task<void> loadEmployees();
  // Pull to refresh and "tentar_novamente": page 1 again.
  void refresh();

  // The employee form for `employee` (none: a new one).
  void alertRegister(std::optional<User> employee = std::nullopt);
  // A new employee goes on top, a changed one replaces its row (by id).
  void onSaved(std::optional<User> saved);
  // A menu choice of the row; values the row does not offer do nothing.
  void onOpenMenu(const User& user, const QString& value);
  [[nodiscard]] QCoro::Task<void> active(User user);
  [[nodiscard]] QCoro::Task<void> inactive(User user);
  [[nodiscard]] QCoro::Task<void> alertDelete(User user);
  [[nodiscard]] QCoro::Task<void> deleteEmployee(User user);
  void alertTransferOwnerShip(const User& user);
  // The transfer went through: the rows it sent replace theirs, the list is
  // read again and the session reloads its user.
  void onTransferred(std::optional<User> previousOwner, std::optional<User> newOwner);

 private:
  [[nodiscard]] QCoro::Task<ApiReply<ApiPage<User>>> fetchPage(int page);
  [[nodiscard]] QCoro::Task<void> changeStatus(User user, qint64 status);
  int indexOfId(qint64 id) const;
  // What the rows' menus depend on besides the row: who is signed in.
  QString menuKey() const;

  Api* api_{};
  QPointer<AuthProvider> auth_;
  OpenForm openForm_;
  OpenTransfer openTransfer_;
  ShowLoading showLoading_;
  QString menuKey_;
};

}  // namespace zunaro
