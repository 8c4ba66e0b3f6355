#pragma once

#include <functional>

#include "models/permissions.h"
#include "pages/users/permission_catalogue_parts.h"

class QLabel;

namespace zunaro {

class AppScope;
class PermissionsListScreenProvider;

// One permission definition: its id badge; title, description, the alias
// (selectable, monospace), its group as "id - description" when it has one
// and the id; the edit and delete buttons.
class PermissionsCardList : public PermissionCatalogueCard {
  Q_OBJECT

 public:
  PermissionsCardList(const Permissions& permission, std::function<void()> onEdit,
                      std::function<void()> onDelete, QWidget* parent = nullptr);

  QLabel* titleLabel() const { return title_; }
  QLabel* aliasLabel() const { return alias_; }
  // Null without a group.
  QLabel* groupLabel() const { return group_; }

 private:
  QLabel* title_{};
  QLabel* alias_{};
  QLabel* group_{};
};

// The route "/permissions" of the maker's staff: the permission
// definitions, page by page, kept in the form's dialog.
class PermissionsListScreen : public PermissionCatalogueScreen {
  Q_OBJECT

 public:
  explicit PermissionsListScreen(AppScope& scope, QWidget* parent = nullptr);
  PermissionsListScreen(PermissionsListScreenProvider* provider, Api* api, Feedback* feedback,
                        ToolbarDeps toolbar, QWidget* parent = nullptr);

  PermissionsListScreenProvider& provider() const { return *provider_; }
  PermissionsCardList* card(int index) const {
    return qobject_cast<PermissionsCardList*>(rowAt(index));
  }

 private:
  PermissionsListScreenProvider* provider_{};
};

}  // namespace zunaro
