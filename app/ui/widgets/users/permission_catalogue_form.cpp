/*
 * The shared base of the catalogue forms, which ties a frame with save and cancel buttons to a
 * holder. A derived constructor adds its fields in display order, calling addDescription() and
 * addLanguage() among them, and calls follow() last, because refresh() uses the fields they
 * create. From then on each change of the holder runs refresh(), which updates errors, language
 * and busy state, while input goes straight to the holder.
 */
#include "widgets/users/permission_catalogue_form.h"

#include <QLabel>
#include <QVBoxLayout>

#include "provider/permission_catalogue_form_provider.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/searchable_dropdown.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {
namespace {

FormFrameOptions catalogueFrame(std::function<void()> onSave, std::function<void()> onClose) {
  FormFrameOptions frame;
  frame.margins = {20, 16, 20, 4};
  frame.spacing = 8;
  frame.saveText = QStringLiteral("Salvar");
  frame.onSave = std::move(onSave);
  frame.onCancel = std::move(onClose);
  return frame;
}

}  // namespace

KitDialog* PermissionCatalogueForm::openCatalogueDialog(
    QWidget* context, const QString& objectName, const QString& title,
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

// The save callback captures the parameter, not holder_, because the base is built before that
// member is set.
PermissionCatalogueForm::PermissionCatalogueForm(PermissionCatalogueFormProvider* holder,
                                                 std::function<void()> onClose, QWidget* parent)
    : FormFrame(catalogueFrame([holder] { fireAndForget(holder->save()); }, std::move(onClose)),
                parent),
      holder_(holder) {
  holder_->setParent(this);
  holderLink_.own(holder_);
}

void PermissionCatalogueForm::addDescription() {
  InputApp::Options options;
  options.controller = &holder_->description().controller;
  options.focusNode = &holder_->description().focus;
  options.keyboardType = InputApp::KeyboardType::multiline;
  options.minLines = 3;
  options.maxLines = 5;
  description_ = addTitledInput(body(), form_parts::sectionLabel(QStringLiteral("Descrição"), this),
                                options, QStringLiteral("descriptionField"));
}

void PermissionCatalogueForm::addLanguage() {
  body()->addWidget(form_parts::sectionLabel(QStringLiteral("Lingua"), this));
  // A layout of its own holds the dropdown's place, so a replacement lands under the same label
  // whatever fields follow.
  languageSlot_ = new QVBoxLayout;
  languageSlot_->setContentsMargins(0, 0, 0, 0);
  body()->addLayout(languageSlot_);
  rebuildLanguage();
}

void PermissionCatalogueForm::follow() {
  holderLink_.follow(this, holder_, &PermissionCatalogueForm::refresh);
}

// Puts a new dropdown, built with the holder's current language, in the place of the old one. The
// first call, from addLanguage(), finds nothing to replace.
void PermissionCatalogueForm::rebuildLanguage() {
  SearchableDropdown<QString>::Options options;
  options.value = holder_->selectedLanguage();
  options.items = PermissionCatalogueFormProvider::languages();
  options.itemLabel = [](const QString& code) { return code; };
  options.hint = QStringLiteral("Selecione a língua");
  QPointer<PermissionCatalogueFormProvider> holder(holder_);
  options.onChanged = [holder](const std::optional<QString>& language) {
    if (holder) holder->setSelectedLanguage(language);
  };
  auto* field = new SearchableDropdown<QString>(options, this);
  field->setObjectName(QStringLiteral("languageField"));
  if (language_ != nullptr) {
    languageSlot_->removeWidget(language_);
    // Deleted later, not now: a choice in the old dropdown can lead here through the holder's
    // change while that dropdown's own callback is still running.
    language_->deleteLater();
  }
  language_ = field;
  languageSlot_->addWidget(field);
  shownLanguage_ = holder_->selectedLanguage();
}

void PermissionCatalogueForm::refresh() {
  refreshFields();
  description_->setError(holder_->description().error.value_or(QString()));
  // Rebuilt only when the language differs from the one shown, so a change such as loading leaves
  // an open dropdown alone.
  if (shownLanguage_ != holder_->selectedLanguage()) rebuildLanguage();
  setBusy(holder_->isLoading());
}

}  // namespace zunaro
