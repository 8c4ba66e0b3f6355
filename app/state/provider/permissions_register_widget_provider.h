#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/permission_group.h"
#include "models/permissions.h"
#include "provider/permission_catalogue_form_provider.h"

namespace zunaro {

// The permission form: title, alias, description, language and an optional
// group chosen from the server's groups, which load when the form opens
// (its buttons are busy meanwhile).
class PermissionsRegisterWidgetProvider : public PermissionCatalogueFormProvider {
  Q_OBJECT
  Q_DISABLE_COPY(PermissionsRegisterWidgetProvider)

 public:
  // Gets what the server saved; none when it answered without the record.
  using OnSave = std::function<void(std::optional<Permissions> saved)>;

  static constexpr int kAliasMaxLength = 50;

  // Fills the form and starts loading the groups (init).
  PermissionsRegisterWidgetProvider(Api* api, Feedback* feedback,
                                    std::optional<Permissions> permission, OnSave onSave,
                                    QObject* parent = nullptr);

  const std::optional<Permissions>& permission() const { return permission_; }
  bool isEditing() const { return permission_ && permission_->id >= 1; }
  OptionalErrorField& title() { return title_; }
  OptionalErrorField& alias() { return alias_; }

  const QList<PermissionGroup>& permissionGroups() const { return groups_; }
  void setPermissionGroups(QList<PermissionGroup> groups) {
    setAndNotify(groups_, std::move(groups));
  }
  const std::optional<PermissionGroup>& selectedGroup() const { return selectedGroup_; }
  void setSelectedGroup(std::optional<PermissionGroup> group) {
    setAndNotify(selectedGroup_, std::move(group));
  }
  void setTitleError(std::optional<QString> error);
  void setAliasError(std::optional<QString> error);

  // POST permission-groups/list with an empty body: its rows become the
  // group choices.
  [[nodiscard]] QCoro::Task<void> loadPermissionGroups();
  Json body() const;
  // Checks title, alias and description (15 characters at least) in that
  // order; sends.
  [[nodiscard]] QCoro::Task<void> save() override;

  // "<id> - <description>".
  static QString groupLabel(const PermissionGroup& group);

 private:
  void init();

  std::optional<Permissions> permission_;
  OnSave onSave_;
  OptionalErrorField title_;
  OptionalErrorField alias_;
  QList<PermissionGroup> groups_;
  std::optional<PermissionGroup> selectedGroup_;
};

}  // namespace zunaro
