#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/permission_group.h"
#include "models/permissions.h"
#include "provider/notifier_default.h"
#include "utils/json.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;

// The permission form: title, alias, description, language and an optional
// group chosen from the server's groups, which load when the form opens
// (its buttons are busy meanwhile). A permission with an id of 1 or more is
// changed (PUT), any other created (POST).
class PermissionsRegisterWidgetProvider : public NotifierDefault {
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
  TextEditingController& titleController() { return title_; }
  TextEditingController& aliasController() { return alias_; }
  TextEditingController& descriptionController() { return description_; }
  FocusNode& titleFocus() { return titleFocus_; }
  FocusNode& aliasFocus() { return aliasFocus_; }
  FocusNode& descriptionFocus() { return descriptionFocus_; }

  const QList<PermissionGroup>& permissionGroups() const { return groups_; }
  void setPermissionGroups(QList<PermissionGroup> groups);
  const std::optional<QString>& selectedLanguage() const { return selectedLanguage_; }
  void setSelectedLanguage(std::optional<QString> language);
  const std::optional<PermissionGroup>& selectedGroup() const { return selectedGroup_; }
  void setSelectedGroup(std::optional<PermissionGroup> group);
  const std::optional<QString>& titleError() const { return titleError_; }
  const std::optional<QString>& aliasError() const { return aliasError_; }
  const std::optional<QString>& descriptionError() const { return descriptionError_; }
  void setTitleError(std::optional<QString> error);
  void setAliasError(std::optional<QString> error);
  void setDescriptionError(std::optional<QString> error);

  // POST permission-groups/list with an empty body: its rows become the
  // group choices.
  [[nodiscard]] QCoro::Task<void> loadPermissionGroups();
  Json body() const;
  // Checks title, alias and description in that order; sends.
  [[nodiscard]] QCoro::Task<void> save();

  // "<id> - <description>".
  static QString groupLabel(const PermissionGroup& group);

 private:
  void init();

  Api* api_{};
  std::optional<Permissions> permission_;
  OnSave onSave_;
  TextEditingController title_;
  TextEditingController alias_;
  TextEditingController description_;
  FocusNode titleFocus_;
  FocusNode aliasFocus_;
  FocusNode descriptionFocus_;
  QList<PermissionGroup> groups_;
  std::optional<QString> selectedLanguage_;
  std::optional<PermissionGroup> selectedGroup_;
  std::optional<QString> titleError_;
  std::optional<QString> aliasError_;
  std::optional<QString> descriptionError_;
};

}  // namespace zunaro
