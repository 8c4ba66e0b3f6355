#include "widgets/settings/settings_sequential_widget.h"

#include <QLabel>
#include <QVBoxLayout>

#include "provider/settings_sequential_widget_provider.h"
#include "translations/translations.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/toolbar_modal.h"

namespace zunaro {
SettingsSequentialWidget::SettingsSequentialWidget(SettingsSequentialWidgetProvider* provider,
                                                   QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("settingsSequentialWidget"));
  provider_->setParent(this);
  ToolbarModalOptions bar;
  bar.title = Translations::tr("sequencial_automatico");
  QVBoxLayout* column = toolbarModalColumn(this, std::move(bar));

  auto* body = new QWidget(this);
  auto* inner = new QVBoxLayout(body);
  inner->setContentsMargins(24, 20, 24, 20);
  inner->setSpacing(12);
  QLabel* explanation = kitTextLabel(Translations::tr("instrucoes_redefinir_sequencial"), 14, 400,
                                     QColor::fromRgba(0xFF5A5A5A), body);
  explanation->setWordWrap(true);
  inner->addWidget(explanation);
  inner->addWidget(
      kitTextLabel(Translations::tr("sequencial"), 15, 600, QColor::fromRgba(0xFF232323), body));
  InputApp::Options field;
  field.controller = &provider_->controller();
  field.focusNode = &provider_->focusNode();
  field.keyboardType = InputApp::KeyboardType::number;
  field.textInputAction = InputApp::TextInputAction::done;
  field.onSubmitted = [this](const QString&) { provider_->save(); };
  field_ = new InputApp(field, body);
  field_->setObjectName(QStringLiteral("sequentialField"));
  inner->addWidget(field_);
  AlertButtons::Options buttons;
  buttons.confirmText = Translations::tr("confirmar");
  buttons.onConfirm = [this] { provider_->save(); };
  buttons_ = new AlertButtons(buttons, body);
  inner->addWidget(buttons_);
  column->addWidget(body);

  connect(provider_, &NotifierDefault::changed, this, &SettingsSequentialWidget::refresh);
  refresh();
}

void SettingsSequentialWidget::refresh() {
  const QString error = provider_->error() ? Translations::tr(*provider_->error()) : QString();
  if (field_->options().error == error) return;
  InputApp::Options options = field_->options();
  options.error = error;
  field_->setOptions(options);
}

KitDialog* openSettingsSequential(QWidget* context, SettingsSequentialWidgetProvider* provider) {
  auto* dialog = new KitDialog(context != nullptr ? context->window() : nullptr);
  dialog->setObjectName(QStringLiteral("settingsSequentialDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Only cancel or a number closes it.
  dialog->setBarrierDismissible(false);
  auto* widget = new SettingsSequentialWidget(provider, dialog->card());
  auto* layout = new QVBoxLayout(dialog->card());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(widget);
  dialog->card()->setFixedWidth(480);
  dialog->setWindowModality(Qt::WindowModal);
  dialog->open();
  return dialog;
}

}  // namespace zunaro
