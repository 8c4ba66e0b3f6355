#pragma once

#include <functional>

#include "models/permission_group.h"
#include "pages/users/permission_catalogue_parts.h"
#include "provider/permission_group_screen_provider.h"
#include "widgets/users/permission_group_register_widget.h"

class QLabel;

namespace zunaro {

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
class PermissionGroupScreen
    : public HeldPermissionCatalogue<PermissionGroupScreen, PermissionGroupScreenProvider,
                                     PermissionGroupCardList, PermissionGroupRegisterWidget> {
  Q_OBJECT

 public:
  using HeldPermissionCatalogue::HeldPermissionCatalogue;
  static PermissionCatalogueTexts texts();
};

}  // namespace zunaro
