#pragma once

#include <QList>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/permission_group.h"
#include "models/user.h"
#include "provider/notifier_default.h"

namespace zunaro {

class Api;
class Feedback;

// The waiter's permission checklist: every page of the permission groups
// (70 a page), each permission marked as the server says the employee holds
// it, and the switches. It hands the form the granted aliases (in group
// order, each once) after it loaded and after every change, and nothing
// (nullopt) while it loads or after it failed, so the form then leaves the
// employee's grants as the server holds them.
class UserPermissionsRegisterListWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnUpdateState = std::function<void(std::optional<QStringList> aliases)>;

  // Starts loading at once; `user` is the employee being changed (none: a
  // new one, whose request carries no user_id).
  UserPermissionsRegisterListWidgetProvider(Api* api, Feedback* feedback,
                                            OnUpdateState onUpdateState, std::optional<User> user,
                                            QObject* parent = nullptr);

  const QList<PermissionGroup>& groups() const { return groups_; }
  bool isLoaded() const { return loaded_; }
  // How many loads have landed: the groups were replaced when it changed.
  int timesLoaded() const { return timesLoaded_; }

  // POST permission-groups/list-with-my-permissions, page after page.
  [[nodiscard]] QCoro::Task<void> loadPermissions();
  // "tentar_novamente".
  void retry();

  // Switches one permission of a group.
  void checkOption(int group, int permission, bool value);
  // The group's select-all: all off when all are on, else all on; a group
  // without permissions changes nothing.
  void toggleGroup(int group);
  static bool allOn(const PermissionGroup& group);
  static int countOn(const PermissionGroup& group);

  // Every granted alias, in group order, each once.
  QStringList grantedAliases() const;

  void dispose() override;

 private:
  void notifyUpdatePermission();

  Api* api_{};
  OnUpdateState onUpdateState_;
  std::optional<User> user_;
  QList<PermissionGroup> groups_;
  bool loaded_{false};
  int timesLoaded_{0};
  bool batching_{false};
  quint64 generation_{0};
};

}  // namespace zunaro
