#pragma once

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/permission_group.h"
#include "provider/permission_catalogue_form_provider.h"

namespace zunaro {

// The permission-group form: the description (5 characters at least) and
// the language.
class PermissionGroupRegisterWidgetProvider : public PermissionCatalogueFormProvider {
  Q_OBJECT
  Q_DISABLE_COPY(PermissionGroupRegisterWidgetProvider)

 public:
  // Gets what the server saved; none when it answered without the group.
  using OnSave = std::function<void(std::optional<PermissionGroup> saved)>;

  PermissionGroupRegisterWidgetProvider(Api* api, Feedback* feedback,
                                        std::optional<PermissionGroup> group, OnSave onSave,
                                        QObject* parent = nullptr);

  const std::optional<PermissionGroup>& group() const { return group_; }
  bool isEditing() const { return group_ && group_->id >= 1; }

  Json body() const;
  [[nodiscard]] QCoro::Task<void> save() override;

 private:
  std::optional<PermissionGroup> group_;
  OnSave onSave_;
};

}  // namespace zunaro
