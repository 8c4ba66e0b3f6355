#include "provider/permission_group_register_widget_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/register_form_send.h"
#include "service/api/permission_groups_service.h"

namespace zunaro {

QStringList PermissionGroupRegisterWidgetProvider::languages() {
  return {QStringLiteral("pt_BR"), QStringLiteral("en"), QStringLiteral("es"),
          QStringLiteral("it")};
}

PermissionGroupRegisterWidgetProvider::PermissionGroupRegisterWidgetProvider(
    Api* api, Feedback* feedback, std::optional<PermissionGroup> group, OnSave onSave,
    QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
      group_(std::move(group)),
      onSave_(std::move(onSave)) {
  init();
}

void PermissionGroupRegisterWidgetProvider::init() {
  if (!group_) return;
  description_.setText(group_->description);
  // An empty language stays selected as it is: it is sent empty.
  selectedLanguage_ = group_->language;
}

void PermissionGroupRegisterWidgetProvider::setSelectedLanguage(std::optional<QString> language) {
  selectedLanguage_ = std::move(language);
  notifyListeners();
}

void PermissionGroupRegisterWidgetProvider::setDescriptionError(std::optional<QString> error) {
  descriptionError_ = std::move(error);
  notifyListeners();
}

Json PermissionGroupRegisterWidgetProvider::body() const {
  JsonObject body;
  body["description"] = jsonString(description_.text().trimmed());
  body["language"] = jsonString(selectedLanguage_.value_or(QStringLiteral("pt_BR")));
  if (isEditing()) body["id"] = group_->id;
  return Json(std::move(body));
}

QCoro::Task<void> PermissionGroupRegisterWidgetProvider::save() {
  if (isLoading()) co_return;
  setIsLoading(true);
  if (description_.text().trimmed().size() < 5) {
    refuseRegisterField(*this, descriptionError_, QStringLiteral("Informe a descrição"),
                        descriptionFocus_);
    co_return;
  }
  descriptionError_.reset();
  notifyListeners();
  const qint64 id = isEditing() ? group_->id : 0;
  std::optional<PermissionGroup> stored;
  QCoro::Task<RegisterFormReply> sending = sendRegisterForm(
      this, feedback(), api_,
      [request = body(), id](Api& api) {
        return id >= 1 ? PermissionGroupsService::update(api, request, id)
                       : PermissionGroupsService::save(api, request);
      },
      [&stored](const Json& record) {
        PermissionGroup group = PermissionGroup::fromMap(record);
        if (group.id > 0) stored = std::move(group);
      });
  const RegisterFormReply reply = co_await std::move(sending);
  if (reply.gone) co_return;
  setIsLoading(false);
  if (!reply.saved) co_return;
  Feedback* out = feedback();
  if (onSave_) onSave_(std::move(stored));
  if (out) out->toast(QStringLiteral("Grupo salvo com sucesso!"), ToastOverlayTypeEnum::ok);
}

}  // namespace zunaro
