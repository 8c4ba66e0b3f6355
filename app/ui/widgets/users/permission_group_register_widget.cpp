#include "widgets/users/permission_group_register_widget.h"

#include <QLabel>
#include <QFrame>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

#include "provider/permission_group_register_widget_provider.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/searchable_dropdown.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/payments/payment_form_parts.h"
#include "widgets/products/product_form_parts.h"

namespace zunaro {

KitDialog* openPermissionCatalogueDialog(QWidget* context, const QString& objectName,
                                         const QString& title,
                                         const std::function<QWidget*(KitDialog*)>& content) {
  auto* dialog = new KitDialog(context ? context->window() : nullptr);
  dialog->setObjectName(objectName);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setBarrierDismissible(false);
  dialog->card()->setMaximumWidth(700);
  dialog->card()->setMinimumWidth(520);
  auto* column = new QVBoxLayout(dialog->card());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  KitIconButton::Options closeOptions;
  closeOptions.symbol = KitIcon::Close;
  closeOptions.tooltip = QStringLiteral("Fechar");
  closeOptions.onPressed = [dialog] { dialog->reject(); };
  auto* close = new KitIconButton(closeOptions);
  close->setObjectName(QStringLiteral("closeDialog"));
  ToolbarModalOptions bar;
  bar.title = title;
  bar.actions = {close};
  column->addWidget(new ToolbarModal(bar, dialog->card()));
  column->addWidget(content(dialog));
  dialog->open();
  return dialog;
}

PermissionGroupRegisterWidget::PermissionGroupRegisterWidget(
    PermissionGroupRegisterWidgetProvider* provider, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("permissionGroupRegisterWidget"));
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 4);
  column->setSpacing(8);

  column->addWidget(payment_form::sectionLabel(QStringLiteral("Descrição"), this));
  InputApp::Options descriptionOptions;
  descriptionOptions.controller = &provider_->descriptionController();
  descriptionOptions.focusNode = &provider_->descriptionFocus();
  descriptionOptions.keyboardType = InputApp::KeyboardType::multiline;
  descriptionOptions.minLines = 3;
  descriptionOptions.maxLines = 5;
  description_ = new InputApp(descriptionOptions, this);
  description_->setObjectName(QStringLiteral("descriptionField"));
  column->addWidget(description_);

  column->addWidget(payment_form::sectionLabel(QStringLiteral("Lingua"), this));
  languageSlot_ = new QVBoxLayout;
  languageSlot_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(languageSlot_);
  rebuildLanguage();

  AlertButtons::Options buttons;
  buttons.confirmText = QStringLiteral("Salvar");
  buttons.onConfirm = [this] { fireAndForget(provider_->save()); };
  buttons.onCancel = std::move(onClose);
  buttons_ = new AlertButtons(buttons, this);
  buttons_->setObjectName(QStringLiteral("formButtons"));
  column->addWidget(buttons_);

  connect(provider_, &NotifierDefault::changed, this, &PermissionGroupRegisterWidget::refresh);
  refresh();
}

PermissionGroupRegisterWidget::~PermissionGroupRegisterWidget() {
  provider_->dispose();
}

void PermissionGroupRegisterWidget::rebuildLanguage() {
  SearchableDropdown<QString>::Options options;
  options.value = provider_->selectedLanguage();
  options.items = PermissionGroupRegisterWidgetProvider::languages();
  options.itemLabel = [](const QString& code) { return code; };
  options.hint = QStringLiteral("Selecione a língua");
  QPointer<PermissionGroupRegisterWidgetProvider> holder(provider_);
  options.onChanged = [holder](const std::optional<QString>& language) {
    if (holder) holder->setSelectedLanguage(language);
  };
  auto* field = new SearchableDropdown<QString>(options, this);
  field->setObjectName(QStringLiteral("languageField"));
  if (language_ != nullptr) {
    languageSlot_->removeWidget(language_);
    language_->deleteLater();
  }
  language_ = field;
  languageSlot_->addWidget(field);
  shownLanguage_ = provider_->selectedLanguage();
}

void PermissionGroupRegisterWidget::refresh() {
  product_form::setFieldError(description_, provider_->descriptionError().value_or(QString()));
  if (shownLanguage_ != provider_->selectedLanguage()) rebuildLanguage();
  const bool busy = provider_->isLoading();
  if (busy != busyShown_) {
    busyShown_ = busy;
    for (ButtonApp* button : {buttons_->cancelButton(), buttons_->confirmButton()}) {
      if (button == nullptr) continue;
      ButtonApp::Options options = button->options();
      options.isLoading = busy;
      button->setOptions(options);
    }
  }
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
