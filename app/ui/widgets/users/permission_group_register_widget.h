#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "models/permission_group.h"
#include "widgets/kit/form_frame.h"

class QVBoxLayout;

namespace zunaro {

class AlertButtons;
class Api;
class Feedback;
class InputApp;
class FocusNode;
class KitDialog;
class PermissionGroupRegisterWidgetProvider;
class TextEditingController;
template <class T>
class SearchableDropdown;

// The permission-group form: "Descrição" (3 to 5 lines), "Lingua" and the
// "Cancelar" and "Salvar" buttons, busy while a save runs.
class PermissionGroupRegisterWidget : public FormFrame {
  Q_OBJECT

 public:
  // The widget takes the holder over; `onClose` closes its dialog.
  PermissionGroupRegisterWidget(PermissionGroupRegisterWidgetProvider* provider,
                                std::function<void()> onClose, QWidget* parent = nullptr);
  ~PermissionGroupRegisterWidget() override;

  PermissionGroupRegisterWidgetProvider& provider() const { return *provider_; }
  InputApp* descriptionField() const { return description_; }
  SearchableDropdown<QString>* languageField() const { return language_; }
  AlertButtons* buttons() const { return alertButtons(); }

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
};

// The header and frame of the two catalogue form dialogs: a KitDialog at
// most 700 wide with the ToolbarModal `title` and its close button
// ("Fechar"), `content` under it.
KitDialog* openPermissionCatalogueDialog(QWidget* context, const QString& objectName,
                                         const QString& title,
                                         const std::function<QWidget*(KitDialog*)>& content);
// The frame of both forms: "Salvar" and "Cancelar" (`onClose`).
FormFrameOptions permissionCatalogueFrame(std::function<void()> onSave,
                                          std::function<void()> onClose);
// The "Descrição" label and field (3 to 5 lines) added to `column`.
InputApp* permissionDescriptionField(TextEditingController& controller, FocusNode& focus,
                                     QVBoxLayout* column, QWidget* parent);
// The "Lingua" dropdown put in `slot` in place of `shown`.
SearchableDropdown<QString>* permissionLanguageField(
    QVBoxLayout* slot, SearchableDropdown<QString>* shown, const std::optional<QString>& value,
    std::function<void(const std::optional<QString>&)> onChanged, QWidget* parent);

}  // namespace zunaro
