#pragma once

#include <functional>

#include "models/permissions.h"
#include "pages/users/permission_catalogue_parts.h"
#include "provider/permissions_list_screen_provider.h"
#include "widgets/users/permissions_register_widget.h"

class QLabel;

namespace zunaro {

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
class PermissionsListScreen
    : public HeldPermissionCatalogue<PermissionsListScreen, PermissionsListScreenProvider,
                                     PermissionsCardList, PermissionsRegisterWidget> {
  Q_OBJECT

 public:
  using HeldPermissionCatalogue::HeldPermissionCatalogue;
  static PermissionCatalogueTexts texts();
};

}  // namespace zunaro
