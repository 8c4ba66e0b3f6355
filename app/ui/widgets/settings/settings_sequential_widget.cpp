/*
 * Shows a small form for one number, in a dialog. The provider owns the text, the focus and the
 * error, and does the saving; the widget lays out the field and redraws the error when the
 * provider signals a change. The confirm button and the field's submit action both end in the
 * provider's save.
 */
#include "widgets/settings/settings_sequential_widget.h"

#include <QLabel>
#include <QVBoxLayout>

#include "provider/settings_sequential_widget_provider.h"
#include "translations/translations.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_label.h"

namespace zunaro {
namespace {

// Runs before provider_ is set, as its result feeds the base class, so the save callback captures
// the provider itself.
FormFrameOptions sequentialFrame(SettingsSequentialWidgetProvider* provider) {
  FormFrameOptions frame;
  frame.title = Translations::tr("sequencial_automatico");
  frame.margins = {24, 20, 24, 20};
  frame.spacing = 12;
  frame.saveText = Translations::tr("confirmar");
  frame.onSave = [provider] { provider->save(); };
  return frame;
}

}  // namespace

SettingsSequentialWidget::SettingsSequentialWidget(SettingsSequentialWidgetProvider* provider,
                                                   QWidget* parent)
    : FormFrame(sequentialFrame(provider), parent), provider_(provider) {
  setObjectName(QStringLiteral("settingsSequentialWidget"));
  // The widget now owns the provider and deletes it with itself; callers must not delete it or
  // keep using it after the dialog is gone.
  provider_->setParent(this);
  QVBoxLayout* inner = FormFrame::body();
  QLabel* explanation = kitTextLabel(Translations::tr("instrucoes_redefinir_sequencial"), 14, 400,
                                     QColor::fromRgba(0xFF5A5A5A), this);
  explanation->setWordWrap(true);
  inner->addWidget(explanation);
  inner->addWidget(
      kitTextLabel(Translations::tr("sequencial"), 15, 600, QColor::fromRgba(0xFF232323), this));
  InputApp::Options field;
  field.controller = &provider_->controller();
  field.focusNode = &provider_->focusNode();
  field.keyboardType = InputApp::KeyboardType::number;
  field.textInputAction = InputApp::TextInputAction::done;
  field.onSubmitted = [this](const QString&) { provider_->save(); };
  field_ = new InputApp(field, this);
  field_->setObjectName(QStringLiteral("sequentialField"));
  inner->addWidget(field_);
  // Called after the field is added, so that the buttons end up below it.
  placeButtonsLast(inner);

  connect(provider_, &NotifierDefault::changed, this, &SettingsSequentialWidget::refresh);
  refresh();
}

// Returns early when the error shown is already right, which spares the field a reset on unrelated
// changes.
void SettingsSequentialWidget::refresh() {
  const QString error = provider_->error() ? Translations::tr(*provider_->error()) : QString();
  if (field_->options().error == error) return;
  InputApp::Options options = field_->options();
  options.error = error;
  field_->setOptions(options);
}

// Pass a fresh provider for each dialog, because the widget built here takes ownership of it.
KitDialog* openSettingsSequential(QWidget* context, SettingsSequentialWidgetProvider* provider) {
  FormFrame::DialogOptions options;
  options.objectName = QStringLiteral("settingsSequentialDialog");
  // Only cancel or a number closes it.
  options.barrierDismissible = false;
  options.width = 480;
  return FormFrame::openDialog(context, options, [provider](KitDialog* dialog) {
    return new SettingsSequentialWidget(provider, dialog->card());
  });
}

}  // namespace zunaro
