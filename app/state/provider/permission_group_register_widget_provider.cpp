/*
 * Creates or edits one permission group on top of the shared catalogue form. Saving checks the
 * description, then passes the body and id to the inherited send, which picks update or create.
 */
#include "provider/permission_group_register_widget_provider.h"

#include "service/api/permission_groups_service.h"

namespace zunaro {

PermissionGroupRegisterWidgetProvider::PermissionGroupRegisterWidgetProvider(
    Api* api, Feedback* feedback, std::optional<PermissionGroup> group, OnSave onSave,
    QObject* parent)
    : PermissionCatalogueFormProvider(api, feedback, parent),
      group_(std::move(group)),
      onSave_(std::move(onSave)) {
  if (group_) fill(group_->description, group_->language);
}

Json PermissionGroupRegisterWidgetProvider::body() const {
  JsonObject body;
  body["description"] = jsonString(descriptionSent());
  body["language"] = jsonString(languageSent());
  // A held group with id 0 counts as new: the body carries no id and save() passes 0.
  if (isEditing()) body["id"] = group_->id;
  return Json(std::move(body));
}

QCoro::Task<void> PermissionGroupRegisterWidgetProvider::save() {
  if (isLoading()) co_return;
  setIsLoading(true);
  // The refusal has already ended the busy state.
  if (descriptionRefused(5)) co_return;
  notifyListeners();
  QCoro::Task<void> sending = send<PermissionGroup, PermissionGroupsService>(
      body(), isEditing() ? group_->id : 0, onSave_, QStringLiteral("Grupo salvo com sucesso!"));
  co_await std::move(sending);
}

}  // namespace zunaro
