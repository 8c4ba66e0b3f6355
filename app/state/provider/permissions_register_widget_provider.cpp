/*
 * Fills the permission form from an optional record, fetches the group choices and turns the
 * fields into the JSON body that save sends. The constructor fills the fields before it starts the
 * fetch, which then runs on its own. The fetch and save share one loading flag, so save returns
 * without sending while the groups are still coming. selectedGroup_ ties the parts together: init
 * sets it from the record, the fetch refreshes it and body reads its id.
 */
#include "provider/permissions_register_widget_provider.h"

#include <QPointer>

#include <stdexcept>

#include "utils/fire_and_forget.h"
#include "service/api/permission_groups_service.h"
#include "service/api/permissions_service.h"

namespace zunaro {

PermissionsRegisterWidgetProvider::PermissionsRegisterWidgetProvider(
    Api* api, Feedback* feedback, std::optional<Permissions> permission, OnSave onSave,
    QObject* parent)
    : PermissionCatalogueFormProvider(api, feedback, parent),
      permission_(std::move(permission)),
      onSave_(std::move(onSave)) {
  init();
}

QString PermissionsRegisterWidgetProvider::groupLabel(const PermissionGroup& group) {
  return QString::number(group.id) + QStringLiteral(" - ") + group.description;
}

void PermissionsRegisterWidgetProvider::init() {
  // The fields are filled at once (typing while the groups load is not
  // overwritten); the group record is swapped for the loaded one of the
  // same id once they have come.
  if (permission_) {
    title_.controller.setText(permission_->title);
    alias_.controller.setText(permission_->alias);
    fill(permission_->description, permission_->language);
    // Set before the fetch, so body still sends this group's id when the fetch fails or brings no
    // match.
    if (permission_->permissionGroup) selectedGroup_ = *permission_->permissionGroup;
  }
  fireAndForget(loadPermissionGroups());
}

void PermissionsRegisterWidgetProvider::setTitleError(std::optional<QString> error) {
  title_.error = std::move(error);
  notifyListeners();
}

void PermissionsRegisterWidgetProvider::setAliasError(std::optional<QString> error) {
  alias_.error = std::move(error);
  notifyListeners();
}

QCoro::Task<void> PermissionsRegisterWidgetProvider::loadPermissionGroups() {
  // The form can close while the request runs; self turns null then, and after the await no member
  // is touched before it is checked.
  QPointer<PermissionsRegisterWidgetProvider> self(this);
  setIsLoading(true);
  Feedback* out = feedback();
  try {
    if (api() == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<ApiPage<PermissionGroup>>> sent =
        PermissionGroupsService::list(*api(), Json(JsonObject{}));
    ApiReply<ApiPage<PermissionGroup>> reply = co_await std::move(sent);
    if (!self || isDisposed()) co_return;
    // A refusal leaves the choices empty without a message of its own.
    if (reply.ok()) {
      groups_ = std::move(reply.value().rows);
      if (selectedGroup_) {
        // Matched by id alone; without a match the record's own group stays selected although it
        // is not among the choices.
        for (const PermissionGroup& group : groups_) {
          if (group.id == selectedGroup_->id) {
            selectedGroup_ = group;
            break;
          }
        }
      }
    }
  } catch (const std::exception& error) {
    if (self && out) out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (!self || isDisposed()) co_return;
  setIsLoading(false);
}

Json PermissionsRegisterWidgetProvider::body() const {
  JsonObject body;
  body["title"] = jsonString(title_.controller.text().trimmed());
  body["description"] = jsonString(descriptionSent());
  body["alias"] = jsonString(alias_.controller.text().trimmed());
  body["language"] = jsonString(languageSent());
  if (selectedGroup_) {
    body["permission_group_id"] = selectedGroup_->id;
  } else {
    // An explicit null is sent when no group is chosen, rather than leaving the key out.
    body["permission_group_id"] = nullptr;
  }
  // A record with id 0 fills the form but counts as new, so no id goes into the body and save
  // passes 0.
  if (isEditing()) body["id"] = permission_->id;
  return Json(std::move(body));
}

QCoro::Task<void> PermissionsRegisterWidgetProvider::save() {
  if (isLoading()) co_return;
  setIsLoading(true);
  // Counted after trimming: " abcd " has 4 characters and is refused, "abcde" passes.
  if (title_.controller.text().trimmed().size() < 5) {
    refuseRegisterField(*this, title_, QStringLiteral("Informe o título"));
    co_return;
  }
  title_.error.reset();
  if (alias_.controller.text().trimmed().size() < 5) {
    refuseRegisterField(*this, alias_, QStringLiteral("Informe o alias"));
    co_return;
  }
  alias_.error.reset();
  if (descriptionRefused(15)) co_return;
  notifyListeners();
  QCoro::Task<void> sending =
      send<Permissions, PermissionsService>(body(), isEditing() ? permission_->id : 0, onSave_,
                                            QStringLiteral("Permissão salva com sucesso!"));
  co_await std::move(sending);
}

}  // namespace zunaro
