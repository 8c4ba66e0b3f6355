#include "provider/permissions_list_screen_provider.h"

#include <stdexcept>

#include "service/api/permissions_service.h"

namespace zunaro {
namespace {

QCoro::Task<ApiReply<ApiPage<Permissions>>> fetchPermissionCatalogue(Api* api, int page) {
  if (api == nullptr) throw std::runtime_error("Api não inicializada");
  JsonObject body;
  body["page"] = page;
  body["per_page"] = 45;
  return PermissionsService::list(*api, Json(std::move(body)));
}

QCoro::Task<ApiReply<Json>> removePermissionDefinition(Api* api, Permissions permission) {
  if (api == nullptr) throw std::runtime_error("Api não inicializada");
  return PermissionsService::remove(*api, permission.id);
}

}  // namespace

PermissionsListScreenProvider::PermissionsListScreenProvider(Api* api, Feedback* feedback,
                                                             QObject* parent)
    : RecordListProvider(
          feedback, [api](int page) { return fetchPermissionCatalogue(api, page); },
          [api](Permissions permission) {
            return removePermissionDefinition(api, std::move(permission));
          },
          permissionCatalogueRules(feedback), parent) {
  fireAndForget(loadItems());
}

void PermissionsListScreenProvider::onRegister(std::optional<Permissions> permission,
                                               std::optional<int> index) {
  if (!openForm_) return;
  try {
    openForm_(std::move(permission), savedInto(index));
  } catch (const std::exception& error) {
    if (Feedback* out = feedback())
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<void> PermissionsListScreenProvider::alertConfirmDelete(int index) {
  if (index < 0 || index >= count()) co_return;
  QCoro::Task<void> asked =
      confirmRemove(index, permissionCatalogueQuestion(at(index).title), QStringLiteral("Excluir"),
                    QStringLiteral("Cancelar"), QStringLiteral("Atenção"));
  co_await std::move(asked);
}

}  // namespace zunaro
