#pragma once

#include <functional>

#include "models/permission_group.h"
#include "pages/users/permission_catalogue_parts.h"

class QLabel;

namespace zunaro {

class AppScope;
class PermissionGroupScreenProvider;

// One permission group: its id badge, description and id, and the edit and
// delete buttons.
class PermissionGroupCardList : public PermissionCatalogueCard {
  Q_OBJECT

 public:
  PermissionGroupCardList(const PermissionGroup& group, std::function<void()> onEdit,
                          std::function<void()> onDelete, QWidget* parent = nullptr);

  QLabel* descriptionLabel() const { return description_; }

 private:
  QLabel* description_{};
};

// The route "/permission-groups" of the maker's staff: the permission
// groups, page by page, kept in the form's dialog.
class PermissionGroupScreen : public PermissionCatalogueScreen {
  Q_OBJECT

 public:
  explicit PermissionGroupScreen(AppScope& scope, QWidget* parent = nullptr);
  PermissionGroupScreen(PermissionGroupScreenProvider* provider, Api* api, Feedback* feedback,
                        ToolbarDeps toolbar, QWidget* parent = nullptr);

  PermissionGroupScreenProvider& provider() const { return *provider_; }
  PermissionGroupCardList* card(int index) const {
    return qobject_cast<PermissionGroupCardList*>(rowAt(index));
  }

 private:
  PermissionGroupScreenProvider* provider_{};
};

}  // namespace zunaro
