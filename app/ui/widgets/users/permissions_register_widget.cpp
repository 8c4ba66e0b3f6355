#include "widgets/users/permissions_register_widget.h"

#include <QLabel>
#include <QFrame>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

#include "provider/permission_group_register_widget_provider.h"
#include "provider/permissions_register_widget_provider.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/searchable_dropdown.h"
#include "widgets/payments/payment_form_parts.h"
#include "widgets/products/product_form_parts.h"
#include "widgets/users/permission_group_register_widget.h"

namespace zunaro {

PermissionsRegisterWidget::PermissionsRegisterWidget(PermissionsRegisterWidgetProvider* provider,
                                                     std::function<void()> onClose, QWidget* parent)
    : FormFrame(permissionCatalogueFrame([provider] { fireAndForget(provider->save()); },
                                         std::move(onClose)),
                parent),
      provider_(provider) {
  setObjectName(QStringLiteral("permissionsRegisterWidget"));
  provider_->setParent(this);
  QVBoxLayout* column = body();

  PermissionsRegisterWidgetProvider* holder = provider_;
  column->addWidget(payment_form::sectionLabel(QStringLiteral("Título"), this));
  InputApp::Options titleOptions;
  titleOptions.controller = &provider_->titleController();
  titleOptions.focusNode = &provider_->titleFocus();
  titleOptions.textInputAction = InputApp::TextInputAction::next;
  titleOptions.onSubmitted = [holder](const QString&) { holder->aliasFocus().requestFocus(); };
  title_ = new InputApp(titleOptions, this);
  title_->setObjectName(QStringLiteral("titleField"));
  column->addWidget(title_);

  column->addWidget(payment_form::sectionLabel(QStringLiteral("Alias"), this));
  InputApp::Options aliasOptions;
  aliasOptions.controller = &provider_->aliasController();
  aliasOptions.focusNode = &provider_->aliasFocus();
  aliasOptions.maxLength = PermissionsRegisterWidgetProvider::kAliasMaxLength;
  aliasOptions.textCapitalization = InputApp::TextCapitalization::none;
  aliasOptions.textInputAction = InputApp::TextInputAction::next;
  aliasOptions.onSubmitted = [holder](const QString&) {
    holder->descriptionFocus().requestFocus();
  };
  alias_ = new InputApp(aliasOptions, this);
  alias_->setObjectName(QStringLiteral("aliasField"));
  column->addWidget(alias_);

  description_ = permissionDescriptionField(provider_->descriptionController(),
                                            provider_->descriptionFocus(), column, this);

  column->addWidget(payment_form::sectionLabel(QStringLiteral("Lingua"), this));
  languageSlot_ = new QVBoxLayout;
  languageSlot_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(languageSlot_);
  column->addWidget(payment_form::sectionLabel(QStringLiteral("Grupo de Permissão"), this));
  groupSlot_ = new QVBoxLayout;
  groupSlot_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(groupSlot_);
  rebuildLanguage();
  rebuildGroup();

  connect(provider_, &NotifierDefault::changed, this, &PermissionsRegisterWidget::refresh);
  refresh();
}

PermissionsRegisterWidget::~PermissionsRegisterWidget() {
  provider_->dispose();
}

void PermissionsRegisterWidget::rebuildLanguage() {
  QPointer<PermissionsRegisterWidgetProvider> holder(provider_);
  language_ = permissionLanguageField(
      languageSlot_, language_, provider_->selectedLanguage(),
      [holder](const std::optional<QString>& language) {
        if (holder) holder->setSelectedLanguage(language);
      },
      this);
  shownLanguage_ = provider_->selectedLanguage();
}

void PermissionsRegisterWidget::rebuildGroup() {
  SearchableDropdown<PermissionGroup>::Options options;
  options.value = provider_->selectedGroup();
  options.items = provider_->permissionGroups();
  options.itemLabel = &PermissionsRegisterWidgetProvider::groupLabel;
  options.hint = QStringLiteral("Selecione o grupo (opcional)");
  QPointer<PermissionsRegisterWidgetProvider> holder(provider_);
  options.onChanged = [holder](const std::optional<PermissionGroup>& group) {
    if (holder) holder->setSelectedGroup(group);
  };
  auto* field = new SearchableDropdown<PermissionGroup>(options, this);
  field->setObjectName(QStringLiteral("groupField"));
  if (group_ != nullptr) {
    groupSlot_->removeWidget(group_);
    group_->deleteLater();
  }
  group_ = field;
  groupSlot_->addWidget(field);
  shownGroup_ = provider_->selectedGroup() ? std::optional<qint64>(provider_->selectedGroup()->id)
                                           : std::nullopt;
  shownGroupCount_ = int(provider_->permissionGroups().size());
}

void PermissionsRegisterWidget::refresh() {
  product_form::setFieldError(title_, provider_->titleError().value_or(QString()));
  product_form::setFieldError(alias_, provider_->aliasError().value_or(QString()));
  product_form::setFieldError(description_, provider_->descriptionError().value_or(QString()));
  if (shownLanguage_ != provider_->selectedLanguage()) rebuildLanguage();
  const std::optional<qint64> group = provider_->selectedGroup()
                                          ? std::optional<qint64>(provider_->selectedGroup()->id)
                                          : std::nullopt;
  if (shownGroup_ != group || shownGroupCount_ != provider_->permissionGroups().size()) {
    rebuildGroup();
  }
  setBusy(provider_->isLoading());
}

KitDialog* PermissionsRegisterWidget::open(
    QWidget* context, Api* api, Feedback* feedback, std::optional<Permissions> permission,
    std::function<void(std::optional<Permissions>)> onSaved) {
  const bool editing = permission && permission->id >= 1;
  auto guard = std::make_shared<QPointer<KitDialog>>();
  return openPermissionCatalogueDialog(
      context, QStringLiteral("permissionsRegister"),
      editing ? QStringLiteral("Editar permissão") : QStringLiteral("Nova permissão"),
      [&](KitDialog* shell) -> QWidget* {
        *guard = shell;
        auto* holder = new PermissionsRegisterWidgetProvider(
            api, feedback, std::move(permission),
            [guard, onSaved = std::move(onSaved)](std::optional<Permissions> saved) {
              if (onSaved) onSaved(std::move(saved));
              if (*guard) (*guard)->accept();
            });
        return new PermissionsRegisterWidget(
            holder,
            [guard] {
              if (*guard) (*guard)->reject();
            },
            shell->card());
      });
}

}  // namespace zunaro
