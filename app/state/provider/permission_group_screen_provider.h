#pragma once

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/permission_group.h"
#include "provider/record_list_provider.h"

namespace zunaro {

class Api;
class Feedback;

// The maker's staff's permission groups, page by page: added and changed
// in the form's dialog, deleted after a confirmation.
class PermissionGroupScreenProvider : public RecordListProvider<PermissionGroup> {
 public:
  // Shows the form for `group` (none: an empty one); the form calls
  // `onSaved` with what the server saved and its dialog closes.
  using OpenForm = std::function<void(std::optional<PermissionGroup> group, OnSaved onSaved)>;

  // Starts loading page 1 at once.
  PermissionGroupScreenProvider(Api* api, Feedback* feedback, QObject* parent = nullptr);

  void setOpenForm(OpenForm open) { openForm_ = std::move(open); }

  // The form for `group` (none: a new one); the saved group replaces the row
  // at `index`, or is appended without one.
  void onRegister(std::optional<PermissionGroup> group = std::nullopt,
                  std::optional<int> index = std::nullopt);
  // Asks, then deletes the row at `index`.
  [[nodiscard]] QCoro::Task<void> alertConfirmDelete(int index);

 private:
  OpenForm openForm_;
};

// The failure rules both catalogue lists follow: a failed page 1 is the
// error page, a failed later page shows the reply's errors and keeps the
// rows, an exception on any page shows its toast and the error page.
PagedListRules permissionCatalogueRules(Feedback* feedback);

// "Você tem certeza que deseja excluir a permissão '<name>'?", asked with
// "Excluir" and "Cancelar" under "Atenção".
QString permissionCatalogueQuestion(const QString& name);

}  // namespace zunaro
