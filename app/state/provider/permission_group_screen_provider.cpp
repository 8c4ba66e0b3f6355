#include "provider/permission_group_screen_provider.h"

#include <stdexcept>

#include "service/api/permission_groups_service.h"

namespace zunaro {
namespace {

QCoro::Task<ApiReply<ApiPage<PermissionGroup>>> fetchPermissionGroups(Api* api, int page) {
  if (api == nullptr) throw std::runtime_error("Api não inicializada");
  JsonObject body;
  body["page"] = page;
  body["per_page"] = 45;
  return PermissionGroupsService::list(*api, Json(std::move(body)));
}

QCoro::Task<ApiReply<Json>> removePermissionGroup(Api* api, PermissionGroup group) {
  if (api == nullptr) throw std::runtime_error("Api não inicializada");
  return PermissionGroupsService::remove(*api, group.id);
}

}  // namespace

PagedListRules permissionCatalogueRules(Feedback* feedback) {
  PagedListRules rules;
  rules.laterPage = PagedListRules::LaterPage::AlertList;
  rules.exceptionErrorPage = PagedListRules::ExceptionPage::Any;
  rules.showErrorList = [feedback](const Json& body) {
    if (feedback != nullptr) fireAndForget(feedback->alertErrors(body));
  };
  return rules;
}

QString permissionCatalogueQuestion(const QString& name) {
  return QStringLiteral("Você tem certeza que deseja excluir a permissão '") + name +
         QStringLiteral("'?");
}

PermissionGroupScreenProvider::PermissionGroupScreenProvider(Api* api, Feedback* feedback,
                                                             QObject* parent)
    : RecordListProvider(
          feedback, [api](int page) { return fetchPermissionGroups(api, page); },
          [api](PermissionGroup group) { return removePermissionGroup(api, std::move(group)); },
          permissionCatalogueRules(feedback), parent) {
  fireAndForget(loadItems());
}

void PermissionGroupScreenProvider::onRegister(std::optional<PermissionGroup> group,
                                               std::optional<int> index) {
  if (!openForm_) return;
  try {
    openForm_(std::move(group), savedInto(index));
  } catch (const std::exception& error) {
    if (Feedback* out = feedback())
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<void> PermissionGroupScreenProvider::alertConfirmDelete(int index) {
  if (index < 0 || index >= count()) co_return;
  QCoro::Task<void> asked = confirmRemove(index, permissionCatalogueQuestion(at(index).description),
                                          QStringLiteral("Excluir"), QStringLiteral("Cancelar"),
                                          QStringLiteral("Atenção"));
  co_await std::move(asked);
}

}  // namespace zunaro
