#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "models/permission_group.h"

class QVBoxLayout;

namespace zunaro {

class AlertButtons;
class Api;
class Feedback;
class InputApp;
class KitDialog;
class PermissionGroupRegisterWidgetProvider;
template <class T>
class SearchableDropdown;

// The permission-group form: "Descrição" (3 to 5 lines), "Lingua" and the
// "Cancelar" and "Salvar" buttons, busy while a save runs.
class PermissionGroupRegisterWidget : public QWidget {
  Q_OBJECT

 public:
  // The widget takes the holder over; `onClose` closes its dialog.
  PermissionGroupRegisterWidget(PermissionGroupRegisterWidgetProvider* provider,
                                std::function<void()> onClose, QWidget* parent = nullptr);
  ~PermissionGroupRegisterWidget() override;

  PermissionGroupRegisterWidgetProvider& provider() const { return *provider_; }
  InputApp* descriptionField() const { return description_; }
  SearchableDropdown<QString>* languageField() const { return language_; }
  AlertButtons* buttons() const { return buttons_; }

  // The form in a dialog ("permissionGroupRegister", at most 700 wide) that
  // a tap outside does not close; a save hands the group to `onSaved` and
  // closes it.
  static KitDialog* open(QWidget* context, Api* api, Feedback* feedback,
                         std::optional<PermissionGroup> group,
                         std::function<void(std::optional<PermissionGroup>)> onSaved);

 private:
  void refresh();
  void rebuildLanguage();

  PermissionGroupRegisterWidgetProvider* provider_{};
  InputApp* description_{};
  QVBoxLayout* languageSlot_{};
  SearchableDropdown<QString>* language_{};
  std::optional<QString> shownLanguage_;
  AlertButtons* buttons_{};
  bool busyShown_{false};
};

// The header and frame of the two catalogue form dialogs: a KitDialog at
// most 700 wide with the ToolbarModal `title` and its close button
// ("Fechar"), `content` under it.
KitDialog* openPermissionCatalogueDialog(QWidget* context, const QString& objectName,
                                         const QString& title,
                                         const std::function<QWidget*(KitDialog*)>& content);

}  // namespace zunaro
