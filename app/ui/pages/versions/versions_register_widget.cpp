/*
 * Builds the form for creating or editing a published version and keeps it in step with its
 * provider, which holds all the values. The text fields work directly on the provider's
 * controllers and focus nodes, while the platform list and the two switches report changes through
 * its setters. Changes come back through refresh(), which copies errors, platform, switches and
 * the loading state into the widgets. open() wraps the form in a dialog, and from then on the form
 * owns the provider.
 */
#include "pages/versions/versions_register_widget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "provider/versions_register_widget_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/searchable_dropdown.h"
#include "widgets/kit/switch_app.h"
#include "widgets/kit/form_parts.h"
#include "widgets/products/product_form_parts.h"

namespace zunaro {
namespace {

// A label over its field.
QVBoxLayout* versionFieldBlock(const QString& label, QWidget* field, QWidget* parent) {
  auto* block = new QVBoxLayout;
  block->setSpacing(6);
  block->addWidget(form_parts::sectionLabel(label, parent));
  block->addWidget(field);
  return block;
}

// Called while the form's base is still being built, so the form pointer may only be stored here.
// The two callbacks use it and the provider later, when a button is pressed.
FormFrameOptions versionsFrame(VersionsRegisterWidget* form,
                               VersionsRegisterWidgetProvider* provider) {
  FormFrameOptions frame;
  frame.margins = {20, 16, 20, 20};
  frame.spacing = 12;
  frame.onSave = [provider] { fireAndForget(provider->save()); };
  frame.onCancel = [form] { Q_EMIT form->cancelled(); };
  return frame;
}

}  // namespace

VersionsRegisterWidget::VersionsRegisterWidget(VersionsRegisterWidgetProvider* provider,
                                               QWidget* parent)
    : FormFrame(versionsFrame(this, provider), parent), provider_(provider) {
  setObjectName(QStringLiteral("versionsRegisterWidget"));
  // The form becomes the provider's parent and deletes it with itself. The fields point into the
  // provider and the callbacks hold its plain address, so it has to live as long as they do.
  provider_->setParent(this);
  QVBoxLayout* column = body();
  KitText::Options introOptions;
  introOptions.style.size = 15;
  column->addWidget(
      new KitText(QStringLiteral("Informe os dados da versão do aplicativo"), introOptions, this));

  auto* numbers = new QHBoxLayout;
  numbers->setSpacing(12);
  InputApp::Options version;
  version.controller = &provider_->number().controller;
  version.focusNode = &provider_->number().focus;
  version.hint = QStringLiteral("1.0.0");
  version.textCapitalization = InputApp::TextCapitalization::none;
  // Submitting moves the focus along: number, title, description, then whatever follows the
  // description.
  version.onSubmitted = [this](const QString&) { provider_->title().focus.requestFocus(); };
  version_ = new InputApp(version, this);
  version_->setObjectName(QStringLiteral("versionNumber"));
  // The stretch factors 4 and 6 split the row: of 612, less the gap of 12, the number gets 240 and
  // the title 360, as far as their minimum widths allow.
  numbers->addLayout(versionFieldBlock(QStringLiteral("Número da versão"), version_, this), 4);
  InputApp::Options title;
  title.controller = &provider_->title().controller;
  title.focusNode = &provider_->title().focus;
  title.onSubmitted = [this](const QString&) { provider_->description().focus.requestFocus(); };
  title_ = new InputApp(title, this);
  title_->setObjectName(QStringLiteral("versionTitle"));
  numbers->addLayout(versionFieldBlock(QStringLiteral("Título"), title_, this), 6);
  column->addLayout(numbers);

  // The dropdown is replaced when the platform changes from outside it. This holder keeps its
  // place in the column, and its layout must exist before the first rebuildPlatform().
  platformHolder_ = new QWidget(this);
  auto* platformRow = new QVBoxLayout(platformHolder_);
  platformRow->setContentsMargins(0, 0, 0, 0);
  column->addLayout(versionFieldBlock(QStringLiteral("Plataforma"), platformHolder_, this));
  rebuildPlatform();

  InputApp::Options description;
  description.controller = &provider_->description().controller;
  description.focusNode = &provider_->description().focus;
  description.minLines = 3;
  description.maxLines = 5;
  description.onSubmitted = [this](const QString&) { provider_->description().focus.nextFocus(); };
  description_ = new InputApp(description, this);
  description_->setObjectName(QStringLiteral("versionDescription"));
  column->addLayout(versionFieldBlock(QStringLiteral("Descrição"), description_, this));

  VersionsRegisterWidgetProvider* holder = provider_;
  SwitchAppOptions mandatory;
  mandatory.label = QStringLiteral("Essa versão é obrigatório o usuário atualizar?");
  mandatory.onChanged = [holder](bool value) { holder->setMandatory(value); };
  mandatory_ = new SwitchApp(mandatory, this);
  mandatory_->setObjectName(QStringLiteral("mandatorySwitch"));
  column->addLayout(versionFieldBlock(QStringLiteral("É obrigatória?"), mandatory_, this));
  SwitchAppOptions silent;
  silent.label = QStringLiteral(
      "Quando a atualização for do tipo silenciosa, só notifica o usuário por toast, sem "
      "redirecionar para tela de update.");
  silent.onChanged = [holder](bool value) { holder->setSilent(value); };
  silent_ = new SwitchApp(silent, this);
  silent_->setObjectName(QStringLiteral("silentSwitch"));
  column->addLayout(versionFieldBlock(QStringLiteral("Atualização silenciosa?"), silent_, this));

  column->addSpacing(6);

  // Comes last because refresh() uses the inputs, the dropdown and the switches without checking
  // them for null.
  holderLink_.follow(this, provider_, &VersionsRegisterWidget::refresh);
}

void VersionsRegisterWidget::rebuildPlatform() {
  const std::optional<QString> chosen = provider_->operatingSystem();
  // Remembers what the new dropdown shows, with no choice stored as an empty string. refresh()
  // compares against it, so going from no choice to "android" rebuilds once and later refreshes
  // with "android" leave the dropdown alone.
  platformShown_ = chosen.value_or(QString());
  if (platform_ != nullptr) {
    // The change may stem from the old dropdown's own callback, so it is deleted later, not in the
    // middle of its call. Hidden at once, it takes no room in the layout beside its successor.
    platform_->hide();
    platform_->deleteLater();
  }
  SearchableDropdown<QString>::Options options;
  options.items = VersionsRegisterWidgetProvider::platforms();
  options.value = chosen;
  options.itemLabel = [](const QString& system) { return system; };
  options.hint = QStringLiteral("Selecione um S.O");
  VersionsRegisterWidgetProvider* holder = provider_;
  options.onChanged = [holder](const std::optional<QString>& system) {
    holder->setOperatingSystem(system);
  };
  platform_ = new SearchableDropdown<QString>(std::move(options), platformHolder_);
  platform_->setObjectName(QStringLiteral("platformField"));
  platformHolder_->layout()->addWidget(platform_);
}

void VersionsRegisterWidget::refresh() {
  // A missing error is passed on as an empty string, so a message from an earlier refresh is
  // replaced and does not stay on the field.
  product_form::setFieldError(version_, provider_->number().error.value_or(QString()));
  product_form::setFieldError(title_, provider_->title().error.value_or(QString()));
  product_form::setFieldError(description_, provider_->description().error.value_or(QString()));
  if (provider_->operatingSystem().value_or(QString()) != platformShown_) rebuildPlatform();
  // Starts from the switch's current options so that its label and callback survive; only the
  // value and the disabled state are renewed.
  SwitchAppOptions mandatory = mandatory_->options();
  mandatory.value = provider_->isMandatory();
  // A silent update is never mandatory.
  mandatory.isDisabled = provider_->isSilent();
  mandatory_->setOptions(mandatory);
  silent_->setValue(provider_->isSilent());
  // Follows the provider's loading state in both directions, so the form is released again when
  // loading ends.
  setBusy(provider_->isLoading());
}

QString VersionsRegisterWidget::titleFor(const VersionsRegisterWidgetProvider& provider) {
  // The provider holding a version is what tells editing from creating.
  return provider.version() ? QStringLiteral("Editar versão") : QStringLiteral("Nova versão");
}

KitDialog* VersionsRegisterWidget::open(QWidget* context,
                                        VersionsRegisterWidgetProvider* provider) {
  DialogOptions options;
  options.objectName = QStringLiteral("versionsRegister");
  options.title = titleFor(*provider);
  options.closeName = QStringLiteral("closeVersionsRegister");
  options.minWidth = 560;
  options.maxWidth = 680;
  return openScrolledDialog(context, options, QSize(620, 720), [provider](KitDialog* dialog) {
    // Built without a parent and handed back to the dialog helper. Its constructor takes the
    // provider over, so the caller must not delete the provider after this.
    auto* form = new VersionsRegisterWidget(provider);
    // Cancelling ends the dialog as rejected. With the dialog as receiver, the connection goes
    // away when either of the two is destroyed.
    QObject::connect(form, &VersionsRegisterWidget::cancelled, dialog, &QDialog::reject);
    return form;
  });
}

}  // namespace zunaro
