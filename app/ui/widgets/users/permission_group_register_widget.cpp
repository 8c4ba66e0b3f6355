#include "widgets/users/permission_group_register_widget.h"

#include <QLabel>
#include <QFrame>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

#include "provider/permission_group_register_widget_provider.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/searchable_dropdown.h"
#include "widgets/payments/payment_form_parts.h"
#include "widgets/products/product_form_parts.h"

namespace zunaro {

KitDialog* openPermissionCatalogueDialog(QWidget* context, const QString& objectName,
                                         const QString& title,
                                         const std::function<QWidget*(KitDialog*)>& content) {
  FormFrame::DialogOptions dialog;
  dialog.objectName = objectName;
  dialog.title = title;
  dialog.closeName = QStringLiteral("closeDialog");
  dialog.closeTooltip = QStringLiteral("Fechar");
  dialog.minWidth = 520;
  dialog.maxWidth = 700;
  return FormFrame::openDialog(context, dialog, content);
}

FormFrameOptions permissionCatalogueFrame(std::function<void()> onSave,
                                          std::function<void()> onClose) {
  FormFrameOptions frame;
  frame.margins = {20, 16, 20, 4};
  frame.spacing = 8;
  frame.saveText = QStringLiteral("Salvar");
  frame.onSave = std::move(onSave);
  frame.onCancel = std::move(onClose);
  return frame;
}

InputApp* permissionDescriptionField(TextEditingController& controller, FocusNode& focus,
                                     QVBoxLayout* column, QWidget* parent) {
  column->addWidget(payment_form::sectionLabel(QStringLiteral("Descrição"), parent));
  InputApp::Options options;
  options.controller = &controller;
  options.focusNode = &focus;
  options.keyboardType = InputApp::KeyboardType::multiline;
  options.minLines = 3;
  options.maxLines = 5;
  auto* field = new InputApp(options, parent);
  field->setObjectName(QStringLiteral("descriptionField"));
  column->addWidget(field);
  return field;
}

SearchableDropdown<QString>* permissionLanguageField(
    QVBoxLayout* slot, SearchableDropdown<QString>* shown, const std::optional<QString>& value,
    std::function<void(const std::optional<QString>&)> onChanged, QWidget* parent) {
  SearchableDropdown<QString>::Options options;
  options.value = value;
  options.items = PermissionGroupRegisterWidgetProvider::languages();
  options.itemLabel = [](const QString& code) { return code; };
  options.hint = QStringLiteral("Selecione a língua");
  options.onChanged = std::move(onChanged);
  auto* field = new SearchableDropdown<QString>(options, parent);
  field->setObjectName(QStringLiteral("languageField"));
  if (shown != nullptr) {
    slot->removeWidget(shown);
    shown->deleteLater();
  }
  slot->addWidget(field);
  return field;
}

PermissionGroupRegisterWidget::PermissionGroupRegisterWidget(
    PermissionGroupRegisterWidgetProvider* provider, std::function<void()> onClose, QWidget* parent)
    : FormFrame(permissionCatalogueFrame([provider] { fireAndForget(provider->save()); },
                                         std::move(onClose)),
                parent),
      provider_(provider) {
  setObjectName(QStringLiteral("permissionGroupRegisterWidget"));
  provider_->setParent(this);
  QVBoxLayout* column = body();
  description_ = permissionDescriptionField(provider_->descriptionController(),
                                            provider_->descriptionFocus(), column, this);

  column->addWidget(payment_form::sectionLabel(QStringLiteral("Lingua"), this));
  languageSlot_ = new QVBoxLayout;
  languageSlot_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(languageSlot_);
  rebuildLanguage();

  connect(provider_, &NotifierDefault::changed, this, &PermissionGroupRegisterWidget::refresh);
  refresh();
}

PermissionGroupRegisterWidget::~PermissionGroupRegisterWidget() {
  provider_->dispose();
}

void PermissionGroupRegisterWidget::rebuildLanguage() {
  QPointer<PermissionGroupRegisterWidgetProvider> holder(provider_);
  language_ = permissionLanguageField(
      languageSlot_, language_, provider_->selectedLanguage(),
      [holder](const std::optional<QString>& language) {
        if (holder) holder->setSelectedLanguage(language);
      },
      this);
  shownLanguage_ = provider_->selectedLanguage();
}

void PermissionGroupRegisterWidget::refresh() {
  product_form::setFieldError(description_, provider_->descriptionError().value_or(QString()));
  if (shownLanguage_ != provider_->selectedLanguage()) rebuildLanguage();
  setBusy(provider_->isLoading());
}

KitDialog* PermissionGroupRegisterWidget::open(
    QWidget* context, Api* api, Feedback* feedback, std::optional<PermissionGroup> group,
    std::function<void(std::optional<PermissionGroup>)> onSaved) {
  const bool editing = group && group->id >= 1;
  auto guard = std::make_shared<QPointer<KitDialog>>();
  KitDialog* dialog = openPermissionCatalogueDialog(
      context, QStringLiteral("permissionGroupRegister"),
      editing ? QStringLiteral("Editar grupo") : QStringLiteral("Novo Grupo"),
      [&](KitDialog* shell) -> QWidget* {
        *guard = shell;
        auto* holder = new PermissionGroupRegisterWidgetProvider(
            api, feedback, std::move(group),
            [guard, onSaved = std::move(onSaved)](std::optional<PermissionGroup> saved) {
              if (onSaved) onSaved(std::move(saved));
              if (*guard) (*guard)->accept();
            });
        return new PermissionGroupRegisterWidget(
            holder,
            [guard] {
              if (*guard) (*guard)->reject();
            },
            shell->card());
      });
  return dialog;
}

}  // namespace zunaro
