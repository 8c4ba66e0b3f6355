#pragma once

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/permission_group.h"
#include "models/permissions.h"
#include "provider/permission_group_screen_provider.h"
#include "provider/record_list_provider.h"

namespace zunaro {

class Api;
class Feedback;

// The maker's staff's permission definitions, page by page: added and changed
// in the form's dialog, deleted after a confirmation.
class PermissionsListScreenProvider : public RecordListProvider<Permissions> {
 public:
  // Shows the form for `permission` (none: an empty one); the form calls
  // `onSaved` with what the server saved and its dialog closes.
  using OpenForm = std::function<void(std::optional<Permissions> permission, OnSaved onSaved)>;

  // Starts loading page 1 at once.
  PermissionsListScreenProvider(Api* api, Feedback* feedback, QObject* parent = nullptr);

  void setOpenForm(OpenForm open) { openForm_ = std::move(open); }

  // the form for `permission` (none: a new one); the saved permission replaces the row
  // at `index`, or is appended without one.
  void onRegister(std::optional<Permissions> permission = std::nullopt,
                  std::optional<int> index = std::nullopt);
  // Asks, then deletes the row at `index`.
  [[nodiscard]] QCoro::Task<void> alertConfirmDelete(int index);

 private:
  OpenForm openForm_;
};

}  // namespace zunaro
