/*
 * The smallest catalogue form, with just the shared description and language fields; open() picks
 * the title and leaves the wiring of holder, dialog and callbacks to openFor().
 */
#include "widgets/users/permission_group_register_widget.h"

#include "provider/permission_group_register_widget_provider.h"

namespace zunaro {

PermissionGroupRegisterWidget::PermissionGroupRegisterWidget(
    PermissionGroupRegisterWidgetProvider* provider, std::function<void()> onClose, QWidget* parent)
    : PermissionCatalogueForm(provider, std::move(onClose), parent), provider_(provider) {
  setObjectName(QStringLiteral("permissionGroupRegisterWidget"));
  addDescription();
  addLanguage();
  // Comes last, since it refreshes at once and needs the description field to exist.
  follow();
}

KitDialog* PermissionGroupRegisterWidget::open(
    QWidget* context, Api* api, Feedback* feedback, std::optional<PermissionGroup> group,
    std::function<void(std::optional<PermissionGroup>)> onSaved) {
  // A group with an id below 1 counts as new: id 0 gets "Novo Grupo", though its values still
  // reach the holder.
  const bool editing = group && group->id >= 1;
  return openFor<PermissionGroupRegisterWidget, PermissionGroupRegisterWidgetProvider,
                 PermissionGroup>(
      context, api, feedback, QStringLiteral("permissionGroupRegister"),
      editing ? QStringLiteral("Editar grupo") : QStringLiteral("Novo Grupo"), std::move(group),
      std::move(onSaved));
}

}  // namespace zunaro
