#include "provider/permission_group_register_widget_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "utils/fire_and_forget.h"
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
    descriptionError_ = QStringLiteral("Informe a descrição");
    descriptionFocus_.requestFocus();
    setIsLoading(false);
    co_return;
  }
  descriptionError_.reset();
  notifyListeners();

  QPointer<PermissionGroupRegisterWidgetProvider> self(this);
  bool saved = false;
  std::optional<PermissionGroup> stored;
  Feedback* out = feedback();
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    Json request = body();
    QCoro::Task<ApiReply<Json>> sent =
        isEditing() ? PermissionGroupsService::update(*api_, std::move(request), group_->id)
                    : PermissionGroupsService::save(*api_, std::move(request));
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || isDisposed()) co_return;
    if (reply.ok()) {
      saved = true;
      if (reply.value().is_object()) {
        PermissionGroup group = PermissionGroup::fromMap(reply.value());
        if (group.id > 0) stored = std::move(group);
      }
    } else if (out && !reply.handled() && reply.error().kind != ApiErrorKind::Cancelled) {
      if (reply.error().body.is_object()) {
        fireAndForget(out->alertErrors(reply.error().body));
      } else {
        fireAndForget(out->alert(reply.message()));
      }
    }
  } catch (const std::exception& error) {
    if (self && out) out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (!self || isDisposed()) co_return;
  setIsLoading(false);
  if (!saved) co_return;
  if (onSave_) onSave_(std::move(stored));
  if (out) out->toast(QStringLiteral("Grupo salvo com sucesso!"), ToastOverlayTypeEnum::ok);
}

}  // namespace zunaro
