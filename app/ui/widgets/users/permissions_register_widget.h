#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "models/permission_group.h"
#include "models/permissions.h"
#include "widgets/kit/form_frame.h"

class QVBoxLayout;

namespace zunaro {

class AlertButtons;
class Api;
class Feedback;
class InputApp;
class KitDialog;
class PermissionsRegisterWidgetProvider;
template <class T>
class SearchableDropdown;

// The permission form: "Título", "Alias" (at most 50 characters),
// "Descrição" (3 to 5 lines), "Lingua", "Grupo de Permissão" and the
// "Cancelar" and "Salvar" buttons, busy while the groups load or a save
// runs.
class PermissionsRegisterWidget : public FormFrame {
  Q_OBJECT

 public:
  // The widget takes the holder over; `onClose` closes its dialog.
  PermissionsRegisterWidget(PermissionsRegisterWidgetProvider* provider,
                            std::function<void()> onClose, QWidget* parent = nullptr);
  ~PermissionsRegisterWidget() override;

  PermissionsRegisterWidgetProvider& provider() const { return *provider_; }
  InputApp* titleField() const { return title_; }
  InputApp* aliasField() const { return alias_; }
  InputApp* descriptionField() const { return description_; }
  SearchableDropdown<QString>* languageField() const { return language_; }
  SearchableDropdown<PermissionGroup>* groupField() const { return group_; }
  AlertButtons* buttons() const { return alertButtons(); }

  // The form in a dialog ("permissionsRegister", at most 700 wide) that a
  // tap outside does not close; a save hands the permission to `onSaved`
  // and closes it.
  static KitDialog* open(QWidget* context, Api* api, Feedback* feedback,
                         std::optional<Permissions> permission,
                         std::function<void(std::optional<Permissions>)> onSaved);

 private:
  void refresh();
  void rebuildLanguage();
  void rebuildGroup();

  PermissionsRegisterWidgetProvider* provider_{};
  InputApp* title_{};
  InputApp* alias_{};
  InputApp* description_{};
  QVBoxLayout* languageSlot_{};
  QVBoxLayout* groupSlot_{};
  SearchableDropdown<QString>* language_{};
  SearchableDropdown<PermissionGroup>* group_{};
  std::optional<QString> shownLanguage_;
  std::optional<qint64> shownGroup_;
  int shownGroupCount_{-1};
};

}  // namespace zunaro
