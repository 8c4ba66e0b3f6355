/*
 * Fills the shared catalogue card with a group's description and id, and supplies the texts from
 * which HeldPermissionCatalogue builds the group screen.
 */
#include "pages/users/permission_group_screen.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zunaro {

PermissionGroupCardList::PermissionGroupCardList(const PermissionGroup& group,
                                                 std::function<void()> onEdit,
                                                 std::function<void()> onDelete, QWidget* parent)
    : PermissionCatalogueCard(QStringLiteral("permissionGroupCardList"), group.id,
                              std::move(onEdit), std::move(onDelete), parent) {
  description_ = permission_catalogue::line(group.description, 15, 600, false, this);
  description_->setObjectName(QStringLiteral("description"));
  description_->setWordWrap(true);
  column()->addWidget(description_);
  addIdLine(12);
  // Spare height goes below the id line, so the texts stay at the top when the button column is
  // taller.
  column()->addStretch(1);
}

// Static because the base class constructor calls it before the screen object is complete. The
// values are matched by position to objectName, title, errorMessage and addTooltip.
PermissionCatalogueTexts PermissionGroupScreen::texts() {
  return {QStringLiteral("permissionGroupScreen"), QStringLiteral("Grupos de Permissões"),
          QStringLiteral("Não foi possível carregar os grupos. Deseja tentar novamente?"),
          QStringLiteral("Novo Grupo")};
}

}  // namespace zunaro
