#include "provider/permissions_register_widget_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/register_form_send.h"
#include "utils/fire_and_forget.h"
#include "service/api/permission_groups_service.h"
#include "service/api/permissions_service.h"

namespace zunaro {

PermissionsRegisterWidgetProvider::PermissionsRegisterWidgetProvider(
    Api* api, Feedback* feedback, std::optional<Permissions> permission, OnSave onSave,
    QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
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
    title_.setText(permission_->title);
    description_.setText(permission_->description);
    alias_.setText(permission_->alias);
    selectedLanguage_ = permission_->language;
    if (permission_->permissionGroup) selectedGroup_ = *permission_->permissionGroup;
  }
  fireAndForget(loadPermissionGroups());
}

void PermissionsRegisterWidgetProvider::setPermissionGroups(QList<PermissionGroup> groups) {
  groups_ = std::move(groups);
  notifyListeners();
}

void PermissionsRegisterWidgetProvider::setSelectedLanguage(std::optional<QString> language) {
  selectedLanguage_ = std::move(language);
  notifyListeners();
}

void PermissionsRegisterWidgetProvider::setSelectedGroup(std::optional<PermissionGroup> group) {
  selectedGroup_ = std::move(group);
  notifyListeners();
}

void PermissionsRegisterWidgetProvider::setTitleError(std::optional<QString> error) {
  titleError_ = std::move(error);
  notifyListeners();
}

void PermissionsRegisterWidgetProvider::setAliasError(std::optional<QString> error) {
  aliasError_ = std::move(error);
  notifyListeners();
}

void PermissionsRegisterWidgetProvider::setDescriptionError(std::optional<QString> error) {
  descriptionError_ = std::move(error);
  notifyListeners();
}

QCoro::Task<void> PermissionsRegisterWidgetProvider::loadPermissionGroups() {
  QPointer<PermissionsRegisterWidgetProvider> self(this);
  setIsLoading(true);
  Feedback* out = feedback();
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<ApiPage<PermissionGroup>>> sent =
        PermissionGroupsService::list(*api_, Json(JsonObject{}));
    ApiReply<ApiPage<PermissionGroup>> reply = co_await std::move(sent);
    if (!self || isDisposed()) co_return;
    // A refusal leaves the choices empty without a message of its own.
    if (reply.ok()) {
      groups_ = std::move(reply.value().rows);
      if (selectedGroup_) {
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
  body["title"] = jsonString(title_.text().trimmed());
  body["description"] = jsonString(description_.text().trimmed());
  body["alias"] = jsonString(alias_.text().trimmed());
  body["language"] = jsonString(selectedLanguage_.value_or(QStringLiteral("pt_BR")));
  if (selectedGroup_) {
    body["permission_group_id"] = selectedGroup_->id;
  } else {
    body["permission_group_id"] = nullptr;
  }
  if (isEditing()) body["id"] = permission_->id;
  return Json(std::move(body));
}

QCoro::Task<void> PermissionsRegisterWidgetProvider::save() {
  if (isLoading()) co_return;
  setIsLoading(true);
  if (title_.text().trimmed().size() < 5) {
    refuseRegisterField(*this, titleError_, QStringLiteral("Informe o título"), titleFocus_);
    co_return;
  }
  titleError_.reset();
  if (alias_.text().trimmed().size() < 5) {
    refuseRegisterField(*this, aliasError_, QStringLiteral("Informe o alias"), aliasFocus_);
    co_return;
  }
  aliasError_.reset();
  if (description_.text().trimmed().size() < 15) {
    refuseRegisterField(*this, descriptionError_, QStringLiteral("Informe a descrição"),
                        descriptionFocus_);
    co_return;
  }
  descriptionError_.reset();
  notifyListeners();
  const qint64 id = isEditing() ? permission_->id : 0;
  std::optional<Permissions> stored;
  QCoro::Task<RegisterFormReply> sending = sendRegisterForm(
      this, feedback(), api_,
      [request = body(), id](Api& api) {
        return id >= 1 ? PermissionsService::update(api, request, id)
                       : PermissionsService::save(api, request);
      },
      [&stored](const Json& record) {
        Permissions permission = Permissions::fromMap(record);
        if (permission.id > 0) stored = std::move(permission);
      });
  const RegisterFormReply reply = co_await std::move(sending);
  if (reply.gone) co_return;
  setIsLoading(false);
  if (!reply.saved) co_return;
  Feedback* out = feedback();
  if (onSave_) onSave_(std::move(stored));
  if (out) out->toast(QStringLiteral("Permissão salva com sucesso!"), ToastOverlayTypeEnum::ok);
}

}  // namespace zunaro
