#pragma once

#include <functional>
#include <optional>

#include "models/permission_group.h"
#include "widgets/users/permission_catalogue_form.h"

namespace zunaro {

class PermissionGroupRegisterWidgetProvider;

// The permission-group form: "Descrição", "Lingua" and the "Cancelar" and
// "Salvar" buttons, busy while a save runs.
class PermissionGroupRegisterWidget : public PermissionCatalogueForm {
  Q_OBJECT

 public:
  // The widget takes the holder over; `onClose` closes its dialog.
  PermissionGroupRegisterWidget(PermissionGroupRegisterWidgetProvider* provider,
                                std::function<void()> onClose, QWidget* parent = nullptr);

  PermissionGroupRegisterWidgetProvider& provider() const { return *provider_; }

  // The form in its dialog ("permissionGroupRegister"); a save hands the
  // group to `onSaved` and closes it.
  static KitDialog* open(QWidget* context, Api* api, Feedback* feedback,
                         std::optional<PermissionGroup> group,
                         std::function<void(std::optional<PermissionGroup>)> onSaved);

 private:
  PermissionGroupRegisterWidgetProvider* provider_{};
};

}  // namespace zunaro
