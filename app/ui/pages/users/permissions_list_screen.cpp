/*
 * Fills the shared catalogue card with one permission's texts and supplies the wording of its
 * screen. The base constructor runs first and creates the column, to which this one then adds
 * title, description, alias, optional group and id from top to bottom.
 */
#include "pages/users/permissions_list_screen.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zunaro {

PermissionsCardList::PermissionsCardList(const Permissions& permission,
                                         std::function<void()> onEdit,
                                         std::function<void()> onDelete, QWidget* parent)
    : PermissionCatalogueCard(QStringLiteral("permissionsCardList"), permission.id,
                              std::move(onEdit), std::move(onDelete), parent) {
  QVBoxLayout* texts = column();
  title_ = permission_catalogue::line(permission.title, 15, 600, false, this);
  title_->setObjectName(QStringLiteral("title"));
  title_->setWordWrap(true);
  texts->addWidget(title_);
  QLabel* description = permission_catalogue::line(permission.description, 13, 400, false, this);
  description->setObjectName(QStringLiteral("description"));
  description->setWordWrap(true);
  texts->addWidget(description);
  QWidget* alias =
      permission_catalogue::taggedValue(QStringLiteral("Alias"), permission.alias, true, this);
  alias->setObjectName(QStringLiteral("alias"));
  // Searched from the alias holder, not from the card, because the group's holder has a "tagValue"
  // label too.
  alias_ = alias->findChild<QLabel*>(QStringLiteral("tagValue"));
  texts->addWidget(alias);
  // Without a group nothing is added and group_ stays null, so callers of groupLabel() have to
  // check it.
  if (permission.permissionGroup) {
    // A group with id 7 and description "Vendas" reads "7 - Vendas".
    QWidget* group = permission_catalogue::taggedValue(
        QStringLiteral("Grupo"),
        QString::number(permission.permissionGroup->id) + QStringLiteral(" - ") +
            permission.permissionGroup->description,
        false, this);
    group->setObjectName(QStringLiteral("group"));
    group_ = group->findChild<QLabel*>(QStringLiteral("tagValue"));
    texts->addWidget(group);
  }
  addIdLine(11);
}

PermissionCatalogueTexts PermissionsListScreen::texts() {
  return {QStringLiteral("permissionsListScreen"), QStringLiteral("Permissões"),
          QStringLiteral("Não foi possível carregar as permissões. Deseja tentar novamente?"),
          QStringLiteral("Nova permissão")};
}

}  // namespace zunaro
