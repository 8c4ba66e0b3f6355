/*
 * The form for a single permission: it puts title and alias before the shared description and
 * language fields and an optional group dropdown after them. Text fields work directly on the
 * provider's controllers, and dropdown choices go through its setters. Changes come back through
 * the base's refresh(), which calls refreshFields() here first. The group dropdown is replaced
 * when the selection or the number of groups changes.
 */
#include "widgets/users/permissions_register_widget.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "provider/permissions_register_widget_provider.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/searchable_dropdown.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {

PermissionsRegisterWidget::PermissionsRegisterWidget(PermissionsRegisterWidgetProvider* provider,
                                                     std::function<void()> onClose, QWidget* parent)
    : PermissionCatalogueForm(provider, std::move(onClose), parent), provider_(provider) {
  setObjectName(QStringLiteral("permissionsRegisterWidget"));
  QVBoxLayout* column = body();

  PermissionsRegisterWidgetProvider* holder = provider_;
  InputApp::Options titleOptions;
  titleOptions.controller = &provider_->title().controller;
  titleOptions.focusNode = &provider_->title().focus;
  titleOptions.textInputAction = InputApp::TextInputAction::next;
  // Enter walks down the form: from the title to the alias, and from there to the description.
  titleOptions.onSubmitted = [holder](const QString&) { holder->alias().focus.requestFocus(); };
  title_ = addTitledInput(column, form_parts::sectionLabel(QStringLiteral("Título"), this),
                          titleOptions, QStringLiteral("titleField"));

  InputApp::Options aliasOptions;
  aliasOptions.controller = &provider_->alias().controller;
  aliasOptions.focusNode = &provider_->alias().focus;
  aliasOptions.maxLength = PermissionsRegisterWidgetProvider::kAliasMaxLength;
  aliasOptions.textCapitalization = InputApp::TextCapitalization::none;
  aliasOptions.textInputAction = InputApp::TextInputAction::next;
  aliasOptions.onSubmitted = [holder](const QString&) {
    holder->description().focus.requestFocus();
  };
  alias_ = addTitledInput(column, form_parts::sectionLabel(QStringLiteral("Alias"), this),
                          aliasOptions, QStringLiteral("aliasField"));

  addDescription();
  addLanguage();
  column->addWidget(form_parts::sectionLabel(QStringLiteral("Grupo de Permissão"), this));
  groupSlot_ = new QVBoxLayout;
  groupSlot_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(groupSlot_);
  // Must run before follow(), whose immediate refresh compares the provider with the group and
  // count remembered here.
  rebuildGroup();
  follow();
}

// Builds a dropdown from the provider's current groups and selection, swaps it into groupSlot_,
// and records what it shows so that refreshFields() can tell when it is out of date.
void PermissionsRegisterWidget::rebuildGroup() {
  SearchableDropdown<PermissionGroup>::Options options;
  options.value = provider_->selectedGroup();
  options.items = provider_->permissionGroups();
  options.itemLabel = &PermissionsRegisterWidgetProvider::groupLabel;
  options.hint = QStringLiteral("Selecione o grupo (opcional)");
  // A guarded pointer, so a choice reported after the provider is gone is ignored.
  QPointer<PermissionsRegisterWidgetProvider> holder(provider_);
  options.onChanged = [holder](const std::optional<PermissionGroup>& group) {
    if (holder) holder->setSelectedGroup(group);
  };
  auto* field = new SearchableDropdown<PermissionGroup>(options, this);
  field->setObjectName(QStringLiteral("groupField"));
  if (group_ != nullptr) {
    groupSlot_->removeWidget(group_);
    // Deferred, because the rebuild may have been set off by a choice in this very dropdown, whose
    // callback has not yet returned.
    group_->deleteLater();
  }
  group_ = field;
  groupSlot_->addWidget(field);
  // The id is enough to recognise the selection; nullopt stands for no group, which is allowed
  // since the field is optional.
  shownGroup_ = provider_->selectedGroup() ? std::optional<qint64>(provider_->selectedGroup()->id)
                                           : std::nullopt;
  shownGroupCount_ = int(provider_->permissionGroups().size());
}

void PermissionsRegisterWidget::refreshFields() {
  title_->setError(provider_->title().error.value_or(QString()));
  alias_->setError(provider_->alias().error.value_or(QString()));
  const std::optional<qint64> group = provider_->selectedGroup()
                                          ? std::optional<qint64>(provider_->selectedGroup()->id)
                                          : std::nullopt;
  // The count is compared as well as the id because the list can fill after the form is built:
  // going from 0 to 12 groups with nothing selected leaves the id unchanged, yet the dropdown
  // needs the new items.
  if (shownGroup_ != group || shownGroupCount_ != provider_->permissionGroups().size()) {
    rebuildGroup();
  }
}

KitDialog* PermissionsRegisterWidget::open(
    QWidget* context, Api* api, Feedback* feedback, std::optional<Permissions> permission,
    std::function<void(std::optional<Permissions>)> onSaved) {
  // Decided before the permission is moved into openFor(). A record with an id below 1 is titled
  // as new, just like no record at all.
  const bool editing = permission && permission->id >= 1;
  return openFor<PermissionsRegisterWidget, PermissionsRegisterWidgetProvider, Permissions>(
      context, api, feedback, QStringLiteral("permissionsRegister"),
      editing ? QStringLiteral("Editar permissão") : QStringLiteral("Nova permissão"),
      std::move(permission), std::move(onSaved));
}

}  // namespace zunaro
