#pragma once

#include <functional>
#include <optional>

#include "models/permission_group.h"
#include "models/permissions.h"
#include "widgets/users/permission_catalogue_form.h"

namespace zunaro {

class PermissionsRegisterWidgetProvider;

// The permission form: "Título", "Alias" (at most 50 characters),
// "Descrição", "Lingua", "Grupo de Permissão" and the "Cancelar" and
// "Salvar" buttons, busy while the groups load or a save runs.
class PermissionsRegisterWidget : public PermissionCatalogueForm {
  Q_OBJECT

 public:
  // The widget takes the holder over; `onClose` closes its dialog.
  PermissionsRegisterWidget(PermissionsRegisterWidgetProvider* provider,
                            std::function<void()> onClose, QWidget* parent = nullptr);

  PermissionsRegisterWidgetProvider& provider() const { return *provider_; }
  InputApp* titleField() const { return title_; }
  InputApp* aliasField() const { return alias_; }

  // The form in its dialog ("permissionsRegister"); a save hands the
  // permission to `onSaved` and closes it.
  static KitDialog* open(QWidget* context, Api* api, Feedback* feedback,
                         std::optional<Permissions> permission,
                         std::function<void(std::optional<Permissions>)> onSaved);

 protected:
  void refreshFields() override;

 private:
  void rebuildGroup();

  PermissionsRegisterWidgetProvider* provider_{};
  InputApp* title_{};
  InputApp* alias_{};
  QVBoxLayout* groupSlot_{};
  SearchableDropdown<PermissionGroup>* group_{};
  std::optional<qint64> shownGroup_;
  int shownGroupCount_{-1};
};

}  // namespace zunaro
